// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"

// The prescription (schedule 1): dose, fractions, isodose line, modality with
// its repair settings and interruptions, then the treatment calendar and the
// equieffective schedule 2 in panels below.
InputPage {
    id: page

    // Symbols of the survival model; a second word is the symbol's subscript.
    readonly property var symbols: [
        ["n", "number of fractions [F]"],
        ["n iso", "number of fractions in the equivalent single course regimen [F]"],
        ["d", "dose/fraction [Gy/F]"],
        ["d t", "transition dose/fraction from which the curve of cell survival becomes linear [Gy], where <i>d<font size='2'>t</font> ~ 2 • α/β</i>"],
        ["D iso", "isoeffective total dose of the equivalent single course regimen [Gy]"],
        ["D prol", "dose recovered per day due to proliferation [Gy/d], where <i>D<font size='2'>prol</font> = ln(2) / (α • T<font size='2'>pot</font>)</i>"],
        ["α", "alpha constant for the initial linear component of the survival curve (log cell kill per Gy) [1/Gy]"],
        ["α/β", "dose at which cell killing due to the linear and quadratic components are equal [Gy]"],
        ["γ/α", "LQL gamma/alpha ratio"],
        ["i", "unscheduled interruptions during treatment [d]"],
        ["T", "overall time [d]"],
        ["T k", "kick-off time at which repopulation begins after start of treatment [d]"],
        ["T pot", "potential doubling time [d], also known as effective clonogen doubling time"],
        ["H m", "incomplete repair factor between fractions (in the case of mono-fractionation, the <i>H<font size='2'>m</font></i> factor is null)"],
        ["m", "number of fractions per day [F/d]"],
        ["g", "incomplete repair factor between low dose-rate brachytherapy fractions"],
        ["ϕ", "unrepaired damage parameter"],
        ["μ", "unrepaired damage parameter [1/h]"],
        ["θ", "heaviside step function"]
    ]

    readonly property string notation: "<b><font color='#E8EAED'>Nomenclature</font></b><br>"
        + symbols.map(function (entry) {
            var words = entry[0].split(" ")
            var symbol = words.length > 1 ? words[0] + "<font size='2'>" + words[1] + "</font>" : words[0]
            return "<i>" + symbol + "</i> = " + entry[1]
        }).join("; ") + "."

    Title {
        id: title
        objectName: "prescriptionTitle"
        text: "Prescription"
        isSubTitle: false
        buttonVisible: true
    }

    Equation {
        objectName: "lqlEquation"
        title: "LQL Cell Survival Model"
        equationSource: "lql"
        equationWidth: Math.min(page.width - app.dp32, app.dp420)
        notation: page.notation
        state: title.iconState
    }

    BoundSpinBox {
        id: dosePerFraction
        objectName: "dosePerFraction"
        target: _lql
        propertyName: "DosePerFraction"
    }

    BoundSpinBox {
        id: fractions
        objectName: "fractions"
        target: _lql
        propertyName: "Fractions"
    }

    LabelBox {
        objectName: "totalDose"
        target: _lql
        result: "TotalDose"
        // Two decimals here, the tile's four digits up to three.
        label: "Total dose (D)"
        decimals: 2
    }

    BoundSpinBox {
        id: isodose
        objectName: "isodosePrescription"
        target: _lql
        propertyName: "IsodosePrescription"
    }

    LqlRepairSettings {}

    BoundSpinBox {
        id: gaps
        objectName: "gaps"
        target: _lql
        propertyName: "Gaps"
    }

    CollapsibleButton {
        objectName: "calendarPanel"
        text: "Calendar"
        source: "LqlCalendar.qml"
        state: "opened"
    }

    CollapsibleButton {
        objectName: "equieffectivePanel"
        text: "Equieffective Dose"
        source: "LqlEquieffectiveDose.qml"
    }

    // Links to the calculators that go on from this prescription: each carries
    // the schedule and the tissues across by its own model routine.
    Flow {
        objectName: "links"
        width: parent.width
        spacing: app.dp8

        Button {
            objectName: "sumWithEarlierCourse"
            text: "Sum with an earlier course\u2026"
            onTriggered: {
                app.openLinkedCalculator("Re-irradiation", function () { _reirradiation.takeLqlSchedule(_lql) })
            }
        }
        Button {
            objectName: "makeUpGap"
            text: "Make up a gap\u2026"
            onTriggered: {
                app.openLinkedCalculator("Treatment Gaps", function () { _treatmentGaps.takeLqlSchedule(_lql) })
            }
        }
    }
}
