import QtQuick 2.6
import "../../components"

// The strip of result tiles above the LQ-L chart: the BEDs and equivalent
// doses of both tissues (accented) and the prescription. It scrolls sideways
// when narrower than its tiles; the edge gradients say so.
Item {
    id: tabs

    readonly property string normAlphaBeta: Number(_lql.NormAlphaBeta).toFixed(2)
    readonly property string tumAlphaBeta: Number(_lql.TumAlphaBeta).toFixed(2)
    readonly property string dosePerFraction2: Number(_lql.DosePerFraction2).toFixed(2)

    readonly property var captions: [
        "BED (OAR)" + "<br>" + "[Gy<font size='2'>" + normAlphaBeta + "</font>]",
        "BED (Tumor)" + "<br>" + "[Gy<font size='2'>" + tumAlphaBeta + "</font>]",
        "EQD<font size='2'>" + dosePerFraction2 + "</font> (OAR)" + "<br>" + "[Gy<font size='2'>" + normAlphaBeta + "</font>]",
        "EQD<font size='2'>" + dosePerFraction2 + "</font> (Tumor)" + "<br>" + "[Gy<font size='2'>" + tumAlphaBeta + "</font>]",
        "Total dose" + "<br>" + "[Gy]",
        "Dose/fraction" + "<br>" + "[Gy/F]",
        "# Fractions" + "<br>" + "[F]"
    ]

    readonly property var numbers: [
        _utils.setPrecision(_lql.NormBed),
        _utils.setPrecision(_lql.TumBed),
        _utils.setPrecision(_lql.NormEQD),
        _utils.setPrecision(_lql.TumEQD),
        _utils.setPrecision(_lql.DosePerFraction * _lql.Fractions),
        _utils.setPrecision(_lql.DosePerFraction),
        String(_lql.Fractions)
    ]

    readonly property int tileCount: 7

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

            Repeater {
                model: tabs.tileCount

                Rectangle {
                    objectName: "tile" + index
                    width: app.dp144
                    height: row.height
                    radius: app.dp2
                    color: _theme.Black20

                    Label {
                        objectName: "tileCaption" + index
                        anchors.top: parent.top
                        anchors.topMargin: app.dp16
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        style: "subheading"
                        lineHeight: 1.2
                        textFormat: Text.StyledText
                        text: tabs.captions[index]
                    }

                    Label {
                        objectName: "tileNumber" + index
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: app.dp8
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        style: "display1"
                        color: index < 4 ? _theme.AccentLight : _theme.Text
                        text: tabs.numbers[index]
                    }
                }
            }

            // Fills what the tiles leave of the width.
            Rectangle {
                objectName: "tileFiller"
                width: Math.max(0, strip.width - tabs.tileCount * (app.dp144 + row.spacing))
                height: row.height
                radius: app.dp2
                color: _theme.Black20
            }
        }
    }

    Image {
        objectName: "leftGradient"
        anchors.left: parent.left
        width: app.dp16
        height: parent.height
        source: "../../img/leftGradient.svg"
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
        source: "../../img/rightGradient.svg"
        opacity: strip.contentX + strip.width < strip.contentWidth - 1 ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
            NumberAnimation { duration: 200 }
        }
    }
}
