// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/dvh/formulas.h"
#include "models/lql/formulas.h"

#include <QtTest>

#include <cmath>
#include <limits>

// QTest data columns hold their cells by meta-type, so a bin list has to be declared to Qt before
// addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(dvh::Differential)
Q_DECLARE_METATYPE(dvh::Cumulative)

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// An expected NaN is met by NaN alone. The reverse case fails as well: with a finite expectation
// and a NaN result the difference is NaN, and NaN <= tolerance is false.
bool near(double actual, double expected, double tolerance)
{
    if (std::isnan(expected))
        return std::isnan(actual);
    return std::fabs(actual - expected) <= tolerance;
}

// A structure at one dose throughout.
dvh::Differential uniform(double dose)
{
    return {{dose, dose, 12.5}};
}

// 100 % at 0 Gy falling to 0 % at 60 Gy in straight steps through 80 % at 20 Gy
// and 20 % at 50 Gy.
const dvh::Cumulative kRamp{{0, 200}, {20, 160}, {50, 40}, {60, 0}};

} // namespace

// The histogram formulas against hand-computed values and the LQ-L page's own.
class TestDvhFormulas : public QObject
{
    Q_OBJECT

private slots:
    void gEudAndNtcp_data()
    {
        QTest::addColumn<dvh::Differential>("bins");
        QTest::addColumn<double>("n");
        QTest::addColumn<double>("td50");
        QTest::addColumn<double>("m");
        QTest::addColumn<double>("gEud");
        QTest::addColumn<double>("ntcp");
        // (0.5 * 30^(1/0.87) + 0.5 * 10^(1/0.87))^0.87, Phi((20.3865 - 24.5) / (0.18 * 24.5))
        QTest::newRow("half 30 Gy, half 10 Gy") << dvh::Differential{{30, 30, 4}, {10, 10, 4}} << 0.87 << 24.5
                                                << 0.18 << 20.3865 << 0.1755;
        // A bin whose dose is no number gives no figure (std::max would have skipped it: 0).
        QTest::newRow("a dose that is no number") << dvh::Differential{{kNaN, kNaN, 1}, {20, 20, 1}} << 0.5 << 30.0
                                                  << 0.2 << kNaN << kNaN;
        QTest::newRow("uniform at TD50") << uniform(70) << 0.1 << 70.0 << 0.12 << 70.0 << 0.5;
        QTest::newRow("uniform, small n") << uniform(45) << 0.01 << 70.0 << 0.12 << 45.0 << 0.0014593;
        // n = 1 is the mean dose: (0.25 * 40 + 0.75 * 20) = 25.
        QTest::newRow("n 1 is the mean") << dvh::Differential{{40, 40, 1}, {20, 20, 3}} << 1.0 << 25.0 << 0.2
                                         << 25.0 << 0.5;
        // n = 0 is the limit: the highest dose reached, whatever its volume.
        QTest::newRow("n 0 is the maximum") << dvh::Differential{{40, 40, 0.001}, {20, 20, 3}, {50, 50, 0}}
                                            << 0.0 << 40.0 << 0.1 << 40.0 << 0.5;
        // Powers of 1/n = 1000 overflow a plain sum: 70 (0.5 + 0.5 (69/70)^1000)^0.001.
        QTest::newRow("n 0.001 stays finite") << dvh::Differential{{70, 70, 1}, {69, 69, 1}} << 0.001 << 70.0
                                              << 0.1 << 69.95150 << 0.49724;
        QTest::newRow("no volume") << dvh::Differential{{30, 30, 0}} << 0.5 << 24.5 << 0.18 << kNaN << kNaN;
        QTest::newRow("negative n") << uniform(30) << -0.5 << 24.5 << 0.18 << kNaN << kNaN;
        QTest::newRow("no TD50 (library rows without one)") << uniform(30) << 0.5 << 0.0 << 0.0 << 30.0 << kNaN;
    }
    void gEudAndNtcp()
    {
        QFETCH(dvh::Differential, bins);
        QFETCH(double, n);
        QFETCH(double, td50);
        QFETCH(double, m);
        QFETCH(double, gEud);
        QFETCH(double, ntcp);
        const double eud = dvh::gEud(bins, n);
        QVERIFY2(near(eud, gEud, 5e-5), qPrintable(QString::number(eud, 'g', 10)));
        const double p = dvh::lkbNtcp(eud, td50, m);
        QVERIFY2(near(p, ntcp, 5e-5), qPrintable(QString::number(p, 'g', 10)));
    }

