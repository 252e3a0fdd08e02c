// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtTest 1.1
import "../../qml/components"

AppBase {
    id: app
    width: 400
    height: 200

    Week {
        id: week
        width: 380
    }

    TestCase {
        name: "Week"
        when: windowShown

        readonly property var days: ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"]

        function init() {
            for (var i = 0; i < days.length; ++i) {
                _lql[days[i]] = i < 5
                _lql[days[i] + "2"] = i < 5
            }
            // The counts are the model's, from the flags.
            compare(_lql.DaysToggled, 5)
            compare(_lql.DaysToggled2, 5)
        }

        function press(day) {
            var button = findChild(week, day)
            verify(button, day)
            mouseClick(button)
        }

        function test_keepsOneDay_data() {
            return [{ tag: "schedule 1", iso: false, suffix: "" },
                    { tag: "schedule 2", iso: true, suffix: "2" }]
        }

        function test_keepsOneDay(data) {
            week.isIsoeffective = data.iso
            var other = data.iso ? "" : "2"
            press("Saturday")
            compare(_lql["Saturday" + data.suffix], true)
            compare(_lql["DaysToggled" + data.suffix], 6)
            var off = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday"]
            for (var i = 0; i < off.length; ++i)
                press(off[i])
            compare(_lql["DaysToggled" + data.suffix], 1)
            // The last chosen day stays on, however often it is clicked.
            for (var k = 0; k < 2; ++k) {
                press("Saturday")
                compare(_lql["Saturday" + data.suffix], true)
                compare(_lql["DaysToggled" + data.suffix], 1)
            }
            verify(findChild(week, "Saturday").checked)
            verify(!findChild(week, "Monday").checked)
            // The other schedule is untouched.
            compare(_lql["DaysToggled" + other], 5)
            compare(_lql["Monday" + other], true)
            compare(_lql["Saturday" + other], false)
        }

        function test_buttonsFollowTheCalculator() {
            week.isIsoeffective = false
            _lql.Sunday = true
            verify(findChild(week, "Sunday").checked)
            _lql.Sunday = false
            verify(!findChild(week, "Sunday").checked)
        }
    }
}
