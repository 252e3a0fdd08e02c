// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/lql/treatmentgaps.h"

#include "core/chart.h"
#include "core/chartrange.h"
#include "core/declared.h"
#include "core/wire.h"
#include "models/lql/cumulative.h"
#include "models/lql/formulas.h"
#include "models/lql/normalmodel.h"
#include "models/lql/schedule.h"
#include "models/lql/tissue.h"
#include "models/lql/tumormodel.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Works out what missed treatment days cost a tumour in BED, and three ways to make them up:
// ending on time, a higher dose per fraction, or extra fractions. The tables describe inputs and
// results for display, and Days turns a count of treatment days into calendar days. UpdateOptions
// computes the plan first and measures the gap and the three ways against it. UpdateChartData
// draws the BED without compensation over a range of gap lengths, beside the plan's BED that
// UpdateOptions has stored, so UpdateOptions must run first.
const bool kDeclared = qm::declare(TreatmentGaps::staticMetaObject, {
    {"DosePerFraction", 0.01, 30, 0.01, 2, "Gy/F", "Dose/fraction (d)", {}, {},
     "The dose given in each fraction of the planned schedule."},
    {"Fractions", 1, 100, 1, 0, "F", "# Fractions (n)", {}, {}, "The number of fractions of the planned schedule."},
    {"FractionsPerWeek", 1, 7, 1, 0, "F/week", "Treatment days per week", {}, {},
     "The number of treatment days in each week of the planned schedule."},
    {"TumourCombo", 0, TumorModel::kRows - 1, 1, 0, "", "Tumour", {}, {},
     "The tumour whose parameters are taken from the tumour library."},
    {"TumourAlphaBeta", 0.01, 20, 0.01, 2, "Gy", "Alpha-beta ratio (α/β)", {}, {},
     "The tumour's alpha/beta ratio: the dose at which the linear and quadratic cell kill are equal."},
    {"TumourTransitionDose", 0, 50, 0.01, 2, "Gy/F", "Transition dose/fraction (d_{t})", {}, {},
     "The dose per fraction above which the tumour's survival curve becomes linear."},
    {"TumourGammaAlpha", 0, 10, 0.01, 2, "", "Gamma-alpha ratio (γ/α)", {}, {},
     "The slope of the tumour's linear tail above the transition dose, relative to alpha."},
    {"TumourKickOffTime", 0, 150, 1, 0, "d", "Kick-off time (T_{k})", {}, {},
     "The time after the start of treatment at which the tumour's repopulation begins."},
    {"TumourDoseRecoveredPerDay", 0, 1, 0.01, 2, "Gy/d", "Dose recovered/day (D_{prol})", {}, {},
     "The dose the tumour recovers each day by repopulation after the kick-off time."},
    {"TumourRepairHalfTime", 0, 10, 0.01, 2, "h", "Repair half time (T_{1/2})", {}, {},
     "The half time of the tumour's repair of sublethal damage."},
    {"OrganCombo", 0, NormalModel::kRows - 1, 1, 0, "", "Organ at Risk", {}, {},
     "The organ at risk whose parameters are taken from the normal-tissue library."},
    {"OrganAlphaBeta", 0.01, 20, 0.01, 2, "Gy", "Alpha-beta ratio (α/β)", {}, {},
     "The organ at risk's alpha/beta ratio: the dose at which the linear and quadratic cell kill are equal."},
    {"OrganTransitionDose", 0, 50, 0.01, 2, "Gy/F", "Transition dose/fraction (d_{t})", {}, {},
     "The dose per fraction above which the organ at risk's survival curve becomes linear."},
    {"OrganGammaAlpha", 0, 10, 0.01, 2, "", "Gamma-alpha ratio (γ/α)", {}, {},
     "The slope of the organ at risk's linear tail above the transition dose, relative to alpha."},
    {"OrganRepairHalfTime", 0, 10, 0.01, 2, "h", "Repair half time (T_{1/2})", {}, {},
     "The half time of the organ at risk's repair of sublethal damage."},
    {"FractionsDelivered", 0, 99, 1, 0, "F", "Fractions delivered before the gap", {}, {"Fractions", -1},
     "The number of fractions given before the gap."},
    {"GapDays", 0, 50, 1, 0, "d", "Treatment days missed", {}, {},
     "The planned treatment days missed in a row after the fractions delivered."},
    {"InterfractionHours", 6, 24, 0.5, 1, "h", "Twice-daily interval", {}, {},
     "The time between the two fractions of a day treated twice daily to make up the gap."},
    {"Start", 0, 50, 1, 0, "", qm::kPageWorded, {}, {"End", -2},
     "The first number of days missed on the chart's horizontal axis."},
    {"End", 2, 50, 1, 0, "", qm::kPageWorded, {"Start", 2}, {},
     "The last number of days missed on the chart's horizontal axis."},
});

