// SPDX-License-Identifier: GPL-3.0-or-later
import QtQml 2.2
import "../js/Core.js" as Core

// The window's navigation: which calculator is open (its tabs, title and
// viewer), opening one from the list, the search, another calculator's link or
// a case file, going back to the list, a tab change, "Reset calculator", the
// search's state and what Escape closes. It moves the page stack and asks the
// case session before the open calculator's inputs go; what the window does
// around a move (the keyboard focus, the viewer, the search field's text) it
// does in answer to the signals below, which come at the moment of the move.
QtObject {
    id: navigation

    // What it moves and asks.
    // The page stack: depth, enabled, currentItem, push(), pop(), replace(),
    // settle() and its settled() signal (PageStack.qml).
    property var stack: null
    // The catalogue's rows (_pageProxy): rowCount(), get(row), search(text).
    property var catalogue: null
    // The case session (_cases): settleUnsaved(), calculatorOpened(viewer).
    property var cases: null
    // Fresh model objects (_calculatorReset): reset(viewer), true when done.
    property var resetter: null
    // The component of an input page, by its path.
    property var pageComponent: null
    // The information panel of the open calculator (its state "opened" or "closed").
    property var information: null
    // What Escape closes above the sidebar, top-most first: { open(), close() }
    // rows (the window's pop-ups and dialogs).
    property var overlays: []

    // The open calculator (none while the list shows).
    readonly property bool isStackEmpty: !stack || stack.depth <= 1
    property int currentTab: 0
    property var tabIcons: []
    property var tabTitles: []
    property var tabPages: []
    property string caption: ""
    property string title: ""
    // The open calculator's viewer path ("" while the list shows).
    property string viewer: ""
    // Whether the viewer shows (it fades out once the calculator closes).
    property bool viewerShown: false
    property bool searchActive: false
    // Set while a calculator opens: once its page is in place (the stack is
    // enabled again), pageReady() gives its first control the keyboard focus.
    property bool focusPageOnSettle: false
    // The calculator a page's link opens (its title) once the open one has closed.
    property string linkedCalculator: ""
    // The calculator (its viewer) a case file opens once the open one has
    // closed; its inputs are in place already.
    property string pendingCaseViewer: ""
    property bool openingCase: false

    // The page stack is about to move: the window ends any edit in its pages
    // (a number field takes what was typed), before the unsaved inputs are weighed.
    signal leaving
    // A calculator opens: the window shows the entry's viewer and information
    // and takes the keyboard focus off the search field.
    signal opening(var entry)
    // The open calculator closes: the keyboard focus leaves the search field.
    signal closing
    // An opened or reloaded page is in place: its first control takes the focus.
    signal pageReady
    // The search starts (its field takes the focus, the query selected) or
    // ends (its field empties, the window takes the focus).
    signal searchStarted
    signal searchEnded
    // The open calculator's object is about to be replaced: the focus leaves
    // its page and viewer, dropping any edit in progress.
    signal replacingObject
    // The open calculator is loaded again, for a fresh object: the window loads its viewer again.
    signal reloading
    // "Reset calculator" gave the open calculator a fresh object.
    signal resetDone
    // The calculator of the case opened last shows.
    signal caseShown

    // The calculator of the catalogue's row, when the list shows and no move is running.
    function openCalculator(row) {
        if (!isStackEmpty || !stack.enabled)
            return
        var entry = catalogue.get(row)
        if (!entry.page || entry.page.length === 0)
            return
        if (information)
            information.state = "closed"
        stack.enabled = false
        currentTab = 0
        tabTitles = entry.pageTitle
        tabIcons = entry.icon
        tabPages = entry.page
        caption = entry.description
        title = entry.title
        viewer = entry.viewer
        opening(entry)
        viewerShown = true
        focusPageOnSettle = true
        stack.push(pageComponent(entry.page[0]))
        stack.settle()
        if (!openingCase)
            cases.calculatorOpened(entry.viewer)
    }

    // A page's link to another calculator: once the unsaved inputs of this one
    // are settled (Save / Discard / Cancel), carry() (the page's model routine)
    // takes its values across; then this one closes and that one opens.
    // Cancelled, nothing is carried and nothing opens later.
    function openLinkedCalculator(title, carry) {
        if (isStackEmpty || !stack.enabled)
            return
        leaving()
        if (!cases.settleUnsaved())
            return
        if (typeof carry === "function")
            carry()
        linkedCalculator = title
        closeCalculator(true)
    }

    function openPendingLink() {
        var wanted = linkedCalculator
        linkedCalculator = ""
        // The whole list, where the linked calculator is sure to be.
        endSearch()
        catalogue.search("")
        for (var row = 0; row < catalogue.rowCount(); ++row)
            if (catalogue.get(row).title === wanted)
                return openCalculator(row)
    }

    // asked: the unsaved inputs were settled already (a link, a case being
    // opened). Returns whether it closed.
    function closeCalculator(asked) {
        if (isStackEmpty)
            return false
        leaving()
        if (asked !== true && !cases.settleUnsaved())
            return false
        if (pendingCaseViewer === "")
            cases.calculatorOpened("")
        focusPageOnSettle = false
        closing()
        stack.pop()
        viewer = ""
        viewerShown = false
        return true
    }

    // Shows the calculator whose object a case file has just set (its unsaved
    // inputs settled already): the open one loaded again when it is that
    // calculator, else the open one closes and that one opens.
    function showCase(caseViewer) {
        if (!isStackEmpty && viewer === caseViewer) {
            reload()
            caseShown()
            return
        }
        pendingCaseViewer = caseViewer
        if (isStackEmpty)
            openPendingCase()
        else
            closeCalculator(true)
    }

    // Opens the calculator of the case just applied (once the list shows).
    function openPendingCase() {
        var wanted = pendingCaseViewer
        pendingCaseViewer = ""
        if (wanted === "" || !isStackEmpty)
            return
        if (searchActive)
            endSearch()
        for (var row = 0; row < catalogue.rowCount(); ++row) {
            if (catalogue.get(row).viewer === wanted) {
                openingCase = true
                openCalculator(row)
                openingCase = false
                break
            }
        }
        caseShown()
    }

    function showTab(index) {
        if (index === currentTab || index < 0 || index >= tabPages.length)
            return
        leaving()
        currentTab = index
        stack.replace(pageComponent(tabPages[index]))
    }

    // Ctrl+R: the open calculator starts again from a fresh model object, as
    // at start-up; its inputs go, so unsaved changes are settled first, as on
    // closing. Its page and viewer are loaded again for what they set up only
    // once (a page's own state, a list filter, an edit in progress).
    function resetCalculator() {
        if (isStackEmpty || !stack.enabled)
            return
        leaving()
        if (!cases.settleUnsaved())
            return
        var path = viewer
        replacingObject()
        if (!resetter.reset(path))
            return
        reload()
        cases.calculatorOpened(path)
        resetDone()
    }

    // The open calculator's page and viewer loaded again, for a fresh object.
    function reload() {
        reloading()
        stack.replace(pageComponent(tabPages[currentTab]))
        focusPageOnSettle = true
        stack.settle()
    }

    // The whole query is selected, so what is typed next replaces it.
    function startSearch() {
        searchActive = true
        searchStarted()
    }

    function endSearch() {
        searchActive = false
        searchEnded()
    }

    // Ctrl+F: back to the list and into its search field.
    function findCalculator() {
        if (!isStackEmpty && !closeCalculator())
            return
        startSearch()
    }

    // F1: the open calculator's information panel, opened or closed.
    function toggleInformation() {
        if (!isStackEmpty)
            information.state = information.state === "opened" ? "closed" : "opened"
    }

    // What Escape closes, top-most first: the first entry that is open closes.
    readonly property var escapeOrder: overlays.concat([
        { open: function () { return searchActive && isStackEmpty }, close: function () { endSearch() } },
        { open: function () { return !!information && information.state === "opened" },
          close: function () { information.state = "closed" } },
        { open: function () { return !!stack && Core.findOpenPanel(stack.currentItem) !== null },
          close: function () { Core.findOpenPanel(stack.currentItem).iconState = "closed" } }
    ])

    // Escape closes the top-most thing open; returns whether it closed one.
    function closeTopmost() {
        for (var i = 0; i < escapeOrder.length; ++i) {
            if (escapeOrder[i].open()) {
                escapeOrder[i].close()
                return true
            }
        }
        return false
    }

    // Once the stack has settled: a pending link or case opens once the list
    // shows, an opened page takes the focus once it is in place.
    property Connections settledWatch: Connections {
        target: navigation.stack
        function onSettled() {
            if (navigation.linkedCalculator !== "" && navigation.isStackEmpty) {
                // After the pop has finished running: the push starts a transition of its own.
                Qt.callLater(navigation.openPendingLink)
                return
            }
            if (navigation.focusPageOnSettle && !navigation.isStackEmpty) {
                navigation.focusPageOnSettle = false
                navigation.pageReady()
            }
            if (navigation.pendingCaseViewer !== "" && navigation.isStackEmpty)
                Qt.callLater(navigation.openPendingCase)
        }
    }
}
