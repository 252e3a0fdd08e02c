// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// A panel with a 40-unit header (chevron and title) whose body, the document
// `source`, is shown or hidden by a click. States "closed" and "opened".
Item {
    id: panel

    property string text: ""
    // Resolved against the document that sets it.
    property url source: ""
    readonly property alias body: loader.item
    // A report lists the panel's fields under its title, open or closed.
    readonly property bool reportChildren: true

    function reportRows() {
        return [{ kind: "heading", label: text, value: "" }]
    }

    width: parent ? parent.width : 0
    clip: true
    state: "closed"

    function toggle() {
        state = state === "opened" ? "closed" : "opened"
    }

    View {
        id: header
        width: parent.width
        height: app.dp40
        z: 1
        radius: app.dp2
        elevation: 1
        color: Qt.lighter(_theme.SidebarLight1, 1.15)
        objectName: "panelHeader"
        activeFocusOnTab: true

        Keys.onSpacePressed: panel.toggle()
        Keys.onReturnPressed: panel.toggle()
        Keys.onEnterPressed: panel.toggle()

        // Inside the header: the panel clips what lies outside it.
        FocusRing {
            inset: 0
        }

        Ink { id: ink }

        Icon {
            id: chevron
            anchors.left: parent.left
            anchors.leftMargin: app.dp8
            anchors.verticalCenter: parent.verticalCenter
            iconSource: "chevron_right"
            iconSize: app.dp24
        }

        Label {
            anchors.left: chevron.right
            anchors.leftMargin: app.dp8
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            style: "subheading"
            text: panel.text
            textFormat: Text.StyledText
            elide: Text.ElideRight
        }

        MouseArea {
            anchors.fill: parent
            onPressed: ink.press(mouse.x, mouse.y)
            onReleased: ink.release()
            onCanceled: ink.release()
            onClicked: panel.toggle()
        }
    }

    Column {
        id: bodyColumn
        x: app.dp8
        y: header.height + app.dp10
        width: panel.width - app.dp16
        spacing: app.dp8
        enabled: panel.state === "opened"

        Loader {
            id: loader
            width: parent.width
            source: panel.source
        }
    }

    states: [
        State {
            name: "closed"
            PropertyChanges { target: panel; height: header.height }
            PropertyChanges { target: bodyColumn; opacity: 0 }
            PropertyChanges { target: chevron; rotation: 0 }
        },
        State {
            name: "opened"
            PropertyChanges { target: panel; height: header.height + app.dp10 + bodyColumn.height + app.dp12 }
            PropertyChanges { target: bodyColumn; opacity: 1 }
            PropertyChanges { target: chevron; rotation: 90 }
        }
    ]

    transitions: [
        Transition {
            to: "opened"
            NumberAnimation { target: panel; property: "height"; duration: 400; easing.type: Easing.InOutQuad }
            NumberAnimation { target: bodyColumn; property: "opacity"; duration: 400 }
            NumberAnimation { target: chevron; property: "rotation"; duration: 400 }
        },
        Transition {
            to: "closed"
            NumberAnimation { target: panel; property: "height"; duration: 300; easing.type: Easing.InOutQuad }
            NumberAnimation { target: bodyColumn; property: "opacity"; duration: 400 }
            NumberAnimation { target: chevron; property: "rotation"; duration: 400 }
        }
    ]
}
