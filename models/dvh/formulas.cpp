// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/dvh/formulas.h"

#include "models/lql/formulas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dvh {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double volumeOf(const Differential &bins)
{
    double total = 0;
    for (const Bin &bin : bins)
        total += bin.volume;
    return total;
}

} // namespace

Differential binsFromCumulative(const Cumulative &points)
{
    Differential bins;
    bins.reserve(points.size());
    // Points (0, 100), (10, 60), (20, 10) give bins of 40 and 50, then 10 at 20 Gy from the push
    // after the loop. Testing k + 1 < size() avoids the unsigned wrap that size() - 1 would have
    // on an empty vector.
    for (size_t k = 0; k + 1 < points.size(); ++k)
        bins.push_back({points[k].dose, points[k + 1].dose, points[k].volume - points[k + 1].volume});
    if (!points.empty())
        bins.push_back({points.back().dose, points.back().dose, points.back().volume});
    return bins;
}

Cumulative cumulativeFromBins(const Differential &bins)
{
    // The volume above each bin, from the top.
    std::vector<double> above(bins.size() + 1, 0.0);
    for (size_t k = bins.size(); k-- > 0;)
        above[k] = above[k + 1] + bins[k].volume;
    Cumulative points;
    points.reserve(bins.size() + 1);
    auto add = [&points](double dose, double volume) {
        if (!points.empty() && !(dose > points.back().dose))
            return; // a bin of no width: its volume stays at that dose
        points.push_back({dose, volume});
    };
    for (size_t k = 0; k < bins.size(); ++k) {
        // Between two bins that do not touch, no volume: the histogram is flat.
        if (k > 0 && bins[k].lower > bins[k - 1].upper && bins[k - 1].upper > bins[k - 1].lower)
            add(bins[k - 1].upper, above[k]);
        add(bins[k].lower, above[k]);
    }
    // The last bin's volume spread up to its upper edge.
    if (!bins.empty() && bins.back().upper > bins.back().lower && bins.back().volume > 0)
        add(bins.back().upper, 0.0);
    return points;
}

double bed(double dose, int fractions, const Tissue &tissue)
{
    if (fractions <= 0)
        return kNaN;
    const double n = fractions;
    // Neither repair between fractions (H = 0, g = 1) nor repopulation: a plan's
    // histogram says nothing of its timing.
    return lql::BedNoRepopulation(dose / n, tissue.transitionDose, n, tissue.alphaBeta, 0.0, 1.0,
                                  tissue.gammaAlpha);
}

double eqd(double dose, int fractions, double referenceDosePerFraction, const Tissue &tissue)
{
    const double d = referenceDosePerFraction;
    // The BED of one reference fraction, per Gy: what each Gy of the equivalent
    // schedule is worth.
    const double perGy = lql::BedNoRepopulation(d, tissue.transitionDose, 1.0, tissue.alphaBeta, 0.0, 1.0,
                                                tissue.gammaAlpha)
        / d;
    return bed(dose, fractions, tissue) / perGy;
}

namespace {

double convert(double dose, Conversion conversion, int fractions, double referenceDosePerFraction,
               const Tissue &tissue)
{
    if (conversion == Conversion::BED)
        return bed(dose, fractions, tissue);
    if (conversion == Conversion::EQD)
        return eqd(dose, fractions, referenceDosePerFraction, tissue);
    // PHYSICAL ends here, with the fractions and tissue unused.
    return dose;
}

} // namespace

// The same conversion for many doses: an EQD's BED per Gy of the reference
// schedule worked out once.
struct Converter
{
    Conversion conversion;
    int fractions;
    double referenceDosePerFraction;
    Tissue tissue;
    double perGy = 1;

    Converter(Conversion c, int n, double reference, const Tissue &t)
        : conversion(c), fractions(n), referenceDosePerFraction(reference), tissue(t)
    {
        if (conversion == Conversion::EQD)
            perGy = lql::BedNoRepopulation(reference, t.transitionDose, 1.0, t.alphaBeta, 0.0, 1.0, t.gammaAlpha)
                    / reference;
    }
    double operator()(double dose) const
    {
        if (conversion == Conversion::EQD)
            return bed(dose, fractions, tissue) / perGy;
        return convert(dose, conversion, fractions, referenceDosePerFraction, tissue);
    }
};

