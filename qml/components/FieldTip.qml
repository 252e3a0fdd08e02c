// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// What a field's input is and its default, shown under the field's label while
// the pointer rests on the label (after a moment, as on the desktop). The
// field raises itself over the rows below while its tip shows.
Rectangle {
    id: tip

    // Where the label ends: the tip shows under it.
    property Item below: null
    // The pointer is on the label.
    property bool pointing: false
    property string text: ""
    property bool rested: false

    objectName: "fieldTip"
    visible: text !== "" && rested && pointing
    x: below ? below.mapToItem(parent, 0, 0).x : 0
    y: below ? below.mapToItem(parent, 0, below.height).y + app.dp2 : 0
    z: 200
    // As wide as its longest line, at most the field's width: then it wraps.
    width: Math.min(natural.implicitWidth + app.dp16, Math.max(0, (parent ? parent.width : 0) - x))
    height: tipText.implicitHeight + app.dp8
    radius: app.dp2
    color: _theme.SidebarDark
    border.width: app.dp1
    border.color: _theme.Navbar

    Timer {
        interval: 600
        running: tip.pointing && tip.text !== ""
        onTriggered: tip.rested = true
    }
    onPointingChanged: if (!pointing) rested = false

    // The text on unwrapped lines, for the width.
    Label {
        id: natural
        visible: false
        style: "caption"
        text: tip.text
        textFormat: Text.PlainText
    }

    Label {
        id: tipText
        objectName: "fieldTipText"
        x: app.dp8
        y: app.dp4
        width: Math.max(0, tip.width - app.dp16)
        style: "caption"
        text: tip.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
    }
}
