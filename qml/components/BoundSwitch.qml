// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0

// A Switch bound to a boolean property of a model object.
Switch {
    id: root

    property QtObject target: null
    property string propertyName: ""
    reportKey: target !== null && propertyName !== "" && Declared.isKeyInput(target, propertyName)
    // The declared description and the default a fresh object holds.
    tooltip: target !== null && propertyName !== "" ? Declared.tip(target, propertyName) : ""
    Accessible.description: tooltip
    readonly property bool modelValue: target && propertyName !== "" ? target[propertyName] : false
    // A model routine that takes the change in place of the plain write (a
    // property the model computes from its own inputs).
    property var write: null

    Binding {
        target: root
        property: "isSwitchChecked"
        value: root.modelValue
        when: root.target !== null && root.propertyName !== ""
    }

    onIsSwitchCheckedChanged: {
        if (!target || propertyName === "" || isSwitchChecked === modelValue)
            return
        if (write)
            write(isSwitchChecked)
        else
            target[propertyName] = isSwitchChecked
    }
}
