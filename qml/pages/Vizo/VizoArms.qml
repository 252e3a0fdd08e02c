// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// The median and the overall survival of each treatment arm, with the years
// the overall survival is read at. `arms`: [{ label, median, overall }], the
// label without its unit and the names of the two results.
Column {
    id: arms

    property QtObject target: null
    property var arms: []

    width: parent ? parent.width : 0
    spacing: app.dp8

    Title {
        text: "Median Survival in Months"
    }

    Repeater {
        model: arms.arms

        VizoResult {
            label: modelData.label
            decimals: 0
            target: arms.target
            propertyName: modelData.median
        }
    }

    Title {
        text: "Overall Survival Rate"
    }

    VizoSpinBox {
        target: arms.target
        propertyName: "Years"
    }

    Repeater {
        model: arms.arms

        VizoResult {
            label: modelData.label
            target: arms.target
            propertyName: modelData.overall
        }
    }
}
