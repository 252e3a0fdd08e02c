// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// The overflow menu of the toolbar. A click on an entry closes the menu and
// emits `triggered` with the entry's index on the next turn of the event loop.
Popover {
    id: menu

    // [{ iconSource, text }]
    property var entries: []

    signal triggered(int index)

    // Opened from the keyboard: the first entry takes the focus.
    function focusFirst() {
        var first = entryRepeater.itemAt(0)
        if (first)
            first.forceActiveFocus()
    }

    anchor: "topRight"
    overlayLayer: "dialogOverlayLayer"
    backdropColor: Qt.rgba(0, 0, 0, 0.3)
    color: _theme.Menu
    openWidth: _units.dp(240)
    openHeight: entries.length * app.dp48 + app.dp16

    Column {
        y: app.dp8
        width: menu.openWidth

        Repeater {
            id: entryRepeater
            model: menu.entries

            MenuField {
                objectName: "menuEntry" + index
                width: parent.width
                iconSource: modelData.iconSource
                text: modelData.text
                onTriggered: {
                    menu.close()
                    Qt.callLater(menu.triggered, index)
                }
            }
        }
    }
}
