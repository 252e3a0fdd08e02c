// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtTest 1.1
import "../../qml/components"
import "../../qml/js/Utils.js" as Utils

AppBase {
    id: app
    width: 400
    height: 200

    SpinBox {
        id: spinBox
        width: 360
        text: "Dose per fraction [Gy]"
    }

    // As the report builds a page: out of sight, only to be read.
    Item {
        id: readOnlyHost
        readonly property bool readOnlyCopy: true
        y: 100
        width: 360
        height: 100
    }

    Component {
        id: copyComponent
        SpinBox {
            width: 360
            text: "Copy"
        }
    }

    SignalSpy {
        id: editedSpy
        target: spinBox
        signalName: "edited"
    }

    Component {
        id: spyComponent
        SignalSpy { signalName: "edited" }
    }

    TestCase {
        name: "SpinBox"
        when: windowShown

        function init() {
            spinBox.decimalsContracted = false
            spinBox.min = 0
            spinBox.max = 10
            spinBox.decimals = 2
            spinBox.stepSize = 0.01
            spinBox.number = 5
            wait(0)
            editedSpy.clear()
        }

        function part(name) {
            var item = findChild(spinBox, name)
            verify(item, name)
            return item
        }

        function fieldText() {
            return part("field").text
        }

        function test_sliderWithoutDecimalsGivesWholeNumbers_data() {
            return [
                { tag: "drag to a fraction", from: 0.2, to: 0.37 },
                { tag: "drag near the end", from: 0.5, to: 0.93 },
                { tag: "drag to the start", from: 0.5, to: 0.0 }
            ]
        }

        function test_sliderWithoutDecimalsGivesWholeNumbers(data) {
            spinBox.decimals = 0
            var slider = part("slider")
            var y = slider.height / 2
            mousePress(slider, slider.width * data.from, y)
            mouseMove(slider, slider.width * (data.from + data.to) / 2, y)
            mouseMove(slider, slider.width * data.to, y)
            verify(Math.round(spinBox.number) === spinBox.number, "while dragging: " + spinBox.number)
            mouseRelease(slider, slider.width * data.to, y)
            compare(Math.round(spinBox.number), spinBox.number)
            verify(fieldText().indexOf(".") < 0, fieldText())
            compare(editedSpy.count, 1)
            compare(spinBox.output, spinBox.number)
        }

        function test_typedValueIsLimitedToTheRange_data() {
            return [
                { tag: "above max", keys: "50", expected: 10,
                  notice: "50 is above the maximum of 10.00 Gy; 10.00 is used" },
                { tag: "below min", keys: "-3", expected: 0,
                  notice: "-3 is below the minimum of 0.00 Gy; 0.00 is used" },
                { tag: "inside", keys: "7.25", expected: 7.25, notice: "" }
            ]
        }

        function test_typedValueIsLimitedToTheRange(data) {
            spinBox.unit = "Gy"
            mouseClick(part("fieldMouse"))
            verify(part("field").activeFocus)
            for (var i = 0; i < data.keys.length; ++i)
                keyClick(data.keys[i])
            verify(spinBox.typing)
            keyClick(Qt.Key_Return)
            verify(!spinBox.typing)
            compare(spinBox.number, data.expected)
            compare(spinBox.output, data.expected)
            compare(editedSpy.count, 1)
            // The notice says what happened, under the field, until the next edit.
            compare(spinBox.notice, data.notice)
            compare(part("notice").visible, data.notice !== "")
            mouseClick(part(data.expected > 0 ? "minus" : "plus"))
            compare(spinBox.notice, "")
            spinBox.unit = ""
        }

        // A model that never takes a correction (it answers with the same value
        // below the minimum) is asked once, not for ever.
        function test_aCorrectionTheModelDoesNotTakeIsNotRepeated() {
            spinBox.min = 1
            spinBox.max = 10
            wait(0)
            editedSpy.clear()
            for (var i = 0; i < 5; ++i) {
                spinBox.number = 0.5 // the model's answer to every write
                wait(10)
            }
            verify(editedSpy.count <= 1, "asked " + editedSpy.count + " times")
            // A value shown as the minimum is not below it (a float's noise).
            spinBox.number = 0.999999
            wait(10)
            editedSpy.clear()
            spinBox.number = 1.0000001
            wait(10)
            compare(editedSpy.count, 0)
        }

        function test_buttonsStopAtTheEnds_data() {
            return [
                { tag: "minus at min", button: "minus", start: 0, expected: 0, edits: 0 },
                { tag: "plus at max", button: "plus", start: 10, expected: 10, edits: 0 },
                { tag: "minus inside", button: "minus", start: 5, expected: 4.99, edits: 1 },
                { tag: "plus inside", button: "plus", start: 5, expected: 5.01, edits: 1 },
                { tag: "plus clamps to max", button: "plus", start: 9.995, expected: 10, edits: 1 }
            ]
        }

        function test_buttonsStopAtTheEnds(data) {
            spinBox.decimals = 3
            spinBox.number = data.start
            wait(0)
            editedSpy.clear()
            spinBox.decimals = 2
            mouseClick(part(data.button))
            compare(spinBox.number, data.expected)
            compare(editedSpy.count, data.edits)
        }

        function test_rangeChangesMoveTheNumber_data() {
            return [
                { tag: "min raised above", min: 6, max: 10, expected: 6 },
                { tag: "max lowered below", min: 0, max: 3, expected: 3 },
                { tag: "still inside", min: 1, max: 9, expected: 5 }
            ]
        }

        function test_rangeChangesMoveTheNumber(data) {
            spinBox.min = data.min
            spinBox.max = data.max
            tryCompare(spinBox, "number", data.expected)
            compare(part("slider").value, data.expected)
            compare(fieldText(), data.expected.toFixed(2))
            if (data.expected !== 5) {
                // The corrected value is written back like an edit.
                compare(spinBox.output, data.expected)
                compare(editedSpy.count, 1)
            }
        }

        // A read-only copy shows the value as it is: it corrects no range, neither
        // when it is made with a value outside it nor when the range moves later.
        function test_readOnlyCopyCorrectsNoRange_data() {
            return [
                { tag: "made above the range", number: 50, min: 0, max: 10, laterMin: 0, laterMax: 10 },
                { tag: "range moved above the value", number: 5, min: 0, max: 10, laterMin: 6, laterMax: 10 }
            ]
        }

        function test_readOnlyCopyCorrectsNoRange(data) {
            var copy = createTemporaryObject(copyComponent, readOnlyHost,
                                             { number: data.number, min: data.min, max: data.max })
            verify(copy)
            var spy = createTemporaryObject(spyComponent, app, { target: copy })
            copy.min = data.laterMin
            copy.max = data.laterMax
            wait(50)
            compare(spy.count, 0)
            compare(copy.number, data.number)
            compare(copy.output, 0)
        }

        function test_contractedFormatFollowsTheValue_data() {
            return [
                { tag: "thousands", value: 1000, decimals: 0, step: 1 },
                { tag: "hundreds", value: 100, decimals: 1, step: 0.1 },
                { tag: "tens", value: 10, decimals: 2, step: 0.01 },
                { tag: "units", value: 9.999, decimals: 3, step: 0.001 }
            ]
        }

        function test_contractedFormatFollowsTheValue(data) {
            spinBox.max = 5000
            spinBox.decimalsContracted = true
            spinBox.number = data.value
            compare(spinBox.decimals, data.decimals)
            compare(spinBox.stepSize, data.step)
            compare(fieldText(), data.value.toFixed(data.decimals))
        }
    }
}
