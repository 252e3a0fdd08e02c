// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/lql/reirradiation.h"

#include "core/chart.h"
#include "core/chartrange.h"
#include "core/declared.h"
#include "core/wire.h"
#include "models/lql/cumulative.h"
#include "models/dvh/constrainttable.h"
#include "models/lql/normalmodel.h"

#include <QHash>

#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The qm::declare call runs during static initialisation, and the bool exists only to trigger it.
// Each first string names a property of Reirradiation, so a renamed property must be renamed here
// too. The bounds carry rules the arithmetic leans on: AlphaBeta starts at 0.01 because it is used
// as a divisor, RecoveryPercent ends at 75 so at least a quarter of an earlier course's BED is
// kept, and the upper ends of dose per fraction (30) and fractions (100) are the two values
// endMaximum returns.
const bool kDeclared = qm::declare(Reirradiation::staticMetaObject, {
    {"OrganCombo", 0, NormalModel::kRows - 1, 1, 0, "", "Organ", {}, {},
     "The organ at risk whose parameters are taken from the normal-tissue library."},
    {"AlphaBeta", 0.01, 20, 0.01, 2, "Gy", "Alpha-beta ratio (α/β)", {}, {},
     "The organ's alpha/beta ratio: the dose at which the linear and quadratic cell kill are equal."},
    {"TransitionDose", 0, 50, 0.01, 2, "Gy/F", "Transition dose/fraction (d_{t})", {}, {},
     "The dose per fraction above which the organ's survival curve becomes linear."},
    {"GammaAlpha", 0, 10, 0.01, 2, "", "Gamma-alpha ratio (γ/α)", {}, {},
     "The slope of the organ's linear tail above the transition dose, relative to alpha."},
    {"Courses", 2, Reirradiation::kMaxCourses, 1, 0, "", "Courses", {}, {},
     "The number of courses to the organ that are summed."},
    {"DosePerFraction1", 0.01, 30, 0.01, 2, "Gy/F", "Course 1 dose/fraction (d)", {}, {},
     "The dose per fraction of course 1."},
    {"DosePerFraction2", 0.01, 30, 0.01, 2, "Gy/F", "Course 2 dose/fraction (d)", {}, {},
     "The dose per fraction of course 2."},
    {"DosePerFraction3", 0.01, 30, 0.01, 2, "Gy/F", "Course 3 dose/fraction (d)", {}, {},
     "The dose per fraction of course 3."},
    {"DosePerFraction4", 0.01, 30, 0.01, 2, "Gy/F", "Course 4 dose/fraction (d)", {}, {},
     "The dose per fraction of course 4."},
    {"DosePerFraction5", 0.01, 30, 0.01, 2, "Gy/F", "Course 5 dose/fraction (d)", {}, {},
     "The dose per fraction of course 5."},
    {"Fractions1", 1, 100, 1, 0, "F", "Course 1 # fractions (n)", {}, {}, "The number of fractions of course 1."},
    {"Fractions2", 1, 100, 1, 0, "F", "Course 2 # fractions (n)", {}, {}, "The number of fractions of course 2."},
    {"Fractions3", 1, 100, 1, 0, "F", "Course 3 # fractions (n)", {}, {}, "The number of fractions of course 3."},
    {"Fractions4", 1, 100, 1, 0, "F", "Course 4 # fractions (n)", {}, {}, "The number of fractions of course 4."},
    {"Fractions5", 1, 100, 1, 0, "F", "Course 5 # fractions (n)", {}, {}, "The number of fractions of course 5."},
    {"IntervalMonths2", 0, 600, 0.5, 1, "months", "Interval since course 1", {}, {},
     "The months between course 1 and course 2."},
    {"IntervalMonths3", 0, 600, 0.5, 1, "months", "Interval since course 2", {}, {},
     "The months between course 2 and course 3."},
    {"IntervalMonths4", 0, 600, 0.5, 1, "months", "Interval since course 3", {}, {},
     "The months between course 3 and course 4."},
    {"IntervalMonths5", 0, 600, 0.5, 1, "months", "Interval since course 4", {}, {},
     "The months between course 4 and course 5."},
    {"RecoveryPercent", 0, 75, 1, 0, "%", "Recovery on earlier courses", {}, {},
     "The share of each earlier course's BED taken as recovered by the last course."},
    {"LimitEqd2", 0.01, 300, 0.01, 2, "Gy", "Cumulative limit (EQD2)", {}, {},
     "The organ's cumulative EQD2 limit, used where no published limit is in use."},
    {"RemainingFractions", 1, 100, 1, 0, "F", "Fractions for the remaining dose", {}, {},
     "The number of fractions in which the remaining EQD2 would be given."},
    {"Start", 1, 100, 1, 0, "", qm::kPageWorded, {}, {"End", -2},
     "The first value of the chart's independent variable."},
    {"End", 3, 100, 1, 0, "", qm::kPageWorded, {"Start", 2}, {"EndMax", 0},
     "The last value of the chart's independent variable."},
});

