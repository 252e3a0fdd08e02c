// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// Stands in for an input page whose document is not in this build.
Item {
    id: placeholder

    property string path: ""

    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * app.dp32
        spacing: app.dp8

        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            style: "subheading"
            text: "This calculator is not available in this version."
            wrapMode: Text.Wrap
        }

        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            color: _theme.TextDark
            text: placeholder.path
            wrapMode: Text.Wrap
        }
    }
}
