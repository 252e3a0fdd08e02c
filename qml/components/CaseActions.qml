// SPDX-License-Identifier: GPL-3.0-or-later
import QtQml 2.2

// The case files: "Open case…" (Ctrl+O, a recent case, a dropped file, the
// command line), "Save case" (Ctrl+S) and "Save case as…" (Ctrl+Shift+S).
// _cases reads, checks and writes the files; opening one gives its calculator
// a fresh object with the case's inputs, then the navigation shows that
// calculator and the notice says what differs from the saved figures.
QtObject {
    id: actions

    // The window: the edit in progress (endEditing) and the keyboard focus on
    // the page about to go (releaseFocusForReset).
    property var window: null
    property var navigation: null
    // The window's notice, which says what became of the case.
    property var noticeBar: null

    // What the notice says once the case's calculator shows.
    property string caseNotice: ""
    property bool caseNoticeWarns: false
    // Every differing figure of the case just opened, for their own dialog.
    property string caseName: ""
    property var caseDifferences: []

    // path: the case to open; without one the file dialog asks.
    function openCase(path) {
        if (!navigation.stack.enabled)
            return false
        window.endEditing()
        if (!_cases.settleUnsaved())
            return false
        var chosen = path ? String(path) : _cases.chooseToOpen()
        if (chosen === "")
            return false
        var checked = _cases.check(chosen)
        if (!checked.ok) {
            noticeBar.show(checked.message, true)
            return false
        }
        if (checked.warnings.length > 0 && !_cases.confirmChangedFiles(checked.warnings))
            return false
        window.releaseFocusForReset()
        var applied = _cases.applyChecked()
        if (!applied.ok) {
            noticeBar.show(applied.message, true)
            return false
        }
        var name = chosen.replace(/^.*[\/\\]/, "")
        // The first few figures that differ, and how many more.
        var differing = applied.differences.slice(0, 6).join("; ")
            + (applied.differences.length > 6 ? "; and " + (applied.differences.length - 6) + " more" : "")
        var warnings = checked.warnings.concat(applied.differences.length > 0
            ? ["Recomputed figures differ from the saved ones: " + differing] : [])
        caseNoticeWarns = warnings.length > 0
        caseNotice = "Opened " + name + (caseNoticeWarns ? ". " + warnings.join(". ") : "")
        caseName = name
        caseDifferences = applied.differences
        navigation.showCase(checked.viewer)
        return true
    }

    // Once the case's calculator shows: the notice, then (the notice names
    // only the first few) every differing figure in a dialog of their own.
    function caseShown() {
        noticeBar.show(caseNotice, caseNoticeWarns)
        Qt.callLater(actions.listCaseDifferences)
    }

    function listCaseDifferences() {
        var differences = caseDifferences
        caseDifferences = []
        if (differences.length > 0)
            _cases.listDifferences(caseName, differences)
    }

    // asNew: "Save case as…", which always asks for the file.
    function saveCase(asNew) {
        if (navigation.isStackEmpty)
            return false
        window.endEditing()
        var message = asNew ? _cases.saveAs() : _cases.save()
        if (message !== "")
            noticeBar.show(message, _cases.lastSaveFailed())
        return message !== "" && !_cases.lastSaveFailed()
    }
}