// The declaration happens as a side effect of initialising the constant at start-up; the bool
// gives that call something to initialise. The names come from the library's own function, so the
// list is not typed a second time here.
const bool kChoices = qm::declareChoices(TreatmentGaps::staticMetaObject, {
    {"TumourCombo", {}, {}, &TumorModel::organs, "The tumour site whose library parameters are used."},
    {"OrganCombo", {}, {}, &NormalModel::organs, "The organ at risk whose library parameters are used."},
});

// How the tiles, the report and quillometry-calc --describe show the results.
const bool kResultsTreatmentGaps = qm::declareResults(TreatmentGaps::staticMetaObject, {
    {"PlanTumourBed", "Plan BED (Tumour)", "Gy_{$TumourAlphaBeta}", 3,
     "The tumour's biologically effective dose of the plan as prescribed, without the gap."},
    {"PlanOrganBed", "Plan BED (OAR)", "Gy_{$OrganAlphaBeta}", 3,
     "The organ at risk's biologically effective dose of the plan as prescribed, without the gap."},
    {"UncompensatedTumourBed", "Not made up (Tumour)", "Gy_{$TumourAlphaBeta}", 3,
     "The tumour's biologically effective dose when the remaining fractions are given after the gap and the course ends later."},
    {"OnTimeOrganBed", "1. On time (OAR)", "Gy_{$OrganAlphaBeta}", 3,
     "The organ at risk's biologically effective dose when the course still ends on time (way 1)."},
    {"HigherDosePerFraction", "2. Dose/fraction", "Gy/F", 3,
     "The dose per fraction of the remaining fractions that makes up the gap (way 2)."},
    {"ExtraFractions", "3. Extra fractions", "F", 0,
     "The fractions added after the course to make up the gap (way 3).", qm::Digits::Fixed},
    // The results page's boxes, with the decimals they show.
    {"PlanOverallDays", "Planned overall time", "d", 0,
     "The days from the plan's first fraction to its last, both counted.", qm::Digits::Fixed},
    {"OnTimeWeekendFractions", "1. Fractions on days off", "", 0,
     "The fractions way 1 gives on days off to end on time.", qm::Digits::Fixed},
    {"OnTimeTwiceDailyDays", "1. Days with two fractions ($InterfractionHours h apart)", "", 0,
     "The days on which way 1 gives two fractions to end on time.", qm::Digits::Fixed},
    {"OnTimeTumourBed", "1. On time (Tumour)", "Gy_{$TumourAlphaBeta}", 2,
     "The tumour's biologically effective dose when the course still ends on time (way 1).", qm::Digits::Fixed},
    {"HigherDoseFractions", "2. Fractions left after the gap", "", 0,
     "The fractions left after the gap, given at the higher dose per fraction (way 2).", qm::Digits::Fixed},
    {"HigherDoseTumourBed", "2. Higher dose/fraction (Tumour)", "Gy_{$TumourAlphaBeta}", 2,
     "The tumour's biologically effective dose with the higher dose per fraction after the gap (way 2).", qm::Digits::Fixed},
    {"HigherDoseOrganBed", "2. Higher dose/fraction (OAR)", "Gy_{$OrganAlphaBeta}", 2,
     "The organ at risk's biologically effective dose with the higher dose per fraction after the gap (way 2).", qm::Digits::Fixed},
    {"ExtraFractionsTumourBed", "3. Extra fractions (Tumour)", "Gy_{$TumourAlphaBeta}", 2,
     "The tumour's biologically effective dose with fractions added after the course (way 3).", qm::Digits::Fixed},
    {"ExtraFractionsOrganBed", "3. Extra fractions (OAR)", "Gy_{$OrganAlphaBeta}", 2,
     "The organ at risk's biologically effective dose with fractions added after the course (way 3).", qm::Digits::Fixed},
});

// Stands for a figure that does not exist for the present input. It never compares greater than a
// limit, so a way without a result raises no organ warning, and fixed() prints it as n/a.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

QString fixed(double value, int decimals)
{
    return std::isfinite(value) ? QString::number(value, 'f', decimals) : QStringLiteral("n/a");
}

// The treatment days of a course: day offsets from its first treatment day.
struct Days
{
    QDate first;        // null when the start date is not a date
    int firstWeekday;   // 1 Monday ... 7 Sunday
    int perWeek;
    // The index counts treatment days and the value counts calendar days, in ascending order. With
    // five days a week from a Monday it holds 0, 1, 2, 3, 4, 7, 8 and so on, so the weekend shows
    // as a jump of three.
    std::vector<int> offsets;

