// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtTest 1.1
import "../../../qml/components"
import "../lql"

// The chart range of the nomogram pages: End's bound follows the independent
// variable from the first display on, and choosing a variable starts its
// range afresh where the page says so.
AppBase {
    id: app
    width: 400
    height: 1600

    Item {
        id: host
        anchors.fill: parent
    }

    PageTestCase {
        name: "VizoRange"
        host: host
        folder: "Vizo"

        // bound/end: End's bound and End on the first display; steps: the
        // variable chosen, then End's bound and End (Start 0) after the choice.
        function test_endFollowsTheVariable_data() {
            return [
                { tag: "head and neck", page: "VizoCondSurvNeck", model: "_vizoCondSurvNeck", bound: 60, end: 60,
                  steps: [[0, 100], [1, 60], [2, 60]] },
                { tag: "rectum", page: "VizoCondSurvRectum", model: "_vizoCondSurvRectum", bound: 60, end: 60,
                  steps: [[0, 100], [2, 60]] },
                { tag: "gallbladder", page: "VizoPostCrtGallbladder", model: "_vizoPostCrtGallbladder",
                  bound: 120, end: 120, steps: [[0, 100], [1, 120]] },
                { tag: "lung", page: "VizoPostRtNscl", model: "_vizoPostRtNscl", bound: 100, end: 80,
                  steps: [[1, 60], [0, 100]] },
                // Opens at End 80 in months: the first display brings it to the bound.
                { tag: "oral cavity", page: "VizoPostRtOral", model: "_vizoPostRtOral", bound: 60, end: 60,
                  steps: [[0, 100], [1, 60]] },
                { tag: "thyroid", page: "VizoThyroid", model: "_vizoSpecMortThyroid", bound: 100, end: 100,
                  steps: [[2, 20], [0, 100], [1, 20]] },
                { tag: "pancreas", page: "VizoPostCrtPancreas", model: "_vizoPostCrtPancreas", bound: 36, end: 36,
                  steps: [] }
            ]
        }

        function test_endFollowsTheVariable(data) {
            var model = _testing.object(data.model)
            var page = load(data.page)
            var start = part(page, "start")
            var end = part(page, "end")
            compare(end.max, data.bound)
            tryCompare(model, "End", data.end)
            compare(end.number, data.end)
            // Never past the bound.
            if (data.end === data.bound) {
                step(end, "plus")
                compare(model.End, data.end)
            }
            for (var i = 0; i < data.steps.length; ++i) {
                step(start, "plus")
                verify(model.Start > 0)
                choose(part(page, "indep"), data.steps[i][0])
                compare(model.IndepCombo, data.steps[i][0])
                compare(model.Start, 0)
                compare(model.End, data.steps[i][1])
                compare(end.max, data.steps[i][1])
                step(end, "plus")
                compare(model.End, data.steps[i][1])
                compare(start.max, data.steps[i][1] - 2)
            }
        }

        // The esophagus chart keeps its range: ages and node counts both fit 0 to 100.
        function test_esophagusKeepsItsRange() {
            var model = _vizoPreCrtEsophagus
            var page = load("VizoPreCrtEsophagus")
            step(part(page, "start"), "plus")
            choose(part(page, "indep"), 0)
            compare(model.IndepCombo, 0)
            compare(model.Start, 1)
            compare(model.End, 80)
            compare(part(page, "end").max, 100)
        }

        function test_rangeLabelsNameTheVariable_data() {
            return [
                { tag: "head and neck", page: "VizoCondSurvNeck", model: "_vizoCondSurvNeck", indep: 0,
                  label: "age [y]" },
                { tag: "head and neck, months survived", page: "VizoCondSurvNeck", model: "_vizoCondSurvNeck",
                  indep: 1, label: "months survived [m]" },
                { tag: "thyroid", page: "VizoThyroid", model: "_vizoSpecMortThyroid", indep: 1,
                  label: "tumor diameter [mm]" },
                { tag: "esophagus", page: "VizoPreCrtEsophagus", model: "_vizoPreCrtEsophagus", indep: 1,
                  label: "# Lymph nodes harvested" },
                { tag: "pancreas", page: "VizoPostCrtPancreas", model: "_vizoPostCrtPancreas", indep: -1,
                  label: "months of survival [m]" }
            ]
        }

        function test_rangeLabelsNameTheVariable(data) {
            var page = load(data.page)
            if (data.indep >= 0)
                choose(part(page, "indep"), data.indep)
            compare(part(page, "start").text, "Start " + data.label)
            compare(part(page, "end").text, "End " + data.label)
        }
    }
}
