import QtQuick 2.6
import Quillometry 1.0
import "../../components"

// The risk chart: the chosen model's value against the independent variable,
// with its 95 % limits while a confidence interval is chosen.
ViewerChart {
    readonly property string horizontal: _beir.getIndepModel()[_beir.IndepCombo] || ""

    objectName: "beirChart"
    model: _beir
    labels: _chart.getLabels(_beir.StepSize, _beir.Start, _beir.End, false)
    data1: _beir.RiskOrRateLowList
    data2: _beir.RiskOrRatePointList
    data3: _beir.RiskOrRateHighList
    numberOfDatasets: app.beirCi ? 3 : 1
    // Time since exposure and the dose chart the whole range the model takes.
    rangeInput: ["Age", "AgeE"][_beir.IndepCombo] || ""
    legend: app.beirCi ? ["Upper 95% CI Limit", "Point Estimate", "Lower 95% CI Limit"] : ["Point Estimate"]
    verticalAxisLabel: app.beirMethodLongUnits.replace(/<br>|\n/g, " ")
    horizontalAxisLabel: horizontal
}
