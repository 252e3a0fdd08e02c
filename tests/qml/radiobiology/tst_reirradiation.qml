// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtTest 1.1
import Quillometry 1.0
import "../../../qml/components"
import ".."

// The re-irradiation pages against the real calculator.
AppBase {
    id: app
    width: 400
    height: 1400

    Item {
        id: host
        anchors.fill: parent
    }

    PageTestCase {
        name: "Reirradiation"
        host: host
        folder: "Lql"

        // Only the courses asked for are shown; a third appears with its interval.
        function test_coursesFollowTheCount() {
            var page = load("ReirradiationCourses")
            verify(part(page, "course2").visible)
            verify(!part(page, "course3").visible)
            verify(!part(page, "interval1").visible)
            step(part(page, "courses"), "plus")
            compare(_reirradiation.Courses, 3)
            verify(part(page, "course3").visible)
            verify(part(page, "interval3").visible)
            compare(part(page, "bed3").valueText, Number(_reirradiation.Bed3).toFixed(2))
        }

        // 2 Gy x 25 then 3 Gy x 10 at alpha/beta 2: BEDs 100 and 75, 175 Gy2;
        // the cord's cumulative and per-course conditions are not met.
        function test_firstCheckOnThePages() {
            var courses = load("ReirradiationCourses")
            _reirradiation.AlphaBeta = 2
            _reirradiation.Fractions1 = 25
            _reirradiation.Fractions2 = 10
            compare(part(courses, "bed1").valueText, "100.00")
            compare(part(courses, "bed2").valueText, "75.00")
            compare(part(courses, "eqd22").valueText, "37.50")
            var results = load("ReirradiationResults")
            compare(part(results, "cumulativeBed").valueText, "175.00")
            compare(part(results, "cumulativeEqd2").valueText, "87.50")
            compare(part(results, "cordCumulative").valueText, "not met")
            compare(part(results, "cordCourse").valueText, "not met")
            compare(part(results, "cordInterval").valueText, "met")
            // Over the cord's limit: the remaining dose per fraction reads n/a with its reason.
            compare(part(results, "remainingDosePerFraction").valueText, "n/a")
            verify(part(results, "remainingNote").visible)
        }

        // The organ list loads the library row; the cord rule leaves with the cord,
        // and a typed limit is offered in place of the published one.
        function test_organChoice() {
            var courses = load("ReirradiationCourses")
            var results = load("ReirradiationResults")
            verify(part(results, "cordCumulative").visible)
            verify(!part(results, "limit").visible)
            choose(part(courses, "organ"), Declared.choices(_reirradiation, "OrganCombo").indexOf("Lung"))
            compare(_reirradiation.Organ, "Lung")
            verify(!part(results, "cordCumulative").visible)
            verify(part(results, "limit").visible)
            verify(!part(results, "usePublishedLimit").visible)
        }

        function test_independentVariableStartsTheRangeAfresh() {
            var results = load("ReirradiationResults")
            choose(part(results, "indep"), Reirradiation.FRACTIONS)
            compare(_reirradiation.IndepCombo, Reirradiation.FRACTIONS)
            compare(_reirradiation.End, 30)
            compare(part(results, "end").number, 30)
        }
    }
}