    // A uniform histogram gives the LQ-L page's probability at its dose (that one
    // approximates erf to 1.5e-7; this one is erfc itself).
    void uniformMatchesLqlPage_data()
    {
        QTest::addColumn<double>("dose");
        QTest::addColumn<double>("td50");
        QTest::addColumn<double>("m");
        QTest::newRow("below") << 60.0 << 70.0 << 0.12;
        QTest::newRow("at") << 70.0 << 70.0 << 0.12;
        QTest::newRow("above, steep") << 50.0 << 45.0 << 0.05;
        QTest::newRow("far below") << 20.0 << 65.0 << 0.18;
    }
    void uniformMatchesLqlPage()
    {
        QFETCH(double, dose);
        QFETCH(double, td50);
        QFETCH(double, m);
        // The exponent is free here, since the gEUD of a single dose does not depend on n.
        const double eud = dvh::gEud(uniform(dose), 0.25);
        QCOMPARE(eud, dose);
        // The page returns percent, hence the factor 100. An erf error of 1.5e-7 is halved in Phi
        // and becomes 7.5e-6 in percent, which fits within 2e-5.
        QVERIFY(near(100 * dvh::lkbNtcp(eud, td50, m), lql::LkbNtcp(dose, td50, m), 2e-5));
    }

    // Curve to bins and back must restore each point. The bins hold the drops between neighbouring
    // points, 200 - 160 = 40 for the first, and a closing bin of zero width holds what is left at
    // the last dose, here 0. Without that bin the last point could not be rebuilt.
    void roundTrip()
    {
        const dvh::Differential bins = dvh::binsFromCumulative(kRamp);
        const dvh::Differential expected{{0, 20, 40}, {20, 50, 120}, {50, 60, 40}, {60, 60, 0}};
        // A failed QCOMPARE leaves the test function, so the loop below never indexes past a
        // shorter list.
        QCOMPARE(bins.size(), expected.size());
        for (size_t k = 0; k < bins.size(); ++k) {
            QCOMPARE(bins[k].lower, expected[k].lower);
            QCOMPARE(bins[k].upper, expected[k].upper);
            QCOMPARE(bins[k].volume, expected[k].volume);
        }
        const dvh::Cumulative back = dvh::cumulativeFromBins(bins);
        QCOMPARE(back.size(), kRamp.size());
        for (size_t k = 0; k < back.size(); ++k) {
            QCOMPARE(back[k].dose, kRamp[k].dose);
            QCOMPARE(back[k].volume, kRamp[k].volume);
        }
        // The bins' doses are their middles: mean (10 * 40 + 35 * 120 + 55 * 40) / 200.
        QCOMPARE(dvh::meanDose(bins), 34.0);
        QCOMPARE(dvh::maxDose(bins), 60.0);
    }

    // Bins that do not touch: no volume between them, so the cumulative is flat
    // there; the last bin's volume reaches 0 at its upper edge.
    void cumulativeOfSeparateBins()
    {
        const dvh::Cumulative points = dvh::cumulativeFromBins({{0, 10, 2}, {20, 30, 2}});
        const dvh::Cumulative expected{{0, 4}, {10, 2}, {20, 2}, {30, 0}};
        QCOMPARE(points.size(), expected.size());
        for (size_t k = 0; k < points.size(); ++k) {
            QCOMPARE(points[k].dose, expected[k].dose);
            QCOMPARE(points[k].volume, expected[k].volume);
        }
        // Half the volume lies below 10 Gy and half above 20: the hottest half
        // receives at least 20 Gy.
        QCOMPARE(dvh::doseAtVolume(points, 50), 20.0);
        QCOMPARE(dvh::volumeAtDose(points, 15), 50.0);
    }

