// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// A nomogram's enum input `name`: the property <name>Combo, listed as the
// model declares it, named after it ("race" for Race).
BoundComboBox {
    property string name: ""

    objectName: name.charAt(0).toLowerCase() + name.slice(1)
    propertyName: name !== "" ? name + "Combo" : ""
}
