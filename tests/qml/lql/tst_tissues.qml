// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtTest 1.1
import "../../../qml/components"

// The organ-at-risk page (with its NTCP panel) and the tumour page.
AppBase {
    id: app
    width: 400
    height: 2400

    Item {
        id: host
        anchors.fill: parent
    }

    PageTestCase {
        name: "LqlTissues"
        host: host

        // The calculator's change signals among `names`, in emission order.
        function writes(names) {
            return _testing.recorded().filter(function (signal) {
                return names.indexOf(signal.replace(/Changed$/, "")) >= 0
            }).map(function (signal) { return signal.replace(/Changed$/, "") })
        }

        function setAll(values) {
            for (var name in values)
                _lql[name] = values[name]
        }

        function compareAll(expected) {
            for (var name in expected) {
                if (typeof expected[name] === "number")
                    fuzzyCompare(_lql[name], expected[name], 1e-5, name)
                else
                    compare(_lql[name], expected[name], name)
            }
        }

        readonly property var organWrites: ["NormCombo", "Normal", "NtcpEndPoint", "NormAlphaBeta",
            "NormTransitionDosePerFraction", "NormGammaAlpha", "NormRepairHalfTime", "IsodoseEndpointRisk",
            "IsodoseEndpointDosePerFraction", "IsodoseEndpointFractions", "NormTD5_1", "NormTD5_2", "NormTD5_3",
            "NormTD50_1", "NormTD50_2", "NormTD50_3", "NormSlope", "NormPotentialDoublingTime", "NormKickOffTime",
            "NormDoseRecoveredPerDay"]

        // Values the chosen row differs from in every field.
        readonly property var organSentinels: ({
            Normal: "none", NtcpEndPoint: "none", NormAlphaBeta: 1, NormTransitionDosePerFraction: 2,
            NormGammaAlpha: 4, NormRepairHalfTime: 1, IsodoseEndpointRisk: "none", IsodoseEndpointDosePerFraction: 3,
            IsodoseEndpointFractions: 11, NormTD5_1: 1, NormTD5_2: 2, NormTD5_3: 3, NormTD50_1: 4, NormTD50_2: 5,
            NormTD50_3: 6, NormSlope: 0.5, NormPotentialDoublingTime: 9, NormKickOffTime: 9, NormDoseRecoveredPerDay: 0.9
        })

        function test_organSelectionWritesItsRowInOrder_data() {
            return [{ tag: "repopulation on", repopulation: true }, { tag: "repopulation off", repopulation: false }]
        }

        // Brachial plexus (row 3), reached from the bladder (row 2).
        function test_organSelectionWritesItsRowInOrder(data) {
            _lql.NormRepopulationEnabled = data.repopulation
            var page = load("LqlNormal")
            var organ = part(page, "organ")
            choose(organ, 2)
            setAll(organSentinels)
            _testing.startRecording()
            choose(organ, 3)
            var expected = organWrites.slice(0, data.repopulation ? organWrites.length : organWrites.length - 3)
            compare(writes(organWrites), expected)
            compareAll({
                NormCombo: 3, Normal: "Brachial Plexus", NtcpEndPoint: "Clinically Apparent Nerve Damage",
                NormAlphaBeta: 5, NormTransitionDosePerFraction: 10, NormGammaAlpha: 5, NormRepairHalfTime: 4,
                IsodoseEndpointRisk: "<1% Brachial Plexopathy", IsodoseEndpointDosePerFraction: 2,
                IsodoseEndpointFractions: 25, NormTD5_1: 62, NormTD5_2: 61, NormTD5_3: 60, NormTD50_1: 77,
                NormTD50_2: 76, NormTD50_3: 75, NormSlope: 0.12
            })
            if (data.repopulation)
                compareAll({ NormPotentialDoublingTime: 5, NormKickOffTime: 28, NormDoseRecoveredPerDay: 0 })
            else
                compareAll({ NormPotentialDoublingTime: 9, NormKickOffTime: 9, NormDoseRecoveredPerDay: 0.9 })
        }

        function test_organWithoutEnumeratorIsSelectable() {
            var page = load("LqlNormal")
            choose(part(page, "organ"), 36)
            compare(_lql.NormCombo, 36)
            compare(_lql.Normal, "Trachea and Bronchi")
            compare(_lql.IsodoseEndpointFractions, 35)
        }

        function test_organRepopulationSwitch() {
            var page = load("LqlNormal")
            choose(part(page, "organ"), 18) // Lung
            var title = part(page, "normRepopulation")
            toggle(title)
            compareAll({ NormRepopulationEnabled: false, NormDoseRecoveredPerDay: 0, NormPotentialDoublingTime: 1,
                         NormKickOffTime: 1 })
            verify(!part(page, "normDoseRecoveredPerDay").visible)
            verify(!part(page, "normKickOffTime").visible)
            toggle(title)
            compareAll({ NormRepopulationEnabled: true, NormDoseRecoveredPerDay: 0.54, NormPotentialDoublingTime: 4,
                         NormKickOffTime: 12 })
            verify(part(page, "normDoseRecoveredPerDay").visible)
            // The switch follows the calculator as well.
            _lql.NormRepopulationEnabled = false
            verify(!part(title, "switch").checked)
        }

        readonly property var siteWrites: ["TumCombo", "Tumor", "TumAlphaBeta", "TumTransitionDosePerFraction",
            "TumGammaAlpha", "TumRepairHalfTime", "TumPotentialDoublingTime", "TumKickOffTime", "TumAlpha",
            "TumDoseRecoveredPerDay"]

        function test_siteSelectionWritesItsRowInOrder_data() {
            return [
                { tag: "melanoma: a named site", site: 9, name: "Melanoma (C43)", ab: 0.6, dt: 1.2, tp: 3, tk: 28,
                  alpha: 0.001, recovered: 0.3 },
                { tag: "prostate: from its own alpha and doubling time", site: 13, name: "Prostate (C61)", ab: 3.1,
                  dt: 6.2, tp: 42, tk: 21, alpha: 0.35, recovered: Math.LN2 / (0.35 * 42) },
                { tag: "uterus: at the cap", site: 17, name: "Uterus (C53-55)", ab: 0.9, dt: 1.8, tp: 5, tk: 28,
                  alpha: 0.208, recovered: 0.5 }
            ]
        }

        function test_siteSelectionWritesItsRowInOrder(data) {
            var page = load("LqlTumor")
            var site = part(page, "site")
            choose(site, data.site - 1)
            // A stale alpha and doubling time would give 0.077.
            setAll({ Tumor: "none", TumAlphaBeta: 19, TumTransitionDosePerFraction: 38, TumGammaAlpha: 4,
                     TumRepairHalfTime: 3, TumPotentialDoublingTime: 9, TumKickOffTime: 9, TumAlpha: 1,
                     TumDoseRecoveredPerDay: 0.9 })
            _testing.startRecording()
            choose(site, data.site)
            // The row in order; Dprol also follows each new alpha and Tpot on the way.
            var rowWrites = siteWrites.filter(function (name) { return name !== "TumDoseRecoveredPerDay" })
            compare(writes(rowWrites), rowWrites)
            compareAll({ TumCombo: data.site, Tumor: data.name, TumAlphaBeta: data.ab,
                         TumTransitionDosePerFraction: data.dt, TumGammaAlpha: 5, TumRepairHalfTime: 1.5,
                         TumPotentialDoublingTime: data.tp, TumKickOffTime: data.tk, TumAlpha: data.alpha,
                         TumDoseRecoveredPerDay: data.recovered })
        }

        // The switch turned off clears the repopulation values (whoever writes
        // it); choosing a site then leaves them as they are.
        function test_siteSelectionWithoutRepopulationKeepsItsValues() {
            _lql.TumRepopulationEnabled = false
            compareAll({ TumPotentialDoublingTime: 1, TumKickOffTime: 1, TumDoseRecoveredPerDay: 0 })
            var page = load("LqlTumor")
            choose(part(page, "site"), 9)
            compareAll({ Tumor: "Melanoma (C43)", TumAlphaBeta: 0.6, TumPotentialDoublingTime: 1, TumKickOffTime: 1,
                         TumAlpha: 0.35, TumDoseRecoveredPerDay: 0 })
        }

        function test_siteRepopulationSwitch() {
            var page = load("LqlTumor")
            choose(part(page, "site"), 9) // Melanoma
            compare(_lql.Tumor, "Melanoma (C43)")
            fuzzyCompare(_lql.TumDoseRecoveredPerDay, 0.3, 1e-6)
            var title = part(page, "tumRepopulation")
            toggle(title)
            compareAll({ TumRepopulationEnabled: false, TumDoseRecoveredPerDay: 0, TumPotentialDoublingTime: 1,
                         TumKickOffTime: 1 })
            verify(!part(page, "tumAlpha").visible)
            toggle(title)
            compareAll({ TumRepopulationEnabled: true, TumDoseRecoveredPerDay: 0.3, TumPotentialDoublingTime: 3,
                         TumKickOffTime: 28 })
            verify(part(page, "tumAlpha").visible)
        }

        // Switched on again, the rule takes the alpha as it stands, not the row's.
        function test_siteRepopulationKeepsTheEditedAlpha() {
            var page = load("LqlTumor")
            choose(part(page, "site"), 13) // Prostate
            _lql.TumAlpha = 0.2
            var title = part(page, "tumRepopulation")
            toggle(title)
            toggle(title)
            fuzzyCompare(_lql.TumAlpha, 0.2, 1e-6)
            fuzzyCompare(_lql.TumDoseRecoveredPerDay, Math.LN2 / (0.2 * 42), 1e-6)
        }

        // The organ's doubling and kick-off times enter none of its formulas:
        // shown as the library's values, with the reason, not as fields.
        function test_organTimesAreInformation() {
            var page = load("LqlNormal")
            choose(part(page, "organ"), 18) // Lung: Tpot 4, Tk 12
            var doubling = part(page, "normPotentialDoublingTime")
            var kickOff = part(page, "normKickOffTime")
            verify(doubling.valueText !== undefined && doubling.increase === undefined)
            compare(doubling.valueText, "4.00")
            compare(kickOff.valueText, "12")
            compare(part(page, "normTimesNote").text, "from the organ library; not used in the organ's BED")
            verify(part(page, "normTimesNote").visible)
            toggle(part(page, "normRepopulation"))
            verify(!part(page, "normTimesNote").visible)
        }

        // While repopulating, a stepped alpha or Tpot gives Dprol by the rule.
        function test_tumourDoseRecoveredFollowsItsInputs() {
            var page = load("LqlTumor")
            choose(part(page, "site"), 13) // Prostate: alpha 0.35, Tpot 42
            step(part(page, "tumPotentialDoublingTime"), "plus")
            fuzzyCompare(_lql.TumDoseRecoveredPerDay, Math.LN2 / (0.35 * 42.1), 1e-6)
            step(part(page, "tumAlpha"), "plus")
            fuzzyCompare(_lql.TumDoseRecoveredPerDay, Math.LN2 / (0.351 * 42.1), 1e-6)
            verify(part(page, "tumDoseRecoveredNote").visible)
        }

        function test_gammaAlphaOnlyAboveTheTransitionDose_data() {
            return [
                { tag: "organ", page: "LqlNormal", box: "normGammaAlpha", transition: "NormTransitionDosePerFraction" },
                { tag: "tumour", page: "LqlTumor", box: "tumGammaAlpha", transition: "TumTransitionDosePerFraction" }
            ]
        }

        function test_gammaAlphaOnlyAboveTheTransitionDose(data) {
            _lql[data.transition] = 8
            _lql.DosePerFraction = 8
            var gamma = part(load(data.page), data.box)
            verify(!gamma.visible)
            _lql.DosePerFraction = 8.01
            verify(gamma.visible)
        }

        // Each box is wired to its own property.
        function test_spinBoxesWriteTheirProperty_data() {
            return [
                { tag: "organ α/β", page: "LqlNormal", box: "normAlphaBeta", property: "NormAlphaBeta", step: 0.01 },
                { tag: "organ dt", page: "LqlNormal", box: "normTransitionDose", property: "NormTransitionDosePerFraction", step: 0.01 },
                { tag: "endpoint d", page: "LqlNormal", box: "endpointDosePerFraction", property: "IsodoseEndpointDosePerFraction", step: 0.01 },
                { tag: "endpoint n", page: "LqlNormal", box: "endpointFractions", property: "IsodoseEndpointFractions", step: 1 },
                { tag: "organ Dprol", page: "LqlNormal", box: "normDoseRecoveredPerDay", property: "NormDoseRecoveredPerDay", step: 0.01 },
                { tag: "organ T1/2", page: "LqlNormal", box: "normRepairHalfTime", property: "NormRepairHalfTime", step: 0.01 },
                { tag: "slope", page: "LqlNormal", box: "normSlope", property: "NormSlope", step: 0.001, panel: true },
                { tag: "TD5 1/3", page: "LqlNormal", box: "normTD5_1", property: "NormTD5_1", step: 0.01, panel: true },
                { tag: "TD5 2/3", page: "LqlNormal", box: "normTD5_2", property: "NormTD5_2", step: 0.01, panel: true },
                { tag: "TD5 3/3", page: "LqlNormal", box: "normTD5_3", property: "NormTD5_3", step: 0.01, panel: true },
                { tag: "TD50 1/3", page: "LqlNormal", box: "normTD50_1", property: "NormTD50_1", step: 0.01, panel: true },
                { tag: "TD50 2/3", page: "LqlNormal", box: "normTD50_2", property: "NormTD50_2", step: 0.01, panel: true },
                { tag: "TD50 3/3", page: "LqlNormal", box: "normTD50_3", property: "NormTD50_3", step: 0.01, panel: true },
                { tag: "tumour α/β", page: "LqlTumor", box: "tumAlphaBeta", property: "TumAlphaBeta", step: 0.01 },
                { tag: "tumour dt", page: "LqlTumor", box: "tumTransitionDose", property: "TumTransitionDosePerFraction", step: 0.01 },
                { tag: "tumour Dprol", page: "LqlTumor", box: "tumDoseRecoveredPerDay", property: "TumDoseRecoveredPerDay", step: -0.01 },
                { tag: "tumour Tpot", page: "LqlTumor", box: "tumPotentialDoublingTime", property: "TumPotentialDoublingTime", step: 0.1 },
                { tag: "tumour T1/2", page: "LqlTumor", box: "tumRepairHalfTime", property: "TumRepairHalfTime", step: 0.01 },
                { tag: "tumour Tk", page: "LqlTumor", box: "tumKickOffTime", property: "TumKickOffTime", step: 1 },
                { tag: "tumour α", page: "LqlTumor", box: "tumAlpha", property: "TumAlpha", step: 0.001 }
            ]
        }

        function test_spinBoxesWriteTheirProperty(data) {
            var page = load(data.page)
            if (data.panel)
                open(part(page, "ntcpPanel"))
            var before = _lql[data.property]
            step(part(page, data.box), data.step > 0 ? "plus" : "minus")
            fuzzyCompare(_lql[data.property], before + data.step, 1e-5)
        }
    }
}
