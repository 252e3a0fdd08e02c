import QtQuick 2.6
import "../../components"

// Fibrosis risk with and without boost against the chosen variable; the legend
// sits at the top left, above the low start of the curves.
ViewerChart {
    objectName: "breastFibrosisChart"
    model: _breastFibrosis
    labels: _chart.getLabels(_breastFibrosis.StepSize, _breastFibrosis.Start, _breastFibrosis.End, false)
    data1: _breastFibrosis.ChartData1
    data2: _breastFibrosis.ChartData2
    numberOfDatasets: 2
    legend: ["Without boost", "With boost"]
    isRightLegend: false
    verticalAxisLabel: "10-Year breast fibrosis risk [%]"
    horizontalAxisLabel: app.breastFibrosisIndeps[_breastFibrosis.IndepCombo] || ""
}
