// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// The model's words where the age lies outside what it was developed on or is
// floored (InputWarning); in the report they go to page 1 with the answer.
Label {
    property QtObject target: null
    property string reportAs: "reason"

    objectName: "inputWarning"
    width: parent ? parent.width : 0
    visible: text !== ""
    style: "caption"
    color: _theme.AccentLight
    wrapMode: Text.Wrap
    textFormat: Text.PlainText
    text: target ? target.InputWarning : ""
}
