// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"
import "../../js/Format.js" as Format

// Re-irradiation, the courses: the organ (from the normal-tissue library or
// typed), then each course's dose per fraction and fractions to that organ,
// the interval since the course before, and the recovery allowance.
InputPage {
    id: page

    Title {
        text: "Organ"
        isSubTitle: false
    }

    BoundComboBox {
        objectName: "organ"
        text: "Organ"
        target: _reirradiation
        propertyName: "OrganCombo"
        write: function (row) { _reirradiation.selectOrgan(row) }
    }

    BoundSpinBox {
        objectName: "alphaBeta"
        target: _reirradiation
        propertyName: "AlphaBeta"
    }

    BoundSpinBox {
        objectName: "transitionDose"
        target: _reirradiation
        propertyName: "TransitionDose"
    }

    BoundSpinBox {
        objectName: "gammaAlpha"
        target: _reirradiation
        propertyName: "GammaAlpha"
    }

    Label {
        objectName: "organNote"
        property string reportAs: "note"
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: "Enter the dose the organ received in each course, not the prescription: for the spinal cord, for "
            + "example, its D0.03cc per fraction and the number of fractions."
    }

    Title {
        text: "Courses"
    }

    BoundSpinBox {
        objectName: "courses"
        target: _reirradiation
        propertyName: "Courses"
    }

    Repeater {
        model: [
            { dose: "DosePerFraction1", count: "Fractions1", interval: "", bed: "Bed1", eqd2: "Eqd2_1" },
            { dose: "DosePerFraction2", count: "Fractions2", interval: "IntervalMonths2", bed: "Bed2", eqd2: "Eqd2_2" },
            { dose: "DosePerFraction3", count: "Fractions3", interval: "IntervalMonths3", bed: "Bed3", eqd2: "Eqd2_3" },
            { dose: "DosePerFraction4", count: "Fractions4", interval: "IntervalMonths4", bed: "Bed4", eqd2: "Eqd2_4" },
            { dose: "DosePerFraction5", count: "Fractions5", interval: "IntervalMonths5", bed: "Bed5", eqd2: "Eqd2_5" }
        ]

        Column {
            objectName: "course" + (index + 1)
            visible: index < _reirradiation.Courses
            width: parent.width
            spacing: app.dp8

            Title {
                text: "Course " + (index + 1)
            }
            BoundSpinBox {
                objectName: "dosePerFraction" + (index + 1)
                target: _reirradiation
                propertyName: modelData.dose
            }
            BoundSpinBox {
                objectName: "fractions" + (index + 1)
                target: _reirradiation
                propertyName: modelData.count
            }
            BoundSpinBox {
                objectName: "interval" + (index + 1)
                visible: modelData.interval !== ""
                target: modelData.interval !== "" ? _reirradiation : null
                propertyName: modelData.interval
            }
            LabelBox {
                objectName: "bed" + (index + 1)
                target: _reirradiation
                result: modelData.bed
                label: "BED"
                valueColor: _theme.AccentMedium
                isValueBold: true
            }
            LabelBox {
                objectName: "eqd2" + (index + 1)
                target: _reirradiation
                result: modelData.eqd2
                label: "EQD" + Format.sub("", "2")
                valueColor: _theme.AccentMedium
                isValueBold: true
            }
        }
    }

    Title {
        text: "Recovery Between Courses"
    }

    BoundSpinBox {
        objectName: "recovery"
        target: _reirradiation
        propertyName: "RecoveryPercent"
    }

    Label {
        objectName: "recoveryNote"
        property string reportAs: "note"
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: "The allowance takes this share off the BED of every course before the last. Published evidence "
            + "for recovery between courses exists for few organs (mainly the spinal cord); 0 % is the "
            + "conservative choice."
    }
}
