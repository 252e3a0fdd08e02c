// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/beir/uncertainty.h"

#include "core/cpus.h"
#include "models/beir/randomstream.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <thread>


namespace beir {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Half the width of a 95 % interval in standard deviations.
constexpr double kZ95 = 1.96;
// A truncated normal whose mean is at or above 0 keeps at least half of its
// draws; a pathological one (a mean far below 0) gives up after this many.
constexpr int kMaxRedraws = 1000;

// Inverts the cumulative distribution for minimum a, mode c and maximum b. With a = 0, c = 1 and b
// = 4 the split is 0.25, and u = 0.25 gives 4 - sqrt(0.75 * 4 * 3) = 1, the mode, where both
// branches meet.
double triangular(double u, double a, double c, double b)
{
    // An empty range would divide by zero below; the negated test also catches NaN.
    if (!(b > a))
        return c;
    const double split = (c - a) / (b - a);
    if (u < split)
        return a + std::sqrt(u * (b - a) * (c - a));
    return b - std::sqrt((1 - u) * (b - a) * (b - c));
}

} // namespace

double drawDose(const DoseSpread &d, Stream &s)
{
    switch (d.kind) {
    case NORMAL: {
        for (int i = 0; i < kMaxRedraws; ++i) {
            // Negative doses are drawn again, not cut to 0, so they do not pile up at 0. The
            // number of normals used therefore varies, and a sample can only be reproduced by
            // running its block from the start.
            const double x = d.dose + d.sd * s.normal();
            if (x >= 0)
                return x;
        }
        return 0;
    }
    case LOGNORMAL:
        // The entered dose is the median: with a gsd of 2, a normal draw of 1 doubles it and -1
        // halves it.
        return d.dose * std::exp(std::log(d.gsd) * s.normal());
    case TRIANGULAR:
        return triangular(s.uniform(), d.min, d.dose, d.max);
    case LOG_TRIANGULAR:
        // The triangle lies on the logarithms, hence the need for a minimum above 0.
        return std::exp(triangular(s.uniform(), std::log(d.min), std::log(d.dose), std::log(d.max)));
    case UNIFORM:
        return d.min + s.uniform() * (d.max - d.min);
    case LOG_UNIFORM: {
        const double a = std::log(d.min);
        // Equal ratios are equally likely: between 1 and 100, u = 0.5 gives 10.
        return std::exp(a + s.uniform() * (std::log(d.max) - a));
    }
    default:
        return d.dose;
    }
}

double drawCoefficient(const CoefficientSpread &c, Stream &s)
{
    if (c.lognormal)
        return c.centre * std::exp(c.sigma * s.normal());
    for (int i = 0; i < kMaxRedraws; ++i) {
        const double x = c.centre + c.sigma * s.normal();
        if (x >= 0)
            return x;
    }
    return 0;
}

