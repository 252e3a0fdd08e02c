// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// One dot per page, the current one in the accent colour.
Row {
    id: dots

    property int count: 0
    property int currentIndex: 0

    spacing: app.dp16 - app.dp10

    Repeater {
        model: dots.count

        Rectangle {
            width: app.dp10
            height: app.dp10
            radius: width / 2
            antialiasing: true
            color: index === dots.currentIndex ? _theme.AccentMedium : _theme.SidebarDarkest
        }
    }
}
