// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/lql/lql.h"

#include "core/chart.h"
#include "core/declared.h"
#include "models/lql/calendar.h"

#include <cmath>
#include <limits>

namespace {

// The initialiser runs qm::declare during static initialisation, so the rows are registered for
// the class before any Lql object needs to exist. Each row starts with a property name as a plain
// string, which the compiler cannot check, so renaming a property means editing its row too. The
// brace pairs tie a limit to another property: Start ends at End minus 2 and End begins at Start
// plus 2, so with End at 50 the largest Start is 48.
const bool kDeclared = qm::declare(Lql::staticMetaObject, {
    {"DosePerFraction", 0.01, 30, 0.01, 2, "Gy/F", "Dose/fraction (d)", {}, {},
     "The dose given in each fraction of the prescribed schedule."},
    {"Fractions", 1, 100, 1, 0, "F", "# Fractions (n)", {}, {}, "The number of fractions of the prescribed schedule."},
    {"DosePerFraction2", 0.01, 30, 0.01, 2, "Gy/F", "Dose/fraction (d)", {}, {},
     "The dose per fraction of schedule 2, the equieffective alternative."},
    {"Fractions2", 1, 100, 1, 0, "F", "# Fractions (n)", {}, {},
     "The number of fractions of schedule 2, the equieffective alternative."},
    {"IsodosePrescription", 1, 100, 1, 0, "%", "Isodose", {}, {},
     "The isodose line, in percent, to which the prescription is normalised."},
    // The organ library's rows: the last one (Trachea and Bronchi) has no enumerator.
    {"NormCombo", 0, NormalModel::kRows - 1, 1, 0, "", "Organ at Risk", {}, {},
     "The organ at risk whose parameters are taken from the normal-tissue library."},
    {"EquieffectiveFrom", Lql::FROM_DOSE_PER_FRACTION, Lql::FROM_FRACTIONS, 1, 0, "", "Schedule 2 given by", {}, {},
     "Whether schedule 2 is given by its dose per fraction or by its number of fractions."},
    {"Gaps", 0, 50, 1, 0, "d", "Interruptions (i)", {}, {}, "The days of unscheduled interruption during treatment."},
    {"CurieTime", 0.5, 96, 0.01, 2, "h", "Exposure time (T_{curie})", {}, {},
     "The duration of each low dose-rate brachytherapy exposure of the prescribed schedule."},
    {"CurieTime2", 0.5, 96, 0.01, 2, "h", "Exposure time (T_{curie})", {}, {},
     "The duration of each low dose-rate brachytherapy exposure of schedule 2."},
    {"InterfractionTime", 0.5, 24, 0.01, 2, "h", "Interfraction time (T_{frac})", {}, {"InterfractionTimeMax", 0},
     "The time between two fractions given on the same day in the prescribed schedule."},
    {"InterfractionTime2", 0.5, 24, 0.01, 2, "h", "Interfraction time (T_{frac})", {}, {"InterfractionTime2Max", 0},
     "The time between two fractions given on the same day in schedule 2."},
    {"NormAlphaBeta", 0.01, 20, 0.01, 2, "Gy", "Alpha-beta ratio (α/β)", {}, {},
     "The organ at risk's alpha/beta ratio: the dose at which the linear and quadratic cell kill are equal."},
    {"NormTransitionDosePerFraction", 0, 50, 0.01, 2, "Gy/F", "Transition dose/fraction (d_{t})", {}, {},
     "The dose per fraction above which the organ at risk's survival curve becomes linear."},
    {"NormGammaAlpha", 0, 10, 0.01, 2, "", "Gamma-alpha ratio (γ/α)", {}, {},
     "The slope of the organ at risk's linear tail above the transition dose, relative to alpha."},
    {"IsodoseEndpointDosePerFraction", 0.01, 30, 0.01, 2, "Gy/F", "Dose/fraction (d) for endpoint", {}, {},
     "The dose per fraction of the schedule that defines the organ's endpoint."},
    {"IsodoseEndpointFractions", 1, 50, 1, 0, "F", "# Fractions (n) for endpoint", {}, {},
     "The number of fractions of the schedule that defines the organ's endpoint."},
    {"NormDoseRecoveredPerDay", 0, 5, 0.01, 2, "Gy/d", "Dose recovered/day (D_{prol})", {}, {},
     "The dose the organ at risk recovers each day by proliferation."},
    {"NormPotentialDoublingTime", 0, 50, 0.01, 2, "d", "Potential doubling time (T_{pot})", {}, {},
     "The organ at risk's potential doubling time, from the organ library."},
    {"NormRepairHalfTime", 0, 10, 0.01, 2, "h", "Repair half time (T_{1/2})", {}, {},
     "The half time of the organ at risk's repair of sublethal damage."},
    {"NormKickOffTime", 0, 150, 1, 0, "d", "Kick-off time (T_{k})", {}, {},
     "The time after the start of treatment at which the organ at risk's repopulation begins, from the organ library."},
    {"NormSlope", 0, 1, 0.001, 3, "", "Slope (m)", {}, {},
     "The slope parameter m of the Lyman-Kutcher-Burman complication probability."},
    {"NormTD5_1", 0, 120, 0.01, 2, "Gy", "TD_{5/5} 1/3 volume", {}, {},
     "The uniform dose to one third of the organ giving a 5 % complication probability within 5 years."},
    {"NormTD5_2", 0, 120, 0.01, 2, "Gy", "TD_{5/5} 2/3 volume", {}, {},
     "The uniform dose to two thirds of the organ giving a 5 % complication probability within 5 years."},
    {"NormTD5_3", 0, 120, 0.01, 2, "Gy", "TD_{5/5} 3/3 volume", {}, {},
     "The uniform dose to the whole organ giving a 5 % complication probability within 5 years."},
    {"NormTD50_1", 0, 120, 0.01, 2, "Gy", "TD_{50/5} 1/3 volume", {}, {},
     "The uniform dose to one third of the organ giving a 50 % complication probability within 5 years."},
    {"NormTD50_2", 0, 120, 0.01, 2, "Gy", "TD_{50/5} 2/3 volume", {}, {},
     "The uniform dose to two thirds of the organ giving a 50 % complication probability within 5 years."},
    {"NormTD50_3", 0, 120, 0.01, 2, "Gy", "TD_{50/5} 3/3 volume", {}, {},
     "The uniform dose to the whole organ giving a 50 % complication probability within 5 years."},
    {"TumAlphaBeta", 0.01, 20, 0.01, 2, "Gy", "Alpha-beta ratio (α/β)", {}, {},
     "The tumour's alpha/beta ratio: the dose at which the linear and quadratic cell kill are equal."},
    {"TumTransitionDosePerFraction", 0, 50, 0.01, 2, "Gy/F", "Transition dose/fraction (d_{t})", {}, {},
     "The dose per fraction above which the tumour's survival curve becomes linear."},
    {"TumGammaAlpha", 0, 10, 0.01, 2, "", "Gamma-alpha ratio (γ/α)", {}, {},
     "The slope of the tumour's linear tail above the transition dose, relative to alpha."},
    {"TumDoseRecoveredPerDay", 0, 1, 0.01, 2, "Gy/d", "Dose recovered/day (D_{prol})", {}, {},
     "The dose the tumour recovers each day by repopulation after the kick-off time."},
    {"TumPotentialDoublingTime", 0, 50, 0.1, 1, "d", "Potential doubling time (T_{pot})", {}, {},
     "The potential doubling time of the tumour's clonogens."},
    {"TumRepairHalfTime", 0, 10, 0.01, 2, "h", "Repair half time (T_{1/2})", {}, {},
     "The half time of the tumour's repair of sublethal damage."},
    {"TumKickOffTime", 0, 150, 1, 0, "d", "Kick-off time (T_{k})", {}, {},
     "The time after the start of treatment at which the tumour's repopulation begins."},
    {"TumAlpha", 0, 1, 0.001, 3, "1/Gy", "Log cell kill per Gy (α)", {}, {},
     "The tumour's alpha: the log cell kill per gray of the linear component of the survival curve."},
    {"Start", 1, 150, 1, 0, "", qm::kPageWorded, {}, {"End", -2}, "The first value of the chart's horizontal axis."},
    {"End", 3, 150, 1, 0, "", qm::kPageWorded, {"Start", 2}, {"EndMax", 0},
     "The last value of the chart's horizontal axis."},
    // As Julian days, 1900-01-01 to 2199-12-31: every date the calendar derives
    // from it (a course ends at most a few years later) keeps the four-digit
    // year the tool reads and prints.
    {"StartDate", 2415021, 2524593, 1, 0, "", "Start Date", {}, {},
     "The date of the first fraction of the treatment calendar."},
});

// The entries of the pages' lists, by enum value.
const bool kChoices = qm::declareChoices(Lql::staticMetaObject, {
    {"DepCombo", {QStringLiteral("Single Courses Equivalent to IMR"), QStringLiteral("Constant Dose/Fraction (d)"),
                  QStringLiteral("Constant Total Dose (D)"), QStringLiteral("Minimal Radiation Tolerance Dose (TD5/5)"),
                  QStringLiteral("Maximal Radiation Tolerance Dose (TD50/5)")}, {}, nullptr,
     "What the chart shows against the number of fractions."},
    {"CurieOrFracCombo", {QStringLiteral("LDR Brachytherapy"), QStringLiteral("EBRT/SBRT/SRS")}, {}, nullptr,
     "The prescription's modality: low-dose-rate brachytherapy or fractionated external-beam irradiation."},
    {"CurieOrFracCombo2", {QStringLiteral("LDR Brachytherapy"), QStringLiteral("EBRT/SBRT/SRS")}, {}, nullptr,
     "The alternative schedule's modality: low-dose-rate brachytherapy or fractionated external-beam "
     "irradiation."},
    {"FractionsPerDayCombo", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, {}, nullptr,
     "The number of fractions the prescription gives each treatment day."},
    {"FractionsPerDayCombo2", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, {}, nullptr,
     "The number of fractions the alternative schedule gives each treatment day."},
    {"EquieffectiveFrom", {QStringLiteral("Dose/fraction (d)"), QStringLiteral("# Fractions (n)")}, {}, nullptr,
     "The alternative schedule's field the equieffective total follows: its dose per fraction or its number of "
     "fractions."},
    {"VolumeCombo", {QStringLiteral("1/3"), QStringLiteral("2/3"), QStringLiteral("3/3")}, {}, nullptr,
     "The fraction of the organ irradiated, for its tolerance doses."},
    // The libraries' rows: the organ library's last one has no enumerator.
    {"NormCombo", {}, {}, &NormalModel::organs, "The organ at risk whose library parameters are used."},
    {"TumCombo", {}, {}, &TumorModel::organs, "The tumour site whose library parameters are used."},
});

// How the tiles, the report and quillometry-calc --describe show the results.
const bool kResultsLql = qm::declareResults(Lql::staticMetaObject, {
    {"NormBed", "BED (OAR)", "Gy_{$NormAlphaBeta}", 3,
     "The organ at risk's biologically effective dose of the prescription."},
    {"TumBed", "BED (Tumor)", "Gy_{$TumAlphaBeta}", 3,
     "The tumour's biologically effective dose of the prescription."},
    {"NormEQD", "EQD_{$DosePerFraction2} (OAR)", "Gy_{$NormAlphaBeta}", 3,
     "The total dose, in schedule 2's fractions, equieffective to the prescription for the organ at risk."},
    {"TumEQD", "EQD_{$DosePerFraction2} (Tumor)", "Gy_{$TumAlphaBeta}", 3,
     "The total dose, in schedule 2's fractions, equieffective to the prescription for the tumour."},
    {"TotalDose", "Total dose", "Gy", 3,
     "The prescription's total dose, dose/fraction times the number of fractions."},
    {"DosePerFraction", "Dose/fraction", "Gy/F", 3,
     "The prescription's dose per fraction."},
    {"Fractions", "# Fractions", "F", 0,
     "The prescription's number of fractions.", qm::Digits::Fixed},
    {"NormEqd2Lq", "EQD_{2} LQ, no time factor (OAR)", "Gy", 3,
     "The organ at risk's plain linear-quadratic EQD2 of the prescription, BED/(1 + 2/(alpha/beta)), with no time factor."},
    {"TumEqd2Lq", "EQD_{2} LQ, no time factor (Tumor)", "Gy", 3,
     "The tumour's plain linear-quadratic EQD2 of the prescription, BED/(1 + 2/(alpha/beta)), with no time factor."},
    // The results page's boxes, with the decimals they show.
    {"NormBedLq", "BED LQ, no time factor (OAR)", "Gy_{$NormAlphaBeta}", 2,
     "The organ at risk's plain linear-quadratic BED of the prescription, nd(1 + d/(alpha/beta)), with no time factor.", qm::Digits::Fixed},
    {"TumBedLq", "BED LQ, no time factor (Tumor)", "Gy_{$TumAlphaBeta}", 2,
     "The tumour's plain linear-quadratic BED of the prescription, nd(1 + d/(alpha/beta)), with no time factor.", qm::Digits::Fixed},
    {"NormBedLq2", "BED LQ of schedule 2, no time factor (OAR)", "Gy_{$NormAlphaBeta}", 2,
     "The organ at risk's plain linear-quadratic BED of schedule 2, nd(1 + d/(alpha/beta)), with no time factor.", qm::Digits::Fixed},
    {"TumBedLq2", "BED LQ of schedule 2, no time factor (Tumor)", "Gy_{$TumAlphaBeta}", 2,
     "The tumour's plain linear-quadratic BED of schedule 2, nd(1 + d/(alpha/beta)), with no time factor.", qm::Digits::Fixed},
    {"NormEqd2Lq2", "EQD_{2} LQ of schedule 2, no time factor (OAR)", "Gy", 2,
     "The organ at risk's plain linear-quadratic EQD2 of schedule 2, BED/(1 + 2/(alpha/beta)), with no time factor.", qm::Digits::Fixed},
    {"TumEqd2Lq2", "EQD_{2} LQ of schedule 2, no time factor (Tumor)", "Gy", 2,
     "The tumour's plain linear-quadratic EQD2 of schedule 2, BED/(1 + 2/(alpha/beta)), with no time factor.", qm::Digits::Fixed},
    {"IsodoseEndpointTotalDose", "Total dose (D) for endpoint", "Gy", 2,
     "The total dose of the endpoint schedule, its dose per fraction times its number of fractions.", qm::Digits::Fixed},
    {"IsodoseEndpointNormBed", "BED for endpoint", "Gy_{$NormAlphaBeta}", 2,
     "The organ at risk's BED of the endpoint schedule, in schedule 2's timing and repair.", qm::Digits::Fixed},
    {"IsodoseResult", "Isodose for prescription", "%", 2,
     "The isodose level at which the organ at risk receives the endpoint's BED from the prescription, by the plain linear-quadratic relation.", qm::Digits::Fixed},
    {"IsodoseResultDosePerFraction", "Dose/fraction (d) for prescription", "Gy/F", 2,
     "The dose per fraction the organ at risk receives at that isodose level.", qm::Digits::Fixed},
    {"IsodoseResultFractions", "# Fractions (n) for prescription", "F", 0,
     "The prescription's number of fractions the isodose level is computed for.", qm::Digits::Fixed},
    {"IsodoseResultTotalDose", "Total dose (D) for prescription", "Gy", 2,
     "The total dose the organ at risk receives at that isodose level.", qm::Digits::Fixed},
    {"NtcpTD5", "Probit at TD_{5/5} (OAR)", "%", 4,
     "The Lyman-Kutcher-Burman probit of the organ at risk's EQD with the chosen volume's TD5/5 as its tolerance dose.", qm::Digits::Fixed},
    {"NtcpTD50", "TD_{50/5} (OAR)", "%", 4,
     "The Lyman-Kutcher-Burman complication probability of the organ at risk's EQD with the chosen volume's TD50/5.", qm::Digits::Fixed},
    {"NormPotentialDoublingTime", "Potential doubling time (T_{pot})", "d", 2,
     "The organ at risk's potential doubling time, shown as entered (it enters none of the organ's formulas).", qm::Digits::Fixed},
    {"NormKickOffTime", "Kick-off time (T_{k})", "d", 0,
     "The organ at risk's kick-off time, shown as entered (it enters none of the organ's formulas).", qm::Digits::Fixed},
    // The schedule 2 panel's equieffective figures, as the prescription page shows them.
    {"NormEQd", "Dose/fraction (d) (OAR)", "Gy_{$NormAlphaBeta}/F", 2,
     "The dose per fraction that, in schedule 2's number of fractions, is equieffective to the prescription for the organ at risk.", qm::Digits::Fixed},
    {"TumEQd", "Dose/fraction (d) (Tumor)", "Gy_{$TumAlphaBeta}/F", 2,
     "The dose per fraction that, in schedule 2's number of fractions, is equieffective to the prescription for the tumour.", qm::Digits::Fixed},
    {"NormEQn", "# Fractions (n) (OAR)", "F_{$NormAlphaBeta}", 0,
     "The number of fractions of schedule 2's dose per fraction equieffective to the prescription for the organ at risk.", qm::Digits::Fixed},
    {"TumEQn", "# Fractions (n) (Tumor)", "F_{$TumAlphaBeta}", 0,
     "The number of fractions of schedule 2's dose per fraction equieffective to the prescription for the tumour.", qm::Digits::Fixed},
    {"NormTotalDose2FromEQn", "Total dose (D) (OAR)", "Gy_{$NormAlphaBeta}", 2,
     "Schedule 2's total dose for the organ at risk, its dose per fraction times the equieffective number of fractions.", qm::Digits::Fixed},
    {"TumTotalDose2FromEQn", "Total dose (D) (Tumor)", "Gy_{$TumAlphaBeta}", 2,
     "Schedule 2's total dose for the tumour, its dose per fraction times the equieffective number of fractions.", qm::Digits::Fixed},
    {"NormTotalDose2FromEQd", "Total dose (D) (OAR)", "Gy_{$NormAlphaBeta}", 2,
     "Schedule 2's total dose for the organ at risk, its number of fractions times the equieffective dose per fraction.", qm::Digits::Fixed},
    {"TumTotalDose2FromEQd", "Total dose (D) (Tumor)", "Gy_{$TumAlphaBeta}", 2,
     "Schedule 2's total dose for the tumour, its number of fractions times the equieffective dose per fraction.", qm::Digits::Fixed},
    // The calendar and the repair settings.
    {"Days", "# Days", "", 0,
     "The prescription's calendar days from the start date to the last treatment day, both counted.", qm::Digits::Fixed},
    {"Weeks", "# Weeks", "", 2,
     "The prescription's calendar days divided by 7.", qm::Digits::Fixed},
    {"NormCurieRepairFactor", "Incomplete repair factor (g)", "", 4,
     "The organ at risk's incomplete-repair factor g of the prescription's continuous exposure.", qm::Digits::Fixed},
    {"NormCurieRepairFactor2", "Incomplete repair factor (g)", "", 4,
     "The organ at risk's incomplete-repair factor g of schedule 2's continuous exposure.", qm::Digits::Fixed},
    {"NormFracRepairFactor", "Incomplete repair factor (H_{m})", "", 4,
     "The organ at risk's incomplete-repair factor Hm of the prescription's fractions given on one day.", qm::Digits::Fixed},
    {"NormFracRepairFactor2", "Incomplete repair factor (H_{m})", "", 4,
     "The organ at risk's incomplete-repair factor Hm of schedule 2's fractions given on one day.", qm::Digits::Fixed},
});

// Beyond these the isodose's dose per fraction is marked as too large.
constexpr double kSafeDosePerFraction = 10;
// UpdateShownFigures picks this limit when the chosen organ is the spinal cord and the general one
// otherwise. The comparison includes the limit, so 3.00 Gy is already marked.
constexpr double kSafeDosePerFractionSpinalCord = 3;

} // namespace

