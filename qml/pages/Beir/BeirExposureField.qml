// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtQuick.Controls 1.5 as Controls
import QtQuick.Controls.Styles 1.4 as Styles
import "../../components"

// One typed field of an exposure row: the label in the form's label column, the
// text beside it. The text is taken on Enter and when the field loses the focus,
// through `take`, a model routine that answers why it did not take it (shown
// under the field until the next edit); Escape gives the model's value back.
Item {
    id: root

    property string text: ""
    // What the model holds, as the field shows it.
    property string value: ""
    // function (text) returning "" or why not.
    property var take: null
    property string notice: ""
    // The field is being given the model's value back: no edit of the user's.
    property bool restoring: false

    function reportRows() {
        return [{ kind: "input", label: text, value: value }]
    }

    function commit() {
        if (field.text === root.value || !take)
            return
        var why = take(field.text)
        root.restoring = true
        field.text = root.value
        root.restoring = false
        root.notice = why
    }

    width: parent ? parent.width : 0
    height: app.dp40 + (noticeText.visible ? noticeText.height : 0)

    Label {
        id: label
        anchors.left: parent.left
        y: (app.dp40 - height) / 2
        width: app.sidebarLabelWidth
        horizontalAlignment: Text.AlignRight
        text: root.text
        color: _theme.TextDark
        elide: Text.ElideRight
    }

    Rectangle {
        id: box
        anchors.left: label.right
        anchors.leftMargin: app.dp16
        anchors.right: parent.right
        height: app.dp40
        radius: app.dp2
        color: _theme.SidebarMedium

        FocusRing {
            shown: field.activeFocus
        }

        Controls.TextField {
            id: field
            objectName: "input"
            anchors.fill: parent
            anchors.leftMargin: app.dp8
            anchors.rightMargin: app.dp8
            font.family: "Roboto"
            font.pixelSize: app.dp16
            text: root.value
            onEditingFinished: root.commit()
            onTextChanged: if (activeFocus && !root.restoring) root.notice = ""
            Keys.onEscapePressed: text = root.value
            style: Styles.TextFieldStyle {
                background: Item {}
                textColor: _theme.Text
                selectionColor: _theme.AccentMedium
                selectedTextColor: _theme.White
                renderType: Text.NativeRendering
            }
        }
    }

    Binding {
        target: field
        property: "text"
        value: root.value
        when: !field.activeFocus
    }

    Label {
        id: noticeText
        objectName: "notice"
        anchors.top: box.bottom
        anchors.left: box.left
        anchors.right: parent.right
        visible: root.notice !== ""
        style: "caption"
        color: _theme.AccentLight
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: root.notice
    }
}
