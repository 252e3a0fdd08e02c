import QtQuick 2.6
import "../../components"

// Relapse-free probability with and without boost against the chosen
// variable; the legend sits at the bottom right, below the high curves.
ViewerChart {
    objectName: "breastRelapseChart"
    model: _breastRelapse
    labels: _chart.getLabels(_breastRelapse.StepSize, _breastRelapse.Start, _breastRelapse.End, false)
    data1: _breastRelapse.ChartData1
    data2: _breastRelapse.ChartData2
    numberOfDatasets: 2
    legend: ["Without boost", "With boost"]
    isRightLegend: true
    isBottomLegend: true
    verticalAxisLabel: "10-Year IBR-free probability [%]"
    horizontalAxisLabel: _breastRelapse.getIndepModel()[_breastRelapse.IndepCombo] || ""
}
