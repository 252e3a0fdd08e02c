// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtQuick.Window 2.2
import "../js/Core.js" as Core

// The frame of an input page: a column that scrolls vertically, with a scroll
// bar and a top shadow once scrolled. The page's items go into the column.
// When the keyboard focus moves onto an item outside the view, the view
// scrolls to show it.
Item {
    id: page

    default property alias content: column.data
    property alias flickable: flickable
    property alias column: column

    function ensureVisible(item) {
        if (!item || !Core.isInside(column, item))
            return
        var top = item.mapToItem(column, 0, 0).y - app.dp8
        var bottom = top + item.height + app.dp16
        if (top < flickable.contentY)
            flickable.contentY = Math.max(0, top)
        else if (bottom > flickable.contentY + flickable.height)
            flickable.contentY = Math.min(Math.max(0, flickable.contentHeight - flickable.height),
                                          bottom - flickable.height)
    }

    Window.onActiveFocusItemChanged: ensureVisible(Window.activeFocusItem)

    Flickable {
        id: flickable
        objectName: "flickable"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: app.dp16
            width: flickable.width - app.dp32
            spacing: app.dp8
            topPadding: app.dp16
            bottomPadding: app.dp16
        }
    }

    ScrollBar {
        flickableItem: flickable
    }

    Image {
        width: parent.width
        height: flickable.contentY > 0 ? app.dp16 : 0
        visible: height > 0
        source: "../img/horizontalShadow.png"
        Behavior on height {
            NumberAnimation { duration: 200 }
        }
    }
}
