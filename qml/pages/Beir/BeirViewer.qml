import QtQuick 2.6
import Quillometry 1.0
import "../../components"
import "../../js/Charts.js" as Charts

// The risk chart: the chosen model's value against the independent variable,
// with its 95 % limits while a confidence interval is chosen; or, as the chart
// choice "Monte Carlo Uncertainty (Histogram)", the samples of the risk in bins
// with the bins holding the interval's limits and the point estimate marked.
ViewerChart {
    readonly property string horizontal: _beir.getIndepModel()[_beir.IndepCombo] || ""
    readonly property bool histogram: _beir.IndepCombo === Beir.UNCERTAINTY_HISTOGRAM
    readonly property string units: app.beirMethodLongUnits.replace(/<br>|\n/g, " ")

    objectName: "beirChart"
    model: _beir
    labels: histogram ? _beir.UncertaintyHistogramLabels : _chart.getLabels(_beir.StepSize, _beir.Start, _beir.End, false)
    data1: histogram ? _beir.UncertaintyHistogram : _beir.RiskOrRateLowList
    data2: histogram ? _beir.UncertaintyLimitList : _beir.RiskOrRatePointList
    data3: histogram ? _beir.UncertaintyPointList : _beir.RiskOrRateHighList
    numberOfDatasets: histogram || app.beirCi ? 3 : 1
    chartType: histogram ? Charts.BAR : Charts.LINE
    solid: histogram
    // Time since exposure, the dose and the histogram chart the whole range the model takes.
    rangeInput: histogram ? "" : ["Age", "AgeE"][_beir.IndepCombo] || ""
    legend: histogram ? ["Point estimate", _beir.UncertaintyLevel + " % UI limits", "Samples"]
                      : app.beirCi ? ["Upper 95% CI Limit", "Point Estimate", "Lower 95% CI Limit"] : ["Point Estimate"]
    verticalAxisLabel: histogram ? "Number of Samples" : units
    horizontalAxisLabel: histogram ? app.beirMethodName + ", " + units : horizontal
}
