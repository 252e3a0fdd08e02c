// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// A section title of an input page: a subtitle (40 high) or a main title (32
// high), with an optional information button and an optional switch.
Item {
    id: title

    property string text: ""
    property bool isSubTitle: true
    property bool buttonVisible: false
    property string iconState: "closed"
    property bool isSwitchVisible: false
    property alias isSwitchChecked: toggle.isSwitchChecked
    // The model property the switch shows and writes, where it has one.
    property alias target: toggle.target
    property alias propertyName: toggle.propertyName

    function reportRows() {
        return [{ kind: "heading", label: text, value: isSwitchVisible ? (isSwitchChecked ? "On" : "Off") : "" }]
    }

    width: parent ? parent.width : 0
    height: isSubTitle ? app.dp40 : app.dp32

    Label {
        anchors.left: parent.left
        anchors.right: controls.left
        anchors.verticalCenter: parent.verticalCenter
        style: title.isSubTitle ? "subheading" : "title"
        font.weight: title.isSubTitle ? Font.DemiBold : Font.Normal
        text: title.text
        textFormat: Text.StyledText
        elide: Text.ElideRight
    }

    Row {
        id: controls
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: app.dp8

        IconButton {
            id: info
            visible: title.buttonVisible
            anchors.verticalCenter: parent.verticalCenter
            iconSource: "info"
            iconSize: app.dp24
            buttonSize: app.dp36
            iconOpacity: mouseArea.pressed || title.iconState === "opened" ? 1 : 0.54
            onTriggered: title.iconState = title.iconState === "opened" ? "closed" : "opened"
        }

        BoundSwitch {
            id: toggle
            visible: title.isSwitchVisible
            anchors.verticalCenter: parent.verticalCenter
            width: app.dp48
            text: ""
        }
    }
}
