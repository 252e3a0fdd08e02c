import QtQuick 2.6

// A transparent full-window layer that, while `target` has the keyboard focus,
// takes the focus away on a click outside it. The click still reaches what
// lies below, so a row can be opened in one click while searching.
MouseArea {
    id: mask

    property Item target: null

    signal focusReleased

    anchors.fill: parent
    enabled: target !== null && target.activeFocus
    hoverEnabled: false

    function inside(x, y) {
        if (!target)
            return false
        var p = mapToItem(target, x, y)
        return p.x >= 0 && p.y >= 0 && p.x < target.width && p.y < target.height
    }

    onPressed: {
        if (!inside(mouse.x, mouse.y)) {
            mask.focusReleased()
            if (!_units.IsDesktop)
                Qt.inputMethod.hide()
        }
        mouse.accepted = false
    }
}
