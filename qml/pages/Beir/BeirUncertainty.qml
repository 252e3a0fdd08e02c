// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"

// The Monte Carlo uncertainty of the risk: the switch, the run's settings, the
// dose distribution with the parameters it needs, the sources drawn, and the
// interval the model gives (n/a with the reason where there is none).
Column {
    id: panel

    readonly property bool shown: _beir.UncertaintyEnabled
    readonly property int distribution: _beir.DoseDistribution
    readonly property bool ranged: distribution === Beir.TRIANGULAR || distribution === Beir.LOG_TRIANGULAR
                                   || distribution === Beir.UNIFORM || distribution === Beir.LOG_UNIFORM
    readonly property string level: String(_beir.UncertaintyLevel)

    function riskText(value) {
        return _utils.setPrecision(value, 100, 6)
    }

    spacing: app.dp8

    Title {
        text: "Uncertainty (Monte Carlo)"
    }

    BoundSwitch {
        objectName: "uncertaintyEnabled"
        text: "Monte Carlo uncertainty interval"
        target: _beir
        propertyName: "UncertaintyEnabled"
    }

    BoundSpinBox {
        objectName: "uncertaintySamples"
        visible: panel.shown
        target: _beir
        propertyName: "UncertaintySamples"
    }

    BoundSpinBox {
        objectName: "uncertaintySeed"
        visible: panel.shown
        target: _beir
        propertyName: "UncertaintySeed"
    }

    BoundComboBox {
        objectName: "uncertaintyLevel"
        visible: panel.shown
        text: "Uncertainty interval"
        model: ["90 %", "95 %"]
        values: [Beir.LEVEL_90, Beir.LEVEL_95]
        target: _beir
        propertyName: "UncertaintyLevel"
    }

    BoundComboBox {
        objectName: "doseDistribution"
        visible: panel.shown
        text: "Dose distribution"
        target: _beir
        propertyName: "DoseDistribution"
    }

    BoundSpinBox {
        objectName: "doseSd"
        visible: panel.shown && panel.distribution === Beir.NORMAL
        target: _beir
        propertyName: "DoseSdMsv"
    }

    BoundSpinBox {
        objectName: "doseGsd"
        visible: panel.shown && panel.distribution === Beir.LOGNORMAL
        target: _beir
        propertyName: "DoseGsd"
    }

    BoundSpinBox {
        objectName: "doseMin"
        visible: panel.shown && panel.ranged
        target: _beir
        propertyName: "DoseMinMsv"
    }

    BoundSpinBox {
        objectName: "doseMax"
        visible: panel.shown && panel.ranged
        target: _beir
        propertyName: "DoseMaxMsv"
    }

    BoundSwitch {
        objectName: "uncertainCoefficients"
        visible: panel.shown
        text: "Uncertain risk coefficients (β)"
        target: _beir
        propertyName: "UncertainCoefficients"
    }

    BoundSwitch {
        objectName: "uncertainDdref"
        visible: panel.shown && !app.beirLeukemia
        text: "Uncertain DDREF"
        target: _beir
        propertyName: "UncertainDdref"
    }

    BoundSpinBox {
        objectName: "ddrefGsd"
        visible: panel.shown && !app.beirLeukemia && _beir.UncertainDdref
        target: _beir
        propertyName: "DdrefGsd"
    }

    BoundComboBox {
        objectName: "weightScale"
        // Only a risk that mixes ERR and EAR (0 < w < 1) is weighted.
        visible: panel.shown && (app.beirMethodName === "LAR" || app.beirMethodName === "LARY"
                                    || app.beirMethodName === "DLAR_DY") && _beir.W > 0 && _beir.W < 1
        text: "ERR/EAR weighting"
        target: _beir
        propertyName: "WeightScale"
    }

    LabelBox {
        objectName: "uncertaintyHigh"
        visible: panel.shown
        target: _beir
        result: "UncertaintyHigh"
        label: "Upper " + panel.level + " % limit"
        suffix: " " + app.beirMethodUnits
        valueColor: _theme.AccentMedium
        isValueBold: true
    }

    LabelBox {
        objectName: "uncertaintyMedian"
        visible: panel.shown
        target: _beir
        result: "UncertaintyMedian"
        label: "Median"
        suffix: " " + app.beirMethodUnits
        valueColor: _theme.AccentMedium
        isValueBold: true
    }

    LabelBox {
        objectName: "uncertaintyLow"
        visible: panel.shown
        target: _beir
        result: "UncertaintyLow"
        label: "Lower " + panel.level + " % limit"
        suffix: " " + app.beirMethodUnits
        valueColor: _theme.AccentMedium
        isValueBold: true
    }

    LabelBox {
        objectName: "uncertaintyMean"
        visible: panel.shown
        target: _beir
        result: "UncertaintyMean"
        label: "Mean"
        suffix: " " + app.beirMethodUnits
    }

    Label {
        objectName: "uncertaintyProgress"
        width: parent.width
        visible: panel.shown && app.beirUncertaintySlow
        style: "caption"
        color: _theme.AccentLight
        text: "Computing the interval\u2026"
    }

    Label {
        objectName: "uncertaintyNote"
        property string reportAs: "note"
        width: parent.width
        visible: panel.shown && text !== ""
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: _beir.UncertaintyNote
    }

    // The histogram in numbers, for the report and for reading off exactly.
    Label {
        objectName: "uncertaintyHistogram"
        property string reportAs: "note"
        width: parent.width
        visible: panel.shown && _beir.UncertaintyHistogram.length > 0
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: "Samples per bin (central 99 %, " + _beir.UncertaintyHistogram.length + " bins from "
              + panel.riskText(_beir.UncertaintyHistogramEdges[0]) + " to "
              + panel.riskText(_beir.UncertaintyHistogramEdges.slice(-1)[0])
              + "): " + _beir.UncertaintyHistogram.join(", ")
    }
}
