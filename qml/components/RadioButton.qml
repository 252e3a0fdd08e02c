// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtQuick.Controls 1.5 as Controls
import QtQuick.Controls.Styles 1.4 as Styles

// A labelled row of mutually exclusive options; a click sets currentIndex.
Item {
    id: root

    property string text: ""
    // What the input is and its default, shown while the pointer rests on the label.
    property string tooltip: ""
    // Over the rows below while the tooltip shows.
    z: fieldTip.visible ? 10 : 0
    property var array: []
    property int currentIndex: 0
    property int elevation: 0
    // Width of each option, or 0 for its natural width.
    property int itemWidth: 0

    // Repeated on page 1 of the report, beside the answer it defines.
    property bool reportKey: false
    function reportRows() {
        var chosen = currentIndex >= 0 && currentIndex < array.length ? String(array[currentIndex]) : ""
        return [{ kind: "input", label: text, value: chosen, key: reportKey }]
    }

    width: parent ? parent.width : 0
    height: app.dp40

    Controls.ExclusiveGroup { id: group }

    Label {
        id: label
        anchors.left: parent.left
        anchors.right: options.left
        anchors.rightMargin: app.dp8
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textFormat: Text.StyledText
        color: _theme.TextDark
        elide: Text.ElideRight

        MouseArea {
            id: labelMouse
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            hoverEnabled: root.tooltip !== ""
        }
    }

    FieldTip {
        id: fieldTip
        below: label
        pointing: labelMouse.containsMouse
        text: root.tooltip
    }

    FocusRing {
        anchors.fill: options
        shown: options.activeFocus
    }

    Row {
        id: options
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: app.dp8
        objectName: "options"
        // The group is one keyboard stop; the arrow keys choose.
        activeFocusOnTab: true

        function choose(index) {
            if (index >= 0 && index < root.array.length)
                root.currentIndex = index
        }

        Keys.onLeftPressed: choose(root.currentIndex - 1)
        Keys.onRightPressed: choose(root.currentIndex + 1)
        Keys.onUpPressed: choose(root.currentIndex - 1)
        Keys.onDownPressed: choose(root.currentIndex + 1)

        Repeater {
            model: root.array

            Controls.RadioButton {
                id: option
                objectName: "option" + index
                width: root.itemWidth > 0 ? root.itemWidth : implicitWidth
                exclusiveGroup: group
                activeFocusOnTab: false
                text: modelData
                onClicked: root.currentIndex = index

                // Survives the control's own assignments on click.
                Binding {
                    target: option
                    property: "checked"
                    value: index === root.currentIndex
                }

                style: Styles.RadioButtonStyle {
                    spacing: app.dp8
                    indicator: Rectangle {
                        implicitWidth: app.dp20
                        implicitHeight: app.dp20
                        radius: width / 2
                        antialiasing: true
                        color: root.elevation > 0 ? _theme.SidebarDark1 : _theme.SidebarDark
                        border.width: app.dp2
                        border.color: control.checked
                            ? (root.elevation > 0 ? _theme.AccentLight : _theme.AccentMedium)
                            : (root.elevation > 0 ? _theme.SidebarLight1 : _theme.SidebarLight)
                        Rectangle {
                            anchors.centerIn: parent
                            width: control.checked ? parent.width / 2 : 0
                            height: width
                            radius: width / 2
                            antialiasing: true
                            color: parent.border.color
                            Behavior on width {
                                NumberAnimation { duration: 200 }
                            }
                        }
                    }
                    label: Label {
                        text: control.text
                        color: control.checked ? _theme.Text : _theme.TextDark
                    }
                }
            }
        }
    }
}
