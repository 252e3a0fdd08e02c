// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtQuick.Window 2.2
import "../js/Core.js" as Core

// A transparent full-window layer that, while a text field (a number field or
// the search) has the keyboard focus, takes the focus away on a click outside
// that field: `focusTarget` (the window's root item) gets it, so a number
// field takes what was typed.
// The click still reaches what lies below, so a row can be opened in one
// click while searching.
MouseArea {
    id: mask

    readonly property Item target: Core.isTextEditor(Window.activeFocusItem) ? Window.activeFocusItem : null

    property Item focusTarget: parent

    signal focusReleased

    anchors.fill: parent
    enabled: target !== null
    hoverEnabled: false

    function inside(x, y) {
        if (!target)
            return false
        var p = mapToItem(target, x, y)
        return p.x >= 0 && p.y >= 0 && p.x < target.width && p.y < target.height
    }

    onPressed: {
        if (!inside(mouse.x, mouse.y)) {
            if (focusTarget)
                focusTarget.forceActiveFocus()
            mask.focusReleased()
            if (!_units.IsDesktop)
                Qt.inputMethod.hide()
        }
        mouse.accepted = false
    }
}
