// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../js/Charts.js" as Charts

// The legend of a chart, above its plot so it never covers a curve: one entry
// per text, each with a sample drawn as its series is (a line's colour, dash
// and marker; a filled chart's outline, which has no markers; a bar chart's
// filled box), wrapping onto more rows where the chart is narrow.
Flow {
    id: legend

    property var texts: []
    property bool paper: false
    property color textColor: _theme.Text
    property bool bars: false
    // The entries of a bar chart whose series are lines (Chart.verticals), by
    // entry number: a line sample, without a marker.
    property var lineEntries: []
    property bool solid: false

    spacing: app.dp16
    visible: texts.length > 0

    Repeater {
        model: legend.texts

        Row {
            id: entry
            readonly property var style: Charts.seriesStyle(index, legend.paper)
            readonly property bool asBar: legend.bars && legend.lineEntries.indexOf(index) < 0
            readonly property bool asLine: legend.bars && !asBar
            objectName: "legendEntry" + index
            spacing: app.dp8
            height: text.height

            // The line sample: dashes drawn as short bars, the marker on top.
            Item {
                width: app.dp32
                height: entry.height

                Repeater {
                    model: entry.asBar ? [] : Charts.dashSegments(entry.style.dash, app.dp32)

                    Rectangle {
                        x: modelData.from
                        width: modelData.to - modelData.from
                        height: Charts.LINE_WIDTH
                        y: (entry.height - height) / 2
                        color: entry.style.color
                    }
                }

                Rectangle {
                    objectName: "legendMarker"
                    readonly property real size: entry.asBar ? Math.round(entry.height * 0.6) : Charts.MARKER_SIZE
                    anchors.centerIn: parent
                    visible: entry.asBar || (!legend.solid && !entry.asLine)
                    width: size
                    height: size
                    radius: !entry.asBar && entry.style.marker === "circle" ? size / 2 : 0
                    rotation: !entry.asBar && entry.style.marker === "diamond" ? 45 : 0
                    color: entry.style.color
                }
            }

            Label {
                id: text
                // A name longer than the legend's row is cut short, never drawn past it.
                width: Math.min(implicitWidth, Math.max(0, legend.width - app.dp32 - entry.spacing))
                elide: Text.ElideRight
                style: "subheading"
                color: legend.textColor
                text: modelData
                textFormat: Text.StyledText
            }
        }
    }
}
