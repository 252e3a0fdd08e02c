import QtQuick 2.6
import QtTest 1.1
import "../../qml/components"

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
                { tag: "four decimals", text: "", number: 0.12345, decimals: 4, shown: "0.1235" }
            ]
        }

        function test_labelBoxShowsTextOverNumber(data) {
            box.text = data.text
            box.number = data.number
            box.decimals = data.decimals
            compare(findChild(box, "value").text, data.shown)
        }

        function test_comboBoxStyledText_data() {
            return [
                { tag: "styled", styled: true, looksLike: "X-ray < 6MV" },
                { tag: "plain", styled: false, looksLike: "X-ray &lt; 6MV" }
            ]
        }

        function test_comboBoxStyledText(data) {
            combo.styledText = data.styled
            combo.currentIndex = 0
            var label = findChild(combo, "currentText")
            verify(label)
            compare(combo.currentText, "X-ray &lt; 6MV")
            reference.font = label.font
            reference.text = data.looksLike
            tryVerify(function () { return Math.abs(label.contentWidth - reference.contentWidth) < 0.5 },
                      1000, label.contentWidth + " vs " + reference.contentWidth)
        }
    }
}
