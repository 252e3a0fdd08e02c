// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/nomograms/survival.h"
#include "models/nomograms/vizo.h"
#include "tests/support/stderrcapture.h"

#include <QtTest>

#include <array>
#include <cmath>
#include <iterator>

namespace {

// The series helpers accept the caller's enum types, so the test brings its own. A scoped enum has
// int underneath, which makes casts of values such as -1 or 5 well defined; the tests outside the
// enums rely on that.
enum class Dep { MEDIAN_SURVIVAL = 0, OVERALL_SURVIVAL = 1 };
enum class Indep { AGE = 0, MONTHS = 1 };
// Separate from Indep because the numbering differs: MONTHS is 2 here and 1 there.
enum class CondIndep { AGE = 0, MONTHS_SURVIVED = 1, MONTHS = 2 };

// The chart helpers Vizo gives its nomograms, opened up for the test, on the
// points 0, 10 and 20 with Age 60 and a horizon of 60 months.
class Probe : public Vizo
{
public:
    // Sets the chart range alone. Age 60 and the 60-month horizon are the initial values of Vizo,
    // and the expected numbers below depend on them.
    Probe()
    {
        SetStart(0);
        SetEnd(20);
        SetStepSize(10);
    }

    using Vizo::armSeries;
    using Vizo::ConditionalSeries;
    using Vizo::survivalSeries;
};

// A survival model that logs each call and answers with its arguments.
struct LoggingModel
{
    // A pointer, so that the const methods can append to the test's list and a copy of the model
    // still writes to the same one.
    QStringList *log;
    // The offset of 1000 keeps medians apart from percentages in the expected series: parameter 11
    // gives 1011.
    int Median(float p) const
    {
        *log << QStringLiteral("median %1").arg(double(p));
        return int(p) + 1000;
    }
    // Month and parameter can both be read back from the answer: month 60 with parameter 11 gives
    // 60 + 2.75 = 62.75. Quarters are exact in binary, so no rounding enters the expected values.
    float Percent(qint64 month, float p) const
    {
        *log << QStringLiteral("percent %1 %2").arg(month).arg(double(p));
        return float(month) + p / 4.0f;
    }
};

// Gives a braced list a type and puts it in parentheses; the preprocessor would otherwise split
// its commas into separate arguments of QCOMPARE.
QList<qreal> list(std::initializer_list<qreal> values)
{
    return QList<qreal>(values);
}

} // namespace

// The shared chart helpers of the nomograms and the survival models they chart.
class TestVizoSeries : public QObject
{
    Q_OBJECT

private slots:
    // The outer loop runs over the points and the inner one over the arms, and the result holds
    // one list per arm in the order of the arms passed in. The arm adds a quarter of its position,
    // so c at 20 gives 20.5 and swapped arms show.
    void armSeriesTakesTheArmsInOrderAtEachPoint()
    {
        Probe probe;
        const char arms[3] = {'a', 'b', 'c'};
        QStringList calls;
        const auto series = probe.armSeries(arms, [&](char arm, int x) {
            calls << QString(QLatin1Char(arm)) + QString::number(x);
            return float(x) + float(arm - 'a') / 4.0f;
        });
        QCOMPARE(calls, QStringList({"a0", "b0", "c0", "a10", "b10", "c10", "a20", "b20", "c20"}));
        QCOMPARE(series[0], list({0.0, 10.0, 20.0}));
        QCOMPARE(series[1], list({0.25, 10.25, 20.25}));
        QCOMPARE(series[2], list({0.5, 10.5, 20.5}));
    }

    void armSeriesFollowsTheChartRange()
    {
        Probe probe;
        // A step of 0 must give no points instead of a loop that never advances. The result still
        // has an empty list for both arms.
        probe.SetStepSize(0);
        const bool arms[2] = {false, true};
        const auto none = probe.armSeries(arms, [](bool, int x) { return float(x); });
        QVERIFY(none[0].isEmpty() && none[1].isEmpty());
    }

