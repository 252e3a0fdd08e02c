// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// Paper ripple of buttons: a circle grows from the press point to a radius of
// 150 pixels at opacity 0.25 and fades when the press ends. A round ripple
// stays inside the largest circle that fits (round buttons).
Item {
    id: ripple

    property color color: "white"
    property bool round: false

    anchors.fill: parent
    clip: true

    function press(x, y) {
        fade.stop()
        circle.centerX = x
        circle.centerY = y
        grow.restart()
    }

    function release() {
        if (circle.opacity > 0)
            fade.restart()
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
        color: ripple.color
        opacity: 0
        visible: !ripple.round
        onSizeChanged: if (roundCircle.item) roundCircle.item.requestPaint()
    }

    // The circle cut to the round button: drawn, then cleared outside the
    // button's circle (antialiased on both edges). Made for round ripples only.
    Loader {
        id: roundCircle
        anchors.fill: parent
        active: ripple.round
        visible: circle.opacity > 0
        opacity: circle.opacity
        sourceComponent: Canvas {
            onPaint: {
                var ctx = getContext("2d")
                ctx.reset()
                ctx.fillStyle = ripple.color
                ctx.beginPath()
                ctx.arc(circle.centerX, circle.centerY, circle.size / 2, 0, 2 * Math.PI)
                ctx.fill()
                ctx.globalCompositeOperation = "destination-out"
                ctx.fillRule = Qt.OddEvenFill
                ctx.beginPath()
                ctx.rect(0, 0, width, height)
                ctx.arc(width / 2, height / 2, Math.min(width, height) / 2, 0, 2 * Math.PI)
                ctx.fill()
            }
        }
    }

    ParallelAnimation {
        id: grow
        NumberAnimation { target: circle; property: "size"; from: 0; to: 300; duration: 550; easing.type: Easing.OutQuad }
        PropertyAction { target: circle; property: "opacity"; value: 0.25 }
    }

    SequentialAnimation {
        id: fade
        ScriptAction { script: grow.stop() }
        NumberAnimation { target: circle; property: "opacity"; to: 0; duration: 312 }
    }
}