// The order of the IndepCombo texts must follow the Indep enum, since the chosen position is used
// as the enum value: 0 is dose per fraction, 1 is the fraction count. OrganCombo passes the
// function itself instead of a list, so its names come from the library in row order.
const bool kChoices = qm::declareChoices(Reirradiation::staticMetaObject, {
    {"OrganCombo", {}, {}, &NormalModel::organs, "The organ at risk whose library parameters are used."},
    {"IndepCombo", {QStringLiteral("Last course dose/fraction"), QStringLiteral("Last course # fractions")}, {}, nullptr,
     "The chart's independent variable."},
});

// How the tiles, the report and quillometry-calc --describe show the results.
const bool kResultsReirradiation = qm::declareResults(Reirradiation::staticMetaObject, {
    {"CumulativeBed", "Cumulative BED", "Gy_{$AlphaBeta}", 3,
     "The sum of the courses' biologically effective doses, without the recovery allowance."},
    {"CumulativeEqd2", "Cumulative EQD_{2}", "Gy", 3,
     "The sum of the courses' EQD2, without the recovery allowance."},
    {"CumulativeEqd2Recovered", "With recovery EQD_{2}", "Gy", 3,
     "The cumulative EQD2 with the recovery allowance taken off the earlier courses."},
    {"RemainingEqd2", "Remaining EQD_{2}", "Gy", 3,
     "The limit less the cumulative EQD2 with the recovery allowance (negative: over the limit)."},
    {"LimitEqd2InUse", "Limit EQD_{2}", "Gy", 3,
     "The organ's cumulative EQD2 limit in use."},
    // The results page's boxes, with the decimals they show.
    {"CumulativeBedRecovered", "Cumulative BED with $RecoveryPercent % recovery", "Gy_{$AlphaBeta}", 2,
     "The cumulative BED with the recovery allowance taken off the earlier courses.", qm::Digits::Fixed},
    {"RemainingDosePerFraction", "Remaining dose/fraction", "Gy/F", 2,
     "The dose per fraction that gives the remaining EQD2 in the remaining number of fractions.", qm::Digits::Fixed},
    {"LastCourseMaxDosePerFraction", "Largest dose/fraction of the last course", "Gy/F", 2,
     "The largest dose per fraction the last course, in its number of fractions, may have for the cumulative EQD2 with the recovery allowance to stay within the limit.", qm::Digits::Fixed},
    // Each course's figures on the courses page.
    {"Bed1", "Course 1 BED", "Gy_{$AlphaBeta}", 2,
     "Course 1's biologically effective dose, by the model in use.", qm::Digits::Fixed},
    {"Eqd2_1", "Course 1 EQD_{2}", "Gy", 2,
     "Course 1's BED as the total dose in 2 Gy fractions that gives it.", qm::Digits::Fixed},
    {"Bed2", "Course 2 BED", "Gy_{$AlphaBeta}", 2,
     "Course 2's biologically effective dose, by the model in use.", qm::Digits::Fixed},
    {"Eqd2_2", "Course 2 EQD_{2}", "Gy", 2,
     "Course 2's BED as the total dose in 2 Gy fractions that gives it.", qm::Digits::Fixed},
    {"Bed3", "Course 3 BED", "Gy_{$AlphaBeta}", 2,
     "Course 3's biologically effective dose, by the model in use.", qm::Digits::Fixed},
    {"Eqd2_3", "Course 3 EQD_{2}", "Gy", 2,
     "Course 3's BED as the total dose in 2 Gy fractions that gives it.", qm::Digits::Fixed},
    {"Bed4", "Course 4 BED", "Gy_{$AlphaBeta}", 2,
     "Course 4's biologically effective dose, by the model in use.", qm::Digits::Fixed},
    {"Eqd2_4", "Course 4 EQD_{2}", "Gy", 2,
     "Course 4's BED as the total dose in 2 Gy fractions that gives it.", qm::Digits::Fixed},
    {"Bed5", "Course 5 BED", "Gy_{$AlphaBeta}", 2,
     "Course 5's biologically effective dose, by the model in use.", qm::Digits::Fixed},
    {"Eqd2_5", "Course 5 EQD_{2}", "Gy", 2,
     "Course 5's BED as the total dose in 2 Gy fractions that gives it.", qm::Digits::Fixed},
});

