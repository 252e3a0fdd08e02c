// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0

// A rounded surface raised by `elevation` (0 to 5): two soft black shadows,
// one tight and one wide, grow with it. Children are placed on the surface.
Item {
    id: view

    property color color: "transparent"
    property color tintColor: "transparent"
    property int elevation: 0
    property real radius: 0
    property alias border: surface.border
    // Shadows run past the sides (or top and bottom) of a full-width (height) bar.
    property bool fullWidth: false
    property bool fullHeight: false
    // Shadows cast upwards, for surfaces at the bottom of the window.
    property bool elevationInverted: false
    // Clips the children to the surface (the shadows stay outside it).
    property alias clipContent: surface.clip
    default property alias content: surface.data

    // elevation: [top opacity, offset, blur, bottom opacity, offset, blur]
    readonly property var shadows: [
        [0, 0, 0, 0, 0, 0],
        [0.12, 1, 1, 0.24, 1, 1],
        [0.16, 3, 3, 0.23, 3, 3],
        [0.19, 10, 10, 0.23, 6, 3],
        [0.25, 14, 14, 0.22, 10, 5],
        [0.30, 19, 19, 0.22, 15, 6]
    ]
    readonly property var shadow: shadows[Math.max(0, Math.min(5, elevation))]
    readonly property int direction: elevationInverted ? -1 : 1

    Repeater {
        model: view.elevation > 0 ? 2 : 0

        RectangularShadow {
            readonly property int base: index * 3
            x: view.fullWidth ? -glowRadius : 0
            width: view.width + (view.fullWidth ? 2 * glowRadius : 0)
            y: view.direction * _units.dp(view.shadow[base + 1]) - (view.fullHeight ? glowRadius : 0)
            height: view.height + (view.fullHeight ? 2 * glowRadius : 0)
            glowRadius: _units.dp(view.shadow[base + 2])
            spread: 0
            cornerRadius: view.radius + glowRadius
            color: Qt.rgba(0, 0, 0, view.shadow[base])
        }
    }

    Rectangle {
        id: surface
        anchors.fill: parent
        radius: view.radius
        color: Qt.tint(view.color, view.tintColor)
        Behavior on color {
            ColorAnimation { duration: 200 }
        }
    }
}
