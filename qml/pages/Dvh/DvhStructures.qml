// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"

// The structures found in the file: the one the tiles show, whether the chart
// shows it beside the chosen one, its tissue (from the normal-tissue library with
// its published LKB fit, or typed) and its organ in the published dose
// constraints. Each structure keeps its own.
InputPage {
    id: page

    readonly property bool hasStructures: _dvh.Structures.length > 0

    Title {
        text: "Structures"
        isSubTitle: false
    }

    Label {
        objectName: "noStructures"
        visible: !page.hasStructures
        width: parent.width
        color: _theme.TextDark
        wrapMode: Text.Wrap
        text: "Open a DVH file on the File page first."
    }

    BoundComboBox {
        objectName: "structure"
        visible: page.hasStructures
        text: "Structure"
        model: _dvh.Structures
        target: _dvh
        propertyName: "StructureIndex"
        write: function (index) { _dvh.selectStructure(index) }
    }

    Label {
        objectName: "structureNote"
        property string reportAs: "note"
        visible: _dvh.StructureNote !== ""
        width: parent.width
        color: _theme.AccentMedium
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: _dvh.StructureNote
    }

    // The reader's warnings on the file and this structure: page 1 of the report
    // carries them with the figures they qualify.
    Label {
        objectName: "warnings"
        property string reportAs: "reason"
        visible: _dvh.Warnings.length > 0
        width: parent.width
        color: _theme.AccentMedium
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: _dvh.Warnings.join("\n")
    }

    BoundSwitch {
        objectName: "evaluated"
        visible: page.hasStructures
        text: "On the chart with the chosen one"
        target: _dvh
        propertyName: "Evaluated"
        write: function (on) { _dvh.evaluate(on) }
    }

    BoundComboBox {
        objectName: "tissue"
        visible: page.hasStructures
        text: "Tissue"
        target: _dvh
        propertyName: "TissueRow"
        write: function (row) { _dvh.selectTissue(row) }
    }

    BoundComboBox {
        objectName: "fit"
        visible: page.hasStructures && _dvh.Fits.length > 0
        text: "LKB fit"
        model: _dvh.Fits
        target: _dvh
        propertyName: "FitRow"
        write: function (row) { _dvh.selectFit(row) }
    }

    Label {
        objectName: "fitSource"
        property string reportAs: "note"
        visible: page.hasStructures && _dvh.FitSource !== ""
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: "Source: " + _dvh.FitSource
    }

    BoundComboBox {
        objectName: "organ"
        visible: page.hasStructures
        text: "Organ (dose constraints)"
        target: _dvh
        propertyName: "OrganRow"
        write: function (row) { _dvh.selectOrgan(row) }
    }

    Label {
        objectName: "organNote"
        property string reportAs: "note"
        visible: page.hasStructures && _dvh.OrganNote !== ""
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: _dvh.OrganNote
    }

    Title {
        text: "Tissue Parameters"
    }

    BoundSpinBox {
        objectName: "alphaBeta"
        target: _dvh
        propertyName: "AlphaBeta"
        write: function (value) { _dvh.setTissueValue("AlphaBeta", value) }
    }

    BoundSpinBox {
        objectName: "transitionDose"
        target: _dvh
        propertyName: "TransitionDose"
        write: function (value) { _dvh.setTissueValue("TransitionDose", value) }
    }

    BoundSpinBox {
        objectName: "gammaAlpha"
        target: _dvh
        propertyName: "GammaAlpha"
        write: function (value) { _dvh.setTissueValue("GammaAlpha", value) }
    }

    BoundSpinBox {
        objectName: "td50"
        target: _dvh
        propertyName: "TD50"
        write: function (value) { _dvh.setTissueValue("TD50", value) }
    }

    BoundSpinBox {
        objectName: "slope"
        target: _dvh
        propertyName: "Slope"
        write: function (value) { _dvh.setTissueValue("Slope", value) }
    }

    BoundSpinBox {
        objectName: "volumeEffect"
        target: _dvh
        propertyName: "VolumeEffect"
        write: function (value) { _dvh.setTissueValue("VolumeEffect", value) }
    }

    Label {
        objectName: "volumeEffectNote"
        property string reportAs: "note"
        visible: _dvh.VolumeEffectNote !== ""
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: _dvh.VolumeEffectNote
    }
}
