// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../js/Core.js" as Core

// The result area of the open calculator: the document path + "Tabs" on top
// and the document path below it, filling the rest. A document that is not in
// the bundle yet leaves its place empty instead of failing. A one-page
// calculator may keep its tiles in its viewer document instead, as a
// `property Component tileStrip: TileStrip { ... }` shown on top where no
// "Tabs" document exists.
Item {
    id: viewer

    // Viewer path relative to the pages folder, without extension.
    property string source: ""
    readonly property alias tabs: tabsLoader.item
    readonly property alias body: bodyLoader.item
    // Held in var properties so the script engine keeps the components alive.
    readonly property var tabsComponent: component(source === "" ? "" : source + "Tabs")
    readonly property var bodyComponent: component(source)

    function component(path) {
        return path === "" ? null : Core.usableComponent(Qt.createComponent(Qt.resolvedUrl("../pages/" + path + ".qml")))
    }

    // The chart keeps a readable plot (about 200 px between its legend and its
    // axis labels): where the tiles leave it less, the viewer scrolls instead.
    readonly property int minimumBodyHeight: _units.dp(380)

    Flickable {
        id: scroller
        objectName: "viewerScroller"
        anchors.fill: parent
        clip: true
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: Math.max(height, tabsLoader.height + app.dp8 + viewer.minimumBodyHeight)
        interactive: contentHeight > height

        Loader {
            id: tabsLoader
            width: scroller.width
            sourceComponent: viewer.tabsComponent
                || (bodyLoader.item && bodyLoader.item.tileStrip) || null
        }

        Loader {
            id: bodyLoader
            y: tabsLoader.height + app.dp8
            width: scroller.width
            height: scroller.contentHeight - y
            sourceComponent: viewer.bodyComponent
        }
    }

    ScrollBar {
        flickableItem: scroller
    }
}
