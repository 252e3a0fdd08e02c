import QtQuick 2.6
import QtGraphicalEffects 1.0

// A monochrome icon from the image folder by its bare name. Drawn from an
// image twice the shown size so it stays sharp when scaled.
Item {
    id: icon

    property string iconSource: ""
    property int iconSize: app.dp27
    property real iconOpacity: 0.87
    // Recolours the icon when not transparent (the icons are white).
    property color color: "transparent"

    width: iconSize
    height: iconSize

    Image {
        id: image
        anchors.fill: parent
        source: icon.iconSource !== "" ? "../img/" + icon.iconSource + ".svg" : ""
        sourceSize.width: icon.iconSize * 2
        sourceSize.height: icon.iconSize * 2
        visible: icon.iconSource !== ""
        // When recoloured, the overlay carries the opacity (it hides the image).
        opacity: overlay.visible ? 1 : icon.iconOpacity
        smooth: true
        mipmap: true
    }

    ColorOverlay {
        id: overlay
        anchors.fill: image
        source: image
        color: icon.color
        opacity: icon.iconOpacity
        visible: icon.iconSource !== "" && icon.color.a > 0
    }
}
