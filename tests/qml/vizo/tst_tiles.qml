// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtTest 1.1
import "../../../qml/components"
import "../lql"

// The tiles above the nomogram charts: their captions, and their numbers in
// whole months or as percentages as the dependent variable says.
AppBase {
    id: app
    width: 1200
    height: 400

    Item {
        id: host
        anchors.fill: parent
    }

    PageTestCase {
        name: "VizoTiles"
        host: host
        folder: "Vizo"

        function captions(strip) {
            var texts = []
            for (var i = 0; i < strip.tileCount; ++i)
                texts.push(part(strip, "tileCaption" + i).text)
            return texts
        }

        function numbers(strip) {
            var texts = []
            for (var i = 0; i < strip.tileCount; ++i)
                texts.push(part(strip, "tileNumber" + i).text)
            return texts
        }

        // captions: the arms' names; results: [median, overall] of each tile.
        function test_armTilesFollowTheDependentVariable_data() {
            var chemo = ["Surgery alone", "Surgery followed by Chemotherapy", "Surgery followed by Chemoradiation"]
            var chemoResults = [["MedianSurvivalSurgeryAlone", "OverallSurvivalSurgeryAlone"],
                                ["MedianSurvivalSurgeryChemotherapy", "OverallSurvivalSurgeryChemotherapy"],
                                ["MedianSurvivalSurgeryChemoradiation", "OverallSurvivalSurgeryChemoradiation"]]
            var radiation = ["Surgery alone", "Surgery followed by Radiation"]
            var radiationResults = [["MedianSurvivalSurgeryAlone", "OverallSurvivalSurgeryAlone"],
                                    ["MedianSurvivalSurgeryRadiation", "OverallSurvivalSurgeryRadiation"]]
            return [
                { tag: "gallbladder", tabs: "VizoPostCrtGallbladderViewerTabs", model: "_vizoPostCrtGallbladder",
                  captions: chemo, results: chemoResults },
                { tag: "pancreas", tabs: "VizoPostCrtPancreasViewerTabs", model: "_vizoPostCrtPancreas",
                  captions: chemo, results: chemoResults },
                { tag: "lung", tabs: "VizoPostRtNsclViewerTabs", model: "_vizoPostRtNscl",
                  captions: radiation, results: radiationResults },
                { tag: "oral cavity", tabs: "VizoPostRtOralViewerTabs", model: "_vizoPostRtOral",
                  captions: radiation, results: radiationResults },
                { tag: "bile duct", tabs: "VizoPostRtEhccViewerTabs", model: "_vizoPostRtEhcc",
                  captions: ["No treatment", "Radiation alone", "Subtotal resection alone",
                             "Subtotal resection + Radiation", "Total resection alone",
                             "Total resection + Radiation"],
                  results: [["MedianSurvivalNoTreatment", "OverallSurvivalNoTreatment"],
                            ["MedianSurvivalRadiationAlone", "OverallSurvivalRadiationAlone"],
                            ["MedianSurvivalSubtotalResectionAlone", "OverallSurvivalSubtotalResectionAlone"],
                            ["MedianSurvivalSubtotalResectionRadiation", "OverallSurvivalSubtotalResectionRadiation"],
                            ["MedianSurvivalTotalResectionAlone", "OverallSurvivalTotalResectionAlone"],
                            ["MedianSurvivalTotalResectionRadiation", "OverallSurvivalTotalResectionRadiation"]] }
            ]
        }

        function test_armTilesFollowTheDependentVariable(data) {
            var model = _testing.object(data.model)
            var strip = load(data.tabs)
            compare(model.DepCombo, 1)
            // The overall survival names its horizon, the model's Years.
            var years = model.Years
            compare(captions(strip), data.captions.map(function (c) { return years + "-year overall survival " + c + " [%]" }))
            model.Years = years + 1
            compare(captions(strip), data.captions.map(function (c) { return (years + 1) + "-year overall survival " + c + " [%]" }))
            var shown = numbers(strip)
            for (var i = 0; i < data.results.length; ++i) {
                // Percentages at the shared precision: 1 to 3 decimals below 100.
                verify(/^\d+\.\d{1,3}$/.test(shown[i]), shown[i])
                fuzzyCompare(Number(shown[i]), model[data.results[i][1]], 0.005)
            }
            model.DepCombo = 0
            compare(captions(strip), data.captions.map(function (c) { return "Median survival " + c + " [m]" }))
            shown = numbers(strip)
            for (i = 0; i < data.results.length; ++i) {
                // Whole months.
                verify(/^\d+$/.test(shown[i]), shown[i])
                compare(Number(shown[i]), model[data.results[i][0]])
            }
        }

        function test_singleResultTiles_data() {
            return [
                { tag: "head and neck", tabs: "VizoCondSurvNeckViewerTabs", model: "_vizoCondSurvNeck",
                  result: "ConditionalSurvival",
                  caption: "5-year conditional survival (12 months survived) [%]",
                  changed: "MonthsSurvived", value: 24,
                  after: "5-year conditional survival (24 months survived) [%]" },
                { tag: "rectum", tabs: "VizoCondSurvRectumViewerTabs", model: "_vizoCondSurvRectum",
                  result: "ConditionalSurvival",
                  caption: "5-year conditional survival (12 months survived) [%]",
                  changed: "Years", value: 3,
                  after: "3-year conditional survival (12 months survived) [%]" },
                { tag: "thyroid", tabs: "VizoThyroidViewerTabs", model: "_vizoSpecMortThyroid",
                  result: "CauseSpecificMortality", caption: "5-year cause-specific mortality [%]",
                  changed: "Years", value: 10, after: "10-year cause-specific mortality [%]" }
            ]
        }

        function test_singleResultTiles(data) {
            var model = _testing.object(data.model)
            var strip = load(data.tabs)
            compare(strip.tileCount, 1)
            compare(part(strip, "tile0").width, app.dp200)
            compare(captions(strip), [data.caption])
            compare(numbers(strip), [_utils.setPrecision(model[data.result])])
            model[data.changed] = data.value
            compare(captions(strip), [data.after])
            compare(numbers(strip), [_utils.setPrecision(model[data.result])])
        }

        // Medians and survivals side by side, whatever the chart shows.
        function test_esophagusShowsBoth() {
            var strip = load("VizoPreCrtEsophagusViewerTabs")
            var model = _vizoPreCrtEsophagus
            compare(captions(strip), ["Median survival Surgery alone [m]", "Median survival CRT + Surgery [m]",
                                      "5-year overall survival Surgery alone [%]",
                                      "5-year overall survival CRT + Surgery [%]"])
            var expected = [String(model.MedianSurvivalSurgeryAlone), String(model.MedianSurvivalCrtSurgery),
                            _utils.setPrecision(model.OverallSurvivalSurgeryAlone),
                            _utils.setPrecision(model.OverallSurvivalCrtSurgery)]
            compare(numbers(strip), expected)
            model.DepCombo = 0
            compare(numbers(strip), expected)
        }
    }
}
