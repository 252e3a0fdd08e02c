// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtTest 1.1
import "../../qml/components"
import "../../qml/js/Charts.js" as Charts
import "../../qml/js/Core.js" as Core
import "../../qml/js/Utils.js" as Utils

AppBase {
    id: app
    width: 800
    height: 1200

    Item {
        id: holder
        width: 600
        height: 400

        ViewerChart {
            id: viewerChart
            labels: ["0", "10", "20"]
        }

        Chart {
            id: legendChart
            anchors.fill: parent
            labels: ["0", "1", "2"]
            data1: [1, 2, 3]
            data2: [2, 3, 1]
            numberOfDatasets: 2
            legend: ["first", "second"]
        }
    }

    TestCase {
        name: "Charts"

        function test_labelRotation_data() {
            // 600 px for 10 labels leaves 40 px per label.
            return [
                { tag: "fits", widest: 30, rotation: 0 },
                { tag: "just fits", widest: 40, rotation: 0 },
                { tag: "crowded", widest: 50, rotation: 45 },
                { tag: "cos 45 boundary", widest: 40 / Math.cos(Math.PI / 4), rotation: 45 },
                { tag: "very crowded", widest: 60, rotation: 90 }
            ]
        }

        function test_labelRotation(data) {
            compare(Charts.labelRotation(600, 10, data.widest), data.rotation)
        }

        function test_reservedLabelSpaceAndPlotHeight_data() {
            return [
                { tag: "flat", rotation: 0, reserve: 12 },
                { tag: "45 degrees", rotation: 45, reserve: Math.sin(Math.PI / 4) * 50 },
                { tag: "90 degrees", rotation: 90, reserve: 50 }
            ]
        }

        function test_reservedLabelSpaceAndPlotHeight(data) {
            var reserve = Charts.labelReserve(data.rotation, 50, 12)
            fuzzyCompare(reserve, data.reserve, 1e-9)
            fuzzyCompare(Charts.plotHeight(400, reserve, 12), 400 - data.reserve - 5 - 12, 1e-9)
        }

        function test_layout() {
            // 5 labels of 20 px, value labels of 30 px, 5 steps, font 12.
            var line = Charts.layout(Charts.LINE, 600, 400, 12, 5, 20, 30, 5)
            compare(line.rotation, 0)
            compare(line.plotHeight, 400 - 12 - 5 - 12)
            compare(line.stepHeight, Math.floor(371 / 5))
            compare(line.axisLength, 600 - 40 - 20)
            compare(line.spacing, Math.floor(540 / 4))
            compare(line.x0, 600 - 10 - 540)
            compare(line.y0, 371 + 6)
            var bar = Charts.layout(Charts.BAR, 600, 400, 12, 5, 20, 30, 5)
            compare(bar.spacing, Math.floor(540 / 5))
            // A single label needs no spacing and must not divide by zero.
            compare(Charts.layout(Charts.LINE, 600, 400, 12, 1, 20, 30, 5).spacing, 0)
        }

        // Labels that would touch are thinned to every k-th slot, k the least
        // that keeps a label's footprint (its width level, about its font turned,
        // plus 4 px) within k slots.
        function test_labelsNeverOverlap_data() {
            return [
                { tag: "room for all", width: 600, count: 5, widest: 20, every: 1 },
                // 8 bars of 45 px labels in 400 px: turned 45 degrees, slots of
                // floor(315 / 8) = 39 px, footprint 12 / sin 45 + 4 = 20.97 px: all.
                { tag: "turned, room for all", width: 400, count: 8, widest: 45, every: 1 },
                // 30 bars in 400 px: turned 90 degrees, slots of floor(315 / 30) = 10 px,
                // footprint 12 + 4 = 16 px: every 2nd.
                { tag: "narrow bar chart", width: 400, count: 30, widest: 45, every: 2 },
                // 60 bars in 300 px: 90 degrees, slots of floor(215 / 60) = 3 px,
                // footprint 16 px: every 6th.
                { tag: "very narrow", width: 300, count: 60, widest: 45, every: 6 }
            ]
        }

        function test_labelsNeverOverlap(data) {
            var g = Charts.layout(Charts.BAR, data.width, 300, 12, data.count, data.widest, 30, 5)
            compare(g.labelEvery, data.every)
            var footprint = (g.rotation === 0 ? data.widest : g.rotation === 45 ? 12 / Math.sin(Math.PI / 4) : 12) + 4
            verify(g.labelEvery * g.spacing >= footprint)
        }

        function test_valuesAreClampedToTheScale_data() {
            // Axis at y0 = 300, 5 steps of 50 px for 0 .. 100.
            return [
                { tag: "start", value: 0, y: 300 },
                { tag: "middle", value: 50, y: 175 },
                { tag: "top", value: 100, y: 50 },
                { tag: "above the top", value: 250, y: 50 },
                { tag: "below the start", value: -40, y: 300 },
                { tag: "not a number", value: NaN, y: 300 }
            ]
        }

        function test_valuesAreClampedToTheScale(data) {
            compare(Charts.valueY(data.value, 300, 5, 50, 0, 20), data.y)
        }

        function test_barWidth_data() {
            return [
                { tag: "one series", slot: 100, n: 1, width: (100 - 2 - 10 - 0 - 0) / 1 },
                { tag: "two series", slot: 100, n: 2, width: (100 - 2 - 10 - 1 - 1) / 2 },
                { tag: "three series", slot: 120, n: 3, width: (120 - 2 - 10 - 2 - 2) / 3 }
            ]
        }

        function test_barWidth(data) {
            // Grid line 1, value spacing 5, dataset spacing 1, stroke 2.
            fuzzyCompare(Charts.barWidth(data.slot, 1, 5, 1, 2, data.n), data.width, 1e-9)
        }

        // Each series keeps its own colour, dash and marker; the legend lists
        // the series from the last, so series i wears legend entry n-1-i's style.
        function test_seriesStyles_data() {
            return [
                { tag: "one", n: 1, order: [0], styles: [0] },
                { tag: "two", n: 2, order: [1, 0], styles: [0, 1] },
                { tag: "three", n: 3, order: [2, 1, 0], styles: [0, 1, 2] }
            ]
        }

        function test_seriesStyles(data) {
            for (var paper = 0; paper < 2; ++paper) {
                var series = Charts.seriesOrder(data.n, paper === 1)
                compare(series.map(function (s) { return s.index }), data.order)
                for (var i = 0; i < series.length; ++i) {
                    var style = Charts.seriesStyle(data.styles[i], paper === 1)
                    compare(series[i].color, style.color)
                    compare(series[i].dash, style.dash)
                    compare(series[i].marker, style.marker)
                }
            }
            // No two styles share a colour, a dash or a marker.
            var seen = {}
            for (var k = 0; k < 3; ++k) {
                var s = Charts.seriesStyle(k, false)
                var p = Charts.seriesStyle(k, true)
                ;["c" + s.color, "p" + p.color, "d" + JSON.stringify(s.dash), "m" + s.marker].forEach(function (key) {
                    verify(!seen[key], key)
                    seen[key] = true
                })
            }
        }

        // Round ticks: steps of 1, 2, 2.5 or 5 x 10^k, ends on multiples of the
        // step, holding the whole range.
        function test_niceTicks_data() {
            return [
                { tag: "percent, 10 steps", low: 0, high: 97.89, target: 10, start: 0, step: 10, count: 10,
                  labels: ["10", "20", "30", "40", "50", "60", "70", "80", "90", "100"] },
                { tag: "percent, 5 steps", low: 0, high: 97.89, target: 5, start: 0, step: 20, count: 5,
                  labels: ["20", "40", "60", "80", "100"] },
                { tag: "2.5 steps", low: 0, high: 9.789, target: 4, start: 0, step: 2.5, count: 4,
                  labels: ["2.5", "5.0", "7.5", "10.0"] },
                { tag: "small risks", low: 0, high: 0.0123, target: 5, start: 0, step: 0.0025, count: 5,
                  labels: ["0.0025", "0.0050", "0.0075", "0.0100", "0.0125"] },
                { tag: "thousands", low: 0, high: 4321, target: 5, start: 0, step: 1000, count: 5,
                  labels: ["1000", "2000", "3000", "4000", "5000"] },
                { tag: "offset start", low: 12.3, high: 57.1, target: 5, start: 10, step: 10, count: 5,
                  labels: ["20", "30", "40", "50", "60"] },
                { tag: "negative low", low: -3, high: 7, target: 5, start: -4, step: 2, count: 6,
                  labels: ["-2", "0", "2", "4", "6", "8"] },
                { tag: "flat zero", low: 0, high: 0, target: 5, start: 0, step: 0.2, count: 5,
                  labels: ["0.2", "0.4", "0.6", "0.8", "1.0"] },
                { tag: "not finite", low: 0, high: NaN, target: 5, start: 0, step: 1, count: 5,
                  labels: ["1", "2", "3", "4", "5"] }
            ]
        }

        function test_niceTicks(data) {
            var ticks = Charts.niceTicks(data.low, data.high, data.target)
            fuzzyCompare(ticks.start, data.start, 1e-12)
            fuzzyCompare(ticks.step, data.step, 1e-12)
            compare(ticks.count, data.count)
            compare(Charts.tickLabels(ticks), data.labels)
        }

        // The part of the horizontal axis outside the model's input range, in
        // label slots (labels 0, 10, ..., 80: slot 1 is 10).
        function test_outsideSpans_data() {
            return [
                { tag: "both ends", min: 27, max: 76, spans: [{ from: 0, to: 2.7 }, { from: 7.6, to: 8 }] },
                { tag: "all inside", min: 0, max: 100, spans: [] },
                { tag: "low end only", min: 26, max: 80, spans: [{ from: 0, to: 2.6 }] },
                { tag: "all outside", min: 90, max: 120, spans: [{ from: 0, to: 8 }] },
                { tag: "no range", min: NaN, max: NaN, spans: [] }
            ]
        }

        function test_outsideSpans(data) {
            var labels = ["0", "10", "20", "30", "40", "50", "60", "70", "80"]
            var spans = Charts.outsideSpans(labels, data.min, data.max)
            compare(spans.length, data.spans.length)
            for (var i = 0; i < spans.length; ++i) {
                fuzzyCompare(spans[i].from, data.spans[i].from, 1e-9)
                fuzzyCompare(spans[i].to, data.spans[i].to, 1e-9)
            }
            compare(Charts.outsideSpans(["I", "II", "III"], 1, 2).length, 0)
        }

        // A legend sample is drawn as its series is: a line with its dash and
        // marker, a filled chart's outline without markers, a bar's filled box.
        function test_legendSamplesFollowTheDrawing_data() {
            return [
                { tag: "lines", type: Charts.LINE, solid: false, dashes: true, marker: true },
                { tag: "filled", type: Charts.LINE, solid: true, dashes: true, marker: false },
                { tag: "bars", type: Charts.BAR, solid: false, dashes: false, marker: true }
            ]
        }

        function test_legendSamplesFollowTheDrawing(data) {
            legendChart.chartType = data.type
            legendChart.solid = data.solid
            for (var i = 0; i < 2; ++i) {
                var entry = findChild(legendChart, "legendEntry" + i)
                verify(entry, "entry " + i)
                var marker = findChild(entry, "legendMarker")
                var dashes = Array.prototype.filter.call(marker.parent.children, function (c) {
                    return c !== marker && c.color !== undefined && c.visible
                })
                compare(dashes.length, data.dashes ? Charts.dashSegments(entry.style.dash, app.dp32).length : 0)
                compare(marker.visible, data.marker)
                if (data.type === Charts.BAR) {
                    // A plain box, larger than a marker.
                    compare(marker.radius, 0)
                    compare(marker.rotation, 0)
                    verify(marker.width > Charts.MARKER_SIZE)
                    verify(Qt.colorEqual(marker.color, entry.style.color))
                }
            }
            legendChart.chartType = Charts.LINE
            legendChart.solid = false
        }

        // A context that records what is drawn.
        function recorder() {
            var r = { lines: [], rects: [], strokeStyle: "", fillStyle: "", lineWidth: 0, path: [] }
            r.beginPath = function () { r.path = [] }
            r.moveTo = function (x, y) { r.path.push({ move: true, x: x, y: y }) }
            r.lineTo = function (x, y) { r.path.push({ move: false, x: x, y: y }) }
            r.rect = function (x, y, w, h) { r.rects.push({ x: x, y: y, w: w, h: h }) }
            r.fill = function () {}
            r.stroke = function () { r.lines.push({ color: r.strokeStyle, path: r.path }) }
            return r
        }

        // A bar chart's vertical lines stand at positions along the slots (slot
        // k's left edge at k), from the axis to the top of the scale, in their
        // series' colour; one off the axis or of no series is left out.
        function test_verticalLinesOverBars() {
            var g = { x0: 10, spacing: 20, y0: 200, stepHeight: 30 }
            var config = {
                labels: ["a", "b", "c", "d", "e"], steps: 5,
                series: [{ index: 0, data: [1], color: "#111111", dash: [] },
                         { index: 1, data: [], color: "#ff0000", dash: [] }],
                verticals: [{ slot: 2.5, index: 1 }, { slot: 5, index: 1 }, { slot: 6, index: 1 },
                            { slot: NaN, index: 1 }, { slot: 1, index: 7 }]
            }
            var ctx = recorder()
            Charts.drawVerticals(ctx, config, g)
            compare(ctx.lines.length, 2)
            compare(ctx.lines[0].color, "#ff0000")
            compare(ctx.lines[0].path, [{ move: true, x: 60, y: 200 }, { move: false, x: 60, y: 50 }])
            compare(ctx.lines[1].path[0].x, 110) // the last slot's right edge
        }

        // A series without data (drawn as lines) takes no room among the bars.
        function test_emptySeriesTakesNoBarRoom() {
            var g = { x0: 10, spacing: 40, y0: 200, stepHeight: 30 }
            var config = {
                labels: ["a", "b"], steps: 5, start: 0, stepValue: 1, barValueSpacing: 5, barDatasetSpacing: 1,
                series: [{ index: 2, data: [], color: "#000000" }, { index: 1, data: [], color: "#000000" },
                         { index: 0, data: [3, 4], color: "#111111" }]
            }
            var ctx = recorder()
            Charts.drawBars(ctx, config, g)
            compare(ctx.rects.length, 2)
            compare(ctx.rects[0].w, Charts.barWidth(40, 1, 5, 1, 2, 1))
            compare(ctx.rects[1].x, 10 + 5 + 40)
        }

        function test_dashSegments() {
            compare(Charts.dashSegments([], 32), [{ from: 0, to: 32 }])
            compare(Charts.dashSegments([9, 5], 32), [{ from: 0, to: 9 }, { from: 14, to: 23 }, { from: 28, to: 32 }])
        }

        function test_viewerChartScale_data() {
            return [
                { tag: "short: 5 steps", height: 400, data: [1, 50], steps: 5, width: 10 },
                { tag: "taller than 576 dp: 10 steps", height: app.dp576 + 1, data: [1, 50], steps: 10, width: 5 },
                { tag: "taller than 1008 dp: 20 steps", height: app.dp1008 + 1, data: [1, 50], steps: 20, width: 2.5 },
                { tag: "rounded to shown precision", height: 400, data: [0, 0.0617283], steps: 5, width: 0.012 },
                { tag: "all zero", height: 400, data: [0, 0, 0], steps: 5, width: 0.001 }
            ]
        }

        function test_viewerChartScale(data) {
            holder.height = data.height
            viewerChart.data1 = data.data
            compare(viewerChart.scaleSteps, data.steps)
            fuzzyCompare(viewerChart.scaleStepWidth, data.width, 1e-6)
        }

        function test_swipeGesture_data() {
            return [
                { tag: "undecided", dx: 10, dy: 10, direction: "" },
                { tag: "sideways first", dx: 17, dy: 5, direction: "horizontal" },
                { tag: "vertical wins", dx: 30, dy: 17, direction: "vertical" }
            ]
        }

        function test_swipeGesture(data) {
            compare(Charts.dragDirection(data.dx, data.dy, 16), data.direction)
        }

        function test_swipeTarget_data() {
            return [
                { tag: "left shows next", current: 1, dx: -40, target: 2 },
                { tag: "right shows previous", current: 1, dx: 40, target: 0 },
                { tag: "no page after the last", current: 2, dx: -40, target: 2 },
                { tag: "no page before the first", current: 0, dx: 40, target: 0 }
            ]
        }

        function test_swipeTarget(data) {
            compare(Charts.swipeTarget(data.current, 3, data.dx), data.target)
        }
    }

    TestCase {
        name: "Links"

        function test_mailtoIsEncoded_data() {
            return [
                { tag: "feedback subject", address: "feedback@quillometry.org",
                  subject: "Quillometry 1.1.9 (linux)",
                  url: "mailto:feedback@quillometry.org?subject=Quillometry%201.1.9%20%28linux%29" },
                { tag: "no header injection", address: "a@b.c", subject: "x&cc=evil@d.e\r\nBcc: f",
                  url: "mailto:a@b.c?subject=x%26cc%3Devil%40d.e%0D%0ABcc%3A%20f" },
                { tag: "odd address", address: "first last?@b.c", subject: "s",
                  url: "mailto:first%20last%3F@b.c?subject=s" }
            ]
        }

        function test_mailtoIsEncoded(data) {
            compare(Utils.mailtoUrl(data.address, data.subject), data.url)
        }

        function test_popupPosition_data() {
            var caller = { x: 300, y: 10, width: 40, height: 40 }
            return [
                { tag: "top right", anchor: "topRight", caller: caller, x: 100, y: 10 },
                { tag: "centre", anchor: "center", caller: { x: 0, y: 0, width: 800, height: 600 }, x: 280, y: 200 },
                { tag: "kept inside", anchor: "topLeft", caller: { x: 700, y: 580, width: 10, height: 10 }, x: 560, y: 400 }
            ]
        }

        function test_popupPosition(data) {
            var p = Core.popupPosition(data.anchor, data.caller, 240, 200, 0, 0, 800, 600)
            compare(p.x, data.x)
            compare(p.y, data.y)
        }
    }
}
