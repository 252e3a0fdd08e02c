// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"
import "../../js/Format.js" as Format

// Schedule 2, the equieffective alternative. Either its dose per fraction is
// given and the equieffective fraction counts are shown, or its fraction count
// is given and the equieffective doses per fraction are shown: the model's
// input EquieffectiveFrom, which the choice below and the edit icons (a shown
// result becomes the given value) write.
Column {
    id: equieffective

    readonly property bool givenDose: _lql.EquieffectiveFrom !== Lql.FROM_FRACTIONS

    readonly property string normAlphaBeta: Format.fixed(_lql.NormAlphaBeta, 2)
    readonly property string tumAlphaBeta: Format.fixed(_lql.TumAlphaBeta, 2)
    // The equieffective figures are schedule 2's quantities: their labels and
    // units are its inputs', the unit counted in each tissue's alpha/beta.
    readonly property var dose2: Declared.input(_lql, "DosePerFraction2")
    readonly property var fractions2: Declared.input(_lql, "Fractions2")
    function labelOf(declared, tissue, alphaBeta) {
        return declared.label + " " + tissue + " [" + Format.unitAt(declared.unit, alphaBeta) + "]"
    }

    width: parent ? parent.width : 0
    spacing: app.dp8

    BoundRadioButton {
        objectName: "equieffectiveFrom"
        elevation: 1
        text: "Given"
        target: _lql
        propertyName: "EquieffectiveFrom"
    }

    BoundSpinBox {
        id: dosePerFraction2
        objectName: "dosePerFraction2"
        visible: equieffective.givenDose
        elevation: 1
        target: _lql
        propertyName: "DosePerFraction2"
    }

    BoundSpinBox {
        id: fractions2
        objectName: "fractions2"
        visible: !equieffective.givenDose
        elevation: 1
        target: _lql
        propertyName: "Fractions2"
    }

    LabelBox {
        objectName: "normEQd"
        visible: !equieffective.givenDose
        elevation: 1
        label: equieffective.labelOf(equieffective.dose2, _lql.Normal + " (OAR)", equieffective.normAlphaBeta)
        number: _lql.NormEQd
        iconVisible: true
        onTriggered: _lql.useEquieffectiveDosePerFraction(Lql.NORMAL)
    }

    LabelBox {
        objectName: "tumEQd"
        visible: !equieffective.givenDose
        elevation: 1
        label: equieffective.labelOf(equieffective.dose2, _lql.Tumor, equieffective.tumAlphaBeta)
        number: _lql.TumEQd
        iconVisible: true
        onTriggered: _lql.useEquieffectiveDosePerFraction(Lql.TUMOR)
    }

    LabelBox {
        objectName: "normEQn"
        visible: equieffective.givenDose
        elevation: 1
        label: equieffective.labelOf(equieffective.fractions2, _lql.Normal + " (OAR)", equieffective.normAlphaBeta)
        number: _lql.NormEQn
        decimals: 0
        iconVisible: true
        onTriggered: _lql.useEquieffectiveFractions(Lql.NORMAL)
    }

    LabelBox {
        objectName: "tumEQn"
        visible: equieffective.givenDose
        elevation: 1
        label: equieffective.labelOf(equieffective.fractions2, _lql.Tumor, equieffective.tumAlphaBeta)
        number: _lql.TumEQn
        decimals: 0
        iconVisible: true
        onTriggered: _lql.useEquieffectiveFractions(Lql.TUMOR)
    }

    // Totals of the shown schedule: whole fraction counts times the given dose,
    // or the given count times the doses per fraction.
    LabelBox {
        objectName: "normTotal2"
        elevation: 1
        label: "Total dose (D) " + _lql.Normal + " (OAR) [Gy<font size=\"2\">" + equieffective.normAlphaBeta + "</font>]"
        number: equieffective.givenDose ? _lql.NormTotalDose2FromEQn : _lql.NormTotalDose2FromEQd
    }

    LabelBox {
        objectName: "tumTotal2"
        elevation: 1
        label: "Total dose (D) " + _lql.Tumor + " [Gy<font size=\"2\">" + equieffective.tumAlphaBeta + "</font>]"
        number: equieffective.givenDose ? _lql.TumTotalDose2FromEQn : _lql.TumTotalDose2FromEQd
    }

    LqlRepairSettings {
        suffix: "2"
        elevation: 1
        optionWidth: app.dp40
    }

    Week {
        objectName: "week2"
        isIsoeffective: true
    }
}
