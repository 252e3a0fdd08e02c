import QtQuick 2.6
import "../../components"

// The tumour: its library row, LQ-L parameters and repopulation.
InputPage {
    id: page

    // A field of the tumour library's row.
    function siteField(row, key) {
        return app.item(_lql.TumorModel, row, key)
    }

    // The dose recovered per day by the calculator's rule, from the current
    // alpha and doubling time and the site shown in the selector.
    function doseRecoveredPerDay() {
        return _lql.getTumDoseRecoveredPerDay(_lql.TumAlpha, _lql.TumPotentialDoublingTime, site.currentText)
    }

    // Loads the chosen site's library row: the calculator's own routine, which
    // the command-line tool runs too.
    function selectSite(index) {
        _lql.selectTumour(index)
    }

    // On: the chosen site's times and the recovered dose with the current
    // alpha (not reloaded); off: none recovered, and neutral times.
    function setRepopulation(on) {
        _lql.TumRepopulationEnabled = on
        if (on) {
            var row = _lql.TumCombo
            _lql.TumPotentialDoublingTime = siteField(row, "tp")
            _lql.TumKickOffTime = siteField(row, "tk")
            _lql.TumDoseRecoveredPerDay = doseRecoveredPerDay()
        } else {
            _lql.TumPotentialDoublingTime = 1
            _lql.TumKickOffTime = 1
            _lql.TumDoseRecoveredPerDay = 0
        }
    }

    Title {
        text: "Tumor Tissue"
        isSubTitle: false
    }

    ComboBox {
        id: site
        objectName: "site"
        text: "Cancer site"
        model: _lql.getTumModel()
        Binding { target: site; property: "currentIndex"; value: _lql.TumCombo }
        onActivated: page.selectSite(index)
    }

    BoundSpinBox {
        id: alphaBeta
        objectName: "tumAlphaBeta"
        text: "Alpha-beta ratio (α/β) [Gy]"
        min: 0
        max: 20
        target: _lql
        propertyName: "TumAlphaBeta"
    }

    BoundSpinBox {
        id: transitionDose
        objectName: "tumTransitionDose"
        text: "Transition dose/fraction (d<font size=\"2\">t</font>) [Gy/F]"
        min: 0
        max: 50
        target: _lql
        propertyName: "TumTransitionDosePerFraction"
    }

    BoundSpinBox {
        id: gammaAlpha
        objectName: "tumGammaAlpha"
        // The linear tail applies only above the transition dose.
        visible: _lql.DosePerFraction > _lql.TumTransitionDosePerFraction
        text: "Gamma-alpha ratio (γ/α)"
        min: 0
        max: 10
        target: _lql
        propertyName: "TumGammaAlpha"
    }

    Title {
        id: repopulation
        objectName: "tumRepopulation"
        text: "Repopulation"
        isSwitchVisible: true
        Binding { target: repopulation; property: "isSwitchChecked"; value: _lql.TumRepopulationEnabled }
        onIsSwitchCheckedChanged: {
            if (isSwitchChecked !== _lql.TumRepopulationEnabled)
                page.setRepopulation(isSwitchChecked)
        }
    }

    BoundSpinBox {
        id: doseRecovered
        objectName: "tumDoseRecoveredPerDay"
        visible: _lql.TumRepopulationEnabled
        text: "Dose recovered/day (D<font size=\"2\">prol</font>) [Gy/d]"
        min: 0
        max: 1
        target: _lql
        propertyName: "TumDoseRecoveredPerDay"
    }

    BoundSpinBox {
        id: doublingTime
        objectName: "tumPotentialDoublingTime"
        visible: _lql.TumRepopulationEnabled
        text: "Potential doubling time (T<font size=\"2\">pot</font>) [d]"
        min: 0
        max: 50
        decimals: 1
        stepSize: 0.1
        target: _lql
        propertyName: "TumPotentialDoublingTime"
    }

    BoundSpinBox {
        id: repairHalfTime
        objectName: "tumRepairHalfTime"
        visible: _lql.TumRepopulationEnabled
        text: "Repair half time (T<font size=\"2\">1/2</font>) [h]"
        min: 0
        max: 10
        target: _lql
        propertyName: "TumRepairHalfTime"
    }

    BoundSpinBox {
        id: kickOffTime
        objectName: "tumKickOffTime"
        visible: _lql.TumRepopulationEnabled
        text: "Kick-off time (T<font size=\"2\">k</font>) [d]"
        min: 0
        max: 150
        decimals: 0
        stepSize: 1
        target: _lql
        propertyName: "TumKickOffTime"
    }

    BoundSpinBox {
        id: alpha
        objectName: "tumAlpha"
        visible: _lql.TumRepopulationEnabled
        text: "Log cell kill per Gy (α) [1/Gy]"
        min: 0
        max: 1
        decimals: 3
        stepSize: 0.001
        target: _lql
        propertyName: "TumAlpha"
    }
}
