// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// The right side of the main window: the open calculator's viewer (right of
// the sidebar, or under it in a narrow window), the prompt shown before any
// calculator is open, and the mask that dims the viewer under an open sidebar.
Item {
    id: area

    property Item sidebar: null
    readonly property alias viewer: viewer
    // The formula picture shown at full size over the viewer ("" for none).
    property string formula: ""

    anchors.fill: parent

    // Viewer of the open calculator, right of the sidebar (under it when the
    // window is narrow).
    Rectangle {
        id: viewerArea
        objectName: "viewerArea"
        x: app.isViewerHidden ? 0 : area.sidebar.x + area.sidebar.width
        width: app.width - x
        height: app.height
        color: _theme.App
        border.width: app.dp1
        border.color: Qt.darker(_theme.App, 1.05)

        Label {
            anchors.centerIn: parent
            visible: app.isStackEmpty && viewer.source === "" && !app.isViewerHidden
            style: "subheading"
            color: _theme.TextDark
            opacity: 0.54
            text: "Choose a calculator from the list"
        }

        Viewer {
            id: viewer
            objectName: "viewer"
            anchors.fill: parent
            anchors.margins: app.dp8
            // Nothing under the sidebar's collapse button, which stays at the window's corner.
            anchors.leftMargin: Math.max(app.dp8, app.dp56 - viewerArea.x)
            opacity: app.viewerShown ? 1 : 0
            visible: opacity > 0
            Behavior on opacity {
                NumberAnimation { duration: 200 }
            }
            // Unloads the viewer documents once fully faded out.
            onOpacityChanged: {
                if (opacity === 0 && !app.viewerShown)
                    source = ""
            }
        }
    }

    // Dims the viewer under an open sidebar in a narrow window; a click
    // collapses the sidebar.
    Rectangle {
        id: viewerMask
        objectName: "viewerMask"
        x: area.sidebar.x + area.sidebar.width
        width: Math.max(0, app.width - x)
        height: app.height
        color: "black"
        opacity: app.isViewerHidden && !app.isCollapsed ? 0.54 : 0
        visible: opacity > 0
        Behavior on opacity {
            NumberAnimation { duration: 600; easing.type: Easing.OutQuad }
        }

        MouseArea {
            anchors.fill: parent
            enabled: viewerMask.opacity > 0 && !app.isCollapsed
            onClicked: app.toggleCollapse()
        }
    }

    // A formula at full size, centred on the viewer's backdrop (smaller only
    // where the viewer is narrower); a click, Escape or the close button ends it.
    Rectangle {
        id: formulaView
        objectName: "formulaView"
        x: viewerArea.x
        width: viewerArea.width
        height: viewerArea.height
        visible: area.formula !== ""
        color: _theme.App
        z: 2

        onVisibleChanged: {
            if (visible)
                formulaClose.forceActiveFocus()
            else if (formulaClose.activeFocus)
                app.forceActiveFocus()
        }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onClicked: area.formula = ""
            onWheel: wheel.accepted = true
        }

        Image {
            objectName: "formulaImage"
            anchors.centerIn: parent
            source: area.formula !== "" ? "../img/" + area.formula + ".png" : ""
            width: Math.min(implicitWidth, parent.width - app.dp32)
            height: implicitWidth > 0 ? width * implicitHeight / implicitWidth : 0
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
        }

        IconButton {
            id: formulaClose
            objectName: "formulaClose"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: app.dp8
            iconSource: "close"
            onTriggered: area.formula = ""
            Keys.onEscapePressed: area.formula = ""
        }
    }
}
