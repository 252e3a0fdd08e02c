// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

// Monte Carlo uncertainty of a BEIR VII lifetime or yearly risk: the dose, the
// sex's ERR and EAR betas and the DDREF drawn from their distributions, the risk
// of each draw found from the point estimate by the model's linear structure
// (a lifetime sum is a sum of terms each proportional to beta, to 1/DDREF and,
// for solid cancers, to the dose), its percentiles and a histogram.
//
// Plain functions over plain data, so the Beir object gathers its inputs, the
// window runs them off its thread and the tool runs them as they are.

namespace beir {

enum DoseDistribution : int {
    FIXED = 0,
    NORMAL = 1,
    LOGNORMAL = 2,
    TRIANGULAR = 3,
    LOG_TRIANGULAR = 4,
    UNIFORM = 5,
    LOG_UNIFORM = 6
};

// The distribution of a dose (Sv) around the dose entered.
struct DoseSpread
{
    int kind = FIXED;
    double dose = 0;  // the dose entered: mean (NORMAL), geometric mean (LOGNORMAL), mode (triangular)
    double sd = 0;    // NORMAL
    double gsd = 1;   // LOGNORMAL
    double min = 0;   // triangular and uniform
    double max = 0;
};

// Why a dose distribution cannot be drawn from, or "" when it can.
const char *doseSpreadProblem(const DoseSpread &spread);

// The distribution a parameter row (lower 95 % limit, point, upper 95 % limit)
// implies: lognormal with median = point and sigma = ln(high/low) / (2 x 1.96)
// when low > 0, else normal with mean = point and sigma = (high - low) /
// (2 x 1.96), truncated at 0. A row without spread (or an unusable one) is fixed.
struct CoefficientSpread
{
    bool lognormal = false;
    double centre = 0; // median (lognormal) or mean (normal)
    double sigma = 0;  // of ln(value) or of the value; 0: fixed
};

CoefficientSpread coefficientSpread(double low, double point, double high);

// One draw of the risk: value = sum over the components of
//   scale x (betaErr / refErr)^errPower x (betaEar / refEar)^earPower x dose term x ddref term.
// Solid cancers: dose term = (D / refDose)^(errPower + earPower), ddref term =
// refDdref / ddref. Leukaemia: dose term = (g_err(D) / g_err(refDose))^errPower x
// (g_ear(D) / g_ear(refDose))^earPower with g(D) = D + theta D^2, no DDREF.
struct Component
{
    double scale = 0;
    double errPower = 0;
    double earPower = 0;
};

struct Plan
{
    std::vector<Component> components; // one (logarithmic weighting) or two (arithmetic)
    bool leukemia = false;
    double refDose = 1;                 // Sv
    double thetaErr = 0, thetaEar = 0;  // leukaemia's dose curvature
    double refErr = 1, refEar = 1;      // the betas the scales were computed with
    // The beta ratios of a sample whose beta is not drawn: the beta entered over
    // its reference, so 1, or 0 for a beta of 0 (whose reference is then 1). A
    // weighted mean with a zero model is then 0 in every sample, as in the point
    // estimate, never the value at the reference beta.
    double fixedErr = 1, fixedEar = 1;
    double refDdref = 1;

    DoseSpread dose;
    bool uncertainCoefficients = false;
    CoefficientSpread betaErr, betaEar;
    bool uncertainDdref = false;
    double ddref = 1;    // geometric mean
    double ddrefGsd = 1; // geometric standard deviation

    int samples = 0;
    std::uint32_t seed = 1;
    int level = 90; // percent
    int bins = 30;
};

struct Summary
{
    double low = 0, median = 0, high = 0, mean = 0;
    std::vector<double> counts; // histogram over [edges.front(), edges.back()]
    std::vector<double> edges;  // counts.size() + 1 values
};

// Samples are drawn in blocks of this many, each block from its own generator
// (std::mt19937_64 seeded through std::seed_seq with the seed and the block's
// number), so the samples do not depend on how many threads draw them.
constexpr int kBlock = 4096;

// How many threads a run of `samples` draws on: large runs share the work among
// the cores; below 100,000 samples a run is over before threads would pay.
int threadsFor(int samples);

// The samples, in order. Stops early (returning what it has) when `cancel` is set.
// `threads` > 1 draws blocks on that many threads.
std::vector<double> draw(const Plan &plan, const std::atomic<bool> *cancel = nullptr, int threads = 1);

// Percentile p (0 ... 1) by linear interpolation between order statistics
// (position (n - 1) p); reorders `values`.
double percentile(std::vector<double> &values, double p);

// Level's interval, median, mean and a histogram of the central 99 % of the
// samples, on bins whose edges include the interval's limits (all bins of one
// width but the two outermost, cut at the 0.5 and 99.5 percentiles).
// Linear in the samples (one multi-rank selection, one pass for the mean and the
// counts), that pass split among `threads`.
Summary summarise(std::vector<double> samples, int level, int bins, int threads = 1);

// Percentiles ps (0 ... 1) as percentile() gives each, from one selection of
// the ranks they need (may reorder `values`); from 2^17 values on with threads
// > 1, found by a parallel histogram of the values and a selection within the
// few bins that hold the ranks: the same figures, on every core.
std::vector<double> percentiles(std::vector<double> &values, const std::vector<double> &ps, int threads = 1);

// The bin of `summary`'s histogram that holds `value` (a bin holds its lower
// edge; the last also its upper one), or -1 when none does.
int binOf(const Summary &summary, double value);

} // namespace beir
