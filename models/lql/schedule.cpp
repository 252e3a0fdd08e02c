// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/lql/schedule.h"

#include "models/lql/calendar.h"
#include "models/lql/formulas.h"
#include "models/lql/tissue.h"

#include <limits>

namespace lql {

// Answers what a course can settle without knowing repair or repopulation: its total dose, whether
// several fractions a day take part and how many, and its treatment days and overall time, which
// the shared calendar functions count from the stored fields.
double LqlSchedule::totalDose() const
{
    return dosePerFraction * fractions;
}

bool LqlSchedule::allowsSeveralFractionsADay(const LqlTissue &organ, const LqlTissue &tumour,
                                             bool dosePerFractionGiven) const
{
    // The comparisons are strict because a dose equal to the transition dose already lies on the
    // linear tail (LqlTissue::linearAt): 6 Gy with transition doses of 6 and 10 Gy gives false.
    return delivery == Delivery::Fractionated
           && (!dosePerFractionGiven
               || (dosePerFraction < tumour.transitionDose && dosePerFraction < organ.transitionDose));
}

int LqlSchedule::fractionsPerDayIn(bool applies) const
{
    if (!applies)
        return 1;
    return fractionsPerDayChoice == std::numeric_limits<int>::max() ? fractionsPerDayChoice
                                                                    : fractionsPerDayChoice + 1;
}

bool LqlSchedule::intervalCountsIn(bool applies) const
{
    return applies && fractionsPerDayChoice != 0;
}

double LqlSchedule::longestInterval() const
{
    return fractionsPerDayChoice == 2 ? 8 : fractionsPerDayChoice == 1 ? 12 : 24;
}

QList<int> LqlSchedule::daysOfWeek() const
{
    return DaysOfWeek(weekdays[0], weekdays[1], weekdays[2], weekdays[3], weekdays[4], weekdays[5], weekdays[6]);
}

long long LqlSchedule::overallTime(int k) const
{
    return OverallTime(k, fractionsPerDay, daysPerWeek);
}

int LqlSchedule::irradiationDays() const
{
    return IrradiationDays(fractions, fractionsPerDay, gaps);
}

} // namespace lql
