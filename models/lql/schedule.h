// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One course of the LQ-L calculator as plain values: what is given and when
// (dose per fraction, number of fractions, LDR exposure or fractions a day and
// their interval, treatment weekdays, interruptions), with the rules and
// formulas that belong to the schedule alone. The tissue it is given to is
// models/lql/tissue.h; the repair factors, which need both, are the tissue's.

#include <QList>

#include <array>

namespace lql {

struct LqlTissue;

// How a course is given: continuous low dose-rate exposure or fractions.
// Any int converts (a value written from outside is neither of the two).
enum class Delivery : int { Ldr = 0, Fractionated = 1 };

struct LqlSchedule
{
    double dosePerFraction = 0; // Gy
    int fractions = 0;
    Delivery delivery = Delivery::Fractionated;
    double exposureHours = 0; // of an LDR course
    // The choice of fractions a day (0: one, 1: two, 2: three) and the count in
    // use, which is one wherever several do not apply (fractionsPerDayIn).
    int fractionsPerDayChoice = 0;
    int fractionsPerDay = 1;
    double interval = 0; // hours between the fractions of a day
    // The weekdays treated, Sunday first, and how many of them the course
    // counts (the model's count of the ticked days).
    std::array<bool, 7> weekdays{};
    int daysPerWeek = 5;
    int gaps = 0; // treatment days added by interruptions

    // n d.
    double totalDose() const;

    // Several fractions a day take part only for fractionated treatment below
    // both tissues' transition doses. A schedule whose dose per fraction is not
    // given (it follows, per tissue, from its fraction count) is not judged on it.
    bool allowsSeveralFractionsADay(const LqlTissue &organ, const LqlTissue &tumour,
                                    bool dosePerFractionGiven = true) const;
    // The fractions a day given whether several apply: the choice + 1 (saturated
    // at the int range), else 1; and whether the interval between them counts.
    int fractionsPerDayIn(bool applies) const;
    bool intervalCountsIn(bool applies) const;
    // The longest interval the choice leaves in a day: 24 h for one fraction,
    // 12 h for two, 8 h for three.
    double longestInterval() const;

    // Weekday numbers (0 Sunday ... 6 Saturday) of the ticked days, descending.
    QList<int> daysOfWeek() const;
    // Overall time in days of k fractions at the fractions a day and days a
    // week in use (lql::OverallTime).
    long long overallTime(int k) const;
    // Treatment days to count: the fraction days plus the interruptions
    // (lql::IrradiationDays).
    int irradiationDays() const;
};

} // namespace lql
