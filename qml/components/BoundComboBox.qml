import QtQuick 2.6

// A ComboBox whose current entry is an enum property of a model object: a
// choice writes the property, and the box always shows what the model holds.
ComboBox {
    id: root

    property QtObject target: null
    property string propertyName: ""
    readonly property int modelValue: target && propertyName !== "" ? target[propertyName] : -1
    // A model routine that makes a choice where it writes more than the
    // property: called with the chosen index in place of the plain write.
    property var write: null

    Binding {
        target: root
        property: "currentIndex"
        value: root.modelValue
        when: root.target !== null && root.propertyName !== ""
    }

    onActivated: {
        if (!target || propertyName === "")
            return
        if (index !== modelValue) {
            if (write)
                write(index)
            else
                target[propertyName] = index
        }
        currentIndex = modelValue
    }
}
