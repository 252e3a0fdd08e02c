import QtQuick 2.6
import Quillometry 1.0
import "../../components"
import "../../js/Format.js" as Format

// Schedule 2, the equieffective alternative. Either its dose per fraction is
// given and the equieffective fraction counts are shown ("spinbox_d2"), or its
// fraction count is given and the equieffective doses per fraction are shown
// ("spinbox_n2"); the edit icon of a shown result makes it the given value.
Column {
    id: equieffective

    property string mode: "spinbox_d2"
    readonly property bool givenDose: mode === "spinbox_d2"

    readonly property string normAlphaBeta: Format.fixed(_lql.NormAlphaBeta, 2)
    readonly property string tumAlphaBeta: Format.fixed(_lql.TumAlphaBeta, 2)

    width: parent ? parent.width : 0
    spacing: app.dp8

    BoundSpinBox {
        id: dosePerFraction2
        objectName: "dosePerFraction2"
        visible: equieffective.givenDose
        elevation: 1
        text: "Dose/fraction (d) [Gy/F]"
        min: 0.01
        max: 30
        target: _lql
        propertyName: "DosePerFraction2"
    }

    BoundSpinBox {
        id: fractions2
        objectName: "fractions2"
        visible: !equieffective.givenDose
        elevation: 1
        text: "# Fractions (n) [F]"
        min: 1
        max: 50
        decimals: 0
        stepSize: 1
        target: _lql
        propertyName: "Fractions2"
    }

    LabelBox {
        objectName: "normEQd"
        visible: !equieffective.givenDose
        elevation: 1
        label: "Dose/fraction (d) " + _lql.Normal + " (OAR) [Gy<font size=\"2\">" + equieffective.normAlphaBeta + "</font>/F]"
        number: _lql.NormEQd
        iconVisible: true
        onTriggered: {
            equieffective.mode = "spinbox_d2"
            _lql.DosePerFraction2 = number
        }
    }

    LabelBox {
        objectName: "tumEQd"
        visible: !equieffective.givenDose
        elevation: 1
        label: "Dose/fraction (d) " + _lql.Tumor + " [Gy<font size=\"2\">" + equieffective.tumAlphaBeta + "</font>/F]"
        number: _lql.TumEQd
        iconVisible: true
        onTriggered: {
            equieffective.mode = "spinbox_d2"
            _lql.DosePerFraction2 = number
        }
    }

    LabelBox {
        objectName: "normEQn"
        visible: equieffective.givenDose
        elevation: 1
        label: "# Fractions (n) " + _lql.Normal + " (OAR) [F<font size=\"2\">" + equieffective.normAlphaBeta + "</font>]"
        number: _lql.NormEQn
        decimals: 0
        iconVisible: true
        onTriggered: {
            equieffective.mode = "spinbox_n2"
            _lql.Fractions2 = number
        }
    }

    LabelBox {
        objectName: "tumEQn"
        visible: equieffective.givenDose
        elevation: 1
        label: "# Fractions (n) " + _lql.Tumor + " [F<font size=\"2\">" + equieffective.tumAlphaBeta + "</font>]"
        number: _lql.TumEQn
        decimals: 0
        iconVisible: true
        onTriggered: {
            equieffective.mode = "spinbox_n2"
            _lql.Fractions2 = number
        }
    }

    // Totals of the shown schedule: whole fraction counts times the given dose,
    // or the given count times the doses per fraction.
    LabelBox {
        objectName: "normTotal2"
        elevation: 1
        label: "Total dose (D) " + _lql.Normal + " (OAR) [Gy<font size=\"2\">" + equieffective.normAlphaBeta + "</font>]"
        number: equieffective.givenDose ? _lql.NormEQn * _lql.DosePerFraction2 : _lql.Fractions2 * _lql.NormEQd
    }

    LabelBox {
        objectName: "tumTotal2"
        elevation: 1
        label: "Total dose (D) " + _lql.Tumor + " [Gy<font size=\"2\">" + equieffective.tumAlphaBeta + "</font>]"
        number: equieffective.givenDose ? _lql.TumEQn * _lql.DosePerFraction2 : _lql.Fractions2 * _lql.TumEQd
    }

    BoundComboBox {
        id: modality2
        objectName: "modality2"
        text: "Treatment modality"
        model: _lql.getCurieOrFracModel()
        activeColor: _theme.SidebarMedium1
        pressedColor: _theme.SidebarDark1
        target: _lql
        propertyName: "CurieOrFracCombo2"
    }

    BoundSpinBox {
        id: curieTime2
        objectName: "curieTime2"
        visible: _lql.CurieOrFracCombo2 === Lql.CURIETHERAPY
        elevation: 1
        text: "Exposure time (T<font size=\"2\">curie</font>) [h]"
        min: 0.5
        max: 96
        target: _lql
        propertyName: "CurieTime2"
    }

    LabelBox {
        objectName: "curieRepairFactor2"
        visible: curieTime2.visible
        elevation: 1
        label: "Incomplete repair factor (g)"
        number: _lql.NormCurieRepairFactor2
        decimals: 4
    }

    BoundRadioButton {
        id: fractionsPerDay2
        objectName: "fractionsPerDay2"
        visible: _lql.CurieOrFracCombo2 === Lql.FRACTIONATED
                 && _lql.DosePerFraction2 < _lql.TumTransitionDosePerFraction
                 && _lql.DosePerFraction2 < _lql.NormTransitionDosePerFraction
        elevation: 1
        itemWidth: app.dp40
        text: "# Fractions/day (m) [F/d]"
        array: _lql.getFractionsPerDayModel()
        target: _lql
        propertyName: "FractionsPerDayCombo2"
    }

    BoundSpinBox {
        id: interfractionTime2
        objectName: "interfractionTime2"
        visible: _lql.CurieOrFracCombo2 === Lql.FRACTIONATED && _lql.FractionsPerDayCombo2 !== Lql.ONE
        elevation: 1
        text: "Interfraction time (T<font size=\"2\">frac</font>) [h]"
        min: 0.5
        max: _lql.FractionsPerDayCombo2 === Lql.THREE ? 8 : _lql.FractionsPerDayCombo2 === Lql.TWO ? 12 : 24
        target: _lql
        propertyName: "InterfractionTime2"
    }

    LabelBox {
        objectName: "fracRepairFactor2"
        visible: interfractionTime2.visible
        elevation: 1
        label: "Incomplete repair factor (H<font size=\"2\">m</font>)"
        number: _lql.NormFracRepairFactor2
        decimals: 4
    }

    Week {
        objectName: "week2"
        isIsoeffective: true
    }
}
