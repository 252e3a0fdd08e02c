// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"
import "../../js/Format.js" as Format

// The organ at risk: its library row, LQ-L parameters, isodose endpoint,
// repopulation and, in a panel, its tolerance doses for the complication
// probability.
InputPage {
    id: page

    // Loads the chosen organ's library row: the calculator's own routine, which
    // the command-line tool runs too.
    function selectOrgan(index) {
        _lql.selectOrgan(index)
    }

    Title {
        text: "Normal Tissue"
        isSubTitle: false
    }

    ComboBox {
        id: organ
        objectName: "organ"
        text: "Organ at Risk"
        model: Declared.choices(_lql, "NormCombo")
        reportKey: Declared.isKeyInput(_lql, "NormCombo")
        tooltip: Declared.tip(_lql, "NormCombo")
        Binding { target: organ; property: "currentIndex"; value: _lql.NormCombo }
        onActivated: page.selectOrgan(index)
    }

    BoundSpinBox {
        id: alphaBeta
        objectName: "normAlphaBeta"
        target: _lql
        propertyName: "NormAlphaBeta"
    }

    BoundSpinBox {
        id: transitionDose
        objectName: "normTransitionDose"
        target: _lql
        propertyName: "NormTransitionDosePerFraction"
    }

    BoundSpinBox {
        id: gammaAlpha
        objectName: "normGammaAlpha"
        // The linear tail applies only above the transition dose.
        visible: _lql.DosePerFraction > _lql.NormTransitionDosePerFraction
        target: _lql
        propertyName: "NormGammaAlpha"
    }

    Title {
        text: "Mortality or Morbidity Endpoint"
    }

    BoundSpinBox {
        id: endpointDose
        objectName: "endpointDosePerFraction"
        target: _lql
        propertyName: "IsodoseEndpointDosePerFraction"
    }

    BoundSpinBox {
        id: endpointFractions
        objectName: "endpointFractions"
        target: _lql
        propertyName: "IsodoseEndpointFractions"
    }

    LabelBox {
        objectName: "endpointTotalDose"
        target: _lql
        result: "IsodoseEndpointTotalDose"
    }

    LabelBox {
        objectName: "endpointBed"
        target: _lql
        result: "IsodoseEndpointNormBed"
        valueColor: _theme.AccentMedium
        isValueBold: true
    }

    Title {
        id: repopulation
        objectName: "normRepopulation"
        text: "Repopulation"
        isSwitchVisible: true
        target: _lql
        propertyName: "NormRepopulationEnabled"
    }

    BoundSpinBox {
        id: doseRecovered
        objectName: "normDoseRecoveredPerDay"
        visible: _lql.NormRepopulationEnabled
        target: _lql
        propertyName: "NormDoseRecoveredPerDay"
    }

    // The organ's doubling and kick-off times enter none of its formulas (its
    // BED subtracts Dprol over the whole course): shown as what they are.
    LabelBox {
        objectName: "normPotentialDoublingTime"
        visible: _lql.NormRepopulationEnabled
        target: _lql
        result: "NormPotentialDoublingTime"
    }

    LabelBox {
        objectName: "normKickOffTime"
        visible: _lql.NormRepopulationEnabled
        target: _lql
        result: "NormKickOffTime"
    }

    Label {
        objectName: "normTimesNote"
        property string reportAs: "note"
        visible: _lql.NormRepopulationEnabled
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        text: "from the organ library; not used in the organ's BED"
    }

    BoundSpinBox {
        id: repairHalfTime
        objectName: "normRepairHalfTime"
        visible: _lql.NormRepopulationEnabled
        target: _lql
        propertyName: "NormRepairHalfTime"
    }

    CollapsibleButton {
        objectName: "ntcpPanel"
        text: "Normal Tissue Complication Probability"
        source: "LqlNtcp.qml"
    }
}
