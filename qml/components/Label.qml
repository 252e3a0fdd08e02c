// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// The text element of every component, with the named text styles.
Text {
    id: label

    property string style: "body1"

    // style: [size, desktop size, weight]
    readonly property var styles: ({
        "display4": [112, 112, Font.Light],
        "display3": [56, 56, Font.Normal],
        "display2": [45, 45, Font.Normal],
        "display1": [34, 34, Font.Normal],
        "headline": [24, 24, Font.Normal],
        "title": [20, 20, Font.Normal],
        "subheading": [16, 15, Font.Normal],
        "body2": [15, 14, Font.DemiBold],
        "body1": [15, 14, Font.Normal],
        "caption": [14, 14, Font.Normal],
        "menu": [14, 13, Font.Medium],
        "button": [14, 14, Font.Medium]
    })
    readonly property var currentStyle: styles[style] || styles["body1"]

    font.family: "Roboto"
    font.pixelSize: _units.dp(_units.IsDesktop ? currentStyle[1] : currentStyle[0])
    font.weight: currentStyle[2]
    color: _theme.Text
    renderType: Text.NativeRendering
}
