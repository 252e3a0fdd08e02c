// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"

// Cumulative EQD2 (with the recovery allowance) against the last course's dose
// per fraction or fraction count, and the organ's cumulative limit.
ViewerChart {
    objectName: "reirradiationChart"
    model: _reirradiation
    labels: _chart.getLabels(_reirradiation.StepSize, _reirradiation.Start, _reirradiation.End, false)
    data1: _reirradiation.ChartData1
    data2: _reirradiation.ChartData2
    numberOfDatasets: 2
    rangeInput: _reirradiation.IndepCombo === Reirradiation.FRACTIONS
        ? "Fractions" + _reirradiation.Courses : "DosePerFraction" + _reirradiation.Courses
    legend: ["Cumulative limit", "Cumulative EQD<font size='2'>2</font>, " + _reirradiation.Organ]
    verticalAxisLabel: "Cumulative EQD<font size='2'>2</font> [Gy]"
    horizontalAxisLabel: _reirradiation.IndepCombo === Reirradiation.FRACTIONS
        ? "Number of fractions of course " + _reirradiation.Courses
        : "Dose per fraction of course " + _reirradiation.Courses + " [Gy]"
}
