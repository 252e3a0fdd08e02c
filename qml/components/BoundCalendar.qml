import QtQuick 2.6
import QtQuick.Controls 1.5 as Controls

// A month calendar whose selected date is a date property of a model object:
// it follows the property, and a day the user picks is written to it.
Controls.Calendar {
    id: root

    property QtObject target: null
    property string propertyName: ""
    // The calendar picks a date of its own while it is built: only choices made
    // once it follows the model are written.
    property bool following: false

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
