// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// An entry of the overflow menu: an icon and a text on the light menu surface.
List {
    id: entry

    property string iconSource: ""
    property string text: ""

    height: app.dp48
    activeFocusOnTab: true
    selected: activeFocus

    Keys.onReturnPressed: entry.triggered()
    Keys.onEnterPressed: entry.triggered()
    Keys.onSpacePressed: entry.triggered()
    Keys.onUpPressed: nextItemInFocusChain(false).forceActiveFocus()
    Keys.onDownPressed: nextItemInFocusChain(true).forceActiveFocus()

    Icon {
        id: icon
        anchors.left: parent.left
        anchors.leftMargin: app.dp16
        anchors.verticalCenter: parent.verticalCenter
        iconSource: entry.iconSource
        iconSize: app.dp24
        color: _theme.Black54
        iconOpacity: 1
    }

    Label {
        anchors.left: parent.left
        anchors.leftMargin: app.dp72
        anchors.right: parent.right
        anchors.rightMargin: app.dp16
        anchors.verticalCenter: parent.verticalCenter
        style: "subheading"
        color: _theme.Black87
        text: entry.text
        elide: Text.ElideRight
    }
}
