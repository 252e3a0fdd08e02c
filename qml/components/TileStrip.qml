import QtQuick 2.6

// The strip of result tiles above a calculator's chart, fed with
// [{ caption (styled text), value (text), accent (the value in the accent
// colour), captionAccent, width or fit (as wide as its texts, at least minWidth) }]. It scrolls sideways
// (dragging, the wheel, a touchpad) when narrower than its tiles, and the edge
// gradients say so; a filler takes what the tiles leave of a wider strip.
Item {
    id: tabs

    property var tiles: []

    function reportRows() {
        return tiles.map(function (tile) {
            return { kind: "result", label: tile.caption, value: tile.value }
        })
    }
    readonly property int tileCount: tiles.length
    // The tiles with their gaps, known at once (the row lays out later).
    readonly property real tilesWidth: {
        var total = 0
        for (var i = 0; i < repeater.count; ++i) {
            var tile = repeater.itemAt(i)
            if (tile)
                total += tile.width + app.dp8
        }
        return total
    }

    height: app.dp114

    Flickable {
        id: strip
        objectName: "tileStrip"
        anchors.fill: parent
        contentWidth: row.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        interactive: contentWidth > width
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: row
            height: strip.height
            spacing: app.dp8

            Row {
                id: tileRow
                height: row.height
                spacing: row.spacing

                Repeater {
                    id: repeater
                    model: tabs.tiles

                    Rectangle {
                        objectName: "tile" + index
                        // 144 wide (a lone tile 200: its caption has the strip to
                        // itself) unless the tile gives its width, or fits its text.
                        width: modelData.fit ? Math.max(Math.max(number.implicitWidth, caption.implicitWidth) + app.dp32,
                                                        modelData.minWidth || 0)
                                             : (modelData.width || (tabs.tileCount === 1 ? app.dp200 : app.dp144))
                        height: row.height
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
                            // A long caption takes a second line rather than losing its ends.
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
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
                            text: modelData.value
                        }
                    }
                }
            }

            // Fills what the tiles leave of the width.
            Rectangle {
                objectName: "tileFiller"
                width: Math.max(0, strip.width - tabs.tilesWidth)
                height: row.height
                radius: app.dp2
                color: _theme.Black20
            }
        }

        // A vertical wheel moves the strip sideways; a sideways scroll as it goes.
        MouseArea {
            objectName: "tileWheel"
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            enabled: strip.interactive
            onWheel: {
                var delta = wheel.pixelDelta.x !== 0 || wheel.pixelDelta.y !== 0
                    ? (Math.abs(wheel.pixelDelta.x) > Math.abs(wheel.pixelDelta.y) ? wheel.pixelDelta.x : wheel.pixelDelta.y)
                    : (Math.abs(wheel.angleDelta.x) > Math.abs(wheel.angleDelta.y) ? wheel.angleDelta.x : wheel.angleDelta.y) / 120 * app.dp48
                var most = Math.max(0, strip.contentWidth - strip.width)
                strip.contentX = Math.max(0, Math.min(most, strip.contentX - delta))
            }
        }
    }

    Image {
        objectName: "leftGradient"
        anchors.left: parent.left
        width: app.dp16
        height: parent.height
        source: "../img/leftGradient.svg"
        opacity: strip.contentX > 0 ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
            NumberAnimation { duration: 200 }
        }
    }

    Image {
        objectName: "rightGradient"
        anchors.right: parent.right
        width: app.dp16
        height: parent.height
        source: "../img/rightGradient.svg"
        opacity: strip.contentX + strip.width < strip.contentWidth - 1 ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
            NumberAnimation { duration: 200 }
        }
    }
}
