// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtQuick.Controls.Styles 1.4 as Styles

// Look of the treatment calendar: round days without a grid; the selected day
// filled in the accent colour, treatment days (a chosen weekday whose date is
// in the course) drawn in it.
Styles.CalendarStyle {
    id: style

    // Dates of the course; compared by their formatted text.
    property var courseDates: []
    // Chosen weekdays, numbered as Date.getDay() (0 = Sunday).
    property var courseDaysPerWeek: []

    readonly property var courseKeys: {
        var keys = {}
        for (var i = 0; i < courseDates.length; ++i)
            keys[Qt.formatDate(courseDates[i], "yyyy-MM-dd")] = true
        return keys
    }

    function isCourseDay(date) {
        return courseDaysPerWeek.indexOf(date.getDay()) >= 0
            && courseKeys[Qt.formatDate(date, "yyyy-MM-dd")] === true
    }

    gridVisible: false

    background: Rectangle {
        color: "transparent"
    }

    navigationBar: Item {
        height: app.dp48

        IconButton {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            iconSource: "chevron_left"
            iconSize: app.dp24
            buttonSize: app.dp36
            onTriggered: control.showPreviousMonth()
        }

        Label {
            anchors.centerIn: parent
            style: "subheading"
            text: styleData.title
        }

        IconButton {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            iconSource: "chevron_right"
            iconSize: app.dp24
            buttonSize: app.dp36
            onTriggered: control.showNextMonth()
        }
    }

    dayOfWeekDelegate: Item {
        implicitHeight: app.dp32

        Label {
            anchors.centerIn: parent
            style: "body2"
            color: _theme.TextDark
            text: Qt.locale().dayName(styleData.dayOfWeek, Locale.ShortFormat)
        }
    }

    dayDelegate: Item {
        readonly property bool courseDay: style.isCourseDay(styleData.date)

        Rectangle {
            anchors.centerIn: parent
            width: Math.min(app.dp38, parent.width, parent.height)
            height: width
            radius: width / 2
            antialiasing: true
            color: styleData.selected ? _theme.AccentLight : "transparent"
        }

        Label {
            anchors.centerIn: parent
            text: styleData.date.getDate()
            font.bold: styleData.selected
            color: styleData.selected ? _theme.White
                 : parent.courseDay ? _theme.AccentLight
                 : styleData.visibleMonth ? _theme.TextDark : Qt.rgba(0, 0, 0, 0.3)
        }
    }
}