// The members are set directly, not through setters, so no change signal goes out before the
// wiring exists. The order below is fixed: defaults first, then the enum types, then the wiring
// with its first runs, which compute from these defaults, and last the page figures. Both library
// models take this object as their parent, so Qt deletes them with it.
Lql::Lql(QObject *parent)
    : QObject(parent), m_normalModel(new ::NormalModel(this)), m_tumorModel(new ::TumorModel(this))
{
    m_DepCombo = EQ_DOSE_PER_FRACTION;
    m_CurieOrFracCombo2 = FRACTIONATED;
    m_CurieOrFracCombo = FRACTIONATED;
    m_CurieTime2 = 2;
    m_CurieTime = 2;
    // Weekday numbers count from Sunday as 0 and stand in descending order, the form
    // lql::DaysOfWeek builds. The lists, the counts of 5 and the Monday to Friday flags set
    // further down describe the same week and must be changed together.
    m_DaysOfWeek2 = {5, 4, 3, 2, 1};
    m_DaysOfWeek = {5, 4, 3, 2, 1};
    m_DaysToggled2 = 5;
    m_DaysToggled = 5;
    m_DosePerFraction2 = 2;
    m_EquieffectiveFrom = FROM_DOSE_PER_FRACTION;
    m_DosePerFraction = 5;
    m_Fractions2 = 17;
    m_Fractions = 5;
    m_FractionsPerDayCombo2 = ONE;
    m_FractionsPerDayCombo = ONE;
    m_Friday = true;
    m_Gaps = 0;
    m_InterfractionTime2 = 8;
    m_InterfractionTime = 8;
    m_Monday = true;
    m_NormAlphaBeta = 2;
    // The library row, the organ's name in m_Normal and the organ parameters around them describe
    // one choice. A different default row needs the matching values here, because selectOrgan is
    // not called during construction.
    m_NormCombo = Normal::LATE;
    m_NormDoseRecoveredPerDay = 0.3f;
    m_NormGammaAlpha = 5;
    m_NormKickOffTime = 28;
    m_NormPotentialDoublingTime = 5;
    m_NormRepairHalfTime = 5;
    m_NormRepopulationEnabled = true;
    m_NormSlope = 0.12f;
    m_NormTD50_1 = 85;
    m_NormTD50_2 = 78;
    m_NormTD50_3 = 70;
    m_NormTD5_1 = 70;
    m_NormTD5_2 = 60;
    m_NormTD5_3 = 55;
    m_NormTransitionDosePerFraction = 10;
    m_Normal = QStringLiteral("Late-Reacting");
    m_Saturday = false;
    // The first results depend on the weekday of construction. Five daily fractions from a Monday
    // take 5 calendar days, but from a Wednesday they run to the next Tuesday and take 7, so the
    // organ loses 0.3 × 7 = 2.1 Gy to repopulation instead of 1.5.
    m_StartDate = QDate::currentDate();
    m_Sunday = false;
    m_Thursday = true;
    m_Tuesday = true;
    m_TumAlpha = 0.35f;
    m_TumAlphaBeta = 10;
    m_TumCombo = Tumor::STANDARD;
    // This agrees with the alpha and doubling time set beside it: ln 2 / (0.35 × 3) is about 0.66
    // Gy a day, which the rule caps at 0.5. Changing one of the three defaults alone would show a
    // dose the rule does not give.
    m_TumDoseRecoveredPerDay = 0.5f;
    m_TumGammaAlpha = 5;
    m_TumKickOffTime = 21;
    m_TumPotentialDoublingTime = 3;
    m_TumRepairHalfTime = 1.5f;
    m_TumRepopulationEnabled = true;
    m_TumTransitionDosePerFraction = 20;
    m_Tumor = QStringLiteral("Standard Tumor");
    // With the whole organ chosen, UpdateNtcpVolume selects the third tolerance doses, here 70 and
    // 55 Gy.
    m_VolumeCombo = WHOLE;
    m_Wednesday = true;
    m_Sunday2 = false;
    m_Monday2 = true;
    m_Tuesday2 = true;
    m_Wednesday2 = true;
    m_Thursday2 = true;
    m_Friday2 = true;
    m_Saturday2 = false;
    m_IsodoseEndpointDosePerFraction = 2;
    m_IsodoseEndpointFractions = 10;
    m_IsodosePrescription = 100;
    m_Start = 1;
    m_End = 50;
    // A step above zero is needed for a series to be drawn at all. From 1 to 50 in steps of 10 the
    // labels are 1, 11, 21, 31 and 41.
    m_StepSize = 10;
    m_Width = 480;
    // These are the counts in effect, kept apart from the choices in the two combo members.
    // applyFractionsPerDay updates them and signals only when the count differs from the stored
    // one, so starting at 1 spares a signal when one fraction a day applies.
    m_FractionsPerDay = 1;
    m_FractionsPerDay2 = 1;

    // Every enum that a signal carries, so that observers of the signal (the
    // interface's handlers, signal spies) can read its argument.
    qRegisterMetaType<Lql::CurieOrFrac>();
    qRegisterMetaType<Lql::FractionsPerDay>();
    qRegisterMetaType<Lql::Volume>();
    qRegisterMetaType<Lql::Dep>();
    qRegisterMetaType<Lql::Equieffective>();
    qRegisterMetaType<Lql::Normal>();
    qRegisterMetaType<Lql::Tumor>();

    // Each routine is connected to the signals it listens to and then run once,
    // so its first results already reach the routines connected before it; the
    // added connections follow. For every signal the routines run in table order.
    qm::wireTable(this, wiring(), addedConnections());

    // The figures only the pages read follow every other routine (they are
    // added connections); their first values:
    UpdateShownFigures();
}

// The choice is a parameter because selectDependent needs the limit of a choice that is not stored
// yet. The comparison relies on the enum order: both tolerance-dose choices must come after every
// choice whose axis counts fractions.
int Lql::endMaximum(int dep)
{
    // As many fractions as a schedule may have; doses up to 150 Gy.
    return dep < TOLERANCE_DOSE_5 ? 100 : 150;
}