// Marks a result that has no value, such as the BED of a course beyond the count in use.
// Comparisons with it are false, which the limit checks in UpdateCourses take into account.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The 'f' format keeps trailing zeros, so 2 with two decimals reads "2.00" in the summaries.
QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

} // namespace

// Splits the joined citation into its two papers, so the text is kept in one place only.
QStringList Reirradiation::cordReferences()
{
    const QString both = QString::fromUtf8(cordReference());
    // The search text begins with a space, so it can't match the author at the very start of the
    // string and finds the second citation. The split drops that space: left() stops before it and
    // mid() starts one past it.
    const int second = both.indexOf(QStringLiteral(" Nieder C"), 1);
    return {both.left(second), both.mid(second + 1)};
}

// Both citations in one string, separated by a single space. cordReferences() finds the boundary
// by the author's name, so a reworded or reordered text has to keep " Nieder C" at the start of
// the second paper and nowhere earlier.
const char *Reirradiation::cordReference()
{
    return "Nieder C, Grosu AL, Andratschke NH, Molls M. Proposal of human spinal cord reirradiation dose based on "
           "collection of data from 40 patients. Int J Radiat Oncol Biol Phys. 2005;61(3):851-855. "
           "Nieder C, Grosu AL, Andratschke NH, Molls M. Update of human spinal cord reirradiation tolerance based "
           "on additional data from 38 patients. Int J Radiat Oncol Biol Phys. 2006;66(5):1446-1449.";
}

int Reirradiation::spinalCordRow()
{
    // The search runs once, on the first call, and the row is kept for later calls. It matches the
    // library's display name exactly, so renaming that row would make the lookup end in -1.
    static const int row = [] {
        for (int r = 0; r < NormalModel::kRows; ++r)
            if (NormalModel::organ(r) == QLatin1String("Spinal Cord"))
                return r;
        // No row matched; selectOrgan ignores a negative index.
        return -1;
    }();
    return row;
}

int Reirradiation::endMaximum(int indep)
{
    // Anything other than FRACTIONS gets the dose-per-fraction bound of 30.
    return indep == FRACTIONS ? 100 : 30;
}

namespace {

// The constraint tables' TG-263 name of a normal-tissue library organ, where they have one.
QString tg263(const QString &organ)
{
    // Two larynx endpoints of the library share one constraint name, and the optic nerve is looked
    // up under its left-sided name. The spinal cord needs no entry because publishedLimit answers
    // for it before calling this function.
    static const QHash<QString, QString> names{
        {QStringLiteral("Brain"), QStringLiteral("Brain")},
        {QStringLiteral("Brainstem"), QStringLiteral("Brainstem")},
        {QStringLiteral("Optic Chiasm"), QStringLiteral("OpticChiasm")},
        {QStringLiteral("Optic Nerve"), QStringLiteral("OpticNrv_L")},
        {QStringLiteral("Larynx (Cartilage Necrosis)"), QStringLiteral("Larynx")},
        {QStringLiteral("Larynx (Laryngeal Edema)"), QStringLiteral("Larynx")},
        {QStringLiteral("Bladder"), QStringLiteral("Bladder")},
        {QStringLiteral("Esophagus"), QStringLiteral("Esophagus")},
        {QStringLiteral("Stomach"), QStringLiteral("Stomach")},
        {QStringLiteral("Rectum"), QStringLiteral("Rectum")},
    };
    // An organ that is not in the map gives an empty string, which publishedLimit reads as "no
    // constraint".
    return names.value(organ);
}

} // namespace

