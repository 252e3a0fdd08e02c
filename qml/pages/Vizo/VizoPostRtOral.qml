// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"
import "Arms.js" as Arms

// Oral cavity squamous cell cancer: surgery with or without post-operative
// radiation; the chart in months by default.
InputPage {
    VizoSpinBox { target: _vizoPostRtOral; propertyName: "Age" }
    VizoInputWarning { target: _vizoPostRtOral }
    VizoGender { target: _vizoPostRtOral }
    VizoCombo { text: "Smoker"; target: _vizoPostRtOral; name: "Smoker" }
    VizoCombo { text: "Site"; target: _vizoPostRtOral; name: "Site" }
    VizoCombo { text: "T Stage"; target: _vizoPostRtOral; name: "TumorStage" }
    VizoCombo { text: "N Stage"; target: _vizoPostRtOral; name: "NodeStage" }
    VizoSwitch { text: "Moderately or poorly differentiated (G2/G3)"; target: _vizoPostRtOral; propertyName: "IsUndifferentiated" }
    VizoSwitch { text: "Positive/close margins"; target: _vizoPostRtOral; propertyName: "IsMarginsPositive" }

    VizoArms { target: _vizoPostRtOral; arms: Arms.radiation }

    // The calculator opens with End 80 months; the bound of 60 brings it
    // within range on the first display.
    VizoChartSettings { target: _vizoPostRtOral; independent: true; dependent: true }
}
