// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"

// The plan's schedule and the dose each bin is converted to, the dose and
// volume points asked for, and the chart.
InputPage {
    id: page

    Title {
        text: "Schedule"
        isSubTitle: false
    }

    BoundSpinBox {
        objectName: "fractions"
        target: _dvh
        propertyName: "Fractions"
    }

    BoundSpinBox {
        objectName: "prescriptionDose"
        target: _dvh
        propertyName: "PrescriptionDose"
    }

    BoundComboBox {
        objectName: "conversion"
        text: "Dose shown as"
        target: _dvh
        propertyName: "ConversionCombo"
    }

    BoundSpinBox {
        objectName: "referenceDosePerFraction"
        visible: _dvh.ConversionCombo === Dvh.EQD
        target: _dvh
        propertyName: "ReferenceDosePerFraction"
    }

    Label {
        objectName: "conversionNote"
        property string reportAs: "note"
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        text: "Each bin's physical dose, given in equal fractions, is converted with the LQ-L relation of the "
              + "Dose Fractionation calculator (linear above the transition dose), with no repair or "
              + "repopulation terms: a histogram says nothing of the treatment's timing."
    }

    Title {
        text: "Dose and Volume Points"
    }

    BoundSpinBox {
        objectName: "volumePercent"
        target: _dvh
        propertyName: "VolumePercent"
    }

    BoundSpinBox {
        objectName: "doseLevel"
        target: _dvh
        propertyName: "DoseLevel"
    }

    BoundSpinBox {
        objectName: "volumeCc"
        target: _dvh
        propertyName: "VolumeCc"
    }

    Title {
        text: "Dose Constraints"
    }

    BoundComboBox {
        objectName: "constraintMode"
        text: "Other fractionations"
        target: _dvh
        propertyName: "ConstraintCombo"
    }

    Label {
        objectName: "constraintNote"
        property string reportAs: "note"
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        text: "Published constraints (QUANTEC 2010, AAPM TG-101 2010, HyTEC 2021, UK SABR 2022) for each "
              + "structure's organ. A plan of 1.8 to 2 Gy per fraction takes the conventionally fractionated "
              + "ones as stated; a constraint stated for another number of fractions is converted to the "
              + "plan's by the linear-quadratic model, D (1 + D / (n α/β)) equal, at the structure's α/β "
              + "(Structures page), taking of a set's rows for one organ and figure the one stated for "
              + "the nearest number of fractions; or left out. Rows stated as a dose and its risk are risk points, never "
              + "passed or failed."
    }

    Title {
        text: "Chart Settings"
    }

    BoundComboBox {
        objectName: "chart"
        text: "Chart"
        target: _dvh
        propertyName: "ChartCombo"
    }

    BoundSpinBox {
        objectName: "start"
        // Both charts run over a dose: the declared unit.
        text: (_dvh.ChartCombo === Dvh.NTCP ? "Start TD50" : "Start dose") + " [" + unit + "]"
        target: _dvh
        propertyName: "Start"
    }

    BoundSpinBox {
        objectName: "end"
        text: (_dvh.ChartCombo === Dvh.NTCP ? "End TD50" : "End dose") + " [" + unit + "]"
        target: _dvh
        propertyName: "End"
    }
}
