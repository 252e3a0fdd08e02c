// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtTest 1.1
import "../../../qml/components"

// The prescription page with its calendar and equieffective panels.
AppBase {
    id: app
    width: 400
    height: 2600

    Item {
        id: host
        anchors.fill: parent
    }

    PageTestCase {
        name: "LqlDose"
        host: host

        function test_spinBoxEditsWriteAndKeepFollowing_data() {
            return [
                { tag: "dose per fraction", name: "dosePerFraction", property: "DosePerFraction",
                  button: "plus", edited: 5.01, external: 7.5, again: 7.51 },
                { tag: "fractions", name: "fractions", property: "Fractions",
                  button: "plus", edited: 6, external: 12, again: 13 },
                { tag: "isodose", name: "isodosePrescription", property: "IsodosePrescription",
                  button: "minus", edited: 99, external: 80, again: 79 },
                { tag: "interruptions", name: "gaps", property: "Gaps",
                  button: "plus", edited: 1, external: 3, again: 4 }
            ]
        }

        // An edit writes the calculator; the box still follows the calculator
        // afterwards, and the next edit starts from the value shown.
        function test_spinBoxEditsWriteAndKeepFollowing(data) {
            var page = load("LqlDose")
            var spin = part(page, data.name)
            step(spin, data.button)
            fuzzyCompare(_lql[data.property], data.edited, 1e-6)
            _lql[data.property] = data.external
            fuzzyCompare(spin.number, data.external, 1e-6)
            step(spin, data.button)
            fuzzyCompare(_lql[data.property], data.again, 1e-6)
        }

        function test_totalDoseIsTheShownProduct() {
            var page = load("LqlDose")
            step(part(page, "dosePerFraction"), "plus")
            compare(part(page, "totalDose").valueText, "25.05")
        }

        function test_modalityShowsItsRepairSettings() {
            var page = load("LqlDose")
            var modality = part(page, "modality")
            compare(part(modality, "combo").currentText, "EBRT/SBRT/SRS")
            choose(modality, 0)
            compare(_lql.CurieOrFracCombo, 0)
            verify(part(page, "curieTime").visible)
            // g for 2 h at the organ's 5 h repair half time.
            compare(part(page, "curieRepairFactor").valueText, "0.9136")
            verify(!part(page, "fractionsPerDay").visible)
            verify(!part(page, "interfractionTime").visible)
            choose(modality, 1)
            compare(_lql.CurieOrFracCombo, 1)
            verify(!part(page, "curieTime").visible)
            verify(!part(page, "curieRepairFactor").visible)
            verify(part(page, "fractionsPerDay").visible)
        }

        function test_fractionsPerDayHideAtATransitionDose_data() {
            return [
                { tag: "organ's transition dose lower", normal: 10, tumour: 20, below: 9.99 },
                { tag: "tumour's transition dose lower", normal: 30, tumour: 20, below: 19.99 },
                { tag: "equal transition doses", normal: 12, tumour: 12, below: 11.99 }
            ]
        }

        function test_fractionsPerDayHideAtATransitionDose(data) {
            _lql.NormTransitionDosePerFraction = data.normal
            _lql.TumTransitionDosePerFraction = data.tumour
            _lql.DosePerFraction = data.below
            var page = load("LqlDose")
            var buttons = part(page, "fractionsPerDay")
            verify(buttons.visible)
            step(part(page, "dosePerFraction"), "plus")
            verify(!buttons.visible, "hidden from the transition dose on")
            step(part(page, "dosePerFraction"), "minus")
            verify(buttons.visible)
        }

        function test_interfractionMaximumFollowsFractionsPerDay_data() {
            return [
                { tag: "two a day", option: 1, shown: true, max: 12 },
                { tag: "three a day", option: 2, shown: true, max: 8 },
                { tag: "one a day", option: 0, shown: false, max: 24 }
            ]
        }

        function test_interfractionMaximumFollowsFractionsPerDay(data) {
            var page = load("LqlDose")
            var interval = part(page, "interfractionTime")
            clickOption(part(page, "fractionsPerDay"), 2)
            clickOption(part(page, "fractionsPerDay"), data.option)
            compare(_lql.FractionsPerDayCombo, data.option)
            compare(interval.visible, data.shown)
            compare(part(page, "fracRepairFactor").visible, data.shown)
            compare(interval.max, data.max)
        }

        // A longer interval than the new maximum allows is brought down to it.
        function test_interfractionTimeStaysInsideTheDay() {
            var page = load("LqlDose")
            clickOption(part(page, "fractionsPerDay"), 1)
            _lql.InterfractionTime = 11
            clickOption(part(page, "fractionsPerDay"), 2)
            tryCompare(_lql, "InterfractionTime", 8)
            compare(part(page, "interfractionTime").number, 8)
        }

        function test_calendarFollowsAndWritesTheStartDate() {
            var page = load("LqlDose")
            var calendar = part(page, "calendar")
            compare(Qt.formatDate(calendar.selectedDate, "yyyy-MM-dd"), "2026-01-05")
            compare(part(page, "startDate").valueText, "2026-01-05")
            compare(part(page, "endDate").valueText, "2026-01-09")
            compare(part(page, "days").valueText, "5")
            compare(part(page, "weeks").valueText, "0.71")

            // Picking the Friday: the course runs into the next week.
            calendar.selectedDate = new Date(2026, 0, 9)
            compare(Qt.formatDate(_lql.StartDate, "yyyy-MM-dd"), "2026-01-09")
            compare(part(page, "startDate").valueText, "2026-01-09")
            compare(part(page, "endDate").valueText, "2026-01-15")
            compare(part(page, "days").valueText, "7")
            compare(part(page, "weeks").valueText, "1.00")

            // Treatment days: chosen weekdays within the course.
            var style = calendar.__style
            var expected = { 8: false, 9: true, 10: false, 11: false, 12: true, 15: true, 16: false }
            for (var day in expected)
                compare(style.isCourseDay(new Date(2026, 0, Number(day))), expected[day], "January " + day)

            _lql.StartDate = new Date(2026, 1, 2)
            compare(Qt.formatDate(calendar.selectedDate, "yyyy-MM-dd"), "2026-02-02")
        }

        function test_weekRowsKeepTheirSchedules() {
            var page = load("LqlDose")
            open(part(page, "equieffectivePanel"))
            mouseClick(part(part(page, "week"), "Saturday"))
            compare(_lql.Saturday, true)
            compare(_lql.Saturday2, false)
            compare(_lql.DaysToggled, 6)
            mouseClick(part(part(page, "week2"), "Sunday"))
            compare(_lql.Sunday2, true)
            compare(_lql.Sunday, false)
            compare(_lql.DaysToggled2, 6)
        }

        function test_equieffectiveEditIconsSwitchTheGivenValue() {
            var page = load("LqlDose")
            open(part(page, "equieffectivePanel"))
            var normCount = part(page, "normEQn")
            var normDose = part(page, "normEQd")
            var normTotal = part(page, "normTotal2")
            verify(part(page, "dosePerFraction2").visible)
            verify(!part(page, "fractions2").visible)
            verify(normCount.visible && part(page, "tumEQn").visible)
            verify(!normDose.visible && !part(page, "tumEQd").visible)
            // The total uses the whole number of fractions shown.
            var count = Number(normCount.valueText)
            compare(normTotal.valueText, (count * 2).toFixed(2))

            // The OAR's count becomes the given number of fractions.
            clickEditIcon(normCount)
            compare(_lql.Fractions2, count)
            // The way schedule 2 is given is the model's input, shown by its choice.
            compare(_lql.EquieffectiveFrom, 1)
            compare(part(page, "equieffectiveFrom").currentIndex, 1)
            verify(part(page, "fractions2").visible)
            verify(!part(page, "dosePerFraction2").visible)
            verify(normDose.visible && part(page, "tumEQd").visible)
            verify(!normCount.visible)
            compare(normTotal.valueText, (count * _lql.NormEQd).toFixed(2))

            // Its dose per fraction becomes the given dose again.
            var dose = _lql.NormEQd
            verify(Math.abs(dose - 2) < 0.1, dose)
            clickEditIcon(normDose)
            fuzzyCompare(_lql.DosePerFraction2, dose, 1e-6)
            verify(part(page, "dosePerFraction2").visible)
            verify(normCount.visible)
            compare(_lql.EquieffectiveFrom, 0)
            // The choice alone switches the fields, and the figures with them.
            _lql.EquieffectiveFrom = 1
            verify(part(page, "fractions2").visible)
            compare(_lql.NormEQD, _lql.NormEQd * _lql.Fractions2)
        }

        function test_equieffectiveLabelsNameTheTissues() {
            var page = load("LqlDose")
            compare(part(page, "normEQn").caption, "# Fractions (n) Late-Reacting (OAR) [F<font size=\"2\">2.00</font>]")
            compare(part(page, "tumTotal2").caption, "Total dose (D) Standard Tumor [Gy<font size=\"2\">10.00</font>]")
            compare(part(page, "normEQd").caption, "Dose/fraction (d) Late-Reacting (OAR) [Gy<font size=\"2\">2.00</font>/F]")
        }

        function test_scheduleTwoSettings() {
            var page = load("LqlDose")
            open(part(page, "equieffectivePanel"))
            choose(part(page, "modality2"), 0)
            compare(_lql.CurieOrFracCombo2, 0)
            verify(part(page, "curieTime2").visible)
            verify(!part(page, "fractionsPerDay2").visible)
            step(part(page, "curieTime2"), "plus")
            fuzzyCompare(_lql.CurieTime2, 2.01, 1e-6)
            choose(part(page, "modality2"), 1)
            verify(part(page, "fractionsPerDay2").visible)
            clickOption(part(page, "fractionsPerDay2"), 2)
            compare(_lql.FractionsPerDayCombo2, 2)
            compare(part(page, "interfractionTime2").max, 8)
            verify(part(page, "fracRepairFactor2").visible)
            // Schedule 1 is untouched.
            compare(_lql.FractionsPerDayCombo, 0)
            compare(_lql.CurieOrFracCombo, 1)
            // Above a transition dose only one fraction a day is offered.
            _lql.DosePerFraction2 = 10
            verify(!part(page, "fractionsPerDay2").visible)
        }

        function test_notationOfTheSurvivalModel() {
            var page = load("LqlDose")
            var notation = part(page, "lqlEquation").notation
            verify(notation.indexOf("<b><font color='#E8EAED'>Nomenclature</font></b><br><i>n</i> = number of fractions [F]; ") === 0)
            verify(notation.indexOf("; <i>n<font size='2'>iso</font></i> = number of fractions in the equivalent single course regimen [F]; ") > 0)
            verify(notation.indexOf("; <i>T<font size='2'>pot</font></i> = potential doubling time [d]") > 0)
            verify(notation.indexOf("; <i>θ</i> = heaviside step function.") === notation.length - "; <i>θ</i> = heaviside step function.".length)
            compare(notation.split("; ").length, 19)
        }
    }
}
