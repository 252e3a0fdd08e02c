// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtTest 1.1
import "../../../qml/components"
import ".."

// Both breast calculators' chart settings with their viewers: the tile strip
// and the chart against each independent variable.
AppBase {
    id: app
    width: 1300
    height: 1400

    Item {
        id: pageHost
        width: 400
        height: 1400
    }

    Viewer {
        id: viewer
        x: 400
        width: 900
        height: 700
    }

    PageTestCase {
        name: "BreastCharts"
        host: pageHost
        folder: "Breast"

        function cleanup() {
            viewer.source = ""
        }

        function test_chartAgainstEachVariable_data() {
            return [
                { tag: "fibrosis, age", calculator: "BreastFibrosis", entry: 0, value: 0,
                  start: "Start age [y]", end: "End age [y]", axis: "Age [y]" },
                { tag: "fibrosis, maximum dose", calculator: "BreastFibrosis", entry: 1, value: 1,
                  start: "Start maximum dose [Gy]", end: "End maximum dose [Gy]", axis: "Maximum dose [Gy]" },
                { tag: "fibrosis, electron beam", calculator: "BreastFibrosis", entry: 2, value: 2,
                  start: "Start electron beam [MeV]", end: "End electron beam [MeV]", axis: "Electron beam [MeV]" },
                { tag: "relapse, age", calculator: "BreastRelapse", entry: 0, value: 0,
                  start: "Start age [y]", end: "End age [y]", axis: "Age [y]" },
                { tag: "relapse, diameter", calculator: "BreastRelapse", entry: 1, value: 1,
                  start: "Start tumor diameter [mm]", end: "End tumor diameter [mm]", axis: "Tumor diameter [mm]" }
            ]
        }

        // The variable chosen on the page names the range fields and the
        // chart's axis; the chart has one point per label, over the range the
        // fields show, also after the range is changed there.
        function test_chartAgainstEachVariable(data) {
            var model = data.calculator === "BreastFibrosis" ? _breastFibrosis : _breastRelapse
            var page = load(data.calculator)
            viewer.source = "Breast/" + data.calculator + "Viewer"
            var chart = viewer.body
            verify(chart)
            compare(chart.objectName, data.calculator.charAt(0).toLowerCase() + data.calculator.slice(1) + "Chart")
            choose(part(page, "indep"), data.entry)
            compare(model.IndepCombo, data.value)
            var start = part(page, "start")
            var end = part(page, "end")
            compare(start.text, data.start)
            compare(end.text, data.end)
            compare(chart.horizontalAxisLabel, data.axis)
            compare(chart.legend, ["Without boost", "With boost"])

            var first = model.Start
            step(start, "plus")
            step(end, "minus")
            compare([model.Start, model.End], [first + 1, 79])
            compare(model.Width, chart.canvas.width)
            compare(chart.labels[0], String(first + 1))
            verify(chart.labels.length > 2)
            compare(chart.shownData.length, 2)
            compare(chart.shownData[0].length, chart.labels.length)
            compare(chart.shownData[1].length, chart.labels.length)
            // The boost raises both the fibrosis risk and the relapse-free probability.
            verify(chart.shownData[0][0] >= chart.shownData[1][0])
        }

        function test_tiles_data() {
            return [
                { tag: "fibrosis", calculator: "BreastFibrosis", captions: [
                      "10-year fibrosis risk with boost [%]", "10-year fibrosis risk without boost [%]"],
                  values: ["31.64", "6.112"], boxes: ["31.64", "6.11"] },
                { tag: "relapse", calculator: "BreastRelapse", captions: [
                      "10-year IBR-free probability with boost [%]", "10-year IBR-free probability without boost [%]"],
                  values: ["97.32", "94.67"], boxes: ["97.32", "94.67"] }
            ]
        }

        // The strip gives adaptive decimals, the page's boxes always two.
        function test_tiles(data) {
            var page = load(data.calculator)
            viewer.source = "Breast/" + data.calculator + "Viewer"
            var strip = viewer.tabs
            verify(strip)
            compare(strip.tileCount, 2)
            for (var i = 0; i < 2; ++i) {
                compare(findChild(strip, "tileCaption" + i).text, data.captions[i])
                compare(findChild(strip, "tileNumber" + i).text, data.values[i])
            }
            compare(part(page, "riskBoost").valueText, data.boxes[0])
            compare(part(page, "riskNoBoost").valueText, data.boxes[1])
        }
    }
}
