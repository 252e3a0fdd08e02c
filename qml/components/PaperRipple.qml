import QtQuick 2.6

// Paper ripple of buttons: a circle grows from the press point to a radius of
// 150 pixels at opacity 0.25 and fades when the press ends.
Item {
    id: ripple

    property color color: "white"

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
