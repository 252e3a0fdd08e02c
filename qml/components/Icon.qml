// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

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
        anchors.fill: parent
        // A colour of "#aarrggbb" gives the tinted copy its "aarrggbb".
        source: icon.iconSource === "" ? ""
              : icon.color.a > 0 ? "image://tinted/" + icon.iconSource + "/" + String(icon.color).substring(1)
              : "../img/" + icon.iconSource + ".svg"
        sourceSize.width: icon.iconSize * 2
        sourceSize.height: icon.iconSize * 2
        visible: icon.iconSource !== ""
        opacity: icon.iconOpacity
        smooth: true
        mipmap: true
    }
}
