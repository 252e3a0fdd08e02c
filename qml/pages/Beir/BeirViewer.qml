// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"
import "../../js/Charts.js" as Charts

// The risk chart: the chosen model's value against the independent variable,
// with its 95 % limits while a confidence interval is chosen; or, as the chart
// choice "Monte Carlo Uncertainty (Histogram)", the samples of the risk in bins
// with the interval's limits and the point estimate as lines at their values.
ViewerChart {
    // The dose axis says which dose it is: effective, or the bone marrow's for leukaemia.
    readonly property string horizontal: _beir.IndepCombo === Beir.ABSORBED_DOSE
        ? (app.beirLeukemia ? "Bone Marrow Dose (D') [mSv]" : "Effective Dose (D) [mSv]")
        : Declared.choiceLabel(_beir, "IndepCombo", _beir.IndepCombo)
    readonly property bool histogram: _beir.IndepCombo === Beir.UNCERTAINTY_HISTOGRAM
    readonly property string units: app.beirMethodLongUnits.replace(/<br>|\n/g, " ")

    objectName: "beirChart"
    model: _beir
    labels: histogram ? _beir.UncertaintyHistogramLabels : _chart.getLabels(_beir.StepSize, _beir.Start, _beir.End, false)
    // The parameter-limit range as the smaller and the larger value at each point:
    // the two parameter-limit curves cross at high attained ages.
    data1: histogram ? _beir.UncertaintyHistogram : _beir.ParameterRangeLowList
    // The histogram's limits and point estimate are lines at their values
    // (UncertaintyMarkSlots), in the styles of the two empty series the legend names.
    data2: histogram ? [] : _beir.RiskOrRatePointList
    data3: histogram ? [] : _beir.ParameterRangeHighList
    verticals: histogram ? [{ slot: _beir.UncertaintyMarkSlots[0], index: 1 },
                            { slot: _beir.UncertaintyMarkSlots[1], index: 1 },
                            { slot: _beir.UncertaintyMarkSlots[2], index: 2 }] : []
    numberOfDatasets: histogram || app.beirCi ? 3 : 1
    chartType: histogram ? Charts.BAR : Charts.LINE
    solid: histogram
    // Time since exposure, the dose and the histogram chart the whole range the model takes.
    rangeInput: histogram ? "" : ["Age", "AgeE"][_beir.IndepCombo] || ""
    legend: histogram ? ["Point estimate", _beir.UncertaintyLevel + " % UI limits", "Samples"]
                      : app.beirCi ? ["Parameter-limit range, upper", "Point Estimate", "Parameter-limit range, lower"] : ["Point Estimate"]
    verticalAxisLabel: histogram ? "Number of Samples" : units
    horizontalAxisLabel: histogram ? app.beirMethodName + ", " + units : horizontal
}
