// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// An information panel of an input page: a title, a formula picture at its
// natural aspect, and the notation below. States "closed" and "opened".
Item {
    id: panel

    property string title: ""
    property string notation: ""
    // Bare name of a PNG picture in the image folder.
    property string equationSource: ""
    property bool isTitleBold: true
    property real spacing: app.dp24
    // Width of the picture; pages limit it to their column.
    property real equationWidth: column.width
    readonly property real contentHeight: column.height + app.dp32

    // Pictures and notation: nothing for a report's tables.
    function reportRows() {
        return []
    }

    width: parent ? parent.width : 0
    clip: true
    state: "closed"
    // Closed, nothing of it takes the keyboard focus.
    visible: opacity > 0

    Column {
        id: column
        x: app.dp16
        y: app.dp16
        width: panel.width - app.dp32
        spacing: panel.spacing

        Label {
            width: parent.width
            visible: panel.title !== ""
            style: "subheading"
            font.weight: panel.isTitleBold ? Font.DemiBold : Font.Normal
            text: panel.title
            textFormat: Text.StyledText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: panel.equationSource !== ""
            source: panel.equationSource !== "" ? "../img/" + panel.equationSource + ".png" : ""
            width: Math.min(panel.equationWidth, column.width)
            height: implicitWidth > 0 ? width * implicitHeight / implicitWidth : 0
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
            objectName: "equationImage"
            // A click or Enter shows the formula at full size over the viewer.
            activeFocusOnTab: true
            Keys.onReturnPressed: app.showFormula(panel.equationSource)
            Keys.onEnterPressed: app.showFormula(panel.equationSource)
            Keys.onSpacePressed: app.showFormula(panel.equationSource)

            FocusRing {}

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: app.showFormula(panel.equationSource)
            }
        }

        Label {
            width: parent.width
            visible: panel.notation !== ""
            text: panel.notation
            textFormat: Text.StyledText
            color: _theme.TextDark
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignJustify
            lineHeight: 1.2
        }
    }

    states: [
        State {
            name: "closed"
            PropertyChanges { target: panel; height: 0; opacity: 0 }
            PropertyChanges { target: column; opacity: 0 }
        },
        State {
            name: "opened"
            PropertyChanges { target: panel; height: panel.contentHeight; opacity: 1 }
            PropertyChanges { target: column; opacity: 1 }
        }
    ]

    transitions: [
        Transition {
            to: "opened"
            NumberAnimation { target: panel; properties: "height,opacity"; duration: 300; easing.type: Easing.InOutQuad }
            NumberAnimation { target: column; property: "opacity"; duration: 300; easing.type: Easing.OutQuad }
        },
        Transition {
            to: "closed"
            SequentialAnimation {
                NumberAnimation { target: column; property: "opacity"; duration: 100 }
                NumberAnimation { target: panel; properties: "height,opacity"; duration: 300; easing.type: Easing.InOutQuad }
            }
        }
    ]
}
