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
        text: "Years of survival [y]"
        min: 1
        max: 5
        target: block.target
        propertyName: "Years"
    }

    VizoSpinBox {
        text: "Months survived [m]"
        max: 60
        target: block.target
        propertyName: "MonthsSurvived"
    }

    VizoResult {
        label: "Conditional survival [%]"
        target: block.target
        propertyName: "ConditionalSurvival"
    }
}