Differential convertedBins(const Differential &bins, Conversion conversion, int fractions,
                           double referenceDosePerFraction, const Tissue &tissue)
{
    const Converter to(conversion, fractions, referenceDosePerFraction, tissue);
    Differential out;
    out.reserve(bins.size());
    for (const Bin &bin : bins) {
        const double dose = to(bin.dose());
        out.push_back({dose, dose, bin.volume});
    }
    return out;
}

Cumulative converted(const Cumulative &points, Conversion conversion, int fractions,
                     double referenceDosePerFraction, const Tissue &tissue)
{
    const Converter to(conversion, fractions, referenceDosePerFraction, tissue);
    Cumulative out = points;
    for (Point &p : out)
        p.dose = to(p.dose);
    return out;
}

double gEud(const Differential &bins, double n)
{
    const double total = volumeOf(bins);
    if (!(total > 0) || !(n >= 0))
        return kNaN;
    // A dose that is no number makes the figure none (std::max would pass it over).
    double highest = 0;
    for (const Bin &bin : bins) {
        if (!(bin.volume > 0))
            continue;
        if (std::isnan(bin.dose()))
            return kNaN;
        highest = std::max(highest, bin.dose());
    }
    if (n == 0 || highest == 0)
        return highest;
    // Scaled by the highest dose, so a small n (a large power) cannot overflow.
    double sum = 0;
    for (const Bin &bin : bins)
        if (bin.volume > 0)
            sum += bin.volume / total * std::pow(bin.dose() / highest, 1.0 / n);
    return highest * std::pow(sum, n);
}

double lkbNtcp(double dose, double td50, double m)
{
    // The library's rows without a tolerance dose or slope give no probability
    // (not 0, not 1).
    if (!(td50 > 0) || !(m > 0))
        return kNaN;
    const double t = (dose - td50) / (m * td50);
    // Half of erfc(-t / sqrt 2) is Phi(t), and it keeps precision for tiny probabilities where 1 +
    // erf would cancel. A TD50 of 50, m of 0.1 and dose of 55 give t = 1, about 0.84.
    return 0.5 * std::erfc(-t / std::sqrt(2.0));
}

double meanDose(const Differential &bins)
{
    const double total = volumeOf(bins);
    if (!(total > 0))
        return kNaN;
    double sum = 0;
    for (const Bin &bin : bins)
        sum += bin.volume * bin.dose();
    return sum / total;
}

double maxDose(const Differential &bins)
{
    double highest = kNaN;
    // Comparing with the initial NaN is false, so the negation lets the first bin with volume in.
    // The upper edge counts here, where gEud takes the middle.
    for (const Bin &bin : bins)
        if (bin.volume > 0 && !(bin.upper <= highest))
            highest = bin.upper;
    return highest;
}

double totalVolume(const Cumulative &points)
{
    return points.empty() ? kNaN : points.front().volume;
}

double doseAtVolume(const Cumulative &points, double percent)
{
    const double total = totalVolume(points);
    if (!(total > 0) || !(percent >= 0 && percent <= 100))
        return kNaN;
    const double target = percent / 100.0 * total;
    size_t k = 0;
    // Stops at the last point still holding the target, so a flat stretch yields its highest dose
    // and a.volume - b.volume below stays above zero. With (0, 100), (10, 60), (20, 10), 50% gives
    // 10 + 10 / 50 * 10 = 12 Gy.
    while (k + 1 < points.size() && points[k + 1].volume >= target)
        ++k;
    if (k + 1 == points.size())
        return points[k].dose;
    const Point &a = points[k];
    const Point &b = points[k + 1];
    return a.dose + (a.volume - target) / (a.volume - b.volume) * (b.dose - a.dose);
}

double volumeAtDose(const Cumulative &points, double dose)
{
    const double total = totalVolume(points);
    if (!(total > 0) || std::isnan(dose))
        return kNaN;
    if (dose <= points.front().dose)
        return 100.0;
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        const Point &a = points[k];
        const Point &b = points[k + 1];
        // Earlier segments were passed, so dose lies above a.dose and the divisor is positive. The
        // same points at 12 Gy give 60 - 0.2 * 50 = 50%.
        if (dose <= b.dose) {
            const double v = a.volume + (dose - a.dose) / (b.dose - a.dose) * (b.volume - a.volume);
            return 100.0 * v / total;
        }
    }
    // Past the last point the volume drops straight to zero, even where that point still held
    // some.
    return 0.0;
}

} // namespace dvh
