// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtQuick.Controls 1.5 as Controls
import "qrc:/qml/components"

// A treatment calendar in the shared calendar style (the gallery's panel body).
Item {
    width: parent ? parent.width : 0
    height: app.dp304

    Controls.Calendar {
        anchors.horizontalCenter: parent.horizontalCenter
        width: app.dp274
        height: app.dp304
        selectedDate: new Date(2016, 1, 3)
        style: CalendarStyle {
            courseDaysPerWeek: [1, 2, 3, 4, 5]
            courseDates: [new Date(2016, 1, 3), new Date(2016, 1, 4), new Date(2016, 1, 5),
                          new Date(2016, 1, 6), new Date(2016, 1, 7), new Date(2016, 1, 8)]
        }
    }
}
