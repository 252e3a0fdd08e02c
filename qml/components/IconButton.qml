// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// A round button around an icon.
Item {
    id: button

    property string iconSource: ""
    property int iconSize: app.dp24
    property real iconOpacity: mouse.pressed ? 1 : 0.87
    property int buttonSize: app.dp40
    // Recolours the icon when not transparent.
    property color tintColor: "transparent"
    property bool rippleEnabled: true
    property alias mouseArea: mouse
    // A keyboard stop: Space or Enter triggers it.
    property bool focusable: true

    signal triggered

    width: buttonSize
    height: buttonSize
    activeFocusOnTab: focusable

    // Whether the last trigger came from the keyboard (a menu it opens then
    // takes the focus).
    property bool triggeredByKey: false

    function keyTrigger() {
        triggeredByKey = true
        triggered()
    }

    Keys.onSpacePressed: keyTrigger()
    Keys.onReturnPressed: keyTrigger()
    Keys.onEnterPressed: keyTrigger()

    FocusRing {
        radius: width / 2
    }

    PaperRipple {
        id: ripple
        round: true
        visible: button.rippleEnabled
    }

    Icon {
        anchors.centerIn: parent
        iconSource: button.iconSource
        iconSize: button.iconSize
        iconOpacity: button.iconOpacity
        color: button.tintColor
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: button.enabled
        onPressed: if (button.rippleEnabled) ripple.press(mouse.x, mouse.y)
        onReleased: ripple.release()
        onCanceled: ripple.release()
        onExited: ripple.release()
        onClicked: {
            button.triggeredByKey = false
            button.triggered()
        }
    }
}
