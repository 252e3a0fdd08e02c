// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The prescription's treatment calendar: from the first day, the number of
// treatment days and the weekdays treated, the last day of the course, its
// length in days and weeks, and the dates the calendar page highlights.

#include <QDate>
#include <QList>
#include <QVariantList>

namespace lql {

// Treatment days to count: ceil(fractions / fractionsPerDay) + gaps, with the
// quotient rounded up only when the operands have the same sign. Counted in 64
// bits and saturated to the int range; a fractionsPerDay of 0 (an out-of-range
// selection written from outside) gives a quotient of 0.
int IrradiationDays(int fractions, int fractionsPerDay, int gaps);

// Longest course, in calendar days, whose every date is listed for the
// calendar page. The pages allow at most about 700 days; past this bound only
// the first and last day are listed, so a runaway input cannot exhaust memory.
constexpr long long kMaxListedCourseDays = 10000;

struct Course
{
    QDate end;           // last treatment day; null when there is no course
    int days = 0;        // calendar days from start to end, both included
    float weeks = 0;     // days / 7 in single precision
    QVariantList dates;  // every date from start to end, then start and end again
};

// Counts `irradiationDays` treatment days from `start`: each day whose weekday
// number (0 Sunday ... 6 Saturday) equals an entry of `daysOfWeek` counts once
// per matching entry. Whole weeks are skipped at once, so the time does not
// depend on the length of the course.
//
// - irradiationDays <= 0: the course ends the day before it starts (days 0).
// - No entry of daysOfWeek names a weekday, an invalid start, or an end beyond
//   the calendar's range: no day can ever be counted, so there is no course:
//   a null end date, 0 days and weeks, and only start and end in `dates`.
Course TreatmentCourse(const QDate &start, int irradiationDays, const QList<int> &daysOfWeek);

// Weekday numbers (0 Sunday ... 6 Saturday) of the flags that are on, descending.
QList<int> DaysOfWeek(bool sunday, bool monday, bool tuesday, bool wednesday, bool thursday, bool friday,
                      bool saturday);

} // namespace lql
