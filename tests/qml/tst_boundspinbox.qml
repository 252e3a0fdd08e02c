// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtTest 1.1
import "../../qml/components"

// A bound field shows the model's answer to every write, whatever the user did
// (typed, stepped, slid): _answering keeps its Value within 0..8 on the half grid,
// so most edits are answered with another value, often the one it already held.
AppBase {
    id: app
    width: 400
    height: 200

    BoundSpinBox {
        id: spinBox
        width: 360
        text: "Answered value"
        min: 0
        max: 10
        decimals: 2
        stepSize: 0.1
        target: _answering
        propertyName: "Value"
    }

    TestCase {
        name: "BoundSpinBox"
        when: windowShown

        function part(name) {
            var item = findChild(spinBox, name)
            verify(item, name)
            return item
        }

        function start(value) {
            _answering.reset(value)
            wait(0)
            compare(spinBox.number, value)
            _answering.reset(value)
        }

        // What the field shows must be what the model holds, and it was written.
        function checkShowsTheModel(held, what) {
            verify(_answering.writes() > 0, what + ": no write")
            compare(_answering.Value, held, what)
            compare(spinBox.number, held, what)
            compare(part("field").text, held.toFixed(2), what)
            verify(!spinBox.typing, what)
        }

        function test_typed_data() {
            return [
                { tag: "above what it takes: the held maximum stays", start: 8, keys: "9.5", held: 8 },
                { tag: "rounded to what it held", start: 2, keys: "2.2", held: 2 },
                { tag: "rounded to a new value", start: 2, keys: "3.3", held: 3.5 }
            ]
        }

        function test_typed(data) {
            start(data.start)
            mouseClick(part("fieldMouse"))
            verify(part("field").activeFocus)
            for (var i = 0; i < data.keys.length; ++i)
                keyClick(data.keys[i])
            keyClick(Qt.Key_Return)
            checkShowsTheModel(data.held, "typed " + data.keys)
        }

        function test_stepped_data() {
            return [
                { tag: "plus rounded back", start: 2, button: "plus", held: 2 },
                { tag: "minus rounded back", start: 2, button: "minus", held: 2 },
                { tag: "plus above what it takes", start: 8, button: "plus", held: 8 }
            ]
        }

        function test_stepped(data) {
            start(data.start)
            mouseClick(part(data.button))
            checkShowsTheModel(data.held, data.button)
        }

        function test_slid_data() {
            return [
                { tag: "beyond what it takes", start: 8, to: 0.95, held: 8 },
                // Where a pixel lands between 5 and 6 is the slider's business: the
                // field must show the half step the model made of it.
                { tag: "between two steps it holds", start: 2, to: 0.55, held: -1 }
            ]
        }

        function test_slid(data) {
            start(data.start)
            var slider = part("slider")
            var y = slider.height / 2
            // From the handle, where the model's value puts it.
            var from = data.start / spinBox.max
            mousePress(slider, slider.width * from, y)
            mouseMove(slider, slider.width * (from + data.to) / 2, y)
            mouseMove(slider, slider.width * data.to, y)
            mouseRelease(slider, slider.width * data.to, y)
            if (data.held < 0)
                verify(_answering.Value > data.start, "the model took no new value")
            checkShowsTheModel(data.held < 0 ? _answering.Value : data.held, "slid to " + data.to)
        }
    }
}
