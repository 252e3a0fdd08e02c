// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtTest 1.1
import "../../qml/components"

AppBase {
    id: app
    width: 400
    height: 600

    Viewer {
        id: viewer
        anchors.fill: parent
    }

    TestCase {
        name: "Viewer"

        // Paths are relative to the pages folder; these climb to this folder.
        function test_loadsTabsAboveTheViewer() {
            viewer.source = "../../tests/qml/ViewerSample"
            verify(viewer.tabs)
            verify(viewer.body)
            compare(viewer.tabs.objectName, "sampleTabs")
            compare(viewer.body.objectName, "sampleBody")
            var top = viewer.body.mapToItem(viewer, 0, 0).y
            compare(top, viewer.tabs.height + app.dp8)
            compare(top + viewer.body.height, viewer.height)
        }

        // A viewer document without a "Tabs" document beside it shows its own
        // tile strip on top; a "Tabs" document, where there is one, comes first.
        function test_oneDocumentViewerShowsItsOwnTiles() {
            viewer.source = "../../tests/qml/ViewerSampleOne"
            verify(viewer.tabs)
            compare(viewer.tabs.objectName, "sampleOneTiles")
            compare(viewer.body.objectName, "sampleOneBody")
            var top = viewer.body.mapToItem(viewer, 0, 0).y
            compare(top, viewer.tabs.height + app.dp8)
            compare(top + viewer.body.height, viewer.height)
            viewer.source = "../../tests/qml/ViewerSample"
            compare(viewer.tabs.objectName, "sampleTabs")
            viewer.source = ""
            compare(viewer.tabs, null)
        }

        function test_missingDocumentsLoadNothing_data() {
            return [{ tag: "empty path", source: "" },
                    { tag: "calculator not built", source: "Missing/MissingViewer" }]
        }

        // A missing document leaves the viewer empty without a warning (any
        // warning fails the run).
        function test_missingDocumentsLoadNothing(data) {
            viewer.source = "../../tests/qml/ViewerSample"
            viewer.source = data.source
            compare(viewer.tabs, null)
            compare(viewer.body, null)
        }
    }
}
