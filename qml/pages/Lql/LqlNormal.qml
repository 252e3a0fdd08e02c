import QtQuick 2.6
import "../../components"
import "../../js/Format.js" as Format

// The organ at risk: its library row, LQ-L parameters, isodose endpoint,
// repopulation and, in a panel, its tolerance doses for the complication
// probability.
InputPage {
    id: page

    // A field of the organ library's row.
    function organField(row, key) {
        return app.item(_lql.NormalModel, row, key)
    }

    // Loads the chosen organ's library row: the calculator's own routine, which
    // the command-line tool runs too.
    function selectOrgan(index) {
        _lql.selectOrgan(index)
    }

    // On: the chosen organ's repopulation values; off: none recovered, and
    // neutral times.
    function setRepopulation(on) {
        _lql.NormRepopulationEnabled = on
        if (on) {
            var row = _lql.NormCombo
            _lql.NormPotentialDoublingTime = organField(row, "tp")
            _lql.NormKickOffTime = organField(row, "tk")
            _lql.NormDoseRecoveredPerDay = organField(row, "dprol")
        } else {
            _lql.NormDoseRecoveredPerDay = 0
            _lql.NormPotentialDoublingTime = 1
            _lql.NormKickOffTime = 1
        }
    }

    Title {
        text: "Normal Tissue"
        isSubTitle: false
    }

    ComboBox {
        id: organ
        objectName: "organ"
        text: "Organ at Risk"
        model: _lql.getNormModel()
        Binding { target: organ; property: "currentIndex"; value: _lql.NormCombo }
        onActivated: page.selectOrgan(index)
    }

    BoundSpinBox {
        id: alphaBeta
        objectName: "normAlphaBeta"
        text: "Alpha-beta ratio (α/β) [Gy]"
        min: 0
        max: 20
        target: _lql
        propertyName: "NormAlphaBeta"
    }

    BoundSpinBox {
        id: transitionDose
        objectName: "normTransitionDose"
        text: "Transition dose/fraction (d<font size=\"2\">t</font>) [Gy/F]"
        min: 0
        max: 50
        target: _lql
        propertyName: "NormTransitionDosePerFraction"
    }

    BoundSpinBox {
        id: gammaAlpha
        objectName: "normGammaAlpha"
        // The linear tail applies only above the transition dose.
        visible: _lql.DosePerFraction > _lql.NormTransitionDosePerFraction
        text: "Gamma-alpha ratio (γ/α)"
        min: 0
        max: 10
        target: _lql
        propertyName: "NormGammaAlpha"
    }

    Title {
        text: "Mortality or Morbidity Endpoint"
    }

    BoundSpinBox {
        id: endpointDose
        objectName: "endpointDosePerFraction"
        text: "Dose/fraction (d) for endpoint [Gy/F]"
        min: 0.01
        max: 30
        target: _lql
        propertyName: "IsodoseEndpointDosePerFraction"
    }

    BoundSpinBox {
        id: endpointFractions
        objectName: "endpointFractions"
        text: "# Fractions (n) for endpoint [F]"
        min: 1
        max: 50
        decimals: 0
        stepSize: 1
        target: _lql
        propertyName: "IsodoseEndpointFractions"
    }

    LabelBox {
        objectName: "endpointTotalDose"
        label: "Total dose (D) for endpoint [Gy]"
        number: endpointDose.number * endpointFractions.number
    }

    LabelBox {
        objectName: "endpointBed"
        label: "BED for endpoint [Gy<font size='2'>" + Format.fixed(_lql.NormAlphaBeta, 2) + "</font>]"
        number: _lql.IsodoseEndpointNormBed
        valueColor: _theme.AccentMedium
        isValueBold: true
    }

    Title {
        id: repopulation
        objectName: "normRepopulation"
        text: "Repopulation"
        isSwitchVisible: true
        Binding { target: repopulation; property: "isSwitchChecked"; value: _lql.NormRepopulationEnabled }
        onIsSwitchCheckedChanged: {
            if (isSwitchChecked !== _lql.NormRepopulationEnabled)
                page.setRepopulation(isSwitchChecked)
        }
    }

    BoundSpinBox {
        id: doseRecovered
        objectName: "normDoseRecoveredPerDay"
        visible: _lql.NormRepopulationEnabled
        text: "Dose recovered/day (D<font size=\"2\">prol</font>) [Gy/d]"
        min: 0
        max: 5
        target: _lql
        propertyName: "NormDoseRecoveredPerDay"
    }

    BoundSpinBox {
        id: doublingTime
        objectName: "normPotentialDoublingTime"
        visible: _lql.NormRepopulationEnabled
        text: "Potential doubling time (T<font size=\"2\">pot</font>) [d]"
        min: 0
        max: 50
        target: _lql
        propertyName: "NormPotentialDoublingTime"
    }

    BoundSpinBox {
        id: repairHalfTime
        objectName: "normRepairHalfTime"
        visible: _lql.NormRepopulationEnabled
        text: "Repair half time (T<font size=\"2\">1/2</font>) [h]"
        min: 0
        max: 10
        target: _lql
        propertyName: "NormRepairHalfTime"
    }

    BoundSpinBox {
        id: kickOffTime
        objectName: "normKickOffTime"
        visible: _lql.NormRepopulationEnabled
        text: "Kick-off time (T<font size=\"2\">k</font>) [d]"
        min: 0
        max: 150
        decimals: 0
        stepSize: 1
        target: _lql
        propertyName: "NormKickOffTime"
    }

    CollapsibleButton {
        objectName: "ntcpPanel"
        text: "Normal Tissue Complication Probability"
        source: "LqlNtcp.qml"
    }
}