    // Needs perWeek from 1 to 7: with 0 no weekday would qualify and the loops below would not
    // end. Both callers check the range before they build a Days.
    Days(const QDate &start, int perWeek_, int count) : perWeek(perWeek_)
    {
        // Without a valid date the course is laid out as if it began on a Monday, so overall times
        // and BEDs can still be computed while date() returns null dates.
        int weekday = start.isValid() ? start.dayOfWeek() : 1;
        int shift = 0;
        // Moves a start on a day off to the next treatment day. A Saturday (6) with five days a
        // week goes 6, 7, 1 and shifts the first date by two days, to Monday.
        while (weekday > perWeek) {
            weekday = weekday % 7 + 1;
            ++shift;
        }
        first = start.isValid() ? start.addDays(shift) : QDate();
        firstWeekday = weekday;
        offsets.reserve(std::size_t(count));
        for (int o = 0; int(offsets.size()) < count; ++o)
            if (treats(o))
                offsets.push_back(o);
    }
    // Treatment weeks run from Monday for perWeek days. From a Wednesday (3) with five a week,
    // offset 2 gives (2 + 2) % 7 + 1 = 5, a Friday and treated; offset 3 gives 6, a day off.
    bool treats(int offset) const { return (firstWeekday - 1 + offset) % 7 + 1 <= perWeek; }
    QDate date(int offset) const { return first.isValid() ? first.addDays(offset) : QDate(); }
};

} // namespace

const char *TreatmentGaps::guidanceReference()
{
    return "The Royal College of Radiologists. Timely delivery of radical radiotherapy: guidelines for the "
           "management of unscheduled treatment interruptions. 4th ed. London: The Royal College of Radiologists; "
           "2019.";
}

TreatmentGaps::TreatmentGaps(QObject *parent) : QObject(parent)
{
    // The starting values go straight into the members, before any update is wired. The calls
    // further down then compute the results once, from a complete set of inputs.
    m_DosePerFraction = 2;
    m_Fractions = 35;
    m_FractionsPerWeek = 5;
    m_StartDate = QDate::currentDate();
    // No row is chosen yet. selectTumour and selectOrgan return early when the row is already the
    // current one, so starting at 0 would make selectTumour(0) leave the tumour's parameters
    // unfilled.
    m_TumourCombo = -1;
    m_OrganCombo = -1;
    m_TumourRepairHalfTime = 1.5f;
    m_FractionsDelivered = 10;
    m_GapDays = 4;
    m_WeekendTreatment = true;
    m_InterfractionHours = 6;
    m_Start = 0;
    m_End = 20;
    m_StepSize = 1;
    m_Width = 480;
    selectTumour(0);
    // The organ is found by name, so the library's rows can be reordered freely. Renaming that row
    // would leave the choice at -1.
    for (int row = 0; row < NormalModel::kRows; ++row)
        if (NormalModel::organ(row) == QLatin1String("Spinal Cord"))
            selectOrgan(row);

    // These are the inputs that UpdateOptions reads, apart from the organ's name. An input added
    // to its calculation belongs here too, or the results and the chart would keep their old
    // values when it changes. Start, End and StepSize affect the chart alone and are wired to it
    // separately.
    const auto inputs = qm::inputs(
        &TreatmentGaps::DosePerFractionChanged, &TreatmentGaps::FractionsChanged,
        &TreatmentGaps::FractionsPerWeekChanged, &TreatmentGaps::StartDateChanged,
        &TreatmentGaps::TumourAlphaBetaChanged, &TreatmentGaps::TumourTransitionDoseChanged,
        &TreatmentGaps::TumourGammaAlphaChanged, &TreatmentGaps::TumourKickOffTimeChanged,
        &TreatmentGaps::TumourDoseRecoveredPerDayChanged, &TreatmentGaps::TumourRepairHalfTimeChanged,
        &TreatmentGaps::OrganAlphaBetaChanged, &TreatmentGaps::OrganTransitionDoseChanged,
        &TreatmentGaps::OrganGammaAlphaChanged, &TreatmentGaps::OrganRepairHalfTimeChanged,
        &TreatmentGaps::FractionsDeliveredChanged, &TreatmentGaps::GapDaysChanged,
        &TreatmentGaps::WeekendTreatmentChanged, &TreatmentGaps::InterfractionHoursChanged);
    qm::wire(this, &TreatmentGaps::UpdateTumour, &TreatmentGaps::TumourComboChanged);
    UpdateTumour();
    qm::wire(this, &TreatmentGaps::UpdateOrgan, &TreatmentGaps::OrganComboChanged);
    UpdateOrgan();
    // The organ's name enters the warning: after UpdateOrgan.
    qm::wire(this, &TreatmentGaps::UpdateOptions, inputs, &TreatmentGaps::OrganComboChanged);
    UpdateOptions();
    wireStepSize();
    UpdateStepSize();
    // Comes after UpdateOptions because the chart's plan line is the PlanTumourBed computed there,
    // and after UpdateStepSize because the points are spaced by StepSize.
    qm::wire(this, &TreatmentGaps::UpdateChartData, inputs, &TreatmentGaps::StartChanged,
             &TreatmentGaps::EndChanged, &TreatmentGaps::StepSizeChanged);
    UpdateChartData();
}

