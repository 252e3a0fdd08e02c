import QtQuick 2.6

// A Switch bound to a boolean property of a model object.
Switch {
    id: root

    property QtObject target: null
    property string propertyName: ""
    readonly property bool modelValue: target && propertyName !== "" ? target[propertyName] : false

    Binding {
        target: root
        property: "isSwitchChecked"
        value: root.modelValue
        when: root.target !== null && root.propertyName !== ""
    }

    onIsSwitchCheckedChanged: {
        if (target && propertyName !== "" && isSwitchChecked !== modelValue)
            target[propertyName] = isSwitchChecked
    }
}
