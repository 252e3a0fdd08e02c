// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"

// Relapse-free probability with and without boost against the chosen variable.
ViewerChart {
    objectName: "breastRelapseChart"
    model: _breastRelapse
    labels: _chart.getLabels(_breastRelapse.StepSize, _breastRelapse.Start, _breastRelapse.End, false)
    data1: _breastRelapse.ChartData1
    data2: _breastRelapse.ChartData2
    numberOfDatasets: 2
    rangeInput: ["Age", "Diameter"][_breastRelapse.IndepCombo] || ""
    legend: ["Without boost", "With boost"]
    verticalAxisLabel: "10-Year IBR-free probability [%]"
    horizontalAxisLabel: Declared.choiceLabel(_breastRelapse, "IndepCombo", _breastRelapse.IndepCombo)
}
