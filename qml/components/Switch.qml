// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtQuick.Controls 1.5 as Controls
import QtQuick.Controls.Styles 1.4 as Styles

// A labelled on/off switch: label on the left, switch on the right.
Item {
    id: root

    property string text: ""
    // What the input is and its default, shown while the pointer rests on the label.
    property string tooltip: ""
    // Over the rows below while the tooltip shows.
    z: fieldTip.visible ? 10 : 0
    property alias isSwitchChecked: control.checked
    property color labelColor: _theme.Text
    property int elevation: 0

    // Repeated on page 1 of the report, beside the answer it defines.
    property bool reportKey: false
    function reportRows() {
        return [{ kind: "input", label: text, value: isSwitchChecked ? "On" : "Off", key: reportKey }]
    }

    width: parent ? parent.width : 0
    height: app.dp40

    Label {
        id: label
        anchors.left: parent.left
        anchors.right: control.left
        anchors.rightMargin: app.dp8
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textFormat: Text.StyledText
        color: root.labelColor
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

    Controls.Switch {
        id: control
        objectName: "switch"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        opacity: enabled ? 1 : 0.5
        activeFocusOnTab: true

        FocusRing {}

        style: Styles.SwitchStyle {
            groove: Item {
                implicitWidth: app.dp36
                implicitHeight: app.dp20
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    height: app.dp14
                    radius: height / 2
                    color: control.checked ? _theme.AccentGroove
                         : (root.elevation > 0 ? _theme.SidebarMedium : Qt.rgba(0, 0, 0, 0.2))
                    Behavior on color {
                        ColorAnimation { duration: 100 }
                    }
                }
            }
            handle: View {
                implicitWidth: app.dp20
                implicitHeight: app.dp20
                radius: app.dp10
                elevation: 1
                color: control.checked ? _theme.AccentLight
                     : (root.elevation > 0 ? _theme.TextDark : _theme.Navbar)
            }
        }
    }
}
