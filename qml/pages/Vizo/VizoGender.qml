// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// The patient's sex, shared by the nomograms that ask for it.
BoundRadioButton {
    objectName: "sex"
    text: "Sex"
    array: app.sexes
    propertyName: "Sex"
}
