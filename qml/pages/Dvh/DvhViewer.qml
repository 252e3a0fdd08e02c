// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"

// The chosen structure's cumulative histogram, physical and converted (or with the
// other structures put on the chart, one series each), or its complication
// probability against the tolerance dose TD50 at its gEUD and slope.
ViewerChart {
    readonly property bool ntcpChart: _dvh.ChartCombo === Dvh.NTCP

    // What the window hands on from a file dropped onto it.
    function openDroppedFile(url) {
        _dvh.openUrl(url)
    }
    // Several files dropped at once: one plan (its RT Dose files and structure set).
    function openDroppedFiles(urls) {
        _dvh.openUrls(urls)
    }

    objectName: "dvhChart"
    model: _dvh
    labels: _chart.getLabels(_dvh.StepSize, _dvh.Start, _dvh.End, false)
    // The DVH chart: the chosen structure physical and converted, or every structure
    // put on the chart, one series each; with the chosen structure's constraints
    // marked over its physical curve.
    dataList: ntcpChart ? null : _dvh.ChartSeries
    data1: _dvh.ChartData1
    numberOfDatasets: ntcpChart ? 1 : Math.max(1, _dvh.ChartSeries.length)
    marks: ntcpChart ? [] : _dvh.ChartMarks
    // Structure names come from the file: escaped inside the legend's styled text.
    legend: _dvh.ChartLegend.map(function (entry) { return _utils.escaped(entry) })
    verticalAxisLabel: ntcpChart ? "NTCP (LKB) [%]" : "Volume [%]"
    horizontalAxisLabel: ntcpChart ? "TD50 [Gy]" : "Dose [Gy]"
}
