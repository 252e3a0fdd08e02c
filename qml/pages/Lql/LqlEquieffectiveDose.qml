// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"

// Schedule 2, the equieffective alternative. Either its dose per fraction is
// given and the equieffective fraction counts are shown, or its fraction count
// is given and the equieffective doses per fraction are shown: the model's
// input EquieffectiveFrom, which the choice below and the edit icons (a shown
// result becomes the given value) write.
Column {
    id: equieffective

    readonly property bool givenDose: _lql.EquieffectiveFrom !== Lql.FROM_FRACTIONS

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
        target: _lql
        result: "NormEQd"
        label: "Dose/fraction (d) " + _utils.escaped(_lql.Normal) + " (OAR)"
        iconVisible: true
        onTriggered: _lql.useEquieffectiveDosePerFraction(Lql.NORMAL)
    }

    LabelBox {
        objectName: "tumEQd"
        visible: !equieffective.givenDose
        elevation: 1
        target: _lql
        result: "TumEQd"
        label: "Dose/fraction (d) " + _utils.escaped(_lql.Tumor)
        iconVisible: true
        onTriggered: _lql.useEquieffectiveDosePerFraction(Lql.TUMOR)
    }

    LabelBox {
        objectName: "normEQn"
        visible: equieffective.givenDose
        elevation: 1
        target: _lql
        result: "NormEQn"
        label: "# Fractions (n) " + _utils.escaped(_lql.Normal) + " (OAR)"
        iconVisible: true
        onTriggered: _lql.useEquieffectiveFractions(Lql.NORMAL)
    }

    LabelBox {
        objectName: "tumEQn"
        visible: equieffective.givenDose
        elevation: 1
        target: _lql
        result: "TumEQn"
        label: "# Fractions (n) " + _utils.escaped(_lql.Tumor)
        iconVisible: true
        onTriggered: _lql.useEquieffectiveFractions(Lql.TUMOR)
    }

    // Totals of the shown schedule: whole fraction counts times the given dose,
    // or the given count times the doses per fraction.
    LabelBox {
        objectName: "normTotal2"
        elevation: 1
        target: _lql
        result: equieffective.givenDose ? "NormTotalDose2FromEQn" : "NormTotalDose2FromEQd"
        label: "Total dose (D) " + _utils.escaped(_lql.Normal) + " (OAR)"
    }

    LabelBox {
        objectName: "tumTotal2"
        elevation: 1
        target: _lql
        result: equieffective.givenDose ? "TumTotalDose2FromEQn" : "TumTotalDose2FromEQd"
        label: "Total dose (D) " + _utils.escaped(_lql.Tumor)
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