// Recomputes the page figures from the current members, whichever signal started it. Later lines
// read members that earlier ones have just set: the plain BEDs need the total doses, and the plain
// EQD2 values need those BEDs. An input newly read here, or in UpdateTimeFactorTexts, needs its
// own entry in addedConnections, or the page would keep an old figure.
void Lql::UpdateShownFigures()
{
    const lql::LqlSchedule first = prescription();
    const lql::LqlSchedule second = schedule2();
    SetTotalDose(first.totalDose());
    // The equieffective counts and doses may be NaN when a search finds no answer. The products
    // then are NaN too, so a missing equivalent does not turn into a number.
    SetNormTotalDose2FromEQn(m_NormEQn * second.dosePerFraction);
    SetTumTotalDose2FromEQn(m_TumEQn * second.dosePerFraction);
    SetNormTotalDose2FromEQd(second.fractions * m_NormEQd);
    SetTumTotalDose2FromEQd(second.fractions * m_TumEQd);
    // Judged on the figure as shown, to two decimals.
    const double shown = std::round(m_IsodoseResultDosePerFraction * 100) / 100;
    // The limit follows the organ, so choosing another organ can change the warning while the dose
    // stays the same. That is why NormComboChanged also starts this routine.
    const double safe = m_NormCombo == Normal::SPINAL_CORD ? kSafeDosePerFractionSpinalCord : kSafeDosePerFraction;
    // For the spinal cord 2.996 is shown as 3.00 and marked, while 2.994 is shown as 2.99 and is
    // not. NaN and infinite figures are left unmarked.
    SetIsodoseDoseTooLarge(std::isfinite(shown) && shown >= safe);
    // The rounded dose is multiplied, so the total agrees with the two factors on the page: 2.346
    // Gy in 10 fractions gives 23.5 Gy and not 23.46.
    SetIsodoseResultTotalDose(shown * m_IsodoseResultFractions);
    // EndMax is the upper limit that the declared row of End refers to, so it has to follow the
    // chart's choice.
    SetEndMax(endMaximum(m_DepCombo));
    // The two longest intervals are the limits that the declared rows of the interfraction times
    // refer to. They are recomputed when the choice of fractions a day changes.
    SetInterfractionTimeMax(float(first.longestInterval()));
    SetInterfractionTime2Max(float(second.longestInterval()));

    // The textbook figures: no time factor, no repair term, no linear tail.
    const lql::LqlTissue norm = normTissue();
    const lql::LqlTissue tum = tumTissue();
    const double d1 = first.dosePerFraction;
    // With the defaults the total is 25 Gy in fractions of 5. For alpha/beta 2 the BED is 25 × (1
    // + 5 / 2) = 87.5, and for the tumour's 10 it is 37.5.
    SetNormBedLq(norm.plainBed(m_TotalDose, d1));
    SetTumBedLq(tum.plainBed(m_TotalDose, d1));
    // Reads the BED stored two lines above, so it must stay after it. For the default organ 87.5 /
    // (1 + 2 / 2) gives 43.75 Gy.
    SetNormEqd2Lq(norm.plainEqd2(m_NormBedLq));
    SetTumEqd2Lq(tum.plainEqd2(m_TumBedLq));
    // Schedule 2 as the page shows it for each tissue: the given dose per
    // fraction in the whole equieffective count, or the given count of the
    // equieffective dose per fraction.
    const bool givenDose = m_EquieffectiveFrom != FROM_FRACTIONS;
    const double d2 = second.dosePerFraction;
    // A given dose per fraction is shared by both tissues, but a dose found by search differs
    // between them, so each tissue keeps its own value.
    const double normD2 = givenDose ? d2 : m_NormEQd;
    const double tumD2 = givenDose ? d2 : m_TumEQd;
    // The total and the dose per fraction must come from the same way of giving schedule 2. Mixing
    // them would describe a schedule that neither search produced.
    SetNormBedLq2(norm.plainBed(givenDose ? m_NormTotalDose2FromEQn : m_NormTotalDose2FromEQd, normD2));
    SetTumBedLq2(tum.plainBed(givenDose ? m_TumTotalDose2FromEQn : m_TumTotalDose2FromEQd, tumD2));
    SetNormEqd2Lq2(norm.plainEqd2(m_NormBedLq2));
    SetTumEqd2Lq2(tum.plainEqd2(m_TumBedLq2));

    // The prescription is tested first, so its message is the one given when both weeks are empty.
    // With a day in each week the text is empty. toggleWeekday keeps the last day ticked, but the
    // flags can also be written one by one as properties.
    SetInputRefusal(m_DaysToggled == 0   ? QStringLiteral("no treatment day in the prescription's week "
                                                          "(Monday to Sunday all false)")
                    : m_DaysToggled2 == 0 ? QStringLiteral("no treatment day in schedule 2's week "
                                                           "(Monday2 to Sunday2 all false)")
                                          : QString());
    UpdateTimeFactorTexts();
}

namespace {

// Four significant digits without trailing zeros: 12.3456 becomes 12.35 and 5 stays 5. NaN and
// infinity become words so that they do not appear inside a sentence as numbers.
QString figure(double x)
{
    return std::isfinite(x) ? QString::number(x, 'g', 4) : QStringLiteral("n/a");
}

// Shared by the organ's and the tumour's notes, so both say the same where no term is subtracted.
const QString kNoRepopulation = QStringLiteral("no repopulation term");
// The short mark is set under the same condition as the note that gives the amount, and is an
// empty string otherwise, so mark and note cannot disagree.
const QString kRepopulationMark = QStringLiteral("incl. repop.");

} // namespace

// Builds one sentence from four parts in a fixed order: dose relation, repair, repopulation and
// overall time. The repopulation notes for each tissue and the note on schedule 2 follow. The
// conditions mirror those of the BED formulas, so a change there has to be carried over here, or
// the text would describe a calculation that was not made.
void Lql::UpdateTimeFactorTexts()
{
    const double d = double(m_DosePerFraction);
    // Each tissue is judged against its own transition dose. With the defaults of 10 and 20 Gy, a
    // fraction of 15 Gy is on the linear tail for the organ but not for the tumour, which gives
    // the mixed wording.
    const bool normLinear = normTissue().linearAt(d);
    const bool tumLinear = tumTissue().linearAt(d);
    QStringList parts;
    if (!normLinear && !tumLinear)
        parts << QStringLiteral("LQ (%1 Gy/F below both transition doses)").arg(figure(d));
    else if (normLinear && tumLinear)
        parts << QStringLiteral("LQ-L: linear above the transition dose for the organ and the tumour");
    else
        parts << QStringLiteral("LQ-L: linear above the transition dose for the %1, LQ for the %2")
                     .arg(normLinear ? QStringLiteral("organ") : QStringLiteral("tumour"),
                          normLinear ? QStringLiteral("tumour") : QStringLiteral("organ"));
    // The order of the tests matters. Low dose-rate treatment is described by its exposure time
    // whatever the choice of fractions a day. One fraction a day is settled next, so the third
    // case is left with a choice of several that does not take part, and the last with several
    // that do.
    if (m_CurieOrFracCombo == CURIETHERAPY)
        parts << QStringLiteral("incomplete repair during %1 h of LDR exposure").arg(figure(double(m_CurieTime)));
    else if (m_FractionsPerDayCombo == ONE)
        parts << QStringLiteral("full repair between fractions");
    else if (!m_FractionsPerDayApplies)
        parts << QStringLiteral("full repair between fractions (one a day: several only below both transition "
                                "doses)");
    else
        parts << QStringLiteral("incomplete repair between %1 fractions a day %2 h apart")
                     .arg(m_FractionsPerDay)
                     .arg(figure(double(m_InterfractionTime)));
    // This part reports the switches alone. Whether a term is really subtracted also depends on
    // the dose and the days, which the notes below work out.
    if (m_NormRepopulationEnabled && m_TumRepopulationEnabled)
        parts << QStringLiteral("repopulation on for the organ and the tumour");
    else if (m_NormRepopulationEnabled || m_TumRepopulationEnabled)
        parts << QStringLiteral("repopulation on for the %1 only")
                     .arg(m_NormRepopulationEnabled ? QStringLiteral("organ") : QStringLiteral("tumour"));
    else
        parts << QStringLiteral("repopulation off");
    // m_Days comes from UpdateEndDate and includes days without treatment, because repopulation
    // runs over calendar days.
    parts << QStringLiteral("overall time %1 d from the start date %2")
                 .arg(m_Days)
                 .arg(m_StartDate.toString(QStringLiteral("yyyy-MM-dd")));
    SetModelInUse(parts.join(QStringLiteral("; ")) + QLatin1Char('.'));

    // The organ loses Dprol for every day of the course, the tumour only after
    // its kick-off time.
    const double normDprol = double(m_NormDoseRecoveredPerDay);
    // The switch alone is not enough: a recovered dose of 0, or a course of no days, subtracts
    // nothing, and the note must not claim a term then.
    const bool normTerm = m_NormRepopulationEnabled && normDprol != 0 && m_Days > 0;
    // For 0.3 Gy a day over a course of 5 days the note gives 1.5 Gy. The minus sign is the
    // typographic one, written as an escape so the source stays plain ASCII here.
    SetNormRepopulationNote(
        normTerm ? QStringLiteral("incl. repopulation: %1 Gy/d over %2 d, \u2212%3 Gy")
                       .arg(figure(normDprol))
                       .arg(m_Days)
                       .arg(figure(normDprol * m_Days))
                 : kNoRepopulation);
    SetNormRepopulationMark(normTerm ? kRepopulationMark : QString());

    const double tumDprol = double(m_TumDoseRecoveredPerDay);
    // Widened before the subtraction, so extreme values cannot overflow an int. A 33 day course
    // with kick-off at day 21 leaves 12 days, and at 0.5 Gy a day the note gives 6 Gy.
    const long long beyondKickOff = static_cast<long long>(m_Days) - m_TumKickOffTime;
    // A course that ends on the kick-off day has no term. This agrees with lql::BedCancer, where
    // the time past kick-off is then 0 and the product vanishes.
    const bool tumTerm = m_TumRepopulationEnabled && tumDprol != 0 && beyondKickOff > 0;
    if (tumTerm)
        SetTumRepopulationNote(QStringLiteral("incl. repopulation: %1 Gy/d after day %2, \u2212%3 Gy")
                                   .arg(figure(tumDprol))
                                   .arg(m_TumKickOffTime)
                                   .arg(figure(tumDprol * double(beyondKickOff))));
    else if (m_TumRepopulationEnabled && tumDprol != 0)
        SetTumRepopulationNote(QStringLiteral("no repopulation term: the %1 d course ends by day %2")
                                   .arg(m_Days)
                                   .arg(m_TumKickOffTime));
    else
        SetTumRepopulationNote(kNoRepopulation);
    SetTumRepopulationMark(tumTerm ? kRepopulationMark : QString());

    // The searches give schedule 2 its own overall time (from its fraction
    // count, fractions a day and treatment days a week) and the tissue's
    // repopulation over it, so the equivalent doses carry schedule 2's time
    // factor even where the prescription's BED has none.
    const bool normRepopulates = m_NormRepopulationEnabled && normDprol != 0;
    // Unlike tumTerm, this leaves the length of the prescription out. A 5 day course may end long
    // before kick-off while schedule 2, lasting weeks, passes it.
    const bool tumRepopulates = m_TumRepopulationEnabled && tumDprol != 0;
    SetEquieffectiveNote(normRepopulates || tumRepopulates
                             ? QStringLiteral("Equivalent doses time-corrected: schedule 2 has its own overall time "
                                              "and repopulation (the plain LQ figures have none).")
                             : QStringLiteral("Equivalent doses: no time factor (repopulation off)."));
}

// Turns a result into an input: the dose found for one tissue becomes schedule 2's given dose. It
// is copied before the setters run, because their signals start the searches that may overwrite
// the member. A value other than TUMOR takes the organ's figure.
void Lql::useEquieffectiveDosePerFraction(int tissue)
{
    const float d = float(tissue == TUMOR ? m_TumEQd : m_NormEQd);
    // The mode is switched before the dose is written, so the routines started by the new dose
    // already treat it as given.
    SetEquieffectiveFrom(FROM_DOSE_PER_FRACTION);
    SetDosePerFraction2(d);
}

// The counterpart for the fraction count. The count is read into a local first, since switching
// the mode starts routines that compute the results again.
void Lql::useEquieffectiveFractions(int tissue)
{
    // Truncated, as a page writing the count into the whole-number field did.
    const double count = tissue == TUMOR ? m_TumEQn : m_NormEQn;
    SetEquieffectiveFrom(FROM_FRACTIONS);
    // A search without an answer leaves NaN in the count, and converting that to int is undefined.
    // The field then keeps its value, although the mode has already changed.
    if (std::isfinite(count))
        SetFractions2(int(count));
}

// Takes the name of a weekday property, with a trailing 2 for schedule 2, and flips it. The result
// is false when the name is not a weekday or the change would empty the week, and nothing is
// written then.
bool Lql::toggleWeekday(const QString &flag)
{
    static const QStringList days{QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
                                  QStringLiteral("Thursday"), QStringLiteral("Friday"), QStringLiteral("Saturday"),
                                  QStringLiteral("Sunday")};
    // The suffix is cut off before the lookup, so one list serves both weeks: Friday2 is checked
    // as Friday. A lone 2 leaves an empty string, which is not in the list.
    const bool second = flag.endsWith(QLatin1Char('2'));
    if (!days.contains(second ? flag.chopped(1) : flag))
        return false;
    // The name has passed the list, so it is plain ASCII and survives the conversion. The byte
    // array is kept in a variable because both property calls use its data pointer.
    const QByteArray name = flag.toLatin1();
    const bool on = property(name.constData()).toBool();
    // The last day ticked stays: a week always has a treatment day.
    if (on && (second ? m_DaysToggled2 : m_DaysToggled) <= 1)
        return false;
    // Writing through the property uses the normal setter, so its signal starts UpdateDaysOfWeek
    // or UpdateDaysOfWeek2. Those refresh the count that the next toggle is tested against.
    return setProperty(name.constData(), !on);
}

