// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// One result of a nomogram: the declared result `propertyName`, accented,
// its unit the declaration's; two decimals where the tile shows up to three.
LabelBox {
    property string propertyName: ""

    objectName: propertyName.charAt(0).toLowerCase() + propertyName.slice(1)
    result: propertyName
    decimals: 2
    valueColor: _theme.AccentMedium
    isValueBold: true
}
