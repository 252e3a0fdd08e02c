// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// Ink ripple of list rows and panel headers: a circle grows from the press
// point while fading in; on release it fades out, or, when released early,
// flashes to its full size first.
Item {
    id: ink

    property color color: Qt.rgba(0, 0, 0, 0.1)
    readonly property real fullSize: 2 * Math.sqrt(width * width + height * height)

    anchors.fill: parent
    clip: true

    function press(x, y) {
        fade.stop()
        flash.stop()
        circle.centerX = x
        circle.centerY = y
        grow.restart()
    }

    function release() {
        if (grow.running) {
            grow.stop()
            flash.restart()
        } else if (circle.opacity > 0) {
            fade.restart()
        }
    }

    Rectangle {
        id: circle
        property real centerX: 0
        property real centerY: 0
        property real size: 0
        x: centerX - size / 2
        y: centerY - size / 2
        width: size
        height: size
        radius: size / 2
        color: ink.color
        opacity: 0
    }

    ParallelAnimation {
        id: grow
        NumberAnimation { target: circle; property: "size"; from: 0; to: ink.fullSize; duration: 500; easing.type: Easing.OutQuad }
        NumberAnimation { target: circle; property: "opacity"; from: 0; to: 1; duration: 300 }
    }

    SequentialAnimation {
        id: flash
        ParallelAnimation {
            NumberAnimation { target: circle; property: "size"; to: ink.fullSize; duration: 250 }
            NumberAnimation { target: circle; property: "opacity"; to: 1; duration: 250 }
        }
        NumberAnimation { target: circle; property: "opacity"; to: 0; duration: 250 }
    }

    NumberAnimation { id: fade; target: circle; property: "opacity"; to: 0; duration: 300 }
}