// Changes what the chart shows. The horizontal axis means fractions for some choices and Gy for
// the tolerance doses, so its range is reset when the choice crosses between the two groups and
// kept otherwise.
void Lql::selectDependent(int index)
{
    const int old = m_DepCombo;
    if (index == old)
        return;
    const bool doses = index >= TOLERANCE_DOSE_5;
    // Going from constant dose per fraction to TD5/5 sets the range to 1 to 150. Going on to
    // TD50/5 keeps a range the user has narrowed since.
    if ((old >= TOLERANCE_DOSE_5) != doses) {
        SetStart(1);
        // The limit is asked for the new choice, because m_DepCombo still holds the old one.
        // Asking for the old choice would leave End at 150 on a fraction axis that allows 100.
        SetEnd(endMaximum(index));
    }
    SetDepCombo(static_cast<Dep>(index));
}

// Started by the organ's repopulation switch through the added connections. It follows the entry
// that recomputes the results for the switch, and the new recovered dose then starts the affected
// routines again through its own signal.
void Lql::loadNormRepopulation()
{
    if (m_NormRepopulationEnabled) {
        const ::NormalModel::Entry &row = ::NormalModel::entry(int(m_NormCombo));
        // The values come from the library row of the current organ, so edits made to these three
        // fields before the switch was turned off do not return.
        SetNormPotentialDoublingTime(row.tp);
        SetNormKickOffTime(int(row.tk));
        SetNormDoseRecoveredPerDay(row.dprol);
    } else {
        // Zeroing the dose makes the field agree with a result that has no repopulation. The two
        // times go to 1, not 0.
        SetNormDoseRecoveredPerDay(0);
        SetNormPotentialDoublingTime(1);
        SetNormKickOffTime(1);
    }
}

// As for the organ, but the recovered dose is derived and not read from the row: it depends on the
// alpha in force, which may have been edited.
void Lql::loadTumRepopulation()
{
    if (m_TumRepopulationEnabled) {
        const int index = int(m_TumCombo);
        const ::TumorModel::Entry &row = ::TumorModel::entry(index);
        // The doubling time must be stored before the dose is derived, because tumTissue reads the
        // member. By the library's rule, alpha 0.35 and a doubling time of 5 days give about 0.396
        // Gy a day.
        SetTumPotentialDoublingTime(row.tp);
        SetTumKickOffTime(int(row.tk));
        SetTumDoseRecoveredPerDay(float(tumTissue().proliferationDosePerDay(::TumorModel::organ(index))));
    } else {
        // This write starts loadTumDoseRecoveredPerDay through its signal. That routine returns at
        // once because the switch is already off, so the dose stays free to be cleared below.
        SetTumPotentialDoublingTime(1);
        SetTumKickOffTime(1);
        SetTumDoseRecoveredPerDay(0);
    }
}

// Keeps the recovered dose in step with alpha and the doubling time, both of which start it.
void Lql::loadTumDoseRecoveredPerDay()
{
    // Without this test, an alpha edited while repopulation is off would put a dose back into the
    // field that loadTumRepopulation has cleared.
    if (!m_TumRepopulationEnabled)
        return;
    SetTumDoseRecoveredPerDay(float(tumTissue().proliferationDosePerDay(::TumorModel::organ(int(m_TumCombo)))));
}

namespace {

// Routines are named by strings, so a misspelt or renamed one is found at run time. The assertion
// stops a debug build and shows the name; a release build compiles it out, so changes to the
// tables should be tried in a debug build.
QMetaMethod routine(const char *name)
{
    const QMetaMethod method = qm::routine(Lql::staticMetaObject, name);
    Q_ASSERT_X(method.isValid(), "Lql wiring", name);
    return method;
}

// Expanding the arguments inside braces keeps them in the written order, which becomes the order
// of the connections.
template <typename... Signals>
std::vector<QMetaMethod> on(Signals... changes)
{
    return {QMetaMethod::fromSignal(changes)...};
}

// Groups one signal with the routines it also has to start, in the given order, and a sentence
// saying why. Each name goes through routine, so it gets the same check as the names in the main
// table.
template <typename Signal>
qm::AddedConnection added(Signal signal, std::initializer_list<const char *> routines, const char *reason)
{
    std::vector<QMetaMethod> methods;
    for (const char *name : routines)
        methods.push_back(routine(name));
    return {QMetaMethod::fromSignal(signal), methods, reason};
}

} // namespace

// The routines in the order of their first runs, each with the signals that start
// it in the order they are connected.
const std::vector<qm::WiringRow> &Lql::wiring()
{
    // The rows run from causes to results: treatment days, fractions a day, repair factors, the
    // calendar, BEDs, searches, equivalent doses, isodose and probabilities, then the chart. Qt
    // calls directly connected slots in the order of connection, so the order also holds for a
    // shared signal: a new dose per fraction settles the fractions a day before the BED is
    // computed. Moving a row changes both orders. The table is built on the first call and shared
    // by all objects.
    static const std::vector<qm::WiringRow> rows = {
        {routine("UpdateDaysOfWeek"),
         on(&Lql::MondayChanged, &Lql::TuesdayChanged, &Lql::WednesdayChanged, &Lql::ThursdayChanged,
            &Lql::FridayChanged, &Lql::SaturdayChanged, &Lql::SundayChanged)},
        {routine("UpdateDaysOfWeek2"),
         on(&Lql::Monday2Changed, &Lql::Tuesday2Changed, &Lql::Wednesday2Changed, &Lql::Thursday2Changed,
            &Lql::Friday2Changed, &Lql::Saturday2Changed, &Lql::Sunday2Changed)},
        {routine("UpdateFractionsPerDay2"),
         on(&Lql::FractionsPerDayCombo2Changed, &Lql::CurieOrFracCombo2Changed, &Lql::DosePerFraction2Changed,
            &Lql::NormTransitionDosePerFractionChanged, &Lql::TumTransitionDosePerFractionChanged,
            &Lql::EquieffectiveFromChanged)},
        {routine("UpdateFractionsPerDay"),
         on(&Lql::FractionsPerDayComboChanged, &Lql::CurieOrFracComboChanged, &Lql::DosePerFractionChanged,
            &Lql::NormTransitionDosePerFractionChanged, &Lql::TumTransitionDosePerFractionChanged)},
        {routine("UpdateNormCurieRepairFactor"),
         on(&Lql::CurieOrFracComboChanged, &Lql::NormRepairHalfTimeChanged)},
        {routine("UpdateTumCurieRepairFactor"),
         on(&Lql::CurieOrFracComboChanged)},
        {routine("UpdateNormCurieRepairFactor2"),
         on(&Lql::CurieOrFracCombo2Changed)},
        {routine("UpdateTumCurieRepairFactor2"),
         on(&Lql::CurieOrFracCombo2Changed)},
        {routine("UpdateNormFracRepairFactor"),
         on(&Lql::FractionsPerDayComboChanged, &Lql::FractionsPerDayChanged,
            &Lql::NormRepopulationEnabledChanged)},
        {routine("UpdateNormFracRepairFactor2"),
         on(&Lql::FractionsPerDayCombo2Changed, &Lql::NormRepopulationEnabledChanged,
            &Lql::FractionsPerDay2Changed, &Lql::InterfractionTime2Changed)},
        {routine("UpdateTumFracRepairFactor"),
         on(&Lql::FractionsPerDayComboChanged, &Lql::FractionsPerDayChanged, &Lql::InterfractionTimeChanged,
            &Lql::TumRepopulationEnabledChanged)},
        {routine("UpdateTumFracRepairFactor2"),
         on(&Lql::FractionsPerDayCombo2Changed, &Lql::FractionsPerDay2Changed, &Lql::InterfractionTime2Changed,
            &Lql::TumRepopulationEnabledChanged, &Lql::TumRepairHalfTimeChanged)},
        {routine("UpdateEndDate"),
         on(&Lql::FractionsPerDayChanged, &Lql::DaysOfWeekChanged, &Lql::FractionsChanged, &Lql::GapsChanged,
            &Lql::IrradiationDaysChanged, &Lql::StartDateChanged)},
        {routine("UpdateNormBed"),
         on(&Lql::NormRepopulationEnabledChanged, &Lql::FractionsChanged, &Lql::DaysChanged,
            &Lql::DosePerFractionChanged, &Lql::NormAlphaBetaChanged, &Lql::NormCurieRepairFactorChanged,
            &Lql::NormFracRepairFactorChanged, &Lql::NormGammaAlphaChanged,
            &Lql::NormTransitionDosePerFractionChanged)},
        {routine("UpdateTumBed"),
         on(&Lql::TumRepopulationEnabledChanged, &Lql::FractionsChanged, &Lql::DaysChanged,
            &Lql::DosePerFractionChanged, &Lql::TumAlphaBetaChanged, &Lql::TumCurieRepairFactorChanged,
            &Lql::TumDoseRecoveredPerDayChanged, &Lql::TumFracRepairFactorChanged, &Lql::TumGammaAlphaChanged,
            &Lql::TumKickOffTimeChanged, &Lql::TumTransitionDosePerFractionChanged)},
        {routine("UpdateNormEQn"),
         on(&Lql::FractionsPerDayCombo2Changed, &Lql::FractionsPerDay2Changed, &Lql::NormAlphaBetaChanged,
            &Lql::NormGammaAlphaChanged, &Lql::NormTransitionDosePerFractionChanged, &Lql::DaysToggled2Changed,
            &Lql::DosePerFraction2Changed, &Lql::NormBedChanged, &Lql::NormCurieRepairFactor2Changed,
            &Lql::NormDoseRecoveredPerDayChanged, &Lql::NormFracRepairFactor2Changed)},
        {routine("UpdateTumEQn"),
         on(&Lql::FractionsPerDayCombo2Changed, &Lql::FractionsPerDay2Changed, &Lql::TumAlphaBetaChanged,
            &Lql::TumDoseRecoveredPerDayChanged, &Lql::TumKickOffTimeChanged,
            &Lql::TumTransitionDosePerFractionChanged, &Lql::DaysToggled2Changed, &Lql::DosePerFraction2Changed,
            &Lql::TumBedChanged, &Lql::TumCurieRepairFactor2Changed, &Lql::TumFracRepairFactor2Changed)},
        {routine("UpdateNormEQd"),
         on(&Lql::FractionsPerDayCombo2Changed, &Lql::FractionsPerDay2Changed, &Lql::NormAlphaBetaChanged,
            &Lql::NormGammaAlphaChanged, &Lql::NormTransitionDosePerFractionChanged, &Lql::DaysToggled2Changed,
            &Lql::NormBedChanged, &Lql::NormCurieRepairFactor2Changed, &Lql::NormFracRepairFactor2Changed,
            &Lql::Fractions2Changed)},
        {routine("UpdateTumEQd"),
         on(&Lql::FractionsPerDayCombo2Changed, &Lql::FractionsPerDay2Changed, &Lql::TumKickOffTimeChanged,
            &Lql::TumTransitionDosePerFractionChanged, &Lql::DaysToggled2Changed, &Lql::TumBedChanged,
            &Lql::TumCurieRepairFactor2Changed, &Lql::TumFracRepairFactor2Changed, &Lql::Fractions2Changed)},
        {routine("UpdateNormEQDFromEQd"),
         on(&Lql::FractionsPerDayCombo2Changed, &Lql::FractionsPerDay2Changed, &Lql::DaysToggled2Changed,
            &Lql::NormBedChanged, &Lql::NormCurieRepairFactor2Changed, &Lql::NormFracRepairFactor2Changed,
            &Lql::Fractions2Changed, &Lql::NormEQnChanged)},
        {routine("UpdateTumEQDFromEQd"),
         on(&Lql::FractionsPerDayCombo2Changed, &Lql::FractionsPerDay2Changed, &Lql::TumKickOffTimeChanged,
            &Lql::DaysToggled2Changed, &Lql::TumBedChanged, &Lql::TumCurieRepairFactor2Changed,
            &Lql::TumFracRepairFactor2Changed, &Lql::Fractions2Changed, &Lql::TumEQnChanged)},
        {routine("UpdateNormEQDFromEQn"),
         on(&Lql::FractionsPerDayCombo2Changed, &Lql::FractionsPerDay2Changed, &Lql::DaysToggled2Changed,
            &Lql::NormBedChanged, &Lql::NormCurieRepairFactor2Changed, &Lql::NormFracRepairFactor2Changed,
            &Lql::NormEQnChanged)},
        {routine("UpdateTumEQDFromEQn"),
         on(&Lql::FractionsPerDayCombo2Changed, &Lql::FractionsPerDay2Changed, &Lql::TumAlphaBetaChanged,
            &Lql::TumGammaAlphaChanged, &Lql::TumKickOffTimeChanged, &Lql::TumTransitionDosePerFractionChanged,
            &Lql::DaysToggled2Changed, &Lql::TumBedChanged, &Lql::TumCurieRepairFactor2Changed,
            &Lql::TumFracRepairFactor2Changed, &Lql::TumEQnChanged)},
        {routine("UpdateIsodose"),
         on(&Lql::FractionsPerDay2Changed, &Lql::FractionsChanged, &Lql::DosePerFractionChanged,
            &Lql::NormAlphaBetaChanged, &Lql::NormTransitionDosePerFractionChanged, &Lql::DaysToggled2Changed,
            &Lql::NormCurieRepairFactor2Changed, &Lql::NormFracRepairFactor2Changed,
            &Lql::IsodoseEndpointDosePerFractionChanged, &Lql::IsodoseEndpointFractionsChanged,
            &Lql::IsodosePrescriptionChanged)},
        {routine("UpdateNtcpVolume"),
         on(&Lql::VolumeComboChanged, &Lql::NormTD50_1Changed, &Lql::NormTD50_2Changed, &Lql::NormTD50_3Changed)},
        {routine("UpdateNtcpTD50"),
         on(&Lql::VolumeComboChanged, &Lql::NormTD50_1Changed, &Lql::NormTD50_3Changed, &Lql::NormEQDChanged)},
        {routine("UpdateNtcpTD5"),
         on(&Lql::VolumeComboChanged, &Lql::NormEQDChanged, &Lql::NormTD5_1Changed, &Lql::NormTD5_2Changed,
            &Lql::NormTD5_3Changed)},
        {routine("UpdateStepSize"),
         on(&Lql::StartChanged, &Lql::EndChanged, &Lql::WidthChanged)},
        {routine("UpdateChartData1"),
         on(&Lql::FractionsChanged, &Lql::DosePerFractionChanged, &Lql::NormAlphaBetaChanged,
            &Lql::NormCurieRepairFactorChanged, &Lql::NormFracRepairFactorChanged, &Lql::NormGammaAlphaChanged,
            &Lql::TumAlphaBetaChanged, &Lql::TumCurieRepairFactorChanged, &Lql::TumDoseRecoveredPerDayChanged,
            &Lql::TumFracRepairFactorChanged, &Lql::TumKickOffTimeChanged, &Lql::NormBedChanged,
            &Lql::TumBedChanged, &Lql::NormTD50_1Changed, &Lql::NormTD50_3Changed, &Lql::NormTD5_1Changed,
            &Lql::NormTD5_2Changed, &Lql::StartChanged, &Lql::EndChanged, &Lql::CurieTimeChanged,
            &Lql::DepComboChanged, &Lql::NormSlopeChanged, &Lql::StepSizeChanged)},
        {routine("UpdateChartData2"),
         on(&Lql::FractionsChanged, &Lql::NormAlphaBetaChanged, &Lql::NormCurieRepairFactorChanged,
            &Lql::NormFracRepairFactorChanged, &Lql::TumCurieRepairFactorChanged,
            &Lql::TumFracRepairFactorChanged, &Lql::TumKickOffTimeChanged, &Lql::NormBedChanged,
            &Lql::TumBedChanged, &Lql::NormTD5_1Changed, &Lql::StartChanged, &Lql::EndChanged,
            &Lql::DepComboChanged, &Lql::StepSizeChanged)},
        {routine("UpdateChartData3"),
         on(&Lql::FractionsChanged, &Lql::NormCurieRepairFactorChanged, &Lql::NormFracRepairFactorChanged,
            &Lql::TumCurieRepairFactorChanged, &Lql::TumDoseRecoveredPerDayChanged,
            &Lql::TumFracRepairFactorChanged, &Lql::TumGammaAlphaChanged, &Lql::TumKickOffTimeChanged,
            &Lql::TumTransitionDosePerFractionChanged, &Lql::NormBedChanged, &Lql::TumBedChanged,
            &Lql::StartChanged, &Lql::EndChanged, &Lql::DepComboChanged, &Lql::StepSizeChanged)},
    };
    return rows;
}

