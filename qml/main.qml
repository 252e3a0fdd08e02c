// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtQuick.Controls 1.5 as Controls
import QtQuick.Window 2.2
import QtQml 2.2
import "components"
import "js/Utils.js" as Utils
import "js/Core.js" as Core

// The main window: the sidebar (toolbar and page stack) on the left, the open
// calculator's viewer on the right, the overflow menu, the About dialog and
// the overlay layers of the pop-ups.
AppBase {
    id: app

    objectName: "app"

    // The open calculator and the search, as the window's documents, its
    // tests and scripts read them on the window: the navigation holds them.
    property alias currentTab: navigation.currentTab
    property alias tabIcons: navigation.tabIcons
    property alias tabTitles: navigation.tabTitles
    property alias tabPages: navigation.tabPages
    property alias caption: navigation.caption
    property alias title: navigation.title
    property alias searchActive: navigation.searchActive
    property alias viewerShown: navigation.viewerShown
    property alias linkedCalculator: navigation.linkedCalculator

    isStackEmpty: navigation.isStackEmpty
    focus: true

    // The component of an input page, or a stand-in while the page's
    // calculator is not part of the build.
    function pageComponent(path) {
        var component = Core.usableComponent(Qt.createComponent(Qt.resolvedUrl("pages/" + path + ".qml")))
        return component ? component : { item: placeholder, properties: { path: path } }
    }

    // The moves the documents (the list, the toolbar, a page's link) and the
    // start-up benchmark ask the window for. The benchmark calls them by name
    // with the arguments given here (closeCalculator with none).
    function openCalculator(row) {
        navigation.openCalculator(row)
    }

    function openLinkedCalculator(title, carry) {
        navigation.openLinkedCalculator(title, carry)
    }

    function closeCalculator() {
        return navigation.closeCalculator()
    }

    function showTab(index) {
        navigation.showTab(index)
    }

    function startSearch() {
        navigation.startSearch()
    }

    function endSearch() {
        navigation.endSearch()
    }

    // The keyboard focus on the current page's first control, or on the
    // current tab when the page has none, so that Tab walks the page from there.
    function focusFirstControl() {
        var page = sidebar.pageStack.currentItem
        var first = page ? page.nextItemInFocusChain(true) : null
        if (first && first !== page && Core.isInside(page, first))
            first.forceActiveFocus(Qt.TabFocusReason)
        else
            sidebar.focusCurrentTab()
    }

    function toggleCollapse() {
        collapsing = true
        collapseToggle.restart()
    }

    // Ends any edit in the input pages before they go: taking the focus away
    // makes a number field take what was typed.
    function endEditing() {
        if (Core.isInside(sidebar.pageStack, app.Window.activeFocusItem))
            app.forceActiveFocus()
    }

    function shownDialog(loader) {
        return !!(loader.item && loader.item.showing)
    }

    // The report actions live in their own document (ReportActions.qml);
    // the window's tests and scripts call these two on the window.
    function reportContent(caseFields) {
        return reportActions.reportContent(caseFields)
    }

    function exportReportTo(path, caseFields) {
        return reportActions.exportReportTo(path, caseFields)
    }

    // The case files live in their own document (CaseActions.qml); the
    // command line, the recent cases, a dropped file and the tests call these.
    function openCase(path) {
        return caseActions.openCase(path)
    }

    function saveCase(asNew) {
        return caseActions.saveCase(asNew)
    }

    function showRecentCases() {
        made(recentCasesLoader).show()
    }

    // The page about to go gives up the keyboard, dropping any edit in progress.
    function releaseFocusForReset() {
        var focused = app.Window.activeFocusItem
        if (Core.isInside(sidebar.pageStack, focused) || Core.isInside(viewerArea, focused))
            app.forceActiveFocus()
    }

    // The population-tables manager (the overflow menu, and an n/a risk's action).
    function showPopulationTables() {
        made(populationTablesLoader).show()
    }

    // byKey: asked for from the keyboard, so its close button takes the focus.
    function showAbout(byKey) {
        made(aboutLoader).show(byKey)
    }

    // The item of a dialog's loader, made on first use.
    function made(loader) {
        loader.active = true
        return loader.item
    }

    // A formula picture at full size over the viewer.
    function showFormula(name) {
        viewerArea.formula = name
    }

    function releaseSearchFocus() {
        if (sidebar.searchField.input.activeFocus)
            app.forceActiveFocus()
    }

    // capitalized: the About dialog writes the platform name with a capital.
    function sendFeedback(capitalized) {
        var platform = capitalized ? Utils.capitalize(Qt.platform.os) : Qt.platform.os
        var subject = Utils.feedbackSubject(Qt.application.name, Qt.application.version, platform)
        if (!Qt.openUrlExternally(Utils.mailtoUrl(_utils.getEmail(), subject)))
            made(linkLoader).show("Send feedback", "To: " + _utils.getEmail() + "\nSubject: " + subject)
    }

    function openWebsite() {
        if (!Qt.openUrlExternally(_utils.getWebsite()))
            made(linkLoader).show("Website", _utils.getWebsite())
    }

    onAppWidthChanged: {
        if (menu.showing)
            menu.close()
    }

    Keys.onEscapePressed: event.accepted = navigation.closeTopmost()
    Keys.onPressed: {
        // In the list, arrows enter it and typing starts the search.
        if (!isStackEmpty || (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)))
            return
        if (event.key === Qt.Key_Down || event.key === Qt.Key_Up) {
            sidebar.pageList.focusList(event.key === Qt.Key_Down ? 0 : sidebar.pageList.view.count - 1)
            event.accepted = true
        } else if (event.text.length === 1 && event.text.charCodeAt(0) > 32 && !sidebar.searchField.input.activeFocus) {
            startSearch()
            sidebar.searchField.text = sidebar.searchField.text + event.text
            event.accepted = true
        }
    }

    // The window's shortcuts, one row each: the README's key table and
    // tests/gui/tst_shortcuts.cpp follow this table.
    readonly property var shortcuts: [
        { sequence: StandardKey.Find, action: "find", description: "search the calculators" },
        { sequence: "Ctrl+W", action: "close", description: "close the calculator" },
        { sequence: StandardKey.Quit, action: "quit", description: "quit" },
        { sequence: "Ctrl+O", action: "openCase", description: "open a case file" },
        { sequence: "Ctrl+S", action: "saveCase", description: "save the open calculator's case" },
        { sequence: "Ctrl+Shift+S", action: "saveCaseAs", description: "save the open calculator's case under another name" },
        { sequence: "Ctrl+E", action: "export", description: "export the open calculator's report as a PDF" },
        { sequence: "Ctrl+R", action: "reset", description: "reset the open calculator: every input back to its default, as at start (\"Reset calculator\" in the overflow menu)" },
        { sequence: StandardKey.Print, action: "print", description: "print the open calculator's report" },
        { sequence: "F1", action: "information", description: "the calculator's information panel" }
    ]

    Instantiator {
        model: app.shortcuts
        delegate: Shortcut {
            sequence: modelData.sequence
            onActivated: app.act(modelData.action)
        }
    }

    // What a shortcut or an entry of the overflow menu does, by its action's name.
    function act(action) {
        if (action === "find")
            navigation.findCalculator()
        else if (action === "close")
            navigation.closeCalculator()
        else if (action === "quit") {
            if (_cases.settleUnsaved())
                Qt.quit()
        } else if (action === "openCase")
            openCase()
        else if (action === "saveCase")
            saveCase(false)
        else if (action === "saveCaseAs")
            saveCase(true)
        else if (action === "recentCases")
            showRecentCases()
        else if (action === "export")
            reportActions.exportReport()
        else if (action === "print")
            reportActions.printReport()
        else if (action === "reset")
            navigation.resetCalculator()
        else if (action === "information")
            navigation.toggleInformation()
        else if (action === "feedback")
            sendFeedback(false)
        else if (action === "website")
            openWebsite()
        else if (action === "population")
            showPopulationTables()
        else if (action === "about")
            showAbout(sidebar.overflowButton.triggeredByKey)
    }

    Keys.onReleased: {
        if (event.key === Qt.Key_Back && !isStackEmpty) {
            event.accepted = true
            navigation.closeCalculator()
        }
    }

    Component.onCompleted: {
        // Start-up leaves the catalogue filtered to nothing; an empty search
        // string shows every row.
        sidebar.searchField.text = " "
        sidebar.searchField.text = ""
    }

    // Toggles the sidebar on the next turn of the event loop; the margin
    // animates only while `collapsing` is set.
    Timer {
        id: collapseToggle
        interval: 0
        onTriggered: {
            app.isCollapsed = !app.isCollapsed
            collapseEnd.restart()
        }
    }

    Timer {
        id: collapseEnd
        interval: 800
        onTriggered: app.collapsing = false
    }

    Component {
        id: placeholder
        PagePlaceholder {}
    }

    // Which calculator is open and the moves between the list and it; the
    // window answers each move for the focus, the viewer and the search field.
    Navigation {
        id: navigation
        stack: sidebar.pageStack
        catalogue: _pageProxy
        cases: _cases
        resetter: _calculatorReset
        pageComponent: app.pageComponent
        information: sidebar.bibliography
        // Above the list and the information panel, top-most first.
        overlays: [
            { open: function () { return viewerArea.formula !== "" }, close: function () { viewerArea.formula = "" } },
            { open: function () { return menu.showing }, close: function () { menu.close() } },
            { open: function () { return notice.shown }, close: function () { notice.close() } },
            { open: function () { return app.shownDialog(aboutLoader) }, close: function () { aboutLoader.item.close() } },
            { open: function () { return app.shownDialog(populationTablesLoader) }, close: function () { populationTablesLoader.item.close() } },
            { open: function () { return app.shownDialog(linkLoader) }, close: function () { linkLoader.item.close() } },
            { open: function () { return app.shownDialog(recentCasesLoader) }, close: function () { recentCasesLoader.item.close() } }
        ]

        onLeaving: app.endEditing()
        onOpening: {
            sidebar.bibliography.copyright = entry.copyright
            sidebar.bibliography.bibliography = entry.bibliography
            sidebar.bibliography.about = entry.about
            viewerArea.viewer.source = entry.viewer
            app.releaseSearchFocus()
        }
        onClosing: app.releaseSearchFocus()
        onPageReady: app.focusFirstControl()
        onSearchStarted: {
            sidebar.searchField.input.forceActiveFocus()
            sidebar.searchField.input.selectAll()
        }
        onSearchEnded: {
            sidebar.searchField.text = ""
            app.forceActiveFocus()
        }
        onReplacingObject: app.releaseFocusForReset()
        onReloading: {
            var path = viewerArea.viewer.source
            viewerArea.formula = ""
            viewerArea.viewer.source = ""
            viewerArea.viewer.source = path
        }
        onResetDone: notice.show("Calculator reset to its defaults", false)
        onCaseShown: caseActions.caseShown()
    }

    CaseActions {
        id: caseActions
        window: app
        navigation: navigation
        noticeBar: notice
    }

    ViewerArea {
        id: viewerArea
        sidebar: sidebar
    }

    // A file dropped anywhere on the window: a case file opens as "Open case…"
    // does; another goes to the open calculator when its viewer reads files
    // (openDroppedFile); others refuse the drag.
    DropArea {
        objectName: "fileDrop"
        readonly property var reader: viewerArea.viewer.body
            && typeof viewerArea.viewer.body.openDroppedFile === "function" ? viewerArea.viewer.body : null
        function casePath(urls) {
            var url = urls && urls.length > 0 ? String(urls[0]) : ""
            return /^file:\/\/.*\.qmcase$/i.test(url) ? decodeURIComponent(url.replace(/^file:\/\//, "")) : ""
        }
        anchors.fill: parent
        keys: ["text/uri-list"]
        onEntered: drag.accepted = drag.hasUrls && (reader !== null || casePath(drag.urls) !== "")
        onDropped: {
            if (!drop.hasUrls)
                return
            var path = casePath(drop.urls)
            if (path !== "") {
                drop.acceptProposedAction()
                Qt.callLater(app.openCase, path)
                return
            }
            if (reader === null)
                return
            openDropped(drop.urls)
            drop.acceptProposedAction()
        }
        // Every file of a drop to a viewer that takes several at once, else the first.
        function openDropped(urls) {
            if (typeof reader.openDroppedFiles === "function")
                reader.openDroppedFiles(urls)
            else
                reader.openDroppedFile(urls[0])
        }
    }

    Sidebar {
        id: sidebar
        menu: menu
    }

    ReportActions {
        id: reportActions
        window: app
        bibliography: sidebar.bibliography
        noticeBar: notice
        pageComponent: app.pageComponent
        viewer: viewerArea.viewer
        pageWidth: sidebar.width
    }

    Notice {
        id: notice
        objectName: "notice"
        z: 7
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: app.dp24
    }

    OverlayLayer {
        id: dialogOverlayLayer
        objectName: "dialogOverlayLayer"
        z: 5
    }

    OverlayLayer {
        id: overlayLayer
        objectName: "overlayLayer"
        z: 6
    }

    Menu {
        id: menu
        objectName: "menu"
        // The report entries while a calculator is open, the program's, then the case files.
        entries: (app.isStackEmpty ? [] : [
            { iconSource: "file_download", text: "Export report\u2026", action: "export" },
            { iconSource: "print", text: "Print\u2026", action: "print" },
            { iconSource: "refresh", text: "Reset calculator", action: "reset" }
        ]).concat([
            { iconSource: "mail", text: "Send feedback", action: "feedback" },
            { iconSource: "explore", text: "Website", action: "website" },
            { iconSource: "help", text: "About " + Qt.application.name, action: "about" },
            { iconSource: "data_usage", text: "Population tables\u2026", action: "population" },
            { iconSource: "file_upload", text: "Open case\u2026", action: "openCase" }
        ]).concat(app.isStackEmpty ? [] : [
            { iconSource: "file_download", text: "Save case", action: "saveCase" },
            { iconSource: "create", text: "Save case as\u2026", action: "saveCaseAs" }
        ]).concat(_cases.recent.length === 0 ? [] : [
            { iconSource: "event", text: "Recent cases\u2026", action: "recentCases" }
        ])
        onTriggered: app.act(entries[index] ? entries[index].action : "")
    }

    // The dialogs are made when first asked for: the first frame does without them.
    Loader {
        id: aboutLoader
        active: false
        sourceComponent: AboutDialog {
            objectName: "about"
            onWebsiteRequested: app.openWebsite()
            onFeedbackRequested: app.sendFeedback(true)
        }
    }

    Loader {
        id: linkLoader
        active: false
        sourceComponent: LinkDialog {
            objectName: "linkDialog"
        }
    }

    Loader {
        id: recentCasesLoader
        active: false
        sourceComponent: RecentCasesDialog {
            objectName: "recentCases"
            onOpenRequested: app.openCase(path)
        }
    }

    Loader {
        id: populationTablesLoader
        active: false
        sourceComponent: PopulationTablesDialog {
            objectName: "populationTables"
        }
    }

    // Above everything: the sidebar's collapse button.
    Item {
        id: collapseButton
        objectName: "collapseButton"
        x: app.dp8
        y: app.dp8
        z: 9
        width: app.dp40
        height: app.dp40

        MenuBackIcon {
            anchors.centerIn: parent
            state: app.isCollapsed ? "menu" : "back"
        }

        MouseArea {
            anchors.fill: parent
            onClicked: app.toggleCollapse()
        }
    }

    // A click outside the field being typed in ends the edit (a number field
    // takes its text, the search loses the focus); the click still lands.
    FocusMask {
        objectName: "focusMask"
        z: 10
    }
}
