// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/lql/calendar.h"

#include <QtTest>

#include <limits>

namespace {

// Sunday is 0 and Monday is 1. The descending order matters because daysOfWeekDescending compares
// lists element by element.
const QList<int> kWeekdays{5, 4, 3, 2, 1};
const QDate kMonday(2026, 1, 5);

// The course counted one day at a time, as a person would on a calendar.
QDate countDayByDay(const QDate &start, int irradiationDays, const QList<int> &daysOfWeek)
{
    // Starting one day early lets the first pass test the start date itself, and makes a count of
    // zero or less return the day before the start.
    QDate date = start.addDays(-1);
    int remaining = irradiationDays;
    // Without at least one entry from 0 to 6 a positive count would never run down, so callers
    // must pass a list that can match.
    while (remaining > 0) {
        date = date.addDays(1);
        // There is no break after a match, so a weekday listed twice takes two off the same date
        // and can carry the count below zero. Qt numbers Sunday 7, which the modulo turns into 0.
        for (int day : daysOfWeek)
            if (date.dayOfWeek() % 7 == day)
                --remaining;
    }
    return date;
}

// Bit n selects weekday n, so 62 (binary 0111110) gives {5, 4, 3, 2, 1}.
QList<int> fromMask(int mask)
{
    QList<int> days;
    for (int n = 6; n >= 0; --n)
        if (mask & (1 << n))
            days << n;
    return days;
}

} // namespace

// Checks the calendar functions in two ways: fixed tables for the edges, and an exhaustive
// comparison with countDayByDay for ordinary courses. QtTest feeds each row of a _data slot to the
// slot of the same name.
class TestLqlCalendar : public QObject
{
    Q_OBJECT

private slots:
    void irradiationDays_data()
    {
        QTest::addColumn<int>("fractions");
        QTest::addColumn<int>("perDay");
        QTest::addColumn<int>("gaps");
        QTest::addColumn<int>("expected");
        const int max = std::numeric_limits<int>::max();
        const int min = std::numeric_limits<int>::min();
        QTest::newRow("5 fractions, 1 a day") << 5 << 1 << 0 << 5;
        // A started day counts as a whole one: 5 / 2 = 2.5 becomes 3.
        QTest::newRow("5 fractions, 2 a day") << 5 << 2 << 0 << 3;
        QTest::newRow("5 fractions, 3 a day") << 5 << 3 << 0 << 2;
        QTest::newRow("6 fractions, 3 a day") << 6 << 3 << 0 << 2;
        QTest::newRow("gaps add days") << 5 << 1 << 2 << 7;
        // The gaps are added without a floor at zero: 5 - 7 = -2.
        QTest::newRow("negative gaps") << 5 << 1 << -7 << -2;
        // Rounding is upward, not away from zero: -2.5 becomes -2, while -5 / -2 = 2.5 becomes 3.
        QTest::newRow("mixed signs round toward zero") << -5 << 2 << 0 << -2;
        QTest::newRow("both negative round up") << -5 << -2 << 0 << 3;
        // Zero fractions a day adds no treatment days instead of dividing, which leaves the one
        // gap day.
        QTest::newRow("no fractions a day") << 5 << 0 << 1 << 1;
        QTest::newRow("saturates above") << max << 1 << max << max;
        QTest::newRow("saturates below") << min << 1 << min << min;
        // The quotient is 2^31, one more than an int can hold, so the result is clamped even with
        // no gaps.
        QTest::newRow("smallest over -1") << min << -1 << 0 << max;
    }
    void irradiationDays()
    {
        QFETCH(int, fractions);
        QFETCH(int, perDay);
        QFETCH(int, gaps);
        QFETCH(int, expected);
        QCOMPARE(lql::IrradiationDays(fractions, perDay, gaps), expected);
    }

