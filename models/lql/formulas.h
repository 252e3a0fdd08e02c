// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Linear-quadratic-linear (LQ-L) radiobiology as pure functions of plain numbers:
// incomplete-repair factors, biologically effective doses (BED), the overall-time
// rules of the alternative schedule, the two equieffective searches, the
// Lyman-Kutcher-Burman complication probability and the isodose relation.
//
// Tissue and schedule values are held in single precision by the model; every
// function widens them to double before doing arithmetic and returns doubles.
// The tissue and the schedule as values, with their own formulas, are
// models/lql/tissue.h and models/lql/schedule.h.

#include "models/lql/tissue.h"

#include <QString>

namespace lql {

constexpr double kLn2 = 0.6931471805599453;

// Continuous (low dose-rate) irradiation for `hours` with repair half time
// `halfTime` hours: g = 2(x - 1 + e^-x)/x^2 with x = (ln 2 / halfTime) * hours.
double CurieRepairFactor(double hours, double halfTime);

// Unrepaired damage between `m` fractions a day given `interval` hours apart.
double FracRepairFactor(int m, double interval, double halfTime);

// 0 below zero, 0.5 at zero, 1 above; 0 for a non-number.
inline double Heaviside(double x)
{
    if (x > 0)
        return 1.0;
    if (x == 0)
        return 0.5;
    return 0.0;
}

// Linear-quadratic below the transition dose dt, linear tail from dt on; a
// non-number d (or dt) takes the quadratic branch. Never negative: a non-number is 0.
inline double BedNoRepopulation(double d, double dt, double n, double ab, double H, double g, double ga)
{
    if (d >= dt)
        return n * (dt * (1.0 + dt / ab) + ga * (d - dt));
    return n * d * (1.0 + d * (1.0 + H) * g / ab);
}

inline double PositiveOrZero(double b)
{
    return b > 0 ? b : 0.0;
}

// Organ at risk: repopulation from the first day (no kick-off delay).
inline double BedOar(double d, float dt, float n, float ab, double H, double g, float T, float ga,
                     float dprol, bool repopulation)
{
    double b = BedNoRepopulation(d, double(dt), double(n), double(ab), H, g, double(ga));
    if (repopulation)
        b -= double(dprol) * double(T);
    return PositiveOrZero(b);
}

// Tumour: repopulation counts only after the kick-off time Tk.
inline double BedCancer(double d, float dt, float n, float ab, double H, double g, float T, float Tk,
                        float ga, float dprol, bool repopulation)
{
    double b = BedNoRepopulation(d, double(dt), double(n), double(ab), H, g, double(ga));
    if (repopulation) {
        const double t = double(T) - double(Tk);
        b -= Heaviside(t) * double(dprol) * t;
    }
    return PositiveOrZero(b);
}

// The alternative schedule as the searches see it for one tissue: that
// tissue's repair factors and the schedule's timing (LqlSchedule's fractions a
// day and days a week in use).
struct SearchSchedule
{
    double fracRepair = 0;
    double curieRepair = 1;
    int fractionsPerDay = 1;
    int daysPerWeek = 5;
};

// Overall time in days of k whole fractions: ((k div m) * 7) div w, truncating.
// Counted in 64 bits so no count overflows; a zero divisor (possible only for
// values written from outside the pages) gives 0 days, i.e. no repopulation.
long long OverallTime(int k, int fractionsPerDay, int daysPerWeek);

// The last steps of the two searches: 199.999 fractions (twice the longest
// prescription, so an equivalent of it in the same dose per fraction is found)
// and 99.99 Gy per fraction. A search that ends there found no match within.
constexpr int kLastFractionStep = 199999;
constexpr int kLastDoseStep = 9999;

// The real number of fractions of d2 Gy (0.001 to 199.999, in steps of 0.001)
// whose BED is closest to `target`; 1 when target or d2 is 0. Stops at the
// first difference that is not smaller than the best one.
double EquieffectiveFractions(const LqlTissue &tissue, const SearchSchedule &schedule, double target, double d2);

// The dose per fraction (0.01 to 99.99 Gy, in steps of 0.01) that gives `target`
// in k fractions; 0 when target is 0 or no step is acceptable. Ties go on.
//
// The result is the step where a scan from 0.01 Gy up would stop: at the first
// difference larger than the one before. Below and from the transition dose the
// BED never falls as the dose grows, for every tissue the pages allow (alpha/beta,
// transition dose, gamma/alpha and repair factors not negative, k at least 1), so
// the scan's stop is found by bisection in each of the two stretches, in about 60
// BED evaluations instead of up to 9999. For a tissue outside that (a negative
// alpha/beta written from outside the pages) the result is where the same
// bisection lands.
double EquieffectiveDosePerFraction(const LqlTissue &tissue, const SearchSchedule &schedule, double target, int k);

// Abramowitz and Stegun 7.1.26.
double Erf(double x);

// Complication probability in percent at dose D for tolerance dose TD and slope
// m; never negative (a non-number is 0).
double LkbNtcp(double D, double TD, double m);

struct IsodoseOutcome
{
    double level = 0; // percent
    double dosePerFraction = 0;
    int fractions = 0;
};

// The isodose level (for a prescription of n fractions of d Gy normalised to
// `prescription` percent) at which the organ receives `endpointBed` by the plain
// linear-quadratic relation, with the dose per fraction and count there.
IsodoseOutcome Isodose(double endpointBed, int n, double d, double alphaBeta, int prescription);

// Dose recovered per day by a tumour's proliferation: ln 2 / (alpha * Tpot),
// capped at 0.5 Gy/d; 0 when the product is 0; 0.3 for breast, melanoma and
// glioblastoma whatever their alpha and Tpot.
double TumorDoseRecoveredPerDay(double alpha, double potentialDoublingTime, const QString &site);

// Nearest integer, halves away from zero, saturated to the int range; 0 for a
// non-number.
int RoundToInt(double x);

} // namespace lql
