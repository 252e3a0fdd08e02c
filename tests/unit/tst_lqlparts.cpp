// SPDX-License-Identifier: GPL-3.0-or-later
// The LQ-L calculator's two parts on their own: a tissue (models/lql/tissue.h)
// and a schedule (models/lql/schedule.h), each with figures worked by hand from
// the published formulas, not taken from the code:
//   - BED = n d (1 + d / (alpha/beta)) and EQD2 = BED / (1 + 2 / (alpha/beta))
//     (Fowler, Br J Radiol 1989; 62:679-694);
//   - the linear tail from the transition dose dt on, BED = n [dt (1 + dt/(a/b))
//     + (gamma/alpha)(d - dt)] (Astrahan, Med Phys 2008; 35:4161-4172);
//   - incomplete repair between m fractions a day, interval t, phi = e^(-mu t):
//     H_m = (2/m) (phi/(1 - phi)) (m - (1 - phi^m)/(1 - phi)) (Thames, Int J
//     Radiat Oncol Biol Phys 1985; 11:1747-1753), entering as d (1 + H_m) / (a/b);
//   - continuous exposure for T hours, x = mu T: g = 2 (x - 1 + e^-x) / x^2
//     (Dale, Br J Radiol 1985; 58:515-528), with mu = ln 2 / T1/2;
//   - repopulation: BED less Dprol (T - Tk) after the kick-off time Tk, with
//     Dprol = ln 2 / (alpha Tpot) (Fowler 1989).
#include "models/lql/schedule.h"
#include "models/lql/tissue.h"

#include <QtTest>

#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(lql::LqlTissue)
Q_DECLARE_METATYPE(lql::LqlSchedule)

namespace {

lql::LqlTissue tissue(double ab, double dt, double ga, double halfTime = 0)
{
    lql::LqlTissue t{ab, dt, ga};
    t.repairHalfTime = halfTime;
    return t;
}

lql::LqlSchedule fractions(double d, int n, int perDay = 1, double interval = 24)
{
    lql::LqlSchedule s;
    s.dosePerFraction = d;
    s.fractions = n;
    s.fractionsPerDayChoice = perDay - 1;
    s.fractionsPerDay = perDay;
    s.interval = interval;
    return s;
}

lql::LqlSchedule ldr(double hours)
{
    lql::LqlSchedule s;
    s.delivery = lql::Delivery::Ldr;
    s.exposureHours = hours;
    return s;
}

bool near(double actual, double expected, double tolerance)
{
    return std::fabs(actual - expected) <= tolerance;
}

} // namespace

class TestLqlParts : public QObject
{
    Q_OBJECT

private slots:
    // ------------------------------------------------------------ tissue

    void repairFactors_data()
    {
        QTest::addColumn<double>("halfTime");
        QTest::addColumn<lql::LqlSchedule>("schedule");
        QTest::addColumn<double>("H");
        QTest::addColumn<double>("g");

        // Two fractions 6 h apart, T1/2 6 h: phi = 1/2, H_2 = (2/2)(1)(2 - 0.75/0.5) = 0.5.
        QTest::newRow("two a day, interval = half time") << 6.0 << fractions(1.5, 40, 2, 6) << 0.5 << 1.0;
        // Three fractions 8 h apart, T1/2 4 h: phi = 1/4,
        // H_3 = (2/3)(1/3)(3 - (63/64)/(3/4)) = (2/9)(1.6875) = 0.375.
        QTest::newRow("three a day") << 4.0 << fractions(1.0, 60, 3, 8) << 0.375 << 1.0;
        // One fraction a day leaves nothing unrepaired, whatever the half time.
        QTest::newRow("one a day") << 6.0 << fractions(2, 30, 1, 6) << 0.0 << 1.0;
        // No half time: repair complete before the next fraction.
        QTest::newRow("no half time") << 0.0 << fractions(1.5, 40, 2, 6) << 0.0 << 1.0;
        // LDR for T = T1/2: x = ln 2, g = 2 (ln 2 - 1 + 1/2) / (ln 2)^2 = 0.8040211.
        QTest::newRow("LDR, T = T1/2") << 1.5 << ldr(1.5) << 0.0 << 0.8040211;
        // LDR for 24 h, T1/2 1.5 h: x = 16 ln 2 = 11.090355, e^-x = 2^-16,
        // g = 2 (11.090355 - 1 + 0.0000153) / 122.99597 = 0.1640764.
        QTest::newRow("LDR, 24 h") << 1.5 << ldr(24) << 0.0 << 0.1640764;
        // LDR with no half time: no repair term (g = 1).
        QTest::newRow("LDR, no half time") << 0.0 << ldr(24) << 0.0 << 1.0;
    }

