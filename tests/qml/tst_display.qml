// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtTest 1.1
import "../../qml/components"
import "../../qml/js/TypeAhead.js" as TypeAhead

AppBase {
    id: app
    width: 400
    height: 300

    Column {
        width: 380

        LabelBox {
            id: box
            label: "Equieffective dose [Gy]"
        }

        ComboBox {
            id: combo
            text: "Modality"
            model: ["X-ray &lt; 6MV", "Electrons"]
        }
        ComboBox {
            id: gradeCombo
            text: "Grade"
            model: ["Grade I", "Grade II", "Grade III", "Stage IIA", "Stage IIB"]
        }
    }

    Label {
        id: reference
        textFormat: Text.PlainText
    }

    TestCase {
        name: "Display"
        when: windowShown

        function test_labelBoxShowsTextOverNumber_data() {
            return [
                { tag: "text wins", text: "n/a", number: 3.14159, decimals: 2, shown: "n/a" },
                { tag: "number with decimals", text: "", number: 3.14159, decimals: 2, shown: "3.14" },
                { tag: "no decimals", text: "", number: 2.5, decimals: 0, shown: "3" },
                { tag: "four decimals", text: "", number: 0.12345, decimals: 4, shown: "0.1235" },
                // A figure the model could not give reads n/a on the page and in the report.
                { tag: "not a number", text: "", number: NaN, decimals: 2, shown: "n/a" },
                { tag: "infinite", text: "", number: Infinity, decimals: 0, shown: "n/a" },
                { tag: "minus infinite", text: "", number: -Infinity, decimals: 4, shown: "n/a" }
            ]
        }

        function test_labelBoxShowsTextOverNumber(data) {
            box.text = data.text
            box.number = data.number
            box.decimals = data.decimals
            compare(findChild(box, "value").text, data.shown)
            compare(box.reportRows()[0].value, data.shown)
        }

        // Letters typed jump to the next entry starting with them, as in desktop lists.
        function test_typeAhead_data() {
            return [
                { tag: "next entry with the letter", current: 0, typed: "l", found: 1 },
                { tag: "wraps around", current: 2, typed: "l", found: 0 },
                { tag: "a longer prefix may stay", current: 3, typed: "sk", found: 3 },
                { tag: "a longer prefix moves on", current: 3, typed: "sm", found: 5 },
                { tag: "a letter repeated steps on", current: 3, typed: "ss", found: 4 },
                { tag: "from no entry", current: -1, typed: "s", found: 3 },
                { tag: "accents and case aside", current: 0, typed: "es", found: 6 },
                { tag: "markup aside", current: 0, typed: "x-ray <", found: 7 },
                { tag: "no entry starts so", current: 2, typed: "q", found: -1 }
            ]
        }

        function test_typeAhead(data) {
            var texts = ["Liver", "Lung", "Larynx", "Skin (Acute Effects)", "Skin (Late Effects)",
                         "Small Intestine", "\u00C9sophagus", "X-ray &lt; 6MV"]
            compare(TypeAhead.find(texts, data.current, data.typed), data.found)
        }

        function test_typingStartsAfreshAfterAPause() {
            var state = TypeAhead.advance(null, "S", 1000, 400)
            state = TypeAhead.advance(state, "K", 1300, 400)
            compare(state.typed, "sk")
            state = TypeAhead.advance(state, "L", 1800, 400)
            compare(state.typed, "l")
        }

        // With the list closed, a letter chooses at once, as an arrow key would.
        function test_comboBoxTypeAhead() {
            combo.currentIndex = 0
            combo.forceActiveFocus()
            var chosen = []
            var record = function (index) { chosen.push(index) }
            combo.activated.connect(record)
            wait(500)
            keyClick(Qt.Key_E)
            combo.activated.disconnect(record)
            compare(combo.currentIndex, 1)
            compare(chosen, [1])
        }

        // A space inside typed words goes on with the search instead of opening the list.
        function test_comboBoxTypeAheadAcrossASpace_data() {
            return [
                { tag: "Grade III", typed: "grade iii", found: 2 },
                { tag: "Stage IIA", typed: "stage iia", found: 3 },
                { tag: "Stage IIB", typed: "stage iib", found: 4 }
            ]
        }

        function test_comboBoxTypeAheadAcrossASpace(data) {
            gradeCombo.currentIndex = 0
            gradeCombo.forceActiveFocus()
            wait(500)
            for (var i = 0; i < data.typed.length; ++i)
                keyClick(data.typed.charAt(i))
            compare(gradeCombo.currentIndex, data.found)
            verify(!findChild(gradeCombo, "combo").pressed)
        }

        // Entries show as the text they are: "&lt;" is not read as markup.
        function test_comboBoxEntriesArePlainText() {
            combo.currentIndex = 0
            var label = findChild(combo, "currentText")
            verify(label)
            compare(combo.currentText, "X-ray &lt; 6MV")
            reference.font = label.font
            reference.text = "X-ray &lt; 6MV"
            tryVerify(function () { return Math.abs(label.contentWidth - reference.contentWidth) < 0.5 },
                      1000, label.contentWidth + " vs " + reference.contentWidth)
        }
    }
}
