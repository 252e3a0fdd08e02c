// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// One day of a Week: on, it is darker and its text is shifted down a little.
Item {
    id: button

    property string text: ""
    property bool checked: false
    property color color: _theme.SidebarMedium
    property color checkedColor: Qt.darker(_theme.SidebarDark, 1.1)

    signal clicked

    height: app.dp36
    activeFocusOnTab: true

    Keys.onSpacePressed: button.clicked()
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()

    FocusRing {}

    Rectangle {
        anchors.fill: parent
        radius: app.dp2
        color: button.checked ? button.checkedColor : button.color
        Behavior on color {
            ColorAnimation { duration: 200 }
        }
    }

    Ink { id: ink }

    Label {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: button.checked ? app.dp1 : 0
        style: "body2"
        text: button.text
        color: button.checked ? _theme.Text : _theme.TextDark
        Behavior on anchors.verticalCenterOffset {
            NumberAnimation { duration: 200 }
        }
        Behavior on color {
            ColorAnimation { duration: 200 }
        }
    }

    MouseArea {
        anchors.fill: parent
        onPressed: ink.press(mouse.x, mouse.y)
        onReleased: ink.release()
        onCanceled: ink.release()
        onClicked: button.clicked()
    }
}
