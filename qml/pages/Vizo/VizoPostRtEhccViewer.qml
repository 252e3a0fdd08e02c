// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"
import "../../js/Charts.js" as Charts
import "Arms.js" as Arms

// The six treatments as bars: their medians or their overall survivals, as
// the dependent variable says. The results are there already, so switching
// recomputes nothing; the bars have fixed places and need no Width.
ViewerChart {
    readonly property bool medians: _vizoPostRtEhcc.DepCombo === VizoPostRtEhcc.Dep.MEDIAN_SURVIVAL

    objectName: "vizoChart"
    chartType: Charts.BAR
    solid: true
    labels: ["None", "RT", "STR", "STR+RT", "TR", "TR+RT"]
    data1: Arms.ehcc.map(function (arm) { return _vizoPostRtEhcc[medians ? arm.median : arm.overall] })
    verticalAxisLabel: Declared.choiceLabel(_vizoPostRtEhcc, "DepCombo", _vizoPostRtEhcc.DepCombo)
    horizontalAxisLabel: "Treatment"
}
