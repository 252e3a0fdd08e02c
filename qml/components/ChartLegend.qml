import QtQuick 2.6

// The legend box of a chart: one row per text with a square colour swatch.
Rectangle {
    id: legend

    property var texts: []
    property var colors: []

    width: column.width + 2 * app.dp12
    height: column.height + 2 * app.dp12
    radius: app.dp2
    color: _theme.Black20
    visible: texts.length > 0

    Column {
        id: column
        x: app.dp12
        y: app.dp12
        spacing: app.dp4

        Repeater {
            model: legend.texts

            Row {
                spacing: app.dp8

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.round(0.8 * text.height)
                    height: width
                    color: index < legend.colors.length ? legend.colors[index] : "transparent"
                }

                Label {
                    id: text
                    style: "subheading"
                    text: modelData
                    textFormat: Text.StyledText
                }
            }
        }
    }
}
