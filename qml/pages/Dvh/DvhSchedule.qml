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

    BoundComboBox {
        objectName: "conversion"
        text: "Dose shown as"
        model: _dvh.getConversionModel()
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

    Title {
        text: "Chart Settings"
    }

    BoundComboBox {
        objectName: "chart"
        text: "Chart"
        model: _dvh.getChartModel()
        target: _dvh
        propertyName: "ChartCombo"
    }

    BoundSpinBox {
        objectName: "start"
        text: _dvh.ChartCombo === Dvh.NTCP ? "Start TD50 [Gy]" : "Start dose [Gy]"
        target: _dvh
        propertyName: "Start"
    }

    BoundSpinBox {
        objectName: "end"
        text: _dvh.ChartCombo === Dvh.NTCP ? "End TD50 [Gy]" : "End dose [Gy]"
        target: _dvh
        propertyName: "End"
    }
}