namespace {

void drawBlock(const Plan &plan, std::uint64_t block, double *out, int count)
{
    Stream stream(plan.seed, block);
    bool needErr = false, needEar = false;
    for (const Component &c : plan.components) {
        needErr = needErr || c.errPower != 0;
        needEar = needEar || c.earPower != 0;
    }
    const bool drawErr = plan.uncertainCoefficients && needErr && plan.betaErr.sigma > 0;
    const bool drawEar = plan.uncertainCoefficients && needEar && plan.betaEar.sigma > 0;
    const bool drawDdref = plan.uncertainDdref && !plan.leukemia && plan.ddrefGsd > 1;
    const bool drawD = plan.dose.kind != FIXED;
    const double logGsd = drawDdref ? std::log(plan.ddrefGsd) : 0;
    const double gErrRef = plan.refDose + plan.thetaErr * plan.refDose * plan.refDose;
    const double gEarRef = plan.refDose + plan.thetaEar * plan.refDose * plan.refDose;

    for (int i = 0; i < count; ++i) {
        // Always in this order, so a sample's draws depend only on the seed,
        // its block and the sources switched on.
        const double dose = drawD ? drawDose(plan.dose, stream) : plan.refDose;
        const double rErr = drawErr ? drawCoefficient(plan.betaErr, stream) / plan.refErr : plan.fixedErr;
        const double rEar = drawEar ? drawCoefficient(plan.betaEar, stream) / plan.refEar : plan.fixedEar;
        const double ddref = drawDdref ? plan.ddref * std::exp(logGsd * stream.normal()) : plan.refDdref;

        double common;
        double doseErr = 1, doseEar = 1;
        if (plan.leukemia) {
            common = 1;
            if (drawD) {
                doseErr = (dose + plan.thetaErr * dose * dose) / gErrRef;
                doseEar = (dose + plan.thetaEar * dose * dose) / gEarRef;
            }
        } else {
            common = (drawD ? dose / plan.refDose : 1.0) * (drawDdref ? plan.refDdref / ddref : 1.0);
        }
        double value = 0;
        for (const Component &c : plan.components) {
            double f = c.scale * common;
            if (c.errPower == 1)
                f *= rErr * doseErr;
            else if (c.errPower != 0)
                f *= std::pow(rErr * doseErr, c.errPower);
            if (c.earPower == 1)
                f *= rEar * doseEar;
            else if (c.earPower != 0)
                f *= std::pow(rEar * doseEar, c.earPower);
            value += f;
        }
        out[i] = value;
    }
}

// Edges of at most `bins` bins over [from, to] on which the interval's limits
// low and high are edges themselves: the bins inside the interval and those
// outside meet at its limits, so a chart marks the limits where they are, not
// at the centre of a bin that holds them. Bins have one width w = (high - low) / m,
// but the first and last, cut at from and to. The largest m that fits in `bins`
// is taken; where none fits (an interval very narrow against the range), or the
// interval is a point, the bins are equal over [from, to].
std::vector<double> histogramEdges(double from, double to, double low, double high, int bins)
{
    bins = std::max(1, bins);
    std::vector<double> edges;
    if (!(to > from)) {
        edges = {from, to};
        return edges;
    }
    if (high > low && low >= from && high <= to) {
        for (int m = bins; m >= 2; --m) {
            const double w = (high - low) / m;
            // A limit within a hair of the range's end is no bin of its own.
            const double slack = 1e-9 * (to - from);
            const int below = low - from > slack ? int(std::ceil((low - from) / w - 1e-9)) : 0;
            const int above = to - high > slack ? int(std::ceil((to - high) / w - 1e-9)) : 0;
            if (below + m + above > bins)
                continue;
            edges.push_back(from);
            for (int i = below - 1; i >= 1; --i)
                edges.push_back(low - i * w);
            if (below > 0)
                edges.push_back(low);
            for (int i = 1; i < m; ++i)
                edges.push_back(low + (high - low) * i / m);
            edges.push_back(high);
            for (int i = 1; i < above; ++i)
                edges.push_back(high + i * w);
            if (above > 0)
                edges.push_back(to);
            if (below == 0)
                edges.front() = low;
            return edges;
        }
    }
    const double width = (to - from) / bins;
    for (int i = 0; i <= bins; ++i)
        edges.push_back(i == bins ? to : from + width * i);
    return edges;
}

} // namespace

// Returns the first problem found, or an empty string. The conditions are written as negations so
// that NaN fails them as well.
const char *doseSpreadProblem(const DoseSpread &d)
{
    const bool needsRange = d.kind == TRIANGULAR || d.kind == LOG_TRIANGULAR || d.kind == UNIFORM
                            || d.kind == LOG_UNIFORM;
    if (d.kind < FIXED || d.kind > LOG_UNIFORM)
        return "n/a: the dose distribution is not one of the list";
    // A fixed dose is not drawn, so its value is not examined here.
    if (d.kind == FIXED)
        return "";
    if (!(d.dose > 0) || !std::isfinite(d.dose))
        return "n/a: a dose distribution needs a dose above 0";
    if (d.kind == NORMAL && !(d.sd >= 0 && std::isfinite(d.sd)))
        return "n/a: the dose's standard deviation must be 0 or more";
    if (d.kind == LOGNORMAL && !(d.gsd >= 1 && std::isfinite(d.gsd)))
        return "n/a: the dose's geometric standard deviation must be 1 or more";
    if (needsRange && !(d.min <= d.max && std::isfinite(d.min) && std::isfinite(d.max) && d.min >= 0))
        return "n/a: the dose's minimum must not exceed its maximum";
    if ((d.kind == LOG_TRIANGULAR || d.kind == LOG_UNIFORM) && !(d.min > 0))
        return "n/a: a logarithmic dose distribution needs a minimum above 0";
    if ((d.kind == TRIANGULAR || d.kind == LOG_TRIANGULAR) && !(d.min <= d.dose && d.dose <= d.max))
        return "n/a: the dose entered (the mode) must lie between the minimum and the maximum";
    return "";
}

