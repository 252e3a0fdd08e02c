// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"
import "../../js/Format.js" as Format

// Re-irradiation, the results: the cumulative BED and EQD2 with and without
// the recovery allowance, the organ's limit and what remains before it, the
// spinal cord rule, and the chart's variable and range.
InputPage {
    id: page

    function met(value) { return value ? "met" : "not met" }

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
        text: _reirradiation.ModelInUse
    }

    LabelBox {
        objectName: "cumulativeBed"
        target: _reirradiation
        result: "CumulativeBed"
        decimals: 2
        valueColor: _theme.AccentMedium
        isValueBold: true
    }

    LabelBox {
        objectName: "cumulativeEqd2"
        target: _reirradiation
        result: "CumulativeEqd2"
        decimals: 2
        valueColor: _theme.AccentMedium
        isValueBold: true
    }

    LabelBox {
        objectName: "cumulativeBedRecovered"
        target: _reirradiation
        result: "CumulativeBedRecovered"
    }

    LabelBox {
        objectName: "cumulativeEqd2Recovered"
        target: _reirradiation
        result: "CumulativeEqd2Recovered"
        label: "Cumulative EQD" + Format.sub("", "2") + " with " + Format.fixed(_reirradiation.RecoveryPercent, 0) + " % recovery"
        decimals: 2
    }

    Title {
        text: "Cumulative Limit"
    }

    BoundSwitch {
        objectName: "usePublishedLimit"
        visible: _reirradiation.PublishedLimitExists
        text: "Use the published limit"
        target: _reirradiation
        propertyName: "UsePublishedLimit"
    }

    BoundSpinBox {
        objectName: "limit"
        visible: !(_reirradiation.PublishedLimitExists && _reirradiation.UsePublishedLimit)
        target: _reirradiation
        propertyName: "LimitEqd2"
    }

    LabelBox {
        objectName: "limitInUse"
        target: _reirradiation
        result: "LimitEqd2InUse"
        label: "Limit in use, EQD" + Format.sub("", "2")
        decimals: 2
    }

    Label {
        objectName: "limitSource"
        property string reportAs: "reason"
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: "Limit: " + _reirradiation.LimitSource
    }

    LabelBox {
        objectName: "remainingEqd2"
        target: _reirradiation
        result: "RemainingEqd2"
        label: "Remaining EQD" + Format.sub("", "2") + " before the limit"
        decimals: 2
        valueColor: _theme.AccentMedium
        isValueBold: true
    }

    BoundSpinBox {
        objectName: "remainingFractions"
        target: _reirradiation
        propertyName: "RemainingFractions"
    }

    LabelBox {
        objectName: "remainingDosePerFraction"
        target: _reirradiation
        result: "RemainingDosePerFraction"
    }

    Label {
        objectName: "remainingNote"
        property string reportAs: "reason"
        visible: text !== ""
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: _reirradiation.RemainingNote
    }

    LabelBox {
        objectName: "lastCourseMax"
        target: _reirradiation
        result: "LastCourseMaxDosePerFraction"
    }

    Label {
        objectName: "lastCourseNote"
        property string reportAs: "reason"
        visible: text !== ""
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: _reirradiation.LastCourseNote
    }

    Title {
        text: "Spinal Cord Rule (Nieder et al.)"
        visible: _reirradiation.CordRuleApplies
    }

    LabelBox {
        objectName: "cordCumulative"
        visible: _reirradiation.CordRuleApplies
        label: "Cumulative BED " + Format.fixed(_reirradiation.CordCumulativeBed, 2) + " ≤ 135.5 Gy" + Format.sub("", "2")
        text: page.met(_reirradiation.CordCumulativeMet)
        valueColor: _reirradiation.CordCumulativeMet ? _theme.Text : _theme.AccentMedium
        isValueBold: true
    }

    LabelBox {
        objectName: "cordCourse"
        visible: _reirradiation.CordRuleApplies
        label: "Largest course BED " + Format.fixed(_reirradiation.CordMaxCourseBed, 2) + " ≤ 98 Gy" + Format.sub("", "2")
        text: page.met(_reirradiation.CordCourseMet)
        valueColor: _reirradiation.CordCourseMet ? _theme.Text : _theme.AccentMedium
        isValueBold: true
    }

    LabelBox {
        objectName: "cordInterval"
        visible: _reirradiation.CordRuleApplies
        label: "Shortest interval " + Format.fixed(_reirradiation.CordShortestIntervalMonths, 1) + " ≥ 6 months"
        text: page.met(_reirradiation.CordIntervalMet)
        valueColor: _reirradiation.CordIntervalMet ? _theme.Text : _theme.AccentMedium
        isValueBold: true
    }

    Label {
        objectName: "cordSummary"
        property string reportAs: "reason"
        visible: _reirradiation.CordRuleApplies
        width: parent.width
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: _reirradiation.CordRuleSummary
    }

    Label {
        objectName: "cordNote"
        property string reportAs: "reason"
        visible: _reirradiation.CordRuleApplies
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: _reirradiation.CordRuleNote
    }

    Title {
        text: "Chart Settings"
    }

    BoundComboBox {
        objectName: "indep"
        text: "Independent variable"
        target: _reirradiation
        propertyName: "IndepCombo"
        write: function (index) { _reirradiation.selectIndep(index) }
    }

    BoundSpinBox {
        objectName: "start"
        text: "Start"
        target: _reirradiation
        propertyName: "Start"
    }

    BoundSpinBox {
        objectName: "end"
        text: "End"
        target: _reirradiation
        propertyName: "End"
    }
}
