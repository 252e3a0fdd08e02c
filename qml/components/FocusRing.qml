// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// The keyboard focus outline: an accent frame just outside its parent, drawn
// while `shown` (by default while the parent has the active focus).
Rectangle {
    property bool shown: parent ? parent.activeFocus : false
    property int inset: -app.dp2

    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: inset
    visible: shown
    color: "transparent"
    radius: app.dp4
    border.width: app.dp2
    border.color: _theme.AccentLight
    z: 100
}
