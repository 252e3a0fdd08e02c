// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"

// The plan's histogram file: opened from a dialog or dropped onto the window,
// with what was read of it, or why it was refused (nothing of such a file is used).
InputPage {
    id: page

    readonly property bool read: _dvh.FileError === ""

    Title {
        text: "DVH File"
        isSubTitle: false
    }

    Button {
        objectName: "openFile"
        text: "Open DVH file…"
        // One histogram file, or a plan's RT Dose files with its RT Structure Set.
        onTriggered: _dvh.openPlanFiles(_report.chooseFilesToOpen("Open a DVH file, or a plan's RT Dose and RT Structure Set files",
            "DVH files (*.csv *.txt *.dcm);;All files (*)"))
    }

    Label {
        objectName: "dropHint"
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        text: "Or drop a file onto the window: this program's CSV (structure,dose_gy,volume_percent or "
              + "volume_cc), a planning system's text export, or a DICOM RT Dose file; a plan's RT Dose files "
              + "and its RT Structure Set chosen or dropped together are read as one plan."
    }

    LabelBox {
        objectName: "fileName"
        label: "File"
        text: _dvh.FileName !== "" ? _dvh.FileName : "none"
    }

    Label {
        objectName: "fileError"
        property string reportAs: "note"
        visible: !page.read
        width: parent.width
        // While the files are read it says so, in the text's colour: no refusal.
        color: _dvh.FileReading ? _theme.TextDark : _theme.AccentMedium
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: _dvh.FileError
    }

    LabelBox {
        objectName: "fileFormat"
        visible: page.read
        label: "Form"
        text: _dvh.FileFormat
    }

    // Which histograms these are, and what reading the plan noted.
    LabelBox {
        objectName: "dvhSource"
        visible: page.read
        label: "DVH"
        text: _dvh.DvhSource
    }

    Label {
        objectName: "planNotes"
        property string reportAs: "note"
        visible: page.read && _dvh.PlanNotes.length > 0
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: _dvh.PlanNotes.join("\n")
    }

    LabelBox {
        objectName: "structureCount"
        visible: page.read
        label: "Structures"
        text: _dvh.Structures.join(", ")
    }

    Label {
        objectName: "checksum"
        property string reportAs: "note"
        visible: page.read
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.WrapAnywhere
        text: "SHA-256 " + _dvh.FileChecksum
    }

    // DICOM gives ROI numbers; an RT Structure Set names them (before or after
    // the dose file is opened).
    Button {
        objectName: "openStructureSet"
        text: "Open structure set…"
        onTriggered: _dvh.openStructureSet(_report.chooseFileToOpen("Open an RT Structure Set",
            "DICOM files (*.dcm);;All files (*)"))
    }

    // Another RT Dose of the same plan (a beam, a plan part): summed with the others.
    Button {
        objectName: "addDoseFile"
        visible: _dvh.FileName !== ""
        text: "Add RT Dose of the plan…"
        onTriggered: _dvh.addFile(_report.chooseFileToOpen("Add an RT Dose file of the same plan",
            "DICOM files (*.dcm);;All files (*)"))
    }

    BoundSwitch {
        objectName: "computeFromGrid"
        text: "DVH from the dose grid and contours"
        target: _dvh
        propertyName: "ComputeFromGrid"
    }

    // The dose of 100 %, for a file whose doses are in percent of a dose it
    // does not state (Brainlab, Monaco in %, DICOM RELATIVE).
    BoundSpinBox {
        objectName: "referenceDoseGy"
        target: _dvh
        propertyName: "ReferenceDoseGy"
    }

    LabelBox {
        objectName: "structureSetName"
        visible: _dvh.StructureSetFile !== ""
        label: "Structure set"
        text: _dvh.StructureSetName
    }
}
