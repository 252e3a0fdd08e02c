// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../js/Format.js" as Format

// A result line: the label on the left, the value on the right. The value is
// `text` when it is not empty, else `number` with `decimals` fixed decimals.
Rectangle {
    id: box

    property string label: ""
    property string text: ""
    property real number: 0
    property int decimals: 2
    property color labelColor: _theme.TextDark
    property color valueColor: _theme.Text
    property bool isLabelBold: false
    property bool isValueBold: false
    property bool iconVisible: false
    property string source: "create"
    property int elevation: 0
    readonly property string valueText: text !== "" ? text : Format.fixed(number, decimals)

    // Repeated on page 1 of the report, beside the answer it defines.
    property bool reportKey: false
    function reportRows() {
        // The report reads styled text: the value, shown as plain text, is escaped.
        return [{ kind: "result", label: label, value: _utils.escaped(valueText), key: reportKey }]
    }

    signal triggered

    width: parent ? parent.width : 0
    // A long label wraps onto more lines, the box growing, so none is cut.
    height: Math.max(app.dp40, boxLabel.implicitHeight + app.dp12)
    radius: app.dp2
    color: elevation > 0 ? _theme.SidebarMedium1 : _theme.SidebarMedium

    Label {
        id: boxLabel
        objectName: "label"
        anchors.left: parent.left
        anchors.leftMargin: app.dp8
        anchors.right: value.left
        anchors.rightMargin: app.dp8
        anchors.verticalCenter: parent.verticalCenter
        text: box.label
        textFormat: Text.StyledText
        color: box.labelColor
        font.weight: box.isLabelBold ? Font.DemiBold : Font.Normal
        wrapMode: Text.Wrap
    }

    Label {
        id: value
        objectName: "value"
        anchors.right: icon.visible ? icon.left : parent.right
        anchors.rightMargin: app.dp8
        anchors.verticalCenter: parent.verticalCenter
        text: box.valueText
        textFormat: Text.PlainText
        color: box.valueColor
        font.weight: box.isValueBold ? Font.DemiBold : Font.Normal
    }

    IconButton {
        id: icon
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: box.iconVisible
        iconSource: box.source
        iconSize: app.dp24
        buttonSize: app.dp40
        onTriggered: box.triggered()
    }
}