// Every routine is also started by each input it reads whose own signal the
// listed connections leave out; without these a result could stay stale. They
// come after all of the listed ones, so every signal still runs the listed
// routines first and in their order. Of the two routines of NormEQD (and of
// TumEQD) only the one EquieffectiveFrom names stores: each is started by
// everything it reads.
const std::vector<qm::AddedConnection> &Lql::addedConnections()
{
    // One signal may have several entries, and their order counts. The organ's repopulation switch
    // first starts the searches and series, then the library load, then the page figures. Entries
    // for UpdateShownFigures belong at the end, since that routine reads what the others store. A
    // routine that starts to read another input needs an entry here or in the table above.
    static const std::vector<qm::AddedConnection> connections = {
        added(&Lql::NormRepairHalfTimeChanged,
              {"UpdateNormCurieRepairFactor2", "UpdateNormFracRepairFactor", "UpdateNormFracRepairFactor2"},
              "The half time also enters g of schedule 2 and both H factors."),
        added(&Lql::NormRepopulationEnabledChanged,
              {"UpdateNormEQn", "UpdateNormEQd", "UpdateNormEQDFromEQn", "UpdateIsodose", "UpdateChartData1",
               "UpdateChartData3"},
              "The switch enters the schedule-2 searches, the endpoint BED and the series, also when the "
              "prescription BED stays (no overall time, or a BED of 0)."),
        added(&Lql::FractionsPerDay2Changed,
              {"UpdateChartData1", "UpdateChartData2", "UpdateChartData3"},
              "Schedule-2 overall time enters the dose-per-fraction series."),
        added(&Lql::InterfractionTimeChanged,
              {"UpdateNormFracRepairFactor"},
              "The interval enters the organ's H factor too."),
        added(&Lql::TumRepopulationEnabledChanged,
              {"UpdateTumEQn", "UpdateTumEQd", "UpdateTumEQDFromEQn", "UpdateChartData2"},
              "The switch enters the schedule-2 searches and the tumour series."),
        added(&Lql::TumRepairHalfTimeChanged,
              {"UpdateTumCurieRepairFactor", "UpdateTumCurieRepairFactor2", "UpdateTumFracRepairFactor"},
              "The half time also enters both g factors and the schedule-1 H factor."),
        added(&Lql::DaysChanged,
              {"UpdateChartData1", "UpdateChartData2", "UpdateChartData3"},
              "The constant-dose series subtract repopulation over the overall time, also when a BED of 0 does "
              "not move."),
        added(&Lql::DosePerFractionChanged,
              {"UpdateChartData2", "UpdateChartData3"},
              "Every fraction-count series uses the dose per fraction."),
        added(&Lql::NormAlphaBetaChanged,
              {"UpdateNormEQDFromEQn", "UpdateChartData3"},
              "Alpha/beta enters the fraction search and the whole-organ series."),
        added(&Lql::NormGammaAlphaChanged,
              {"UpdateNormEQDFromEQn", "UpdateIsodose", "UpdateChartData3"},
              "The linear tail enters the search, the endpoint BED and the whole-organ series."),
        added(&Lql::NormTransitionDosePerFractionChanged,
              {"UpdateNormEQDFromEQn", "UpdateChartData1", "UpdateChartData3"},
              "The transition dose enters the search and both organ series."),
        added(&Lql::TumAlphaBetaChanged,
              {"UpdateTumEQd", "UpdateChartData2"},
              "Alpha/beta enters the dose-per-fraction search and the tumour series."),
        added(&Lql::TumDoseRecoveredPerDayChanged,
              {"UpdateTumEQd", "UpdateTumEQDFromEQn", "UpdateChartData2"},
              "Repopulation enters both searches and the tumour series."),
        added(&Lql::TumGammaAlphaChanged,
              {"UpdateTumEQn", "UpdateTumEQd", "UpdateChartData2"},
              "The linear tail enters both searches and the tumour series."),
        added(&Lql::TumTransitionDosePerFractionChanged,
              {"UpdateChartData2"},
              "The transition dose enters the tumour series."),
        added(&Lql::DaysToggled2Changed,
              {"UpdateChartData1", "UpdateChartData2", "UpdateChartData3"},
              "Schedule-2 overall time enters the dose-per-fraction series."),
        added(&Lql::DosePerFraction2Changed,
              {"UpdateNormEQDFromEQn", "UpdateTumEQDFromEQn"},
              "The equivalent dose follows the dose per fraction it is counted in, also when the rounded count "
              "of fractions stays."),
        added(&Lql::NormCurieRepairFactor2Changed,
              {"UpdateChartData1", "UpdateChartData3"},
              "Schedule-2 repair enters the organ's dose-per-fraction series."),
        added(&Lql::NormDoseRecoveredPerDayChanged,
              {"UpdateNormEQd", "UpdateNormEQDFromEQn", "UpdateIsodose", "UpdateChartData1", "UpdateChartData3"},
              "Repopulation enters both searches, the endpoint BED and the organ series, also when the "
              "prescription BED stays."),
        added(&Lql::NormFracRepairFactor2Changed,
              {"UpdateChartData1", "UpdateChartData3"},
              "Schedule-2 repair enters the organ's dose-per-fraction series."),
        added(&Lql::TumCurieRepairFactor2Changed,
              {"UpdateChartData2"},
              "Schedule-2 repair enters the tumour's dose-per-fraction series."),
        added(&Lql::TumFracRepairFactor2Changed,
              {"UpdateChartData2"},
              "Schedule-2 repair enters the tumour's dose-per-fraction series."),
        added(&Lql::NormTD50_2Changed,
              {"UpdateNtcpTD50", "UpdateChartData2"},
              "The two-thirds TD50/5 is selected for that volume and drawn by series 2."),
        added(&Lql::NormTD50_3Changed,
              {"UpdateChartData3"},
              "The whole-organ TD50/5 is drawn by series 3."),
        added(&Lql::NormTD5_1Changed,
              {"UpdateNtcpVolume", "UpdateNtcpTD5"},
              "A TD5/5 must be selected again before its probability is computed again; series 2 and 3 draw the "
              "two-thirds and whole-organ values."),
        added(&Lql::NormTD5_2Changed,
              {"UpdateNtcpVolume", "UpdateNtcpTD5", "UpdateChartData2"},
              "A TD5/5 must be selected again before its probability is computed again; series 2 and 3 draw the "
              "two-thirds and whole-organ values."),
        added(&Lql::NormTD5_3Changed,
              {"UpdateNtcpVolume", "UpdateNtcpTD5", "UpdateChartData3"},
              "A TD5/5 must be selected again before its probability is computed again; series 2 and 3 draw the "
              "two-thirds and whole-organ values."),
        added(&Lql::CurieTimeChanged,
              {"UpdateNormCurieRepairFactor", "UpdateTumCurieRepairFactor", "UpdateChartData2",
               "UpdateChartData3"},
              "The exposure time enters both schedule-1 g factors and every constant-total-dose series."),
        added(&Lql::NormSlopeChanged,
              {"UpdateNtcpTD50", "UpdateNtcpTD5", "UpdateChartData2", "UpdateChartData3"},
              "The slope enters both probabilities and every tolerance series."),
        added(&Lql::CurieTime2Changed,
              {"UpdateNormCurieRepairFactor2", "UpdateTumCurieRepairFactor2"},
              "The exposure time enters both schedule-2 g factors."),
        added(&Lql::EquieffectiveFromChanged,
              {"UpdateNormEQDFromEQd", "UpdateTumEQDFromEQd", "UpdateNormEQDFromEQn", "UpdateTumEQDFromEQn"},
              "The choice names the routine that counts each equivalent dose."),
        added(&Lql::NormEQdChanged, {"UpdateNormEQDFromEQd"},
              "Given its fraction count, schedule 2's equivalent dose is the count times this dose per fraction."),
        added(&Lql::TumEQdChanged, {"UpdateTumEQDFromEQd"},
              "Given its fraction count, schedule 2's equivalent dose is the count times this dose per fraction."),
        added(&Lql::NormRepopulationEnabledChanged, {"loadNormRepopulation"},
              "Turned on, the switch loads the organ's times and recovered dose from the library; turned off, it "
              "clears them, whoever writes it (the page's switch or the tool)."),
        added(&Lql::TumRepopulationEnabledChanged, {"loadTumRepopulation"},
              "Turned on, the switch loads the site's times and the dose recovered with the current alpha; turned "
              "off, it clears them."),
        added(&Lql::TumAlphaChanged, {"loadTumDoseRecoveredPerDay"},
              "While the tumour repopulates, its dose recovered per day is ln 2 / (alpha Tpot) by the library's "
              "rule: a new alpha gives a new Dprol, so the field never shows an input the result does not use."),
        added(&Lql::TumPotentialDoublingTimeChanged, {"loadTumDoseRecoveredPerDay"},
              "While the tumour repopulates, a new Tpot gives a new Dprol by the library's rule."),
        // The figures the pages show beside the inputs: nothing reads them, so
        // they come after everything else a change starts.
        added(&Lql::DosePerFractionChanged, {"UpdateShownFigures"}, "The total dose."),
        added(&Lql::FractionsChanged, {"UpdateShownFigures"}, "The total dose."),
        added(&Lql::DosePerFraction2Changed, {"UpdateShownFigures"}, "Schedule 2's total doses."),
        added(&Lql::Fractions2Changed, {"UpdateShownFigures"}, "Schedule 2's total doses."),
        added(&Lql::NormEQnChanged, {"UpdateShownFigures"}, "Schedule 2's total dose of the organ."),
        added(&Lql::TumEQnChanged, {"UpdateShownFigures"}, "Schedule 2's total dose of the tumour."),
        added(&Lql::NormEQdChanged, {"UpdateShownFigures"}, "Schedule 2's total dose of the organ."),
        added(&Lql::TumEQdChanged, {"UpdateShownFigures"}, "Schedule 2's total dose of the tumour."),
        added(&Lql::IsodoseResultDosePerFractionChanged, {"UpdateShownFigures"},
              "The isodose's total dose and its warning."),
        added(&Lql::IsodoseResultFractionsChanged, {"UpdateShownFigures"}, "The isodose's total dose."),
        added(&Lql::NormComboChanged, {"UpdateShownFigures"}, "The isodose warning is the organ's."),
        added(&Lql::DepComboChanged, {"UpdateShownFigures"}, "The chart's largest End."),
        added(&Lql::FractionsPerDayComboChanged, {"UpdateShownFigures"}, "The longest interval between fractions."),
        added(&Lql::FractionsPerDayCombo2Changed, {"UpdateShownFigures"},
              "The longest interval between fractions of schedule 2."),
        added(&Lql::NormTransitionDosePerFractionChanged, {"UpdateShownFigures"},
              "The model in use: LQ or LQ-L for the organ."),
        added(&Lql::TumTransitionDosePerFractionChanged, {"UpdateShownFigures"},
              "The model in use: LQ or LQ-L for the tumour."),
        added(&Lql::CurieOrFracComboChanged, {"UpdateShownFigures"}, "The model in use: the repair."),
        added(&Lql::CurieTimeChanged, {"UpdateShownFigures"}, "The model in use: the LDR exposure time."),
        added(&Lql::InterfractionTimeChanged, {"UpdateShownFigures"},
              "The model in use: the interval between fractions."),
        added(&Lql::NormRepopulationEnabledChanged, {"UpdateShownFigures"}, "The organ's repopulation term."),
        added(&Lql::TumRepopulationEnabledChanged, {"UpdateShownFigures"}, "The tumour's repopulation term."),
        added(&Lql::NormDoseRecoveredPerDayChanged, {"UpdateShownFigures"}, "The organ's repopulation term."),
        added(&Lql::TumDoseRecoveredPerDayChanged, {"UpdateShownFigures"}, "The tumour's repopulation term."),
        added(&Lql::TumKickOffTimeChanged, {"UpdateShownFigures"}, "The tumour's repopulation term."),
        added(&Lql::DaysChanged, {"UpdateShownFigures"}, "Both repopulation terms and the overall time."),
        added(&Lql::StartDateChanged, {"UpdateShownFigures"}, "The date the overall time counts from."),
        added(&Lql::EquieffectiveFromChanged, {"UpdateShownFigures"}, "Schedule 2's plain LQ figures."),
        added(&Lql::NormAlphaBetaChanged, {"UpdateShownFigures"}, "The organ's plain LQ figures."),
        added(&Lql::TumAlphaBetaChanged, {"UpdateShownFigures"}, "The tumour's plain LQ figures."),
        added(&Lql::DaysToggledChanged, {"UpdateShownFigures"}, "A week with no treatment day."),
        added(&Lql::DaysToggled2Changed, {"UpdateShownFigures"}, "A week with no treatment day."),
    };
    return connections;
}