// Writes *eqd2 and *source only when it returns true, so a caller must test the result before
// using them. Both pointers are written without a null check. The organ is matched by its exact
// library name, and alphaBeta must not be zero, as the conversion for the other organs divides by
// it.
bool Reirradiation::publishedLimit(const QString &organ, double alphaBeta, double *eqd2, QString *source)
{
    // The cord's cumulative limit is the rule's 135.5 Gy2, an EQD2 of 67.75 Gy at
    // the rule's alpha/beta of 2 Gy.
    if (organ == QLatin1String("Spinal Cord")) {
        *eqd2 = kCordCumulativeBed / (1.0 + 2.0 / kCordAlphaBeta);
        *source = QStringLiteral("Nieder et al. 2005/2006: cumulative BED 135.5 Gy2 (α/β 2 Gy), EQD2 67.75 Gy");
        return true;
    }
    // Other organs: the lowest pass/fail maximum dose the constraint tables give for
    // conventional fractionation. It is a single-course tolerance, so as a cumulative
    // limit it errs on the safe side; converted to EQD2 at 1.8 Gy per fraction, the
    // low end of conventional fractionation (the lower EQD2).
    const QString name = tg263(organ);
    // Leaves before the table is searched when the organ has no constraint name.
    if (name.isEmpty())
        return false;
    // Points into the table itself, so constraintTable() has to hand out storage that outlives the
    // loop; the winner is read after it.
    const dvh::Constraint *best = nullptr;
    // Only maximum-dose limits in Gy for conventional fractionation compete. Risk points are left
    // out, as are limits in other units, whose numbers could not be compared with these.
    for (const dvh::Constraint &c : dvh::constraintTable()) {
        if (!c.isConventional() || c.isRiskPoint() || c.metric != QLatin1String("Dmax")
            || c.unit != QLatin1String("Gy") || !c.organs().contains(name))
            continue;
        // The strict comparison keeps the first of several equal limits, and that entry's set and
        // id are the ones named in the source text.
        if (!best || c.limit < best->limit)
            best = &c;
    }
    // A mapped organ can still have no row that passes the filter. Past this point the limit is
    // converted as total dose × (1 + 1.8/αβ) / (1 + 2/αβ): 45 Gy at an alpha/beta of 3 Gy becomes
    // 45 × 1.6 / 1.6667 = 43.2 Gy.
    if (!best)
        return false;
    *eqd2 = best->limit * (1.0 + 1.8 / alphaBeta) / (1.0 + 2.0 / alphaBeta);
    *source = QStringLiteral("%1 (%2): %3 for conventional fractionation, a single-course limit, as EQD2 at "
                             "1.8 Gy/F: %4 Gy")
                  .arg(best->set, best->id, best->text(), QString::number(*eqd2, 'f', 2));
    return true;
}

