// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// Three bars ("menu") that turn clockwise into an arrow pointing left ("back").
Item {
    id: icon

    property color color: _theme.Text

    width: app.dp24
    height: app.dp24
    state: "menu"

    Item {
        id: bars
        anchors.centerIn: parent
        width: app.dp18
        height: app.dp14

        Rectangle {
            id: top
            y: 0
            width: app.dp18
            height: app.dp2
            color: icon.color
            antialiasing: true
        }
        Rectangle {
            id: middle
            anchors.verticalCenter: parent.verticalCenter
            width: app.dp18
            height: app.dp2
            color: icon.color
            antialiasing: true
        }
        Rectangle {
            id: bottom
            y: parent.height - height
            width: app.dp18
            height: app.dp2
            color: icon.color
            antialiasing: true
        }
    }

    states: [
        State { name: "menu" },
        State {
            name: "back"
            PropertyChanges { target: bars; rotation: 180 }
            PropertyChanges { target: top; width: app.dp10; x: app.dp9; y: app.dp2; rotation: 45 }
            PropertyChanges { target: bottom; width: app.dp10; x: app.dp9; y: bars.height - app.dp2 - bottom.height; rotation: -45 }
            PropertyChanges { target: middle; width: app.dp16 }
        }
    ]

    transitions: Transition {
        // The arrow turns clockwise whichever way it changes.
        RotationAnimation { target: bars; property: "rotation"; direction: RotationAnimation.Clockwise; duration: 350; easing.type: Easing.InOutQuad }
        NumberAnimation { targets: [top, middle, bottom]; properties: "x,y,width,rotation"; duration: 350; easing.type: Easing.InOutQuad }
    }
}
