// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"

// The line chart of a nomogram: its series over the chart's range, titled by
// the current dependent and independent variables where it offers them.
ViewerChart {
    property QtObject target: null
    // The input each independent variable stands for (the months have none).
    property var rangeInputs: ["Age"]

    objectName: "vizoChart"
    model: target
    rangeInput: rangeInputs[target.IndepCombo] || ""
    labels: _chart.getLabels(target.StepSize, target.Start, target.End, false)
    data1: target.ChartData1
    data2: target.ChartData2
    data3: target.ChartData3
    verticalAxisLabel: target.DepCombo !== undefined ? Declared.choiceLabel(target, "DepCombo", target.DepCombo) : ""
    horizontalAxisLabel: target.IndepCombo !== undefined ? Declared.choiceLabel(target, "IndepCombo", target.IndepCombo) : ""
}
