// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtQuick.Controls 1.5 as Controls
import QtQuick.Controls.Styles 1.4 as Styles
import Quillometry 1.0
import "../js/Core.js" as Core
import "../js/Utils.js" as Utils
import "../js/Format.js" as Format

// A labelled number: minus and plus buttons around a typed field, and a
// slider between the minimum and the maximum.
//
// `number` is what is shown; a user action (button, slider, typed value) sets
// it and emits `edited`, which copies the value to `output`. Pages write their
// model in the handler of `output` changes and keep `number` bound to the model
// with a Binding element, so the model is written only by user actions
// (BoundSpinBox does both for a model property).
//
// Typing: the field edits free text while it has the keyboard focus. The edit
// is taken (parsed, limited to min..max, rounded, made `number`, `edited`) on
// Enter, a second click, and whenever the field loses the focus (Tab, a click
// elsewhere, a page change, the window losing focus). Escape and text that is
// not a number give the shown value back. Whenever no edit is pending the field
// shows exactly `number` in the field's format, so it can never show a value
// the model does not use. The rules themselves are `FieldEdit`'s
// (app/fieldedit.h); this document draws the box and hands it the events.
Rectangle {
    id: spinBox

    property string text: ""
    property real number: 0
    property real output: 0
    property real min: 0
    property real max: 1
    property int decimals: 2
    property real stepSize: 0.01
    // Format of the typed field; they follow decimals and stepSize unless set.
    property int decimalsSpinbox: decimals
    property real stepSizeSpinbox: stepSize
    // Chooses the format from the size of the value (fewer decimals for larger values).
    property bool decimalsContracted: false
    property int elevation: 0
    property bool inputEnabled: true
    // The unit of the value, for the notice.
    property string unit: ""
    // What the input is and its default, shown while the pointer rests on the label.
    property string tooltip: ""
    // Over the rows below while the tooltip shows.
    z: fieldTip.visible ? 10 : 0
    // What happened to the last value taken, when it was limited to the range
    // ("70 is above the maximum of 50 F; 50 is used"); empty otherwise. Shown
    // under the field until the next edit.
    readonly property string notice: edit.notice
    // The field holds typed text that is not taken yet.
    readonly property bool typing: edit.typing
    // The text the field shows when no edit is pending.
    readonly property string shownText: Format.fixed(number, decimalsSpinbox)

    // For a report: the value in use, as the field shows it when no edit is pending.
    // Repeated on page 1 of the report, beside the answer it defines.
    property bool reportKey: false
    function reportRows() {
        return [{ kind: "input", label: text, value: shownText, key: reportKey }]
    }

    signal edited
    // The label was clicked.
    signal triggered

    width: parent ? parent.width : 0
    height: app.dp4 + app.dp36 + app.dp4 + app.dp24 + app.dp8 + (notice !== "" ? noticeLabel.height + app.dp4 : 0)
    radius: app.dp2
    color: elevation > 0 ? _theme.SidebarMedium1 : _theme.SidebarMedium

    // The edit rules: what a typed text, a step, the slider and a moved range
    // make of the number, and the notice (app/fieldedit.h). The document only
    // draws and hands the events over.
    FieldEdit {
        id: edit
        min: spinBox.min
        max: spinBox.max
        decimals: spinBox.decimalsSpinbox
        stepSize: spinBox.stepSize
        unit: spinBox.unit
    }

    QtObject {
        id: internal
        property bool completed: false
        // Set while the document itself writes the field or the slider.
        property bool syncing: false
    }

    // Shows the number in the field, dropping any pending text.
    function syncField() {
        internal.syncing = true
        field.text = shownText
        internal.syncing = false
        edit.drop()
    }

    // Makes value the number and shows it in the field and on the slider.
    function show(value) {
        number = value
        internal.syncing = true
        if (!slider.pressed)
            slider.value = value
        internal.syncing = false
        syncField()
    }

    function decrease() {
        step(-1)
    }

    function increase() {
        step(1)
    }

    // From the typed value, if one is pending.
    function step(direction) {
        commit()
        var value = edit.stepped(number, direction)
        if (value !== undefined) {
            show(value)
            edited()
        }
    }

    function slide(value) {
        // A drag ends, and is written, on release.
        show(edit.slid(value, decimals === 0))
    }

    function startTyping() {
        field.forceActiveFocus()
    }

    // Takes the typed text, if any: returns whether a value was taken.
    function commit() {
        var value = edit.take(field.text)
        if (value === undefined) {
            syncField()
            return false
        }
        show(value)
        edited()
        // The model may have answered with another value than the one typed.
        syncField()
        return true
    }

    // Ends typing: takes the text and lets the field go.
    function finishTyping() {
        commit()
        field.deselect()
        if (field.activeFocus)
            field.focus = false
    }

    // Drops the typed text.
    function revert() {
        syncField()
        field.deselect()
    }

    // Keeps the number inside the range when the range or the number moves;
    // the corrected value is written back like an edit so the model agrees
    // with what is shown. Deferred so bindings that change together settle.
    function enforceRange() {
        if (!internal.completed || Core.inReadOnlyCopy(spinBox))
            return
        var corrected = edit.correction(number)
        if (corrected === undefined)
            return
        show(corrected)
        edited()
    }

    function applyFormat(value) {
        if (!decimalsContracted || !isFinite(value))
            return
        var format = Utils.contractedFormat(value)
        decimals = format.decimals
        stepSize = format.stepSize
    }

    onEdited: {
        // Every edit notifies, also when the value equals the last output.
        if (output === number)
            outputChanged()
        else
            output = number
    }
    onOutputChanged: applyFormat(output)
    onNumberChanged: {
        if (!internal.syncing) {
            internal.syncing = true
            if (!slider.pressed)
                slider.value = number
            internal.syncing = false
        }
        applyFormat(number)
        Qt.callLater(enforceRange)
    }
    // A changed format or value shows at once unless the user is typing.
    onShownTextChanged: if (!edit.typing) syncField()
    onMinChanged: Qt.callLater(enforceRange)
    onMaxChanged: Qt.callLater(enforceRange)
    Component.onCompleted: {
        applyFormat(number)
        internal.syncing = true
        slider.value = number
        internal.syncing = false
        syncField()
        internal.completed = true
        enforceRange()
    }

    Item {
        id: topRow
        x: app.dp8
        y: app.dp4
        width: parent.width - app.dp16
        height: app.dp36

        Label {
            id: label
            anchors.left: parent.left
            anchors.right: minus.left
            anchors.rightMargin: app.dp4
            anchors.verticalCenter: parent.verticalCenter
            text: spinBox.text
            textFormat: Text.StyledText
            color: _theme.TextDark
            elide: Text.ElideRight

            MouseArea {
                id: labelMouse
                anchors.fill: parent
                hoverEnabled: spinBox.tooltip !== ""
                onClicked: spinBox.triggered()
            }
        }

        IconButton {
            id: minus
            objectName: "minus"
            anchors.right: fieldBox.left
            anchors.verticalCenter: parent.verticalCenter
            iconSource: "remove"
            iconSize: app.dp24
            buttonSize: app.dp36
            focusable: false
            enabled: spinBox.inputEnabled
            onTriggered: spinBox.decrease()
        }

        // The widest value the field can hold, so that no value is ever cut
        // ("1000000" read as "000000").
        TextMetrics {
            id: widest
            font: field.font
            text: {
                var low = Format.fixed(spinBox.min, spinBox.decimalsSpinbox)
                var high = Format.fixed(spinBox.max, spinBox.decimalsSpinbox)
                return high.length >= low.length ? high : low
            }
        }

        Rectangle {
            id: fieldBox
            anchors.right: plus.left
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(app.dp48, Math.ceil(widest.advanceWidth) + app.dp12)
            height: app.dp28
            radius: app.dp2
            color: Qt.rgba(0, 0, 0, 0.075)

            TextInput {
                id: field
                objectName: "field"
                anchors.fill: parent
                anchors.leftMargin: app.dp2
                anchors.rightMargin: app.dp2
                verticalAlignment: TextInput.AlignVCenter
                horizontalAlignment: TextInput.AlignHCenter
                clip: true
                activeFocusOnTab: true
                enabled: spinBox.inputEnabled
                selectByMouse: false
                font.family: "Roboto"
                font.pixelSize: _units.IsDesktop ? app.dp15 : app.dp16
                color: _theme.Text
                selectionColor: _theme.AccentMedium
                selectedTextColor: _theme.White
                renderType: Text.NativeRendering
                inputMethodHints: Qt.ImhFormattedNumbersOnly

                onTextChanged: if (!internal.syncing) edit.typed()
                onActiveFocusChanged: {
                    if (activeFocus) {
                        selectAll()
                    } else {
                        spinBox.commit()
                        deselect()
                    }
                }
                Keys.onReturnPressed: spinBox.commit()
                Keys.onEnterPressed: spinBox.commit()
                Keys.onEscapePressed: {
                    // Unhandled when nothing is pending, so the window can close a panel.
                    event.accepted = edit.escape()
                    if (event.accepted)
                        spinBox.revert()
                }
                Keys.onUpPressed: spinBox.increase()
                Keys.onDownPressed: spinBox.decrease()
                Keys.onPressed: {
                    if (event.key === Qt.Key_PageUp) {
                        spinBox.increase()
                        event.accepted = true
                    } else if (event.key === Qt.Key_PageDown) {
                        spinBox.decrease()
                        event.accepted = true
                    }
                }
            }

            FocusRing {
                shown: field.activeFocus
            }

            // A click starts typing and a second one ends it (with nothing typed,
            // it selects the text to type over); the wheel scrolls
            // the page rather than the value.
            MouseArea {
                objectName: "fieldMouse"
                anchors.fill: parent
                enabled: spinBox.inputEnabled
                onClicked: {
                    if (!field.activeFocus)
                        spinBox.startTyping()
                    else if (edit.typing)
                        spinBox.finishTyping()
                    else
                        field.selectAll()
                }
                onWheel: Core.scrollAncestor(spinBox, wheel)
            }
        }

        IconButton {
            id: plus
            objectName: "plus"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            iconSource: "add"
            iconSize: app.dp24
            buttonSize: app.dp36
            focusable: false
            enabled: spinBox.inputEnabled
            onTriggered: spinBox.increase()
        }
    }

    Item {
        x: app.dp8
        y: topRow.y + topRow.height + app.dp4
        width: parent.width - app.dp16
        height: app.dp24

        Label {
            id: minLabel
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            style: "caption"
            color: _theme.TextDark
            text: Format.fixed(spinBox.min, spinBox.decimalsSpinbox)
        }

        Controls.Slider {
            id: slider
            objectName: "slider"
            anchors.left: minLabel.right
            anchors.right: maxLabel.left
            anchors.leftMargin: app.dp8
            anchors.rightMargin: app.dp8
            anchors.verticalCenter: parent.verticalCenter
            height: app.dp24
            minimumValue: spinBox.min
            maximumValue: spinBox.max
            stepSize: spinBox.stepSize
            updateValueWhileDragging: true
            wheelEnabled: false
            // The field is the one keyboard stop of the box.
            activeFocusOnTab: false
            enabled: spinBox.inputEnabled
            // Only the user's drag moves the number: the slider's own re-rounding
            // (a new step or range) must not write back.
            onValueChanged: if (!internal.syncing && internal.completed && pressed) spinBox.slide(value)
            onPressedChanged: if (!pressed && internal.completed) spinBox.edited()

            style: Styles.SliderStyle {
                groove: Item {
                    implicitHeight: app.dp24
                    implicitWidth: app.dp100
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        height: app.dp2
                        color: spinBox.elevation > 0 ? _theme.SidebarLight1 : _theme.SidebarLight
                        Rectangle {
                            width: styleData.handlePosition
                            height: parent.height
                            color: _theme.AccentMedium
                        }
                    }
                }
                handle: Item {
                    implicitWidth: app.dp18
                    implicitHeight: app.dp18
                    Rectangle {
                        anchors.centerIn: parent
                        width: control.pressed ? app.dp18 : app.dp12
                        height: width
                        radius: width / 2
                        antialiasing: true
                        color: control.value <= control.minimumValue
                            ? (spinBox.elevation > 0 ? _theme.SidebarLight1 : _theme.SidebarLight)
                            : _theme.AccentMedium
                        Behavior on width {
                            NumberAnimation { duration: 200 }
                        }
                    }
                }
            }
        }

        Label {
            id: maxLabel
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            style: "caption"
            color: _theme.TextDark
            text: Format.fixed(spinBox.max, spinBox.decimalsSpinbox)
        }
    }

    Label {
        id: noticeLabel
        objectName: "notice"
        x: app.dp8
        y: app.dp4 + app.dp36 + app.dp4 + app.dp24 + app.dp4
        width: parent.width - app.dp16
        visible: spinBox.notice !== ""
        text: spinBox.notice
        style: "caption"
        color: _theme.AccentLight
        wrapMode: Text.Wrap
    }

    FieldTip {
        id: fieldTip
        below: label
        pointing: labelMouse.containsMouse
        text: spinBox.tooltip
    }
}
