// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../js/Charts.js" as Charts
import "../js/Report.js" as Report

// A line or bar chart of one to three series with a legend and axis titles.
Item {
    id: chart

    property var labels: []
    property var data1: []
    property var data2: []
    property var data3: []
    // Any number of series at once (a list of lists), in place of data1..data3
    // when it holds any.
    property var dataList: null
    // Points drawn over a line chart: [{ dose, volume, passed, text }] in the
    // axes' units (Charts.drawMarks).
    property var marks: []
    // Vertical lines over a bar chart: [{ slot, index }], at a position along the
    // slots (slot k's left edge at k), in the style of series `index`
    // (Charts.drawVerticals).
    property var verticals: []
    property int numberOfDatasets: 1
    property var legend: []
    property string verticalAxisLabel: ""
    property string horizontalAxisLabel: ""
    property bool solid: false
    // Dark ink on a light background, for paper: the report draws the chart so.
    property bool paper: false
    // The model's input range along the horizontal axis ({ min, max }, from the
    // model's declaration); the plot outside it is shaded. null: none.
    property var range: null
    property alias chartType: canvas.chartType
    property alias fontSize: canvas.fontSize
    property alias scaleSteps: canvas.scaleSteps
    property alias scaleStepWidth: canvas.scaleStepWidth
    property alias scaleStartValue: canvas.scaleStartValue
    property alias barValueSpacing: canvas.barValueSpacing
    property alias barDatasetSpacing: canvas.barDatasetSpacing
    readonly property alias canvas: canvas

    // The series shown, in the order of data1, data2, data3.
    readonly property var shownData: dataList && dataList.length > 0 ? dataList
        : [data1 || [], data2 || [], data3 || []].slice(0, Math.max(1, Math.min(3, numberOfDatasets)))

    // Whether any shown series holds a value: a chart of missing figures says so
    // instead of drawing a scale for nothing.
    readonly property bool hasData: shownData.some(function (series) {
        for (var i = 0; i < series.length; ++i)
            if (isFinite(series[i]))
                return true
        return false
    })

    signal refresh

    // The chart as it is shown, for a report: the drawing recorded into
    // `recorder` (from _report.chartRecorder at the canvas's size) and the
    // titles, legend and notes around it.
    // paper: drawn in dark ink for a light background (the window's chart is
    // back to its own colours before anything is shown).
    function reportChart(recorder, paper) {
        var was = chart.paper
        chart.paper = paper === true
        canvas.drawOn(recorder)
        var result = {
            width: width,
            height: height,
            canvas: { x: canvas.x, y: canvas.y, width: canvas.width, height: canvas.height },
            recorder: recorder,
            shapes: Report.shapes(chart, chart, canvas)
        }
        chart.paper = was
        return result
    }

    function reportRows() {
        return [{ kind: "chart", item: chart }]
    }

    onRefresh: canvas.refresh()
    onLabelsChanged: refresh()
    onShownDataChanged: refresh()
    onMarksChanged: refresh()
    onVerticalsChanged: refresh()
    onSolidChanged: refresh()
    onChartTypeChanged: refresh()

    Label {
        id: verticalTitle
        readonly property real band: chart.verticalAxisLabel !== "" ? 1.5 * font.pixelSize + app.dp32 : 0
        visible: chart.verticalAxisLabel !== ""
        style: "subheading"
        color: chart.paper ? Charts.INK.paper.label : _theme.TextDark
        text: chart.verticalAxisLabel
        textFormat: Text.StyledText
        rotation: -90
        // Rotated about its centre: its left edge after turning is 24 units in.
        x: app.dp24 - (width - height) / 2
        y: canvas.y + (canvas.height - height) / 2
    }

    Label {
        id: horizontalTitle
        readonly property real band: chart.horizontalAxisLabel !== "" ? 1.5 * font.pixelSize + app.dp40 : 0
        visible: chart.horizontalAxisLabel !== ""
        style: "subheading"
        color: chart.paper ? Charts.INK.paper.label : _theme.TextDark
        text: chart.horizontalAxisLabel
        textFormat: Text.StyledText
        anchors.bottom: parent.bottom
        anchors.bottomMargin: app.dp24
        x: canvas.x + (canvas.width - width) / 2
    }

    Label {
        objectName: "noData"
        anchors.centerIn: canvas
        visible: !chart.hasData
        style: "subheading"
        color: _theme.TextDark
        text: "No data"
        z: 1
    }

    ChartCanvas {
        id: canvas
        objectName: "chartCanvas"
        anchors.fill: parent
        anchors.leftMargin: app.dp40 + verticalTitle.band
        anchors.rightMargin: app.dp40
        // The legend has its own band above the plot.
        anchors.topMargin: legend.visible ? legend.y + legend.height + app.dp16 : app.dp40
        anchors.bottomMargin: app.dp40 + horizontalTitle.band
        labels: chart.labels
        solid: chart.solid
        paper: chart.paper
        range: chart.range
        marks: chart.marks
        verticals: chart.verticals
        series: Charts.seriesOrder(chart.shownData.length, chart.paper).map(function (entry) {
            return { index: entry.index, data: chart.shownData[entry.index], color: entry.color,
                     dash: entry.dash, marker: entry.marker }
        })
    }

    ChartLegend {
        id: legend
        objectName: "chartLegend"
        texts: (chart.legend || []).slice(0, chart.shownData.length)
        paper: chart.paper
        bars: chart.chartType === Charts.BAR
        // Series i is legend entry count - 1 - i (Charts.seriesOrder).
        lineEntries: (chart.verticals || []).map(function (v) { return chart.shownData.length - 1 - v.index })
        solid: chart.solid
        textColor: chart.paper ? Charts.INK.paper.label : _theme.Text
        x: app.dp40 + verticalTitle.band
        y: app.dp16
        width: chart.width - x - app.dp40
    }
}
