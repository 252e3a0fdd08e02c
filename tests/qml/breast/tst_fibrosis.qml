// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtTest 1.1
import Quillometry 1.0
import "../../../qml/components"
import ".."

// The fibrosis input page against the real calculator.
AppBase {
    id: app
    width: 400
    height: 1400

    Item {
        id: host
        anchors.fill: parent
    }

    PageTestCase {
        name: "BreastFibrosis"
        host: host
        folder: "Breast"

        // The entries of the independent-variable list as shown.
        function entries(comboBox) {
            var model = part(comboBox, "combo").model
            var list = []
            for (var i = 0; i < model.length; ++i)
                list.push(model[i])
            return list
        }

        // Hidden for pre-menopausal patients, where the model ignores it; the
        // value stays and counts again after the menopause.
        function test_tamoxifenHidesBeforeTheMenopause() {
            var page = load("BreastFibrosis")
            var tamoxifen = part(page, "tamoxifen")
            verify(tamoxifen.visible)
            toggle(tamoxifen)
            compare(_breastFibrosis.Tamoxifen, false)
            choose(part(page, "menopause"), BreastFibrosis.PREMENOPAUSE)
            compare(_breastFibrosis.MenopauseCombo, BreastFibrosis.PREMENOPAUSE)
            verify(!tamoxifen.visible)
            compare(_breastFibrosis.Tamoxifen, false)
            choose(part(page, "menopause"), BreastFibrosis.POSTMENOPAUSE)
            verify(tamoxifen.visible)
            compare(part(tamoxifen, "switch").checked, false)
            compare(_breastFibrosis.Tamoxifen, false)
        }

        function test_fieldsShowOnlyWhatCounts() {
            var page = load("BreastFibrosis")
            var electron = part(page, "electronBeam")
            var maxDose = part(page, "maxDose")
            verify(electron.visible && maxDose.visible)
            choose(part(page, "boostType"), BreastFibrosis.XRAY)
            compare(_breastFibrosis.BoostTypeCombo, BreastFibrosis.XRAY)
            verify(!electron.visible)
            toggle(part(page, "maxDoseKnown"))
            compare(_breastFibrosis.MaxDoseKnown, false)
            verify(!maxDose.visible)
        }

        // With the maximum dose unknown and an electron boost, the second entry
        // is the electron energy: its place in the full list is written.
        function test_listWithoutTheMaximumDose() {
            var page = load("BreastFibrosis")
            var indep = part(page, "indep")
            compare(entries(indep), ["Age [y]", "Maximum dose [Gy]", "Electron beam [MeV]"])
            toggle(part(page, "maxDoseKnown"))
            compare(_breastFibrosis.IndepValues, [BreastFibrosis.AGE, BreastFibrosis.ELECTRON_BEAM])
            compare(entries(indep), ["Age [y]", "Electron beam [MeV]"])
            choose(indep, 1)
            compare(_breastFibrosis.IndepCombo, BreastFibrosis.ELECTRON_BEAM)
            compare(part(indep, "combo").currentText, "Electron beam [MeV]")
        }

        function test_listFollowsTheBoostAndTheMaximumDose_data() {
            var E = BreastFibrosis.ELECTRON_BEAM, M = BreastFibrosis.MAX_DOSE, A = BreastFibrosis.AGE
            return [
                { tag: "x-ray boost keeps the maximum dose", boost: BreastFibrosis.XRAY, known: true, before: M,
                  list: ["Age [y]", "Maximum dose [Gy]"], after: M },
                { tag: "x-ray boost drops the electron energy", boost: BreastFibrosis.XRAY, known: true, before: E,
                  list: ["Age [y]", "Maximum dose [Gy]"], after: A },
                { tag: "unknown dose drops the maximum dose", boost: E, known: false, before: M,
                  list: ["Age [y]", "Electron beam [MeV]"], after: A },
                { tag: "unknown dose keeps the electron energy", boost: E, known: false, before: E,
                  list: ["Age [y]", "Electron beam [MeV]"], after: E },
                { tag: "only age left", boost: BreastFibrosis.INTERSTITIAL, known: false, before: E,
                  list: ["Age [y]"], after: A }
            ]
        }

        // The list follows the model while the page is open; a chart variable
        // that leaves it gives way to age, and the box shows what the chart shows.
        function test_listFollowsTheBoostAndTheMaximumDose(data) {
            var page = load("BreastFibrosis")
            var indep = part(page, "indep")
            _breastFibrosis.IndepCombo = data.before
            _breastFibrosis.BoostTypeCombo = data.boost
            _breastFibrosis.MaxDoseKnown = data.known
            var labels = ["Age [y]", "Maximum dose [Gy]", "Electron beam [MeV]"]
            tryCompare(part(indep, "combo"), "model", data.list)
            compare(_breastFibrosis.IndepCombo, data.after)
            compare(_breastFibrosis.IndepLabel, labels[data.after])
            tryCompare(part(indep, "combo"), "currentText", labels[data.after])
            compare(part(page, "start").text, "Start " + labels[data.after].charAt(0).toLowerCase()
                    + labels[data.after].slice(1))
        }

        function test_invalidBoostLabel_data() {
            return [
                { tag: "start values: 31.64 against 6.11", switches: [], label: "With boost [%]",
                  color: _theme.TextDark, boost: "31.64", noBoost: "6.11" },
                { tag: "no haematoma, no oedema: 9.03 against 6.11", switches: ["haematoma", "oedema"],
                  label: "With boost [%] (invalid)", color: _theme.AccentMedium, boost: "9.03", noBoost: "6.11" }
            ]
        }

        // A boost risk less than 5 points above the risk without boost is
        // marked; the boxes show two decimals either way.
        function test_invalidBoostLabel(data) {
            var page = load("BreastFibrosis")
            for (var i = 0; i < data.switches.length; ++i)
                toggle(part(page, data.switches[i]))
            var box = part(page, "riskBoost")
            compare(box.caption, data.label)
            compare(String(box.labelColor), String(data.color))
            compare(box.valueText, data.boost)
            compare(part(page, "riskNoBoost").valueText, data.noBoost)
        }
    }
}