void TreatmentGaps::selectTumour(int index)
{
    // Choosing the current row again changes nothing, so parameters edited by hand since it was
    // chosen are kept.
    if (index < 0 || index >= TumorModel::kRows || index == m_TumourCombo)
        return;
    const TumorModel::Entry &row = TumorModel::entry(index);
    SetTumourCombo(index);
    SetTumourAlphaBeta(row.ab);
    SetTumourTransitionDose(row.dt);
    // Gamma/alpha is set to 5 whichever row is chosen, here and in selectOrgan.
    SetTumourGammaAlpha(5);
    // The kick-off time is held in whole days; a fraction of a day in the library is cut off, not
    // rounded.
    SetTumourKickOffTime(int(row.tk));
    SetTumourDoseRecoveredPerDay(float(lql::TumorDoseRecoveredPerDay(row.a, row.tp, TumorModel::organ(index))));
}

void TreatmentGaps::selectOrgan(int index)
{
    if (index < 0 || index >= NormalModel::kRows || index == m_OrganCombo)
        return;
    const NormalModel::Entry &row = NormalModel::entry(index);
    SetOrganCombo(index);
    SetOrganAlphaBeta(row.ab);
    SetOrganTransitionDose(row.dt);
    SetOrganGammaAlpha(5);
    // An organ's repair half time comes from its library row, whereas selectTumour leaves the
    // tumour's half time as it stands.
    SetOrganRepairHalfTime(row.t12);
}

void TreatmentGaps::setPlan(double dosePerFraction, int fractions, int fractionsPerWeek, const QDate &start)
{
    SetDosePerFraction(float(dosePerFraction));
    SetFractions(fractions);
    SetFractionsPerWeek(fractionsPerWeek);
    // A missing or invalid date keeps the start date already set, while the other values of the
    // plan are still taken over.
    if (start.isValid())
        SetStartDate(start);
}

void TreatmentGaps::takeLqlSchedule(QObject *lql)
{
    // The source is recognised by its class name and read through Qt properties, so this code
    // needs no declaration of the class. The names below must match its properties exactly, as
    // they are looked up at run time: a misspelt one reads as 0, false or a null date.
    if (!lql || qstrcmp(lql->metaObject()->className(), "Lql") != 0)
        return;
    const auto read = [&](const char *name) { return lql->property(name); };
    setPlan(read("DosePerFraction").toDouble(), read("Fractions").toInt(), read("DaysToggled").toInt(),
            read("StartDate").toDate());
    // The library row must come first, because selecting it overwrites the parameters. The calls
    // after it put back the values in use in the calculator, which may differ from the library's.
    // They also apply when selectTumour returns early because the row is already selected; the
    // organ below follows the same order.
    selectTumour(read("TumCombo").toInt());
    SetTumourAlphaBeta(read("TumAlphaBeta").toFloat());
    SetTumourTransitionDose(read("TumTransitionDosePerFraction").toFloat());
    SetTumourGammaAlpha(read("TumGammaAlpha").toFloat());
    SetTumourRepairHalfTime(read("TumRepairHalfTime").toFloat());
    const bool repopulates = read("TumRepopulationEnabled").toBool();
    SetTumourKickOffTime(read("TumKickOffTime").toInt());
    // There is no separate repopulation switch here, so repopulation turned off in the calculator
    // is carried over as zero dose recovered per day.
    SetTumourDoseRecoveredPerDay(repopulates ? read("TumDoseRecoveredPerDay").toFloat() : 0.0f);
    selectOrgan(read("NormCombo").toInt());
    SetOrganAlphaBeta(read("NormAlphaBeta").toFloat());
    SetOrganTransitionDose(read("NormTransitionDosePerFraction").toFloat());
    SetOrganGammaAlpha(read("NormGammaAlpha").toFloat());
    SetOrganRepairHalfTime(read("NormRepairHalfTime").toFloat());
}

void TreatmentGaps::UpdateTumour()
{
    SetTumour(TumorModel::organ(m_TumourCombo));
}

void TreatmentGaps::UpdateOrgan()
{
    SetOrgan(NormalModel::organ(m_OrganCombo));
}

