// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"

// Ipsilateral breast relapse: the patient and tumour factors, both 10-year
// relapse-free probabilities, and the chart's independent variable and range.
InputPage {
    id: page

    readonly property string indepText: Declared.choiceLabel(_breastRelapse, "IndepCombo", _breastRelapse.IndepCombo)
    readonly property string chartVariable: indepText.charAt(0).toLowerCase() + indepText.slice(1)

    BoundSpinBox {
        objectName: "age"
        target: _breastRelapse
        propertyName: "Age"
    }

    BoundSpinBox {
        objectName: "diameter"
        target: _breastRelapse
        propertyName: "Diameter"
    }

    BoundSwitch {
        objectName: "tamoxifen"
        text: "Tamoxifen"
        target: _breastRelapse
        propertyName: "Tamoxifen"
    }

    BoundSwitch {
        objectName: "chemotherapy"
        text: "Chemotherapy"
        target: _breastRelapse
        propertyName: "Chemotherapy"
    }

    BoundSwitch {
        objectName: "dcis"
        text: "Peritumoral DCIS"
        target: _breastRelapse
        propertyName: "Dcis"
    }

    BoundComboBox {
        objectName: "grade"
        text: "Histologic grade"
        target: _breastRelapse
        propertyName: "GradeCombo"
    }

    Title {
        text: "10-Year IBR-Free Probability"
    }

    LabelBox {
        objectName: "riskBoost"
        target: _breastRelapse
        result: "RiskBoost"
        label: "With boost"
        decimals: 2
        valueColor: _theme.AccentMedium
        isValueBold: true
    }

    LabelBox {
        objectName: "riskNoBoost"
        target: _breastRelapse
        result: "RiskNoBoost"
        label: "Without boost"
        decimals: 2
        valueColor: _theme.AccentMedium
        isValueBold: true
    }

    Title {
        text: "Chart Settings"
    }

    BoundComboBox {
        objectName: "indep"
        text: "Independent variable"
        target: _breastRelapse
        propertyName: "IndepCombo"
    }

    BoundSpinBox {
        objectName: "start"
        text: "Start " + page.chartVariable
        target: _breastRelapse
        propertyName: "Start"
    }

    BoundSpinBox {
        objectName: "end"
        text: "End " + page.chartVariable
        target: _breastRelapse
        propertyName: "End"
    }
}
