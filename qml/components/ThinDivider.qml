// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// A one-unit line in black at 10 %.
Rectangle {
    width: parent ? parent.width : 0
    height: app.dp1
    color: Qt.rgba(0, 0, 0, 0.1)
}
