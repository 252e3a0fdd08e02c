// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"
import "../../js/Format.js" as Format

// Treatment gaps, the results: the plan's BEDs, the gap not made up, the
// three ways of making it up with the tumour's and the organ's BED and the
// end date of each, the warning for the organ and the published guidance.
InputPage {
    id: page

    readonly property string tumourUnit: "[" + Format.sub("Gy", Format.fixed(_treatmentGaps.TumourAlphaBeta, 2)) + "]"
    readonly property string organUnit: "[" + Format.sub("Gy", Format.fixed(_treatmentGaps.OrganAlphaBeta, 2)) + "]"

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
        label: "Tumour BED " + page.tumourUnit
        text: Format.fixed(_treatmentGaps.PlanTumourBed, 2)
        valueColor: _theme.AccentMedium
        isValueBold: true
    }
    LabelBox {
        objectName: "planOrganBed"
        label: _treatmentGaps.Organ + " BED " + page.organUnit
        text: Format.fixed(_treatmentGaps.PlanOrganBed, 2)
        valueColor: _theme.AccentMedium
        isValueBold: true
    }
    LabelBox { objectName: "planEndDate"; label: "Last fraction"; text: page.dateText(_treatmentGaps.PlanEndDate) }

    Title { text: "Gap Not Made Up" }

    LabelBox {
        objectName: "uncompensatedTumourBed"
        label: "Tumour BED " + page.tumourUnit
        text: Format.fixed(_treatmentGaps.UncompensatedTumourBed, 2)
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
        label: "Fractions on days off"
        text: _treatmentGaps.OnTimeFeasible ? Format.fixed(_treatmentGaps.OnTimeWeekendFractions, 0) : "n/a"
    }
    LabelBox {
        objectName: "onTimeTwiceDaily"
        label: "Days with two fractions (" + Format.fixed(_treatmentGaps.InterfractionHours, 1) + " h apart)"
        text: _treatmentGaps.OnTimeFeasible ? Format.fixed(_treatmentGaps.OnTimeTwiceDailyDays, 0) : "n/a"
    }
    LabelBox { objectName: "onTimeEndDate"; label: "Last fraction"; text: page.dateText(_treatmentGaps.OnTimeEndDate) }
    LabelBox {
        objectName: "onTimeTumourBed"
        label: "Tumour BED " + page.tumourUnit
        text: Format.fixed(_treatmentGaps.OnTimeTumourBed, 2)
        valueColor: _theme.AccentMedium
        isValueBold: true
    }
    LabelBox {
        objectName: "onTimeOrganBed"
        label: _treatmentGaps.Organ + " BED " + page.organUnit + (_treatmentGaps.OnTimeOrganWarning ? " (raised)" : "")
        labelColor: _treatmentGaps.OnTimeOrganWarning ? _theme.AccentMedium : _theme.TextDark
        text: Format.fixed(_treatmentGaps.OnTimeOrganBed, 2)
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
        label: "Fractions left after the gap"
        text: Format.fixed(_treatmentGaps.HigherDoseFractions, 0)
    }
    LabelBox {
        objectName: "higherDosePerFraction"
        label: "Their dose/fraction [Gy/F]"
        text: Format.fixed(_treatmentGaps.HigherDosePerFraction, 3)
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
        label: "Tumour BED " + page.tumourUnit
        text: Format.fixed(_treatmentGaps.HigherDoseTumourBed, 2)
        valueColor: _theme.AccentMedium
        isValueBold: true
    }
    LabelBox {
        objectName: "higherDoseOrganBed"
        label: _treatmentGaps.Organ + " BED " + page.organUnit
            + (_treatmentGaps.HigherDoseOrganWarning ? " (raised)" : "")
        labelColor: _treatmentGaps.HigherDoseOrganWarning ? _theme.AccentMedium : _theme.TextDark
        text: Format.fixed(_treatmentGaps.HigherDoseOrganBed, 2)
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
        label: "Fractions added"
        text: _treatmentGaps.ExtraFractionsNote === "" ? Format.fixed(_treatmentGaps.ExtraFractions, 0) : "n/a"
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
        label: "Tumour BED " + page.tumourUnit
        text: Format.fixed(_treatmentGaps.ExtraFractionsTumourBed, 2)
        valueColor: _theme.AccentMedium
        isValueBold: true
    }
    LabelBox {
        objectName: "extraFractionsOrganBed"
        label: _treatmentGaps.Organ + " BED " + page.organUnit
            + (_treatmentGaps.ExtraFractionsOrganWarning ? " (raised)" : "")
        labelColor: _treatmentGaps.ExtraFractionsOrganWarning ? _theme.AccentMedium : _theme.TextDark
        text: Format.fixed(_treatmentGaps.ExtraFractionsOrganBed, 2)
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
