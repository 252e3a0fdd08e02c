// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/lql/calendar.h"

#include <array>
#include <limits>

namespace lql {

namespace {

// A plain conversion of an out-of-range long long would not keep the sign or size of the count, so
// the value is held at the nearest int limit and converted only once it fits.
int saturate(long long value)
{
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(value);
}

// The result indexes perWeekday, so it must be 0 to 6 with Sunday as 0. The date has to be valid:
// Qt returns 0 for an invalid one, which would pass for a Sunday.
int weekdayNumber(const QDate &date)
{
    return date.dayOfWeek() % 7; // Qt counts Monday 1 ... Sunday 7
}

// course.end is still the null date here, so the list holds the start and a null date while days
// and weeks keep their zeros.
Course noCourse(const QDate &start)
{
    Course course;
    course.dates << start << course.end;
    return course;
}

} // namespace

int IrradiationDays(int fractions, int fractionsPerDay, int gaps)
{
    long long quotient = 0;
    if (fractionsPerDay != 0) {
        const long long f = fractions;
        const long long m = fractionsPerDay;
        quotient = f / m;
        // Division truncates toward zero, so only a positive quotient needs the step up: 7 / 2
        // gives 3 and becomes 4, while -7 / 2 gives -3, already the ceiling.
        if (f % m != 0 && (f > 0) == (m > 0))
            ++quotient;
    }
    return saturate(quotient + gaps);
}

Course TreatmentCourse(const QDate &start, int irradiationDays, const QList<int> &daysOfWeek)
{
    if (!start.isValid())
        return noCourse(start);

    // The walk adds a day before it counts, so it begins one day early and the start date itself
    // can be the first treatment day.
    QDate date = start.addDays(-1);
    if (irradiationDays > 0) {
        std::array<long long, 7> perWeekday{};
        for (int entry : daysOfWeek)
            if (entry >= 0 && entry <= 6)
                ++perWeekday[size_t(entry)];
        long long perWeek = 0;
        for (long long n : perWeekday)
            perWeek += n;
        if (perWeek == 0)
            return noCourse(start);

        // Every whole week removes perWeek from the count; skip all weeks that
        // leave at least one day to count, then walk the last (at most 7) days.
        const long long remaining = irradiationDays;
        // Taking 1 off first keeps left between 1 and perWeek. With 17 days at 5 a week, weeks is
        // 16 / 5 = 3 and left is 2; from a Monday the walk ends on the Tuesday of the fourth week.
        const long long weeks = (remaining - 1) / perWeek;
        long long left = remaining - weeks * perWeek;
        date = date.addDays(7 * weeks);
        while (left > 0 && date.isValid()) {
            date = date.addDays(1);
            // Repeated entries can take left below zero, which is why the loop tests for more than
            // 0 and not for equality.
            left -= perWeekday[size_t(weekdayNumber(date))];
        }
    }
    if (!date.isValid())
        return noCourse(start);

    Course course;
    course.end = date;
    const long long span = start.daysTo(date) + 1;
    course.days = saturate(span);
    course.weeks = float(course.days) / 7.0f;
    if (span > 0 && span <= kMaxListedCourseDays) {
        course.dates.reserve(int(span) + 2);
        for (long long i = 0; i < span; ++i)
            course.dates << start.addDays(i);
    }
    course.dates << start << date;
    return course;
}

QList<int> DaysOfWeek(bool sunday, bool monday, bool tuesday, bool wednesday, bool thursday, bool friday,
                      bool saturday)
{
    const bool on[7] = {sunday, monday, tuesday, wednesday, thursday, friday, saturday};
    QList<int> days;
    for (int n = 6; n >= 0; --n)
        if (on[n])
            days << n;
    return days;
}

} // namespace lql
