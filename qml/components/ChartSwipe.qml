// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../js/Charts.js" as Charts
import "../js/Core.js" as Core

// Several charts to swipe through, one per page. Labels and series are lists
// with one entry per page; the page supplies the functions that give each
// chart its scale step, type, series count and filling.
Swipe {
    id: chartSwipe

    property var labels: []
    property var data1: []
    property var data2: []
    property var data3: []
    property int numberOfDots: 1
    property var legend: []
    // A text, or one per page.
    property var verticalAxisLabel: ""
    property var horizontalAxisLabel: ""
    property int scaleSteps: 5

    property var setScaleStepSize: function (index) { return 1 }
    property var setChartType: function (index, bar, line) { return line }
    property var setNumberOfDatasets: function (index) { return 1 }
    property var solid: function (index) { return false }
    // The drawing width of the charts (all pages share it), for the model's steps.
    property real canvasWidth: 0
    // The model property the drawing width is written to, so the model can
    // space its labels (a copy read for a report writes nothing).
    property QtObject widthTarget: null
    property string widthProperty: ""
    onCanvasWidthChanged: {
        if (widthTarget && widthProperty !== "" && canvasWidth > 0 && !Core.inReadOnlyCopy(chartSwipe))
            widthTarget[widthProperty] = canvasWidth
    }

    signal refresh

    function pick(value, index) {
        return Array.isArray(value) ? value[index] : value
    }

    count: numberOfDots
    height: app.dp472

    delegate: Chart {
        id: chart
        readonly property int page: parent ? parent.pageIndex : 0
        labels: chartSwipe.labels[page] || []
        data1: chartSwipe.data1[page] || []
        data2: chartSwipe.data2[page] || []
        data3: chartSwipe.data3[page] || []
        numberOfDatasets: chartSwipe.setNumberOfDatasets(page)
        chartType: chartSwipe.setChartType(page, Charts.BAR, Charts.LINE)
        solid: chartSwipe.solid(page)
        scaleSteps: chartSwipe.scaleSteps
        scaleStepWidth: chartSwipe.setScaleStepSize(page)
        legend: chartSwipe.legend || []
        verticalAxisLabel: chartSwipe.pick(chartSwipe.verticalAxisLabel, page) || ""
        horizontalAxisLabel: chartSwipe.pick(chartSwipe.horizontalAxisLabel, page) || ""
        onScaleStepWidthChanged: refresh()

        Connections {
            target: chartSwipe
            function onRefresh() { chart.refresh() }
        }

        Connections {
            target: chart.canvas
            function onWidthChanged() {
                if (chart.canvas.width > 0)
                    chartSwipe.canvasWidth = chart.canvas.width
            }
        }
        Component.onCompleted: {
            if (chart.canvas.width > 0)
                chartSwipe.canvasWidth = chart.canvas.width
        }
    }
}