// Start values go straight into the members, then the organ is loaded, and only then are the
// updates wired. Each update is also called once by hand so the results are filled from the start.
Reirradiation::Reirradiation(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<Indep>();
    // No organ yet. selectOrgan returns early for the row already chosen, so starting at a real
    // row could make the call below skip loading alpha/beta and the transition dose, which have no
    // other start value here.
    m_OrganCombo = -1;
    m_Courses = 2;
    m_DosePerFraction1 = 2;
    m_Fractions1 = 20;
    m_DosePerFraction2 = 3;
    m_Fractions2 = 5;
    m_DosePerFraction3 = 2;
    m_Fractions3 = 10;
    m_DosePerFraction4 = 2;
    m_Fractions4 = 10;
    m_DosePerFraction5 = 2;
    m_Fractions5 = 10;
    m_IntervalMonths2 = 12;
    m_IntervalMonths3 = 12;
    m_IntervalMonths4 = 12;
    m_IntervalMonths5 = 12;
    m_RecoveryPercent = 0;
    m_UsePublishedLimit = true;
    m_LimitEqd2 = 50;
    m_RemainingFractions = 5;
    m_IndepCombo = DOSE_PER_FRACTION;
    m_Start = 1;
    m_End = 10;
    m_StepSize = 1;
    m_Width = 480;
    m_EndMax = endMaximum(m_IndepCombo);
    m_GammaAlpha = 5;
    selectOrgan(spinalCordRow());

    // The inputs that UpdateCourses depends on, gathered once because the chart depends on them as
    // well. A new course input has to be added here, or neither the results nor the chart will
    // follow it.
    const auto courses = qm::inputs(
        &Reirradiation::OrganComboChanged, &Reirradiation::AlphaBetaChanged, &Reirradiation::TransitionDoseChanged,
        &Reirradiation::GammaAlphaChanged, &Reirradiation::CoursesChanged, &Reirradiation::DosePerFraction1Changed,
        &Reirradiation::DosePerFraction2Changed, &Reirradiation::DosePerFraction3Changed,
        &Reirradiation::DosePerFraction4Changed, &Reirradiation::DosePerFraction5Changed,
        &Reirradiation::Fractions1Changed, &Reirradiation::Fractions2Changed, &Reirradiation::Fractions3Changed,
        &Reirradiation::Fractions4Changed, &Reirradiation::Fractions5Changed, &Reirradiation::IntervalMonths2Changed,
        &Reirradiation::IntervalMonths3Changed, &Reirradiation::IntervalMonths4Changed,
        &Reirradiation::IntervalMonths5Changed, &Reirradiation::RecoveryPercentChanged,
        &Reirradiation::UsePublishedLimitChanged, &Reirradiation::LimitEqd2Changed,
        &Reirradiation::RemainingFractionsChanged);
    qm::wire(this, &Reirradiation::UpdateOrgan, &Reirradiation::OrganComboChanged);
    // Must come before the first UpdateCourses, which looks up the published limit by the organ
    // name set here.
    UpdateOrgan();
    qm::wire(this, &Reirradiation::UpdateCourses, courses);
    UpdateCourses();
    qm::wire(this, &Reirradiation::UpdateEndMax, &Reirradiation::IndepComboChanged);
    UpdateEndMax();
    wireStepSize();
    UpdateStepSize();
    qm::wire(this, &Reirradiation::UpdateChartData, courses, &Reirradiation::IndepComboChanged,
             &Reirradiation::StartChanged, &Reirradiation::EndChanged, &Reirradiation::StepSizeChanged);
    // Runs last because it draws LimitEqd2InUse, set by UpdateCourses, over the range and step
    // size settled above.
    UpdateChartData();
}

void Reirradiation::selectOrgan(int index)
{
    // Choosing the current row again does nothing, so values typed over the library's alpha/beta,
    // transition dose or gamma/alpha survive it.
    if (index < 0 || index >= NormalModel::kRows || index == m_OrganCombo)
        return;
    const NormalModel::Entry &row = NormalModel::entry(index);
    SetOrganCombo(index);
    SetAlphaBeta(row.ab);
    SetTransitionDose(row.dt);
    // The LQ-L calculator's linear tail for every organ it loads.
    SetGammaAlpha(5);
}

void Reirradiation::selectIndep(int index)
{
    if (index == int(m_IndepCombo) || (index != DOSE_PER_FRACTION && index != FRACTIONS))
        return;
    // The range is reset before the variable changes. Start goes down first so that End does not
    // drop below it: with a range of 40 to 60, writing End = 10 first would leave it under Start.
    // The new End of 30 or 10 fits under the maximum of either variable, so it still fits once
    // EndMax changes.
    SetStart(1);
    SetEnd(index == FRACTIONS ? 30 : 10);
    SetIndepCombo(Indep(index));
}

void Reirradiation::setCourse(int course, double dosePerFraction, int count)
{
    if (course < 1 || course > kMaxCourses)
        return;
    // Raising the count to reach a later course also brings in the ones between. Going from two
    // courses to course 4 makes course 3 count too, with whatever dose and fractions it holds at
    // that moment.
    if (course > m_Courses)
        SetCourses(std::max(2, course));
    const float d = float(dosePerFraction);
    switch (course) {
    case 1: SetDosePerFraction1(d); SetFractions1(count); break;
    case 2: SetDosePerFraction2(d); SetFractions2(count); break;
    case 3: SetDosePerFraction3(d); SetFractions3(count); break;
    case 4: SetDosePerFraction4(d); SetFractions4(count); break;
    default: SetDosePerFraction5(d); SetFractions5(count); break;
    }
}

