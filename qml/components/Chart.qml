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
    property int numberOfDatasets: 1
    property var legend: []
    property var legendColor: [_theme.AccentLight, _theme.AccentDark, _theme.AccentDarkest]
    property bool isRightLegend: true
    property bool isBottomLegend: false
    property string verticalAxisLabel: ""
    property string horizontalAxisLabel: ""
    property bool solid: false
    property bool invertChartColors: false
    property alias chartType: canvas.chartType
    property alias fontSize: canvas.fontSize
    property alias scaleSteps: canvas.scaleSteps
    property alias scaleStepWidth: canvas.scaleStepWidth
    property alias scaleStartValue: canvas.scaleStartValue
    property alias barValueSpacing: canvas.barValueSpacing
    property alias barDatasetSpacing: canvas.barDatasetSpacing
    readonly property alias canvas: canvas

    // The series shown, in the order of data1, data2, data3.
    readonly property var shownData: [data1 || [], data2 || [], data3 || []].slice(0, Math.max(1, Math.min(3, numberOfDatasets)))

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
    function reportChart(recorder) {
        canvas.drawOn(recorder)
        return {
            width: width,
            height: height,
            canvas: { x: canvas.x, y: canvas.y, width: canvas.width, height: canvas.height },
            recorder: recorder,
            shapes: Report.shapes(chart, chart, canvas)
        }
    }

    function reportRows() {
        return [{ kind: "chart", item: chart }]
    }

    onRefresh: canvas.refresh()
    onLabelsChanged: refresh()
    onShownDataChanged: refresh()
    onSolidChanged: refresh()
    onInvertChartColorsChanged: refresh()
    onChartTypeChanged: refresh()

    Label {
        id: verticalTitle
        readonly property real band: chart.verticalAxisLabel !== "" ? 1.5 * font.pixelSize + app.dp32 : 0
        visible: chart.verticalAxisLabel !== ""
        style: "subheading"
        color: _theme.TextDark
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
        color: _theme.TextDark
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
        anchors.topMargin: app.dp40
        anchors.bottomMargin: app.dp40 + horizontalTitle.band
        labels: chart.labels
        solid: chart.solid
        series: {
            var order = Charts.seriesOrder(chart.shownData.length, chart.invertChartColors, chartType, {
                light: _theme.AccentLight, dark: _theme.AccentDark, darkest: _theme.AccentDarkest
            })
            var result = []
            for (var i = 0; i < order.length; ++i)
                result.push({ data: chart.shownData[order[i].index], color: String(order[i].color) })
            return result
        }
    }

    ChartLegend {
        objectName: "chartLegend"
        texts: chart.legend || []
        colors: chart.legendColor
        x: chart.isRightLegend ? canvas.x + canvas.width - app.dp24 - width : canvas.x + app.dp80
        y: chart.isBottomLegend ? canvas.y + canvas.height - app.dp48 - height : canvas.y
    }
}
