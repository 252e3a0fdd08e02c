// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtTest 1.1
import Quillometry 1.0
import "../../../qml/components"
import ".."

// The relapse input page against the real calculator.
AppBase {
    id: app
    width: 400
    height: 1200

    Item {
        id: host
        anchors.fill: parent
    }

    PageTestCase {
        name: "BreastRelapse"
        host: host
        folder: "Breast"

        // The calculator starts its chart at age 0 and the field's range starts
        // there too: the page opens on what the calculator (and the tool) holds,
        // with no correction and no notice.
        function test_startFieldOpensOnTheCalculatorsStart() {
            compare(_breastRelapse.Start, 0)
            var page = load("BreastRelapse")
            var start = part(page, "start")
            compare(start.number, 0)
            compare(part(start, "field").text, "0")
            wait(20)
            compare(_breastRelapse.Start, 0)
            compare(start.notice, "")
            compare(part(page, "end").min, 2)
            step(start, "plus")
            compare(_breastRelapse.Start, 1)
        }

        function test_controlsWriteAndBoxesFollow_data() {
            return [
                { tag: "start values", act: function (page) {}, boost: "97.32", noBoost: "94.67" },
                { tag: "age", act: function (page) { step(part(page, "age"), "plus") },
                  check: function () { return _breastRelapse.Age === 55 } },
                { tag: "diameter", act: function (page) { step(part(page, "diameter"), "minus") },
                  check: function () { return _breastRelapse.Diameter === 14 } },
                { tag: "tamoxifen", act: function (page) { toggle(part(page, "tamoxifen")) },
                  check: function () { return _breastRelapse.Tamoxifen } },
                { tag: "chemotherapy", act: function (page) { toggle(part(page, "chemotherapy")) },
                  check: function () { return _breastRelapse.Chemotherapy } },
                { tag: "DCIS", act: function (page) { toggle(part(page, "dcis")) },
                  check: function () { return _breastRelapse.Dcis } },
                { tag: "grade", act: function (page) { choose(part(page, "grade"), BreastRelapse.HIGH) },
                  check: function () { return _breastRelapse.GradeCombo === BreastRelapse.HIGH } }
            ]
        }

        // Every control writes its property; the boxes show the calculator's
        // probabilities with two decimals.
        function test_controlsWriteAndBoxesFollow(data) {
            var page = load("BreastRelapse")
            data.act(page)
            if (data.check)
                verify(data.check(), data.tag)
            var boost = part(page, "riskBoost").valueText
            var noBoost = part(page, "riskNoBoost").valueText
            compare(boost, data.boost || _breastRelapse.RiskBoost.toFixed(2))
            compare(noBoost, data.noBoost || _breastRelapse.RiskNoBoost.toFixed(2))
            if (!data.boost)
                verify(boost !== "97.32" || noBoost !== "94.67", "the probabilities moved")
        }
    }
}
