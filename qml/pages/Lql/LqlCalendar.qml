// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// The prescription's treatment calendar: the start date is picked on the
// month view, which highlights the treatment days of the course; the weekdays
// of schedule 1 and the course's dates and length below it.
Column {
    id: calendarPage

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
            style: CalendarStyle {
                courseDates: _lql.Dates
                courseDaysPerWeek: _lql.DaysOfWeek
            }
            // The start date is reported by its result line below.
            function reportRows() { return [] }
            target: _lql
            propertyName: "StartDate"
        }
    }

    Week {
        objectName: "week"
        isIsoeffective: false
        color: _theme.SidebarMedium1
        checkedColor: Qt.darker(_theme.SidebarDark1, 1.1)
    }

    Row {
        width: parent.width
        spacing: app.dp8

        LabelBox {
            objectName: "startDate"
            width: (parent.width - parent.spacing) / 2
            label: "Start Date"
            text: Qt.formatDate(_lql.StartDate, "yyyy-MM-dd")
        }

        LabelBox {
            objectName: "endDate"
            width: (parent.width - parent.spacing) / 2
            label: "End Date"
            text: Qt.formatDate(_lql.EndDate, "yyyy-MM-dd")
        }
    }

    Row {
        width: parent.width
        spacing: app.dp8

        LabelBox {
            objectName: "days"
            width: (parent.width - parent.spacing) / 2
            target: _lql
            result: "Days"
        }

        LabelBox {
            objectName: "weeks"
            width: (parent.width - parent.spacing) / 2
            target: _lql
            result: "Weeks"
        }
    }
}
