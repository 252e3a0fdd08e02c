// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtQuick.Controls 1.5 as Controls
import QtQuick.Controls.Styles 1.4 as Styles
import "../js/Core.js" as Core
import "../js/TypeAhead.js" as TypeAhead

// A labelled drop-down list: the label right-aligned in the form's label
// column, the list button filling the rest.
Item {
    id: comboBox

    property string text: ""
    // What the input is and its default, shown while the pointer rests on the label.
    property string tooltip: ""
    // Over the rows below while the tooltip shows.
    z: fieldTip.visible ? 10 : 0
    property alias model: combo.model
    property alias currentIndex: combo.currentIndex
    readonly property alias currentText: combo.currentText

    // Repeated on page 1 of the report, beside the answer it defines.
    property bool reportKey: false
    function reportRows() {
        // The report reads styled text: an entry shown as plain text is escaped.
        return [{ kind: "input", label: text, value: _utils.escaped(currentText), key: reportKey }]
    }
    property alias textRole: combo.textRole
    property color activeColor: _theme.SidebarMedium
    property color pressedColor: _theme.SidebarDark
    readonly property alias pressed: combo.pressed

    signal activated(int index)

    width: parent ? parent.width : 0
    // A long entry wraps onto more lines instead of being cut: the box grows.
    height: combo.height
    // The box is the keyboard stop (the list button never takes the focus):
    // Up, Down, Space or Enter open the list, whose own keys then choose.
    activeFocusOnTab: true

    function openList() {
        if (!combo.pressed)
            combo.__popup.toggleShow()
    }

    // Type-ahead: letters jump to the next entry starting with them. With the
    // list closed the choice changes at once, as an arrow key's would; with it
    // open the highlight moves and Enter chooses. Returns whether the key was
    // one to type.
    property var typeAheadState: null
    // listFrame: the open list's frame, null while the list is closed.
    function typeAhead(event, listFrame) {
        if (event.text.length !== 1 || event.text.charCodeAt(0) < 32
                || (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)))
            return false
        // A space inside typed text ("Grade III") goes on with the search; on
        // its own it is the key that opens the list.
        if (event.text === " " && !TypeAhead.typing(typeAheadState, Date.now(), Qt.styleHints.keyboardInputInterval))
            return false
        typeAheadState = TypeAhead.advance(typeAheadState, event.text, Date.now(),
                                           Qt.styleHints.keyboardInputInterval)
        var texts = []
        for (var i = 0; i < combo.count; ++i)
            texts.push(combo.textAt(i))
        var from = listFrame ? combo.__popup.__currentIndex : combo.currentIndex
        var index = TypeAhead.find(texts, from, typeAheadState.typed)
        if (index < 0)
            return true
        if (listFrame) {
            listFrame.reveal(index)
        } else if (index !== combo.currentIndex) {
            combo.currentIndex = index
            comboBox.activated(index)
        }
        return true
    }

    Keys.onPressed: event.accepted = typeAhead(event, null)
    Keys.onUpPressed: openList()
    Keys.onDownPressed: openList()
    Keys.onSpacePressed: {
        if (!typeAhead(event, null))
            openList()
    }
    Keys.onReturnPressed: openList()
    Keys.onEnterPressed: openList()

    FocusRing {
        anchors.fill: combo
        shown: comboBox.activeFocus
    }

    Label {
        id: label
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: app.sidebarLabelWidth
        horizontalAlignment: Text.AlignRight
        text: comboBox.text
        textFormat: Text.StyledText
        color: _theme.TextDark
        // A long label takes a second line in the narrow label column.
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        lineHeight: 0.9
        elide: Text.ElideRight
        visible: comboBox.text !== ""

        MouseArea {
            id: labelMouse
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            hoverEnabled: comboBox.tooltip !== ""
        }
    }

    FieldTip {
        id: fieldTip
        below: label
        pointing: labelMouse.containsMouse
        text: comboBox.tooltip
    }

    // The chosen entry laid out as the box shows it, for the box's height.
    Label {
        id: entryMeasure
        visible: false
        width: Math.max(0, combo.width - app.dp40)
        style: "body1"
        text: combo.currentText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        lineHeight: 0.9
    }

    Controls.ComboBox {
        id: combo
        objectName: "combo"
        anchors.left: label.visible ? label.right : parent.left
        anchors.leftMargin: label.visible ? app.dp16 : 0
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: Math.max(app.dp40, entryMeasure.contentHeight + app.dp16)
        activeFocusOnTab: false
        transform: Translate { y: combo.pressed ? app.dp1 : 0 }
        onActivated: comboBox.activated(index)

        style: Styles.ComboBoxStyle {
            background: Rectangle {
                implicitHeight: app.dp40
                radius: app.dp2
                color: control.pressed ? comboBox.pressedColor : comboBox.activeColor
                Behavior on color {
                    ColorAnimation { duration: 200 }
                }

                Icon {
                    anchors.right: parent.right
                    anchors.rightMargin: app.dp8
                    anchors.verticalCenter: parent.verticalCenter
                    iconSource: "expand_more"
                    iconSize: app.dp24
                    rotation: control.pressed ? 180 : 0
                    Behavior on rotation {
                        NumberAnimation { duration: 200 }
                    }
                }
            }

            label: Label {
                objectName: "currentText"
                anchors.fill: parent
                anchors.leftMargin: app.dp8
                anchors.rightMargin: app.dp32
                verticalAlignment: Text.AlignVCenter
                style: "body1"
                text: control.currentText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                lineHeight: 0.9
            }

            __dropDownStyle: Styles.MenuStyle {
                __maxPopupHeight: app.dp224
                __menuItemType: "comboboxitem"
                __leftLabelMargin: app.dp16
                __rightLabelMargin: app.dp16
                __minRightLabelSpacing: app.dp16
                __scrollerStyle: Styles.ScrollViewStyle {
                    id: scrollerStyle
                    // The list starts on a placeholder scroller style; turned
                    // transient at once, the controls' internal bindings reach
                    // the placeholder and warn. Transient from the next turn on.
                    property bool settled: false
                    Component.onCompleted: Qt.callLater(function () { scrollerStyle.settled = true })
                    transientScrollBars: settled
                    handle: Item {
                        implicitWidth: app.dp5 + app.dp4
                        implicitHeight: app.dp24
                        Rectangle {
                            anchors.fill: parent
                            anchors.leftMargin: app.dp2
                            anchors.rightMargin: app.dp2
                            radius: width / 2
                            color: Qt.rgba(0, 0, 0, 0.3)
                        }
                    }
                    scrollBarBackground: Item {
                        implicitWidth: app.dp5 + app.dp4
                    }
                    incrementControl: Item {}
                    decrementControl: Item {}
                }
                frame: Rectangle {
                    id: listFrame
                    color: _theme.SidebarMedium
                    border.width: app.dp1
                    border.color: _theme.Navbar
                    // The open list's keys reach its frame first: letters are
                    // type-ahead, the rest (arrows, Enter, Escape) go on to the list.
                    focus: true
                    Keys.onPressed: event.accepted = comboBox.typeAhead(event, listFrame)

                    // Highlights an entry and scrolls it into view, as the list's
                    // own arrow keys do (through the list content beside the frame).
                    function reveal(index) {
                        combo.__popup.__currentIndex = index
                        var siblings = parent ? parent.children : []
                        for (var i = 0; i < siblings.length; ++i)
                            if (typeof siblings[i].menuItemAt === "function")
                                siblings[i].menuItemAt(index)
                    }
                }
                itemDelegate.background: Rectangle {
                    color: styleData.selected ? Qt.rgba(0, 0, 0, 0.1) : "transparent"
                }
                itemDelegate.label: Item {
                    implicitWidth: itemText.implicitWidth
                    implicitHeight: app.dp32
                    Label {
                        id: itemText
                        anchors.verticalCenter: parent.verticalCenter
                        style: "subheading"
                        text: styleData.text
                        textFormat: Text.PlainText
                        color: styleData.selected || styleData.checked ? _theme.White : _theme.Text
                    }
                }
            }
        }

        // The wheel scrolls the page rather than the choice.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            onWheel: Core.scrollAncestor(comboBox, wheel)
        }
    }
}