    // calls is the exact order of parameter and model calls, and second is the series of arm 1,
    // whose parameter is the age plus 1. At age 10 that is 11, hence 1011 for the median and 60 +
    // 11/4 = 62.75 for the percentage.
    void survivalSeries_data()
    {
        QTest::addColumn<int>("dep");
        QTest::addColumn<int>("indep");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QList<qreal>>("second");
        QTest::newRow("median over age")
            << 0 << 0
            << QStringList{"p0 0", "median 0", "p1 0", "median 1", "p0 10", "median 10",
                           "p1 10", "median 11", "p0 20", "median 20", "p1 20", "median 21"}
            << list({1001.0, 1011.0, 1021.0});
        // The median does not vary with the month, so it is computed once for both arms and
        // repeated at the three points. The first arm is finished before the second one starts.
        QTest::newRow("median over months: the parameter at Age, once")
            << 0 << 1 << QStringList{"p0 60", "median 60", "p1 60", "median 61"} << list({1061.0, 1061.0, 1061.0});
        QTest::newRow("overall over age: at the horizon")
            << 1 << 0
            << QStringList{"p0 0", "percent 60 0", "p1 0", "percent 60 1", "p0 10", "percent 60 10",
                           "p1 10", "percent 60 11", "p0 20", "percent 60 20", "p1 20", "percent 60 21"}
            << list({60.25, 62.75, 65.25});
        // Both parameters are ready before the first percentage is asked for; after that the
        // months form the outer loop. With parameter 61, month 0 gives 15.25.
        QTest::newRow("overall over months: the parameter at Age, once")
            << 1 << 1
            << QStringList{"p0 60", "p1 60", "percent 0 60", "percent 0 61", "percent 10 60", "percent 10 61",
                           "percent 20 60", "percent 20 61"}
            << list({15.25, 25.25, 35.25});
    }

    void survivalSeries()
    {
        QFETCH(int, dep);
        QFETCH(int, indep);
        QFETCH(QStringList, calls);
        QFETCH(QList<qreal>, second);
        Probe probe;
        const int arms[2] = {0, 1};
        QStringList log;
        std::array<QList<qreal>, 2> series;
        const QStringList printed = qmtest::stderrLines([&] {
            series = probe.survivalSeries(arms, Dep(dep), Indep(indep), LoggingModel{&log},
                                          [&](int arm, int age) {
                                              // Goes to the same list as the model's calls, so the
                                              // log shows how the two interleave and not just how
                                              // often each is called.
                                              log << QStringLiteral("p%1 %2").arg(arm).arg(age);
                                              return float(age + arm);
                                          },
                                          "dep is invalid", "indep is invalid");
        });
        QVERIFY(printed.isEmpty());
        QCOMPARE(log, calls);
        QCOMPARE(series[0].size(), 3);
        QCOMPARE(series[1], second);
    }

    // The dependent variable is checked first, and a bad one ends the call: with both out of
    // range, its message is the one line printed.
    void survivalSeriesOutsideTheEnums_data()
    {
        QTest::addColumn<int>("dep");
        QTest::addColumn<int>("indep");
        QTest::addColumn<QString>("line");
        QTest::newRow("median, indep 2") << 0 << 2 << "indep is invalid";
        QTest::newRow("overall, indep -1") << 1 << -1 << "indep is invalid";
        QTest::newRow("dep 2") << 2 << 0 << "dep is invalid";
        QTest::newRow("dep and indep: the dep's line alone") << -1 << 5 << "dep is invalid";
    }

    void survivalSeriesOutsideTheEnums()
    {
        QFETCH(int, dep);
        QFETCH(int, indep);
        QFETCH(QString, line);
        Probe probe;
        const bool arms[2] = {false, true};
        QStringList log;
        // Counts the parameter callback separately, because it does not write to the log here. An
        // invalid choice has to be rejected before either the callback or the model is used.
        int params = 0;
        std::array<QList<qreal>, 2> series;
        const QStringList printed = qmtest::stderrLines([&] {
            series = probe.survivalSeries(arms, Dep(dep), Indep(indep), LoggingModel{&log},
                                          [&](bool, int age) { return float(age + params++); },
                                          "dep is invalid", "indep is invalid");
        });
        QCOMPARE(printed, QStringList{line});
        QVERIFY(log.isEmpty());
        QCOMPARE(params, 0);
        QVERIFY(series[0].isEmpty() && series[1].isEmpty());
    }

