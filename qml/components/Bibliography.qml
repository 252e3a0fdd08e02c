import QtQuick 2.6

// The information panel of an open calculator: its copyright line (hidden when
// empty) and its references. States "closed" and "opened".
Item {
    id: panel

    property string copyright: ""
    property string bibliography: ""
    // Height when opened: the texts and their 16-unit margins.
    readonly property real contentHeight: column.height + app.dp32

    width: parent ? parent.width : 0
    clip: true
    state: "closed"

    Column {
        id: column
        x: app.dp16
        y: app.dp16
        width: panel.width - app.dp32
        spacing: app.dp16

        Label {
            width: parent.width
            visible: panel.copyright !== ""
            text: panel.copyright
            textFormat: Text.StyledText
            color: _theme.TextDark
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignJustify
            lineHeight: 1.2
        }

        Label {
            width: parent.width
            text: panel.bibliography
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
