// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// Base list row: an ink ripple on press and a 10 % black tint while pressed or
// selected. Children are laid on the row.
Item {
    id: row

    property bool selected: false
    property bool interactive: true
    property bool showDivider: false
    property int dividerInset: 0
    property int margins: app.dp16
    readonly property alias pressed: mouse.pressed
    default property alias content: contents.data

    signal triggered

    width: parent ? parent.width : 0
    height: app.dp48

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.1)
        visible: mouse.pressed || row.selected
    }

    Ink { id: ink }

    Item {
        id: contents
        anchors.fill: parent
    }

    ThinDivider {
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.leftMargin: row.dividerInset
        width: row.width - row.dividerInset
        visible: row.showDivider
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: row.interactive && row.enabled
        onPressed: ink.press(mouse.x, mouse.y)
        onReleased: ink.release()
        onCanceled: ink.release()
        onClicked: row.triggered()
    }
}
