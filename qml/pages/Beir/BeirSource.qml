// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// The source population's risk-model parameters: the point estimate, then the
// upper and lower 95 % limits in panels.
InputPage {
    Title {
        text: "Source Population"
        isSubTitle: false
    }

    Title {
        text: "Point Estimate"
    }

    BeirSourceFields {
        bound: "Point"
    }

    CollapsibleButton {
        objectName: "upperPanel"
        text: "95% CI Upper Limit"
        source: "BeirSourceUpper.qml"
    }

    CollapsibleButton {
        objectName: "lowerPanel"
        text: "95% CI Lower Limit"
        source: "BeirSourceLower.qml"
    }
}
