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

        // results: [median, overall] of each tile.
        function test_armTilesFollowTheDependentVariable_data() {
            var chemo = ["Surgery alone<br>", "Surgery followed by<br>Chemotherapy ",
                         "Surgery followed by<br>Chemoradiation "]
            var chemoResults = [["MedianSurvivalSurgeryAlone", "OverallSurvivalSurgeryAlone"],
                                ["MedianSurvivalSurgeryChemotherapy", "OverallSurvivalSurgeryChemotherapy"],
                                ["MedianSurvivalSurgeryChemoradiation", "OverallSurvivalSurgeryChemoradiation"]]
            var radiation = ["Surgery alone<br>", "Surgery followed by<br>Radiation "]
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
                  captions: ["No treatment<br>", "Radiation<br>alone ", "Subtotal resection<br>alone ",
                             "Subtotal resection<br>+ Radiation ", "Total resection<br>alone ",
                             "Total resection<br>+ Radiation "],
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
            compare(captions(strip), data.captions.map(function (c) { return c + "[%]" }))
            var shown = numbers(strip)
            for (var i = 0; i < data.results.length; ++i) {
                // Percentages at the shared precision: 1 to 3 decimals below 100.
                verify(/^\d+\.\d{1,3}$/.test(shown[i]), shown[i])
                fuzzyCompare(Number(shown[i]), model[data.results[i][1]], 0.005)
            }
            model.DepCombo = 0
            compare(captions(strip), data.captions.map(function (c) { return c + "[m]" }))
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
                  caption: "5-Year Conditional Survival<br>(12 months survived) [%]",
                  changed: "MonthsSurvived", value: 24,
                  after: "5-Year Conditional Survival<br>(24 months survived) [%]" },
                { tag: "rectum", tabs: "VizoCondSurvRectumViewerTabs", model: "_vizoCondSurvRectum",
                  result: "ConditionalSurvival",
                  caption: "5-Year Conditional Survival<br>(12 months survived) [%]",
                  changed: "Years", value: 3,
                  after: "3-Year Conditional Survival<br>(12 months survived) [%]" },
                { tag: "thyroid", tabs: "VizoThyroidViewerTabs", model: "_vizoSpecMortThyroid",
                  result: "CauseSpecificMortality", caption: "5-Year Cause-Specific<br>Mortality [%]",
                  changed: "Years", value: 10, after: "10-Year Cause-Specific<br>Mortality [%]" }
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
            compare(captions(strip), ["Median Survival<br>Surgery Alone [m]", "Median Survival<br>CRT + Surgery [m]",
                                      "Overall Survival<br>Surgery [%]", "Overall Survival<br>CRT + Surgery [%]"])
            var expected = [String(model.MedianSurvivalSurgeryAlone), String(model.MedianSurvivalCrtSurgery),
                            _utils.setPrecision(model.OverallSurvivalSurgeryAlone),
                            _utils.setPrecision(model.OverallSurvivalCrtSurgery)]
            compare(numbers(strip), expected)
            model.DepCombo = 0
            compare(numbers(strip), expected)
        }
    }
}
