// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// One result of a nomogram: the figure of `propertyName`, accented.
LabelBox {
    // `target` is LabelBox's.
    property string propertyName: ""

    objectName: propertyName.charAt(0).toLowerCase() + propertyName.slice(1)
    number: target && propertyName !== "" ? target[propertyName] : NaN
    valueColor: _theme.AccentMedium
    isValueBold: true
}