void Reirradiation::takeLqlSchedule(QObject *lql)
{
    // The type is recognised by its exact class name and read through Qt properties, so this code
    // needs no header of that calculator. A null pointer is turned away first.
    if (!lql || qstrcmp(lql->metaObject()->className(), "Lql") != 0)
        return;
    // QObject::property gives an invalid QVariant for an unknown name, and that converts to 0. A
    // property renamed in the other calculator would therefore arrive here as zero without an
    // error.
    const auto read = [&](const char *name) { return lql->property(name); };
    // The library row is loaded first and the values typed in the other calculator are written
    // over it; in the reverse order the library would overwrite them.
    selectOrgan(read("NormCombo").toInt());
    SetAlphaBeta(read("NormAlphaBeta").toFloat());
    SetTransitionDose(read("NormTransitionDosePerFraction").toFloat());
    SetGammaAlpha(read("NormGammaAlpha").toFloat());
    // Replaces the schedule of the current last course and adds none. The earlier courses and the
    // intervals stay as entered.
    setCourse(m_Courses, read("DosePerFraction").toDouble(), read("Fractions").toInt());
}

float Reirradiation::dosePerFraction(int course) const
{
    // Courses count from 1, so the index is shifted by one. There is no range check: callers must
    // pass 1 to kMaxCourses.
    const float values[] = {m_DosePerFraction1, m_DosePerFraction2, m_DosePerFraction3, m_DosePerFraction4,
                            m_DosePerFraction5};
    return values[course - 1];
}

int Reirradiation::fractions(int course) const
{
    const int values[] = {m_Fractions1, m_Fractions2, m_Fractions3, m_Fractions4, m_Fractions5};
    return values[course - 1];
}

float Reirradiation::interval(int course) const
{
    // The leading 0 only fills the place of course 1, which has no course before it, and must not
    // be counted as a real interval.
    const float values[] = {0, m_IntervalMonths2, m_IntervalMonths3, m_IntervalMonths4, m_IntervalMonths5};
    return values[course - 1];
}

void Reirradiation::UpdateOrgan()
{
    SetOrgan(NormalModel::organ(m_OrganCombo));
}

// Repeats the sum UpdateCourses makes for CumulativeEqd2Recovered, but with a trial last course,
// so the curve passes through that result at the last course's own values. A change to the
// recovery or summing in one must be made in the other.
double Reirradiation::cumulativeWithLast(double d, double n) const
{
    const lql::LqlTissue tissue{m_AlphaBeta, m_TransitionDose, m_GammaAlpha};
    const int last = std::clamp(m_Courses, 2, kMaxCourses);
    // With 25 % recovery the factor is 0.75: earlier BEDs of 80 and 60 and a last course of 30 add
    // up to 0.75 × 140 + 30 = 135.
    const double kept = 1.0 - double(m_RecoveryPercent) / 100.0;
    double bed = 0;
    for (int c = 1; c < last; ++c)
        bed += kept * lql::CourseBed(tissue, dosePerFraction(c), fractions(c));
    bed += lql::CourseBed(tissue, d, n);
    return bed / lql::BedPerGyIn2GyFractions(tissue);
}

