// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"
import "../../js/Format.js" as Format

// The results: the published dose constraints of every structure with an organ
// (every failed one first in the summary, which the report puts on its first page),
// then one block per structure, in file order, with its tissue and its figures in
// the chosen dose and in physical dose. Names from the file are plain text.
InputPage {
    id: page

    readonly property string dose: _dvh.DoseName
    readonly property bool converted: _dvh.ConversionCombo !== Dvh.PHYSICAL

    // A heading holding a file's text: never read as markup.
    component PlainHeading: Label {
        function reportRows() {
            // The report reads styled text: escaped, as the window shows it plain.
            return [{ kind: "heading", label: _utils.escaped(text), value: "" }]
        }
        width: parent ? parent.width : 0
        height: Math.max(app.dp40, implicitHeight)
        verticalAlignment: Text.AlignVCenter
        style: "subheading"
        font.weight: Font.DemiBold
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
    }

    // A result line whose label may hold a file's or the table's text ("D0.035cc < 30 Gy").
    component PlainLine: Rectangle {
        id: line
        property string label: ""
        property string value: ""
        property color valueColor: _theme.Text
        function reportRows() {
            return [{ kind: "result", label: _utils.escaped(label), value: _utils.escaped(value) }]
        }
        width: parent ? parent.width : 0
        height: Math.max(app.dp40, lineLabel.implicitHeight + app.dp8)
        radius: app.dp2
        color: _theme.SidebarMedium
        Label {
            id: lineLabel
            anchors.left: parent.left
            anchors.leftMargin: app.dp8
            anchors.right: lineValue.left
            anchors.rightMargin: app.dp8
            anchors.verticalCenter: parent.verticalCenter
            text: line.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: _theme.TextDark
        }
        Label {
            id: lineValue
            anchors.right: parent.right
            anchors.rightMargin: app.dp8
            anchors.verticalCenter: parent.verticalCenter
            text: line.value
            textFormat: Text.PlainText
            color: line.valueColor
        }
    }

    Title {
        text: "Dose Constraints"
        isSubTitle: false
    }

    Label {
        objectName: "noConstraints"
        visible: _dvh.Constraints.length === 0
        width: parent.width
        color: _theme.TextDark
        wrapMode: Text.Wrap
        text: _dvh.Structures.length === 0
              ? "Open a DVH file on the File page first."
              : "No published constraint applies: give a structure its organ on the Structures page."
    }

    // In one paragraph, every failed constraint first: the report's first page.
    Label {
        objectName: "constraintOverview"
        property string reportAs: "reason"
        visible: text !== ""
        width: parent.width
        color: _theme.TextDark
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: _dvh.ConstraintOverview
    }

    // The summary, failed first, a line each.
    Repeater {
        model: _dvh.ConstraintSummary
        Label {
            objectName: "constraintSummary" + index
            property string reportAs: "note"
            width: parent ? parent.width : 0
            style: "caption"
            color: modelData.endsWith("failed") ? _theme.AccentMedium : _theme.TextDark
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: modelData
        }
    }

    Repeater {
        objectName: "constraintTable"
        model: _dvh.Constraints

        Column {
            objectName: "constraint" + index
            width: parent ? parent.width : 0
            spacing: app.dp4

            PlainHeading {
                text: modelData.structure + " — " + modelData.id + " " + modelData.set + ": "
                      + modelData.constraint
            }
            PlainLine {
                label: "Plan's " + modelData.metric + (modelData.metric.charAt(0) === "V"
                       ? " at " + Format.fixed(modelData.doseLevel, 2) + " Gy" : "")
                       + ", physical [" + modelData.unit + "]"
                value: Format.fixed(modelData.value, 2)
            }
            PlainLine {
                label: (modelData.riskPoint ? "Dose-response point" : "Limit") + " ["
                       + modelData.unit + "]"
                value: Format.fixed(modelData.limit, 2)
                       + (isFinite(modelData.limitHigh) ? "-" + Format.fixed(modelData.limitHigh, 2) : "")
            }
            PlainLine {
                label: "Margin (limit − plan) [" + modelData.unit + "]"
                value: Format.fixed(modelData.margin, 2)
            }
            PlainLine {
                objectName: "constraintStatus"
                label: modelData.riskPoint ? "Risk " + (modelData.rate !== "" ? modelData.rate : "")
                                           : "Result"
                value: modelData.status
                valueColor: modelData.status === "failed" ? _theme.AccentMedium : _theme.Text
            }
            Label {
                property string reportAs: "note"
                visible: text !== ""
                width: parent.width
                style: "caption"
                color: _theme.TextDark
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: (modelData.conversion !== "" ? modelData.conversion + ". " : "")
                      + (modelData.reason !== "" ? "n/a: " + modelData.reason + ". " : "")
                      + modelData.endpoint + ". " + modelData.source
            }
        }
    }

    Title {
        text: "Structures"
        isSubTitle: false
    }

    Label {
        objectName: "noResults"
        visible: _dvh.Results.length === 0
        width: parent.width
        color: _theme.TextDark
        wrapMode: Text.Wrap
        text: "Open a DVH file on the File page first."
    }

    Repeater {
        model: _dvh.Results

        Column {
            id: block
            readonly property var row: modelData
            width: parent ? parent.width : 0
            spacing: app.dp4

            PlainHeading {
                text: block.row.structure + " — " + block.row.tissue
                      + (block.row.organ !== "" ? ", " + block.row.organ : "")
            }
            LabelBox {
                visible: isFinite(block.row.gEud) || block.row.tissue !== "Custom"
                label: "gEUD, " + page.dose + " [Gy]"
                text: Format.fixed(block.row.gEud, 2)
                valueColor: _theme.AccentMedium
                isValueBold: true
            }
            LabelBox {
                visible: isFinite(block.row.gEud) || block.row.tissue !== "Custom"
                label: "NTCP (LKB) [%]"
                text: Format.fixed(block.row.ntcp, 2)
                valueColor: _theme.AccentMedium
                isValueBold: true
            }
            Label {
                property string reportAs: "note"
                visible: text !== "" && (block.row.tissue !== "Custom" || isFinite(block.row.gEud))
                width: parent.width
                style: "caption"
                color: _theme.TextDark
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: block.row.note !== "" ? "gEUD and NTCP n/a: " + block.row.note
                      : block.row.fit !== "" ? "LKB fit: " + block.row.fit : ""
            }
            LabelBox { label: "Volume [cm³]"; text: Format.fixed(block.row.volume, 2) }
            Repeater {
                // The converted figures, then (converted only) the physical ones.
                model: page.converted ? [["", page.dose], ["Physical", "physical"]] : [["Physical", "physical"]]
                Column {
                    readonly property string suffix: modelData[0]
                    readonly property string name: modelData[1]
                    width: parent ? parent.width : 0
                    spacing: app.dp4
                    LabelBox { label: "Minimum dose, " + name + " [Gy]"; text: Format.fixed(block.row["minDose" + suffix], 2) }
                    LabelBox { label: "Mean dose, " + name + " [Gy]"; text: Format.fixed(block.row["meanDose" + suffix], 2) }
                    LabelBox { label: "Maximum dose, " + name + " [Gy]"; text: Format.fixed(block.row["maxDose" + suffix], 2) }
                    LabelBox { label: "D2%, " + name + " [Gy]"; text: Format.fixed(block.row["d2" + suffix], 2) }
                    LabelBox { label: "D98%, " + name + " [Gy]"; text: Format.fixed(block.row["d98" + suffix], 2) }
                    LabelBox {
                        label: "D" + Format.fixed(_dvh.VolumePercent, 1) + "%, " + name + " [Gy]"
                        text: Format.fixed(block.row["dx" + suffix], 2)
                    }
                    LabelBox {
                        label: "D" + Format.fixed(_dvh.VolumeCc, 2) + "cm³, " + name + " [Gy]"
                        text: Format.fixed(block.row["dxCc" + suffix], 2)
                    }
                    LabelBox {
                        label: "V" + Format.fixed(_dvh.DoseLevel, 1) + " Gy, " + name + " [%]"
                        text: Format.fixed(block.row["vx" + suffix], 2)
                    }
                    LabelBox {
                        label: "V" + Format.fixed(_dvh.DoseLevel, 1) + " Gy, " + name + " [cm³]"
                        text: Format.fixed(block.row["vxCc" + suffix], 2)
                    }
                }
            }
        }
    }
}
