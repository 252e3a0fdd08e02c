// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// Fibrosis risk with and without boost against the chosen variable.
ViewerChart {
    objectName: "breastFibrosisChart"
    model: _breastFibrosis
    labels: _chart.getLabels(_breastFibrosis.StepSize, _breastFibrosis.Start, _breastFibrosis.End, false)
    data1: _breastFibrosis.ChartData1
    data2: _breastFibrosis.ChartData2
    numberOfDatasets: 2
    rangeInput: ["Age", "MaxDose", "ElectronBeam"][_breastFibrosis.IndepCombo] || ""
    legend: ["Without boost", "With boost"]
    verticalAxisLabel: "10-Year breast fibrosis risk [%]"
    horizontalAxisLabel: _breastFibrosis.IndepLabel
}