// Returns whether the value changed. Writing the same name again sends no signal, which also ends
// a chain of listeners writing back what they received.
bool Lql::SetNormal(const QString &value)
{
    if (m_Normal == value)
        return false;
    // Stored before the signal goes out, so a listener that reads the member sees the new name.
    m_Normal = value;
    // The scope lives until the function returns and so spans every routine the signal starts
    // directly. The chart routines ask qm::deferredWhileWriting before they build a series.
    const qm::WriteScope write;
    emit NormalChanged(m_Normal);
    return true;
}

// Follows SetNormal: compare, store, open the write scope, then signal. The order matters for the
// same reasons.
bool Lql::SetTumor(const QString &value)
{
    if (m_Tumor == value)
        return false;
    m_Tumor = value;
    const qm::WriteScope write;
    emit TumorChanged(m_Tumor);
    return true;
}

// Exposes the rule to callers without a tissue object. The site is compared by its full library
// name, so Melanoma (C43) gives 0.3 whatever the numbers, while a shortened name falls through to
// the formula.
double Lql::getTumDoseRecoveredPerDay(double alpha, double potentialDoublingTime, const QString &site)
{
    return lql::TumorDoseRecoveredPerDay(alpha, potentialDoublingTime, site);
}

// ---------------------------------------------------------------- the pages' choices

void Lql::selectOrgan(int index)
{
    // The bound is the number of rows, not the last enumerator, so the last organ can be chosen
    // although it has no enumerator. Choosing the current organ again does nothing, which keeps
    // parameters edited since it was loaded.
    if (index < 0 || index >= ::NormalModel::kRows || index == int(m_NormCombo))
        return;
    const ::NormalModel::Entry &row = ::NormalModel::entry(index);
    // Each setter signals on its own, so results are computed along the way from a mixture of the
    // old and the new organ. They settle once the last changed parameter is written, so a setter
    // left out here would leave the old organ's value in use.
    SetNormCombo(static_cast<Normal>(index));
    SetNormal(QString::fromUtf8(row.organ));
    SetNtcpEndPoint(QString::fromUtf8(row.endpoint));
    SetNormAlphaBeta(row.ab);
    SetNormTransitionDosePerFraction(row.dt);
    // Not taken from the row: each organ starts with the same ratio as in the constructor, even if
    // the field was edited for the previous organ.
    SetNormGammaAlpha(5);
    SetNormRepairHalfTime(row.t12);
    SetIsodoseEndpointRisk(QString::fromUtf8(row.endpointRisk));
    SetIsodoseEndpointDosePerFraction(row.endpointDosePerFraction);
    // The row's count is converted by truncation, since the field holds whole fractions.
    SetIsodoseEndpointFractions(int(row.endpointFractions));
    // The six tolerance doses are stored one by one. Their signals start UpdateNtcpVolume, which
    // selects the pair for the chosen volume before the probabilities are computed.
    SetNormTD5_1(row.td5_1);
    SetNormTD5_2(row.td5_2);
    SetNormTD5_3(row.td5_3);
    SetNormTD50_1(row.td50_1);
    SetNormTD50_2(row.td50_2);
    SetNormTD50_3(row.td50_3);
    SetNormSlope(row.m);
    // With repopulation off these fields hold the cleared values and must stay so. Turning the
    // switch on later loads them from the row of the organ chosen here.
    if (m_NormRepopulationEnabled) {
        SetNormPotentialDoublingTime(row.tp);
        SetNormKickOffTime(int(row.tk));
        SetNormDoseRecoveredPerDay(row.dprol);
    }
}

void Lql::selectTumour(int index)
{
    // The same guard as for the organs: an index outside the library is ignored, and the current
    // site keeps its edited values.
    if (index < 0 || index >= ::TumorModel::kRows || index == int(m_TumCombo))
        return;
    const ::TumorModel::Entry &row = ::TumorModel::entry(index);
    SetTumCombo(static_cast<Tumor>(index));
    SetTumor(QString::fromUtf8(row.organ));
    SetTumAlphaBeta(row.ab);
    SetTumTransitionDosePerFraction(row.dt);
    // This ratio and the repair half time below are not in the row but fixed, equal to the
    // constructor's defaults, so each newly chosen site starts from them.
    SetTumGammaAlpha(5);
    SetTumRepairHalfTime(1.5f);
    // While repopulation is off, choosing a site leaves these fields alone. A recovered dose of 0
    // stays 0, and the choice does not bring repopulation back.
    if (m_TumRepopulationEnabled) {
        SetTumPotentialDoublingTime(row.tp);
        SetTumKickOffTime(int(row.tk));
        // The signals of the doubling time and of alpha each start loadTumDoseRecoveredPerDay. The
        // first run can still use the old alpha, so the last write below has to come after both.
        SetTumAlpha(row.a);
        // From the alpha and doubling time just written, the site by its name.
        SetTumDoseRecoveredPerDay(float(tumTissue().proliferationDosePerDay(::TumorModel::organ(index))));
    }
}

// ---------------------------------------------------------------- the two tissues and the two schedules

// The Norm... and Tum... results a tissue's routines write, by member: the
// routines of the two families are one routine each over this table.
struct Lql::Side
{
    using Setter = bool (Lql::*)(double);
    // A pointer to the member, not a copy of its value, so reading it through the object after
    // updateBed gives the fresh BED.
    double Lql::*bed;
    Setter setBed;
    double Lql::*eqn;
    Setter setEQn;
    double Lql::*eqd;
    Setter setEQd;
    // There is a setter but no value pointer, because the shared routines write the equivalent
    // dose and do not read it back.
    Setter setEQD;
    // By course: the prescription, then schedule 2.
    Setter setCurieRepair[2];
    // Both setter arrays are indexed by the Course value itself, so PRESCRIPTION must stay 0 and
    // SCHEDULE_2 must stay 1.
    Setter setFracRepair[2];
};

// The tables are filled by position, and many entries have the same type, so two swapped setters
// would compile and store a result in the wrong figure. Keep the order of the fields in Side. Both
// tables are built once and hold no values of an object, so all objects can share them.
const Lql::Side &Lql::side(Tissue tissue)
{
    static const Side norm = {&Lql::m_NormBed,
                              &Lql::SetNormBed,
                              &Lql::m_NormEQn,
                              &Lql::SetNormEQn,
                              &Lql::m_NormEQd,
                              &Lql::SetNormEQd,
                              &Lql::SetNormEQD,
                              {&Lql::SetNormCurieRepairFactor, &Lql::SetNormCurieRepairFactor2},
                              {&Lql::SetNormFracRepairFactor, &Lql::SetNormFracRepairFactor2}};
    static const Side tum = {&Lql::m_TumBed,
                             &Lql::SetTumBed,
                             &Lql::m_TumEQn,
                             &Lql::SetTumEQn,
                             &Lql::m_TumEQd,
                             &Lql::SetTumEQd,
                             &Lql::SetTumEQD,
                             {&Lql::SetTumCurieRepairFactor, &Lql::SetTumCurieRepairFactor2},
                             {&Lql::SetTumFracRepairFactor, &Lql::SetTumFracRepairFactor2}};
    // Whatever is not TUMOR is treated as the organ, the same rule as in tissueOf.
    return tissue == TUMOR ? tum : norm;
}

// ---------------------------------------------------------------- calendar

void Lql::updateDaysOfWeek(Course course)
{
    // In each branch the list is stored first and the count is taken from the stored list, so the
    // two cannot disagree. The count becomes the days a week of the schedule, by which the overall
    // time is divided: 10 fractions at one a day on 5 days give 70 / 5 = 14 days.
    if (course == SCHEDULE_2) {
        SetDaysOfWeek2(schedule2().daysOfWeek());
        SetDaysToggled2(int(m_DaysOfWeek2.size()));
    } else {
        SetDaysOfWeek(prescription().daysOfWeek());
        SetDaysToggled(int(m_DaysOfWeek.size()));
    }
}

// A routine without parameters, so that the wiring table can find it by name and connect it to
// signals with different arguments. The other Update routines follow the same pattern and leave
// the work to a shared function.
void Lql::UpdateDaysOfWeek2()
{
    updateDaysOfWeek(SCHEDULE_2);
}

// Comes first in the wiring table, because UpdateEndDate needs the list of weekdays it stores.
void Lql::UpdateDaysOfWeek()
{
    updateDaysOfWeek(PRESCRIPTION);
}

// Turns the fractions, interruptions and treated weekdays into calendar dates. The number of days
// it stores is the overall time used by the prescription's BED, the constant dose per fraction
// series and the repopulation notes.
void Lql::UpdateEndDate()
{
    // Kept silent: its change signal would only start this routine again.
    m_IrradiationDays = prescription().irradiationDays();
    // Five treatment days from a Wednesday, Monday to Friday treated, end on the following
    // Tuesday: 7 days and 1.00 weeks. Without a treated weekday the end date is null and the days
    // are 0, so no repopulation is subtracted.
    const lql::Course course = lql::TreatmentCourse(m_StartDate, m_IrradiationDays, m_DaysOfWeek);
    SetEndDate(course.end);
    // This signal starts the BED routines, so the end date is already the new one when they run.
    // Weeks and dates are stored after it, and a routine that reads them must not rely on this
    // signal.
    SetDays(course.days);
    SetWeeks(course.weeks);
    SetDates(course.dates);
}

// ---------------------------------------------------------------- fractions per day

// Whether several fractions a day take part in a course, and so its count of
// fractions a day and whether its interval between fractions counts.
void Lql::applyFractionsPerDay(Course course, bool applies)
{
    // Both courses share this body. The flag decides which set of members is written, and a wrong
    // branch would silently change the other schedule.
    const bool second = course == SCHEDULE_2;
    // A copy taken before the setters below, so the count and the interval rule are judged on the
    // same inputs even if a signal changes a member in between.
    const lql::LqlSchedule schedule = scheduleOf(course);
    if (second)
        SetFractionsPerDayApplies2(applies);
    else
        SetFractionsPerDayApplies(applies);
    const int count = schedule.fractionsPerDayIn(applies);
    if (second)
        SetInterfractionTimeApplies2(schedule.intervalCountsIn(applies));
    else
        SetInterfractionTimeApplies(schedule.intervalCountsIn(applies));
    // A reference, so that the comparison, the store and the signal act on the same member for
    // either course.
    int &perDay = second ? m_FractionsPerDay2 : m_FractionsPerDay;
    // An unchanged count sends no signal. This spares the repair factors, searches and series a
    // new run each time the dose per fraction changes.
    if (count == perDay)
        return;
    // The listeners build their schedule from this member, so it must hold the new count before
    // the signal is sent.
    perDay = count;
    const qm::WriteScope write;
    if (second)
        emit FractionsPerDay2Changed(perDay);
    else
        emit FractionsPerDayChanged(perDay);
}

