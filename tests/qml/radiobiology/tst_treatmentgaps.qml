// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtTest 1.1
import Quillometry 1.0
import "../../../qml/components"
import ".."

// The treatment-gap pages against the real calculator.
AppBase {
    id: app
    width: 400
    height: 1400

    Item {
        id: host
        anchors.fill: parent
    }

    PageTestCase {
        name: "TreatmentGaps"
        host: host
        folder: "Lql"

        // With no gap every way shows the plan's tumour BED.
        function test_noGap() {
            var plan = load("TreatmentGapsPlan")
            _treatmentGaps.StartDate = new Date(2027, 0, 4)
            while (_treatmentGaps.GapDays > 0)
                step(part(plan, "gapDays"), "minus")
            var results = load("TreatmentGapsResults")
            var planned = part(results, "planTumourBed").valueText
            compare(planned, "71.00")
            for (var name of ["uncompensatedTumourBed", "onTimeTumourBed", "higherDoseTumourBed",
                              "extraFractionsTumourBed"])
                compare(part(results, name).valueText, planned, name)
            compare(part(results, "extraFractions").valueText, "0")
            verify(!part(results, "organWarning").visible)
        }

        // A gap to the planned end: ways 1 and 2 read n/a with their reasons.
        function test_gapToTheEnd() {
            var results = load("TreatmentGapsResults")
            _treatmentGaps.FractionsDelivered = 30
            _treatmentGaps.GapDays = 10
            compare(part(results, "onTimeTumourBed").valueText, "n/a")
            compare(part(results, "onTimeWeekend").valueText, "n/a")
            compare(part(results, "higherDosePerFraction").valueText, "n/a")
            compare(part(results, "onTimeEndDate").valueText, "n/a")
            verify(part(results, "onTimeNote").visible)
            verify(part(results, "higherDoseNote").visible)
        }

        function test_tumourChoice() {
            var plan = load("TreatmentGapsPlan")
            choose(part(plan, "tumour"), Declared.choices(_treatmentGaps, "TumourCombo").indexOf("Larynx (C32)"))
            compare(_treatmentGaps.Tumour, "Larynx (C32)")
            compare(part(plan, "tumourAlphaBeta").number, 14.5)
        }
    }
}
