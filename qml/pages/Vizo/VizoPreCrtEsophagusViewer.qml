// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// Survival with and without chemoradiation before surgery.
VizoLineChart {
    target: _vizoPreCrtEsophagus
    numberOfDatasets: 2
    rangeInputs: ["Age", "Nodes"]
    legend: ["CRT + Surgery", "Surgery Alone"]
}
