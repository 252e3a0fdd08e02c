import QtQuick 2.6
import "../js/Core.js" as Core

// The result area of the open calculator: the document path + "Tabs" on top
// and the document path below it, filling the rest. A document that is not in
// the bundle yet leaves its place empty instead of failing.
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

    Loader {
        id: tabsLoader
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        sourceComponent: viewer.tabsComponent
    }

    Loader {
        id: bodyLoader
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: tabsLoader.bottom
        anchors.topMargin: app.dp8
        anchors.bottom: parent.bottom
        sourceComponent: viewer.bodyComponent
    }
}
