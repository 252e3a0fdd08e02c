// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Dose-volume histograms as pure functions of plain numbers: the two forms of a
// histogram and the way between them, the bin-by-bin LQ-L conversion of a
// plan's physical dose, the generalised equivalent uniform dose, the
// Lyman-Kutcher-Burman complication probability and the usual dose and volume
// points. All doses are in Gy; volumes in any one unit, fractions where said.

#include <vector>

namespace dvh {

// A cumulative histogram: at each dose (increasing), the volume receiving at
// least that dose (never increasing).
struct Point
{
    double dose;
    double volume;
};

// A differential bin: the volume whose dose lies between `lower` and `upper`,
// spread evenly between them (equal for a volume at one dose). Its dose is the
// middle of the two.
//
// The program's one bin convention, which every figure and the chart follow: a
// cumulative histogram is linear between its points (each point a bin edge), so
// the volume between two points lies evenly between their doses; the mean is
// the volume-weighted bin middle, the maximum the upper edge of the highest bin
// holding volume, D_x and V_x are read off the linear cumulative.
struct Bin
{
    double lower;
    double upper;
    double volume;
    double dose() const { return 0.5 * (lower + upper); }
};

using Cumulative = std::vector<Point>;
using Differential = std::vector<Bin>;

// Bin k holds the volume between points k and k + 1; the last point's volume,
// which receives at least its dose, is a bin at that dose (no width: nothing
// tells how far above it lies).
Differential binsFromCumulative(const Cumulative &points);
// A point at each bin's lower edge with the volume of that bin and every later
// one, a point at an upper edge where the next bin does not start there (no
// volume between), and the last bin's upper edge at 0 where it has a width and
// a volume. Contiguous bins (as binsFromCumulative gives) come back as they were.
Cumulative cumulativeFromBins(const Differential &bins);

// The program's LQ-L relation for one tissue, with neither repair nor
// repopulation terms: a plan's physical dose D in `fractions` equal fractions
// as a biologically effective dose, and as the total dose in fractions of the
// reference dose per fraction with that BED.
struct Tissue
{
    double alphaBeta = 3;
    double transitionDose = 6; // per fraction; linear above it
    double gammaAlpha = 5;
};

double bed(double dose, int fractions, const Tissue &tissue);
double eqd(double dose, int fractions, double referenceDosePerFraction, const Tissue &tissue);

enum class Conversion { PHYSICAL = 0, BED = 1, EQD = 2 };

// Each bin at its own dose converted (a bin of no width).
Differential convertedBins(const Differential &bins, Conversion conversion, int fractions,
                           double referenceDosePerFraction, const Tissue &tissue);

// The histogram with every dose converted (a monotonic map, so a cumulative
// histogram stays one).
Cumulative converted(const Cumulative &points, Conversion conversion, int fractions,
                     double referenceDosePerFraction, const Tissue &tissue);

// gEUD = (sum v_i D_i^(1/n))^n over the bins, v_i the fraction of the volume;
// n = 0 gives the highest dose reached (its limit). Not a number without volume
// or for a negative or non-number n.
double gEud(const Differential &bins, double n);

// Phi((D - TD50) / (m TD50)) as a probability from 0 to 1, Phi from erfc; not
// a number unless TD50 and m are positive.
double lkbNtcp(double dose, double td50, double m);

// The volume-weighted mean of the bins' middles (exact for volume spread evenly
// over each bin).
double meanDose(const Differential &bins);
// The highest dose any volume receives: the upper edge of the highest bin that
// holds volume.
double maxDose(const Differential &bins);
// The lowest dose of the hottest `percent` of the volume (D2% for 2), linear
// between points.
double doseAtVolume(const Cumulative &points, double percent);
// The percent of the volume receiving at least `dose`, linear between points.
double volumeAtDose(const Cumulative &points, double dose);
// The whole volume: the first point's, which every voxel receives.
double totalVolume(const Cumulative &points);

} // namespace dvh
