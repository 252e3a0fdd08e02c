// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/nomograms/vizothyroid.h"

#include <QtTest>

#include <cmath>

// Cause-specific mortality of differentiated thyroid cancer.
class TestVizoSpecMortThyroid : public QObject
{
    Q_OBJECT

    using V = VizoSpecMortThyroid;

private slots:
    // The two figures belong together: exp(3.735859) is about 41.9, times the hazard 0.00053534 at
    // month 60 gives 0.02244, and 1 - exp(-0.02244) is 2.22 percent.
    void defaults()
    {
        V t;
        QVERIFY(qAbs(t.CauseSpecificMortality() - 2.22f) < 0.005f);
        QVERIFY(qAbs(t.XBeta(60, 20) - 3.735859f) < 1e-5f);
    }

    // 19 and 20 years are months 228 and 240, both on the plateau, and 30 years is month 360, past
    // the last entry at 240. Twelve times the largest int does not fit in an int, yet that horizon
    // has to end at the final entry too.
    void hazardPlateauAndMonthsOutsideTheTable_data()
    {
        QTest::addColumn<int>("years");
        QTest::addColumn<int>("sameAs");
        QTest::newRow("19 and 20 years: constant hazard from month 219") << 19 << 20;
        QTest::newRow("30 years reads the final month") << 30 << 20;
        QTest::newRow("huge horizon") << std::numeric_limits<int>::max() << 20;
        QTest::newRow("negative horizon reads month 0") << -3 << 0;
    }

    void hazardPlateauAndMonthsOutsideTheTable()
    {
        QFETCH(int, years);
        QFETCH(int, sameAs);
        V a, b;
        a.SetYears(years);
        b.SetYears(sameAs);
        QCOMPARE(a.CauseSpecificMortality(), b.CauseSpecificMortality());
    }

    void monthsChartStartsAtZero()
    {
        V t;
        // Months are choice 2 in this model. The range is written afterwards, giving 21 points
        // from 0 to 20. The hazard is 0 at months 0 and 1, so the curve first leaves zero at month
        // 2.
        t.setProperty("IndepCombo", 2);
        t.setProperty("End", 20);
        t.setProperty("StepSize", 1);
        QCOMPARE(t.ChartData1().size(), 21);
        QCOMPARE(t.ChartData1().at(0), 0.0);
        QCOMPARE(t.ChartData1().at(1), 0.0);
        QVERIFY(t.ChartData1().at(2) > 0);
    }

    // QVariant lets one column hold both int and bool values. Each row changes a single input from
    // its default, so the rise can be put down to that factor.
    void riskFactorsRaiseMortality_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("larger tumour") << "Diameter" << QVariant(35);
        QTest::newRow("metastasis") << "IsMetastatic" << QVariant(true);
        QTest::newRow("gross extension") << "ExtracapsularCombo" << QVariant(2);
        QTest::newRow("follicular") << "HistologyCombo" << QVariant(1);
        QTest::newRow("other histology") << "HistologyCombo" << QVariant(2);
    }

    void riskFactorsRaiseMortality()
    {
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        V t;
        const float before = t.CauseSpecificMortality();
        // setProperty returns false when the name is not a declared property or the value does not
        // convert, so a renamed input fails here and not in the comparison.
        QVERIFY(t.setProperty(qPrintable(property), value));
        QVERIFY(t.CauseSpecificMortality() > before);
    }

    // The model starts with positive nodes and male sex, so the factors are taken away instead of
    // added.
    void nodesAndMaleSexRaiseMortality()
    {
        V t;
        const float both = t.CauseSpecificMortality();
        t.SetIsNodePositive(false);
        QVERIFY(t.CauseSpecificMortality() < both);
        t.SetSex(Enum::FEMALE);
        const float female = t.CauseSpecificMortality();
        // Mortality is one minus the baseline survival exp(-H) raised to the hazard ratio, in
        // percent. XBeta reads the changed sex and node status from the object.
        QCOMPARE(female,
                 100.0f * (1.0f - std::exp(-std::exp(t.XBeta(60, 20)) * V::kBaselineHazard[60])));
    }
};

QTEST_GUILESS_MAIN(TestVizoSpecMortThyroid)
#include "tst_vizothyroid.moc"
