// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"
import "Arms.js" as Arms

// Gallbladder cancer: surgery alone, or followed by chemotherapy or by
// chemoradiation.
InputPage {
    VizoSpinBox { target: _vizoPostCrtGallbladder; propertyName: "Age" }
    VizoInputWarning { target: _vizoPostCrtGallbladder }
    VizoGender { target: _vizoPostCrtGallbladder }
    VizoCombo { text: "Race"; target: _vizoPostCrtGallbladder; name: "Race" }
    VizoCombo { text: "T Stage (AJCC 7th)"; target: _vizoPostCrtGallbladder; name: "TumorStage" }
    VizoCombo { text: "N Stage (AJCC 7th)"; target: _vizoPostCrtGallbladder; name: "NodeStage" }

    VizoArms { target: _vizoPostCrtGallbladder; arms: Arms.chemo }

    VizoChartSettings {
        target: _vizoPostCrtGallbladder
        independent: true
        dependent: true
    }
}
