// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// A flat text button, at least 64 by 36 units, its text in upper case.
Item {
    id: button

    property string text: ""
    property string style: "button"
    property color textActiveColor: _theme.AccentLight
    property color textPressedColor: Qt.lighter(_theme.AccentLight, 1.1)
    readonly property alias pressed: mouse.pressed

    signal triggered

    implicitWidth: Math.max(app.dp64, label.implicitWidth + app.dp32)
    implicitHeight: app.dp36
    width: implicitWidth
    height: implicitHeight
    opacity: enabled ? 1 : 0.5
    activeFocusOnTab: true

    Keys.onSpacePressed: button.triggered()
    Keys.onReturnPressed: button.triggered()
    Keys.onEnterPressed: button.triggered()

    FocusRing {}

    Rectangle {
        anchors.fill: parent
        radius: app.dp2
        color: "transparent"
        clip: true

        PaperRipple { id: ripple }
    }

    Label {
        id: label
        anchors.centerIn: parent
        style: button.style
        text: button.text.toUpperCase()
        color: mouse.pressed ? button.textPressedColor : button.textActiveColor
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        onPressed: ripple.press(mouse.x, mouse.y)
        onReleased: ripple.release()
        onCanceled: ripple.release()
        onExited: ripple.release()
        onClicked: button.triggered()
    }
}
