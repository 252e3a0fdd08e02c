// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtTest 1.1
import "../../../qml/components"

// The results page.
AppBase {
    id: app
    width: 400
    height: 2000

    Item {
        id: host
        anchors.fill: parent
    }

    PageTestCase {
        name: "LqlResults"
        host: host

        function range() {
            return [_lql.Start, _lql.End]
        }

        // Fraction counts run to 100, doses (EUD) to 150; changing between them
        // starts the range afresh, within one kind it is kept.
        function test_dependentVariableResetsTheRange() {
            var page = load("LqlResults")
            var dependent = part(page, "dependent")
            var end = part(page, "end")
            choose(dependent, 2)
            _lql.Start = 5
            _lql.End = 40
            choose(dependent, 3)
            compare(_lql.DepCombo, 3)
            compare(range(), [1, 150])
            compare(end.max, 150)
            _lql.Start = 10
            _lql.End = 100
            choose(dependent, 4)
            compare(range(), [10, 100])
            compare(end.max, 150)
            // Back to fraction counts (passing 3, 2 and 1 on the way).
            choose(dependent, 0)
            compare(_lql.DepCombo, 0)
            compare(range(), [1, 100])
            compare(end.max, 100)
            _lql.End = 30
            choose(dependent, 1)
            compare(range(), [1, 30])
        }

        function test_rangeBoxesBoundEachOther() {
            var page = load("LqlResults")
            var start = part(page, "start")
            var end = part(page, "end")
            compare(start.text, "Start number of fractions [F]")
            compare([start.min, start.max], [1, 48])
            compare([end.min, end.max], [3, 100])
            step(end, "minus")
            compare(_lql.End, 49)
            compare(start.max, 47)
            step(start, "plus")
            compare(_lql.Start, 2)
            compare(end.min, 4)
            choose(part(page, "dependent"), 3)
            compare(end.text, "End EUD (EQD<font size='2'>2</font>) [Gy<font size='2'>2.00</font>]")
        }

        // The mark and the total are the model's: the page shows them as they are.
        function test_prescriptionDosePerFractionShowsTheModelsMark_data() {
            return [
                { tag: "cord, small dose", organ: 31, dose: 1.5 },
                { tag: "cord, large dose", organ: 31, dose: 8 },
                { tag: "lung, large dose", organ: 18, dose: 8 }
            ]
        }

        function test_prescriptionDosePerFractionShowsTheModelsMark(data) {
            var page = load("LqlResults")
            _lql.selectOrgan(data.organ)
            _lql.DosePerFraction = data.dose
            var shown = part(page, "isodoseDosePerFraction").valueText
            compare(shown.indexOf("(too large)") >= 0, _lql.IsodoseDoseTooLarge)
            compare(shown.substring(0, shown.indexOf(".") + 3), _lql.IsodoseResultDosePerFraction.toFixed(2))
            compare(part(page, "isodoseTotalDose").valueText, _lql.IsodoseResultTotalDose.toFixed(2))
        }

        function test_emptyEndpointsSayWhatIsMissing() {
            var page = load("LqlResults")
            compare(part(page, "isodoseEndpoint").valueText, "Not available")
            compare(part(page, "ntcpEndpoint").valueText, "Complications")
            _lql.IsodoseEndpointRisk = "<3% Myelopathy"
            _lql.NtcpEndPoint = "Myelitis and Necrosis"
            compare(part(page, "isodoseEndpoint").valueText, "<3% Myelopathy")
            compare(part(page, "ntcpEndpoint").valueText, "Myelitis and Necrosis")
        }

        function test_volumeChoiceSelectsTheProbabilities() {
            var page = load("LqlResults")
            var td5 = part(page, "ntcpTD5")
            var whole = td5.valueText
            clickOption(part(page, "volume"), 0)
            compare(_lql.VolumeCombo, 0)
            // One third tolerates more: a lower probability at the same dose.
            verify(Number(td5.valueText) < Number(whole), td5.valueText + " < " + whole)
            compare(td5.valueText, Number(_lql.NtcpTD5).toFixed(4))
            _lql.VolumeCombo = 1
            verify(part(part(page, "volume"), "option1").checked)
        }

        function test_labelsNameTissuesAndSchedule() {
            var page = load("LqlResults")
            _lql.DosePerFraction2 = 1.8
            compare(part(page, "equivalentDoseTitle").text, "Equivalent Dose in 1.80 Gy Fractions")
            compare(part(page, "normEQD").caption,
                    "EQD<font size=\"2\">1.80</font> Late-Reacting (OAR) [Gy<font size=\"2\">2.00</font>]")
            compare(part(page, "tumEQD").caption,
                    "EQD<font size=\"2\">1.80</font> Standard Tumor [Gy<font size=\"2\">10.00</font>]")
            compare(part(page, "normBed").caption, "BED Late-Reacting (OAR) [Gy<font size=\"2\">2.00</font>]")
            // Hand-computed for 5 × 5 Gy from a Monday: 87.5 less 5 days of 0.3 Gy.
            compare(part(page, "normBed").valueText, "86.00")
            compare(part(page, "tumBed").valueText, "37.50")
        }

        function test_panelsCiteTheirSources() {
            var page = load("LqlResults")
            var isodose = part(page, "isodoseEquation")
            var ntcp = part(page, "ntcpEquation")
            compare(isodose.state, "closed")
            mouseClick(part(page, "isodoseTitle"), part(page, "isodoseTitle").width - app.dp20, app.dp20)
            compare(isodose.state, "opened")
            verify(isodose.notation.indexOf("<br><br><b><font color='#E8EAED'>References</font></b><br>1. ") > 0)
            verify(ntcp.notation.indexOf("<br>2. Kutcher GJ, Burman C.") > 0)
            verify(ntcp.notation.indexOf("<i>V<font size='2'>i</font></i> = volume fraction of the organ receiving the dose <i>D<font size='2'>i</font></i>.<br><br>") > 0)
        }
    }
}
