// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0

// A RadioButton group whose choice is an enum property of a model object: its
// options are the entries the model declares for the property
// (Declared.choices), unless a page gives `array`.
RadioButton {
    id: root

    property QtObject target: null
    property string propertyName: ""
    reportKey: target !== null && propertyName !== "" && Declared.isKeyInput(target, propertyName)
    // The declared description and the default a fresh object holds.
    tooltip: target !== null && propertyName !== "" ? Declared.tip(target, propertyName) : ""
    Accessible.description: tooltip
    array: target && propertyName !== "" ? Declared.choices(target, propertyName) : []
    readonly property int modelValue: target && propertyName !== "" ? target[propertyName] : -1

    Binding {
        target: root
        property: "currentIndex"
        value: root.modelValue
        when: root.target !== null && root.propertyName !== ""
    }

    onCurrentIndexChanged: {
        if (target && propertyName !== "" && currentIndex !== modelValue) {
            target[propertyName] = currentIndex
            currentIndex = modelValue
        }
    }
}
