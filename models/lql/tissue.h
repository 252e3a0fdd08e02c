// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One tissue of the LQ-L model as plain values: its linear-quadratic-linear
// parameters, its repair half time and its repopulation, with the formulas
// that belong to the tissue. The course it is given is models/lql/schedule.h.
//
// The LQ-L calculator holds these values in single precision; each is kept
// here as the double of that float, so the formulas see what they always saw.

#include "models/lql/schedule.h"

#include <QString>

namespace lql {

struct LqlTissue
{
    // The LQ-L parameters come first: {alphaBeta, transitionDose, gammaAlpha}
    // is a tissue of complete repair and no repopulation (re-irradiation,
    // treatment gaps).
    double alphaBeta = 0;
    double transitionDose = 0; // Gy per fraction: LQ below it, linear from it on
    double gammaAlpha = 0;     // slope of the linear tail
    // Hours; 0 (or below): repair is complete before the next fraction.
    double repairHalfTime = 0;
    // A tumour repopulates only after its kick-off time, an organ from the first
    // day (its kick-off time is kept, and no formula reads it).
    bool tumour = false;
    bool repopulation = false;
    double doseRecoveredPerDay = 0; // Gy/d
    double kickOffTime = 0;         // days
    // The kinetics a tumour's dose recovered per day follows: log cell kill
    // per Gy (alpha) and potential doubling time in days.
    double alpha = 0;
    double potentialDoublingTime = 0;

    // g: incomplete repair during the schedule's LDR exposure,
    // 2(x - 1 + e^-x)/x^2 with x = (ln 2 / T1/2) T; 1 for fractions or no half time.
    double curieRepairFactor(const LqlSchedule &schedule) const;
    // H: unrepaired damage between the schedule's fractions of a day (as many as
    // it has in use, the interval apart); 0 for one a day or no half time.
    double fracRepairFactor(const LqlSchedule &schedule) const;

    // A tumour's dose recovered per day by its proliferation, for the library
    // site `site`: lql::TumorDoseRecoveredPerDay of alpha and Tpot.
    double proliferationDosePerDay(const QString &site) const;

    // Whether d Gy per fraction lies on the linear tail.
    bool linearAt(double d) const { return d >= transitionDose; }

    // The textbook figures, no time factor, no repair, no linear tail:
    // BED = D (1 + d / (alpha/beta)) for a total dose D in d Gy fractions, and
    // EQD2 = BED / (1 + 2 / (alpha/beta)).
    double plainBed(double totalDose, double d) const;
    double plainEqd2(double bed) const;
};

// The tissue's BED of n fractions of d Gy with repair factors H and g over an
// overall time of T days: lql::BedOar for an organ, lql::BedCancer for a
// tumour. n and T are taken in single precision, as the calculator holds them.
double Bed(const LqlTissue &t, double d, float n, double H, double g, float T);

} // namespace lql
