// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The absolute-volume dose points planning systems report, and the published
// dose constraints checked against a structure's histogram: a constraint stated
// for another number of fractions is converted to the plan's by the
// linear-quadratic model at the structure's alpha/beta.

#include "models/dvh/constrainttable.h"
#include "models/dvh/formulas.h"

#include <QString>

namespace dvh {

// The lowest dose any volume receives (the first bin holding volume, at its lower edge).
double minDose(const Differential &bins);
// The lowest dose of the hottest `cc` cm³ (D2cc for 2) of a structure of
// `totalCc` cm³, linear between points; not a number without the structure's volume
// or for a volume above it.
double doseAtVolumeCc(const Cumulative &points, double cc, double totalCc);
// The cm³ receiving at least `dose`.
double volumeCcAtDose(const Cumulative &points, double dose, double totalCc);

// The total dose in `toFractions` equal fractions with the same BED as `dose` in
// `fromFractions`, by BED = D (1 + D / (n alpha/beta)). Not a number for a fraction
// count below 1 or alpha/beta not positive.
// `fromFractions` need not be whole: a conventional dose D stands for D / 2 fractions.
double lqEquivalentDose(double dose, double fromFractions, int toFractions, double alphaBeta);

struct PlanFractionation
{
    int fractions = 30;
    // The prescription's dose per fraction: 1.8 to 2 Gy makes the plan conventional,
    // so the conventionally fractionated constraints are stated for it.
    double dosePerFraction = 2;
    double alphaBeta = 3;
    // Constraints stated for another fractionation: converted to the plan's, or
    // offered only where their own fractionation is the plan's.
    bool convert = true;
};

// One constraint against one structure.
struct ConstraintResult
{
    bool applies = false;   // the constraint is for the plan's fractionation, or converted to it
    bool converted = false; // its limit (or dose level) converted
    double limit = 0;       // in the constraint's unit, at the plan's fractionation
    double limitHigh = 0;   // the range's upper end, converted likewise; NaN if none
    double doseLevel = 0;   // a V_x constraint's x in Gy, converted; NaN otherwise
    double value = 0;       // the plan's figure, in the constraint's unit; NaN with a reason
    double margin = 0;      // limit - value: positive inside the limit
    // 1 passed, 0 failed, -1 a risk point or no value.
    int passed = -1;
    bool warning = false; // passed, but within 5 % of the limit; or within a published range
    QString status;       // "passed", "within 5 %", "failed", "within the published range", "risk point", "n/a"
    QString conversion;   // the conversion in words, empty when none
    QString reason;       // why the value is n/a
};

// `points` the physical cumulative histogram, `totalCc` the structure's volume in cm³
// (NaN where the file gives none).
// `bins` the same histogram's bins as the reader gives them (the mean dose's).
ConstraintResult evaluateConstraint(const Constraint &constraint, const Cumulative &points, const Differential &bins,
                                    double totalCc, const PlanFractionation &plan);
// Whether a plan of this fractionation is conventional (1.8 to 2 Gy per fraction).
bool isConventional(const PlanFractionation &plan);

// The TG-263 name a structure's name suggests ("Cord", "SpinalCord", "SC" give
// "SpinalCord"), empty where none is recognised; one of `organs`.
QString proposedOrgan(const QString &structureName, const QStringList &organs);

} // namespace dvh
