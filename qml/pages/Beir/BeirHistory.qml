// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"

// The person's history of exposures: one block per exposure (age, dose and its
// unit, acute or chronic, the organ or the whole body, a label), added, removed
// and edited from the keyboard, a row filled from the imaging study chosen above,
// or the whole history read from a CSV file. Without rows of its own the history
// is the page's one exposure. Every change is a routine of the model, which
// checks it and says why it did not take it.
Column {
    id: history

    // The history as the table shows it.
    readonly property var rows: _beir.HistoryExposures
    readonly property bool own: _beir.HistoryCsv !== ""
    property string notice: ""

    function reportRows() {
        var out = [{ kind: "heading", label: "Exposure History" }]
        for (var i = 0; i < rows.length; ++i)
            out.push({ kind: "input", label: "Exposure " + (i + 1), value: history.describe(rows[i]) })
        out.push({ kind: "input", label: "Risk counted", value: history.counted() })
        return out
    }

    // From when the risk counts, as the report and the results say it.
    function counted() {
        if (!_beir.FutureRisk)
            return "from each exposure to the end of life"
        return _beir.FutureRiskStart.indexOf("n/a") === 0 ? "future risk: " + _beir.FutureRiskStart
                                                          : "from " + _beir.FutureRiskStart + " on (future risk)"
    }

    function describe(row) {
        return "age " + row.age_at_exposure + (row.date ? " (" + row.date + ")" : "") + ", " + row.dose + " " + row.unit + ", " + row.rate + ", "
               + (row.site === "" ? "whole body (every site)" : row.site + " (organ dose)")
               + (row.label !== "" ? ", " + row.label : "")
    }

    spacing: app.dp8

    Title {
        text: "Exposure History"
    }

    Label {
        objectName: "historyHint"
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        text: history.own
              ? "Each exposure's risk is summed over the sites; a whole-body dose reaches every site, an organ dose its site alone."
              : "The history is the exposure above, as a whole-body (effective) dose. Add exposures to enter a person's history."
        + " Dates are written yyyy-mm-dd; an exposure given by its date takes its age from the date of birth."
    }

    Repeater {
        objectName: "exposureRows"
        model: history.rows.length

        Rectangle {
            id: block
            objectName: "exposure" + index
            readonly property var row: history.rows[index] || ({})
            width: history.width
            height: fields.height + app.dp16
            color: "transparent"
            radius: app.dp4
            border.width: app.dp1
            border.color: _theme.SidebarMedium

            function take(field, text) {
                return _beir.setExposureField(index, field, text)
            }

            Column {
                id: fields
                x: app.dp8
                y: app.dp8
                width: parent.width - app.dp16
                spacing: app.dp4

                Item {
                    width: parent.width
                    height: app.dp40
                    Label {
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.right: buttons.left
                        elide: Text.ElideRight
                        style: "body2"
                        textFormat: Text.PlainText
                        text: "Exposure " + (index + 1) + (block.row.label ? ": " + block.row.label : "")
                    }
                    Row {
                        id: buttons
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: app.dp4
                        Button {
                            objectName: "fromStudy"
                            visible: history.own && _beir.DoseCombo > 0
                            text: "From study"
                            onTriggered: history.notice = _beir.fillExposureFromStudy(index)
                        }
                        IconButton {
                            objectName: "remove"
                            visible: history.own
                            iconSource: "close"
                            iconSize: app.dp20
                            buttonSize: app.dp32
                            onTriggered: history.notice = _beir.removeExposure(index)
                        }
                    }
                }

                BeirExposureField {
                    objectName: "age"
                    visible: history.own
                    text: "Age at exposure [" + Declared.input(_beir, "AgeE").unit + "]"
                    value: String(block.row.age_at_exposure)
                    take: function (text) { return block.take("age_at_exposure", text) }
                }
                BeirExposureField {
                    objectName: "date"
                    visible: history.own
                    text: "Date of exposure"
                    value: block.row.date || ""
                    take: function (text) { return block.take("date", text) }
                }
                BeirExposureField {
                    objectName: "dose"
                    visible: history.own
                    text: "Dose"
                    value: String(block.row.dose)
                    take: function (text) { return block.take("dose", text) }
                }
                ComboBox {
                    id: unit
                    objectName: "unit"
                    visible: history.own
                    text: "Unit"
                    model: Declared.choices(_beir, "ExposureUnit")
                    Binding { target: unit; property: "currentIndex"; value: unit.model.indexOf(block.row.unit) }
                    onActivated: history.notice = block.take("unit", unit.model[index])
                }
                ComboBox {
                    id: rate
                    objectName: "rate"
                    visible: history.own
                    text: "Dose rate"
                    model: Declared.choices(_beir, "ExposureRate")
                    Binding { target: rate; property: "currentIndex"; value: rate.model.indexOf(block.row.rate) }
                    onActivated: history.notice = block.take("rate", rate.model[index])
                }
                ComboBox {
                    id: organ
                    objectName: "organ"
                    visible: history.own
                    text: "Dose to"
                    model: Declared.choices(_beir, "ExposureSite")
                    Binding {
                        target: organ
                        property: "currentIndex"
                        value: block.row.site === "" ? 0 : organ.model.indexOf(block.row.site)
                    }
                    onActivated: history.notice = block.take("site", index === 0 ? "" : organ.model[index])
                }
                BeirExposureField {
                    objectName: "label"
                    visible: history.own
                    text: "Label"
                    value: block.row.label || ""
                    take: function (text) { return block.take("label", text) }
                }
                Label {
                    visible: !history.own
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    color: _theme.TextDark
                    text: history.describe(block.row)
                }
            }
        }
    }

    Flow {
        width: parent.width
        spacing: app.dp8
        Button {
            objectName: "addExposure"
            text: "Add exposure"
            onTriggered: history.notice = _beir.addExposure()
        }
        Button {
            objectName: "loadHistory"
            text: "Load history\u2026"
            onTriggered: {
                var path = _report.chooseTableToOpen("Load an exposure history (CSV)")
                if (path !== "")
                    history.notice = _beir.loadHistory(path)
            }
        }
        Button {
            objectName: "clearHistory"
            visible: history.own
            text: "Back to the one exposure"
            onTriggered: history.notice = _beir.clearHistory()
        }
    }

    Label {
        objectName: "historyNotice"
        width: parent.width
        visible: text !== ""
        style: "caption"
        color: _theme.AccentLight
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: history.notice !== "" ? history.notice : _beir.HistoryNote
    }

    // For exposures given by their date: the age on that day.
    BeirExposureField {
        objectName: "birthDate"
        text: "Date of birth"
        value: isNaN(_beir.BirthDate) ? "" : Qt.formatDate(_beir.BirthDate, "yyyy-MM-dd")
        take: function (text) { return _beir.setBirthDateText(text) }
    }

    BoundSwitch {
        objectName: "futureRisk"
        text: "Future risk from a current age"
        target: _beir
        propertyName: "FutureRisk"
    }

    // The start given as an age, or as a calendar year with the date of birth.
    BoundSwitch {
        objectName: "futureRiskByYear"
        visible: _beir.FutureRisk
        text: "Start given as a year"
        target: _beir
        propertyName: "FutureRiskByYear"
    }

    BoundSpinBox {
        objectName: "currentAge"
        visible: _beir.FutureRisk && !_beir.FutureRiskByYear
        target: _beir
        propertyName: "CurrentAge"
    }

    BoundSpinBox {
        objectName: "currentYear"
        visible: _beir.FutureRisk && _beir.FutureRiskByYear
        target: _beir
        propertyName: "CurrentYear"
    }

    Label {
        objectName: "futureRiskAge"
        // An n/a start is said by the history's notice above.
        visible: _beir.FutureRisk && _beir.FutureRiskByYear && _beir.FutureRiskStart.indexOf("n/a") !== 0
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: "From " + _beir.FutureRiskStart
    }
}
