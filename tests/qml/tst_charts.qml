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

        function test_seriesColoursAndOrder_data() {
            return [
                { tag: "one line", n: 1, inverted: false, type: Charts.LINE, order: [0], colors: ["dark"] },
                { tag: "one bar", n: 1, inverted: false, type: Charts.BAR, order: [0], colors: ["darkest"] },
                { tag: "two", n: 2, inverted: false, type: Charts.LINE, order: [1, 0], colors: ["light", "dark"] },
                { tag: "two inverted", n: 2, inverted: true, type: Charts.LINE, order: [1, 0], colors: ["darkest", "dark"] },
                { tag: "three", n: 3, inverted: false, type: Charts.LINE, order: [2, 1, 0], colors: ["light", "dark", "darkest"] },
                { tag: "three inverted", n: 3, inverted: true, type: Charts.LINE, order: [2, 1, 0], colors: ["darkest", "dark", "light"] }
            ]
        }

        function test_seriesColoursAndOrder(data) {
            var series = Charts.seriesOrder(data.n, data.inverted, data.type,
                                            { light: "light", dark: "dark", darkest: "darkest" })
            compare(series.map(function (s) { return s.index }), data.order)
            compare(series.map(function (s) { return s.color }), data.colors)
        }

        function test_scaleLabels_data() {
            return [
                { tag: "thousandths", step: 0.012, labels: ["0.012", "0.024", "0.036"] },
                { tag: "hundredths", step: 12.35, labels: ["12.35", "24.70", "37.05"] },
                { tag: "integer", step: 150, labels: ["150", "300", "450"] }
            ]
        }

        function test_scaleLabels(data) {
            compare(Charts.scaleLabels(0, data.step, 3), data.labels)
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
