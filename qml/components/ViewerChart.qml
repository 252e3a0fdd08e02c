// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../js/Charts.js" as Charts

// The result chart of a viewer: fills its parent, takes more vertical steps as
// it grows, rounds the step to the shown precision, and tells the calculator
// its width (`model.Width`) so the calculator can space the horizontal labels.
Chart {
    id: chart

    // The calculator object whose Width this chart sets, if any.
    property QtObject model: null
    // The model's input the horizontal axis shows, whose declared range is
    // the model's range there ("" for none).
    property string rangeInput: ""

    readonly property real rawStepWidth: {
        var series = shownData.filter(function (s) { return s.length > 0 })
        if (series.length === 0)
            return 0.001
        if (series.length === 1)
            return _chart.getScaleStepSize(scaleSteps, series[0])
        if (series.length === 2)
            return _chart.getScaleStepSize(scaleSteps, series[0], series[1])
        if (series.length === 3)
            return _chart.getScaleStepSize(scaleSteps, series[0], series[1], series[2])
        // More series (a plan's structures): their values as one.
        return _chart.getScaleStepSize(scaleSteps, [].concat.apply([], series))
    }

    anchors.fill: parent
    range: {
        var declared = model && rangeInput !== "" ? Declared.input(model, rangeInput) : null
        return declared && declared.min !== undefined ? { min: declared.min, max: declared.max } : null
    }
    fontSize: _units.IsDesktop ? _units.dp(13) : app.dp14
    scaleSteps: Charts.viewerScaleSteps(height, app.dp576, app.dp1008)
    scaleStepWidth: Number(_utils.setPrecision(rawStepWidth))

    onScaleStepWidthChanged: refresh()
    onScaleStepsChanged: refresh()

    function reportWidth() {
        if (model && canvas.width > 0)
            model.Width = canvas.width
    }

    Connections {
        target: chart.canvas
        function onWidthChanged() { chart.reportWidth() }
    }
    onModelChanged: reportWidth()
}
