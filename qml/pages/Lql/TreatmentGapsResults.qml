// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"
import "../../js/Format.js" as Format

// Treatment gaps, the results: the plan's BEDs, the gap not made up, the
// three ways of making it up with the tumour's and the organ's BED and the
// end date of each, the warning for the organ and the published guidance.
InputPage {
    id: page

    function dateText(date) {
        var text = Qt.formatDate(date, "yyyy-MM-dd")
        return text !== "" ? text : "n/a"
    }

    Title {
        text: "Results"
        isSubTitle: false
    }

    Title { text: "Plan" }

    LabelBox {
        objectName: "planTumourBed"
        target: _treatmentGaps
        result: "PlanTumourBed"
        label: "Tumour BED"
        decimals: 2
        valueColor: _theme.AccentMedium
        isValueBold: true
    }
    LabelBox {
        objectName: "planOrganBed"
        target: _treatmentGaps
        result: "PlanOrganBed"
        label: _treatmentGaps.Organ + " BED"
        decimals: 2
        valueColor: _theme.AccentMedium
        isValueBold: true
    }
    LabelBox { objectName: "planEndDate"; label: "Last fraction"; text: page.dateText(_treatmentGaps.PlanEndDate) }

    Title { text: "Gap Not Made Up" }

    LabelBox {
        objectName: "uncompensatedTumourBed"
        target: _treatmentGaps
        result: "UncompensatedTumourBed"
        label: "Tumour BED"
        decimals: 2
    }
    LabelBox {
        objectName: "uncompensatedEndDate"
        label: "Last fraction"
        text: page.dateText(_treatmentGaps.UncompensatedEndDate)
    }
    Label {
        objectName: "tumourNote"
        property string reportAs: "reason"
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: _treatmentGaps.TumourNote
    }

    Title { text: "1. On Time, Planned Dose per Fraction" }

    LabelBox {
        objectName: "onTimeWeekend"
        target: _treatmentGaps
        result: "OnTimeWeekendFractions"
        label: "Fractions on days off"
        na: !_treatmentGaps.OnTimeFeasible
    }
    LabelBox {
        objectName: "onTimeTwiceDaily"
        target: _treatmentGaps
        result: "OnTimeTwiceDailyDays"
        label: "Days with two fractions (" + Format.fixed(_treatmentGaps.InterfractionHours, 1) + " h apart)"
        na: !_treatmentGaps.OnTimeFeasible
    }
    LabelBox { objectName: "onTimeEndDate"; label: "Last fraction"; text: page.dateText(_treatmentGaps.OnTimeEndDate) }
    LabelBox {
        objectName: "onTimeTumourBed"
        target: _treatmentGaps
        result: "OnTimeTumourBed"
        label: "Tumour BED"
        valueColor: _theme.AccentMedium
        isValueBold: true
    }
    LabelBox {
        objectName: "onTimeOrganBed"
        target: _treatmentGaps
        result: "OnTimeOrganBed"
        label: _treatmentGaps.Organ + " BED"
        suffix: _treatmentGaps.OnTimeOrganWarning ? " (raised)" : ""
        decimals: 2
        labelColor: _treatmentGaps.OnTimeOrganWarning ? _theme.AccentMedium : _theme.TextDark
    }
    Label {
        objectName: "onTimeNote"
        property string reportAs: "reason"
        visible: text !== ""
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: _treatmentGaps.OnTimeNote
    }

    Title { text: "2. On Time, Higher Dose per Fraction" }

    LabelBox {
        objectName: "higherDoseFractions"
        target: _treatmentGaps
        result: "HigherDoseFractions"
        label: "Fractions left after the gap"
    }
    LabelBox {
        objectName: "higherDosePerFraction"
        target: _treatmentGaps
        result: "HigherDosePerFraction"
        label: "Their dose/fraction"
        decimals: 3
        valueColor: _theme.AccentMedium
        isValueBold: true
    }
    LabelBox {
        objectName: "higherDoseEndDate"
        label: "Last fraction"
        text: page.dateText(_treatmentGaps.HigherDoseEndDate)
    }
    LabelBox {
        objectName: "higherDoseTumourBed"
        target: _treatmentGaps
        result: "HigherDoseTumourBed"
        label: "Tumour BED"
        valueColor: _theme.AccentMedium
        isValueBold: true
    }
    LabelBox {
        objectName: "higherDoseOrganBed"
        target: _treatmentGaps
        result: "HigherDoseOrganBed"
        label: _treatmentGaps.Organ + " BED"
        suffix: _treatmentGaps.HigherDoseOrganWarning ? " (raised)" : ""
        labelColor: _treatmentGaps.HigherDoseOrganWarning ? _theme.AccentMedium : _theme.TextDark
    }
    Label {
        objectName: "higherDoseNote"
        property string reportAs: "reason"
        visible: text !== ""
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: _treatmentGaps.HigherDoseNote
    }

    Title { text: "3. Extra Fractions, Planned Dose per Fraction" }

    LabelBox {
        objectName: "extraFractions"
        target: _treatmentGaps
        result: "ExtraFractions"
        label: "Fractions added"
        na: _treatmentGaps.ExtraFractionsNote !== ""
        valueColor: _theme.AccentMedium
        isValueBold: true
    }
    LabelBox {
        objectName: "extraFractionsEndDate"
        label: "Last fraction"
        text: page.dateText(_treatmentGaps.ExtraFractionsEndDate)
    }
    LabelBox {
        objectName: "extraFractionsTumourBed"
        target: _treatmentGaps
        result: "ExtraFractionsTumourBed"
        label: "Tumour BED"
        valueColor: _theme.AccentMedium
        isValueBold: true
    }
    LabelBox {
        objectName: "extraFractionsOrganBed"
        target: _treatmentGaps
        result: "ExtraFractionsOrganBed"
        label: _treatmentGaps.Organ + " BED"
        suffix: _treatmentGaps.ExtraFractionsOrganWarning ? " (raised)" : ""
        labelColor: _treatmentGaps.ExtraFractionsOrganWarning ? _theme.AccentMedium : _theme.TextDark
    }
    Label {
        objectName: "extraFractionsNote"
        property string reportAs: "reason"
        visible: text !== ""
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: _treatmentGaps.ExtraFractionsNote
    }

    Label {
        objectName: "organWarning"
        property string reportAs: "reason"
        visible: text !== ""
        width: parent.width
        color: _theme.AccentMedium
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: _treatmentGaps.OrganWarning
    }

    Title { text: "Guidance" }

    Label {
        objectName: "guidance"
        property string reportAs: "reason"
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: _treatmentGaps.Guidance
    }

    Title { text: "Chart Settings" }

    BoundSpinBox {
        objectName: "start"
        text: "Start days missed"
        target: _treatmentGaps
        propertyName: "Start"
    }

    BoundSpinBox {
        objectName: "end"
        text: "End days missed"
        target: _treatmentGaps
        propertyName: "End"
    }
}
