// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtQuick.Controls 1.5 as Controls
import QtQuick.Controls.Styles 1.4 as Styles

// A single-line text field with a clear button at its right end.
Item {
    id: root

    property alias text: field.text
    property alias input: field
    property alias placeholderText: field.placeholderText
    // Set by the owner while the field is in use (the sidebar search).
    property bool searching: false
    property int pixelSize: app.dp16
    property color accentColor: _theme.AccentMedium

    signal accepted
    signal cleared
    signal downPressed

    height: app.dp40

    Controls.TextField {
        id: field
        objectName: "input"
        anchors.left: parent.left
        anchors.leftMargin: app.dp8
        anchors.right: clear.left
        anchors.verticalCenter: parent.verticalCenter
        font.family: "Roboto"
        font.pixelSize: root.pixelSize
        onAccepted: root.accepted()
        Keys.onDownPressed: root.downPressed()

        style: Styles.TextFieldStyle {
            background: Item {}
            textColor: _theme.Text
            selectionColor: root.accentColor
            selectedTextColor: _theme.White
            placeholderTextColor: _theme.TextDark
            renderType: Text.NativeRendering
        }
    }

    IconButton {
        id: clear
        objectName: "clear"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        iconSource: "close"
        iconSize: app.dp20
        buttonSize: app.dp32
        onTriggered: {
            field.text = ""
            root.cleared()
        }
    }
}
