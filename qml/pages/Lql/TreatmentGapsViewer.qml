// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// The tumour's BED with the gap not made up against the days missed, and the plan's.
ViewerChart {
    objectName: "treatmentGapsChart"
    model: _treatmentGaps
    labels: _chart.getLabels(_treatmentGaps.StepSize, _treatmentGaps.Start, _treatmentGaps.End, false)
    data1: _treatmentGaps.ChartData1
    data2: _treatmentGaps.ChartData2
    numberOfDatasets: 2
    rangeInput: "GapDays"
    legend: ["Planned", "Gap not made up"]
    verticalAxisLabel: "Tumour BED, " + _treatmentGaps.Tumour + " [Gy]"
    horizontalAxisLabel: "Treatment days missed"
}
