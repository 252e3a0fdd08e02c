// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../js/Charts.js" as Charts

// The drawing surface of a chart. Redraws one millisecond after `refresh`, so
// several changes in a row cost one drawing.
Canvas {
    id: canvas

    // Charts.LINE (3) or Charts.BAR (1).
    property int chartType: Charts.LINE
    property int fontSize: app.dp12
    property string fontFamily: "Roboto"
    property int scaleSteps: 5
    property real scaleStepWidth: 1
    property real scaleStartValue: 0
    property int barValueSpacing: app.dp5
    property int barDatasetSpacing: app.dp1
    property var labels: []
    // Series in drawing order: [{ index, data, color, dash, marker }].
    property var series: []
    property bool solid: false
    // Dark ink for a light background (a report's chart on paper).
    property bool paper: false
    // The model's input range along the horizontal axis, { min, max }, or null.
    property var range: null
    // Points over a line chart (Charts.drawMarks).
    property var marks: []
    // Vertical lines over a bar chart (Charts.drawVerticals).
    property var verticals: []

    signal refresh

    onRefresh: deferral.restart()
    onWidthChanged: refresh()
    onHeightChanged: refresh()
    onPaperChanged: refresh()
    onRangeChanged: refresh()
    onAvailableChanged: refresh()

    Timer {
        id: deferral
        interval: 1
        onTriggered: canvas.requestPaint()
    }

    // What the chart code draws, for this canvas or another context (a report's
    // recorder) of the same size.
    function drawOn(ctx) {
        Charts.draw(ctx, {
            type: chartType,
            width: width,
            height: height,
            fontSize: fontSize,
            fontFamily: fontFamily,
            labels: labels || [],
            series: series || [],
            steps: scaleSteps,
            stepValue: scaleStepWidth,
            start: scaleStartValue,
            solid: solid,
            paper: paper,
            range: range,
            marks: marks,
            verticals: verticals,
            barValueSpacing: barValueSpacing,
            barDatasetSpacing: barDatasetSpacing
        })
    }

    onPaint: {
        if (!available)
            return
        var ctx = getContext("2d")
        if (ctx)
            drawOn(ctx)
    }
}
