// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// Head and neck cancer: conditional survival; the chart in months by default.
InputPage {
    VizoSpinBox { target: _vizoCondSurvNeck; propertyName: "Age" }
    VizoInputWarning { target: _vizoCondSurvNeck }
    VizoGender { target: _vizoCondSurvNeck }
    VizoCombo { text: "Race"; target: _vizoCondSurvNeck; name: "Race" }
    VizoCombo { text: "Site"; target: _vizoCondSurvNeck; name: "Site" }
    VizoCombo { text: "Stage"; target: _vizoCondSurvNeck; name: "Stage" }
    VizoCombo { text: "Histologic grade"; target: _vizoCondSurvNeck; name: "Grade" }

    VizoConditional { target: _vizoCondSurvNeck }

    // Months past 60 would read beyond the baseline table.
    VizoChartSettings { target: _vizoCondSurvNeck; independent: true }
}