// Several fractions a day take part only where the page offers the choice:
// fractionated treatment below both transition doses.
void Lql::UpdateFractionsPerDay()
{
    // Both tissues are passed because one of them is enough to rule it out. With transition doses
    // of 10 and 20 Gy, 5 Gy allows several fractions a day, but 12 Gy does not, although it is
    // below the tumour's.
    applyFractionsPerDay(PRESCRIPTION, prescription().allowsSeveralFractionsADay(normTissue(), tumTissue()));
}

// Schedule 2 judged on its given dose per fraction; given its fraction count,
// its doses per fraction are results (one per tissue), so the choice stays.
void Lql::UpdateFractionsPerDay2()
{
    applyFractionsPerDay(SCHEDULE_2, schedule2().allowsSeveralFractionsADay(normTissue(), tumTissue(),
                                                                            m_EquieffectiveFrom != FROM_FRACTIONS));
}

// ---------------------------------------------------------------- repair factors

// The tissue's repair half time with the course's exposure (g, LDR) or its
// fractions a day and interval (H, several fractions a day).
void Lql::updateRepairFactor(Repair kind, Tissue tissue, Course course)
{
    // One body computes all eight factors. The kind selects the formula and the setter array, the
    // tissue the table, and the course both the schedule and the setter within the array.
    const Side &s = side(tissue);
    const lql::LqlTissue t = tissueOf(tissue);
    const lql::LqlSchedule schedule = scheduleOf(course);
    // For a repair half time of 5 h, an exposure of 2 h gives g of about 0.914 by
    // lql::CurieRepairFactor, and two fractions 8 h apart give H of about 0.33 by
    // lql::FracRepairFactor. With the tumour's 1.5 h that H falls to about 0.025.
    if (kind == Repair::CURIE)
        (this->*s.setCurieRepair[course])(t.curieRepairFactor(schedule));
    else
        (this->*s.setFracRepair[course])(t.fracRepairFactor(schedule));
}

// The organ's g of schedule 2 enters both searches and also the endpoint BED in UpdateIsodose,
// which borrows schedule 2's repair.
void Lql::UpdateNormCurieRepairFactor2()
{
    updateRepairFactor(Repair::CURIE, NORMAL, SCHEDULE_2);
}

// The organ's g of the prescription enters its BED, and through it the target of both searches, as
// well as the constant-dose series.
void Lql::UpdateNormCurieRepairFactor()
{
    updateRepairFactor(Repair::CURIE, NORMAL, PRESCRIPTION);
}

// Besides the searches, the endpoint BED of the isodose uses this factor, so a change of schedule
// 2's interval can move the isodose level.
void Lql::UpdateNormFracRepairFactor2()
{
    updateRepairFactor(Repair::FRAC, NORMAL, SCHEDULE_2);
}

// Depends on the interval and the half time as well as on the count. Those signals reach it
// through the added connections.
void Lql::UpdateNormFracRepairFactor()
{
    updateRepairFactor(Repair::FRAC, NORMAL, PRESCRIPTION);
}

// Passed to the tumour's searches by schedule2Of. The isodose is computed for the organ alone and
// does not use it.
void Lql::UpdateTumCurieRepairFactor2()
{
    updateRepairFactor(Repair::CURIE, TUMOR, SCHEDULE_2);
}

// Enters the tumour's BED and the second chart series.
void Lql::UpdateTumCurieRepairFactor()
{
    updateRepairFactor(Repair::CURIE, TUMOR, PRESCRIPTION);
}

// The tumour's counterpart for several fractions a day in schedule 2. It reaches the searches by
// the same way, through schedule2Of.
void Lql::UpdateTumFracRepairFactor2()
{
    updateRepairFactor(Repair::FRAC, TUMOR, SCHEDULE_2);
}

// Multiplies the quadratic part of the tumour's BED as 1 + H, so more unrepaired damage between
// fractions raises the BED.
void Lql::UpdateTumFracRepairFactor()
{
    updateRepairFactor(Repair::FRAC, TUMOR, PRESCRIPTION);
}

// ---------------------------------------------------------------- BED and equieffective doses

lql::LqlTissue Lql::normTissue() const
{
    // Built anew on each call, so a routine computes from the values of the moment and there is no
    // cached tissue to invalidate. Alpha is not set, because the organ's recovered dose is an
    // input and not derived from it.
    lql::LqlTissue t;
    t.alphaBeta = double(m_NormAlphaBeta);
    t.transitionDose = double(m_NormTransitionDosePerFraction);
    t.gammaAlpha = double(m_NormGammaAlpha);
    t.repairHalfTime = double(m_NormRepairHalfTime);
    // Selects the organ's form of the repopulation term, which counts from the first day. With
    // true, the kick-off time would delay it.
    t.tumour = false;
    t.repopulation = m_NormRepopulationEnabled;
    // Widening keeps the single-precision value: 0.3f becomes about 0.3000000119, not 0.3. Results
    // carry that small difference, so comparisons with hand calculations need a tolerance.
    t.doseRecoveredPerDay = double(m_NormDoseRecoveredPerDay);
    t.kickOffTime = double(float(m_NormKickOffTime));
    t.potentialDoublingTime = double(m_NormPotentialDoublingTime);
    return t;
}

lql::LqlTissue Lql::tumTissue() const
{
    // The same as normTissue from the tumour's members, with alpha added and the flag that makes
    // repopulation wait for the kick-off time. A field added to one of the two functions usually
    // has a counterpart in the other.
    lql::LqlTissue t;
    t.alphaBeta = double(m_TumAlphaBeta);
    t.transitionDose = double(m_TumTransitionDosePerFraction);
    t.gammaAlpha = double(m_TumGammaAlpha);
    t.repairHalfTime = double(m_TumRepairHalfTime);
    t.tumour = true;
    t.repopulation = m_TumRepopulationEnabled;
    t.doseRecoveredPerDay = double(m_TumDoseRecoveredPerDay);
    // In single precision, as the BED takes it.
    t.kickOffTime = double(float(m_TumKickOffTime));
    // Used together with the doubling time to derive the recovered dose, so setting either one
    // starts loadTumDoseRecoveredPerDay.
    t.alpha = double(m_TumAlpha);
    t.potentialDoublingTime = double(m_TumPotentialDoublingTime);
    return t;
}

// Lets the shared routines take the tissue as an argument. Each call copies the values, so a
// routine that calls it after a setter sees what that setter changed.
lql::LqlTissue Lql::tissueOf(Tissue tissue) const
{
    return tissue == TUMOR ? tumTissue() : normTissue();
}

lql::LqlSchedule Lql::prescription() const
{
    // A snapshot of the prescription's inputs together with two derived values, the fractions a
    // day in effect and the number of treated weekdays. The routines that derive those two must
    // have run before a result relies on them.
    lql::LqlSchedule s;
    s.dosePerFraction = double(m_DosePerFraction);
    s.fractions = m_Fractions;
    // Converted by number, so the values of lql::Delivery and of CurieOrFrac must stay in the same
    // order.
    s.delivery = static_cast<lql::Delivery>(int(m_CurieOrFracCombo));
    s.exposureHours = double(m_CurieTime);
    // The choice as made on the page. The next field is the count in effect, which can differ when
    // several fractions a day do not take part.
    s.fractionsPerDayChoice = int(m_FractionsPerDayCombo);
    s.fractionsPerDay = m_FractionsPerDay;
    s.interval = double(m_InterfractionTime);
    // Sunday comes first, since the position in the list is the weekday number, 0 to 6. Starting
    // with Monday would shift each treatment day by one.
    s.weekdays = {m_Sunday, m_Monday, m_Tuesday, m_Wednesday, m_Thursday, m_Friday, m_Saturday};
    // Taken from the stored count and not counted from the flags above. After a flag changes, it
    // is up to date once updateDaysOfWeek has run.
    s.daysPerWeek = m_DaysToggled;
    s.gaps = m_Gaps;
    return s;
}

// Schedule 2 has no interruptions: its overall time is counted from its fractions.
lql::LqlSchedule Lql::schedule2() const
{
    // The fields mirror those of prescription, apart from the gaps, which keep the default of the
    // structure.
    lql::LqlSchedule s;
    s.dosePerFraction = double(m_DosePerFraction2);
    s.fractions = m_Fractions2;
    s.delivery = static_cast<lql::Delivery>(int(m_CurieOrFracCombo2));
    s.exposureHours = double(m_CurieTime2);
    s.fractionsPerDayChoice = int(m_FractionsPerDayCombo2);
    s.fractionsPerDay = m_FractionsPerDay2;
    s.interval = double(m_InterfractionTime2);
    s.weekdays = {m_Sunday2, m_Monday2, m_Tuesday2, m_Wednesday2, m_Thursday2, m_Friday2, m_Saturday2};
    // Divides the overall time of the searches, with truncation: 17 fractions at one a day on 5
    // days a week give 119 / 5 = 23 days. With no weekday ticked, lql::OverallTime returns 0
    // instead of dividing.
    s.daysPerWeek = m_DaysToggled2;
    return s;
}

lql::LqlSchedule Lql::scheduleOf(Course course) const
{
    return course == SCHEDULE_2 ? schedule2() : prescription();
}

// Gathers what the searches need of schedule 2 for one tissue. The timing is common to both
// tissues, but the repair factors differ, because each tissue has its own half time.
lql::SearchSchedule Lql::schedule2Of(Tissue tissue) const
{
    const bool tumour = tissue == TUMOR;
    const lql::LqlSchedule second = schedule2();
    // Filled by position: H first, then g, then the two counts. The first two are both doubles, so
    // swapping them would compile and give wrong doses.
    return {tumour ? m_TumFracRepairFactor2 : m_NormFracRepairFactor2,
            tumour ? m_TumCurieRepairFactor2 : m_NormCurieRepairFactor2, second.fractionsPerDay,
            second.daysPerWeek};
}

// The prescription's BED: BedOar for the organ, BedCancer for the tumour.
void Lql::updateBed(Tissue tissue)
{
    // Uses the stored repair factors and days, so the routines that compute them must have run.
    // With the defaults and a course of 5 days the organ gets 87.5 - 0.3 × 5 = 86.0, while the
    // tumour keeps 37.5, since the course ends before day 21.
    const bool tumour = tissue == TUMOR;
    (this->*side(tissue).setBed)(lql::Bed(tissueOf(tissue), double(m_DosePerFraction), float(m_Fractions),
                                          tumour ? m_TumFracRepairFactor : m_NormFracRepairFactor,
                                          tumour ? m_TumCurieRepairFactor : m_NormCurieRepairFactor,
                                          float(m_Days)));
}

// Its row in the table does not list the recovered dose. When that changes, the BED is refreshed
// by the search routines, which call updateBed themselves.
void Lql::UpdateNormBed()
{
    updateBed(NORMAL);
}

// Its row includes the kick-off time and the recovered dose, both of which enter the tumour's
// repopulation term.
void Lql::UpdateTumBed()
{
    updateBed(TUMOR);
}

namespace {

// The rounded fraction count: halves away from zero, at least one.
double roundedCount(double fractions)
{
    // NaN has to be passed on before the comparison below. It would fail the test for more than 0
    // and come out as 1, showing a missing equivalent as one fraction.
    if (std::isnan(fractions))
        return fractions;
    // 21.5 becomes 22, and 0.3 becomes 0 and is then raised to 1, because a schedule needs at
    // least one fraction.
    const double n = std::round(fractions);
    return n > 0 ? n : 1.0;
}

// The mark for no answer. It passes through the products in UpdateShownFigures and the NTCP
// routines, so the figures derived from it are missing as well.
const double kNotANumber = std::numeric_limits<double>::quiet_NaN();

// A BED that is no number (alpha/beta 0 written from outside) has no
// equivalent: the searches would stop at their first step, a small number
// that looks like a result. Nor has a BED beyond the searches' reach: their
// last step is where they gave up, not an answer.
double fractionsFor(const lql::LqlTissue &t, const lql::SearchSchedule &s, double bed, double d2)
{
    if (!std::isfinite(bed))
        return kNotANumber;
    // The search returns the step size times the accepted step, and the next line forms the same
    // product for the last step, about 199.999. The exact comparison works because both are
    // computed alike; a change of step or type in the search has to be repeated here.
    const double n = lql::EquieffectiveFractions(t, s, bed, d2);
    return n == double(0.001f) * lql::kLastFractionStep ? kNotANumber : n;
}

// The counterpart for the dose per fraction, with a given number of fractions. A BED of 0 is a
// valid target and gives a dose of 0.
double dosePerFractionFor(const lql::LqlTissue &t, const lql::SearchSchedule &s, double bed, int k)
{
    if (!std::isfinite(bed))
        return kNotANumber;
    // The search narrows its result to float before returning it. The comparison narrows the last
    // step, about 99.99 Gy, in the same way; without that the two values could differ in the last
    // digits and the limit would pass as an answer.
    const double d = lql::EquieffectiveDosePerFraction(t, s, bed, k);
    return d == double(float(double(0.01f) * lql::kLastDoseStep)) ? kNotANumber : d;
}

} // namespace

