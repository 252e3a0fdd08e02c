import QtQuick 2.6

// Placeholder root until the main window lands: the application background.
Rectangle {
    color: _theme.App
}
