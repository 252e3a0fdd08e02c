// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// Shown when the desktop cannot open a link (no browser or mail program is set
// up): the address, and for feedback the prepared subject, as text to select
// and copy.
Popover {
    id: dialog

    property string heading: ""
    property string link: ""

    function show(headingText, address) {
        heading = headingText
        link = address
        open(null, 0, 0)
        linkText.forceActiveFocus()
        linkText.selectAll()
    }

    isDialog: true
    anchor: "center"
    overlayLayer: "dialogOverlayLayer"
    backdropColor: Qt.rgba(0, 0, 0, 0.3)
    color: _theme.SidebarLight
    elevation: 5
    openWidth: Math.min(app.dp528, 0.9 * app.appWidth)
    openHeight: Math.min(content.implicitHeight + 2 * app.dp24, 0.9 * app.appHeight)

    onOpenWidthChanged: if (showing) open(null, 0, 0)
    onOpenHeightChanged: if (showing) open(null, 0, 0)

    Column {
        id: content
        anchors.centerIn: parent
        width: parent.width - 2 * app.dp24
        spacing: app.dp12

        Label {
            width: parent.width
            style: "title"
            color: _theme.Text
            text: dialog.heading
            wrapMode: Text.Wrap
        }

        Label {
            width: parent.width
            color: _theme.TextDark
            text: "The desktop could not open it. Copy it from here (Ctrl+C):"
            wrapMode: Text.Wrap
        }

        Rectangle {
            width: parent.width
            height: linkText.contentHeight + 2 * app.dp8
            color: _theme.SidebarMedium
            radius: app.dp2

            TextEdit {
                id: linkText
                objectName: "linkText"
                anchors.fill: parent
                anchors.margins: app.dp8
                readOnly: true
                selectByMouse: true
                selectByKeyboard: true
                persistentSelection: true
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.WrapAnywhere
                color: _theme.Text
                selectionColor: _theme.AccentMedium
                font.pixelSize: app.dp14
                text: dialog.link
                Keys.onEscapePressed: dialog.close()
            }

            FocusRing {
                anchors.fill: parent
                shown: linkText.activeFocus
            }
        }
    }

    IconButton {
        objectName: "linkClose"
        anchors.right: parent.right
        anchors.rightMargin: app.dp4
        y: app.dp4
        iconSource: "close"
        iconSize: app.dp24
        onTriggered: dialog.close()
    }
}
