// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"
import "Arms.js" as Arms

// Resected pancreatic adenocarcinoma larger than 2 cm with perineural
// invasion (what the model was fitted on, so shown fixed); the chart always
// runs over the first 36 months.
InputPage {
    FixedValue { objectName: "diameter"; label: "Tumor diameter [cm]"; text: "> 2" }
    VizoSwitch { text: "Lymph node-positive"; target: _vizoPostCrtPancreas; propertyName: "IsNodePositive" }
    VizoSwitch { text: "Positive margins"; target: _vizoPostCrtPancreas; propertyName: "IsMarginsPositive" }
    FixedValue { objectName: "perineural"; label: "Perineural invasion (PNI)"; text: "positive" }

    VizoArms { target: _vizoPostCrtPancreas; arms: Arms.chemo }

    VizoChartSettings {
        target: _vizoPostCrtPancreas
        dependent: true
        rangeLabel: "Months of survival [m]"
    }
}
