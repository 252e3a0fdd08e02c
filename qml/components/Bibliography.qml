// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// The information panel of an open calculator: its copyright line (hidden when
// empty) and its references. States "closed" and "opened".
Item {
    id: panel

    property string copyright: ""
    property string bibliography: ""
    // What the calculator computes, its endpoint, cohort, limits and inputs.
    property string about: ""
    // The most the opened panel takes; longer texts scroll inside it.
    property real maximumHeight: app.dp400
    // Height when opened: the texts and their 16-unit margins.
    readonly property real contentHeight: Math.min(column.height + app.dp32, maximumHeight)

    width: parent ? parent.width : 0
    clip: true
    state: "closed"

    // Scrolls the texts by `lines` steps of a line, or by `pages` of the panel's height.
    function scrollBy(lines, pages) {
        var step = lines * app.dp40 + pages * Math.max(app.dp40, scroller.height * 0.9)
        scroller.contentY = Math.max(0, Math.min(Math.max(0, scroller.contentHeight - scroller.height),
                                                  scroller.contentY + step))
    }

    Flickable {
        id: scroller
        objectName: "bibliographyScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height + app.dp32
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick
        interactive: contentHeight > height
        clip: true

    Column {
        id: column
        x: app.dp16
        y: app.dp16
        width: panel.width - app.dp32
        spacing: app.dp16

        Label {
            objectName: "calculatorAbout"
            width: parent.width
            visible: panel.about !== ""
            text: panel.about
            textFormat: Text.StyledText
            color: _theme.TextDark
            wrapMode: Text.Wrap
            lineHeight: 1.2
        }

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
    }

    ScrollBar {
        flickableItem: scroller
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
