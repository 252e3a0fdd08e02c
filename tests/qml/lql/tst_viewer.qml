// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtTest 1.1
import "../../../qml/components"

// The LQ-L viewer: the tile strip and the chart.
AppBase {
    id: app
    width: 1000
    height: 700

    Item {
        id: host
        width: 1000
        height: 600
    }

    PageTestCase {
        name: "LqlViewer"
        host: host

        function init() {
            _testing.reset()
            _lql.StartDate = monday
            host.width = 1000
        }

        // The alpha/beta with the decimals of its field, as the tiles' units write it.
        readonly property var bedLegend: ["BED Standard Tumor = 37.50 Gy<font size=\"2\">10.00</font>",
                                          "BED Late-Reacting (OAR) = 86.00 Gy<font size=\"2\">2.00</font>"]
        readonly property var alphaBetaLegend: ["Standard Tumor (α/β = 10.00)", "Late-Reacting (OAR) (α/β = 2.00)"]
        readonly property var volumeLegend: ["3/3 Volume Late-Reacting (OAR)", "2/3 Volume Late-Reacting (OAR)",
                                             "1/3 Volume Late-Reacting (OAR)"]
        readonly property string fractions: "Number of Fractions"
        readonly property string bed: "Biologically Effective Dose (BED) [Gy]"
        readonly property string eud: "Late-Reacting EUD (EQD<font size='2'>2</font>) [Gy<font size=\"2\">2.00</font>]"

        function test_chartByDependentVariable_data() {
            return [
                { tag: "0 equieffective dose per fraction", dep: 0, series: 2, filled: false,
                  legend: bedLegend, vertical: "Dose per Fraction [Gy]", horizontal: fractions },
                { tag: "1 constant dose per fraction", dep: 1, series: 2, filled: false,
                  legend: alphaBetaLegend, vertical: bed, horizontal: fractions },
                { tag: "2 constant total dose", dep: 2, series: 2, filled: false,
                  legend: alphaBetaLegend, vertical: bed, horizontal: fractions },
                { tag: "3 TD5/5", dep: 3, series: 3, filled: true, legend: volumeLegend,
                  vertical: "LKB Probit at TD<font size='2'>5/5</font> (50% at EUD = TD<font size='2'>5/5</font>), "
                            + "Complications [%]", horizontal: eud },
                { tag: "4 TD50/5", dep: 4, series: 3, filled: true, legend: volumeLegend,
                  vertical: "50% Incidence of Complications within 5 Years [%]", horizontal: eud }
            ]
        }

        function test_chartByDependentVariable(data) {
            var chart = load("LqlViewer")
            _lql.DepCombo = data.dep
            if (data.dep >= 3)
                _lql.End = 150
            compare(chart.numberOfDatasets, data.series)
            compare(chart.solid, data.filled)
            compare(chart.legend, data.legend)
            compare(chart.verticalAxisLabel, data.vertical)
            compare(chart.horizontalAxisLabel, data.horizontal)
            // One value per label in every series shown.
            verify(chart.labels.length > 2)
            compare(chart.labels[0], "1")
            compare(chart.shownData.length, data.series)
            for (var i = 0; i < chart.shownData.length; ++i)
                compare(chart.shownData[i].length, chart.labels.length, "series " + (i + 1))
        }

        function test_endpointNamesTheToleranceCharts() {
            var chart = load("LqlViewer")
            _lql.NtcpEndPoint = "Pneumonitis"
            _lql.DepCombo = 4
            compare(chart.verticalAxisLabel, "50% Incidence of Pneumonitis within 5 Years [%]")
        }

        function test_legendGivesFourSignificantDigits_data() {
            // Organ BEDs without repopulation: n·d·(1 + d/(α/β)), or the linear tail.
            return [
                { tag: "tens", inputs: {}, shown: "87.50" },
                { tag: "hundreds", inputs: { Fractions: 10 }, shown: "175.0" },
                { tag: "below one", inputs: { DosePerFraction: 0.1, Fractions: 1 }, shown: "0.1050" },
                { tag: "ten thousands, written out", shown: "15300",
                  inputs: { NormAlphaBeta: 0.2, NormTransitionDosePerFraction: 6, DosePerFraction: 30, Fractions: 50 } }
            ]
        }

        function test_legendGivesFourSignificantDigits(data) {
            var chart = load("LqlViewer")
            _lql.NormRepopulationEnabled = false
            for (var name in data.inputs)
                _lql[name] = data.inputs[name]
            // The BED's unit as its tile writes it: the alpha/beta with two decimals.
            var alphaBeta = _lql.NormAlphaBeta.toFixed(2)
            compare(chart.legend[1], "BED Late-Reacting (OAR) = " + data.shown + " Gy<font size=\"2\">" + alphaBeta + "</font>")
        }

        // The chart tells the calculator its width; the labels and series follow.
        function test_widthIsWrittenBack() {
            var chart = load("LqlViewer")
            tryCompare(_lql, "Width", chart.canvas.width)
            var wide = chart.labels.length
            host.width = 500
            tryCompare(_lql, "Width", chart.canvas.width)
            verify(chart.labels.length < wide, chart.labels.length + " < " + wide)
            compare(_lql.ChartData1.length, chart.labels.length)
        }

        function test_tilesShowTheResults() {
            var tabs = load("LqlViewerTabs")
            var numbers = ["86.00", "37.50", "", "", "25.00", "5.000", "5"]
            numbers[2] = _utils.setPrecision(_lql.NormEQD)
            numbers[3] = _utils.setPrecision(_lql.TumEQD)
            for (var i = 0; i < numbers.length; ++i)
                compare(part(tabs, "tileNumber" + i).text, numbers[i], "tile " + i)
            // The organ loses 0.3 Gy/d over the 5 days; the tumour's 5 days end before its kick-off.
            compare(part(tabs, "tileCaption0").text, "BED (OAR) [Gy<font size=\"2\">2.00</font>], incl. repop.")
            // The mark is shown whole: the caption wraps by the tile's width.
            verify(!part(tabs, "tileCaption0").truncated)
            verify(part(tabs, "tile0").width >= app.dp144)
            compare(part(tabs, "tileCaption3").text,
                    "EQD<font size=\"2\">2.00</font> (Tumor) [Gy<font size=\"2\">10.00</font>]")
            compare(part(tabs, "tileCaption6").text, "# Fractions [F]")
            // The plain LQ EQD2 where the strip has room for six tiles a row, by
            // hand: 5 x 5 Gy, alpha/beta 2 and 10.
            tabs.width = 6 * (app.dp144 + app.dp8)
            tryCompare(part(tabs, "tileCaption7"), "text", "EQD<font size='2'>2</font> LQ, no time factor OAR / Tumor [Gy]")
            compare(part(tabs, "tileNumber7").text, "43.75 / 31.25")
            compare(part(tabs, "tileNumber0").color, _theme.AccentLight)
            compare(part(tabs, "tileNumber4").color, _theme.Text)
            _lql.Fractions = 12
            compare(part(tabs, "tileNumber6").text, "12")
            compare(part(tabs, "tileNumber4").text, "60.00")
            // 12 fractions take 16 days: still no term for the tumour; with none
            // for the organ either its tiles say nothing more.
            compare(part(tabs, "tileCaption1").text, "BED (Tumor) [Gy<font size=\"2\">10.00</font>]")
            _lql.NormRepopulationEnabled = false
            compare(part(tabs, "tileCaption2").text,
                    "EQD<font size=\"2\">2.00</font> (OAR) [Gy<font size=\"2\">2.00</font>]")
            compare(part(tabs, "tile2").width, app.dp144)
            _lql.TumRepopulationEnabled = true
            _lql.Fractions = 30
            compare(part(tabs, "tileCaption3").text,
                    "EQD<font size=\"2\">2.00</font> (Tumor) [Gy<font size=\"2\">10.00</font>], incl. repop.")
        }

        // Tiles wrap onto more rows rather than leaving the window; the
        // filler takes what the last tile leaves of its row.
        function test_stripWrapsWhenNarrow() {
            // No repopulation term: every tile at its usual width.
            _lql.NormRepopulationEnabled = false
            var tabs = load("LqlViewerTabs")
            var tile = app.dp144 + app.dp8
            tabs.width = 8 * tile + 100 + part(tabs, "tile7").width - app.dp144
            var strip = part(tabs, "tileStrip")
            var row = part(tabs, "tile0").height
            tryCompare(strip, "height", row)
            tryCompare(part(tabs, "tileFiller"), "width", 100)

            tabs.width = 3 * tile + 20
            tryCompare(strip, "height", 3 * row + 2 * app.dp8)
            // Too narrow for the plain LQ tile: the seven, in their three rows.
            compare(findChild(tabs, "tile7"), null)
            for (var i = 0; i < 7; ++i) {
                var t = part(tabs, "tile" + i)
                verify(t.x + t.width <= tabs.width, "tile " + i + " inside")
            }
            compare(part(tabs, "tile6").x, 0)
            tryCompare(part(tabs, "tileFiller"), "width", tabs.width - tile)
        }
    }
}
