import QtQuick 2.6
import QtQuick.Controls 1.5 as Controls
import QtQuick.Window 2.2
import "components"
import "js/Utils.js" as Utils
import "js/Core.js" as Core

// The main window: the sidebar (toolbar and page stack) on the left, the open
// calculator's viewer on the right, the overflow menu, the About dialog and
// the overlay layers of the pop-ups.
AppBase {
    id: app

    objectName: "app"

    property int currentTab: 0
    property var tabIcons: []
    property var tabPages: []
    property string caption: ""
    property string title: ""
    property bool searchActive: false
    property bool viewerShown: false

    isStackEmpty: pageStack.depth <= 1
    focus: true

    // The component of an input page, or a stand-in while the page's
    // calculator is not part of the build.
    function pageComponent(path) {
        var component = Qt.createComponent(Qt.resolvedUrl("pages/" + path + ".qml"))
        if (component.status === Component.Error) {
            if (component.errorString().indexOf("No such file") < 0)
                console.warn(component.errorString())
            return { item: placeholder, properties: { path: path } }
        }
        return component
    }

    function openCalculator(row) {
        if (!isStackEmpty || !pageStack.enabled)
            return
        var entry = _pageProxy.get(row)
        if (!entry.page || entry.page.length === 0)
            return
        bibliography.state = "closed"
        pageStack.enabled = false
        currentTab = 0
        tabIcons = entry.icon
        tabPages = entry.page
        caption = entry.description
        title = entry.title
        bibliography.copyright = entry.copyright
        bibliography.bibliography = entry.bibliography
        viewer.source = entry.viewer
        viewerShown = true
        releaseSearchFocus()
        pageStack.push(pageComponent(entry.page[0]))
        pageStack.settle()
    }

    function closeCalculator() {
        if (isStackEmpty)
            return
        endEditing()
        releaseSearchFocus()
        pageStack.pop()
        viewerShown = false
    }

    function showTab(index) {
        if (index === currentTab || index < 0 || index >= tabPages.length)
            return
        endEditing()
        currentTab = index
        pageStack.replace(pageComponent(tabPages[index]))
    }

    function toggleCollapse() {
        collapsing = true
        collapseToggle.restart()
    }

    function startSearch() {
        searchActive = true
        searchField.input.forceActiveFocus()
    }

    function endSearch() {
        searchField.text = ""
        searchActive = false
        app.forceActiveFocus()
    }

    // Ends any edit in the input pages before they go: taking the focus away
    // makes a number field take what was typed.
    function endEditing() {
        if (Core.isInside(pageStack, app.Window.activeFocusItem))
            app.forceActiveFocus()
    }

    // Escape closes the top-most thing open; returns whether it closed one.
    function closeTopmost() {
        if (menu.showing) {
            menu.close()
            return true
        }
        if (about.showing) {
            about.close()
            return true
        }
        if (searchActive && isStackEmpty) {
            endSearch()
            return true
        }
        if (bibliography.state === "opened") {
            bibliography.state = "closed"
            return true
        }
        var panel = Core.findOpenPanel(pageStack.currentItem)
        if (panel) {
            panel.iconState = "closed"
            return true
        }
        return false
    }

    function toggleInformation() {
        if (!isStackEmpty)
            bibliography.state = bibliography.state === "opened" ? "closed" : "opened"
    }

    // Ctrl+F: back to the list and into its search field.
    function findCalculator() {
        if (!isStackEmpty)
            closeCalculator()
        startSearch()
    }

    function releaseSearchFocus() {
        if (searchField.input.activeFocus)
            app.forceActiveFocus()
    }

    // capitalized: the About dialog writes the platform name with a capital.
    function sendFeedback(capitalized) {
        var platform = capitalized ? Utils.capitalize(Qt.platform.os) : Qt.platform.os
        var subject = Utils.feedbackSubject(Qt.application.name, Qt.application.version, platform)
        Qt.openUrlExternally(Utils.mailtoUrl(_utils.getEmail(), subject))
    }

    function openWebsite() {
        Qt.openUrlExternally(_utils.getWebsite())
    }

    onAppWidthChanged: {
        if (menu.showing)
            menu.close()
    }

    Keys.onEscapePressed: event.accepted = closeTopmost()
    Keys.onPressed: {
        // In the list, arrows enter it and typing starts the search.
        if (!isStackEmpty || (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)))
            return
        if (event.key === Qt.Key_Down || event.key === Qt.Key_Up) {
            pageList.focusList(event.key === Qt.Key_Down ? 0 : pageList.view.count - 1)
            event.accepted = true
        } else if (event.text.length === 1 && event.text.charCodeAt(0) > 32 && !searchField.input.activeFocus) {
            startSearch()
            searchField.text = searchField.text + event.text
            event.accepted = true
        }
    }

    Shortcut {
        sequence: StandardKey.Find
        onActivated: app.findCalculator()
    }
    Shortcut {
        sequence: "Ctrl+W"
        onActivated: app.closeCalculator()
    }
    Shortcut {
        sequence: StandardKey.Quit
        onActivated: Qt.quit()
    }
    Shortcut {
        sequence: "F1"
        onActivated: app.toggleInformation()
    }

    Keys.onReleased: {
        if (event.key === Qt.Key_Back && !isStackEmpty) {
            event.accepted = true
            closeCalculator()
        }
    }

    Component.onCompleted: {
        // Start-up leaves the catalogue filtered to nothing; an empty search
        // string shows every row.
        searchField.text = " "
        searchField.text = ""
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

    // Viewer of the open calculator, right of the sidebar (under it when the
    // window is narrow).
    Rectangle {
        id: viewerArea
        objectName: "viewerArea"
        x: app.isViewerHidden ? 0 : sidebar.x + sidebar.width
        width: app.width - x
        height: app.height
        color: _theme.App
        border.width: app.dp1
        border.color: Qt.darker(_theme.App, 1.05)

        Label {
            anchors.centerIn: parent
            visible: app.isStackEmpty && viewer.source === "" && !app.isViewerHidden
            style: "subheading"
            color: _theme.TextDark
            opacity: 0.54
            text: "Choose a calculator from the list"
        }

        Viewer {
            id: viewer
            objectName: "viewer"
            anchors.fill: parent
            anchors.margins: app.dp8
            opacity: app.viewerShown ? 1 : 0
            visible: opacity > 0
            Behavior on opacity {
                NumberAnimation { duration: 200 }
            }
            // Unloads the viewer documents once fully faded out.
            onOpacityChanged: {
                if (opacity === 0 && !app.viewerShown)
                    source = ""
            }
        }
    }

    // Dims the viewer under an open sidebar in a narrow window; a click
    // collapses the sidebar.
    Rectangle {
        id: viewerMask
        objectName: "viewerMask"
        x: sidebar.x + sidebar.width
        width: Math.max(0, app.width - x)
        height: app.height
        color: "black"
        opacity: app.isViewerHidden && !app.isCollapsed ? 0.54 : 0
        visible: opacity > 0
        Behavior on opacity {
            NumberAnimation { duration: 600; easing.type: Easing.OutQuad }
        }

        MouseArea {
            anchors.fill: parent
            enabled: viewerMask.opacity > 0 && !app.isCollapsed
            onClicked: app.toggleCollapse()
        }
    }

    Item {
        id: sidebar
        objectName: "sidebar"
        anchors.left: parent.left
        anchors.leftMargin: app.isCollapsed ? -app.sidebarWidth : 0
        width: app.sidebarWidth
        height: app.height
        Behavior on anchors.leftMargin {
            enabled: app.collapsing
            NumberAnimation { duration: 600; easing.type: Easing.OutQuad }
        }

        Image {
            anchors.left: parent.right
            width: app.dp8
            height: parent.height
            source: "img/verticalShadow.png"
            visible: !app.isCollapsed || app.collapsing
        }

        Rectangle {
            id: toolbar
            objectName: "toolbar"
            width: parent.width
            height: app.dp56 + (app.isStackEmpty ? app.dp80 : titleArea.height)
            z: 1
            color: _theme.Toolbar
            border.width: app.dp1
            border.color: Qt.darker(_theme.Toolbar, 1.05)

            Item {
                id: iconRow
                width: parent.width
                height: app.dp56

                IconButton {
                    id: overflowButton
                    objectName: "overflowButton"
                    anchors.right: parent.right
                    anchors.rightMargin: app.dp8
                    anchors.verticalCenter: parent.verticalCenter
                    iconSource: "more_vert"
                    rippleEnabled: false
                    onTriggered: {
                        menu.open(overflowButton, 0, 0)
                        if (triggeredByKey)
                            menu.focusFirst()
                    }
                }

                IconButton {
                    id: searchButton
                    objectName: "searchButton"
                    anchors.right: overflowButton.left
                    anchors.verticalCenter: parent.verticalCenter
                    visible: app.isStackEmpty && !app.searchActive
                    iconSource: "search"
                    rippleEnabled: false
                    onTriggered: app.startSearch()
                }

                Rectangle {
                    x: app.dp50
                    y: app.dp8
                    width: searchButton.x + searchButton.width - x
                    height: parent.height - app.dp16
                    visible: app.isStackEmpty && app.searchActive
                    radius: app.dp4
                    color: Qt.darker(_theme.Toolbar, 1.05)

                    TextField {
                        id: searchField
                        objectName: "searchField"
                        anchors.fill: parent
                        searching: app.searchActive
                        pixelSize: app.dp20 + 1
                        placeholderText: "Search"
                        onTextChanged: _pageProxy.setFilterFixedString(text)
                        onCleared: app.endSearch()
                        onAccepted: {
                            if (text === "")
                                app.endSearch()
                            else if (pageList.view.count > 0)
                                app.openCalculator(Math.max(0, pageList.view.currentIndex))
                        }
                        onDownPressed: pageList.focusList(0)
                    }

                    Connections {
                        target: searchField.input
                        function onActiveFocusChanged() {
                            if (!searchField.input.activeFocus && searchField.text === "" && app.searchActive)
                                app.searchActive = false
                        }
                    }
                }

                IconButton {
                    id: closeButton
                    objectName: "closeButton"
                    anchors.right: overflowButton.left
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !app.isStackEmpty
                    iconSource: "close"
                    rippleEnabled: false
                    onTriggered: app.closeCalculator()
                }

                Row {
                    objectName: "tabs"
                    anchors.right: closeButton.left
                    anchors.rightMargin: app.dp4
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: app.dp4
                    visible: !app.isStackEmpty

                    Repeater {
                        model: app.tabIcons

                        TabButton {
                            objectName: "tab" + index
                            iconSource: modelData
                            current: index === app.currentTab
                            onTriggered: app.showTab(index)
                        }
                    }
                }
            }

            Item {
                id: logo
                anchors.top: iconRow.bottom
                width: parent.width
                height: app.dp80
                visible: app.isStackEmpty

                Label {
                    objectName: "logo"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: app.dp32
                    anchors.rightMargin: app.dp32
                    anchors.verticalCenter: parent.verticalCenter
                    style: "headline"
                    textFormat: Text.StyledText
                    text: "<font color='#FF8484'>" + Qt.application.name.substring(0, 5) + "</font>"
                          + Qt.application.name.substring(5)
                }
            }

            Item {
                id: titleArea
                anchors.top: iconRow.bottom
                width: parent.width
                height: app.dp80 + (bibliography.state === "opened" ? bibliography.contentHeight - app.dp16 : 0)
                visible: !app.isStackEmpty
                clip: true
                Behavior on height {
                    enabled: !app.isStackEmpty
                    NumberAnimation { duration: 300; easing.type: Easing.InOutQuad }
                }

                Column {
                    id: titleLines
                    anchors.left: parent.left
                    anchors.leftMargin: app.dp16
                    anchors.right: infoButton.left
                    y: app.dp12
                    spacing: app.dp2

                    Label {
                        objectName: "caption"
                        width: parent.width
                        style: "caption"
                        color: _theme.TextDark1
                        text: app.caption
                        elide: Text.ElideRight
                    }

                    Label {
                        objectName: "title"
                        width: parent.width
                        style: "title"
                        text: app.title
                        elide: Text.ElideRight
                    }
                }

                IconButton {
                    id: infoButton
                    objectName: "infoButton"
                    anchors.right: parent.right
                    anchors.rightMargin: app.dp8
                    anchors.verticalCenter: titleLines.verticalCenter
                    iconSource: "info"
                    iconSize: app.dp24
                    buttonSize: app.dp36
                    rippleEnabled: false
                    iconOpacity: mouseArea.pressed || bibliography.state === "opened" ? 1 : 0.54
                    onTriggered: bibliography.state = bibliography.state === "opened" ? "closed" : "opened"
                }

                Bibliography {
                    id: bibliography
                    objectName: "bibliography"
                    anchors.top: titleLines.bottom
                    width: parent.width
                }
            }
        }

        Rectangle {
            id: parameterArea
            objectName: "parameterArea"
            anchors.top: toolbar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            color: _theme.SidebarLight
            border.width: app.dp1
            border.color: Qt.darker(_theme.SidebarLight, 1.05)
            clip: true

            PageStack {
                id: pageStack
                objectName: "pageStack"
                anchors.fill: parent
                anchors.margins: app.dp1

                initialItem: PageList {
                    id: pageList
                    model: _pageProxy
                    onOpened: app.openCalculator(row)
                }
            }
        }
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
        entries: [
            { iconSource: "mail", text: "Send feedback" },
            { iconSource: "explore", text: "Website" },
            { iconSource: "help", text: "About " + Qt.application.name }
        ]
        onTriggered: {
            if (index === 0)
                app.sendFeedback(false)
            else if (index === 1)
                app.openWebsite()
            else
                about.show(overflowButton.triggeredByKey)
        }
    }

    AboutDialog {
        id: about
        objectName: "about"
        onWebsiteRequested: app.openWebsite()
        onFeedbackRequested: app.sendFeedback(true)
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
