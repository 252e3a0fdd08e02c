// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

VizoLineChart {
    target: _vizoSpecMortThyroid
    verticalAxisLabel: "Cause-specific mortality [%]"
    rangeInputs: ["Age", "Diameter"]
}
