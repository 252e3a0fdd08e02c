// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"

// Why the risk is n/a, in one line where it is shown, with what fixes it: the United
// States tables (when they give it a value) or tables of the user's own.
Column {
    id: note

    // Shown in the report with the results' other notes.
    property string reportAs: "reason"
    readonly property string text: _beir.RiskOrRateNote

    visible: text !== ""
    spacing: app.dp4

    Label {
        objectName: "riskNoteText"
        width: note.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: note.text
    }

    Flow {
        width: note.width
        spacing: app.dp8

        Button {
            objectName: "switchToUsa"
            visible: _beir.RiskOrRateUsaComputes
            text: "Switch to United States"
            onTriggered: _beir.switchToUnitedStates()
        }
        Button {
            objectName: "loadPopulationTables"
            text: "Load population tables\u2026"
            onTriggered: app.showPopulationTables()
        }
    }
}
