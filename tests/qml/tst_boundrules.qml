// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtTest 1.1
import "../../qml/components"

// A bound field's range is the model's rule, applied by the model: the breast
// fibrosis chart's Start stays 2 below End and End 2 above Start, inside the
// fixed 4..80; the field follows when the other input moves.
AppBase {
    id: app
    width: 400
    height: 300

    Column {
        BoundSpinBox { id: start; width: 360; target: _breastFibrosis; propertyName: "Start" }
        BoundSpinBox { id: end; width: 360; target: _breastFibrosis; propertyName: "End" }
    }

    TestCase {
        name: "BoundRules"
        when: windowShown

        function test_theRangeFollowsTheOtherInput_data() {
            return [
                { tag: "defaults", start: 4, end: 80, startMax: 78, endMin: 6 },
                { tag: "End moved down", start: 4, end: 50, startMax: 48, endMin: 6 },
                { tag: "Start moved up", start: 30, end: 80, startMax: 78, endMin: 32 },
                { tag: "both inside", start: 10, end: 12, startMax: 10, endMin: 12 },
            ]
        }

        function test_theRangeFollowsTheOtherInput(data) {
            _breastFibrosis.Start = 4
            _breastFibrosis.End = 80
            _breastFibrosis.End = data.end
            _breastFibrosis.Start = data.start
            compare(start.min, 4)
            compare(start.max, data.startMax)
            compare(end.min, data.endMin)
            compare(end.max, 80)
        }

        function cleanup() {
            _breastFibrosis.Start = 4
            _breastFibrosis.End = 80
        }
    }
}
