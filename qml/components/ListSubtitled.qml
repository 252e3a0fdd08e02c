// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// A 72-unit catalogue row: a round avatar with a letter, a title and a
// subtitle; a bar in the avatar colour marks the selected row.
List {
    id: row

    property string text: ""
    property string subText: ""
    property string valueText: ""
    property color avatarColor: _theme.Navbar
    property string avatarText: ""

    height: app.dp72

    Rectangle {
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: app.dp4
        color: row.avatarColor
        visible: row.selected
    }

    Rectangle {
        id: avatar
        x: app.dp16
        y: app.dp16
        width: app.dp40
        height: app.dp40
        radius: width / 2
        color: row.avatarColor
        border.width: app.dp1
        border.color: Qt.darker(row.avatarColor, 1.05)
        antialiasing: true

        Label {
            anchors.centerIn: parent
            style: "headline"
            font.weight: Font.Light
            color: _theme.SidebarLightPressed
            text: row.avatarText
        }
    }

    Column {
        anchors.left: parent.left
        anchors.leftMargin: app.dp72
        anchors.right: value.left
        anchors.rightMargin: app.dp16
        anchors.verticalCenter: parent.verticalCenter
        spacing: app.dp3

        Label {
            objectName: "title"
            width: parent.width
            style: "subheading"
            text: row.text
            elide: Text.ElideRight
        }

        Label {
            objectName: "subtitle"
            width: parent.width
            style: "body1"
            color: _theme.TextDark
            text: row.subText
            elide: Text.ElideRight
        }
    }

    Label {
        id: value
        anchors.right: parent.right
        anchors.rightMargin: row.valueText !== "" ? app.dp16 : 0
        anchors.verticalCenter: parent.verticalCenter
        color: _theme.TextDark
        text: row.valueText
    }
}
