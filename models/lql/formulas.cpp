// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/lql/formulas.h"

#include <cmath>
#include <limits>

namespace lql {

double CurieRepairFactor(double hours, double halfTime)
{
    const double mu = kLn2 / halfTime;
    const double x = mu * hours;
    return 2.0 * (x - 1.0 + std::exp(-x)) / (x * x);
}

double FracRepairFactor(int m, double interval, double halfTime)
{
    const double phi = std::exp(-(kLn2 / halfTime) * interval);
    return (2.0 / m) * (phi / (1.0 - phi)) * (m - (1.0 - std::pow(phi, m)) / (1.0 - phi));
}

long long OverallTime(int k, int fractionsPerDay, int daysPerWeek)
{
    if (fractionsPerDay == 0 || daysPerWeek == 0)
        return 0;
    return ((static_cast<long long>(k) / fractionsPerDay) * 7) / daysPerWeek;
}

double EquieffectiveFractions(const LqlTissue &tissue, const SearchSchedule &schedule, double target, double d2)
{
    if (target == 0 || d2 == 0)
        return 1.0;
    // The count and the overall time grow by single-precision steps, widened.
    const double countStep = double(0.001f);
    const double timeStep = double(0.007f) / (double(schedule.fractionsPerDay) * double(schedule.daysPerWeek));
    int best = 1;
    double previous = std::numeric_limits<double>::max();
    for (int i = 1; i <= kLastFractionStep; ++i) {
        const double x = countStep * i;
        const double t = i * timeStep;
        const double b = Bed(tissue, d2, float(x), schedule.fracRepair, schedule.curieRepair, float(t));
        const double diff = std::fabs(target - b);
        if (!(diff < previous))
            break;
        best = i;
        previous = diff;
    }
    return countStep * best;
}

namespace {

// The first i in [from, to) for which `holds` is true, or `to`: `holds` is false
// up to some i and true from there on.
template <typename Holds>
int firstWhere(int from, int to, Holds holds)
{
    while (from < to) {
        const int mid = from + (to - from) / 2;
        if (holds(mid))
            to = mid;
        else
            from = mid + 1;
    }
    return from;
}

// The dose scan over the steps from..to, on which the BED does not fall, given
// the step and difference accepted last. gapAt(i) is target - BED at step i.
// Until the BED passes the target the differences can only fall (or stay), so
// every step is accepted if the first is; past it they can only grow, so the
// scan goes on only while they stay equal. Returns false where the scan stops.
template <typename Gap>
bool scanRisingStretch(int from, int to, Gap gapAt, int &best, double &previous)
{
    const int passed = firstWhere(from, to + 1, [&](int i) { return !(gapAt(i) >= 0); });
    if (passed > from) {
        if (!(gapAt(from) <= previous))
            return false;
        best = passed - 1;
        previous = gapAt(best);
    }
    if (passed > to)
        return true;
    const double beyond = std::fabs(gapAt(passed));
    if (!(beyond <= previous))
        return false;
    const int grows = firstWhere(passed + 1, to + 1, [&](int i) { return std::fabs(gapAt(i)) > beyond; });
    best = grows - 1;
    previous = beyond;
    return grows > to;
}

} // namespace

double EquieffectiveDosePerFraction(const LqlTissue &tissue, const SearchSchedule &schedule, double target, int k)
{
    if (target == 0)
        return 0.0;
    const float t = float(OverallTime(k, schedule.fractionsPerDay, schedule.daysPerWeek));
    const float n = float(k);
    const double doseStep = double(0.01f);
    const auto gapAt = [&](int i) {
        return target - Bed(tissue, doseStep * i, n, schedule.fracRepair, schedule.curieRepair, t);
    };
    // The steps below the transition dose, then those from it on: the BED may
    // drop where the quadratic branch gives way to the linear one.
    const double dt = double(tissue.transitionDose);
    const int linearFrom = firstWhere(1, kLastDoseStep + 1, [&](int i) { return doseStep * i >= dt; });
    int best = 0;
    double previous = std::numeric_limits<double>::max();
    if (scanRisingStretch(1, linearFrom - 1, gapAt, best, previous))
        scanRisingStretch(linearFrom, kLastDoseStep, gapAt, best, previous);
    return double(float(doseStep * best));
}

double Erf(double x)
{
    const double p = double(0.3275911f);
    const double a1 = double(0.2548296f);
    const double a2 = double(-0.28449672f);
    const double a3 = double(1.4214138f);
    const double a4 = double(-1.4531521f);
    const double a5 = double(1.0614054f);
    const double s = x < 0 ? -1.0 : 1.0;
    const double a = std::fabs(x);
    const double t = 1.0 / (1.0 + p * a);
    return s * (1.0 - t * (a1 + t * (a2 + t * (a3 + t * (a4 + t * a5)))) * std::exp(-a * a));
}

double LkbNtcp(double D, double TD, double m)
{
    const double sqrt2 = 1.4142135623730951;
    const double p = 100.0 * 0.5 * (1.0 + Erf((D - TD) / (m * TD) / sqrt2));
    return p > 0 ? p : 0.0;
}

IsodoseOutcome Isodose(double endpointBed, int n, double d, double alphaBeta, int prescription)
{
    const double nn = n;
    const double p = prescription;
    // n^2 + 4 n BEDe / (alpha/beta): the discriminant of n d (1 + d / (alpha/beta)) = BEDe.
    const double delta = (nn * (alphaBeta * nn) + nn * (4.0 * endpointBed)) / alphaBeta;
    IsodoseOutcome out;
    out.level = p * alphaBeta * (std::sqrt(delta) - nn) / (2.0 * d * nn);
    double total = 0;
    if (p > 0 && out.level > 0) {
        total = out.level * (nn * d / p);
        out.dosePerFraction = (total > 0 && n > 0) ? total / nn : 0.0;
    }
    out.fractions = out.dosePerFraction > 0 ? RoundToInt(total / out.dosePerFraction) : 0;
    return out;
}

double TumorDoseRecoveredPerDay(double alpha, double potentialDoublingTime, const QString &site)
{
    const double denominator = alpha * potentialDoublingTime;
    const double d = denominator == 0 ? 0.0 : kLn2 / denominator;
    if (site == QLatin1String("Breast (C50)") || site == QLatin1String("Melanoma (C43)")
        || site == QLatin1String("Glioblastoma (C71.9)"))
        return 0.3;
    return d < 0.5 ? d : 0.5;
}

int RoundToInt(double x)
{
    if (std::isnan(x))
        return 0;
    const double r = std::round(x);
    if (r >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(r);
}

} // namespace lql
