// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// Seven weekday toggles bound to the LQ-L calculator's day flags (the second
// set with isIsoeffective). The calculator counts the chosen days and keeps the
// last chosen day on, so a course always has a treatment day.
Row {
    id: week

    property bool isIsoeffective: false
    property color color: _theme.SidebarMedium
    property color checkedColor: Qt.darker(_theme.SidebarDark, 1.1)

    readonly property var days: ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"]
    readonly property string suffix: isIsoeffective ? "2" : ""

    function reportRows() {
        var chosen = days.filter(isOn).map(function (day) { return day.substring(0, 3) })
        return [{ kind: "input", label: "Treatment days", value: chosen.join(", ") }]
    }

    function isOn(day) {
        return _lql[day + suffix] === true
    }

    // The model switches the day and keeps the last one ticked.
    function toggle(day) {
        _lql.toggleWeekday(day + suffix)
    }

    width: parent ? parent.width : 0
    spacing: app.dp4

    Repeater {
        model: week.days

        WeekButton {
            objectName: modelData
            width: (week.width - 6 * week.spacing) / 7
            text: modelData.substring(0, 3)
            color: week.color
            checkedColor: week.checkedColor
            checked: week.isOn(modelData)
            onClicked: week.toggle(modelData)
        }
    }
}
