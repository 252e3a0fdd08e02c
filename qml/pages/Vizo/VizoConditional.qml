// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// The conditional survival of a patient who has already survived some months.
Column {
    id: block

    property QtObject target: null

    width: parent ? parent.width : 0
    spacing: app.dp8

    Title {
        text: "Conditional Survival"
    }

    VizoSpinBox {
        target: block.target
        propertyName: "Years"
    }

    VizoSpinBox {
        target: block.target
        propertyName: "MonthsSurvived"
    }

    VizoResult {
        label: "Conditional survival"
        target: block.target
        propertyName: "ConditionalSurvival"
    }
}
