// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"
import "Arms.js" as Arms

// Non-small cell lung cancer: surgery with or without post-operative
// radiation; the chart over the age by default.
InputPage {
    VizoSpinBox { target: _vizoPostRtNscl; propertyName: "Age" }
    VizoInputWarning { target: _vizoPostRtNscl }
    VizoGender { target: _vizoPostRtNscl }
    VizoCombo { text: "T Stage"; target: _vizoPostRtNscl; name: "TumorStage" }
    VizoCombo { text: "N Stage"; target: _vizoPostRtNscl; name: "NodeStage" }
    VizoCombo { text: "Histology"; target: _vizoPostRtNscl; name: "Histology" }

    VizoArms { target: _vizoPostRtNscl; arms: Arms.radiation }

    VizoChartSettings { target: _vizoPostRtNscl; independent: true; dependent: true }
}
