// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// A one-document viewer loaded by tst_viewer: its tiles are its own
// `tileStrip`, and no ViewerSampleOneTabs.qml exists.
Rectangle {
    objectName: "sampleOneBody"
    color: "black"

    property Component tileStrip: Rectangle {
        objectName: "sampleOneTiles"
        height: 40
        color: "gray"
    }
}
