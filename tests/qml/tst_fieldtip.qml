// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtTest 1.1
import Quillometry 1.0
import "../../qml/components"

// A bound field's label, unit and tooltip are the model's declaration: the
// label as the page showed it before the declaration held it, the tooltip
// its description and the default a fresh calculator holds, shown while the
// pointer rests on the label.
AppBase {
    id: app
    width: 400
    height: 400

    Column {
        width: 360

        BoundSpinBox {
            id: dose
            target: _lql
            propertyName: "DosePerFraction"
        }

        BoundSpinBox {
            id: beta
            target: _beir
            propertyName: "BetaMaleEarPoint"
        }

        BoundComboBox {
            id: organ
            text: "Organ at Risk"
            target: _lql
            propertyName: "NormCombo"
        }

        BoundRadioButton {
            id: given
            text: "Given"
            target: _lql
            propertyName: "EquieffectiveFrom"
        }

        // Below the first field: the tip must be drawn over it.
        BoundSpinBox {
            id: fractions
            target: _lql
            propertyName: "Fractions"
        }
    }

    TestCase {
        name: "FieldTip"
        when: windowShown

        function init() {
            _testing.reset()
        }

        function tipOf(field) {
            var tip = findChild(field, "fieldTip")
            verify(tip, "the field has a tip")
            return tip
        }

        function test_labelsAndUnitsAreTheDeclarations_data() {
            // The texts the pages wrote by hand before the models declared them.
            return [
                { tag: "dose per fraction", field: dose, text: "Dose/fraction (d) [Gy/F]", unit: "Gy/F" },
                { tag: "BEIR parameter", field: beta, text: "Beta male (β<font size=\"2\">M</font>) EAR [1/PYe4-Sv]",
                  unit: "1/PYe4-Sv" },
                { tag: "fractions", field: fractions, text: "# Fractions (n) [F]", unit: "F" }
            ]
        }

        function test_labelsAndUnitsAreTheDeclarations(data) {
            compare(data.field.text, data.text)
            // The notice of a limited value names the declared unit too.
            compare(data.field.unit, data.unit)
        }

        function test_tooltipIsTheDescriptionAndTheDefault_data() {
            // The defaults are the constructors' (Lql: 5 x 5 Gy/F, organ Late-Reacting;
            // Beir: BEIR VII's male EAR point estimate of its first site, 11).
            return [
                { tag: "dose per fraction", field: dose, target: _lql, name: "DosePerFraction",
                  shown: "Default: 5 Gy/F" },
                { tag: "BEIR parameter", field: beta, target: _beir, name: "BetaMaleEarPoint",
                  shown: "Default: 11 1/PYe4-Sv" },
                { tag: "organ list", field: organ, target: _lql, name: "NormCombo",
                  shown: "Default: Late-Reacting" },
                { tag: "options", field: given, target: _lql, name: "EquieffectiveFrom",
                  shown: "Default: Dose/fraction (d)" }
            ]
        }

        function test_tooltipIsTheDescriptionAndTheDefault(data) {
            var description = Declared.input(data.target, data.name).description
            verify(description.length > 0, "declared with a description")
            compare(data.field.tooltip, description + "\n" + data.shown)
            compare(data.field.Accessible.description, data.field.tooltip)
        }

        // The default is the fresh calculator's, not the value in use.
        function test_defaultStaysAfterAnEdit() {
            _lql.DosePerFraction = 3
            compare(Declared.input(_lql, "DosePerFraction")["default"], 5)
            compare(Declared.input(_lql, "DosePerFraction").defaultText, "5 Gy/F")
            compare(dose.text, "Dose/fraction (d) [Gy/F]")
            verify(dose.tooltip.indexOf("Default: 5 Gy/F") > 0, dose.tooltip)
        }

        function test_tipShowsWhileThePointerRestsOnTheLabel() {
            var tip = tipOf(dose)
            verify(!tip.visible)
            mouseMove(dose, 20, 20)
            tryCompare(tip, "visible", true)
            compare(findChild(tip, "fieldTipText").text, dose.tooltip)
            // Drawn over the field below it.
            verify(dose.z > fractions.z)
            mouseMove(dose, 20, dose.height + fractions.height / 2)
            tryCompare(tip, "visible", false)
        }
    }
}
