// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// The five population charts of the target page, swiped through: incidence and
// mortality in age bands (bars), their ratio, survival and the years of life
// remaining (lines); male and female side by side.
ChartSwipe {
    id: swipe

    readonly property var grouped: _chart.getLabels(_beir.TargetStepSize, _beir.TargetStart, _beir.TargetEnd, true)
    readonly property var ungrouped: _chart.getLabels(_beir.TargetStepSize, _beir.TargetStart, _beir.TargetEnd, false)
    readonly property real incidenceStep: Number(_chart.getScaleStepSize(10, _beir.IncidenceMaleList,
                                                                         _beir.IncidenceFemaleList).toFixed(3))
    readonly property real ratioStep: Number(_chart.getScaleStepSize(10, _beir.MiRatioMaleList,
                                                                     _beir.MiRatioFemaleList).toFixed(3))

    objectName: "beirTargetChart"
    numberOfDots: 5
    scaleSteps: 10
    labels: [grouped, grouped, ungrouped, ungrouped, ungrouped]
    data1: [_beir.IncidenceMaleList, _beir.MortalityMaleList, _beir.MiRatioMaleList,
            _beir.SurvivalMaleList, _beir.ExpectedMaleList]
    data2: [_beir.IncidenceFemaleList, _beir.MortalityFemaleList, _beir.MiRatioFemaleList,
            _beir.SurvivalFemaleList, _beir.ExpectedFemaleList]
    legend: ["Female cases", "Male cases"]
    verticalAxisLabel: ["Number of New Cases per 100,000 Persons", "Number of Deaths per 100,000 Persons",
                        "Mortality to Incidence Ratio", "Number of Survivors Out of 100,000 Born Alive",
                        "Expected Years of Life Remaining"]
    horizontalAxisLabel: ["Age at Diagnosis", "Age at Death", "Age", "Age", "Age"]
    setScaleStepSize: function (index) {
        return index < 2 ? incidenceStep : index === 2 ? ratioStep : index === 3 ? 10000 : 10
    }
    setChartType: function (index, bar, line) { return index < 2 ? bar : line }
    setNumberOfDatasets: function (index) { return 2 }
    solid: function (index) { return index < 2 }

    widthTarget: _beir
    widthProperty: "TargetWidth"
}