    // The days column counts both the start and the end date, and weeks is that count over 7,
    // unrounded. From Friday 9 January, five weekdays are the 9th and the 12th to 15th: 7 days, 1
    // week.
    void course_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("irradiationDays");
        QTest::addColumn<QList<int>>("daysOfWeek");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("days");
        QTest::addColumn<float>("weeks");
        QTest::newRow("Monday, 5 days") << kMonday << 5 << kWeekdays << QDate(2026, 1, 9) << 5 << 5.0f / 7.0f;
        QTest::newRow("Friday, 5 days") << QDate(2026, 1, 9) << 5 << kWeekdays << QDate(2026, 1, 15) << 7 << 1.0f;
        QTest::newRow("Monday, 25 days") << kMonday << 25 << kWeekdays << QDate(2026, 2, 6) << 33 << 33.0f / 7.0f;
        QTest::newRow("Monday, 100 days") << kMonday << 100 << kWeekdays << QDate(2026, 5, 22) << 138
                                          << 138.0f / 7.0f;
        QTest::newRow("Saturday, 1 day") << QDate(2026, 1, 10) << 1 << kWeekdays << QDate(2026, 1, 12) << 3
                                         << 3.0f / 7.0f;
        QTest::newRow("Sunday only, from a Sunday") << QDate(2026, 1, 4) << 1 << QList<int>{0} << QDate(2026, 1, 4)
                                                    << 1 << 1.0f / 7.0f;
        QTest::newRow("a weekday listed twice counts twice") << kMonday << 4 << QList<int>{1, 1} << QDate(2026, 1, 12)
                                                             << 8 << 8.0f / 7.0f;
        // Here 7 is not another name for Sunday. Tuesday alone matches, on 6 and 13 January, so
        // the course spans 9 days.
        QTest::newRow("entries outside 0-6 never match") << kMonday << 2 << QList<int>{-1, 7, 2}
                                                         << QDate(2026, 1, 13) << 9 << 9.0f / 7.0f;
        QTest::newRow("no days: the day before") << kMonday << 0 << kWeekdays << QDate(2026, 1, 4) << 0 << 0.0f;
        QTest::newRow("negative days: the day before") << kMonday << -3 << kWeekdays << QDate(2026, 1, 4) << 0
                                                       << 0.0f;
        QTest::newRow("no weekday selected: no course") << kMonday << 5 << QList<int>{} << QDate() << 0 << 0.0f;
        QTest::newRow("only unknown weekdays: no course") << kMonday << 5 << QList<int>{9} << QDate() << 0 << 0.0f;
        QTest::newRow("invalid start: no course") << QDate() << 5 << kWeekdays << QDate() << 0 << 0.0f;
        // A count of zero takes precedence over the empty weekday list, so the end is the day
        // before and not an invalid date.
        QTest::newRow("no weekday, no days: the day before") << kMonday << 0 << QList<int>{} << QDate(2026, 1, 4)
                                                             << 0 << 0.0f;
        // Whole weeks are skipped at once: about 15 billion days, counted instantly.
        const int max = std::numeric_limits<int>::max();
        // The end date needs 64-bit arithmetic. The true span, 7 * (max - 1) + 1 days, does not
        // fit an int, so days saturates and weeks follows from the saturated value.
        QTest::newRow("largest count, Mondays only") << kMonday << max << QList<int>{1}
                                                     << kMonday.addDays(7LL * (max - 1)) << max << float(max) / 7.0f;
    }
    void course()
    {
        QFETCH(QDate, start);
        QFETCH(int, irradiationDays);
        QFETCH(QList<int>, daysOfWeek);
        QFETCH(QDate, end);
        QFETCH(int, days);
        QFETCH(float, weeks);
        const lql::Course course = lql::TreatmentCourse(start, irradiationDays, daysOfWeek);
        QCOMPARE(course.end, end);
        QCOMPARE(course.days, days);
        QCOMPARE(course.weeks, weeks);
        // A failed QCOMPARE leaves the function, so this guards the index size - 2 below. The last
        // two entries are the start and the end, even when there is no course and the end is
        // invalid.
        QCOMPARE(course.dates.size() >= 2, true);
        QCOMPARE(course.dates.at(course.dates.size() - 2).toDate(), start);
        QCOMPARE(course.dates.last().toDate(), end);
    }

    // Every course the pages can ask for (up to 100 fractions and 50
    // interruptions, any non-empty set of weekdays, any starting weekday) ends
    // where counting day by day ends.
    void sameAsCountingDayByDay()
    {
        for (int offset = 0; offset < 7; ++offset) {
            const QDate start = kMonday.addDays(offset);
            // Mask 0 is left out because countDayByDay would not finish on an empty list.
            for (int mask = 1; mask < 128; ++mask) {
                const QList<int> days = fromMask(mask);
                // 150 is the 100 fractions plus 50 interruptions; -1 and 0 cover the day-before
                // result.
                for (int n = -1; n <= 150; ++n) {
                    const lql::Course course = lql::TreatmentCourse(start, n, days);
                    const QDate expected = countDayByDay(start, n, days);
                    if (course.end != expected)
                        QFAIL(qPrintable(QStringLiteral("start %1, weekdays %2, %3 days: %4 instead of %5")
                                             .arg(start.toString(Qt::ISODate)).arg(mask).arg(n)
                                             .arg(course.end.toString(Qt::ISODate), expected.toString(Qt::ISODate))));
                    // daysTo leaves out the first day, hence the + 1. For an end on the day before
                    // the start this gives -1 + 1 = 0.
                    QCOMPARE(course.days, int(start.daysTo(expected)) + 1);
                }
            }
        }
    }

    void datesListEveryDayThenStartAndEnd()
    {
        const QDate first(2026, 1, 1); // a Thursday
        const lql::Course course = lql::TreatmentCourse(first, 3, QList<int>{0, 1, 2, 3, 4, 5, 6});
        const QVariantList expected{first, QDate(2026, 1, 2), QDate(2026, 1, 3), first, QDate(2026, 1, 3)};
        QCOMPARE(course.dates, expected);
        // With no irradiation days nothing is listed ahead of the trailing pair.
        const lql::Course empty = lql::TreatmentCourse(first, 0, kWeekdays);
        QCOMPARE(empty.dates, (QVariantList{first, first.addDays(-1)}));
    }

    // A course too long to list keeps the list to its two trailing entries.
    void datesBounded()
    {
        const QList<int> everyDay{6, 5, 4, 3, 2, 1, 0};
        const int longest = int(lql::kMaxListedCourseDays);
        // The limit itself is still listed in full: one entry per day plus the trailing start and
        // end.
        QCOMPARE(lql::TreatmentCourse(kMonday, longest, everyDay).dates.size(), longest + 2);
        const lql::Course tooLong = lql::TreatmentCourse(kMonday, longest + 1, everyDay);
        // One day over the limit drops the whole daily list instead of cutting it short, while the
        // end and the day count stay exact.
        QCOMPARE(tooLong.dates, (QVariantList{kMonday, kMonday.addDays(longest)}));
        QCOMPARE(tooLong.days, longest + 1);
    }

    // The first argument stands for Sunday (0) and the last for Saturday (6), yet the result runs
    // from high to low.
    void daysOfWeekDescending()
    {
        QCOMPARE(lql::DaysOfWeek(false, true, true, true, true, true, false), kWeekdays);
        QCOMPARE(lql::DaysOfWeek(false, true, true, true, true, true, true), (QList<int>{6, 5, 4, 3, 2, 1}));
        QCOMPARE(lql::DaysOfWeek(true, false, false, false, false, false, false), QList<int>{0});
        QCOMPARE(lql::DaysOfWeek(false, false, false, false, false, false, false), QList<int>{});
    }
};

// Supplies a main() without a GUI application. The moc include after it is needed because a
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestLqlCalendar)
#include "tst_lqlcalendar.moc"
