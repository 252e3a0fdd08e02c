// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../js/Format.js" as Format
import "../js/Results.js" as Results

// A result line: the label on the left, the value on the right.
//
// A model's result names it, as a tile does: `target` and `result` (a result
// `target` declares: qm::declareResults). The label is then the declared
// label and " [unit]" ("$Name" filled with the object's Name), the value the
// result with its declared decimals, "n/a" where it is missing; both go to the
// report as shown. What the page words from state the declaration cannot say:
// `label` (styled) in place of the declared label (the unit still the
// declaration's), `suffix` (styled) after the unit, `valueSuffix` (plain)
// after the figure, `decimals` (fixed) in place of the declared ones where the
// box shows other decimals than the tile, and `na`, "n/a" whatever the value
// (the reason is the page's, beside it).
//
// Any other line: `label`, and the value `text` when it is not empty, else
// `number` with `decimals` (2 unless given) fixed decimals. `caption` is the
// label as shown, either way.
Rectangle {
    id: box

    property string label: ""
    property string text: ""
    property real number: 0
    // A result box's own decimals where it gives them, else -1: the declared ones.
    property int decimals: declared ? -1 : 2
    property QtObject target: null
    property string result: ""
    property string suffix: ""
    property string valueSuffix: ""
    property bool na: false
    readonly property var declaration: target && result !== "" ? Declared.result(target, result) : ({})
    readonly property bool declared: declaration.label !== undefined
    readonly property string caption: declared ? Results.caption(target, result, label, suffix, Declared, _utils) : label
    property color labelColor: _theme.TextDark
    property color valueColor: _theme.Text
    property bool isLabelBold: false
    property bool isValueBold: false
    property bool iconVisible: false
    property string source: "create"
    property int elevation: 0
    readonly property string valueText: {
        if (text !== "")
            return text
        if (!declared)
            return Format.fixed(number, decimals)
        return (na ? "n/a" : Results.figure(target, result, Declared, _utils, decimals >= 0 ? decimals : undefined))
                + valueSuffix
    }

    // Repeated on page 1 of the report, beside the answer it defines.
    property bool reportKey: false
    function reportRows() {
        // The report reads styled text: the value, shown as plain text, is escaped.
        return [{ kind: "result", label: caption, value: _utils.escaped(valueText), key: reportKey }]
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
        text: box.caption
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