    // x is a percentage of the total volume when atVolume is set and a dose in Gy otherwise.
    // Between points the curve is linear: D50% lies between 80 % at 20 Gy and 20 % at 50 Gy, so 20
    // + 30 * (80 - 50) / 60 = 35.
    void pointsOfTheHistogram_data()
    {
        QTest::addColumn<bool>("atVolume");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("expected");
        QTest::newRow("D98%") << true << 98.0 << 2.0;
        QTest::newRow("D50%") << true << 50.0 << 35.0;
        QTest::newRow("D2%") << true << 2.0 << 59.0;
        QTest::newRow("D0% is the last dose") << true << 0.0 << 60.0;
        QTest::newRow("D100% is the first dose") << true << 100.0 << 0.0;
        // No dose is received by more than the whole volume, so this is undefined, whereas doses
        // outside the curve have the plain answers 100 and 0 below.
        QTest::newRow("D over 100%") << true << 101.0 << kNaN;
        QTest::newRow("V20Gy") << false << 20.0 << 80.0;
        QTest::newRow("V35Gy") << false << 35.0 << 50.0;
        QTest::newRow("V below the first dose") << false << -1.0 << 100.0;
        QTest::newRow("V beyond the last dose") << false << 75.0 << 0.0;
    }
    void pointsOfTheHistogram()
    {
        QFETCH(bool, atVolume);
        QFETCH(double, x);
        QFETCH(double, expected);
        const double value = atVolume ? dvh::doseAtVolume(kRamp, x) : dvh::volumeAtDose(kRamp, x);
        QVERIFY2(near(value, expected, 1e-12), qPrintable(QString::number(value, 'g', 17)));
    }

    // EQD at 2 Gy per fraction of a bin given in 2 Gy fractions is its dose, on
    // both sides of the transition dose; other schedules by hand.
    void conversion_data()
    {
        QTest::addColumn<double>("dose");
        QTest::addColumn<int>("fractions");
        QTest::addColumn<double>("alphaBeta");
        QTest::addColumn<double>("transition");
        QTest::addColumn<double>("bed");
        QTest::addColumn<double>("eqd2");
        QTest::newRow("2 Gy x 30, a/b 10") << 60.0 << 30 << 10.0 << 20.0 << 72.0 << 60.0;
        QTest::newRow("2 Gy x 25, a/b 3") << 50.0 << 25 << 3.0 << 6.0 << 50.0 * 5 / 3 << 50.0;
        // Both fractions above a transition of 1.5 Gy: the same linear tail.
        QTest::newRow("2 Gy x 10, linear tail") << 20.0 << 10 << 3.0 << 1.5 << 10 * (1.5 * 1.5 + 5 * 0.5)
                                                << 20.0;
        // 3 Gy x 20, a/b 3: BED 120, EQD2 120 / (1 + 2/3) = 72.
        QTest::newRow("3 Gy x 20") << 60.0 << 20 << 3.0 << 6.0 << 120.0 << 72.0;
        // 8 Gy x 5 with a transition at 6 Gy: 5 (6 (1 + 6/3) + 5 (8 - 6)) = 140.
        QTest::newRow("8 Gy x 5 above the transition") << 40.0 << 5 << 3.0 << 6.0 << 140.0 << 84.0;
        QTest::newRow("no dose") << 0.0 << 30 << 3.0 << 6.0 << 0.0 << 0.0;
        QTest::newRow("no fractions") << 60.0 << 0 << 3.0 << 6.0 << kNaN << kNaN;
    }
    void conversion()
    {
        QFETCH(double, dose);
        QFETCH(int, fractions);
        QFETCH(double, alphaBeta);
        QFETCH(double, transition);
        QFETCH(double, bed);
        QFETCH(double, eqd2);
        // The last value is the slope of the linear part above the transition dose, the factor 5
        // in the hand calculations of the rows.
        const dvh::Tissue tissue{alphaBeta, transition, 5};
        QVERIFY(near(dvh::bed(dose, fractions, tissue), bed, 1e-9));
        QVERIFY(near(dvh::eqd(dose, fractions, 2.0, tissue), eqd2, 1e-9));
        // Converting a one-point curve must agree with the direct call, also where the dose
        // becomes NaN: the point has to stay in the curve, as front() needs one.
        const dvh::Cumulative eqd = dvh::converted({{dose, 1}}, dvh::Conversion::EQD, fractions, 2.0, tissue);
        QVERIFY(near(eqd.front().dose, eqd2, 1e-9));
    }
};

// The tests need no application object. The moc output is included below because the Q_OBJECT
// class is declared in a source file, not in a header.
QTEST_APPLESS_MAIN(TestDvhFormulas)
#include "tst_dvhformulas.moc"
