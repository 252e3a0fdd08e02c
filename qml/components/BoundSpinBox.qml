import QtQuick 2.6

// A SpinBox that shows and edits one number property of a model object: it
// follows the property, writes every edit back, and then shows what the model
// holds, so the field can never keep a value the model did not take.
SpinBox {
    id: root

    property QtObject target: null
    property string propertyName: ""
    readonly property real modelValue: target && propertyName !== "" ? target[propertyName] : NaN

    Binding {
        target: root
        property: "number"
        value: root.modelValue
        when: root.target !== null && root.propertyName !== ""
    }

    onOutputChanged: {
        if (!target || propertyName === "")
            return
        target[propertyName] = number
        number = modelValue
    }
}
