// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtTest 1.1
import Quillometry 1.0
import "../../qml/components"

// Every tile of every calculator names a result its model declares, shows
// that declaration's caption and writes its figure with the declared
// decimals; the report rows are the tiles as shown. The same of every result
// box on every page of every calculator.
AppBase {
    id: app
    width: 1200
    height: 600

    Item {
        id: host
        anchors.fill: parent
    }

    PageTestCase {
        name: "Tiles"
        host: host

        function decimalsOf(text) {
            var point = text.indexOf(".")
            return point < 0 ? 0 : text.length - point - 1
        }

        // The decimals a declaration asks for a value: "fixed" always its
        // decimals; "up to" four significant digits (none from 1000 up, the
        // declared decimals at most; a figure below zero keeps them all).
        function expectedDecimals(declared, value) {
            if (declared.digits === "fixed")
                return declared.decimals
            if (value <= 0)
                return declared.decimals
            var decimals = 0
            for (var limit = 1000; value < limit && decimals < declared.decimals; limit /= 10)
                ++decimals
            return decimals
        }

        // One figure as shown against the model's value and its declaration.
        function checkFigure(where, target, name, text) {
            var declared = Declared.result(target, name)
            verify(declared.label !== undefined, where + ": " + name + " is not a declared result")
            var value = target[name]
            if (typeof value !== "number" || !isFinite(value)) {
                compare(text, "n/a", where + ": " + name + " is missing")
                return
            }
            var shown = Number(text)
            verify(isFinite(shown), where + ": " + name + " shows " + text)
            if (declared.digits === "significant") {
                var unit = Math.pow(10, Math.floor(Math.log(Math.abs(value)) / Math.LN10) - 3)
                verify(Math.abs(shown - value) <= unit / 2 * (1 + 1e-6), where + ": " + text + " for " + value)
                return
            }
            compare(decimalsOf(text), expectedDecimals(declared, value), where + ": " + name + " shows " + text)
            // Within half a unit of its last decimal (and the float's noise).
            verify(Math.abs(shown - value) <= Math.pow(10, -decimalsOf(text)) / 2 * (1 + 1e-6) + 1e-9,
                   where + ": " + text + " for " + value)
        }

        // Every calculator at its defaults, and the tiles only some inputs
        // show: BEIR's Monte Carlo interval and an exposure history's sum.
        function test_tilesShowDeclaredResults_data() {
            var rows = _testing.calculators().map(function (row) {
                return { tag: row.name, name: row.name, tabs: row.tabs, writes: {}, count: 0 }
            })
            rows.push({ tag: "_beir, interval and history", name: "_beir", tabs: "Beir/BeirViewerTabs",
                        writes: { UncertaintyEnabled: true, HistoryCsv: "30,100,mGy\n45,20,mSv,chronic\n" }, count: 6 })
            return rows
        }

        function test_tilesShowDeclaredResults(data) {
            var model = _testing.object(data.name)
            for (var input in data.writes)
                model[input] = data.writes[input]
            if (model.UncertaintyRunning !== undefined)
                tryCompare(model, "UncertaintyRunning", false)
            var path = data.tabs.split("/")
            folder = path[0]
            var tabs = load(path[1])
            var strip = part(tabs, "tileStrip").parent
            verify(strip.tiles.length > 0, data.name + " has no tiles")
            if (data.count > 0)
                compare(strip.tiles.length, data.count)
            var rows = strip.reportRows()
            compare(rows.length, strip.tiles.length)
            for (var i = 0; i < strip.tiles.length; ++i) {
                var tile = strip.tiles[i]
                var where = data.name + " tile " + i
                compare(tile.target, model, where + " shows another object")
                var declared = Declared.result(model, tile.result)
                verify(declared.label !== undefined, where + ": " + tile.result + " is not a declared result")
                var caption = part(strip, "tileCaption" + i).text
                var text = part(strip, "tileNumber" + i).text
                // The declared label (unless the page words it) and its unit, no markup of a line's end.
                if (tile.label === undefined)
                    verify(caption.indexOf(declared.styledLabel.split("$")[0]) === 0, where + ": " + caption)
                if (declared.unit !== "")
                    verify(caption.indexOf(" [") > 0 && caption.indexOf("]") > caption.indexOf(" ["), where + ": " + caption)
                verify(caption.indexOf("<br>") < 0 && caption.indexOf("<b>") < 0, where + ": " + caption)
                verify(caption.indexOf("$") < 0, where + ": " + caption)
                compare(rows[i].label, caption.replace(/\u2060/g, ""), where)
                compare(rows[i].value, _utils.escaped(text), where)
                if (tile.pending)
                    continue
                if (tile.na) {
                    compare(text, "n/a", where)
                    continue
                }
                var names = [tile.result].concat(tile.also || [])
                var figures = text.replace(/ \(.*\)$/, "").split(tile.join || " / ")
                if (figures.length === 1 && names.length > 1 && text === "n/a")
                    continue
                compare(figures.length, names.length, where + ": " + text)
                for (var k = 0; k < names.length; ++k)
                    checkFigure(where, model, names[k], figures[k])
            }
        }
        // The result boxes under `item` (LabelBox with a declared result).
        function resultBoxes(item, found) {
            for (var i = 0; i < item.children.length; ++i) {
                var child = item.children[i]
                if (child.declaration !== undefined && child.result !== undefined && child.result !== "")
                    found.push(child)
                resultBoxes(child, found)
            }
            return found
        }

        // Every page at its calculator's defaults, and BEIR's parameter-limit
        // range for one parameter, its Monte Carlo interval and an exposure
        // history's sums (figures there, not n/a).
        function test_resultBoxesShowDeclaredResults_data() {
            var rows = []
            _testing.calculators().forEach(function (row) {
                row.pages.forEach(function (page) {
                    rows.push({ tag: row.name + " " + page, name: row.name, page: page, writes: {} })
                })
            })
            rows.push({ tag: "_beir parameter-limit range, interval, history", name: "_beir", page: "Beir/BeirResults",
                        writes: { CiFor: Beir.BETA, UncertaintyEnabled: true, HistoryCsv: "30,100,mGy\n45,20,mSv,chronic\n" } })
            return rows
        }

        function test_resultBoxesShowDeclaredResults(data) {
            var model = _testing.object(data.name)
            for (var input in data.writes)
                model[input] = data.writes[input]
            if (model.UncertaintyRunning !== undefined)
                tryCompare(model, "UncertaintyRunning", false)
            if (model.HistoryUncertaintyRunning !== undefined)
                tryCompare(model, "HistoryUncertaintyRunning", false)
            var path = data.page.split("/")
            folder = path[0]
            var page = load(path[1])
            var boxes = resultBoxes(page, [])
            for (var i = 0; i < boxes.length; ++i) {
                var box = boxes[i]
                var where = data.page + " " + box.objectName
                // A box may show another calculator's object only by mistake.
                compare(box.target, model, where + " shows another object")
                var declared = Declared.result(model, box.result)
                verify(declared.label !== undefined, where + ": " + box.result + " is not a declared result")
                var caption = part(box, "label").text
                compare(caption, box.caption, where)
                if (box.label === "")
                    verify(caption.indexOf(declared.styledLabel.split("$")[0]) === 0, where + ": " + caption)
                else
                    verify(caption.indexOf(box.label) === 0, where + ": " + caption)
                if (declared.unit !== "") {
                    var unit = declared.styledUnit.split("$")[0]
                    verify(caption.indexOf(" [" + unit) > 0 && caption.indexOf("]") > caption.indexOf(" [" + unit),
                           where + ": " + caption)
                }
                verify(caption.indexOf("$") < 0, where + ": " + caption)
                var text = part(box, "value").text
                var rows = box.reportRows()
                compare(rows.length, 1, where)
                compare(rows[0].label, caption, where)
                compare(rows[0].value, _utils.escaped(text), where)
                if (box.na) {
                    compare(text, "n/a", where)
                    continue
                }
                if (box.valueSuffix !== "") {
                    verify(text.slice(-box.valueSuffix.length) === box.valueSuffix, where + ": " + text)
                    text = text.slice(0, -box.valueSuffix.length)
                }
                if (box.decimals < 0) {
                    checkFigure(where, model, box.result, text)
                    continue
                }
                // The box's own fixed decimals.
                var value = model[box.result]
                if (typeof value !== "number" || !isFinite(value)) {
                    compare(text, "n/a", where)
                    continue
                }
                compare(decimalsOf(text), box.decimals, where + ": " + text)
                verify(Math.abs(Number(text) - value) <= Math.pow(10, -box.decimals) / 2 * (1 + 1e-6) + 1e-9,
                       where + ": " + text + " for " + value)
            }
        }
    }
}