// Reads low to high as a 95 % interval. A positive low gives a lognormal around the point: 0.15 to
// 0.36 yields sigma = ln(2.4) / 3.92 = 0.22. A low of 0 or less has no logarithm and gives a
// normal instead: 0 to 0.69 yields 0.69 / 3.92 = 0.18.
CoefficientSpread coefficientSpread(double low, double point, double high)
{
    CoefficientSpread c;
    c.centre = point;
    if (!std::isfinite(low) || !std::isfinite(point) || !std::isfinite(high) || !(high > low))
        return c;
    if (low > 0) {
        if (!(point > 0))
            return c;
        c.lognormal = true;
        c.sigma = std::log(high / low) / (2 * kZ95);
    } else {
        c.sigma = (high - low) / (2 * kZ95);
    }
    return c;
}

// Returns the samples in block order, or an empty vector when cancelled. Zero or negative
// plan.samples also gives an empty vector, so the result alone does not tell the two apart.
std::vector<double> draw(const Plan &plan, const std::atomic<bool> *cancel, int threads)
{
    const long long n = std::max(0, plan.samples);
    std::vector<double> out(static_cast<size_t>(n));
    const long long blocks = (n + kBlock - 1) / kBlock;
    std::atomic<long long> next{0};
    std::atomic<bool> stopped{false};
    auto work = [&] {
        // fetch_add hands each block to one thread, and blocks fill separate stretches of out, so
        // no lock is needed. Cancelling is noticed between blocks; one already started is
        // finished.
        for (long long b; (b = next.fetch_add(1)) < blocks;) {
            if (cancel && cancel->load(std::memory_order_relaxed)) {
                stopped = true;
                return;
            }
            const long long first = b * kBlock;
            drawBlock(plan, static_cast<std::uint64_t>(b), out.data() + first,
                      static_cast<int>(std::min<long long>(kBlock, n - first)));
        }
    };
    // No more threads than blocks, and at least one: the calling thread, which works too, so the
    // helpers are counted from 1.
    threads = static_cast<int>(std::clamp<long long>(threads, 1, std::max<long long>(1, blocks)));
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    work();
    // The helpers use this function's local variables by reference and must end before it returns.
    for (std::thread &t : helpers)
        t.join();
    // Blocks that were skipped still hold zeros, which would pass for real samples.
    if (stopped)
        out.clear();
    return out;
}

// Interpolates between neighbouring ranks: for 10, 20, 30, 40 and p = 0.5, h is 1.5 and the result
// 25. p must lie in 0 to 1. The order of values is changed, though not its contents.
double percentile(std::vector<double> &values, double p)
{
    if (values.empty())
        return kNaN;
    const double h = (static_cast<double>(values.size()) - 1) * p;
    const size_t k = static_cast<size_t>(std::floor(h));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    const double lower = values[k];
    const double fraction = h - static_cast<double>(k);
    if (fraction == 0 || k + 1 >= values.size())
        return lower;
    // nth_element has left nothing smaller than values[k] behind it, so the minimum there is the
    // next rank, found without a full sort.
    const double upper = *std::min_element(values.begin() + static_cast<std::ptrdiff_t>(k + 1), values.end());
    return lower + fraction * (upper - lower);
}

namespace {

// The order statistics at `ranks` (sorted, unique) of values[lo, hi): each rank's
// value put in place by selection, the part left and the part right of it
// searched for the other ranks alone, so a handful of percentiles costs a few
// passes over the data, not a sort.
void selectRanks(std::vector<double> &values, size_t lo, size_t hi, const size_t *first, const size_t *last)
{
    while (first != last && lo < hi) {
        const size_t *mid = first + (last - first) / 2;
        std::nth_element(values.begin() + std::ptrdiff_t(lo), values.begin() + std::ptrdiff_t(*mid),
                         values.begin() + std::ptrdiff_t(hi));
        selectRanks(values, lo, *mid, first, mid);
        lo = *mid + 1;
        first = mid + 1;
    }
}

} // namespace

