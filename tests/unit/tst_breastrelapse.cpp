// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/chart.h"
#include "core/declared.h"
#include "models/breast/breastrelapse.h"
#include "tests/support/modelchecks.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>

// Ipsilateral breast relapse-free probability with and without boost.
class TestBreastRelapse : public QObject
{
    Q_OBJECT

    using R = BreastRelapse;

private slots:
    // Pins a new model at age 54 and a diameter of 15 mm. The results are the probability of
    // staying free of relapse, so the lower xbeta, the one with boost, goes with the higher
    // percentage.
    void defaults()
    {
        R r;
        QVERIFY(qAbs(r.GetXbeta(true, 54, 15) - -0.8679f) < 1e-4f);
        QVERIFY(qAbs(r.GetXbeta(false, 54, 15) - -0.1642f) < 1e-4f);
        QVERIFY(qAbs(r.RiskBoost() - 97.32f) < 0.005f);
        QVERIFY(qAbs(r.RiskNoBoost() - 94.67f) < 0.005f);
        QCOMPARE(r.StepSize(), 10);
        QCOMPARE(r.ChartData1().size(), 9); // ages 0, 10, ..., 80
        // Index 3 at a step of 10 is age 30, which also shows that the chart starts at 0 and runs
        // over age by default.
        QCOMPARE(r.ChartData2().at(3), qreal(r.GetRisk(false, 30, 15)));
        QCOMPARE(qm::Declared().choices(&r, QStringLiteral("GradeCombo")), (QStringList{QStringLiteral("Low/Intermediate"), QStringLiteral("High")}));
        QCOMPARE(qm::Declared().choices(&r, QStringLiteral("IndepCombo")), (QStringList{QStringLiteral("Age [y]"), QStringLiteral("Tumor diameter [mm]")}));
    }

    // The age effect is a spline: a straight line up to the first knot, with further terms from
    // there on.
    void linearBelowTheFirstKnot()
    {
        R r;
        // No spline term below 36.1 years: the age effect is -0.1212663 a year.
        QVERIFY(qAbs(r.GetXbeta(true, 35, 15) - r.GetXbeta(true, 30, 15) - 5 * -0.1212663f) < 1e-5f);
        // From 35 to 40 the range crosses the knot at 36.1, so the difference must no longer be
        // the 5 * -0.1212663 = -0.6063 of the straight part. The bound of 1e-3 is far above
        // rounding, so only a real spline term passes.
        QVERIFY(qAbs(r.GetXbeta(true, 40, 15) - r.GetXbeta(true, 35, 15) - 5 * -0.1212663f) > 1e-3f);
    }

    // An absurd diameter drives the result to either end. A negative one pushes the probability
    // up, where it stops at exactly 99; a very large one takes it close to 0, which is allowed,
    // but never below.
    void neverAbove99()
    {
        R r;
        QCOMPARE(r.GetRisk(true, 54, -1000), 99.0f);
        QVERIFY(r.GetRisk(false, 54, 1000) < 1e-6f); // no lower limit
        QVERIFY(r.GetRisk(false, 54, 1000) >= 0.0f);
    }

