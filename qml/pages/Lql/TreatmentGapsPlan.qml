// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// Treatment gaps, the plan and the gap: the planned schedule and its dates,
// the tumour and the organ at risk (library rows whose values can be typed),
// the fractions given before the gap and the treatment days missed.
InputPage {
    id: page

    function dateText(date) {
        var text = Qt.formatDate(date, "yyyy-MM-dd")
        return text !== "" ? text : "n/a"
    }

    Title {
        text: "Planned Schedule"
        isSubTitle: false
    }

    BoundSpinBox {
        objectName: "dosePerFraction"
        target: _treatmentGaps
        propertyName: "DosePerFraction"
    }

    BoundSpinBox {
        objectName: "fractions"
        target: _treatmentGaps
        propertyName: "Fractions"
    }

    BoundSpinBox {
        objectName: "fractionsPerWeek"
        target: _treatmentGaps
        propertyName: "FractionsPerWeek"
    }

    Label {
        objectName: "weekNote"
        property string reportAs: "note"
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: "Treatment days are the first days of each week from Monday (5: Monday to Friday), one fraction a "
            + "day; the course starts on the first of them on or after the start date."
    }

    CollapsibleButton {
        objectName: "calendarPanel"
        text: "Start Date"
        source: "TreatmentGapsCalendar.qml"
    }

    LabelBox {
        objectName: "planStart"
        label: "First fraction"
        text: page.dateText(_treatmentGaps.PlanStartDate)
    }

    LabelBox {
        objectName: "planEnd"
        label: "Planned last fraction"
        text: page.dateText(_treatmentGaps.PlanEndDate)
    }

    LabelBox {
        objectName: "planDays"
        target: _treatmentGaps
        result: "PlanOverallDays"
    }

    Title {
        text: "Tumour"
    }

    BoundComboBox {
        objectName: "tumour"
        text: "Tumour"
        target: _treatmentGaps
        propertyName: "TumourCombo"
        write: function (row) { _treatmentGaps.selectTumour(row) }
    }

    BoundSpinBox { objectName: "tumourAlphaBeta"; target: _treatmentGaps; propertyName: "TumourAlphaBeta" }
    BoundSpinBox { objectName: "tumourKickOffTime"; target: _treatmentGaps; propertyName: "TumourKickOffTime" }
    BoundSpinBox {
        objectName: "tumourDoseRecoveredPerDay"
        target: _treatmentGaps
        propertyName: "TumourDoseRecoveredPerDay"
    }
    BoundSpinBox { objectName: "tumourTransitionDose"; target: _treatmentGaps; propertyName: "TumourTransitionDose" }
    BoundSpinBox { objectName: "tumourGammaAlpha"; target: _treatmentGaps; propertyName: "TumourGammaAlpha" }
    BoundSpinBox { objectName: "tumourRepairHalfTime"; target: _treatmentGaps; propertyName: "TumourRepairHalfTime" }

    Title {
        text: "Organ at Risk"
    }

    BoundComboBox {
        objectName: "organ"
        text: "Organ at Risk"
        target: _treatmentGaps
        propertyName: "OrganCombo"
        write: function (row) { _treatmentGaps.selectOrgan(row) }
    }

    BoundSpinBox { objectName: "organAlphaBeta"; target: _treatmentGaps; propertyName: "OrganAlphaBeta" }
    BoundSpinBox { objectName: "organTransitionDose"; target: _treatmentGaps; propertyName: "OrganTransitionDose" }
    BoundSpinBox { objectName: "organGammaAlpha"; target: _treatmentGaps; propertyName: "OrganGammaAlpha" }
    BoundSpinBox { objectName: "organRepairHalfTime"; target: _treatmentGaps; propertyName: "OrganRepairHalfTime" }

    Label {
        objectName: "organNote"
        property string reportAs: "note"
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: "The organ's BED takes no credit for repopulation (late effects do not depend on the overall time); "
            + "its repair half time counts for two fractions a day."
    }

    Title {
        text: "The Gap"
    }

    BoundSpinBox {
        objectName: "fractionsDelivered"
        target: _treatmentGaps
        propertyName: "FractionsDelivered"
    }

    BoundSpinBox {
        objectName: "gapDays"
        target: _treatmentGaps
        propertyName: "GapDays"
    }

    LabelBox {
        objectName: "resumeDate"
        label: "Treatment resumes"
        text: page.dateText(_treatmentGaps.ResumeDate)
    }

    BoundSwitch {
        objectName: "weekendTreatment"
        text: "Way 1 may treat on days off"
        target: _treatmentGaps
        propertyName: "WeekendTreatment"
    }

    BoundSpinBox {
        objectName: "interfractionHours"
        target: _treatmentGaps
        propertyName: "InterfractionHours"
    }
}
