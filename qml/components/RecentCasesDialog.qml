// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// "Recent cases…": the case files opened or saved lately, newest first (their
// paths only, kept in the settings); Enter, a double click or "Open" opens the
// chosen one as "Open case…" does.
Popover {
    id: dialog

    signal openRequested(string path)

    function show() {
        list.currentIndex = 0
        open(null, 0, 0)
        list.forceActiveFocus()
    }

    function openCurrent() {
        var path = _cases.recent[list.currentIndex]
        if (path === undefined)
            return
        close()
        Qt.callLater(dialog.openRequested, path)
    }

    isDialog: true
    anchor: "center"
    overlayLayer: "dialogOverlayLayer"
    backdropColor: Qt.rgba(0, 0, 0, 0.3)
    color: _theme.SidebarLight
    elevation: 5
    openWidth: Math.min(app.dp576, 0.95 * app.appWidth)
    openHeight: Math.min(app.dp400, 0.9 * app.appHeight)

    onOpenWidthChanged: if (showing) open(null, 0, 0)
    onOpenHeightChanged: if (showing) open(null, 0, 0)

    Label {
        id: heading
        x: app.dp24
        y: app.dp16
        width: parent.width - app.dp72
        style: "title"
        text: "Recent cases"
    }

    ListView {
        id: list
        objectName: "recentCaseList"
        anchors.top: heading.bottom
        anchors.topMargin: app.dp8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: app.dp16
        anchors.rightMargin: app.dp16
        anchors.bottom: footer.top
        anchors.bottomMargin: app.dp8
        clip: true
        model: _cases.recent
        activeFocusOnTab: true
        keyNavigationWraps: false
        highlightMoveDuration: 0
        Keys.onReturnPressed: dialog.openCurrent()
        Keys.onEnterPressed: dialog.openCurrent()

        delegate: Rectangle {
            objectName: "recentCase" + index
            width: list.width
            height: rowText.height + app.dp8
            color: index === list.currentIndex ? _theme.SidebarHeader : "transparent"

            Label {
                id: rowText
                x: app.dp8
                y: app.dp4
                width: parent.width - app.dp16
                wrapMode: Text.WrapAnywhere
                textFormat: Text.PlainText
                text: modelData
            }

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    list.currentIndex = index
                    list.forceActiveFocus()
                }
                onDoubleClicked: dialog.openCurrent()
            }
        }
    }

    // The list's keyboard outline (a child of the list would scroll with its rows).
    Item {
        anchors.fill: list
        FocusRing { shown: list.activeFocus }
    }

    Row {
        id: footer
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: app.dp16
        spacing: app.dp8

        Button {
            objectName: "openRecentCase"
            text: "Open"
            enabled: _cases.recent.length > 0
            onTriggered: dialog.openCurrent()
        }
    }

    IconButton {
        objectName: "recentCasesClose"
        anchors.right: parent.right
        anchors.rightMargin: app.dp4
        y: app.dp4
        iconSource: "close"
        iconSize: app.dp24
        onTriggered: dialog.close()
    }
}
