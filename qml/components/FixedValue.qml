// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// A value the model holds fixed (the patients it was fitted on), shown as text
// beside the form's labels, not as a field: it takes no focus and no input.
Item {
    id: fixed

    property string label: ""
    property string text: ""
    readonly property string valueText: text

    function reportRows() {
        return [{ kind: "input", label: label, value: text + " (fixed by the model)" }]
    }

    width: parent ? parent.width : 0
    height: Math.max(app.dp32, valueLabel.implicitHeight + app.dp8)

    Label {
        id: nameLabel
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: app.sidebarLabelWidth
        text: fixed.label
        textFormat: Text.PlainText
        color: _theme.TextDark
        wrapMode: Text.WordWrap
    }

    Label {
        id: valueLabel
        objectName: "value"
        anchors.left: nameLabel.right
        anchors.leftMargin: app.dp16
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: fixed.text + "  \u2014  fixed by the model"
        textFormat: Text.PlainText
        color: _theme.Text
        wrapMode: Text.WordWrap
    }
}
