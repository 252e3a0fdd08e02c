// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// Scroll indicator of a Flickable: shown only while the content is longer than
// the view; appears when scrolling starts and fades away half a second after it
// stops. Place it as a sibling of the Flickable.
Item {
    id: scrollBar

    property Flickable flickableItem: null
    property int orientation: Qt.Vertical
    property int thickness: app.dp5

    readonly property bool vertical: orientation === Qt.Vertical
    readonly property bool scrollable: flickableItem !== null
        && (vertical ? flickableItem.contentHeight > flickableItem.height
                     : flickableItem.contentWidth > flickableItem.width)
    readonly property real margin: app.dp2

    x: flickableItem ? (vertical ? flickableItem.x + flickableItem.width - thickness - margin
                                 : flickableItem.x) : 0
    y: flickableItem ? (vertical ? flickableItem.y
                                 : flickableItem.y + flickableItem.height - thickness - margin) : 0
    width: vertical ? thickness : (flickableItem ? flickableItem.width : 0)
    height: vertical ? (flickableItem ? flickableItem.height : 0) : thickness
    z: flickableItem ? flickableItem.z + 1 : 1
    visible: scrollable
    opacity: 0

    Rectangle {
        id: handle
        readonly property real track: (scrollBar.vertical ? scrollBar.height : scrollBar.width) - 2 * scrollBar.margin
        readonly property real ratio: !scrollBar.flickableItem ? 1
            : (scrollBar.vertical ? scrollBar.flickableItem.visibleArea.heightRatio
                                  : scrollBar.flickableItem.visibleArea.widthRatio)
        readonly property real position: !scrollBar.flickableItem ? 0
            : (scrollBar.vertical ? scrollBar.flickableItem.visibleArea.yPosition
                                  : scrollBar.flickableItem.visibleArea.xPosition)
        readonly property real length: Math.max(scrollBar.thickness, Math.min(1, ratio) * track)
        readonly property real offset: scrollBar.margin
            + Math.max(0, Math.min(track - length, position * track))

        x: scrollBar.vertical ? 0 : offset
        y: scrollBar.vertical ? offset : 0
        width: scrollBar.vertical ? scrollBar.thickness : length
        height: scrollBar.vertical ? length : scrollBar.thickness
        radius: scrollBar.thickness / 2
        color: "black"
    }

    Connections {
        target: scrollBar.flickableItem
        function onMovingChanged() {
            if (scrollBar.flickableItem.moving) {
                hide.stop()
                show.restart()
            } else {
                hide.restart()
            }
        }
    }

    NumberAnimation { id: show; target: scrollBar; property: "opacity"; to: 0.3; duration: 200 }

    SequentialAnimation {
        id: hide
        PauseAnimation { duration: 500 }
        NumberAnimation { target: scrollBar; property: "opacity"; to: 0; duration: 500 }
    }
}
