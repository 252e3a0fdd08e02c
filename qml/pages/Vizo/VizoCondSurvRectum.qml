// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// Rectal cancer: conditional survival; the chart in months by default.
InputPage {
    VizoSpinBox { target: _vizoCondSurvRectum; propertyName: "Age" }
    VizoInputWarning { target: _vizoCondSurvRectum }
    VizoGender { target: _vizoCondSurvRectum }
    VizoCombo { text: "Race"; target: _vizoCondSurvRectum; name: "Race" }
    VizoCombo { text: "Stage"; target: _vizoCondSurvRectum; name: "Stage" }

    VizoConditional { target: _vizoCondSurvRectum }

    VizoChartSettings { target: _vizoCondSurvRectum; independent: true }
}
