// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// The open calculator's report: "Export report…" (Ctrl+E) writes it as a PDF,
// "Print…" (Ctrl+P) shows it on the print preview. The report is read from
// the window as it is at that moment (ReportBuilder); the notice says where it
// went, or why it could not.
Item {
    id: actions

    // The window: its open calculator (title, caption, tabPages, isStackEmpty),
    // its information panel and the edit in progress (endEditing).
    property Item window: null
    property Item bibliography: null
    // The window's notice, which says what became of the report.
    property Item noticeBar: null
    // As the window opens an input page, for the report's out-of-sight copy.
    property var pageComponent: null
    property Item viewer: null
    property real pageWidth: app.dp400

    // The open calculator's report, read from the window as it is now.
    // caseFields: what the export dialog's case fields hold, for this report only.
    function reportContent(caseFields) {
        window.endEditing()
        return reportBuilder.content({
            title: window.title,
            description: window.caption,
            pages: window.tabPages,
            references: bibliography.bibliography,
            copyright: bibliography.copyright,
            case: caseFields || ({}),
            caseFile: _cases.reportCase()
        })
    }

    // The report's proposed file name: the calculator's title, with its field
    // where another calculator has the same title (the nomograms).
    function reportName() {
        var same = 0
        for (var i = 0; i < _pageModel.rowCount(); ++i)
            same += _pageModel.get(i).title === window.title ? 1 : 0
        return same > 1 ? window.title + " " + window.caption : window.title
    }

    // Ctrl+E: the export dialog (the file and the case fields), then the report.
    function exportReport() {
        if (window.isStackEmpty)
            return
        var chosen = _report.chooseExport(reportName(), _cases.caseFields)
        if (chosen.path)
            exportReportTo(chosen.path, chosen.case)
    }

    function exportReportTo(path, caseFields) {
        if (window.isStackEmpty)
            return false
        var done = _report.exportPdf(reportContent(caseFields), path)
        noticeBar.show(done ? "Report saved to " + path : _report.lastError, !done)
        return done
    }

    // Ctrl+P: the print dialog; cancelling it does nothing.
    function printReport() {
        if (window.isStackEmpty)
            return
        if (_report.print(reportContent()))
            noticeBar.show("Report sent to the printer", false)
        else if (_report.lastError !== "")
            noticeBar.show(_report.lastError, true)
    }

    ReportBuilder {
        id: reportBuilder
        pageComponent: actions.pageComponent
        viewer: actions.viewer
        pageWidth: actions.pageWidth
    }
}
