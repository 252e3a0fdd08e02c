// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/lql/tissue.h"

#include "models/lql/formulas.h"

namespace lql {

// Feeds a tissue's parameters and a schedule's timing into the shared LQ-L formulas, after
// settling the cases where no repair correction applies; the factors g and H found here are what
// Bed expects as arguments.
double LqlTissue::curieRepairFactor(const LqlSchedule &schedule) const
{
    if (schedule.delivery == Delivery::Ldr && repairHalfTime > 0)
        return CurieRepairFactor(schedule.exposureHours, repairHalfTime);
    return 1.0;
}

double LqlTissue::fracRepairFactor(const LqlSchedule &schedule) const
{
    // A half time of zero (of either sign) is repair complete before the next
    // fraction: ln 2 / -0 would otherwise make the factor NaN.
    if (schedule.fractionsPerDay == 1 || !(repairHalfTime > 0))
        return 0.0;
    return FracRepairFactor(schedule.fractionsPerDay, schedule.interval, repairHalfTime);
}

double LqlTissue::proliferationDosePerDay(const QString &site) const
{
    return TumorDoseRecoveredPerDay(alpha, potentialDoublingTime, site);
}

double LqlTissue::plainBed(double totalDose, double d) const
{
    return totalDose * (1.0 + d / alphaBeta);
}

double LqlTissue::plainEqd2(double bed) const
{
    // Inverts plainBed for 2 Gy fractions: with alpha/beta 10, 70 Gy in 2 Gy fractions has a BED
    // of 70 * 1.2 = 84, and 84 / 1.2 gives 70 again. Both need an alphaBeta other than zero.
    return bed / (1.0 + 2.0 / alphaBeta);
}

double Bed(const LqlTissue &t, double d, float n, double H, double g, float T)
{
    if (t.tumour)
        return BedCancer(d, float(t.transitionDose), n, float(t.alphaBeta), H, g, T, float(t.kickOffTime),
                         float(t.gammaAlpha), float(t.doseRecoveredPerDay), t.repopulation);
    return BedOar(d, float(t.transitionDose), n, float(t.alphaBeta), H, g, T, float(t.gammaAlpha),
                  float(t.doseRecoveredPerDay), t.repopulation);
}

} // namespace lql
