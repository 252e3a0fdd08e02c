// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0

// A SpinBox that shows and edits one number property of a model object: it
// follows the property, writes every edit back, and then shows what the model
// holds, so the field can never keep a value the model did not take. Its range,
// step, decimals, unit and label are what the model declares for the property
// (a bound that follows another input follows it here too); a page sets only
// what it words differently.
SpinBox {
    id: root

    property QtObject target: null
    property string propertyName: ""
    reportKey: target !== null && propertyName !== "" && Declared.isKeyInput(target, propertyName)
    // The declared description and the default a fresh object holds.
    tooltip: target !== null && propertyName !== "" ? Declared.tip(target, propertyName) : ""
    Accessible.description: tooltip
    // A model routine that takes an edit in place of the plain write (a field
    // shown in other units than the model holds).
    property var write: null
    readonly property real modelValue: target && propertyName !== "" ? target[propertyName] : NaN
    readonly property var declared: target && propertyName !== "" ? Declared.input(target, propertyName) : ({})
    readonly property bool isDeclared: declared.min !== undefined

    // The model applies the rule; reading the input it follows makes the
    // binding ask again when that input moves.
    min: isDeclared ? (declared.minFrom ? target[declared.minFrom] : 0, Declared.currentMin(target, propertyName)) : 0
    max: isDeclared ? (declared.maxFrom ? target[declared.maxFrom] : 0, Declared.currentMax(target, propertyName)) : 1
    decimals: isDeclared ? declared.decimals : 2
    stepSize: isDeclared ? declared.step : 0.01
    unit: isDeclared ? declared.unit : ""
    text: isDeclared && declared.label !== "" ? declared.label + (declared.unit !== "" ? " [" + declared.unit + "]" : "") : ""

    Binding {
        target: root
        property: "number"
        value: root.modelValue
        when: root.target !== null && root.propertyName !== ""
    }

    onOutputChanged: {
        if (!target || propertyName === "")
            return
        if (write)
            write(number)
        else
            target[propertyName] = number
        number = modelValue
    }
}
