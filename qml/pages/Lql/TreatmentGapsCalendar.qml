// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// The planned course's start date, picked on a month view.
Column {
    width: parent ? parent.width : 0
    spacing: app.dp8

    Rectangle {
        width: calendar.width + 2 * app.dp8
        height: calendar.height + 2 * app.dp8
        anchors.horizontalCenter: parent.horizontalCenter
        color: "transparent"
        border.width: app.dp1
        border.color: Qt.rgba(0, 0, 0, 0.1)

        BoundCalendar {
            id: calendar
            objectName: "calendar"
            x: app.dp8
            y: app.dp8
            width: app.dp274
            height: app.dp304
            style: CalendarStyle {}
            // The start date is reported by the first fraction's line of the page.
            function reportRows() { return [] }
            target: _treatmentGaps
            propertyName: "StartDate"
        }
    }
}
