// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../js/Format.js" as Format
import "../js/Results.js" as Results

// The strip of result tiles above a calculator's chart, fed with
// [{ target, result (the name of a result `target` declares: qm::declareResults),
// accent (the value in the accent colour), captionAccent, width or fit (as wide
// as its texts, at least minWidth) }]. The caption is the declared label and
// " [unit]" ("$Name" filled with the object's Name), the figure the result with
// its declared decimals, "n/a" where it is missing; both go to the report as
// the tile shows them. What a page words from state the declaration cannot
// say: `label` (styled) in place of the declared label, `suffix` (styled) after
// the unit; `also` (further results, joined by `join`, " / " by default) and
// `interval` ([low, high] results, " (low – high)" where both are numbers)
// add to the figure; `pending` is shown in place of a figure being computed and
// `na` makes it "n/a" (the reason is the page's). Tiles that do not fit one row
// wrap onto more rows; a filler takes what the tiles leave of the last row.
Item {
    id: tabs

    property var tiles: []
    // The model's words on an input outside its data, under the tiles (plain text).
    property string warning: ""

    function declaration(target, name) {
        return target ? Declared.result(target, name) : ({})
    }
    // `together`: the unit kept on one line, as the tile shows it; the
    // report's row has the plain caption.
    function caption(tile, together) {
        if (declaration(tile.target, tile.result).label === undefined)
            return ""
        return Results.caption(tile.target, tile.result, tile.label, tile.suffix, Declared, _utils, together)
    }
    // One figure as its declaration writes it.
    function figure(target, name) {
        return Results.figure(target, name, Declared, _utils)
    }
    function value(tile) {
        if (tile.pending)
            return tile.pending
        if (tile.na)
            return "n/a"
        var figures = [tile.result].concat(tile.also || []).map(function (name) { return figure(tile.target, name) })
        // Nothing to show reads one "n/a", not one per figure.
        if (figures.every(function (text) { return text === "n/a" }))
            return "n/a"
        var text = figures.join(tile.join || " / ")
        if (tile.interval && Format.isNumber(tile.target[tile.interval[0]]) && Format.isNumber(tile.target[tile.interval[1]]))
            text += " (" + figure(tile.target, tile.interval[0]) + " \u2013 " + figure(tile.target, tile.interval[1]) + ")"
        return text
    }

    function reportRows() {
        return tiles.map(function (tile) {
            // The report reads styled text: the value, shown as plain text, is escaped.
            return { kind: "result", label: caption(tile), value: _utils.escaped(value(tile)) }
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
                // A fitted tile's caption takes about two lines, wrapped by the
                // tile's width.
                width: Math.min(tabs.width,
                                modelData.fit ? Math.max(Math.max(number.implicitWidth, Math.ceil(caption.implicitWidth * 0.55))
                                                         + app.dp32, modelData.minWidth || 0)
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
                    text: tabs.caption(modelData, true)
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
                    text: tabs.value(modelData)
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
