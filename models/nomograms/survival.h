// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/property.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

// Survival functions and helpers shared by the nomograms. t is a whole number
// of months (64-bit, so 12 x Years never overflows), mu a linear predictor,
// sigma the scale of the distribution.
namespace vizo {

// Standard normal distribution function by the polynomial approximation 26.2.19
// of Abramowitz and Stegun, in single precision.
float NormalCdf(float x);

// 1 - Phi((ln t - mu) / sigma); S(0) = 1.
float LogNormalSurvival(qint64 t, float mu, float sigma);

// 1 / (1 + exp((ln t - mu) / sigma)); S(0) = 1.
float LogLogisticSurvival(qint64 t, float mu, float sigma);

// The last whole month at which survival is still above one half, as a scan
// month by month from 0 would find it (-1 when S(0) is not above one half).
int LogNormalMedian(float mu, float sigma);
int LogLogisticMedian(float mu, float sigma);

float PositivePart(float x);

// Restricted cubic spline of a whole age with four knots.
struct AgeSpline
{
    int k1, k2, k3, k4;
    float b0, c1, c2, c3, c4;
};
float SplineValue(const AgeSpline &spline, int age);

// The last month n for which aboveHalf(n) holds, scanning n = 0, 1, 2, ...
// Survival never rises with time, so the months above one half form a prefix
// and the scan's result is found by galloping from `guess` (where the months
// above one half are expected to end) and bisection: a few evaluations when the
// guess is close, about 64 when it is far, whatever mu is. A survival above one
// half at every month up to INT_MAX gives INT_MAX, the last month an int can count.
template <typename AboveHalf>
int LastMonthAboveHalf(AboveHalf aboveHalf, double guess = 0)
{
    constexpr qint64 last = std::numeric_limits<int>::max();
    if (!aboveHalf(0))
        return -1;
    const qint64 start = guess >= double(last) ? last : guess > 0 ? qint64(guess) : 0;
    qint64 lo; // aboveHalf(lo) holds
    qint64 hi; // aboveHalf(hi) fails
    if (aboveHalf(int(start))) {
        lo = start;
        for (qint64 step = 1;; step *= 2) {
            if (lo == last)
                return int(last);
            hi = std::min(lo + step, last);
            if (!aboveHalf(int(hi)))
                break;
            lo = hi;
        }
    } else {
        hi = start; // above 0, where the months above one half begin
        for (qint64 step = 1;; step *= 2) {
            lo = std::max<qint64>(hi - step, 0);
            if (aboveHalf(int(lo)))
                break;
            hi = lo;
        }
    }
    while (hi - lo > 1) {
        const qint64 mid = lo + (hi - lo) / 2;
        if (aboveHalf(int(mid)))
            lo = mid;
        else
            hi = mid;
    }
    return int(lo);
}

// A month table is read only inside its bounds: a month before 0 reads entry 0
// (nothing has happened yet) and a month past the end reads the final entry.
template <std::size_t N>
float TableAt(const std::array<float, N> &table, qint64 month)
{
    if (month < 0)
        return table[0];
    if (month >= qint64(N))
        return table[N - 1];
    return table[std::size_t(month)];
}

// Median by month scan over a baseline survival table raised to the hazard
// ratio e. The scan ends at the table's final entry (0 in every table) also
// when e is 0, where 0 to the power 0 would read as 1 and run past the table.
// The tables never rise, so neither do their powers (for any e, NaN included)
// and the scan's stop is found by bisection.
template <std::size_t N>
int TableMedian(const std::array<float, N> &survival, float e)
{
    std::size_t above = 0; // the entries before it are above one half
    std::size_t notAbove = N - 1; // the final entry, where the scan ends anyway
    while (above < notAbove) {
        const std::size_t mid = above + (notAbove - above) / 2;
        if (std::pow(survival[mid], e) > 0.5f)
            above = mid + 1;
        else
            notAbove = mid;
    }
    return int(above) - 1;
}

// Survival, in percent, of `further` months more after `monthsSurvived` months,
// under a baseline survival table raised to the hazard ratio e: the ratio of the
// two powers, both months read inside the table's bounds.
template <std::size_t N>
float ConditionalSurvival(const std::array<float, N> &baseline, qint64 monthsSurvived, qint64 further, float e)
{
    const float later = std::pow(TableAt(baseline, monthsSurvived + further), e);
    const float now = std::pow(TableAt(baseline, monthsSurvived), e);
    return 100.0f * later / now;
}

// A survival model of one parameter p as the nomograms report it: the median
// in whole months and the survival in percent at a month. p is mu for the
// log-normal model and the hazard ratio for a baseline survival table.
struct LogNormalModel
{
    float sigma;
    int Median(float mu) const { return LogNormalMedian(mu, sigma); }
    float Percent(qint64 month, float mu) const { return 100.0f * LogNormalSurvival(month, mu, sigma); }
};

template <std::size_t N>
struct BaselineModel
{
    const std::array<float, N> &survival;
    int Median(float e) const { return TableMedian(survival, e); }
    float Percent(qint64 month, float e) const { return 100.0f * std::pow(TableAt(survival, month), e); }
};
template <std::size_t N>
BaselineModel(const std::array<float, N> &) -> BaselineModel<N>;

// The three arms of the adjuvant therapy nomograms, in series order: surgery
// alone, followed by chemotherapy, followed by chemoradiation.
struct AdjuvantArm
{
    bool chemotherapy;
    bool chemoradiation;
};
inline constexpr AdjuvantArm kAdjuvantArms[3] = {{false, false}, {true, false}, {false, true}};

// The term of a categorical input: the coefficient listed for its value, or,
// for a value outside the enum, 0 after printing the input's error line.
template <typename Enum, std::size_t N>
float CategoryTerm(Enum value, const std::array<float, N> &terms, const char *invalid)
{
    const int index = int(value);
    if (index >= 0 && index < int(N))
        return terms[std::size_t(index)];
    qm::errorLine(invalid);
    return 0.0f;
}

} // namespace vizo