namespace {

// Runs work(part) for parts 0 ... parts - 1 on up to `threads` threads.
template <typename Work>
void inParts(size_t parts, int threads, Work &&work)
{
    std::atomic<size_t> next{0};
    const auto worker = [&] {
        for (size_t part; (part = next.fetch_add(1)) < parts;)
            work(part);
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < std::min<int>(threads, int(parts)); ++t)
        helpers.emplace_back(worker);
    worker();
    for (std::thread &t : helpers)
        t.join();
}

// The values at `ranks` (sorted, unique) of a large sample, found on several
// threads: a fine histogram of the values (its counts exact, so the same on any
// number of threads) tells the bin of each rank, the values of those few bins
// are gathered, and a selection among them gives each rank's value exactly.
// Empty when the values are not all finite (the serial selection handles them).
std::vector<double> ranksInParallel(const std::vector<double> &values, const std::vector<size_t> &ranks, int threads)
{
    const size_t n = values.size();
    const size_t parts = size_t(std::max(1, threads));
    std::vector<double> lows(parts, std::numeric_limits<double>::infinity()),
        highs(parts, -std::numeric_limits<double>::infinity());
    std::vector<char> finite(parts, 1);
    inParts(parts, threads, [&](size_t part) {
        double lo = lows[part], hi = highs[part];
        for (size_t i = n * part / parts; i < n * (part + 1) / parts; ++i) {
            const double v = values[i];
            if (!std::isfinite(v)) {
                finite[part] = 0;
                return;
            }
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        lows[part] = lo;
        highs[part] = hi;
    });
    if (std::find(finite.begin(), finite.end(), 0) != finite.end())
        return {};
    const double lo = *std::min_element(lows.begin(), lows.end());
    const double hi = *std::max_element(highs.begin(), highs.end());
    std::vector<double> out(ranks.size(), lo);
    if (!(hi > lo))
        return out;
    constexpr size_t kBins = 1 << 14;
    const double scale = double(kBins) / (hi - lo);
    // Monotone in v, so the bins keep the order of the values.
    const auto binOf = [&](double v) { return std::min(kBins - 1, size_t((v - lo) * scale)); };
    std::vector<std::vector<size_t>> counts(parts, std::vector<size_t>(kBins, 0));
    inParts(parts, threads, [&](size_t part) {
        std::vector<size_t> &c = counts[part];
        for (size_t i = n * part / parts; i < n * (part + 1) / parts; ++i)
            ++c[binOf(values[i])];
    });
    std::vector<size_t> below(kBins + 1, 0); // values in bins before b
    for (size_t b = 0; b < kBins; ++b) {
        size_t c = 0;
        for (size_t part = 0; part < parts; ++part)
            c += counts[part][b];
        below[b + 1] = below[b] + c;
    }
    // The bins that hold a rank, and each one's values.
    std::vector<size_t> wanted;
    for (size_t r : ranks)
        wanted.push_back(size_t(std::upper_bound(below.begin(), below.end(), r) - below.begin()) - 1);
    std::vector<size_t> bins = wanted;
    std::sort(bins.begin(), bins.end());
    bins.erase(std::unique(bins.begin(), bins.end()), bins.end());
    std::vector<std::vector<std::vector<double>>> gathered(parts, std::vector<std::vector<double>>(bins.size()));
    inParts(parts, threads, [&](size_t part) {
        for (size_t i = n * part / parts; i < n * (part + 1) / parts; ++i) {
            const size_t b = binOf(values[i]);
            const auto at = std::lower_bound(bins.begin(), bins.end(), b);
            if (at != bins.end() && *at == b)
                gathered[part][size_t(at - bins.begin())].push_back(values[i]);
        }
    });
    for (size_t k = 0; k < bins.size(); ++k) {
        std::vector<double> all;
        for (size_t part = 0; part < parts; ++part)
            all.insert(all.end(), gathered[part][k].begin(), gathered[part][k].end());
        for (size_t i = 0; i < ranks.size(); ++i) {
            if (wanted[i] != bins[k])
                continue;
            const size_t within = ranks[i] - below[bins[k]];
            std::nth_element(all.begin(), all.begin() + std::ptrdiff_t(within), all.end());
            out[i] = all[within];
        }
    }
    return out;
}

// From this many samples on, the ranks are found on several threads.
constexpr size_t kParallelRanksFrom = 1 << 17;

} // namespace

std::vector<double> percentiles(std::vector<double> &values, const std::vector<double> &ps, int threads)
{
    std::vector<double> out(ps.size(), kNaN);
    const size_t n = values.size();
    if (n == 0)
        return out;
    std::vector<size_t> ranks;
    for (double p : ps) {
        const size_t k = static_cast<size_t>(std::floor((static_cast<double>(n) - 1) * p));
        ranks.push_back(std::min(k, n - 1));
        ranks.push_back(std::min(k + 1, n - 1));
    }
    std::sort(ranks.begin(), ranks.end());
    ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());
    std::vector<double> at;
    if (threads > 1 && n >= kParallelRanksFrom)
        at = ranksInParallel(values, ranks, threads);
    if (at.empty()) {
        selectRanks(values, 0, n, ranks.data(), ranks.data() + ranks.size());
        for (size_t r : ranks)
            at.push_back(values[r]);
    }
    const auto value = [&](size_t rank) {
        return at[size_t(std::lower_bound(ranks.begin(), ranks.end(), rank) - ranks.begin())];
    };
    for (size_t i = 0; i < ps.size(); ++i) {
        const double h = (static_cast<double>(n) - 1) * ps[i];
        const size_t k = std::min(static_cast<size_t>(std::floor(h)), n - 1);
        const double fraction = h - static_cast<double>(k);
        out[i] = fraction == 0 || k + 1 >= n ? value(k) : value(k) + fraction * (value(k + 1) - value(k));
    }
    return out;
}

