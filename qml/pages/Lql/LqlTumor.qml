// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"

// The tumour: its library row, LQ-L parameters and repopulation.
InputPage {
    id: page

    // Loads the chosen site's library row: the calculator's own routine, which
    // the command-line tool runs too.
    function selectSite(index) {
        _lql.selectTumour(index)
    }

    Title {
        text: "Tumor Tissue"
        isSubTitle: false
    }

    ComboBox {
        id: site
        objectName: "site"
        text: "Cancer site"
        model: Declared.choices(_lql, "TumCombo")
        reportKey: Declared.isKeyInput(_lql, "TumCombo")
        tooltip: Declared.tip(_lql, "TumCombo")
        Binding { target: site; property: "currentIndex"; value: _lql.TumCombo }
        onActivated: page.selectSite(index)
    }

    BoundSpinBox {
        id: alphaBeta
        objectName: "tumAlphaBeta"
        target: _lql
        propertyName: "TumAlphaBeta"
    }

    BoundSpinBox {
        id: transitionDose
        objectName: "tumTransitionDose"
        target: _lql
        propertyName: "TumTransitionDosePerFraction"
    }

    BoundSpinBox {
        id: gammaAlpha
        objectName: "tumGammaAlpha"
        // The linear tail applies only above the transition dose.
        visible: _lql.DosePerFraction > _lql.TumTransitionDosePerFraction
        target: _lql
        propertyName: "TumGammaAlpha"
    }

    Title {
        id: repopulation
        objectName: "tumRepopulation"
        text: "Repopulation"
        isSwitchVisible: true
        target: _lql
        propertyName: "TumRepopulationEnabled"
    }

    BoundSpinBox {
        id: doseRecovered
        objectName: "tumDoseRecoveredPerDay"
        visible: _lql.TumRepopulationEnabled
        target: _lql
        propertyName: "TumDoseRecoveredPerDay"
    }

    BoundSpinBox {
        id: doublingTime
        objectName: "tumPotentialDoublingTime"
        visible: _lql.TumRepopulationEnabled
        target: _lql
        propertyName: "TumPotentialDoublingTime"
    }

    BoundSpinBox {
        id: repairHalfTime
        objectName: "tumRepairHalfTime"
        visible: _lql.TumRepopulationEnabled
        target: _lql
        propertyName: "TumRepairHalfTime"
    }

    BoundSpinBox {
        id: kickOffTime
        objectName: "tumKickOffTime"
        visible: _lql.TumRepopulationEnabled
        target: _lql
        propertyName: "TumKickOffTime"
    }

    BoundSpinBox {
        id: alpha
        objectName: "tumAlpha"
        visible: _lql.TumRepopulationEnabled
        target: _lql
        propertyName: "TumAlpha"
    }

    Label {
        objectName: "tumDoseRecoveredNote"
        property string reportAs: "note"
        visible: _lql.TumRepopulationEnabled
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        text: "A new α or T<font size='2'>pot</font> sets D<font size='2'>prol</font> = ln 2 / (α T<font size='2'>pot</font>), "
              + "at most 0.5 Gy/d; a typed D<font size='2'>prol</font> stays until they change."
    }
}
