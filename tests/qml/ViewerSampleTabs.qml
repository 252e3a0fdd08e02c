// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// Tile strip of the sample viewer loaded by tst_viewer.
Rectangle {
    objectName: "sampleTabs"
    height: 50
    color: "gray"
}
