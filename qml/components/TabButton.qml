// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// A page tab of the toolbar: its icon strong when current, faint otherwise.
// An icon alone does not say which page it opens: its title shows in a tooltip
// under it while the pointer rests on it or while it has the keyboard focus,
// and is its accessible name.
IconButton {
    id: tab

    property bool current: false
    property string title: ""
    // The pointer has rested on the tab.
    property bool hovered: false

    iconSize: app.dp24
    buttonSize: app.dp40
    rippleEnabled: false
    iconOpacity: mouseArea.pressed ? 1 : (current ? 0.87 : 0.2)
    mouseArea.hoverEnabled: true

    Accessible.role: Accessible.PageTab
    Accessible.name: title
    Accessible.selected: current
    Accessible.onPressAction: triggered()

    // The pointer must rest a moment before the tooltip shows, as on the desktop.
    Timer {
        interval: 600
        running: tab.mouseArea.containsMouse && !tab.mouseArea.pressed
        onTriggered: tab.hovered = true
    }

    Rectangle {
        id: tooltip
        objectName: "tabTooltip"
        visible: tab.title !== "" && (tab.activeFocus || tab.hovered)
        x: (tab.width - width) / 2
        y: tab.height + app.dp4
        z: 200
        width: tooltipText.implicitWidth + app.dp16
        height: tooltipText.implicitHeight + app.dp8
        radius: app.dp2
        color: _theme.SidebarDark
        border.width: app.dp1
        border.color: _theme.Navbar

        Label {
            id: tooltipText
            anchors.centerIn: parent
            style: "caption"
            text: tab.title
        }
    }

    Connections {
        target: tab.mouseArea
        function onContainsMouseChanged() {
            if (!tab.mouseArea.containsMouse)
                tab.hovered = false
        }
    }
}