void TreatmentGaps::UpdateOptions()
{
    const int N = m_Fractions;
    const int k = m_FractionsDelivered;
    const int g = m_GapDays;
    const double d = m_DosePerFraction;
    // The three values given are alphaBeta, transitionDose and gammaAlpha, in the order LqlTissue
    // declares them. The rest keep their defaults, so repopulation is left out of these tissues
    // and enters through tumourBed instead.
    const lql::LqlTissue tumour{m_TumourAlphaBeta, m_TumourTransitionDose, m_TumourGammaAlpha};
    const lql::LqlTissue organ{m_OrganAlphaBeta, m_OrganTransitionDose, m_OrganGammaAlpha};
    const double tk = m_TumourKickOffTime;
    const double dprol = m_TumourDoseRecoveredPerDay;
    // Takes the repopulation loss off once, for the whole course. The parts of a course given at
    // different doses or repair must therefore be summed before the call; passing them separately
    // would subtract the loss several times.
    const auto tumourBed = [&](double bed, double T) {
        return lql::PositiveOrZero(bed - lql::RepopulationLoss(T, tk, dprol));
    };

    // The figures the gap leaves undefined, with the reason.
    const auto none = [&](const QString &why) {
        SetUncompensatedTumourBed(kNaN);
        SetUncompensatedEndDate(QDate());
        SetOnTimeFeasible(false);
        SetOnTimeWeekendFractions(0);
        SetOnTimeTwiceDailyDays(0);
        SetOnTimeEndDate(QDate());
        SetOnTimeTumourBed(kNaN);
        SetOnTimeOrganBed(kNaN);
        SetOnTimeNote(why);
        SetHigherDoseFractions(0);
        SetHigherDosePerFraction(kNaN);
        SetHigherDoseEndDate(QDate());
        SetHigherDoseTumourBed(kNaN);
        SetHigherDoseOrganBed(kNaN);
        SetHigherDoseNote(why);
        SetExtraFractions(0);
        SetExtraFractionsEndDate(QDate());
        SetExtraFractionsOverallDays(0);
        SetExtraFractionsTumourBed(kNaN);
        SetExtraFractionsOrganBed(kNaN);
        SetExtraFractionsNote(why);
        SetOnTimeOrganWarning(false);
        SetHigherDoseOrganWarning(false);
        SetExtraFractionsOrganWarning(false);
        SetOrganWarning(QString());
        SetTumourNote(why);
    };

    // Set before the checks, so the guidance is present even when the schedule is rejected.
    SetGuidance(QStringLiteral(
                    "The Royal College of Radiologists asks that unscheduled interruptions be made up for patients "
                    "treated radically whose tumours lose control with a longer overall time (its category 1, "
                    "above all squamous cell carcinomas such as those of the head and neck, cervix and lung): "
                    "keep the planned overall time, preferably at the planned dose per fraction by treating on a "
                    "weekend day or giving two fractions a day at least 6 hours apart (way 1). Where that cannot "
                    "be done, a higher dose per fraction on the remaining days (way 2) keeps the time but raises "
                    "the late effects in the organs at risk; adding fractions (way 3) prolongs the course and is "
                    "the last resort. Palliative treatment (its category 3) needs no compensation. ")
                + QString::fromUtf8(guidanceReference()));

    // Protects the indexing and the Days loops below: N of at least 1 makes at[N - 1] exist, a
    // week of 1 to 7 days lets the loops end, and the upper limits bound the size of the list. A
    // count delivered of N or more is let through, since the plan itself can still be shown.
    if (N < 1 || N > 1000 || g < 0 || g > 1000 || m_FractionsPerWeek < 1 || m_FractionsPerWeek > 7 || k < 0) {
        qm::errorLine("TreatmentGaps::UpdateOptions(): the schedule is out of range");
        SetPlanStartDate(QDate());
        SetPlanEndDate(QDate());
        SetPlanOverallDays(0);
        SetPlanTumourBed(kNaN);
        SetPlanOrganBed(kNaN);
        SetResumeDate(QDate());
        none(QStringLiteral("n/a: the schedule is outside the calculator's range"));
        return;
    }

    // The furthest entry read is for the last extra fraction tried, resume + remaining +
    // kMaxExtraFractions - 1 = N + g + kMaxExtraFractions - 1, which is the last element of this
    // list.
    const Days days(m_StartDate, m_FractionsPerWeek, N + g + kMaxExtraFractions);
    const std::vector<int> &at = days.offsets;
    const int planEnd = at[std::size_t(N - 1)];
    // Both the first and the last day count. For 35 fractions, five a week from a Monday, the last
    // falls at offset 6 * 7 + 4 = 46, so the overall time is 47 days.
    const int planT = planEnd + 1;
    SetPlanStartDate(days.date(0));
    SetPlanEndDate(days.date(planEnd));
    SetPlanOverallDays(planT);
    const double plan = tumourBed(lql::CourseBed(tumour, d, N), planT);
    const double planOrgan = lql::CourseBed(organ, d, N);
    SetPlanTumourBed(plan);
    SetPlanOrganBed(planOrgan);

    // The plan's figures are already set and stay valid; what is undefined here is the gap,
    // because no fraction is left to come after it.
    if (k >= N) {
        SetResumeDate(QDate());
        none(QStringLiteral("n/a: every planned fraction was delivered before the gap"));
        return;
    }
    const int remaining = N - k;
    // An index into the treatment days, not a number of calendar days. With 10 delivered and 4
    // missed it is 14, and at[14] = 18 is the Friday of the third week for a Monday start.
    const int resume = k + g; // the treatment day on which the course goes on
    SetResumeDate(days.date(at[std::size_t(resume)]));
    // The overall time counts from the first fraction given.
    const int first = k > 0 ? 0 : at[std::size_t(resume)];
    // Allows for rounding when two BEDs that should be equal are reached by different sums. It is
    // relative to the plan's BED but does not shrink below 1e-9, so it stays usable for a BED near
    // zero.
    const double tolerance = 1e-9 * std::max(1.0, std::fabs(plan));
    const auto warns = [&](double bed) { return bed > planOrgan * (1.0 + kOrganMargin); };

    // 3 (and the gap not made up): on the planned days after the gap, x more fractions.
    int extra = -1;
    double extraBed = kNaN;
    int extraEnd = 0;
    // Counts are tried from 0 upwards, so the first that reaches the plan's BED is the smallest.
    // Trying them in turn also takes the calendar into account. With 35 fractions, 10 delivered
    // and 4 missed from a Monday, x = 1 ends on day 54 but x = 2 on day 57, as a weekend lies
    // between.
    for (int x = 0; x <= kMaxExtraFractions; ++x) {
        const int end = at[std::size_t(resume + remaining + x - 1)];
        const double bed = tumourBed(lql::CourseBed(tumour, d, N + x), end - first + 1);
        // Zero extra fractions is exactly the course with the gap not made up, so its result is
        // recorded on the first pass, before the loop can break.
        if (x == 0) {
            SetUncompensatedTumourBed(bed);
            SetUncompensatedEndDate(days.date(end));
        }
        if (bed >= plan - tolerance) {
            extra = x;
            extraBed = bed;
            extraEnd = end;
            break;
        }
    }
    if (extra >= 0) {
        SetExtraFractions(extra);
        SetExtraFractionsEndDate(days.date(extraEnd));
        SetExtraFractionsOverallDays(extraEnd - first + 1);
        SetExtraFractionsTumourBed(extraBed);
        // The organ's BED depends on the number of fractions but not on the overall time, since
        // this calculation gives the organ no repopulation.
        SetExtraFractionsOrganBed(lql::CourseBed(organ, d, N + extra));
        SetExtraFractionsNote(QString());
    } else {
        SetExtraFractions(0);
        SetExtraFractionsEndDate(QDate());
        SetExtraFractionsOverallDays(0);
        SetExtraFractionsTumourBed(kNaN);
        SetExtraFractionsOrganBed(kNaN);
        SetExtraFractionsNote(QStringLiteral("n/a: %1 more fractions do not restore the planned tumour BED "
                                             "(repopulation outpaces them)")
                                  .arg(kMaxExtraFractions));
    }

    // Treatment days left before the planned end.
    const int left = std::max(0, N - resume);
    const int onTimeT = planEnd - first + 1;

    // 1: the missed fractions on days off, then as second fractions.
    if (g == 0) {
        SetOnTimeFeasible(true);
        SetOnTimeWeekendFractions(0);
        SetOnTimeTwiceDailyDays(0);
        SetOnTimeEndDate(days.date(planEnd));
        SetOnTimeTumourBed(tumourBed(lql::CourseBed(tumour, d, N), onTimeT));
        SetOnTimeOrganBed(planOrgan);
        SetOnTimeNote(QString());
    } else if (left == 0) {
        SetOnTimeFeasible(false);
        SetOnTimeWeekendFractions(0);
        SetOnTimeTwiceDailyDays(0);
        SetOnTimeEndDate(QDate());
        SetOnTimeTumourBed(kNaN);
        SetOnTimeOrganBed(kNaN);
        SetOnTimeNote(QStringLiteral("n/a: the gap reaches the planned last day, so the course cannot end on time"));
    } else {
        // Looks from the day after the last missed treatment day up to the planned end. Days off
        // inside the gap are not counted, nor is a weekend after the last planned day. In the
        // example it runs from offset 18 to 46 and finds four weekends, 8 days.
        int daysOff = 0;
        for (int o = at[std::size_t(resume - 1)] + 1; o <= planEnd; ++o)
            if (!days.treats(o))
                ++daysOff;
        const int missed = remaining - left; // = g
        // Days off are used first, as they need no second fraction on a day. In the example all 4
        // missed fractions fit into the 8 days off; with weekend treatment switched off, all 4
        // become second fractions.
        const int weekend = m_WeekendTreatment ? std::min(missed, daysOff) : 0;
        const int twice = missed - weekend;
        // A second fraction needs a day that already has one, either a planned day left or a day
        // off put to use. With 35 fractions, 10 delivered and 20 missed from a Monday, 5 days are
        // left and 2 days off are free, so 18 second fractions do not fit on 7 days.
        const bool feasible = twice <= left + weekend;
        SetOnTimeFeasible(feasible);
        SetOnTimeWeekendFractions(feasible ? weekend : 0);
        SetOnTimeTwiceDailyDays(feasible ? twice : 0);
        if (feasible) {
            // Two fractions a day, the interval apart, through the tissue's own
            // factor: its guard makes a half time of zero of either sign
            // complete repair (ln 2 / -0 made the BED NaN, shown as 0).
            const auto twiceDaily = [&](double halfTime) {
                lql::LqlTissue tissue;
                tissue.repairHalfTime = halfTime;
                // This schedule hides the int of the same name outside the lambda; it describes
                // one day with two fractions, not the number of such days.
                lql::LqlSchedule twice;
                twice.fractionsPerDay = 2;
                twice.interval = m_InterfractionHours;
                return tissue.fracRepairFactor(twice);
            };
            const double Ht = twiceDaily(m_TumourRepairHalfTime);
            const double Ho = twiceDaily(m_OrganRepairHalfTime);
            // Fractions given alone on their day, including those before the gap. It cannot go
            // negative: the feasibility check keeps twice within the days used, so the fractions
            // after the gap number at least 2 * twice. For 4 double days in a course of 35 it is
            // 27.
            const int single = N - 2 * twice;
            SetOnTimeEndDate(days.date(planEnd));
            // The total number of fractions stays N at the planned dose. The two groups are added
            // first because incomplete repair, Ht, applies to the fractions of the double days
            // alone, and repopulation is then subtracted once for the whole course.
            SetOnTimeTumourBed(tumourBed(lql::CourseBed(tumour, d, single) + lql::CourseBed(tumour, d, 2 * twice, Ht),
                                         onTimeT));
            SetOnTimeOrganBed(lql::CourseBed(organ, d, single) + lql::CourseBed(organ, d, 2 * twice, Ho));
            SetOnTimeNote(QString());
        } else {
            SetOnTimeEndDate(QDate());
            SetOnTimeTumourBed(kNaN);
            SetOnTimeOrganBed(kNaN);
            SetOnTimeNote(QStringLiteral("n/a: too many days missed to finish on time even with two fractions on "
                                         "every day left"));
        }
    }

    // 2: the days left, at the dose per fraction giving the plan's tumour BED.
    if (left == 0) {
        SetHigherDoseFractions(0);
        SetHigherDosePerFraction(kNaN);
        SetHigherDoseEndDate(QDate());
        SetHigherDoseTumourBed(kNaN);
        SetHigherDoseOrganBed(kNaN);
        SetHigherDoseNote(QStringLiteral("n/a: no planned treatment day is left after the gap"));
    } else {
        const double delivered = lql::CourseBed(tumour, d, k);
        // The BED the remaining fractions must supply before repopulation is taken off. The loss
        // over the on-time course is added back because plan is already net of repopulation, while
        // delivered is not.
        const double needed = plan + lql::RepopulationLoss(onTimeT, tk, dprol) - delivered;
        // The needed BED is shared equally among the days left and turned back into a dose per
        // fraction. Without a gap the planned dose is used directly, so it is shown unchanged
        // instead of passing through that inversion.
        const double d2 = g == 0 ? d : lql::DosePerFractionForBed(tumour, needed / left);
        SetHigherDoseFractions(left);
        SetHigherDosePerFraction(d2);
        SetHigherDoseEndDate(days.date(planEnd));
        SetHigherDoseTumourBed(tumourBed(delivered + lql::CourseBed(tumour, d2, left), onTimeT));
        // The organ receives the planned dose before the gap and d2 after it, so its BED is summed
        // in two parts like the tumour's, but without a time factor.
        SetHigherDoseOrganBed(lql::CourseBed(organ, d, k) + lql::CourseBed(organ, d2, left));
        SetHigherDoseNote(std::isfinite(d2) ? QString()
                                            : QStringLiteral("n/a: no dose per fraction gives the planned BED"));
    }

    // The warnings read the stored organ BEDs, so they must follow the three ways. A way that is
    // not available has stored NaN, which compares false and clears a warning left from an earlier
    // input.
    SetOnTimeOrganWarning(warns(m_OnTimeOrganBed));
    SetHigherDoseOrganWarning(warns(m_HigherDoseOrganBed));
    SetExtraFractionsOrganWarning(warns(m_ExtraFractionsOrganBed));
    QStringList raised;
    if (m_OnTimeOrganWarning)
        raised << QStringLiteral("way 1 (%1 Gy)").arg(fixed(m_OnTimeOrganBed, 2));
    if (m_HigherDoseOrganWarning)
        raised << QStringLiteral("way 2 (%1 Gy)").arg(fixed(m_HigherDoseOrganBed, 2));
    if (m_ExtraFractionsOrganWarning)
        raised << QStringLiteral("way 3 (%1 Gy)").arg(fixed(m_ExtraFractionsOrganBed, 2));
    // The four texts go into a single arg() call, which replaces the markers in one pass; a
    // percent sign followed by a digit in the organ's name is then not mistaken for another
    // marker.
    SetOrganWarning(raised.isEmpty()
                        ? QString()
                        : QStringLiteral("The BED of %1 rises above the plan's %2 Gy by more than %3 % with %4.")
                              .arg(m_Organ, fixed(planOrgan, 2), QString::number(kOrganMargin * 100),
                                   raised.join(QStringLiteral(" and "))));

    // Uses the value stored on the first pass of the extra fractions loop, so this must stay after
    // it.
    const double lost = plan - m_UncompensatedTumourBed;
    // Overall time of the course with the gap not made up, which is the x = 0 case above. In the
    // example it is at[38] - 0 + 1 = 53 days, against 47 planned.
    const int gapT = at[std::size_t(resume + remaining - 1)] - first + 1;
    if (!(lost > tolerance))
        SetTumourNote(QStringLiteral("By this model the gap costs the tumour no BED: the course, %1 days with the "
                                     "gap, %2.")
                          .arg(gapT)
                          .arg(dprol > 0 ? QStringLiteral("ends before the kick-off time of %1 days")
                                               .arg(m_TumourKickOffTime)
                                         : QStringLiteral("has no repopulation (no dose recovered per day)")));
    else
        SetTumourNote(QStringLiteral("Not made up, the gap costs the tumour %1 Gy of BED: the course takes %2 "
                                     "days instead of %3, and the tumour repopulates from day %4.")
                          .arg(fixed(lost, 2))
                          .arg(gapT)
                          .arg(planT)
                          .arg(m_TumourKickOffTime));
}