void Reirradiation::UpdateCourses()
{
    if (m_Courses < 2 || m_Courses > kMaxCourses)
        qm::errorLine("Reirradiation::UpdateCourses(): m_Courses is invalid");
    // The count is only reported when out of range, and the work goes on with the nearest valid
    // one. This keeps the array indices below in bounds and guarantees at least one interval.
    const int last = std::clamp(m_Courses, 2, kMaxCourses);
    const lql::LqlTissue tissue{m_AlphaBeta, m_TransitionDose, m_GammaAlpha};
    const double perGy = lql::BedPerGyIn2GyFractions(tissue);
    const double kept = 1.0 - double(m_RecoveryPercent) / 100.0;

    double beds[kMaxCourses];
    double eqd2s[kMaxCourses];
    QStringList models;
    double sum = 0;
    double recovered = 0;
    double cordSum = 0;
    double cordMax = 0;
    double shortest = std::numeric_limits<double>::infinity();
    // Goes through all five slots, not just the courses in use, so that lowering the count
    // replaces old figures with NaN.
    for (int c = 1; c <= kMaxCourses; ++c) {
        if (c > last) {
            beds[c - 1] = eqd2s[c - 1] = kNaN;
            continue;
        }
        const double d = dosePerFraction(c);
        const double n = fractions(c);
        const double bed = lql::CourseBed(tissue, d, n);
        beds[c - 1] = bed;
        eqd2s[c - 1] = bed / perGy;
        sum += bed;
        // The last course always counts in full; the allowance applies only to those before it.
        recovered += c < last ? kept * bed : bed;
        // The wording is chosen here, apart from CourseBed, so the two must agree on the boundary:
        // a dose equal to the transition dose is named LQ-L.
        models << QStringLiteral("course %1: %2").arg(c).arg(d >= double(m_TransitionDose) ? QStringLiteral("LQ-L")
                                                                                              : QStringLiteral("LQ"));
        // The cord rule has its own alpha/beta and takes no recovery. The start schedules, 20 × 2
        // Gy and 5 × 3 Gy, give 40 × (1 + 2/2) = 80 and 15 × (1 + 3/2) = 37.5 Gy2, so the sum is
        // 117.5, the largest is 80, and all three conditions are met at 12 months.
        const double cordBed = lql::LqBed(d, n, kCordAlphaBeta);
        cordSum += cordBed;
        cordMax = std::max(cordMax, cordBed);
        // Skips course 1, whose placeholder interval of 0 would otherwise always be the shortest.
        if (c >= 2)
            shortest = std::min(shortest, double(interval(c)));
    }
    SetBed1(beds[0]);
    SetBed2(beds[1]);
    SetBed3(beds[2]);
    SetBed4(beds[3]);
    SetBed5(beds[4]);
    SetEqd2_1(eqd2s[0]);
    SetEqd2_2(eqd2s[1]);
    SetEqd2_3(eqd2s[2]);
    SetEqd2_4(eqd2s[3]);
    SetEqd2_5(eqd2s[4]);
    SetModelInUse(QStringLiteral("LQ below the transition dose of %1 Gy/F, LQ-L from it on (γ/α %2); complete "
                                 "repair between fractions: ")
                      .arg(fixed(m_TransitionDose, 2), fixed(m_GammaAlpha, 2))
                  + models.join(QStringLiteral(", ")) + QLatin1Char('.'));
    SetCumulativeBed(sum);
    SetCumulativeEqd2(sum / perGy);
    SetCumulativeBedRecovered(recovered);
    SetCumulativeEqd2Recovered(recovered / perGy);

    double published = kNaN;
    QString publishedSource;
    // The published limit is looked up even when its use is switched off, because
    // PublishedLimitExists and the wording of the source depend on it.
    const bool exists = publishedLimit(m_Organ, m_AlphaBeta, &published, &publishedSource);
    SetPublishedLimitExists(exists);
    double limit;
    if (exists && m_UsePublishedLimit) {
        limit = published;
        SetLimitSource(publishedSource);
    } else {
        limit = m_LimitEqd2;
        SetLimitSource(exists ? QStringLiteral("typed (the published limit is switched off)")
                              : QStringLiteral("typed: no published cumulative limit for this organ"));
    }
    SetLimitEqd2InUse(limit);

    const double remaining = limit - recovered / perGy;
    SetRemainingEqd2(remaining);
    // Written as a negated comparison so that a NaN also lands in this branch; "remaining <= 0"
    // would let it through.
    if (!(remaining > 0)) {
        SetRemainingDosePerFraction(kNaN);
        SetRemainingNote(QStringLiteral("n/a: the cumulative EQD2 reaches the limit, nothing remains"));
    } else {
        // Turns the remaining EQD2 back into BED and shares it over the fractions before solving
        // for the dose. With 10 Gy left, 2 Gy of BED per Gy and 5 fractions, each must give a BED
        // of 4; under plain LQ at an alpha/beta of 2 Gy that is 2 Gy per fraction.
        const double d = lql::DosePerFractionForBed(tissue, remaining * perGy / double(m_RemainingFractions));
        SetRemainingDosePerFraction(d);
        SetRemainingNote(std::isfinite(d) ? QString()
                                          : QStringLiteral("n/a: no dose per fraction gives it with these parameters"));
    }

    // The last course's headroom, after the earlier courses with their allowance.
    const double earlier = recovered - beds[last - 1];
    // Unlike the remaining dose, which comes on top of all the courses, this takes the last course
    // back out and asks how large it could have been. A limit of 60 Gy at 1.5 Gy of BED per Gy is
    // 90; less 70 from earlier courses, 20 is left for the last one.
    const double headroom = limit * perGy - earlier;
    if (!(headroom > 0)) {
        SetLastCourseMaxDosePerFraction(kNaN);
        SetLastCourseNote(QStringLiteral("n/a: the earlier courses alone reach the limit"));
    } else {
        const double d = lql::DosePerFractionForBed(tissue, headroom / double(fractions(last)));
        SetLastCourseMaxDosePerFraction(d);
        SetLastCourseNote(std::isfinite(d) ? QString()
                                           : QStringLiteral("n/a: no dose per fraction gives it with these parameters"));
    }

    // The rule's figures are worked out for whichever organ is chosen; this flag tells whether
    // they concern the cord.
    SetCordRuleApplies(m_OrganCombo == spinalCordRow());
    SetCordCumulativeBed(cordSum);
    SetCordMaxCourseBed(cordMax);
    SetCordShortestIntervalMonths(shortest);
    // A value exactly on a threshold meets the condition. The comparison uses unrounded values, so
    // a sum of 135.504 is shown as 135.50 and still reads "not met".
    SetCordCumulativeMet(cordSum <= kCordCumulativeBed);
    SetCordCourseMet(cordMax <= kCordCourseBed);
    SetCordIntervalMet(shortest >= kCordIntervalMonths);
    const auto met = [](bool yes) { return yes ? QStringLiteral("met") : QStringLiteral("not met"); };
    // Reads the three flags set just above, so it has to follow them. The thresholds are written
    // out in this text and in the note below, and must be edited along with the kCord constants.
    SetCordRuleSummary(QStringLiteral("Spinal cord rule: cumulative BED %1 Gy2 at most 135.5: %2; largest course %3 "
                                      "Gy2 at most 98: %4; shortest interval %5 months at least 6: %6.")
                           .arg(fixed(cordSum, 2), met(m_CordCumulativeMet), fixed(cordMax, 2), met(m_CordCourseMet),
                                fixed(shortest, 1), met(m_CordIntervalMet)));
    SetCordRuleNote(QStringLiteral("Low risk of myelopathy when the cumulative BED is at most 135.5 Gy2, no course "
                                   "exceeds 98 Gy2 and every interval is at least 6 months (BED by the LQ relation "
                                   "at α/β 2 Gy, no recovery allowance). ")
                    + QString::fromUtf8(cordReference()));
}

void Reirradiation::UpdateEndMax()
{
    SetEndMax(endMaximum(m_IndepCombo));
}

void Reirradiation::UpdateChartData()
{
    if (qm::deferredWhileWriting<&Reirradiation::UpdateChartData>(this))
        return;
    const qm::ErrorLinesOnce once;
    const int last = std::clamp(m_Courses, 2, kMaxCourses);
    QList<qreal> cumulative;
    QList<qreal> limit;
    // x runs over whole numbers and stands for one property of the last course while the other
    // keeps its entered value.
    qm::forEachChartPoint(m_Start, m_End, m_StepSize, [&](int x) {
        if (m_IndepCombo == FRACTIONS)
            cumulative << cumulativeWithLast(dosePerFraction(last), x);
        else
            cumulative << cumulativeWithLast(x, fractions(last));
        // The limit does not vary with x; it is repeated for each point so that both series have
        // the same length.
        limit << m_LimitEqd2InUse;
    });
    SetChartData1(cumulative);
    SetChartData2(limit);
}