    void repairFactors()
    {
        QFETCH(double, halfTime);
        QFETCH(lql::LqlSchedule, schedule);
        QFETCH(double, H);
        QFETCH(double, g);
        const lql::LqlTissue t = tissue(3, 10, 5, halfTime);
        const double actualH = t.fracRepairFactor(schedule);
        const double actualG = t.curieRepairFactor(schedule);
        QVERIFY2(near(actualH, H, 5e-8), qPrintable(QString::number(actualH, 'g', 12)));
        QVERIFY2(near(actualG, g, 5e-8), qPrintable(QString::number(actualG, 'g', 12)));
    }

    void bed_data()
    {
        QTest::addColumn<lql::LqlTissue>("tissue");
        QTest::addColumn<double>("d");
        QTest::addColumn<double>("n");
        QTest::addColumn<double>("H");
        QTest::addColumn<double>("T");
        QTest::addColumn<double>("bed");

        const lql::LqlTissue late = tissue(3, 10, 5);
        // 30 x 2 Gy, alpha/beta 3: 60 (1 + 2/3) = 100.
        QTest::newRow("LQ, 30 x 2 Gy, a/b 3") << late << 2.0 << 30.0 << 0.0 << 40.0 << 100.0;
        // The same with H = 0.5: 60 (1 + 2 (1.5) / 3) = 120.
        QTest::newRow("LQ, incomplete repair H = 0.5") << late << 2.0 << 30.0 << 0.5 << 40.0 << 120.0;
        // 3 x 12 Gy above dt = 10: 3 [10 (1 + 10/3) + 5 (12 - 10)] = 3 (43.333 + 10) = 160.
        QTest::newRow("linear tail, 3 x 12 Gy") << late << 12.0 << 3.0 << 0.0 << 7.0 << 160.0;
        // At dt itself the tail starts: 1 x 10 Gy = 10 (1 + 10/3) = 43.333.
        QTest::newRow("at the transition dose") << late << 10.0 << 1.0 << 0.0 << 0.0 << 130.0 / 3;

        // An organ repopulates from the first day: 100 - 0.3 (40) = 88.
        lql::LqlTissue organ = late;
        organ.repopulation = true;
        organ.doseRecoveredPerDay = 0.3;
        QTest::newRow("organ, repopulation over 40 d") << organ << 2.0 << 30.0 << 0.0 << 40.0 << 88.0;
        // Switched off, the recovered dose does not count.
        organ.repopulation = false;
        QTest::newRow("organ, repopulation off") << organ << 2.0 << 30.0 << 0.0 << 40.0 << 100.0;

        // A tumour (a/b 10) only after Tk = 28 d: 35 x 2 Gy = 70 (1.2) = 84,
        // over 46 d less 0.9 (46 - 28) = 16.2: 67.8; over 28 d nothing is taken off.
        lql::LqlTissue tumour = tissue(10, 20, 5);
        tumour.tumour = true;
        tumour.repopulation = true;
        tumour.doseRecoveredPerDay = 0.9;
        tumour.kickOffTime = 28;
        QTest::newRow("tumour, 18 d past kick-off") << tumour << 2.0 << 35.0 << 0.0 << 46.0 << 67.8;
        QTest::newRow("tumour, before kick-off") << tumour << 2.0 << 35.0 << 0.0 << 28.0 << 84.0;
        // A loss larger than the BED gives 0, never a negative BED: 5 x 2 Gy = 12, less 0.9 (100 - 28).
        QTest::newRow("tumour, loss beyond the BED") << tumour << 2.0 << 5.0 << 0.0 << 100.0 << 0.0;
    }

    void bed()
    {
        QFETCH(lql::LqlTissue, tissue);
        QFETCH(double, d);
        QFETCH(double, n);
        QFETCH(double, H);
        QFETCH(double, T);
        QFETCH(double, bed);
        const double actual = lql::Bed(tissue, d, float(n), H, 1.0, float(T));
        QVERIFY2(near(actual, bed, 1e-6), qPrintable(QString::number(actual, 'g', 12)));
    }

