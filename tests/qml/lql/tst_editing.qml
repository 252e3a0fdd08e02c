// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtTest 1.1
import QtQuick.Window 2.2
import "../../../qml/components"
import "../../../qml/js/Format.js" as Format

// Whatever way an edit of a number field ends, every field shows exactly the
// value the calculator holds, in the field's format, and nothing stays
// selected outside the focused field.
AppBase {
    id: app
    width: 400
    height: 2600
    focus: true

    Item {
        id: host
        anchors.fill: parent
    }

    // As in the main window: a click outside the field ends the edit.
    FocusMask {
        z: 10
    }

    Rectangle {
        id: elsewhere
        objectName: "elsewhere"
        z: 5
        x: 0
        y: app.height - 40
        width: 40
        height: 40
    }

    PageTestCase {
        name: "LqlEditing"
        host: host

        // Every number field of the page that is shown.
        function fields(root) {
            var found = []
            var queue = [root]
            while (queue.length > 0) {
                var node = queue.shift()
                if (node.propertyName !== undefined && node.shownText !== undefined && node.visible)
                    found.push(node)
                for (var i = 0; i < node.children.length; ++i)
                    queue.push(node.children[i])
            }
            return found
        }

        function checkInvariant(page, when) {
            var all = fields(page)
            verify(all.length >= 5, when)
            var editing = 0
            for (var i = 0; i < all.length; ++i) {
                var box = all[i]
                var field = part(box, "field")
                var expected = Format.fixed(_lql[box.propertyName], box.decimalsSpinbox)
                compare(field.text, expected, when + ": " + box.objectName)
                compare(box.typing, false, when + ": " + box.objectName)
                if (field.activeFocus)
                    ++editing
                else
                    compare(field.selectedText, "", when + ": " + box.objectName + " keeps a selection")
            }
            verify(editing <= 1, when)
            // The total shown is the product of what the calculator uses.
            compare(part(page, "totalDose").valueText,
                    (_lql.DosePerFraction * _lql.Fractions).toFixed(2), when)
        }

        function type(box, text) {
            mouseClick(part(box, "fieldMouse"))
            verify(part(box, "field").activeFocus)
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function test_everyWayAnEditEnds_data() {
            return [
                { tag: "Enter takes it", text: "7", end: "enter", value: 7 },
                { tag: "Tab takes it", text: "7", end: "tab", value: 7 },
                { tag: "Shift+Tab takes it", text: "7", end: "backtab", value: 7 },
                { tag: "a click elsewhere takes it", text: "7", end: "click", value: 7 },
                { tag: "a second click on the field takes it", text: "7", end: "fieldclick", value: 7 },
                { tag: "losing the focus takes it", text: "7", end: "unfocus", value: 7 },
                { tag: "Escape drops it", text: "7", end: "escape", value: 8 },
                { tag: "above the maximum gives the maximum", text: "99", end: "enter", value: 30 },
                { tag: "a comma is a decimal point", text: "2,5", end: "enter", value: 2.5 },
                { tag: "rounded to the field's decimals", text: "2.345", end: "tab", value: 2.35 },
                { tag: "empty is not a number", text: "", end: "enter", value: 8, clear: true },
                { tag: "a lone minus is not a number", text: "-", end: "tab", value: 8 },
                { tag: "words are not a number", text: "abc", end: "click", value: 8 },
                { tag: "an overflow is not a number", text: "1e999", end: "enter", value: 8 },
                { tag: "plus after typing steps from the typed value", text: "7", end: "plus", value: 7.01 },
                { tag: "Up steps from the typed value", text: "7", end: "up", value: 7.01 },
                { tag: "Page Down steps down", text: "7", end: "pagedown", value: 6.99 }
            ]
        }

        function test_everyWayAnEditEnds(data) {
            var page = load("LqlDose")
            _lql.DosePerFraction = 8
            _lql.Fractions = 5
            var box = part(page, "dosePerFraction")
            var field = part(box, "field")
            type(box, data.text)
            if (data.clear)
                keyClick(Qt.Key_Backspace)
            verify(box.typing || data.text === "" && !data.clear, "pending")
            // Nothing is written while typing.
            fuzzyCompare(_lql.DosePerFraction, 8, 1e-6)
            switch (data.end) {
            case "enter": keyClick(Qt.Key_Return); break
            case "tab": keyClick(Qt.Key_Tab); break
            case "backtab": keyClick(Qt.Key_Backtab, Qt.ShiftModifier); break
            case "escape": keyClick(Qt.Key_Escape); break
            case "click": mouseClick(elsewhere); break
            case "fieldclick":
                wait(Qt.styleHints.mouseDoubleClickInterval + 50)
                mouseClick(part(box, "fieldMouse"))
                break
            case "unfocus": app.forceActiveFocus(); break
            case "plus": mouseClick(part(box, "plus")); break
            case "up": keyClick(Qt.Key_Up); break
            case "pagedown": keyClick(Qt.Key_PageDown); break
            }
            fuzzyCompare(_lql.DosePerFraction, data.value, 1e-5)
            checkInvariant(page, data.tag)
        }

        // The sequences users reported, one after the other on one page.
        function test_sequencesKeepFieldAndCalculatorTogether() {
            var page = load("LqlDose")
            _lql.DosePerFraction = 8
            _lql.Fractions = 5
            var dose = part(page, "dosePerFraction")
            var fractions = part(page, "fractions")

            type(dose, "7")
            keyClick(Qt.Key_Escape)
            checkInvariant(page, "7 then Escape")
            fuzzyCompare(_lql.DosePerFraction, 8, 1e-6)

            type(dose, "2.5")
            keyClick(Qt.Key_Return)
            compare(part(page, "totalDose").valueText, "12.50")
            keyClick(Qt.Key_Tab)
            verify(part(fractions, "field").activeFocus, "Tab reaches the next field")
            keyClick("3")
            keyClick(Qt.Key_Return)
            compare(_lql.Fractions, 3)
            fuzzyCompare(_lql.DosePerFraction, 2.5, 1e-6)
            checkInvariant(page, "2.5, Tab, 3")

            // A 60 Gy in 30 fractions entry.
            type(dose, "2")
            keyClick(Qt.Key_Tab)
            keyClick("3")
            keyClick("0")
            keyClick(Qt.Key_Tab)
            fuzzyCompare(_lql.DosePerFraction, 2, 1e-6)
            compare(_lql.Fractions, 30)
            checkInvariant(page, "60 Gy in 30")
        }

        // A value the calculator changes on its own shows at once, also in a
        // focused field with nothing typed.
        function test_focusedFieldFollowsTheCalculator() {
            var page = load("LqlDose")
            var box = part(page, "dosePerFraction")
            mouseClick(part(box, "fieldMouse"))
            _lql.DosePerFraction = 4.25
            compare(part(box, "field").text, "4.25")
            keyClick(Qt.Key_Return)
            fuzzyCompare(_lql.DosePerFraction, 4.25, 1e-6)
            checkInvariant(page, "external write")
        }

        function test_sliderDragWritesOnRelease() {
            var page = load("LqlDose")
            var box = part(page, "fractions")
            var slider = part(box, "slider")
            mousePress(slider, slider.width * 0.2, slider.height / 2)
            mouseMove(slider, slider.width * 0.6, slider.height / 2)
            mouseRelease(slider, slider.width * 0.6, slider.height / 2)
            compare(_lql.Fractions, box.number)
            checkInvariant(page, "slider")
        }

        // Tab walks the visible inputs of the page in their order on screen.
        function test_tabOrderFollowsThePage() {
            var page = load("LqlDose")
            _lql.CurieOrFracCombo = 1
            _lql.DosePerFraction = 2
            app.forceActiveFocus()
            var expected = ["prescriptionTitle", "dosePerFraction", "fractions", "isodosePrescription",
                            "modality", "fractionsPerDay", "gaps", "calendarPanel"]
            mouseClick(part(part(page, "dosePerFraction"), "fieldMouse"))
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
            var order = []
            for (var i = 0; i < expected.length; ++i) {
                order.push(owner(app.Window.activeFocusItem, expected))
                keyClick(Qt.Key_Tab)
            }
            compare(order, expected)
            // Hidden inputs are skipped: the exposure time belongs to brachytherapy.
            verify(!part(page, "curieTime").visible)
        }

        // The nearest named ancestor among the expected names.
        function owner(item, names) {
            for (var p = item; p; p = p.parent)
                if (names.indexOf(p.objectName) >= 0)
                    return p.objectName
            return item ? "(" + item + ")" : "(none)"
        }
    }
}
