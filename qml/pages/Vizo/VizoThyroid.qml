// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// Differentiated thyroid cancer: cause-specific mortality.
InputPage {
    VizoSpinBox { target: _vizoSpecMortThyroid; propertyName: "Age" }
    VizoInputWarning { target: _vizoSpecMortThyroid }
    VizoGender { target: _vizoSpecMortThyroid }
    VizoSpinBox { target: _vizoSpecMortThyroid; propertyName: "Diameter" }
    VizoSwitch { text: "Lymph node-positive"; target: _vizoSpecMortThyroid; propertyName: "IsNodePositive" }
    VizoSwitch { text: "Metastasis"; target: _vizoSpecMortThyroid; propertyName: "IsMetastatic" }
    VizoCombo { text: "Extracapsular Extension"; target: _vizoSpecMortThyroid; name: "Extracapsular" }
    VizoCombo { text: "Histology"; target: _vizoSpecMortThyroid; name: "Histology" }

    Title { text: "Cause-Specific Mortality" }
    VizoSpinBox { target: _vizoSpecMortThyroid; propertyName: "Years" }
    VizoResult {
        label: "Cause-specific mortality"
        target: _vizoSpecMortThyroid
        propertyName: "CauseSpecificMortality"
    }

    VizoChartSettings { target: _vizoSpecMortThyroid; independent: true }
}