    // The textbook figures carry no time factor and no linear tail, whatever the
    // tissue's transition dose and repopulation.
    void plainFigures_data()
    {
        QTest::addColumn<double>("ab");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("d");
        QTest::addColumn<double>("bed");
        QTest::addColumn<double>("eqd2");

        // 30 x 2 Gy, a/b 10: BED 60 (1.2) = 72, EQD2 72 / 1.2 = 60.
        QTest::newRow("30 x 2 Gy, a/b 10") << 10.0 << 60.0 << 2.0 << 72.0 << 60.0;
        // 25 x 3 Gy, a/b 3: BED 75 (2) = 150, EQD2 150 / (5/3) = 90.
        QTest::newRow("25 x 3 Gy, a/b 3") << 3.0 << 75.0 << 3.0 << 150.0 << 90.0;
        // 5 x 8 Gy, a/b 2 (beyond the organ's dt 6, no tail here): 40 (5) = 200, EQD2 200 / 2 = 100.
        QTest::newRow("5 x 8 Gy, a/b 2") << 2.0 << 40.0 << 8.0 << 200.0 << 100.0;
    }

    void plainFigures()
    {
        QFETCH(double, ab);
        QFETCH(double, total);
        QFETCH(double, d);
        QFETCH(double, bed);
        QFETCH(double, eqd2);
        lql::LqlTissue t = tissue(ab, 6, 5);
        t.repopulation = true;
        t.doseRecoveredPerDay = 0.5;
        QVERIFY(near(t.plainBed(total, d), bed, 1e-9));
        QVERIFY(near(t.plainEqd2(bed), eqd2, 1e-9));
    }

    // The dose a tumour recovers a day, K = ln 2 / (alpha Tpot) (Fowler 1989), at
    // most 0.5 Gy/d, and 0.3 Gy/d for the three sites the library fixes it for.
    void proliferationDosePerDay_data()
    {
        QTest::addColumn<double>("alpha");
        QTest::addColumn<double>("tpot");
        QTest::addColumn<QString>("site");
        QTest::addColumn<double>("dprol");
        // 0.6931472 / (0.3 x 5) = 0.4620981.
        QTest::newRow("alpha 0.3, Tpot 5 d") << 0.3 << 5.0 << "Standard Tumor" << 0.4620981;
        // 0.6931472 / (0.35 x 3) = 0.660140: above the cap.
        QTest::newRow("alpha 0.35, Tpot 3 d: capped") << 0.35 << 3.0 << "Standard Tumor" << 0.5;
        QTest::newRow("no alpha: none") << 0.0 << 3.0 << "Standard Tumor" << 0.0;
        QTest::newRow("breast") << 0.3 << 5.0 << "Breast (C50)" << 0.3;
        QTest::newRow("melanoma") << 0.35 << 3.0 << "Melanoma (C43)" << 0.3;
        QTest::newRow("glioblastoma") << 0.0 << 0.0 << "Glioblastoma (C71.9)" << 0.3;
    }

    void proliferationDosePerDay()
    {
        QFETCH(double, alpha);
        QFETCH(double, tpot);
        QFETCH(QString, site);
        QFETCH(double, dprol);
        lql::LqlTissue t = tissue(10, 20, 5);
        t.tumour = true;
        t.alpha = alpha;
        t.potentialDoublingTime = tpot;
        QVERIFY2(near(t.proliferationDosePerDay(site), dprol, 5e-8),
                 qPrintable(QString::number(t.proliferationDosePerDay(site), 'g', 12)));
    }

    void linearAt()
    {
        const lql::LqlTissue t = tissue(3, 10, 5);
        QVERIFY(!t.linearAt(9.99));
        QVERIFY(t.linearAt(10));
        QVERIFY(t.linearAt(12));
    }

    // ------------------------------------------------------------ schedule

    void totalDose()
    {
        QCOMPARE(fractions(2, 30).totalDose(), 60.0);
        QCOMPARE(fractions(1.8, 25).totalDose(), 1.8 * 25);
    }

