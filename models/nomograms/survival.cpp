// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/nomograms/survival.h"

namespace vizo {

float NormalCdf(float x)
{
    const float a = std::fabs(x);
    float p = 5.383e-6f;
    p = p * a + 0.0000488906f;
    p = p * a + 0.0000380036f;
    p = p * a + 0.0032776264f;
    p = p * a + 0.021141006f;
    p = p * a + 0.049867347f;
    p = p * a + 1.0f;
    p = p * p;
    p = p * p;
    p = p * p;
    p = p * p;
    const float q = 1.0f / (2.0f * p);
    return x >= 0 ? 1.0f - q : q;
}

float LogNormalSurvival(qint64 t, float mu, float sigma)
{
    const float z = float((std::log(double(t)) - double(mu)) / double(sigma));
    return 1.0f - NormalCdf(z);
}

float LogLogisticSurvival(qint64 t, float mu, float sigma)
{
    const float w = float((std::log(double(t)) - double(mu)) / double(sigma));
    return 1.0f / (1.0f + std::exp(w));
}

namespace {

// The largest standardised log time z (in [-1, 0], as the survival functions
// round it to single precision) at which `survival` is still above one half:
// slightly below 0, where the single-precision arithmetic leaves one half.
template <typename Survival>
float lastStandardAboveHalf(Survival survival)
{
    float above = -1.0f;
    float notAbove = 0.0f;
    for (;;) {
        const float mid = above + (notAbove - above) / 2;
        if (mid == above || mid == notAbove)
            return above;
        if (survival(mid) > 0.5f)
            above = mid;
        else
            notAbove = mid;
    }
}

// Where the months above one half end: e^(mu + z sigma), z the last standardised
// time above one half. Only a starting point for the search, so its own
// rounding does not matter.
double medianGuess(float mu, float sigma, float z)
{
    return std::exp(double(mu) + double(z) * double(sigma));
}

} // namespace

int LogNormalMedian(float mu, float sigma)
{
    static const float z = lastStandardAboveHalf([](float x) { return 1.0f - NormalCdf(x); });
    return LastMonthAboveHalf([&](int n) { return LogNormalSurvival(n, mu, sigma) > 0.5f; },
                              medianGuess(mu, sigma, z));
}

int LogLogisticMedian(float mu, float sigma)
{
    static const float z = lastStandardAboveHalf([](float w) { return 1.0f / (1.0f + std::exp(w)); });
    return LastMonthAboveHalf([&](int n) { return LogLogisticSurvival(n, mu, sigma) > 0.5f; },
                              medianGuess(mu, sigma, z));
}

float PositivePart(float x)
{
    return x > 0 ? x : 0.0f;
}

float SplineValue(const AgeSpline &s, int age)
{
    // The distance past a knot as a whole number (64-bit, so no age overflows),
    // in single precision; each cube and the sum in double.
    auto cube = [age](int knot) {
        const double x = PositivePart(float(qint64(age) - knot));
        return std::pow(x, 3);
    };
    double sum = double(s.b0) * double(age);
    sum += double(s.c1) * cube(s.k1);
    sum += double(s.c2) * cube(s.k2);
    sum += double(s.c3) * cube(s.k3);
    sum += double(s.c4) * cube(s.k4);
    return float(sum);
}

} // namespace vizo
