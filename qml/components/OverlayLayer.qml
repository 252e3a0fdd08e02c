// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// A full-window layer above the content that hosts pop-ups. While one is shown
// the layer takes its backdrop colour, a click outside closes it, and wheel
// events do not reach the content below.
Item {
    id: layer

    property Item currentOverlay: null
    readonly property bool active: currentOverlay !== null

    anchors.fill: parent

    Rectangle {
        id: backdrop
        anchors.fill: parent
        color: layer.active ? layer.currentOverlay.backdropColor : "transparent"
        Behavior on color {
            ColorAnimation { duration: 300 }
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: layer.active
        onClicked: layer.currentOverlay.close()
        onWheel: wheel.accepted = true
    }
}
