// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtTest 1.1
import "../../../qml/components"
import "../lql"

// The nomogram charts: what they draw against what, and the bile-duct bars.
AppBase {
    id: app
    width: 900
    height: 600

    Item {
        id: host
        anchors.fill: parent
    }

    PageTestCase {
        name: "VizoViewers"
        host: host
        folder: "Vizo"

        // dep/indep: the variables chosen before the titles are read (-1: keep).
        function test_lineChartsFollowTheVariables_data() {
            return [
                { tag: "head and neck", viewer: "VizoCondSurvNeckViewer", model: "_vizoCondSurvNeck", series: 1,
                  dep: -1, indep: 0, vertical: "Conditional survival [%]", horizontal: "Age [y]", legend: [] },
                { tag: "rectum", viewer: "VizoCondSurvRectumViewer", model: "_vizoCondSurvRectum", series: 1,
                  dep: -1, indep: 1, vertical: "Conditional survival [%]", horizontal: "Months survived [m]",
                  legend: [] },
                { tag: "gallbladder", viewer: "VizoPostCrtGallbladderViewer", model: "_vizoPostCrtGallbladder",
                  series: 3, dep: 0, indep: 0, vertical: "Median survival [m]", horizontal: "Age [y]",
                  legend: ["Surgery + chemoradiation", "Surgery + chemotherapy", "Surgery alone"] },
                { tag: "pancreas", viewer: "VizoPostCrtPancreasViewer", model: "_vizoPostCrtPancreas", series: 3,
                  dep: 0, indep: -1, vertical: "Median survival [m]", horizontal: "Months of survival [m]",
                  legend: ["Surgery + chemoradiation", "Surgery + chemotherapy", "Surgery alone"] },
                { tag: "lung", viewer: "VizoPostRtNsclViewer", model: "_vizoPostRtNscl", series: 2,
                  dep: -1, indep: 1, vertical: "Overall survival [%]", horizontal: "Months of survival [m]",
                  legend: ["Surgery + radiation", "Surgery alone"] },
                { tag: "oral cavity", viewer: "VizoPostRtOralViewer", model: "_vizoPostRtOral", series: 2,
                  dep: 0, indep: 0, vertical: "Median survival [m]", horizontal: "Age [y]",
                  legend: ["Surgery + radiation", "Surgery alone"] },
                { tag: "esophagus", viewer: "VizoPreCrtEsophagusViewer", model: "_vizoPreCrtEsophagus", series: 2,
                  dep: -1, indep: -1, vertical: "Overall survival [%]", horizontal: "# Lymph nodes harvested",
                  legend: ["CRT + Surgery", "Surgery Alone"] },
                { tag: "thyroid", viewer: "VizoThyroidViewer", model: "_vizoSpecMortThyroid", series: 1,
                  dep: -1, indep: 2, vertical: "Cause-specific mortality [%]", horizontal: "Months of mortality [m]",
                  legend: [] }
            ]
        }

        function test_lineChartsFollowTheVariables(data) {
            var model = _testing.object(data.model)
            var chart = load(data.viewer)
            if (data.dep >= 0)
                model.DepCombo = data.dep
            if (data.indep >= 0)
                model.IndepCombo = data.indep
            compare(chart.verticalAxisLabel, data.vertical)
            compare(chart.horizontalAxisLabel, data.horizontal)
            compare(chart.legend, data.legend)
            compare(chart.shownData.length, data.series)
            // The chart tells the calculator its width, and draws one point a label.
            tryCompare(model, "Width", chart.canvas.width)
            compare(chart.labels, _chart.getLabels(model.StepSize, model.Start, model.End, false))
            compare(chart.data1.length, chart.labels.length)
        }

        // The bars switch between the medians and the survivals the calculator
        // holds already: choosing the variable recomputes nothing.
        function test_bileDuctBarsSwitchWithoutRecomputing() {
            var model = _vizoPostRtEhcc
            var page = load("VizoPostRtEhcc")
            var chart = load("VizoPostRtEhccViewer")
            var arms = ["NoTreatment", "RadiationAlone", "SubtotalResectionAlone", "SubtotalResectionRadiation",
                        "TotalResectionAlone", "TotalResectionRadiation"]
            var values = function (kind) { return arms.map(function (arm) { return model[kind + arm] }) }
            compare(chart.labels, ["None", "RT", "STR", "STR+RT", "TR", "TR+RT"])
            compare(chart.horizontalAxisLabel, "Treatment")
            compare(chart.data1, values("OverallSurvival"))
            compare(chart.verticalAxisLabel, "Overall survival [%]")
            _testing.startRecording("_vizoPostRtEhcc")
            choose(part(page, "dep"), 0)
            compare(_testing.recorded(), ["DepComboChanged"])
            compare(chart.data1, values("MedianSurvival"))
            compare(chart.verticalAxisLabel, "Median survival [m]")
            choose(part(page, "dep"), 1)
            compare(chart.data1, values("OverallSurvival"))
            // Its width is its own: the bars do not need the calculator's step.
            compare(model.Width, 480)
        }
    }
}
