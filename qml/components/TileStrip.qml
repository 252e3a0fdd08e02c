// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6

// The strip of result tiles above a calculator's chart, fed with
// [{ caption (styled text), value (text), accent (the value in the accent
// colour), captionAccent, width or fit (as wide as its texts, at least minWidth) }]. Tiles
// that do not fit one row wrap onto more rows; a filler takes what the tiles
// leave of the last row.
Item {
    id: tabs

    property var tiles: []
    // The model's words on an input outside its data, under the tiles (plain text).
    property string warning: ""

    function reportRows() {
        return tiles.map(function (tile) {
            // The report reads styled text: the value, shown as plain text, is escaped.
            return { kind: "result", label: tile.caption, value: tile.value === undefined ? "" : _utils.escaped(String(tile.value)) }
        })
    }
    readonly property int tileCount: tiles.length
    // Every tile as tall as the tallest needs, so the rows line up.
    readonly property real tileHeight: {
        var most = app.dp114
        for (var i = 0; i < repeater.count; ++i) {
            var tile = repeater.itemAt(i)
            if (tile)
                most = Math.max(most, tile.needed)
        }
        return most
    }
    // Tiles that do not fit one row wrap onto the next: every tile stays in view.
    height: flow.height + (warningLabel.visible ? warningLabel.height + app.dp8 : 0)

    Label {
        id: warningLabel
        objectName: "tileWarning"
        anchors.top: flow.bottom
        anchors.topMargin: app.dp8
        width: tabs.width
        visible: tabs.warning !== ""
        text: tabs.warning
        textFormat: Text.PlainText
        color: _theme.AccentLight
        wrapMode: Text.Wrap
    }

    Flow {
        id: flow
        objectName: "tileStrip"
        width: tabs.width
        spacing: app.dp8

        Repeater {
            id: repeater
            model: tabs.tiles

            Rectangle {
                objectName: "tile" + index
                // 144 wide (a lone tile 200: its caption has the strip to
                // itself) unless the tile gives its width, or fits its text;
                // never wider than the strip.
                width: Math.min(tabs.width,
                                modelData.fit ? Math.max(Math.max(number.implicitWidth, caption.implicitWidth) + app.dp32,
                                                         modelData.minWidth || 0)
                                              : (modelData.width || (tabs.tileCount === 1 ? app.dp200 : app.dp144)))
                // What its caption and figure need: a narrow tile's caption may take a third line.
                readonly property real needed: caption.y + caption.height + number.height + app.dp16
                height: tabs.tileHeight
                radius: app.dp2
                color: _theme.Black20

                Label {
                    id: caption
                    objectName: "tileCaption" + index
                    anchors.top: parent.top
                    anchors.topMargin: app.dp16
                    x: app.dp8
                    width: parent.width - app.dp16
                    horizontalAlignment: Text.AlignHCenter
                    // A long caption takes more lines rather than losing its ends.
                    wrapMode: Text.WordWrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    style: "subheading"
                    lineHeight: 1.2
                    textFormat: Text.StyledText
                    color: modelData.captionAccent ? _theme.AccentLight : _theme.Text
                    text: modelData.caption
                }

                Label {
                    id: number
                    objectName: "tileNumber" + index
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: app.dp8
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    style: "display1"
                    // A long figure shrinks rather than spilling out of its tile.
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: app.dp14
                    color: modelData.accent ? _theme.AccentLight : _theme.Text
                    textFormat: Text.PlainText
                    text: modelData.value
                }
            }
        }

        // Fills what the last tile leaves of its row.
        Rectangle {
            readonly property Item last: repeater.count > 0 ? repeater.itemAt(repeater.count - 1) : null
            readonly property real used: last ? last.x + last.width + flow.spacing : 0
            objectName: "tileFiller"
            width: Math.max(0, tabs.width - used)
            visible: width > app.dp8
            height: tabs.tileHeight
            radius: app.dp2
            color: _theme.Black20
        }
    }
}
