// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../js/Report.js" as Report
import "../js/Terms.js" as Terms

// Gathers the open calculator's report from the window itself, so it can never
// disagree with the screen: each input page is built once more, out of sight
// and read-only, and read control by control in page order; the result tiles
// and the chart are read from the viewer as shown.
Item {
    id: builder

    // function (path) giving the component of an input page, as the window opens it.
    property var pageComponent: null
    // The viewer of the open calculator (tiles and chart).
    property Item viewer: null
    property color chartBackground: "white"
    property real pageWidth: app.dp400

    // Never drawn and never reached by a click or a key.
    opacity: 0
    enabled: false

    Item {
        id: host
        readonly property bool readOnlyCopy: true
        width: builder.pageWidth
        height: app.dp800
    }

    function oneLine(row) {
        return { kind: row.kind, label: Report.oneLine(row.label), value: Report.oneLine(row.value || "") }
    }

    function pageRows(path) {
        var component = pageComponent ? pageComponent(path) : null
        if (!component || !component.createObject)
            return []
        var page = component.createObject(host, { width: host.width, height: host.height })
        if (!page)
            return []
        var rows = Report.rows(page)
        page.destroy()
        return rows
    }

    // calculator: { title, description, pages, references, copyright, case, caseFile }
    function content(calculator) {
        var groups = []
        var sources = []
        var keys = []
        for (var i = 0; i < calculator.pages.length; ++i) {
            var rows = pageRows(calculator.pages[i])
            Report.ofKind(rows, ["source"]).forEach(function (row) {
                if (sources.indexOf(row.label) < 0)
                    sources.push(row.label)
            })
            Report.ofKind(rows, ["input", "result"]).forEach(function (row) {
                if (row.key === true)
                    keys.push(oneLine(row))
            })
            var shown = Report.ofKind(rows, ["input", "result", "heading", "note", "reason"]).map(oneLine)
            // A page that opens with its title is named by it; a lone page needs no name.
            var title = calculator.pages.length > 1 ? "Page " + (i + 1) : ""
            if (shown.length > 0 && shown[0].kind === "heading" && shown[0].value === "") {
                title = shown[0].label
                shown = shown.slice(1)
            }
            groups.push({ title: title, rows: shown })
        }
        var results = []
        var chart = null
        if (viewer) {
            results = Report.ofKind(Report.rows(viewer.tabs), ["result"]).map(oneLine)
            var charts = Report.ofKind(Report.rows(viewer.body), ["chart"])
            if (charts.length > 0) {
                var item = charts[0].item
                // Drawn for paper: dark ink on a light background.
                chart = item.reportChart(_report.chartRecorder(item.canvas.width, item.canvas.height), true)
                chart.background = String(chartBackground)
            }
        }
        return {
            title: calculator.title,
            description: calculator.description,
            groups: groups,
            keys: keys,
            results: results,
            chart: chart,
            sources: sources,
            references: calculator.references,
            case: calculator.case || ({}),
            caseFile: calculator.caseFile || ({}),
            copyright: calculator.copyright,
            statement: "Research use only. " + Terms.researchUse
        }
    }
}
