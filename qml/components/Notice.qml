// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// A message at the foot of the window saying what an action did or why it
// failed. A click or Escape closes it; a success also goes by itself.
Rectangle {
    id: notice

    property string text: ""
    property bool failure: false
    readonly property bool shown: text !== ""

    function show(message, isFailure) {
        failure = isFailure === true
        text = message
        if (failure)
            timer.stop()
        else
            timer.restart()
    }

    function close() {
        timer.stop()
        text = ""
    }

    visible: shown
    width: Math.min(parent ? parent.width - app.dp32 : app.dp400, label.implicitWidth + app.dp32)
    height: label.height + app.dp24
    radius: app.dp2
    color: failure ? _theme.AccentDarkest : _theme.SidebarHeader

    Label {
        id: label
        objectName: "noticeText"
        x: app.dp16
        anchors.verticalCenter: parent.verticalCenter
        width: notice.width - app.dp32
        text: notice.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
    }

    MouseArea {
        anchors.fill: parent
        onClicked: notice.close()
    }

    Timer {
        id: timer
        interval: 8000
        onTriggered: notice.close()
    }
}
