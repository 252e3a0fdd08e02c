// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"
import "Arms.js" as Arms

// Extrahepatic cholangiocarcinoma: six treatments, charted as bars.
InputPage {
    VizoSwitch { text: "Older than 65 years old"; target: _vizoPostRtEhcc; propertyName: "Older65" }
    VizoGender { target: _vizoPostRtEhcc }
    VizoCombo { text: "Race"; target: _vizoPostRtEhcc; name: "Race" }
    VizoCombo { text: "Stage (AJCC 6th)"; target: _vizoPostRtEhcc; name: "Stage" }
    VizoCombo { text: "Histologic grade"; target: _vizoPostRtEhcc; name: "Grade" }

    VizoArms { target: _vizoPostRtEhcc; arms: Arms.ehcc }

    VizoChartSettings { target: _vizoPostRtEhcc; dependent: true; range: false }
}
