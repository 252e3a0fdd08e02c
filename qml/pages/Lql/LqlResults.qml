// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"
import "../../js/Format.js" as Format

// The results: BEDs, equivalent doses, the isodose-based dose and the
// complication probabilities of the organ at risk, and the chart settings.
InputPage {
    id: page

    readonly property string normAlphaBeta: Format.fixed(_lql.NormAlphaBeta, 2)
    readonly property string dosePerFraction2: Format.fixed(_lql.DosePerFraction2, 2)
    readonly property string nomenclature: "<b><font color='#E8EAED'>Nomenclature</font></b><br>"
    readonly property string references: "<b><font color='#E8EAED'>References</font></b><br>"

    readonly property string isodoseNotation: nomenclature + [
            "<i>i</i> = prescribed isodose [%]",
            "<i>d</i> = dose/fraction [Gy/F]",
            "<i>n</i> = number of fractions [F]",
            "<i>α/β</i> = dose at which cell killing due to the linear and quadratic components are equal [Gy]",
            "<i>BED<font size='2'>e</font></i> = Endpoint's Biologically Effective Dose [Gy<font size='2'>α/β</font>]."
        ].join("; ")
        + "<br><br>" + references
        + "1. Fowler JF. The linear-quadratic formula and progress in fractionated radiotherapy. "
        + "Br J Radiol. 1989;62:679-694."

    readonly property string ntcpNotation: nomenclature + [
            "<i>D<font size='2'>i</font></i> = radiation dose [Gy]",
            "<i>EUD</i> = equivalent uniform dose [Gy]",
            "<i>m</i> = steepness slope of the dose response curve",
            "<i>n</i> = volume dependence factor (n is close to 1 for parallel organs; n is close to 0 for serial organs)",
            "<i>TD50(1)</i> = tolerance dose causing a known endpoint to 50% of the population after 5 years for whole organ (or reference volume) irradiation [Gy]",
            "<i>TD50(v)</i> = tolerance dose causing a known endpoint to 50% of the population after 5 years when irradiating a volume fraction <i>v</i> [Gy]",
            "<i>u</i> = boundary parameter [Gy]",
            "<i>V<font size='2'>i</font></i> = volume fraction of the organ receiving the dose <i>D<font size='2'>i</font></i>"
        ].join("; ")
        + ".<br><br>The TD<font size='2'>50/5</font> figure is this NTCP. The TD<font size='2'>5/5</font> figure is "
        + "the same LKB probit with TD<font size='2'>5/5</font> in the place of TD<font size='2'>50</font>(v): it "
        + "reads 50 % at an EUD equal to TD<font size='2'>5/5</font>, so it is not the complication probability "
        + "(which is about 5 % there)."
        + "<br><br>" + references
        + "1. Lyman JT. Complication probability as assessed from dose-volume histograms. "
        + "Radiat Res Suppl. 1985;8:S13-S19."
        + "<br>2. Kutcher GJ, Burman C. Calculation of complication probability factors for non-uniform "
        + "normal tissue irradiation: the effective volume method. Int J Radiat Oncol Biol Phys. 1989;16:1623-1630."

    readonly property string rangeSuffix: _lql.DepCombo < Lql.TOLERANCE_DOSE_5 ? "number of fractions [F]"
        : "EUD (EQD<font size='2'>2</font>) [Gy<font size='2'>" + normAlphaBeta + "</font>]"

    Title {
        text: "Results"
        isSubTitle: false
    }

    Label {
        objectName: "modelInUse"
        property string reportAs: "reason"
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: _lql.ModelInUse
    }

    Title {
        text: "Biological Effective Dose"
    }

    LabelBox {
        objectName: "normBed"
        target: _lql
        result: "NormBed"
        label: "BED " + _utils.escaped(_lql.Normal) + " (OAR)"
        decimals: 2
        valueColor: _theme.AccentMedium
        isValueBold: true
    }

    LabelBox {
        objectName: "tumBed"
        target: _lql
        result: "TumBed"
        label: "BED " + _utils.escaped(_lql.Tumor)
        decimals: 2
        valueColor: _theme.AccentMedium
        isValueBold: true
    }

    Label {
        objectName: "repopulationNotes"
        property string reportAs: "reason"
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        text: "Prescription BED, " + _utils.escaped(_lql.Normal) + " (OAR): " + _utils.escaped(_lql.NormRepopulationNote) + "<br>"
              + "Prescription BED, " + _utils.escaped(_lql.Tumor) + ": " + _utils.escaped(_lql.TumRepopulationNote)
    }

    Title {
        objectName: "equivalentDoseTitle"
        text: "Equivalent Dose in " + page.dosePerFraction2 + " Gy Fractions"
    }

    LabelBox {
        objectName: "normEQD"
        target: _lql
        result: "NormEQD"
        label: "EQD<font size=\"2\">" + page.dosePerFraction2 + "</font> " + _utils.escaped(_lql.Normal) + " (OAR)"
        decimals: 2
        valueColor: _theme.AccentMedium
        isValueBold: true
    }

    LabelBox {
        objectName: "tumEQD"
        target: _lql
        result: "TumEQD"
        label: "EQD<font size=\"2\">" + page.dosePerFraction2 + "</font> " + _utils.escaped(_lql.Tumor)
        decimals: 2
        valueColor: _theme.AccentMedium
        isValueBold: true
    }

    Label {
        objectName: "equieffectiveNote"
        property string reportAs: "reason"
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: _lql.EquieffectiveNote
    }

    // The textbook figures clinicians check first: no time factor, no repair
    // term, no linear tail; the prescription's, then schedule 2's as shown.
    Repeater {
        model: [
            { title: "Plain LQ: Prescription, No Time Factor", suffix: "" },
            { title: "Plain LQ: Schedule 2, No Time Factor", suffix: "2" }
        ]

        Column {
            id: plainGroup
            readonly property string suffix: modelData.suffix
            width: parent ? parent.width : 0
            spacing: app.dp8

            Title {
                objectName: "plainLqTitle" + plainGroup.suffix
                text: modelData.title
            }

            Repeater {
                // The prescription's EQD2 has a tile of three decimals up to four digits;
                // the page writes every plain figure with two.
                model: [
                    { name: "normBedLq", result: "NormBedLq", what: "BED ", tissue: _utils.escaped(_lql.Normal) + " (OAR)" },
                    { name: "normEqd2Lq", result: "NormEqd2Lq", what: "EQD<font size=\"2\">2</font> ", tissue: _utils.escaped(_lql.Normal) + " (OAR)" },
                    { name: "tumBedLq", result: "TumBedLq", what: "BED ", tissue: _utils.escaped(_lql.Tumor) },
                    { name: "tumEqd2Lq", result: "TumEqd2Lq", what: "EQD<font size=\"2\">2</font> ", tissue: _utils.escaped(_lql.Tumor) }
                ]

                LabelBox {
                    objectName: modelData.name + plainGroup.suffix
                    width: parent.width
                    target: _lql
                    result: modelData.result + plainGroup.suffix
                    label: modelData.what + modelData.tissue
                    decimals: 2
                }
            }
        }
    }

    Title {
        id: isodoseTitle
        objectName: "isodoseTitle"
        text: "Isodose-Based Methodology"
        buttonVisible: true
    }

    Equation {
        objectName: "isodoseEquation"
        title: "<b>Isodose-Based Morbidity and Mortality</b><br>"
               + "<font color='#A9BACB'>(reproduced with permission of the author)</font>"
        isTitleBold: false
        equationSource: "isodose"
        equationWidth: Math.min(page.width - app.dp32, app.dp315)
        notation: page.isodoseNotation
        state: isodoseTitle.iconState
    }

    LabelBox {
        objectName: "isodoseResult"
        target: _lql
        result: "IsodoseResult"
        valueColor: _theme.AccentMedium
        isValueBold: true
    }

    LabelBox {
        objectName: "isodoseDosePerFraction"
        target: _lql
        result: "IsodoseResultDosePerFraction"
        // Marked where the model finds it beyond a safe size for the organ.
        valueSuffix: _lql.IsodoseDoseTooLarge ? " (too large)" : ""
        valueColor: _theme.AccentMedium
        isValueBold: true
    }

    LabelBox {
        objectName: "isodoseFractions"
        target: _lql
        result: "IsodoseResultFractions"
        valueColor: _theme.AccentMedium
        isValueBold: true
    }

    LabelBox {
        objectName: "isodoseTotalDose"
        target: _lql
        result: "IsodoseResultTotalDose"
        valueColor: _theme.AccentMedium
        isValueBold: true
    }

    LabelBox {
        objectName: "isodoseEndpoint"
        label: "Endpoint " + _utils.escaped(_lql.Normal) + " (OAR)"
        text: _lql.IsodoseEndpointRisk !== "" ? _lql.IsodoseEndpointRisk : "Not available"
    }

    Title {
        id: ntcpTitle
        objectName: "ntcpTitle"
        text: "Normal Tissue Complication Probability"
        buttonVisible: true
    }

    Equation {
        objectName: "ntcpEquation"
        title: "Lyman-Kutcher-Burman NTCP"
        equationSource: "ntcp"
        equationWidth: Math.min(page.width - app.dp32, app.dp210)
        notation: page.ntcpNotation
        state: ntcpTitle.iconState
    }

    BoundRadioButton {
        id: volume
        objectName: "volume"
        text: "Volume " + _utils.escaped(_lql.Normal) + " (OAR)"
        target: _lql
        propertyName: "VolumeCombo"
    }

    LabelBox {
        objectName: "ntcpTD5"
        reportKey: true
        target: _lql
        result: "NtcpTD5"
        label: "Probit at TD<font size=\"2\">5/5</font> " + _utils.escaped(_lql.Normal) + " (OAR)"
        valueColor: _theme.AccentMedium
        isValueBold: true
    }

    Label {
        objectName: "ntcpTD5Note"
        property string reportAs: "reason"
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        text: "The LKB probit with TD<font size='2'>5/5</font> in the place of TD<font size='2'>50</font>: "
              + "it reads 50 % at an EUD equal to TD<font size='2'>5/5</font>. Not a complication probability."
    }

    LabelBox {
        objectName: "ntcpTD50"
        reportKey: true
        target: _lql
        result: "NtcpTD50"
        label: "TD<font size=\"2\">50/5</font> " + _utils.escaped(_lql.Normal) + " (OAR)"
        valueColor: _theme.AccentMedium
        isValueBold: true
    }

    LabelBox {
        objectName: "ntcpEndpoint"
        reportKey: true
        label: "Endpoint " + _utils.escaped(_lql.Normal) + " (OAR)"
        text: _lql.NtcpEndPoint !== "" ? _lql.NtcpEndPoint : "Complications"
    }

    Title {
        text: "Chart Settings"
    }

    ComboBox {
        id: dependent
        objectName: "dependent"
        text: "Dependent variable"
        model: Declared.choices(_lql, "DepCombo")
        Binding { target: dependent; property: "currentIndex"; value: _lql.DepCombo }
        onActivated: {
            _lql.selectDependent(index)
            currentIndex = _lql.DepCombo
        }
    }

    BoundSpinBox {
        id: start
        objectName: "start"
        text: "Start " + page.rangeSuffix
        target: _lql
        propertyName: "Start"
    }

    BoundSpinBox {
        id: end
        objectName: "end"
        text: "End " + page.rangeSuffix
        target: _lql
        propertyName: "End"
    }
}
