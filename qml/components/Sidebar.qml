// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// The sidebar of the main window: the toolbar (overflow menu, search, page
// tabs, close, the open calculator's title and information panel) above the
// page stack, which holds the calculator list or the open calculator's pages.
Item {
    id: sidebar

    // What the window's navigation drives.
    property alias searchField: searchField
    property alias pageStack: pageStack
    property alias bibliography: bibliography
    property alias pageList: pageList
    property alias overflowButton: overflowButton
    // The overflow menu this sidebar's button opens.
    property Item menu: null

    // The keyboard focus on the current page's tab.
    function focusCurrentTab() {
        var tab = tabRepeater.itemAt(app.currentTab)
        if (tab)
            tab.forceActiveFocus(Qt.TabFocusReason)
    }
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
        source: "../img/verticalShadow.png"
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
            z: 1 // a tab's tooltip shows over the title below

            IconButton {
                id: overflowButton
                objectName: "overflowButton"
                anchors.right: parent.right
                anchors.rightMargin: app.dp8
                anchors.verticalCenter: parent.verticalCenter
                iconSource: "more_vert"
                rippleEnabled: false
                onTriggered: {
                    sidebar.menu.open(overflowButton, 0, 0)
                    if (triggeredByKey)
                        sidebar.menu.focusFirst()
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
                    onTextChanged: _pageProxy.search(text)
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
                    id: tabRepeater
                    model: app.tabIcons

                    TabButton {
                        objectName: "tab" + index
                        iconSource: modelData
                        title: app.tabTitles[index] || ""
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
                // With the panel open, its button's arrows and page keys scroll it.
                Keys.onUpPressed: bibliography.scrollBy(-1, 0)
                Keys.onDownPressed: bibliography.scrollBy(1, 0)
                Keys.onPressed: {
                    if (bibliography.state === "opened"
                            && (event.key === Qt.Key_PageUp || event.key === Qt.Key_PageDown)) {
                        bibliography.scrollBy(0, event.key === Qt.Key_PageUp ? -1 : 1)
                        event.accepted = true
                    }
                }
            }

            Bibliography {
                id: bibliography
                objectName: "bibliography"
                anchors.top: titleLines.bottom
                width: parent.width
                maximumHeight: Math.max(app.dp200, 0.55 * app.appHeight)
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
