// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtTest 1.1
import "../../../qml/components"
import "../lql"
import "../../../qml/js/Format.js" as Format

// Every input of the nine nomogram pages, set through its control: the
// calculator takes the value, and the page's results show the calculator's.
AppBase {
    id: app
    width: 400
    height: 2400

    Item {
        id: host
        anchors.fill: parent
    }

    PageTestCase {
        name: "VizoInputs"
        host: host
        folder: "Vizo"

        // [control, property] of each page, in page order. Spin boxes step up
        // (minus where they open at their maximum), combo boxes move to another
        // entry, switches flip, the gender takes the other option.
        readonly property var pages: ({
            VizoCondSurvNeck: ["_vizoCondSurvNeck", [["age", "Age"], ["sex", "Sex"], ["race", "RaceCombo"],
                ["site", "SiteCombo"], ["stage", "StageCombo"], ["grade", "GradeCombo"], ["years", "Years", "minus"],
                ["monthsSurvived", "MonthsSurvived"], ["indep", "IndepCombo"]]],
            VizoCondSurvRectum: ["_vizoCondSurvRectum", [["age", "Age"], ["sex", "Sex"], ["race", "RaceCombo"],
                ["stage", "StageCombo"], ["years", "Years", "minus"], ["monthsSurvived", "MonthsSurvived"],
                ["indep", "IndepCombo"]]],
            VizoPostCrtGallbladder: ["_vizoPostCrtGallbladder", [["age", "Age"], ["sex", "Sex"],
                ["race", "RaceCombo"], ["tumorStage", "TumorStageCombo"], ["nodeStage", "NodeStageCombo"],
                ["years", "Years"], ["indep", "IndepCombo"], ["dep", "DepCombo"]]],
            VizoPostCrtPancreas: ["_vizoPostCrtPancreas", [["isNodePositive", "IsNodePositive"],
                ["isMarginsPositive", "IsMarginsPositive"], ["years", "Years", "minus"], ["dep", "DepCombo"]]],
            VizoPostRtEhcc: ["_vizoPostRtEhcc", [["older65", "Older65"], ["sex", "Sex"], ["race", "RaceCombo"],
                ["stage", "StageCombo"], ["grade", "GradeCombo"], ["years", "Years"], ["dep", "DepCombo"]]],
            VizoPostRtNscl: ["_vizoPostRtNscl", [["age", "Age"], ["sex", "Sex"], ["tumorStage", "TumorStageCombo"],
                ["nodeStage", "NodeStageCombo"], ["histology", "HistologyCombo"], ["years", "Years", "minus"],
                ["indep", "IndepCombo"], ["dep", "DepCombo"]]],
            VizoPostRtOral: ["_vizoPostRtOral", [["age", "Age"], ["sex", "Sex"], ["smoker", "SmokerCombo"],
                ["site", "SiteCombo"], ["tumorStage", "TumorStageCombo"], ["nodeStage", "NodeStageCombo"],
                ["isUndifferentiated", "IsUndifferentiated"], ["isMarginsPositive", "IsMarginsPositive"],
                ["years", "Years", "minus"], ["indep", "IndepCombo"], ["dep", "DepCombo"]]],
            VizoPreCrtEsophagus: ["_vizoPreCrtEsophagus", [["age", "Age"], ["sex", "Sex"],
                ["histology", "HistologyCombo"], ["tumorStage", "TumorStageCombo"], ["nodeStage", "NodeStageCombo"],
                ["nodes", "Nodes"], ["years", "Years"], ["dep", "DepCombo"], ["indep", "IndepCombo"]]],
            VizoThyroid: ["_vizoSpecMortThyroid", [["age", "Age"], ["sex", "Sex"], ["diameter", "Diameter"],
                ["isNodePositive", "IsNodePositive"], ["isMetastatic", "IsMetastatic"],
                ["extracapsular", "ExtracapsularCombo"], ["histology", "HistologyCombo"], ["years", "Years"],
                ["indep", "IndepCombo"]]]
        })

        function test_everyInputThroughItsControl_data() {
            var rows = []
            for (var page in pages)
                rows.push({ tag: page, page: page, model: pages[page][0], inputs: pages[page][1] })
            return rows
        }

        // The result boxes of a page, by the calculator property each shows.
        function results(page) {
            var found = []
            var visit = function (item) {
                for (var i = 0; i < item.children.length; ++i) {
                    var child = item.children[i]
                    if (child.propertyName !== undefined && child.label !== undefined && child.visible)
                        found.push(child)
                    visit(child)
                }
            }
            visit(page)
            return found
        }

        function test_everyInputThroughItsControl(data) {
            var model = _testing.object(data.model)
            var page = load(data.page)
            var boxes = results(page)
            verify(boxes.length > 0)
            for (var i = 0; i < data.inputs.length; ++i) {
                var input = data.inputs[i]
                var control = part(page, input[0])
                var before = Number(model[input[1]])
                if (control.array !== undefined) {
                    clickOption(control, 1 - before)
                } else if (control.isSwitchChecked !== undefined) {
                    toggle(control)
                } else if (control.currentText !== undefined) {
                    verify(control.visible, input[0])
                    choose(control, before === 0 ? 1 : 0)
                } else {
                    step(control, input[2] || "plus")
                }
                verify(Number(model[input[1]]) !== before, input[1])
                for (var b = 0; b < boxes.length; ++b)
                    compare(boxes[b].valueText, Format.fixed(model[boxes[b].propertyName], boxes[b].decimals),
                            boxes[b].label)
            }
        }

        // Diameter and perineural invasion are the cohort's, not inputs.
        function test_pancreasFixedBoxes() {
            var page = load("VizoPostCrtPancreas")
            compare(part(page, "diameter").label, "Tumor diameter [cm]")
            compare(part(page, "diameter").valueText, "> 2")
            compare(part(page, "perineural").label, "Perineural invasion (PNI)")
            compare(part(page, "perineural").valueText, "positive")
            var years = part(page, "years")
            compare(years.max, 3)
            compare(_vizoPostCrtPancreas.Years, 3)
            step(years, "plus")
            compare(_vizoPostCrtPancreas.Years, 3)
            verify(!part(page, "indep").visible)
        }
    }
}