Summary summarise(std::vector<double> samples, int level, int bins, int threads)
{
    Summary s;
    if (samples.empty()) {
        s.low = s.median = s.high = s.mean = kNaN;
        return s;
    }
    const double tail = (100.0 - level) / 200.0;
    // The interval, the median and the central 99 % in one selection.
    const std::vector<double> q = percentiles(samples, {tail, 0.5, 1 - tail, 0.005, 0.995}, threads);
    s.low = q[0];
    s.median = q[1];
    s.high = q[2];
    // The central 99 %: a lognormal's long tail would squeeze the rest into a bin or two.
    const double from = q[3];
    const double to = q[4];
    s.edges = histogramEdges(from, to, s.low, s.high, bins);
    const size_t count = s.edges.size() - 1;
    // The mean and the counts in one pass, in parts the threads share (each part
    // its own sum and counts, added up at the end in part order: the parts do not
    // depend on the threads, so neither does the mean).
    const size_t n = samples.size();
    const size_t parts = std::clamp<size_t>(n / 65536, 1, 64);
    std::vector<double> sums(parts, 0.0);
    std::vector<std::vector<double>> counts(parts, std::vector<double>(count, 0.0));
    const bool uniform = count > 2;
    const auto work = [&](size_t part) {
        const size_t a = n * part / parts, b = n * (part + 1) / parts;
        double sum = 0;
        std::vector<double> &c = counts[part];
        // Every inner bin has one width: its index is found by division, checked
        // against the edges for the rounding at a boundary.
        const double w = uniform ? s.edges[2] - s.edges[1] : 0;
        for (size_t i = a; i < b; ++i) {
            const double v = samples[i];
            sum += v;
            if (!(v >= from && v <= to))
                continue;
            size_t bin;
            if (uniform && w > 0 && v >= s.edges[1] && v < s.edges[count - 1]) {
                bin = 1 + std::min(count - 3, size_t((v - s.edges[1]) / w));
                while (bin > 1 && v < s.edges[bin])
                    --bin;
                while (bin < count - 2 && v >= s.edges[bin + 1])
                    ++bin;
            } else {
                const size_t upper = size_t(std::upper_bound(s.edges.begin(), s.edges.end(), v) - s.edges.begin());
                bin = std::min(count, std::max<size_t>(upper, 1)) - 1;
            }
            c[bin] += 1;
        }
        sums[part] = sum;
    };
    inParts(parts, threads, work);
    double sum = 0;
    s.counts.assign(count, 0.0);
    for (size_t part = 0; part < parts; ++part) {
        sum += sums[part];
        for (size_t b = 0; b < count; ++b)
            s.counts[b] += counts[part][b];
    }
    s.mean = sum / static_cast<double>(n);
    return s;
}

int binOf(const Summary &summary, double value)
{
    const std::vector<double> &e = summary.edges;
    if (summary.counts.empty() || e.size() != summary.counts.size() + 1 || !(value >= e.front() && value <= e.back()))
        return -1;
    const auto bin = std::upper_bound(e.begin(), e.end(), value) - e.begin() - 1;
    return static_cast<int>(std::min<std::ptrdiff_t>(bin, std::ptrdiff_t(summary.counts.size()) - 1));
}

int threadsFor(int samples)
{
    // Below this many samples a run is over before threads would pay for themselves.
    constexpr int kThreadedFrom = 100000;
    return samples >= kThreadedFrom ? qm::usableCpus() : 1;
}

} // namespace beir
