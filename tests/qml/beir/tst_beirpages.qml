// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import QtTest 1.1
import Quillometry 1.0
import "../../../qml/components"
import "../../../qml/js/Format.js" as Format
import ".."

// The BEIR pages against the real calculator: the site and dose choices, which
// parameter fields each model and site shows, the confidence-interval list,
// and how missing figures and the tables' sources are shown.
AppBase {
    id: app
    width: 400
    height: 3000

    Item {
        id: host
        anchors.fill: parent
    }

    PageTestCase {
        name: "BeirPages"
        host: host
        folder: "Beir"

        function test_siteChoiceWritesItsRow_data() {
            return [
                { tag: "lung", site: BeirEnum.LUNG, w: 0.3, latency: 5, gender: true, leukemia: false },
                { tag: "breast", site: BeirEnum.BREAST, w: 0, latency: 5, gender: false, sex: Enum.FEMALE, leukemia: false },
                { tag: "prostate", site: BeirEnum.PROSTATE, w: 0.7, latency: 5, gender: false, sex: Enum.MALE, leukemia: false },
                { tag: "leukemia", site: BeirEnum.LEUKEMIA, w: 0.7, latency: 2, gender: true, leukemia: true }
            ]
        }

        function test_siteChoiceWritesItsRow(data) {
            _beir.Sex = data.sex === Enum.MALE ? Enum.FEMALE : Enum.MALE
            var models = load("BeirModels")
            choose(part(models, "site"), data.site)
            compare(_beir.Cancer, data.site)
            fuzzyCompare(_beir.W, data.w, 1e-6)
            compare(_beir.Latency, data.latency)
            var row = _beir.SourceModel.get(data.site)
            fuzzyCompare(_beir.BetaMaleErrPoint, row.betaMaleErrPoint, 1e-6)
            fuzzyCompare(_beir.EtaEarHigh, row.etaEarHigh, 1e-6)
            if (data.leukemia) {
                fuzzyCompare(_beir.DeltaErrLow, row.deltaErrLow, 1e-6)
                fuzzyCompare(_beir.ThetaEarPoint, row.thetaEarPoint, 1e-6)
            }
            compare(part(models, "gender").visible, data.gender)
            if (data.sex !== undefined)
                compare(_beir.Sex, data.sex)
            compare(part(models, "ddref").visible, !data.leukemia)
            compare(part(models, "studyDose").caption,
                    data.leukemia ? "Bone marrow dose (D') [mSv]" : "Effective dose (D) [mSv]")

            // The source page shows the leukaemia parameters instead of eta.
            var source = load("BeirSource")
            compare(part(source, "DeltaErrPoint").visible, data.leukemia)
            compare(part(source, "ThetaEarPoint").visible, data.leukemia)
            compare(part(source, "EtaErrPoint").visible, !data.leukemia)
        }

        // The method list is the site's (thyroid has no EAR model), follows the
        // site as it changes, and an EAR chosen before thyroid becomes its ERR.
        function test_methodListFollowsTheSite() {
            var models = load("BeirModels")
            var method = part(models, "method")
            compare(method.model.length, 7)
            choose(method, BeirEnum.EAR)
            compare(_beir.Method, BeirEnum.EAR)
            choose(part(models, "site"), BeirEnum.THYROID)
            compare(method.model, Declared.choices(_beir, "Method"))
            compare(method.model.length, 5)
            compare(method.model[4], "LAR per Year (dLAR/dY)")
            compare(_beir.Method, BeirEnum.ERR)
            tryCompare(part(method, "combo"), "currentText", "Excess Relative Risk (ERR)")
            choose(part(models, "site"), BeirEnum.LUNG)
            compare(method.model.length, 7)
            choose(method, BeirEnum.LAR_EAR)
            compare(_beir.Method, BeirEnum.LAR_EAR)
            tryCompare(part(method, "combo"), "currentText", "LAR Based on EAR Transport (LAR_EAR)")
        }

        // Breast hides the gender and sets Female; back to solid it shows again, still Female.
        // Breast forces Female; leaving it gives back the sex chosen before.
        function test_genderReturnsWithTheChosenSex() {
            var models = load("BeirModels")
            compare(_beir.Sex, Enum.MALE)
            choose(part(models, "site"), BeirEnum.BREAST)
            verify(!part(models, "gender").visible)
            compare(_beir.Sex, Enum.FEMALE)
            verify(part(models, "genderForced").visible)
            verify(part(models, "genderForced").text.indexOf("Sex: Female") === 0)
            choose(part(models, "site"), BeirEnum.SOLID)
            verify(!part(models, "genderForced").visible)
            verify(part(models, "gender").visible)
            compare(part(models, "gender").currentIndex, Enum.MALE)
            compare(_beir.Sex, Enum.MALE)
        }

        function test_doseProtocol() {
            var models = load("BeirModels")
            // At creation: the CT studies, the first one's dose.
            compare(_beirDoseChildProxy.rowCount(), _beir.getStudies(_beir.DoseCombo).length)
            var categories = _beir.DoseModel.getCategories()
            var nuclear = categories.indexOf("Nuclear Medicine")
            choose(part(models, "doseCategory"), nuclear)
            compare(_beirDoseChildProxy.rowCount(), 15)
            compare(part(part(models, "study"), "combo").currentText, "Bone Scan")
            fuzzyCompare(_beir.Dose * 1000, _beirDoseChildProxy.get(0).dose, 1e-4)
            choose(part(models, "study"), 2)
            fuzzyCompare(_beir.Dose * 1000, _beirDoseChildProxy.get(2).dose, 1e-4)
            verify(!part(models, "typedDose").visible)

            // "None": the number field, typed in mSv.
            choose(part(models, "doseCategory"), 0)
            verify(!part(models, "study").visible)
            var typed = part(models, "typedDose")
            verify(typed.visible)
            mouseClick(part(typed, "fieldMouse"))
            keyClick("1")
            keyClick("0")
            keyClick(Qt.Key_Return)
            fuzzyCompare(_beir.Dose, 0.01, 1e-7)

            // The pencil of a study's dose switches to typing, keeping the dose.
            choose(part(models, "doseCategory"), nuclear)
            var dose = _beir.Dose
            part(models, "studyDose").triggered()
            compare(_beir.DoseCombo, 0)
            compare(_beir.Dose, dose)
        }

        function test_ageFieldsKeepTheirOrder() {
            var models = load("BeirModels")
            _beir.AgeE = 30
            _beir.Age = 60
            // The attained age may equal the exposure age (the lifetime risk from exposure).
            compare(part(models, "exposureAge").max, 60)
            compare(part(models, "attainedAge").min, 30)
        }

        function test_parameterFieldsFollowTheMethodAndSex_data() {
            return [
                { tag: "LAR male: both sides", method: BeirEnum.LAR, sex: Enum.MALE,
                  shown: ["BetaMaleErrPoint", "BetaMaleEarPoint", "EtaErrPoint", "EtaEarPoint"],
                  hidden: ["BetaFemaleErrPoint", "BetaFemaleEarPoint", "DeltaErrPoint"] },
                { tag: "EAR female: EAR side", method: BeirEnum.EAR, sex: Enum.FEMALE,
                  shown: ["BetaFemaleEarPoint", "EtaEarPoint"],
                  hidden: ["BetaFemaleErrPoint", "BetaMaleEarPoint", "EtaErrPoint"] },
                { tag: "ERR male: ERR side", method: BeirEnum.ERR, sex: Enum.MALE,
                  shown: ["BetaMaleErrPoint", "EtaErrPoint"],
                  hidden: ["BetaMaleEarPoint", "EtaEarPoint"] }
            ]
        }

        function test_parameterFieldsFollowTheMethodAndSex(data) {
            _beir.Method = data.method
            _beir.Sex = data.sex
            var source = load("BeirSource")
            for (var i = 0; i < data.shown.length; ++i)
                verify(part(source, data.shown[i]).visible, data.shown[i])
            for (var j = 0; j < data.hidden.length; ++j)
                verify(!part(source, data.hidden[j]).visible, data.hidden[j])
        }

        function test_ciListMapsPositionsToChoices_data() {
            return [
                { tag: "leukemia delta", site: BeirEnum.LEUKEMIA, position: 4, value: Beir.DELTA },
                { tag: "leukemia theta", site: BeirEnum.LEUKEMIA, position: 6, value: Beir.THETA },
                { tag: "solid eta", site: BeirEnum.SOLID, position: 4, value: Beir.ETA },
                { tag: "solid none", site: BeirEnum.SOLID, position: 1, value: Beir.NONE }
            ]
        }

        function test_ciListMapsPositionsToChoices(data) {
            _beir.selectSite(data.site)
            var results = load("BeirResults")
            var ci = part(results, "ciFor")
            choose(ci, data.position)
            compare(_beir.CiFor, data.value)
            compare(part(results, "riskHigh").visible, data.value !== Beir.NONE)
        }

        // A choice the site's list lacks is shown under its own name, not as another.
        function test_ciChoiceTheListLacksStaysNamed() {
            _beir.CiFor = Beir.ETA
            _beir.selectSite(BeirEnum.LEUKEMIA)
            var results = load("BeirResults")
            var combo = part(part(results, "ciFor"), "combo")
            compare(combo.currentText, "Eta (η)")
            compare(combo.count, 8)
        }

        // The chart's range is in its variable's unit: years for the ages, mSv for the dose.
        function test_chartRangeInItsVariablesUnit_data() {
            return [
                { tag: "attained age", indep: Beir.ATTAINED_AGE, start: "Start [y]", end: "End [y]" },
                { tag: "dose", indep: Beir.ABSORBED_DOSE, start: "Start [mSv]", end: "End [mSv]" }
            ]
        }

        function test_chartRangeInItsVariablesUnit(data) {
            _beir.IndepCombo = data.indep
            var results = load("BeirResults")
            compare(part(results, "start").text, data.start)
            compare(part(results, "end").text, data.end)
        }

        // Solid LAR needs the missing mortality table: n/a with the reason, never a number.
        // The exposure table from the keyboard: a row added, its age and dose typed
        // (a dose out of range refused with the reason under the field), its organ
        // chosen, a row filled from the study, a row removed; each change is the
        // model's, and the results page shows each site's sum.
        function test_exposureTableFromTheKeyboard() {
            var models = load("BeirModels")
            compare(_beir.HistoryExposures.length, 1)
            part(models, "addExposure").triggered()
            compare(_beir.HistoryExposures.length, 2)
            var second = part(models, "exposure1")
            var age = part(part(second, "age"), "input")
            age.forceActiveFocus()
            age.selectAll()
            keyClick("4")
            keyClick("5")
            keyClick(Qt.Key_Tab)
            compare(_beir.HistoryExposures[1].age_at_exposure, 45)
            // Tab goes on to the exposure's date (empty: the age holds), then the dose.
            verify(part(part(second, "date"), "input").activeFocus)
            keyClick(Qt.Key_Tab)
            var dose = part(part(second, "dose"), "input")
            verify(dose.activeFocus)
            dose.selectAll()
            keyClick("2")
            keyClick("0")
            keyClick("0")
            keyClick("0")
            keyClick(Qt.Key_Return)
            compare(_beir.HistoryExposures[1].dose, 15)
            compare(part(part(second, "dose"), "notice").text, "dose 2000 mSv is outside 0 to 1 Gy (or Sv)")
            dose.selectAll()
            keyClick("8")
            keyClick(Qt.Key_Return)
            compare(_beir.HistoryExposures[1].dose, 8)
            compare(part(part(second, "dose"), "notice").text, "")
            choose(part(second, "organ"), 4) // Lung
            compare(_beir.HistoryExposures[1].site, "Lung")
            choose(part(second, "unit"), 2) // Sv: 8 Sv is refused, the row stays
            compare(_beir.HistoryExposures[1].unit, "mSv")
            part(part(models, "exposure0"), "fromStudy").triggered()
            compare(_beir.HistoryExposures[0].label, _beir.getStudies(_beir.DoseCombo)[_beir.DoseChildCombo])

            var results = load("BeirResults")
            verify(part(results, "siteLar4").text.indexOf(Format.significant(_beir.SiteLars[4])) === 0)
            verify(!part(results, "siteLar5").visible) // breast: not a man's site
            compare(part(results, "allSites").valueText, Format.significant(_beir.AllSitesLar))

            part(part(models, "exposure1"), "remove").triggered()
            compare(_beir.HistoryExposures.length, 1)
            part(models, "clearHistory").triggered()
            compare(_beir.HistoryCsv, "")
        }

        // The future risk's start, given as an age or as a year, from the keyboard:
        // the page says the age the year gives, or why it gives none.
        function test_futureRiskStartAsAYear() {
            var models = load("BeirModels")
            _beir.HistoryCsv = "30,100,mGy\n"
            var future = part(part(models, "futureRisk"), "switch")
            future.forceActiveFocus()
            keyClick(Qt.Key_Space)
            verify(_beir.FutureRisk)
            verify(part(models, "currentAge").visible)
            var byYear = part(part(models, "futureRiskByYear"), "switch")
            verify(byYear.visible)
            keyClick(Qt.Key_Tab)
            verify(byYear.activeFocus)
            keyClick(Qt.Key_Space)
            verify(_beir.FutureRiskByYear)
            verify(!part(models, "currentAge").visible)
            var year = part(models, "currentYear")
            verify(year.visible)
            mouseClick(part(year, "fieldMouse"))
            verify(part(year, "field").activeFocus)
            keyClick("2"); keyClick("0"); keyClick("2"); keyClick("0")
            keyClick(Qt.Key_Return)
            compare(_beir.CurrentYear, 2020)
            // No date of birth: the notice says why, the figures are n/a.
            verify(!part(models, "futureRiskAge").visible)
            compare(part(models, "historyNotice").text, "n/a: the current year 2020 needs the person's date of birth")
            verify(!isFinite(_beir.AllSitesLar))
            _beir.setBirthDateText("1970-06-15")
            compare(part(models, "futureRiskAge").text, "From age 49 (1 January 2020)")
            var results = load("BeirResults")
            verify(part(results, "historyCounted").text.indexOf("from age 49 (1 January 2020) on") > 0)
            _beir.FutureRiskByYear = false
            _beir.FutureRisk = false
            _beir.setBirthDateText("")
            _beir.HistoryCsv = ""
        }

        function test_missingFiguresReadNotAvailable() {
            // Switzerland: no cancer-mortality table (the calculator opens on the United States).
            _beir.Country = BeirEnum.SWISS
            _beir.Method = BeirEnum.LAR
            var results = load("BeirResults")
            verify(!isFinite(_beir.RiskOrRatePoint))
            compare(part(results, "riskPoint").valueText, "n/a")
            verify(part(results, "riskNote").visible)
            var target = load("BeirTarget")
            compare(part(target, "mortality").valueText, "n/a")
            compare(part(target, "mortalityRatio").valueText, "n/a")
            verify(part(target, "mortalityNote").visible)
            verify(part(target, "incidence").valueText !== "n/a")
            // A finite risk shows as a number, without the note.
            _beir.Method = BeirEnum.EAR
            verify(part(results, "riskPoint").valueText !== "n/a")
            verify(!part(results, "riskNote").visible)
        }

        // The Monte Carlo panel asks for what the dose distribution needs, leaves the
        // DDREF out for leukaemia and the weighting out for a single-model method or site.
        function test_uncertaintyPanelShowsWhatTheChoiceNeeds_data() {
            return [
                { tag: "fixed", distribution: Beir.FIXED, site: BeirEnum.SOLID, method: BeirEnum.LAR,
                  shown: ["ddrefGsd", "weightScale"], hidden: ["doseSd", "doseGsd", "doseMin", "doseMax"] },
                { tag: "normal", distribution: Beir.NORMAL, site: BeirEnum.SOLID, method: BeirEnum.LAR,
                  shown: ["doseSd"], hidden: ["doseGsd", "doseMin", "doseMax"] },
                { tag: "lognormal", distribution: Beir.LOGNORMAL, site: BeirEnum.SOLID, method: BeirEnum.LAR_ERR,
                  shown: ["doseGsd"], hidden: ["doseSd", "doseMin", "doseMax", "weightScale"] },
                { tag: "log-triangular", distribution: Beir.LOG_TRIANGULAR, site: BeirEnum.LUNG, method: BeirEnum.LARY,
                  shown: ["doseMin", "doseMax", "weightScale"], hidden: ["doseSd", "doseGsd"] },
                { tag: "breast, EAR alone", distribution: Beir.FIXED, site: BeirEnum.BREAST, method: BeirEnum.LAR,
                  shown: ["ddrefGsd"], hidden: ["weightScale"] },
                { tag: "uniform, leukaemia", distribution: Beir.UNIFORM, site: BeirEnum.LEUKEMIA, method: BeirEnum.LAR,
                  shown: ["doseMin", "doseMax"], hidden: ["doseSd", "doseGsd", "uncertainDdref", "ddrefGsd"] }
            ]
        }

        function test_uncertaintyPanelShowsWhatTheChoiceNeeds(data) {
            var results = load("BeirResults")
            verify(!part(results, "uncertaintySamples").visible)
            part(part(results, "uncertaintyEnabled"), "switch").checked = true
            verify(_beir.UncertaintyEnabled)
            _beir.selectSite(data.site)
            _beir.Method = data.method
            choose(part(results, "doseDistribution"), data.distribution)
            compare(_beir.DoseDistribution, data.distribution)
            for (var i = 0; i < data.shown.length; ++i)
                verify(part(results, data.shown[i]).visible, data.shown[i])
            for (var j = 0; j < data.hidden.length; ++j)
                verify(!part(results, data.hidden[j]).visible, data.hidden[j])
        }

        // Without a point estimate there is no interval: n/a and the reason.
        function test_uncertaintyReadsNotAvailableWithItsReason() {
            var results = load("BeirResults")
            _beir.UncertaintyEnabled = true
            _beir.Country = BeirEnum.SWISS
            compare(part(results, "uncertaintyHigh").valueText, "n/a")
            compare(part(results, "uncertaintyNote").text, _beir.RiskOrRateNote)
            verify(part(results, "uncertaintyNote").visible)
            _beir.Country = BeirEnum.USA
            verify(part(results, "uncertaintyHigh").valueText !== "n/a")
            verify(!part(results, "uncertaintyNote").visible)
        }

        function test_chartTitlesNameTheTablesHeld_data() {
            return [
                { tag: "USA incidence", country: BeirEnum.USA, index: 0,
                  title: "Solid Cancer Incidence Rates, SEER 18 2003-07 (CI5-X)" },
                { tag: "USA mortality", country: BeirEnum.USA, index: 1,
                  title: "Solid Cancer Mortality Rates, HCD/NCHS 2000-05" },
                { tag: "Swiss mortality", country: BeirEnum.SWISS, index: 1,
                  title: "Solid Cancer Mortality Rates, no cancer-mortality table held" },
                { tag: "USA survival", country: BeirEnum.USA, index: 3, title: "All Cause Survival Rates, NCHS 2006 q(x)" },
                { tag: "Swiss years", country: BeirEnum.SWISS, index: 4,
                  title: "Expected Years of Life Remaining, HMD 1998-2003" }
            ]
        }

        function test_chartTitlesNameTheTablesHeld(data) {
            _beir.Country = data.country
            var target = load("BeirTarget")
            part(target, "beirTargetChart").currentIndex = data.index
            compare(part(target, "chartTitle").text, data.title)
        }
    }
}
