// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// Body of the sample viewer loaded by tst_viewer.
Rectangle {
    objectName: "sampleBody"
    color: "black"
}
