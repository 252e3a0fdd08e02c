// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtQuick.Controls 1.5 as Controls
import Quillometry 1.0

// A month calendar whose selected date is a date property of a model object:
// it follows the property, and a day the user picks is written to it.
Controls.Calendar {
    id: root

    property QtObject target: null
    property string propertyName: ""
    // The calendar picks a date of its own while it is built: only choices made
    // once it follows the model are written.
    property bool following: false
    // The model's declared range of dates: no day can be picked that the model
    // (and the tool) would refuse.
    readonly property var declared: target && propertyName !== "" ? Declared.input(target, propertyName) : ({})

    // No label to rest the pointer on: the description and default are its accessible description.
    Accessible.description: target && propertyName !== "" ? Declared.tip(target, propertyName) : ""

    minimumDate: declared.minimumDate !== undefined ? declared.minimumDate : new Date(1, 0, 1)
    maximumDate: declared.maximumDate !== undefined ? declared.maximumDate : new Date(275759, 9, 25)

    Binding {
        target: root
        property: "selectedDate"
        value: root.target[root.propertyName]
        when: root.target !== null && root.propertyName !== ""
    }
    Component.onCompleted: following = true
    onSelectedDateChanged: {
        if (following && target && propertyName !== "")
            target[propertyName] = selectedDate
    }
}