    // One change from the defaults per row. The last column tells whether the relapse-free
    // probability goes up: yes for the two treatments, no for high grade, DCIS and a larger
    // tumour.
    void factors_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("raises");
        QTest::newRow("high grade") << "GradeCombo" << QVariant(1) << false;
        QTest::newRow("peritumoral DCIS") << "Dcis" << QVariant(true) << false;
        QTest::newRow("tamoxifen") << "Tamoxifen" << QVariant(true) << true;
        QTest::newRow("chemotherapy") << "Chemotherapy" << QVariant(true) << true;
        QTest::newRow("larger tumour") << "Diameter" << QVariant(40.0f) << false;
    }

    void factors()
    {
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        QFETCH(bool, raises);
        R r;
        const float boost = r.RiskBoost();
        const float noBoost = r.RiskNoBoost();
        // setProperty() returns false for a name the class does not declare, so a misspelled row
        // fails here and does not pass as a change without effect.
        QVERIFY(r.setProperty(qPrintable(property), value));
        QCOMPARE(r.RiskBoost() > boost, raises);
        QCOMPARE(r.RiskNoBoost() > noBoost, raises);
        QVERIFY(r.RiskBoost() > r.RiskNoBoost()); // the boost always helps
    }

    void diameterChartStartsAtZero()
    {
        R r;
        r.SetIndepCombo(R::Indep::DIAMETER);
        // The diameter is charted at the default age of 54, and the first point is for 0 mm.
        QCOMPARE(r.ChartData1().first(), qreal(r.GetRisk(true, 54, 0)));
        // 2 is one past the two choices, age and diameter. Both series must then be empty.
        r.setProperty("IndepCombo", 2);
        QVERIFY(r.ChartData1().isEmpty());
        QVERIFY(r.ChartData2().isEmpty());
    }

    // The same contract as for the fibrosis model, checked here on the curve without boost.
    void storeIfDifferentAndRisksBeforeChart()
    {
        R r;
        QSignalSpy diameter(&r, &R::DiameterChanged);
        QSignalSpy risk(&r, &R::RiskNoBoostChanged);
        QSignalSpy chart(&r, &R::ChartData2Changed);
        QVERIFY(!r.SetDiameter(15));
        QCOMPARE(diameter.count() + risk.count() + chart.count(), 0);
        int chartAtRisk = -1;
        // Records the number of chart signals at the moment the risk signal arrives; 0 afterwards
        // means the risks were announced first.
        connect(&r, &R::RiskNoBoostChanged, this, [&] { chartAtRisk = chart.count(); });
        QVERIFY(r.SetDiameter(25));
        QCOMPARE(risk.count(), 1);
        QCOMPARE(chart.count(), 1);
        QCOMPARE(chartAtRisk, 0);
        // NaN is never equal to the stored value.
        QVERIFY(r.SetDiameter(std::nanf("")));
        // The second NaN counts as a change too, because the setter compares with the stored
        // value.
        QVERIFY(r.SetDiameter(std::nanf("")));
        // One signal each for 25, NaN and NaN; the first write, of the stored 15, gave none.
        QCOMPARE(diameter.count(), 3);
    }

    // Each chart point is the probability computed for it alone, also when the
    // diameter the chart does not vary is not a number, infinite or subnormal.
    void chartPointsAreTheirProbabilities_data()
    {
        // Four diameters for each of the two chart variables, 8 rows.
        QTest::addColumn<int>("indep");
        QTest::addColumn<float>("diameter");
        for (int indep : {0, 1}) {
            const QByteArray name = QByteArray("indep ") + QByteArray::number(indep);
            QTest::newRow(name + ", 15 mm") << indep << 15.f;
            QTest::newRow(name + ", NaN") << indep << std::numeric_limits<float>::quiet_NaN();
            QTest::newRow(name + ", -inf") << indep << -std::numeric_limits<float>::infinity();
            QTest::newRow(name + ", subnormal") << indep << std::numeric_limits<float>::denorm_min();
        }
    }

    void chartPointsAreTheirProbabilities()
    {
        QFETCH(int, indep);
        QFETCH(float, diameter);
        R r;
        r.SetAge(71); // past every knot, so each spline term counts
        r.SetWidth(1920);
        // Stored in the model in both cases. For the age chart every point uses it; for the
        // diameter chart it must have no influence, since each point brings its own diameter.
        r.SetDiameter(diameter);
        r.SetIndepCombo(R::Indep(indep));
        const int step = r.StepSize();
        for (bool boost : {true, false}) {
            const QList<qreal> series = boost ? r.ChartData1() : r.ChartData2();
            // Start 0 and end 80 are the defaults, so v = i * step holds below and a step of 10
            // would give 9 points.
            QCOMPARE(series.size(), 80 / step + 1);
            for (int i = 0; i < series.size(); ++i) {
                const int v = i * step;
                const float risk = indep == 0 ? r.GetRisk(boost, v, diameter) : r.GetRisk(boost, 71, float(v));
                // Exact equality, or NaN on both sides, as NaN never equals itself.
                QVERIFY2(series.at(i) == qreal(risk) || (std::isnan(series.at(i)) && std::isnan(risk)),
                         qPrintable(QStringLiteral("%1 at %2: %3 instead of %4").arg(boost).arg(v).arg(series.at(i)).arg(risk)));
            }
        }
    }

    // The end goes below the start of 0. Step and series both depend on it, yet the chart may
    // signal only once.
    void endBeforeStartEmptiesTheSeriesOnce()
    {
        R r;
        QSignalSpy chart(&r, &R::ChartData1Changed);
        r.SetEnd(-1);
        QCOMPARE(chart.count(), 1);
        QVERIFY(r.ChartData1().isEmpty());
        // The step still follows the rule for an empty range, from start 0, end -1 and the default
        // width of 480.
        QCOMPARE(r.StepSize(), Chart::getStepSize(0, -1, 480));
    }

    // Passes a factory, so that the helper can build new models and own them.
    void anyValueOfAnyProperty()
    {
        qmtest::survivesAnyValue([] { return std::unique_ptr<QObject>(new R); });
    }
};

// No window is needed, so a core application will do; the moc output has to follow the class.
QTEST_GUILESS_MAIN(TestBreastRelapse)
#include "tst_breastrelapse.moc"