    void severalFractionsADay_data()
    {
        QTest::addColumn<lql::LqlSchedule>("schedule");
        QTest::addColumn<bool>("dosePerFractionGiven");
        QTest::addColumn<bool>("allowed");
        // Organ dt 10 Gy, tumour dt 20 Gy.
        QTest::newRow("1.2 Gy: below both") << fractions(1.2, 60, 2) << true << true;
        QTest::newRow("15 Gy: above the organ's") << fractions(15, 3, 2) << true << false;
        QTest::newRow("10 Gy: at the organ's") << fractions(10, 3, 2) << true << false;
        QTest::newRow("25 Gy: above both") << fractions(25, 1, 2) << true << false;
        QTest::newRow("dose per fraction not given") << fractions(15, 3, 2) << false << true;
        QTest::newRow("LDR") << ldr(24) << true << false;
        QTest::newRow("LDR, dose per fraction not given") << ldr(24) << false << false;
    }

    void severalFractionsADay()
    {
        QFETCH(lql::LqlSchedule, schedule);
        QFETCH(bool, dosePerFractionGiven);
        QFETCH(bool, allowed);
        QCOMPARE(schedule.allowsSeveralFractionsADay(tissue(3, 10, 5), tissue(10, 20, 5), dosePerFractionGiven),
                 allowed);
    }

    void fractionsPerDayInUse()
    {
        lql::LqlSchedule s;
        for (int choice = 0; choice < 3; ++choice) {
            s.fractionsPerDayChoice = choice;
            QCOMPARE(s.fractionsPerDayIn(true), choice + 1);
            QCOMPARE(s.fractionsPerDayIn(false), 1);
            QCOMPARE(s.intervalCountsIn(true), choice > 0);
            QCOMPARE(s.intervalCountsIn(false), false);
        }
        // The longest interval is the day shared out: 24, 12 and 8 h.
        const double longest[] = {24, 12, 8};
        for (int choice = 0; choice < 3; ++choice) {
            s.fractionsPerDayChoice = choice;
            QCOMPARE(s.longestInterval(), longest[choice]);
        }
        // A choice written from outside saturates instead of overflowing.
        s.fractionsPerDayChoice = std::numeric_limits<int>::max();
        QCOMPARE(s.fractionsPerDayIn(true), std::numeric_limits<int>::max());
    }

    void weekdays()
    {
        lql::LqlSchedule s;
        s.weekdays = {false, true, true, true, true, true, false};
        QCOMPARE(s.daysOfWeek(), (QList<int>{5, 4, 3, 2, 1}));
        s.weekdays = {true, false, false, false, false, false, true};
        QCOMPARE(s.daysOfWeek(), (QList<int>{6, 0}));
        s.weekdays = {};
        QVERIFY(s.daysOfWeek().isEmpty());
    }

    // Overall time of k fractions at m a day and w days a week: the whole days
    // of treatment k / m, spread over weeks of 7 calendar days, ((k div m) 7) div w.
    void overallTime_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("perDay");
        QTest::addColumn<int>("daysPerWeek");
        QTest::addColumn<long long>("days");
        QTest::newRow("30 F, 1/d, 5 d/wk: 30 (7) / 5 = 42") << 30 << 1 << 5 << 42LL;
        QTest::newRow("30 F, 2/d, 5 d/wk: 15 (7) / 5 = 21") << 30 << 2 << 5 << 21LL;
        QTest::newRow("30 F, 1/d, 7 d/wk: 30") << 30 << 1 << 7 << 30LL;
        QTest::newRow("17 F, 1/d, 5 d/wk: 119 / 5 = 23.8, 23") << 17 << 1 << 5 << 23LL;
        QTest::newRow("no treatment day: no time") << 30 << 1 << 0 << 0LL;
    }

    void overallTime()
    {
        QFETCH(int, k);
        QFETCH(int, perDay);
        QFETCH(int, daysPerWeek);
        QFETCH(long long, days);
        lql::LqlSchedule s = fractions(2, k, perDay);
        s.daysPerWeek = daysPerWeek;
        QCOMPARE(s.overallTime(k), days);
    }

    // Treatment days: the fractions shared out over the fractions a day (a part
    // day counts whole), plus the days lost to interruptions.
    void irradiationDays()
    {
        lql::LqlSchedule s = fractions(1.5, 30, 2);
        s.gaps = 3;
        QCOMPARE(s.irradiationDays(), 15 + 3);
        s = fractions(1.5, 31, 2);
        QCOMPARE(s.irradiationDays(), 16);
        s = fractions(2, 30, 1);
        QCOMPARE(s.irradiationDays(), 30);
    }
};

QTEST_APPLESS_MAIN(TestLqlParts)
#include "tst_lqlparts.moc"
