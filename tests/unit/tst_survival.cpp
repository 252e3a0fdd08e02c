// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/nomograms/survival.h"
#include "models/nomograms/vizocondsurvneck.h"
#include "models/nomograms/vizocondsurvrectum.h"
#include "models/nomograms/vizopostrtnscl.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr int kIntMax = std::numeric_limits<int>::max();

enum Family { LogNormal, LogLogistic };

// The month is 64 bits wide so that a test can ask for the month after INT_MAX without overflow.
float survival(Family family, qint64 t, float mu, float sigma)
{
    return family == LogNormal ? vizo::LogNormalSurvival(t, mu, sigma) : vizo::LogLogisticSurvival(t, mu, sigma);
}

int median(Family family, float mu, float sigma)
{
    return family == LogNormal ? vizo::LogNormalMedian(mu, sigma) : vizo::LogLogisticMedian(mu, sigma);
}

// The month-by-month scan as first written: n = 0; while S(n) > 0.5, n + 1; n - 1.
int monthByMonth(Family family, float mu, float sigma)
{
    // For mu = 3, e^3 = 20.09: months 0 to 20 are above one half, the loop stops at n = 21 and the
    // result is 20. If month 0 already fails the test, as it does when survival is NaN, the result
    // is -1. The time taken grows with e^mu, so callers must keep mu small.
    int n = 0;
    while (survival(family, n, mu, sigma) > 0.5f)
        ++n;
    return n - 1;
}

} // namespace

// QTest columns hold their values as QVariant, which needs the type declared. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Family)

