import QtQuick 2.6
import QtGraphicalEffects 1.0

// Clips its children to the largest circle that fits (press ripples of round
// buttons).
Item {
    id: mask

    default property alias content: contents.data

    Item {
        id: contents
        anchors.fill: parent
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: mask.width
                height: mask.height
                radius: Math.min(width, height) / 2
            }
        }
    }
}
