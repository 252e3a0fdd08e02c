// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// A whole-number input of a nomogram, named after its property ("age" for Age).
BoundSpinBox {
    objectName: propertyName.charAt(0).toLowerCase() + propertyName.slice(1)
}