// Schedule 2's fraction count of the tissue's BED at its given dose per
// fraction, and its dose per fraction in its given count; each from the BED
// of the inputs as they are now.
void Lql::updateEQn(Tissue tissue)
{
    // The target is refreshed first, because not every signal that leads here has started the BED
    // routine. A new recovered dose of the organ is such a case: it starts the search but not
    // UpdateNormBed.
    updateBed(tissue);
    // For an organ BED of 86.0 at 2 Gy a fraction, each fraction adds 4 Gy and its 1.4 days take
    // off 0.42, so about 24.02 fractions are needed and 24 is stored.
    const Side &s = side(tissue);
    (this->*s.setEQn)(roundedCount(
        fractionsFor(tissueOf(tissue), schedule2Of(tissue), this->*s.bed, double(m_DosePerFraction2))));
}

// The count fixes schedule 2's overall time before the search begins. For 17 fractions that is 23
// days, or 6.9 Gy of organ repopulation, so a BED of 86.0 needs about 2.45 Gy a fraction.
void Lql::updateEQd(Tissue tissue)
{
    updateBed(tissue);
    const Side &s = side(tissue);
    (this->*s.setEQd)(dosePerFractionFor(tissueOf(tissue), schedule2Of(tissue), this->*s.bed, m_Fractions2));
}

// Stores a whole count for display and for useEquieffectiveFractions. The equivalent dose is not
// computed from it but from a search of its own, without the rounding.
void Lql::UpdateNormEQn()
{
    updateEQn(NORMAL);
}

// The tumour's count generally differs from the organ's for the same schedule, so each has its own
// total dose.
void Lql::UpdateTumEQn()
{
    updateEQn(TUMOR);
}

// Runs whichever way schedule 2 is given, so the page can offer this dose even while the dose per
// fraction is the input.
void Lql::UpdateNormEQd()
{
    updateEQd(NORMAL);
}

// The signal of the stored dose starts UpdateTumEQDFromEQd, which stores a value only when the
// count is the input.
void Lql::UpdateTumEQd()
{
    updateEQd(TUMOR);
}

// NormEQD and TumEQD have two routines, one per way schedule 2 is given;
// only the one EquieffectiveFrom names stores, so the figure follows the
// final inputs whichever routine a write runs last.
void Lql::updateEQDFromEQn(Tissue tissue)
{
    // Leaves the figure to updateEQDFromEQd. If both stored, the one run last would decide, and
    // that depends on which input was changed.
    if (m_EquieffectiveFrom == FROM_FRACTIONS)
        return;
    updateBed(tissue);
    const Side &s = side(tissue);
    // The count is used unrounded here: about 24.02 fractions of 2 Gy give 48.04 Gy, while the
    // page's total from the whole count is 48.
    const double d2 = double(m_DosePerFraction2);
    (this->*s.setEQD)(fractionsFor(tissueOf(tissue), schedule2Of(tissue), this->*s.bed, d2) * d2);
}

void Lql::updateEQDFromEQd(Tissue tissue)
{
    // The opposite test to that of updateEQDFromEQn, so for each value of the choice exactly one
    // of the two goes on to store.
    if (m_EquieffectiveFrom != FROM_FRACTIONS)
        return;
    // The BED is refreshed here too, so the result does not depend on whether the BED routine has
    // already run for this signal. In the example of 17 fractions at about 2.45 Gy the equivalent
    // dose is about 41.65 Gy.
    updateBed(tissue);
    const Side &s = side(tissue);
    (this->*s.setEQD)(dosePerFractionFor(tissueOf(tissue), schedule2Of(tissue), this->*s.bed, m_Fractions2)
                      * m_Fractions2);
}

// The signal of NormEQD starts both NTCP routines, so the complication figures follow from this
// result.
void Lql::UpdateNormEQDFromEQn()
{
    updateEQDFromEQn(NORMAL);
}

// No probability is computed from the tumour's equivalent dose; UpdateNtcpTD5 and UpdateNtcpTD50
// read the organ's.
void Lql::UpdateTumEQDFromEQn()
{
    updateEQDFromEQn(TUMOR);
}

// Also started when the choice of input changes, so the figure switches at once without waiting
// for another input.
void Lql::UpdateNormEQDFromEQd()
{
    updateEQDFromEQd(NORMAL);
}

// Given a count for which no dose is found, NaN times the count stays NaN, and no false total
// appears.
void Lql::UpdateTumEQDFromEQd()
{
    updateEQDFromEQd(TUMOR);
}

// ---------------------------------------------------------------- isodose and NTCP

void Lql::UpdateIsodose()
{
    // The endpoint's BED in schedule 2's timing and repair.
    const long long endpointDays = schedule2().overallTime(m_IsodoseEndpointFractions);
    // Stored for display. The BED below uses the dose and count themselves, not this product.
    SetIsodoseEndpointTotalDose(double(m_IsodoseEndpointDosePerFraction) * m_IsodoseEndpointFractions);
    // With the default endpoint of 10 fractions of 2 Gy and a 5 day week, the course takes 14 days
    // and the organ's BED is 40 - 0.3 × 14 = 35.8.
    SetIsodoseEndpointNormBed(lql::Bed(normTissue(), double(m_IsodoseEndpointDosePerFraction),
                                       float(m_IsodoseEndpointFractions), m_NormFracRepairFactor2,
                                       m_NormCurieRepairFactor2, float(endpointDays)));
    // Reads the endpoint BED that was just stored, so it must come after that setter. For 35.8 and
    // five fractions of 5 Gy normalised to 100 %, the level is about 58.3 %: 2.91 Gy a fraction,
    // and 5 × 2.914 × (1 + 2.914 / 2) gives 35.8 again.
    const lql::IsodoseOutcome outcome = lql::Isodose(m_IsodoseEndpointNormBed, m_Fractions,
                                                     double(m_DosePerFraction), double(m_NormAlphaBeta),
                                                     m_IsodosePrescription);
    // The three results are stored one after the other. The signals of the last two start
    // UpdateShownFigures, which therefore ends with the matching dose and count.
    SetIsodoseResult(outcome.level);
    SetIsodoseResultDosePerFraction(outcome.dosePerFraction);
    SetIsodoseResultFractions(outcome.fractions);
}

// Selects both tolerance doses for the chosen part of the organ. The selected values have no
// signal of their own here, so the probability routines must be started after this one by the same
// input. That is why it stands before them in the table and in the added connections.
void Lql::UpdateNtcpVolume()
{
    switch (m_VolumeCombo) {
    // Both doses are switched together, so the two probabilities refer to the same volume.
    case ONE_THIRD:
        m_SelectedTD50 = m_NormTD50_1;
        m_SelectedTD5 = m_NormTD5_1;
        break;
    case TWO_THIRDS:
        m_SelectedTD50 = m_NormTD50_2;
        m_SelectedTD5 = m_NormTD5_2;
        break;
    case WHOLE:
        m_SelectedTD50 = m_NormTD50_3;
        m_SelectedTD5 = m_NormTD5_3;
        break;
    default:
        // A volume written from outside the three choices selects no organ
        // fraction: the neutral tolerance dose 0.
        m_SelectedTD50 = 0;
        m_SelectedTD5 = 0;
        break;
    }
}

// No EUD, no probability (rather than the 0 % the probit gives a non-number).
void Lql::UpdateNtcpTD50()
{
    // An equivalent dose of about 48 Gy with a TD50/5 of 70 Gy and a slope of 0.12 lies 2.6
    // standard deviations below, which gives about 0.45 %. At 70 Gy the result would be 50 %.
    SetNtcpTD50(std::isnan(m_NormEQD) ? m_NormEQD
                                      : lql::LkbNtcp(m_NormEQD, double(m_SelectedTD50), double(m_NormSlope)));
}

void Lql::UpdateNtcpTD5()
{
    // The same formula with the TD5/5 in the place of the 50 % dose, so the figure is a probit: it
    // is 50 at the TD5/5 itself, not 5. For about 48 Gy against 55 Gy it is about 14.6.
    SetNtcpTD5(std::isnan(m_NormEQD) ? m_NormEQD
                                     : lql::LkbNtcp(m_NormEQD, double(m_SelectedTD5), double(m_NormSlope)));
}

// ---------------------------------------------------------------- chart

QList<qreal> Lql::chartSeries(Tissue tissue, Volume volume) const
{
    // One series for the chosen quantity, a value for each label. An empty list means that nothing
    // is drawn, so the returns below leave it empty on purpose.
    QList<qreal> series;
    // The labels are Start, Start + StepSize, ... up to End: none for a step
    // that would never advance, and no series at all past kEmptyChartAbove.
    if (m_StepSize <= 0 || m_Start > m_End)
        return series;
    // The step is known to be positive here, so the division is defined. Widening keeps the
    // subtraction from overflowing. From 1 to 50 by 10 this is 49 / 10 + 1 = 5 values.
    const long long count = (static_cast<long long>(m_End) - m_Start) / m_StepSize + 1;
    // Checked before anything is reserved or searched, so an extreme range costs neither memory
    // nor time.
    if (count > kEmptyChartAbove)
        return series;

    float td50 = 0;
    float td5 = 0;
    // The volume comes from the argument and not from the page's choice, because each of the three
    // series stands for a fixed part of the organ.
    switch (volume) {
    case ONE_THIRD:
        td50 = m_NormTD50_1;
        td5 = m_NormTD5_1;
        break;
    case TWO_THIRDS:
        td50 = m_NormTD50_2;
        td5 = m_NormTD5_2;
        break;
    case WHOLE:
        td50 = m_NormTD50_3;
        td5 = m_NormTD5_3;
        break;
    }
    const bool tumour = tissue == TUMOR;
    const lql::LqlTissue t = tissueOf(tissue);
    // The search for equieffective doses uses schedule 2's repair and timing, while the two
    // constant-dose choices use the prescription's factors read below. Mixing them would compare
    // the wrong schedules.
    const lql::SearchSchedule searched = schedule2Of(tissue);
    // The BED is taken as stored. The chart routines stand after the BED routines in the table, so
    // it is current when they run.
    const double target = tumour ? m_TumBed : m_NormBed;
    const double H = tumour ? m_TumFracRepairFactor : m_NormFracRepairFactor;
    const double g = tumour ? m_TumCurieRepairFactor : m_NormCurieRepairFactor;
    const lql::LqlSchedule first = prescription();
    const double d = first.dosePerFraction;
    const double totalDose = first.totalDose();

    // The count is at most kEmptyChartAbove here, so the conversion to int is harmless to its
    // value.
    series.reserve(int(count));
    // x is 64 bits wide so that the last addition, which goes past End, cannot overflow when End
    // is near the int limit.
    for (long long x = m_Start; x <= m_End; x += m_StepSize) {
        double y = 0; // a choice outside the five draws a flat zero line
        switch (m_DepCombo) {
        case EQ_DOSE_PER_FRACTION:
            // x is a number of fractions. Each value is a complete search, whose overall time
            // grows with x, so longer schedules need more dose to make up for repopulation.
            y = lql::EquieffectiveDosePerFraction(t, searched, target, int(x));
            break;
        case CONSTANT_DOSE_PER_FRACTION:
            // The overall time stays that of the prescription for each x, so all points lose the
            // same amount to repopulation and only the fraction count varies.
            y = lql::Bed(t, d, float(x), H, g, float(m_Days));
            break;
        case CONSTANT_TOTAL_DOSE:
            // The prescription's total dose in x fractions: at x = Fractions
            // the schedule itself. The time term keeps the exposure time.
            y = lql::Bed(t, totalDose / double(x), float(x), H, g, m_CurieTime);
            break;
        case TOLERANCE_DOSE_5:
            // For the two tolerance choices x is a dose in Gy. The tissue plays no part: the
            // series that shows the tumour for other choices draws the organ's two-thirds volume
            // here.
            y = lql::LkbNtcp(double(x), double(td5), double(m_NormSlope));
            break;
        case TOLERANCE_DOSE_50:
            y = lql::LkbNtcp(double(x), double(td50), double(m_NormSlope));
            break;
        }
        // One value is added for each x whatever the choice, so values and labels stay aligned.
        series << y;
    }
    return series;
}

// The organ's series, with the one-third volume for the tolerance choices.
void Lql::UpdateChartData1()
{
    // The routine names itself as the template argument, so each of the three charts is tracked
    // separately. When the call returns true, this run ends without building the series; copying
    // the line into another routine needs the argument changed.
    if (qm::deferredWhileWriting<&Lql::UpdateChartData1>(this))
        return;
    SetChartData1(chartSeries(NORMAL, ONE_THIRD));
}

// The tumour's series, or the organ's two-thirds volume for the tolerance choices. It therefore
// depends on inputs of both tissues, which is why its connections list both.
void Lql::UpdateChartData2()
{
    if (qm::deferredWhileWriting<&Lql::UpdateChartData2>(this))
        return;
    SetChartData2(chartSeries(TUMOR, TWO_THIRDS));
}

// The organ's series for the whole volume. The volume matters for the tolerance choices alone, so
// for the other three this series equals the first.
void Lql::UpdateChartData3()
{
    if (qm::deferredWhileWriting<&Lql::UpdateChartData3>(this))
        return;
    SetChartData3(chartSeries(NORMAL, WHOLE));
}
