import QtQuick 2.6
import QtQuick.Controls 1.5 as Controls
import QtQuick.Controls.Styles 1.4 as Styles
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
// the model does not use.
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
    // What happened to the last value taken, when it was limited to the range
    // ("70 is above the maximum of 50 F; 50 is used"); empty otherwise. Shown
    // under the field until the next edit.
    property string notice: ""
    // The field holds typed text that is not taken yet.
    readonly property bool typing: internal.dirty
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

    QtObject {
        id: internal
        property bool completed: false
        property bool syncing: false
        property bool dirty: false
        // The last range correction written, and the value it corrected: a model
        // that does not take a correction is not asked again (no write-back loop).
        property var corrected: undefined
        property var correctedFrom: undefined
    }

    function limit(value) {
        return Utils.clamp(value, min, max)
    }

    function rounded(value) {
        return decimalsSpinbox <= 0 ? Math.round(value) : Utils.round(value, decimalsSpinbox)
    }

    // The unit as a notice reads it: counts and times in words ("50 fractions").
    readonly property var unitWords: ({ "F": "fractions", "d": "days", "h": "hours", "y": "years", "m": "months" })

    function withUnit(value) {
        var word = unitWords[unit] || unit
        return Format.fixed(value, decimalsSpinbox) + (word !== "" ? " " + word : "")
    }

    // Limits a value to the range and says so when it had to.
    function limited(value, typedText) {
        var v = limit(value)
        if (v < value)
            notice = typedText + " is above the maximum of " + withUnit(max) + "; " + Format.fixed(max, decimalsSpinbox) + " is used"
        else if (v > value)
            notice = typedText + " is below the minimum of " + withUnit(min) + "; " + Format.fixed(min, decimalsSpinbox) + " is used"
        else
            notice = ""
        return v
    }

    // A user's edit: what it sets needs no notice of an earlier one.
    function userEdit() {
        notice = ""
        internal.corrected = undefined
        internal.correctedFrom = undefined
    }

    // Shows the number in the field, dropping any pending text.
    function syncField() {
        internal.syncing = true
        field.text = shownText
        internal.syncing = false
        internal.dirty = false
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
        commit()
        if (number > min) {
            userEdit()
            show(rounded(Math.max(min, number - stepSize)))
            edited()
        }
    }

    function increase() {
        commit()
        if (number < max) {
            userEdit()
            show(rounded(Math.min(max, number + stepSize)))
            edited()
        }
    }

    function slide(value) {
        userEdit()
        var v = limit(value)
        // A drag ends, and is written, on release.
        show(decimals === 0 ? Math.round(v) : rounded(v))
    }

    function startTyping() {
        field.forceActiveFocus()
    }

    // Takes the typed text, if any: returns whether a value was taken.
    function commit() {
        if (!internal.dirty) {
            syncField()
            return false
        }
        var typed = Utils.parseNumber(field.text)
        if (isNaN(typed)) {
            syncField()
            return false
        }
        internal.dirty = false
        userEdit()
        show(rounded(limited(typed, field.text.trim())))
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
        // A missing value (n/a) is no value out of range: nothing to correct.
        if (!internal.completed || Core.inReadOnlyCopy(spinBox) || isNaN(number))
            return
        // Judged as shown: a float's noise (0.01 held as 0.0099999998) is no
        // value below the minimum.
        var shown = rounded(number)
        if (shown >= min && shown <= max)
            return
        var corrected = rounded(limited(shown, Format.fixed(shown, decimalsSpinbox)))
        if (internal.corrected === corrected && internal.correctedFrom === number)
            return
        internal.corrected = corrected
        internal.correctedFrom = number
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
    onShownTextChanged: if (!internal.dirty) syncField()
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
                anchors.fill: parent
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

                onTextChanged: if (!internal.syncing) internal.dirty = true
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
                    event.accepted = internal.dirty
                    if (internal.dirty)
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
                    else if (internal.dirty)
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
}
