// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/lql/cumulative.h"

#include "models/lql/formulas.h"

#include <cmath>
#include <limits>

namespace lql {

double CourseBed(const LqlTissue &tissue, double d, double n, double H)
{
    return BedNoRepopulation(d, tissue.transitionDose, n, tissue.alphaBeta, H, 1.0, tissue.gammaAlpha);
}

double BedPerGyIn2GyFractions(const LqlTissue &tissue)
{
    return CourseBed(tissue, 2.0, 1.0) / 2.0;
}

double DosePerFractionForBed(const LqlTissue &tissue, double bed)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double ab = tissue.alphaBeta;
    const double dt = tissue.transitionDose;
    if (!(bed >= 0) || !(ab > 0))
        return nan;
    // Below the transition dose: d (1 + d / ab) = bed, the positive root.
    const double lq = ab / 2.0 * (std::sqrt(1.0 + 4.0 * bed / ab) - 1.0);
    if (lq < dt)
        return lq;
    // From it on the linear tail: dt (1 + dt / ab) + ga (d - dt) = bed.
    const double atTransition = dt * (1.0 + dt / ab);
    if (!(tissue.gammaAlpha > 0))
        return bed == atTransition ? dt : nan;
    return dt + (bed - atTransition) / tissue.gammaAlpha;
}

double RepopulationLoss(double T, double kickOffTime, double doseRecoveredPerDay)
{
    const double t = T - kickOffTime;
    return Heaviside(t) * doseRecoveredPerDay * t;
}

double LqBed(double d, double n, double alphaBeta)
{
    return n * d * (1.0 + d / alphaBeta);
}

} // namespace lql
