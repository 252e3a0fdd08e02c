// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0

// A ComboBox whose current entry is an enum property of a model object: a
// choice writes the property, and the box always shows what the model holds.
// The entries and the value each writes are what the model declares for the
// property (Declared.choices); a page gives `model` or `values` only for a
// list the model builds at run time. An entry's value is its index unless
// `values` gives each entry its own (for a list that offers only some of an
// enum's values); a model value that no entry has selects nothing.
ComboBox {
    id: root

    property QtObject target: null
    property string propertyName: ""
    reportKey: target !== null && propertyName !== "" && Declared.isKeyInput(target, propertyName)
    // The declared description and the default a fresh object holds.
    tooltip: target !== null && propertyName !== "" ? Declared.tip(target, propertyName) : ""
    Accessible.description: tooltip
    // A list that depends on the model's state names the input it follows:
    // reading it (and the value held, which a list that keeps others shows)
    // makes the bindings ask again when it changes.
    readonly property string follows: target && propertyName !== "" ? Declared.choicesFollow(target, propertyName) : ""
    readonly property var declaredValues: target && propertyName !== ""
        ? (follows !== "" ? [target[follows], target[propertyName]] : 0, Declared.choiceValues(target, propertyName)) : []
    property var values: declaredValues.length > 0 ? declaredValues : null
    model: target && propertyName !== "" ? (follows !== "" ? [target[follows], target[propertyName]] : 0, Declared.choices(target, propertyName)) : []
    readonly property int modelValue: target && propertyName !== "" ? target[propertyName] : -1
    // A model routine that makes a choice where it writes more than the
    // property: called with the chosen value in place of the plain write.
    property var write: null

    function indexOf(value) {
        return values ? values.indexOf(value) : value
    }

    Binding {
        target: root
        property: "currentIndex"
        value: root.indexOf(root.modelValue)
        when: root.target !== null && root.propertyName !== ""
    }

    function sync() {
        if (target && propertyName !== "")
            currentIndex = indexOf(modelValue)
    }

    // A new list selects its first entry; show the model's value again once the
    // list has settled.
    onModelChanged: Qt.callLater(sync)

    onActivated: {
        if (!target || propertyName === "")
            return
        var value = values ? values[index] : index
        if (value !== undefined && value !== modelValue) {
            if (write)
                write(value)
            else
                target[propertyName] = value
        }
        currentIndex = indexOf(modelValue)
    }
}
