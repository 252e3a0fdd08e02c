// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"

// The risk with its 95 % limits, its Monte Carlo uncertainty interval, and the
// chart's independent variable and range.
InputPage {
    id: page


    Title {
        text: "Results"
        isSubTitle: false
    }

    BoundComboBox {
        objectName: "ciFor"
        // Each parameter at one limit of its 95 % interval, then at the other: a
        // range of the two results, not a confidence interval of the risk (the
        // Monte Carlo's uncertainty interval is that).
        // The site's model's parameters; one it lacks, held by the model, is
        // listed after them as what it computes with.
        text: "Parameter-limit range for"
        target: _beir
        propertyName: "CiFor"
    }

    Title {
        objectName: "methodTitle"
        text: app.beirMethodLongName
    }

    LabelBox {
        objectName: "riskHigh"
        visible: app.beirCi
        target: _beir
        result: "ParameterRangeHigh"
        suffix: " " + app.beirMethodUnits
        valueColor: _theme.AccentMedium
        isValueBold: true
    }

    LabelBox {
        objectName: "riskPoint"
        target: _beir
        result: "RiskOrRatePoint"
        suffix: " " + app.beirMethodUnits
        valueColor: _theme.AccentMedium
        isValueBold: true
    }

    LabelBox {
        objectName: "riskLow"
        visible: app.beirCi
        target: _beir
        result: "ParameterRangeLow"
        suffix: " " + app.beirMethodUnits
        valueColor: _theme.AccentMedium
        isValueBold: true
    }

    Label {
        objectName: "riskAges"
        property string reportAs: "reason"
        width: parent.width
        visible: text !== ""
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        text: app.beirMethodAges !== "" ? "Summed " + app.beirMethodAges + ", for the dose entered" : ""
    }

    BeirRiskNote {
        objectName: "riskNote"
        width: parent.width
    }

    BeirHistoryResults {
        objectName: "historyResults"
        width: parent.width
    }

    Title {
        text: "Chart Settings"
    }

    BoundComboBox {
        objectName: "independent"
        text: "Independent variable"
        target: _beir
        propertyName: "IndepCombo"
    }

    // The chart's range is in its variable's unit (years or mSv).
    readonly property string rangeUnit: {
        var entry = Declared.choiceEntries(_beir, "IndepCombo")[_beir.IndepCombo]
        return entry ? entry.unit : ""
    }

    BoundSpinBox {
        objectName: "start"
        visible: _beir.IndepCombo !== Beir.UNCERTAINTY_HISTOGRAM
        text: "Start" + (unit !== "" ? " [" + unit + "]" : "")
        unit: page.rangeUnit
        target: _beir
        propertyName: "Start"
    }

    BoundSpinBox {
        objectName: "end"
        visible: _beir.IndepCombo !== Beir.UNCERTAINTY_HISTOGRAM
        text: "End" + (unit !== "" ? " [" + unit + "]" : "")
        unit: page.rangeUnit
        target: _beir
        propertyName: "End"
    }

    BeirUncertainty {
        objectName: "uncertainty"
        width: parent.width
    }
}
