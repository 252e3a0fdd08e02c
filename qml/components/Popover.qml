// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtQuick.Window 2.2
import "../js/Core.js" as Core

// A pop-up surface. When created it moves itself onto the main window's
// overlay layer named by `overlayLayer`; open() places it against the caller
// (the corner named by `anchor`, or centred) and shows it. A pop-up grows from
// nothing ("opened"/"closed"); a dialog only fades ("dialog opened"/"dialog
// closed").
View {
    id: popover

    property string anchor: "topLeft"
    property string overlayLayer: "overlayLayer"
    property color backdropColor: "transparent"
    property bool isDialog: false
    readonly property bool showing: state === "opened" || state === "dialog opened"
    // Size when shown.
    property real openWidth: 0
    property real openHeight: 0
    property Item hostLayer: null

    function attach() {
        if (hostLayer)
            return
        hostLayer = Core.findChild(Core.findRoot(popover), overlayLayer)
        if (hostLayer)
            parent = hostLayer
    }

    function open(caller, offsetX, offsetY) {
        attach()
        if (!hostLayer)
            return
        var rect = caller ? caller.mapToItem(hostLayer, 0, 0, caller.width, caller.height)
                          : Qt.rect(0, 0, hostLayer.width, hostLayer.height)
        var where = Core.popupPosition(anchor, rect, openWidth, openHeight,
                                       offsetX || 0, offsetY || 0, hostLayer.width, hostLayer.height)
        x = where.x
        y = where.y
        hostLayer.currentOverlay = popover
        state = isDialog ? "dialog opened" : "opened"
    }

    function close() {
        // The keyboard focus must not stay on a hidden surface.
        var focused = popover.Window.activeFocusItem
        if (focused && Core.isInside(popover, focused))
            app.forceActiveFocus()
        if (hostLayer && hostLayer.currentOverlay === popover)
            hostLayer.currentOverlay = null
        state = isDialog ? "dialog closed" : "closed"
    }

    Component.onCompleted: attach()

    z: 1
    clipContent: true
    visible: opacity > 0
    elevation: 2
    radius: app.dp2
    state: isDialog ? "dialog closed" : "closed"

    // Clicks on the surface stay on it.
    MouseArea {
        anchors.fill: parent
        onWheel: wheel.accepted = true
    }

    states: [
        State {
            name: "closed"
            PropertyChanges { target: popover; opacity: 0; width: 0; height: 0 }
        },
        State {
            name: "opened"
            PropertyChanges { target: popover; opacity: 1; width: popover.openWidth; height: popover.openHeight }
        },
        State {
            name: "dialog closed"
            PropertyChanges { target: popover; opacity: 0; width: popover.openWidth; height: popover.openHeight }
        },
        State {
            name: "dialog opened"
            PropertyChanges { target: popover; opacity: 1; width: popover.openWidth; height: popover.openHeight }
        }
    ]

    transitions: [
        Transition {
            from: "closed"; to: "opened"
            NumberAnimation { properties: "opacity,width,height"; duration: 200; easing.type: Easing.OutQuad }
        },
        Transition {
            from: "opened"; to: "closed"
            NumberAnimation { properties: "opacity"; duration: 150 }
        },
        Transition {
            from: "dialog closed"; to: "dialog opened"
            NumberAnimation { properties: "opacity"; duration: 220 }
        },
        Transition {
            from: "dialog opened"; to: "dialog closed"
            NumberAnimation { properties: "opacity"; duration: 150 }
        }
    ]
}
