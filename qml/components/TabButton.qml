import QtQuick 2.6

// A page tab of the toolbar: its icon strong when current, faint otherwise.
IconButton {
    id: tab

    property bool current: false

    iconSize: app.dp24
    buttonSize: app.dp40
    rippleEnabled: false
    iconOpacity: mouseArea.pressed ? 1 : (current ? 0.87 : 0.2)
}
