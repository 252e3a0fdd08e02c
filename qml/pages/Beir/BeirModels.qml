// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"
import "../../js/Core.js" as Core

// The BEIR VII model: cancer site and model, the exposure (a study's dose or a
// typed one, exposure and attained age, sex) and the general settings.
InputPage {
    id: page

    readonly property var categories: _beir.DoseModel.getCategories()
    readonly property bool typedDose: _beir.DoseCombo === 0
    // The dose field's label and unit are the model's; for leukaemia the dose is the bone marrow's.
    readonly property var doseDeclared: Declared.input(_beir, "DoseMsv")
    readonly property string doseLabel: (app.beirLeukemia ? "Bone marrow dose (D')" : doseDeclared.label)
                                        + " [" + doseDeclared.unit + "]"
    readonly property bool siteSetsSex: [BeirEnum.BREAST, BeirEnum.UTERUS, BeirEnum.OVARY, BeirEnum.PROSTATE]
                                        .indexOf(_beir.Cancer) >= 0

    readonly property string notation: [
        "<b><font color='#E8EAED'>Nomenclature</font></b><br>",
        "<i>D</i> = effective dose in Sv, dose to the bone marrow for leukemia; ",
        "DDREF = dose and dose rate reduction factor; ",
        "EAR<font size='2'>T</font>(EAR<font size='2'>A</font>) = target population EAR based on the atom bomb population EAR; ",
        "EAR<font size='2'>T</font>(ERR<font size='2'>A</font>) = target population EAR based on the atom bomb population ERR; ",
        "ERR<font size='2'>A</font> and EAR<font size='2'>A</font> = atom bomb population ERR and EAR; ",
        "ERR<font size='2'>AI</font> and EAR<font size='2'>AI</font>= atom bomb population incidence ERR and EAR; ",
        "ERR<font size='2'>T</font> and EAR<font size='2'>T</font> = target population ERR and EAR; ",
        "ERR<font size='2'>TM</font> and EAR<font size='2'>TM</font>= target population mortality ERR and EAR; ",
        "Excess Absolute Risk, EAR = rate/Sv in 1/(PY*e4-Sv); ",
        "Excess Relative Risk, ERR = risk/Sv in 1/Y-Sv; ",
        "LAR(EAR) = target population LAR based on the atom bomb population EAR (equivalent to w = 0) in 1/(P*e5), for the dose <i>D</i>; ",
        "LAR(ERR) = target population LAR based on the atom bomb population ERR (equivalent to w = 1) in 1/(P*e5), for the dose <i>D</i>; ",
        "LARY = LAR integral including expected years of life remaining (age), in Y/P; ",
        "Latency, <i>L</i> = period between exposure and clinical expression of disease in Y, for solid cancers L = 5 and for leukemia L = 2; ",
        "Lifetime Attributable Risk, LAR = risk from the attained age to and including age 100 in 1/(P*e5), for the dose <i>D</i>; ",
        "<i>P</i> = person; ",
        "<i>S(a)</i> = probability of surviving until age <i>a</i>, percent; ",
        "<i>S(a)</i>/<i>S(e)</i> = probability of surviving to age <i>a</i> conditional on survival to age <i>e</i>, percent; ",
        "<i>Y</i> = years; ",
        "<i>a</i> = attained age in Y; ",
        "dLAR/dY = LAR per Year in 1/PY*e5; ",
        "<i>e</i> = exposure age in Y; ",
        "<i>e^n</i> = e raised to the nth power; ",
        "<i>s</i> = sex; ",
        "<i>t</i> = the time after exposure to a radiation dose <i>D</i> at age <i>e</i>, where <i>t</i> = <i>a</i> - <i>e</i>;  ",
        "<i>w</i> = weighting factor, <i>w</i> is equal to 1 for thyroid, 0 for breast, 0.3 for lung, and 0.7 for other cancers; ",
        "wEAR = weighted logarithmic average excess absolute risk/year in 1/(PYe4-Sv); ",
        "<i>β<font size='2'>s</font></i> = sex-specific dose factor, for ERR in 1/Sv and for EAR in 1/(10,000 patient years Sv); ",
        "<i>γ</i> = per decade exposure age factor in 1/(Y*e1), i.e. 1/decade; ",
        "<i>δ</i> = dependence on time since exposure; ",
        "<i>η</i> = attained age exponent, different <i>η</i> values for age &lt; 50 and ≥ 50 for breast cancer; ",
        "<i>θ</i> = degree of curvature; ",
        "<i>λ</i> = ratio of the sex- and age-specific mortality and incidence rates for the target population per PY in 1/(PY*e4); ",
        "<i>φ</i> = dependence of exposure age on time since exposure."
    ].join("")

    // The study list shows the chosen category's studies.
    function filterStudies() {
        _beirDoseChildProxy.setFilterFixedString(page.categories[_beir.DoseCombo] || "")
    }

    Component.onCompleted: {
        filterStudies()
        if (!Core.inReadOnlyCopy(page))
            _beir.selectStudy(_beir.DoseChildCombo)
    }

    readonly property int doseCategory: _beir.DoseCombo
    onDoseCategoryChanged: filterStudies()

    Title {
        id: title
        objectName: "beirTitle"
        text: "BEIR VII Models"
        isSubTitle: false
        buttonVisible: true
    }

    Equation {
        objectName: "beirEquation"
        equationSource: "beir"
        equationWidth: Math.min(page.width - app.dp32 - app.dp32, app.dp376)
        notation: page.notation
        state: title.iconState
    }

    ComboBox {
        id: site
        objectName: "site"
        text: "Cancer site"
        model: _beir.SourceModel
        textRole: "description"
        reportKey: Declared.isKeyInput(_beir, "Cancer")
        Binding { target: site; property: "currentIndex"; value: _beir.Cancer }
        onActivated: {
            _beir.selectSite(index)
            currentIndex = _beir.Cancer
        }
    }

    BoundComboBox {
        objectName: "method"
        text: "BEIR VII model"
        target: _beir
        propertyName: "Method"
    }

    Title {
        text: "Exposure Information"
    }

    ComboBox {
        id: category
        objectName: "doseCategory"
        text: "Match target dose"
        model: page.categories
        Binding { target: category; property: "currentIndex"; value: _beir.DoseCombo }
        onActivated: {
            _beir.selectDoseCategory(index)
            currentIndex = _beir.DoseCombo
        }
    }

    ComboBox {
        id: study
        objectName: "study"
        visible: !page.typedDose
        text: "Select imaging study"
        model: _beirDoseChildProxy
        textRole: "name"
        Binding { target: study; property: "currentIndex"; value: _beir.DoseChildCombo }
        onActivated: {
            _beir.selectStudy(index)
            currentIndex = _beir.DoseChildCombo
        }
    }

    LabelBox {
        objectName: "studyDose"
        visible: !page.typedDose
        target: _beir
        result: "DoseMsv"
        label: app.beirLeukemia ? "Bone marrow dose (D')" : "Effective dose (D)"
        iconVisible: true
        // The pencil switches to typing the dose.
        onTriggered: _beir.selectDoseCategory(0)
    }

    // The dose in mSv as the model gives it (no float round trip), written
    // through the model's routine; only while shown: a study's dose is never
    // overwritten from here.
    BoundSpinBox {
        id: typedDose
        objectName: "typedDose"
        visible: page.typedDose
        text: page.doseLabel
        decimalsContracted: true
        target: _beir
        propertyName: "DoseMsv"
        write: function (msv) {
            if (typedDose.visible)
                _beir.setDoseMsv(msv)
        }
    }

    BoundSpinBox {
        id: exposureAge
        objectName: "exposureAge"
        target: _beir
        propertyName: "AgeE"
    }

    BoundSpinBox {
        id: attainedAge
        objectName: "attainedAge"
        target: _beir
        propertyName: "Age"
    }

    BoundRadioButton {
        objectName: "gender"
        visible: !page.siteSetsSex
        text: "Sex"
        array: app.sexes
        target: _beir
        propertyName: "Sex"
    }

    // Where the sex field was: what the site set, and that the choice comes back.
    Label {
        objectName: "genderForced"
        property string reportAs: "note"
        width: parent.width
        visible: page.siteSetsSex
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        text: "Sex: " + (app.sexes[_beir.Sex] || "") + ", as the site " + app.beirCancer
              + " sets it; the sex chosen before returns with another site."
    }

    BeirHistory {
        objectName: "history"
        width: parent.width
    }

    Title {
        text: "General Settings"
    }

    BoundSpinBox {
        objectName: "latency"
        target: _beir
        propertyName: "Latency"
    }

    BoundSpinBox {
        objectName: "ddref"
        visible: !app.beirLeukemia
        target: _beir
        propertyName: "Ddref"
    }

    BoundSpinBox {
        objectName: "weight"
        visible: _beir.usesWeight(_beir.Method)
        target: _beir
        propertyName: "W"
    }
}