// The survival functions and helpers the nomograms share.
class TestSurvival : public QObject
{
    Q_OBJECT

private slots:
    void normalCdf_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("expected");
        QTest::addColumn<float>("tolerance");
        QTest::newRow("0 is exactly one half") << 0.0f << 0.5f << 0.0f;
        QTest::newRow("1.96") << 1.96f << 0.975f << 5e-6f;
        QTest::newRow("-1.96") << -1.96f << 0.025f << 5e-6f;
        QTest::newRow("1") << 1.0f << 0.8413447f << 1e-6f;
        QTest::newRow("-3") << -3.0f << 0.0013499f << 1e-6f;
        QTest::newRow("+inf") << kInf << 1.0f << 0.0f;
        QTest::newRow("-inf") << -kInf << 0.0f << 0.0f;
    }

    void normalCdf()
    {
        QFETCH(float, x);
        QFETCH(float, expected);
        QFETCH(float, tolerance);
        const float value = vizo::NormalCdf(x);
        // The comparison is "not more than", so a tolerance of 0 asks for the exact value, and a
        // NaN fails every row.
        QVERIFY2(std::fabs(value - expected) <= tolerance, qPrintable(QString::number(double(value), 'g', 9)));
    }

    void survivalIsOneAtZeroAndOneHalfAtEToTheMu_data()
    {
        QTest::addColumn<Family>("family");
        QTest::addColumn<float>("mu");
        QTest::addColumn<float>("sigma");
        for (Family family : {LogNormal, LogLogistic}) {
            const char *name = family == LogNormal ? "log-normal" : "log-logistic";
            for (float mu : {-5.0f, 0.0f, 3.0f, 50.0f})
                for (float sigma : {0.2f, 1.578066f})
                    QTest::addRow("%s mu=%g sigma=%g", name, double(mu), double(sigma)) << family << mu << sigma;
        }
    }

    // The mu column serves only the check at month 0. The one-half check fixes mu at 0, because
    // e^0 = 1 is a whole month that float represents exactly; it uses == since QCOMPARE on floats
    // allows a small relative difference.
    void survivalIsOneAtZeroAndOneHalfAtEToTheMu()
    {
        QFETCH(Family, family);
        QFETCH(float, mu);
        QFETCH(float, sigma);
        QCOMPARE(survival(family, 0, mu, sigma), 1.0f);
        // One half exactly at t = e^mu.
        QVERIFY(survival(family, 1, 0.0f, sigma) == 0.5f);
    }

    // The median is the last whole month with survival strictly above one half, whatever sigma is.
    // e^3 = 20.09 gives 20; e^0 = 1 gives 0, because month 1 is exactly one half and does not
    // count; e^-2 = 0.14 also gives 0, because survival at month 0 is still 1.
    void medians_data()
    {
        QTest::addColumn<Family>("family");
        QTest::addColumn<float>("mu");
        QTest::addColumn<float>("sigma");
        QTest::addColumn<int>("expected");
        for (Family family : {LogNormal, LogLogistic}) {
            const char *name = family == LogNormal ? "log-normal" : "log-logistic";
            for (float sigma : {0.1f, 1.0f, 4.0f}) {
                QTest::addRow("%s mu=3 sigma=%g", name, double(sigma)) << family << 3.0f << sigma << 20;
                QTest::addRow("%s mu=0 sigma=%g", name, double(sigma)) << family << 0.0f << sigma << 0;
                QTest::addRow("%s mu=-2 sigma=%g", name, double(sigma)) << family << -2.0f << sigma << 0;
            }
        }
        // Node- and margin-negative pancreas, surgery alone: e^3.2289 = 25.25.
        QTest::newRow("pancreas") << LogNormal << (3.7378001f - 0.5089f) << 0.8640713f << 25;
    }

    void medians()
    {
        QFETCH(Family, family);
        QFETCH(float, mu);
        QFETCH(float, sigma);
        QFETCH(int, expected);
        QCOMPARE(median(family, mu, sigma), expected);
    }

    // Where survival crosses one half, float rounding decides the month: the
    // bisection must land where the month-by-month scan lands, just below, at
    // and just above every mu = ln n.
    void medianEqualsMonthByMonthScan_data()
    {
        QTest::addColumn<Family>("family");
        QTest::addColumn<float>("sigma");
        QTest::newRow("log-normal, oral cavity scale") << LogNormal << 1.578066f;
        QTest::newRow("log-normal, pancreas scale") << LogNormal << 0.8640713f;
        QTest::newRow("log-logistic, esophagus scale") << LogLogistic << 0.5959491f;
    }

    void medianEqualsMonthByMonthScan()
    {
        QFETCH(Family, family);
        QFETCH(float, sigma);
        for (int n = 1; n <= 1500; ++n) {
            // The logarithm is taken in double and rounded once, so this is the float nearest to
            // ln n; the loop below adds its two neighbours.
            const float at = float(std::log(double(n)));
            for (float mu : {std::nextafter(at, -kInf), at, std::nextafter(at, kInf)})
                QCOMPARE(median(family, mu, sigma), monthByMonth(family, mu, sigma));
        }
        // An even sweep for values of mu away from ln n. The negative part covers medians of 0,
        // and the upper end keeps the scan short: e^7.5 is about 1800 months.
        for (float mu = -3.0f; mu < 7.5f; mu += 0.0037f)
            QCOMPARE(median(family, mu, sigma), monthByMonth(family, mu, sigma));
    }

    // A scan month by month would run for hours (or forever) here.
    void medianIsBoundedForAnyPredictor_data()
    {
        QTest::addColumn<Family>("family");
        QTest::addColumn<float>("mu");
        QTest::addColumn<float>("sigma");
        QTest::addColumn<int>("expected");
        // A result of -1 means that not even month 0 is above one half, which is how NaN comes
        // out, since NaN > 0.5 is false. For mu = -inf, ln 0 - mu is -inf + inf, again NaN; for
        // the finite -1e30 month 0 keeps survival 1 and the result is 0. A median beyond the int
        // range is held at INT_MAX.
        for (Family family : {LogNormal, LogLogistic}) {
            const char *name = family == LogNormal ? "log-normal" : "log-logistic";
            QTest::addRow("%s mu=1e30 saturates", name) << family << 1e30f << 1.0f << kIntMax;
            QTest::addRow("%s mu=+inf saturates", name) << family << kInf << 1.0f << kIntMax;
            QTest::addRow("%s mu=-inf", name) << family << -kInf << 1.0f << -1;
            QTest::addRow("%s mu=-1e30", name) << family << -1e30f << 1.0f << 0;
            QTest::addRow("%s mu=NaN", name) << family << kNaN << 1.0f << -1;
            QTest::addRow("%s sigma=NaN", name) << family << 3.0f << kNaN << -1;
            QTest::addRow("%s sigma=-1", name) << family << 3.0f << -1.0f << -1;
            QTest::addRow("%s sigma=0 is a step at e^mu", name) << family << 3.0f << 0.0f << 20;
        }
    }

    void medianIsBoundedForAnyPredictor()
    {
        QFETCH(Family, family);
        QFETCH(float, mu);
        QFETCH(float, sigma);
        QFETCH(int, expected);
        QCOMPARE(median(family, mu, sigma), expected);
    }

    // Where the search starts changes only how long it takes: from any guess it
    // finds the last month above one half.
    void medianSearchFromAnyGuess_data()
    {
        QTest::addColumn<int>("last");
        QTest::newRow("none above one half") << -1;
        QTest::newRow("only month 0") << 0;
        QTest::newRow("57 months") << 57;
        QTest::newRow("a million months") << 1000000;
        QTest::newRow("every month an int counts") << kIntMax;
    }

    void medianSearchFromAnyGuess()
    {
        QFETCH(int, last);
        // True for months 0 to last and false after, the single change from true to false that a
        // bisection relies on. With last = -1 it is false from the start; with INT_MAX it never
        // turns false, so the search must end without stepping past the int range.
        const auto aboveHalf = [last](int n) { return n <= last; };
        // The guesses lie on, just before and just after the answers 57 and 1000000. Others, such
        // as 3e9, 1e300, NaN and infinity, do not fit an int and cannot simply be converted to
        // one.
        for (double guess : {-1e300, 0.0, 1.0, 56.0, 57.0, 58.0, 999999.0, 1e6, 1e6 + 1, 3e9, double(kIntMax), 1e300,
                             double(kNaN), double(kInf)})
            QCOMPARE(vizo::LastMonthAboveHalf(aboveHalf, guess), last);
    }

    // At this size neighbouring floats are 128 apart, so rounding decides the exact month. The
    // test therefore checks the definition, month m above one half and month m + 1 not, instead of
    // a fixed number.
    void largeMedianIsTheLastMonthAboveOneHalf()
    {
        for (Family family : {LogNormal, LogLogistic}) {
            const int m = median(family, 21.0f, 1.0f); // e^21 = 1.3e9 months
            QVERIFY(m > 1300000000);
            QVERIFY(survival(family, m, 21.0f, 1.0f) > 0.5f);
            // The sum is widened first, so that m = INT_MAX would not overflow. The negated
            // comparison is the scan's own stopping condition.
            QVERIFY(!(survival(family, qint64(m) + 1, 21.0f, 1.0f) > 0.5f));
        }
    }

    // The factor is widened to qint64 before the multiplication, since 12 x INT_MAX overflows int.
    // A negative month has no logarithm, and the result is NaN.
    void horizonBeyondIntRange()
    {
        // 12 x INT_MAX months is a valid (if absurd) horizon: survival is about 0, not garbage.
        QVERIFY(vizo::LogNormalSurvival(12 * qint64(kIntMax), 3.0f, 1.0f) < 1e-6f);
        QVERIFY(std::isnan(vizo::LogNormalSurvival(-12, 3.0f, 1.0f)));
    }

    void ageSpline_data()
    {
        QTest::addColumn<int>("age");
        QTest::addColumn<float>("expected");
        // Head and neck knots 39, 56, 69, 84.
        QTest::newRow("below the first knot: linear") << 30 << 0.9027f;
        // Only the knots below the age add a cube: 0.03009 x 60 = 1.8054, plus 21^3 x 7.358e-07 =
        // 0.00681 and 4^3 x 2.0894e-05 = 0.00134, gives 1.81355.
        QTest::newRow("60: two cubes") << 60 << 1.8135515f;
        // All four cubes count, of 61, 44, 31 and 16 years: 3.009 + 0.1670 + 1.7798 - 1.2277 +
        // 0.0802 = 3.8084.
        QTest::newRow("100: past the last knot") << 100 << 3.8083673f;
    }

    void ageSpline()
    {
        QFETCH(int, age);
        QFETCH(float, expected);
        // The four knots come first, then the linear coefficient, then one cube coefficient for
        // each knot in the same order.
        const vizo::AgeSpline neck{39, 56, 69, 84, 0.03009f, 7.3580253e-07f, 2.0893829e-05f, -4.120922e-05f,
                                   1.9579591e-05f};
        QVERIFY(qAbs(vizo::SplineValue(neck, age) - expected) < 1e-6f);
    }

    // Subtracting a knot from INT_MIN overflows int, and the cube of INT_MAX, about 1e28,
    // overflows 64-bit integers though it fits a float. INT_MIN lies below the first knot, so only
    // the linear term may remain.
    void ageSplineHasNoOverflow()
    {
        const vizo::AgeSpline neck{39, 56, 69, 84, 0.03009f, 7.3580253e-07f, 2.0893829e-05f, -4.120922e-05f,
                                   1.9579591e-05f};
        QVERIFY(std::isfinite(vizo::SplineValue(neck, std::numeric_limits<int>::min())));
        QVERIFY(std::isfinite(vizo::SplineValue(neck, kIntMax)));
        QCOMPARE(vizo::SplineValue(neck, std::numeric_limits<int>::min()),
                 float(0.03009 * double(std::numeric_limits<int>::min())));
    }

    void tablesAreReadInsideTheirBounds()
    {
        // Valid indices are 0 to 3. Anything below reads entry 0 and anything above reads the last
        // entry, up to the limits of qint64.
        const std::array<float, 4> table{1.0f, 0.8f, 0.6f, 0.0f};
        QCOMPARE(vizo::TableAt(table, -1), 1.0f);
        QCOMPARE(vizo::TableAt(table, std::numeric_limits<qint64>::min()), 1.0f);
        QCOMPARE(vizo::TableAt(table, 2), 0.6f);
        QCOMPARE(vizo::TableAt(table, 4), 0.0f);
        QCOMPARE(vizo::TableAt(table, std::numeric_limits<qint64>::max()), 0.0f);
    }

    void tableMedianStopsAtTheFinalEntry_data()
    {
        QTest::addColumn<float>("e");
        QTest::addColumn<int>("expected");
        QTest::newRow("baseline") << 1.0f << 1; // 0.4 is the first entry not above 1/2
        // No power falls to one half, so the search ends at the final entry, index 3, and returns
        // the month before it.
        QTest::newRow("e = 0: every power is 1, even 0^0") << 0.0f << 2;
        // 1 to any power stays 1, while 0.8 to an infinite power is 0, so only month 0 is above
        // one half. With NaN, pow(1, NaN) is still 1 and 0.8 gives NaN, which does not count as
        // above: 0 again.
        QTest::newRow("e = +inf") << kInf << 0;
        QTest::newRow("e = NaN") << kNaN << 0;
    }

    void tableMedianStopsAtTheFinalEntry()
    {
        QFETCH(float, e);
        QFETCH(int, expected);
        const std::array<float, 4> table{1.0f, 0.8f, 0.4f, 0.0f};
        QCOMPARE(vizo::TableMedian(table, e), expected);
    }

    // The table median bisects: no shipped baseline survival table may rise.
    void baselineTablesNeverRise()
    {
        // Sorted when read backwards means never rising when read forwards; equal neighbours are
        // allowed. With the two end checks this also keeps the entries between 0 and 1.
        const auto neverRises = [](const auto &table) {
            return std::is_sorted(table.rbegin(), table.rend()) && table.front() <= 1.0f && table.back() >= 0.0f;
        };
        QVERIFY(neverRises(VizoCondSurvNeck::kBaselineSurvival));
        QVERIFY(neverRises(VizoCondSurvRectum::kBaselineSurvival));
        QVERIFY(neverRises(VizoPostRtNscl::kBaselineSurvival));
    }

    void conditionalSurvivalIsTheRatioOfTwoPowers()
    {
        const std::array<float, 4> table{1.0f, 0.8f, 0.6f, 0.0f};
        const float e = 1.7f;
        // The second argument is the months already survived and the third the further months, so
        // the numerator reads entry 1 + 1 = 2 (0.6) and the denominator entry 1 (0.8).
        QCOMPARE(vizo::ConditionalSurvival(table, 1, 1, e), 100.0f * std::pow(0.6f, e) / std::pow(0.8f, e));
        QCOMPARE(vizo::ConditionalSurvival(table, 0, 0, e), 100.0f);
        // Both months are read inside the table: before it, entry 0; past it, the final 0.
        QCOMPARE(vizo::ConditionalSurvival(table, -5, 6, e), 100.0f * std::pow(0.8f, e));
        QCOMPARE(vizo::ConditionalSurvival(table, 2, 100, e), 0.0f);
        // Entry 3 is 0, so this is 0 / 0 and gives NaN. With an exponent of 0, as on the next
        // line, both powers are 0^0 = 1 and the ratio is 100.
        QVERIFY(std::isnan(vizo::ConditionalSurvival(table, 3, 12, e)));
        QCOMPARE(vizo::ConditionalSurvival(table, 3, 12, 0.0f), 100.0f);
    }
};

QTEST_GUILESS_MAIN(TestSurvival)
#include "tst_survival.moc"
