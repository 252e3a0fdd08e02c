// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// "Population tables…": every table the BEIR calculator reads, with its status and
// source; import a CSV file of your own (checked as at start-up, copied into the
// folder of your tables, in use at once), remove one of yours, save a template.
// The model does the work (_beir), so the window and the tool read the same tables.
Popover {
    id: dialog

    // Read again whenever the tables change (PopulationRevision).
    readonly property var tables: (_beir.PopulationRevision, _beir.getPopulationTables())
    property int current: 0
    property string message: ""
    property bool failed: false

    function show() {
        message = ""
        open(null, 0, 0)
        list.forceActiveFocus()
    }

    function report(reason, success) {
        failed = reason !== ""
        message = failed ? reason : success
    }

    // The row of a table, kept across a change of the list (which starts it afresh).
    function select(stem) {
        for (var i = 0; i < tables.length; ++i)
            if (tables[i].stem === stem)
                list.currentIndex = i
    }

    // Each takes a path from the caller (the file dialogs below, or a test).
    function importFile(path) {
        if (path === "")
            return false
        var name = path.replace(/^.*[\/\\]/, "")
        var reason = _beir.importPopulationTable(path)
        report(reason, "Imported " + name + "; in use now")
        select(name.replace(/\.csv$/, ""))
        return reason === ""
    }

    function removeCurrent() {
        var row = tables[current]
        if (!row || row.status !== "yours")
            return false
        var reason = _beir.removePopulationTable(row.stem)
        report(reason, "Removed " + row.stem + ".csv")
        select(row.stem)
        return reason === ""
    }

    function saveTemplateTo(path) {
        var row = tables[current]
        if (!row || path === "")
            return false
        var reason = _beir.savePopulationTemplate(row.stem, path)
        report(reason, "Template saved to " + path)
        return reason === ""
    }

    isDialog: true
    anchor: "center"
    overlayLayer: "dialogOverlayLayer"
    backdropColor: Qt.rgba(0, 0, 0, 0.3)
    color: _theme.SidebarLight
    elevation: 5
    openWidth: Math.min(app.dp1008, 0.95 * app.appWidth)
    openHeight: Math.min(app.dp576, 0.9 * app.appHeight)

    onOpenWidthChanged: if (showing) open(null, 0, 0)
    onOpenHeightChanged: if (showing) open(null, 0, 0)

    Label {
        id: heading
        x: app.dp24
        y: app.dp16
        width: parent.width - app.dp72
        style: "title"
        text: "Population tables"
    }

    ListView {
        id: list
        objectName: "populationTableList"
        anchors.top: heading.bottom
        anchors.topMargin: app.dp8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: app.dp16
        anchors.rightMargin: app.dp16
        anchors.bottom: footer.top
        anchors.bottomMargin: app.dp8
        clip: true
        model: dialog.tables
        currentIndex: dialog.current
        activeFocusOnTab: true
        keyNavigationWraps: false
        highlightMoveDuration: 0
        onCurrentIndexChanged: dialog.current = currentIndex

        delegate: Rectangle {
            objectName: "populationTable_" + modelData.stem
            width: list.width
            height: rowText.height + app.dp8
            color: index === list.currentIndex ? _theme.SidebarHeader : "transparent"

            Label {
                id: rowText
                x: app.dp8
                y: app.dp4
                width: parent.width - app.dp16
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                color: modelData.status === "missing" ? _theme.TextDark : _theme.Text
                text: modelData.population + ", " + modelData.kind + ", " + modelData.sex + ": "
                      + modelData.status + (modelData.source !== "" ? " \u2014 " + modelData.source : "")
                      + (modelData.file !== "" ? " (" + modelData.file + ")" : "")
            }

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    list.currentIndex = index
                    list.forceActiveFocus()
                }
            }
        }
    }

    // The list's keyboard outline (a child of the list would scroll with its rows).
    Item {
        anchors.fill: list
        FocusRing { shown: list.activeFocus }
    }

    Column {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: app.dp16
        spacing: app.dp8

        Label {
            objectName: "populationTablesMessage"
            width: parent.width
            visible: text !== ""
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: dialog.failed ? _theme.AccentLight : _theme.TextDark
            text: dialog.message
        }

        Flow {
            width: parent.width
            spacing: app.dp8

            Button {
                objectName: "importTable"
                text: "Import\u2026"
                onTriggered: dialog.importFile(_report.chooseTableToOpen("Import a population table"))
            }
            Button {
                objectName: "removeTable"
                text: "Remove"
                enabled: dialog.tables[dialog.current] !== undefined && dialog.tables[dialog.current].status === "yours"
                onTriggered: dialog.removeCurrent()
            }
            Button {
                objectName: "saveTemplate"
                text: "Save template\u2026"
                enabled: dialog.tables[dialog.current] !== undefined
                onTriggered: dialog.saveTemplateTo(_report.chooseTableToSave("Save a template",
                                                                             dialog.tables[dialog.current].stem + ".csv"))
            }
        }
    }

    IconButton {
        objectName: "populationTablesClose"
        anchors.right: parent.right
        anchors.rightMargin: app.dp4
        y: app.dp4
        iconSource: "close"
        iconSize: app.dp24
        onTriggered: dialog.close()
    }
}