    // The three arguments occupy separate digits: 1260 is age 0, 12 months survived and 60
    // further, and 601060 is age 60, 10 survived and 60 further. The largest value is below 2^24,
    // so float holds them all exactly.
    void conditionalSeries_data()
    {
        QTest::addColumn<int>("indep");
        QTest::addColumn<QList<qreal>>("expected");
        // point(age, monthsSurvived, further) = age * 10000 + monthsSurvived * 100 + further
        QTest::newRow("over age") << 0 << list({1260.0, 101260.0, 201260.0});
        QTest::newRow("over months survived") << 1 << list({600060.0, 601060.0, 602060.0});
        QTest::newRow("over further months") << 2 << list({601200.0, 601210.0, 601220.0});
        // Unlike survivalSeries, this helper stays silent outside its enum; the test expects an
        // empty series and nothing on stderr.
        QTest::newRow("outside the enum: no point") << 3 << QList<qreal>();
        QTest::newRow("below the enum: no point") << -1 << QList<qreal>();
    }

    void conditionalSeries()
    {
        QFETCH(int, indep);
        QFETCH(QList<qreal>, expected);
        Probe probe;
        QList<qreal> series;
        const QStringList printed = qmtest::stderrLines([&] {
            // The 12 is the number of months already survived. It is used while age or further
            // months vary, and the axis value takes its place when months survived are charted.
            series = probe.ConditionalSeries(CondIndep(indep), 12, [](int age, qint64 monthsSurvived, qint64 further) {
                return float(qint64(age) * 10000 + monthsSurvived * 100 + further);
            });
        });
        QVERIFY(printed.isEmpty());
        QCOMPARE(series, expected);
    }

    void logNormalModelIsTheLogNormalFunctions()
    {
        const vizo::LogNormalModel model{1.578066f};
        // The scale is bound in the model, so its methods take just the parameter. The values of
        // mu run from -2, whose exponential is below one month, to 21, with an exponential of
        // about 1.3 billion; the months include 0, where the logarithm has no finite value.
        for (float mu : {-2.0f, 0.0f, 3.1f, 4.5f, 6.0387f, 21.0f}) {
            QCOMPARE(model.Median(mu), vizo::LogNormalMedian(mu, 1.578066f));
            for (qint64 month : {qint64(0), qint64(1), qint64(60), qint64(1200)})
                QCOMPARE(model.Percent(month, mu), 100.0f * vizo::LogNormalSurvival(month, mu, 1.578066f));
        }
    }

    void baselineModelIsTheTableRaisedToTheHazardRatio()
    {
        const std::array<float, 4> table{1.0f, 0.8f, 0.4f, 0.0f};
        const vizo::BaselineModel model{table};
        // The model takes the hazard ratio itself, not its logarithm. Month 2 with 0.5 gives 100
        // times the root of 0.4, about 63.2 percent. Months -1 and 99 lie outside the four entries
        // and must be resolved as TableAt does it.
        for (float e : {0.0f, 0.5f, 1.0f, 2.7f}) {
            QCOMPARE(model.Median(e), vizo::TableMedian(table, e));
            for (qint64 month : {qint64(-1), qint64(0), qint64(2), qint64(3), qint64(99)})
                QCOMPARE(model.Percent(month, e), 100.0f * std::pow(vizo::TableAt(table, month), e));
        }
    }

    // A chart series is matched to its arm by position, so this order is fixed: neither treatment,
    // chemotherapy, then chemoradiation. No arm has both flags set.
    void adjuvantArmsInSeriesOrder()
    {
        QCOMPARE(std::size(vizo::kAdjuvantArms), std::size_t(3));
        QVERIFY(!vizo::kAdjuvantArms[0].chemotherapy && !vizo::kAdjuvantArms[0].chemoradiation);
        QVERIFY(vizo::kAdjuvantArms[1].chemotherapy && !vizo::kAdjuvantArms[1].chemoradiation);
        QVERIFY(!vizo::kAdjuvantArms[2].chemotherapy && vizo::kAdjuvantArms[2].chemoradiation);
    }
};

QTEST_GUILESS_MAIN(TestVizoSeries)
#include "tst_vizoseries.moc"