void TreatmentGaps::UpdateChartData()
{
    // When this returns true, nothing is built in the present call and the two series keep their
    // former points.
    if (qm::deferredWhileWriting<&TreatmentGaps::UpdateChartData>(this))
        return;
    QList<qreal> uncompensated;
    QList<qreal> plan;
    const int N = m_Fractions;
    const int k = m_FractionsDelivered;
    // Repeats the limits of UpdateOptions because this method runs on its own, and adds those for
    // the axis: the gap lengths serve as indices, so they must not be negative. Input out of range
    // leaves both lists empty, which clears the chart.
    const bool valid = N >= 1 && N <= 1000 && k >= 0 && k < N && m_FractionsPerWeek >= 1 && m_FractionsPerWeek <= 7
                       && m_Start >= 0 && m_End <= 1000;
    if (valid) {
        const lql::LqlTissue tumour{m_TumourAlphaBeta, m_TumourTransitionDose, m_TumourGammaAlpha};
        // Long enough for the longest gap drawn, whose last fraction is at index N - 1 + m_End.
        const Days days(m_StartDate, m_FractionsPerWeek, N + std::max(m_End, 0) + 1);
        // The BED before repopulation is the same for any gap, since the fractions do not change;
        // it is computed once, and the points differ in their overall time alone.
        const double bed = lql::CourseBed(tumour, m_DosePerFraction, N);
        qm::forEachChartPoint(m_Start, m_End, m_StepSize, [&](int gap) {
            // The same rule as in UpdateOptions: with nothing delivered, time runs from the day
            // treatment begins after the gap. The treatment day it resumes on is k + gap, which is
            // just gap when k is 0.
            const int first = k > 0 ? 0 : days.offsets[std::size_t(gap)];
            const int end = days.offsets[std::size_t(N - 1 + gap)];
            uncompensated << lql::PositiveOrZero(
                bed - lql::RepopulationLoss(end - first + 1, m_TumourKickOffTime, m_TumourDoseRecoveredPerDay));
            // Repeats the same value at each point, giving a horizontal line with as many points
            // as the other series.
            plan << m_PlanTumourBed;
        });
    }
    SetChartData1(uncompensated);
    SetChartData2(plan);
}
