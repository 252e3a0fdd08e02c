// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// A 40-unit section header with a thin divider (the catalogue's categories).
Rectangle {
    id: header

    property alias text: label.text
    property color textColor: _theme.TextDark
    property bool showDivider: true

    width: parent ? parent.width : 0
    height: app.dp40
    color: _theme.SidebarHeader

    Label {
        id: label
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: app.dp16
        anchors.rightMargin: app.dp16
        anchors.verticalCenter: parent.verticalCenter
        style: "body2"
        color: header.textColor
        elide: Text.ElideRight
    }

    ThinDivider {
        anchors.bottom: parent.bottom
        visible: header.showDivider
    }
}
