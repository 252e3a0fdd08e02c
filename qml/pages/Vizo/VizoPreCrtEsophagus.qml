// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"
import "Arms.js" as Arms

// Esophageal cancer: surgery alone or after neoadjuvant chemoradiation. The
// range stays when the variable changes: ages and node counts both fit 0-100.
InputPage {
    VizoSpinBox { target: _vizoPreCrtEsophagus; propertyName: "Age" }
    VizoInputWarning { target: _vizoPreCrtEsophagus }
    VizoGender { target: _vizoPreCrtEsophagus }
    VizoCombo { text: "Histology"; target: _vizoPreCrtEsophagus; name: "Histology" }
    VizoCombo { text: "T Stage (AJCC 7th)"; target: _vizoPreCrtEsophagus; name: "TumorStage" }
    VizoCombo { text: "N Stage (AJCC 7th)"; target: _vizoPreCrtEsophagus; name: "NodeStage" }
    VizoSpinBox { target: _vizoPreCrtEsophagus; propertyName: "Nodes" }

    VizoArms { target: _vizoPreCrtEsophagus; arms: Arms.crt }

    VizoChartSettings {
        target: _vizoPreCrtEsophagus
        dependent: true
        dependentFirst: true
        independent: true
    }
}
