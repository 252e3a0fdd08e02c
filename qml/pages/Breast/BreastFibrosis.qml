// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"

// Breast fibrosis risk: the patient and treatment factors, both 10-year
// risks, and the chart's independent variable and range.
InputPage {
    id: page

    // The chart's variable as the model labels it, in lower case after "Start ".
    readonly property string chartVariable: _breastFibrosis.IndepLabel.charAt(0).toLowerCase()
                                            + _breastFibrosis.IndepLabel.slice(1)

    BoundSpinBox {
        objectName: "age"
        target: _breastFibrosis
        propertyName: "Age"
    }

    BoundSwitch {
        objectName: "haematoma"
        text: "Haematoma"
        target: _breastFibrosis
        propertyName: "Haematoma"
    }

    BoundSwitch {
        objectName: "oedema"
        text: "Oedema"
        target: _breastFibrosis
        propertyName: "Oedema"
    }

    BoundComboBox {
        objectName: "menopause"
        text: "Menopausal status"
        target: _breastFibrosis
        propertyName: "MenopauseCombo"
    }

    // Tamoxifen counts only after the menopause; hidden, the model keeps it.
    BoundSwitch {
        objectName: "tamoxifen"
        visible: _breastFibrosis.MenopauseCombo === BreastFibrosis.POSTMENOPAUSE
        text: "Tamoxifen"
        target: _breastFibrosis
        propertyName: "Tamoxifen"
    }

    BoundSwitch {
        objectName: "chemotherapy"
        text: "Concomitant chemotherapy"
        target: _breastFibrosis
        propertyName: "Chemotherapy"
    }

    BoundComboBox {
        objectName: "radiationQuality"
        text: "Radiation quality WBI"
        target: _breastFibrosis
        propertyName: "RadiationQualityCombo"
    }

    BoundComboBox {
        objectName: "boostType"
        text: "Type of boost"
        target: _breastFibrosis
        propertyName: "BoostTypeCombo"
    }

    BoundSpinBox {
        objectName: "electronBeam"
        visible: _breastFibrosis.BoostTypeCombo === BreastFibrosis.ELECTRON_BEAM
        target: _breastFibrosis
        propertyName: "ElectronBeam"
    }

    BoundSwitch {
        objectName: "maxDoseKnown"
        text: "Maximum WBI dose known"
        target: _breastFibrosis
        propertyName: "MaxDoseKnown"
    }

    BoundSpinBox {
        objectName: "maxDose"
        visible: _breastFibrosis.MaxDoseKnown
        target: _breastFibrosis
        propertyName: "MaxDose"
    }

    Title {
        text: "10-Year Breast Fibrosis Risk after RT"
    }

    LabelBox {
        objectName: "riskBoost"
        target: _breastFibrosis
        result: "RiskBoost"
        label: "With boost"
        suffix: _breastFibrosis.BoostValid ? "" : " (invalid)"
        decimals: 2
        labelColor: _breastFibrosis.BoostValid ? _theme.TextDark : _theme.AccentMedium
        valueColor: _theme.AccentMedium
        isValueBold: true
    }

    LabelBox {
        objectName: "riskNoBoost"
        target: _breastFibrosis
        result: "RiskNoBoost"
        label: "Without boost"
        decimals: 2
        valueColor: _theme.AccentMedium
        isValueBold: true
    }

    Title {
        text: "Chart Settings"
    }

    // The variables the model offers now (electron energy only for an electron
    // boost, the maximum dose only while it is known), each with its enum value.
    BoundComboBox {
        objectName: "indep"
        text: "Independent variable"
        model: _breastFibrosis.IndepLabels
        values: _breastFibrosis.IndepValues
        target: _breastFibrosis
        propertyName: "IndepCombo"
    }

    BoundSpinBox {
        objectName: "start"
        text: "Start " + page.chartVariable
        target: _breastFibrosis
        propertyName: "Start"
    }

    BoundSpinBox {
        objectName: "end"
        text: "End " + page.chartVariable
        target: _breastFibrosis
        propertyName: "End"
    }
}
