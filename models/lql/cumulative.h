// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Biologically effective doses of whole courses, for summing courses to an
// organ and for comparing ways of making up missed treatment days. Built on
// the LQ-L core (models/lql/formulas.h): the linear-quadratic relation below
// the transition dose and the linear tail from it on, full repair between
// fractions unless a repair factor says otherwise. A tissue is the LQ-L
// calculator's tissue part (models/lql/tissue.h), of which these read the
// three LQ-L parameters.

#include "models/lql/tissue.h"

namespace lql {

// BED of n fractions of d Gy, repair factor H between fractions given the same day
// (0: complete repair), no repopulation: lql::BedNoRepopulation with g = 1.
double CourseBed(const LqlTissue &tissue, double d, double n, double H = 0);

// BED of one Gy given in 2 Gy fractions: EQD2 = BED / this.
double BedPerGyIn2GyFractions(const LqlTissue &tissue);

// The dose per fraction whose single-fraction BED (complete repair) is `bed`:
// the inverse of CourseBed(tissue, d, 1). NaN where no dose gives it (a
// negative BED, or a BED above the transition dose's with no linear tail).
double DosePerFractionForBed(const LqlTissue &tissue, double bed);

// BED taken off a tumour by repopulation over an overall time of T days:
// dprol (T - Tk) after the kick-off time Tk, as lql::BedCancer takes it.
double RepopulationLoss(double T, double kickOffTime, double doseRecoveredPerDay);

// Plain linear-quadratic BED, n d (1 + d / (alpha/beta)).
double LqBed(double d, double n, double alphaBeta);

} // namespace lql
