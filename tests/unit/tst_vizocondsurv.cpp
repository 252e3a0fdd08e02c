// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/declared.h"
#include "models/nomograms/vizocondsurvneck.h"
#include "models/nomograms/vizocondsurvrectum.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

// Conditional survival of head and neck and of rectal cancer.
class TestVizoCondSurv : public QObject
{
    Q_OBJECT

private slots:
    // No setter runs before the checks, so a changed default input in either model shows up here.
    // The tolerance of 0.05 accepts any value that rounds to the stated decimal.
    void defaults()
    {
        VizoCondSurvNeck neck;
        QVERIFY(qAbs(neck.ConditionalSurvival() - 71.1f) < 0.05f);
        VizoCondSurvRectum rectum;
        QVERIFY(qAbs(rectum.ConditionalSurvival() - 80.1f) < 0.05f);
        QCOMPARE(qm::Declared().choiceLabel(&neck, QStringLiteral("IndepCombo"), int(neck.IndepCombo())),
                 QStringLiteral("Months of survival [m]"));
    }

    void linearPredictor()
    {
        // Age 60, male, white, nasopharynx, localized, grade II.
        VizoCondSurvNeck neck;
        // White race adds no term, so the sum is about 2.06821. Neighbouring floats in this range
        // lie about 2.4e-7 apart, so 1e-6 leaves room for a few rounding steps but not for a
        // changed coefficient.
        QVERIFY(qAbs(neck.XBeta(60) - (1.8135515f + 0.13296f - 0.09194f + 0.21364f)) < 1e-6f);
        neck.SetRaceCombo(VizoCondSurvNeck::Race::OTHER);
        QVERIFY(qAbs(neck.XBeta(60) - (1.8135515f + 0.13296f - 1.56355f - 0.09194f + 0.21364f)) < 1e-6f);
    }

    void noMonthsSurvivedIsOrdinarySurvival_data()
    {
        QTest::addColumn<int>("years");
        QTest::newRow("1 year") << 1;
        QTest::newRow("5 years") << 5;
    }

    void noMonthsSurvivedIsOrdinarySurvival()
    {
        QFETCH(int, years);
        VizoCondSurvRectum rectum;
        rectum.SetYears(years);
        rectum.SetMonthsSurvived(0);
        // The model uses its own age in ConditionalSurvival, so the 60 here has to equal its
        // default age.
        const float e = std::exp(rectum.XBeta(60));
        // Conditional survival divides by the baseline at the months already survived. With 0
        // months the quotient equals plain survival only because the table starts at 1. Five years
        // reads entry 60.
        QCOMPARE(rectum.ConditionalSurvival(),
                 100.0f * std::pow(VizoCondSurvRectum::kBaselineSurvival[size_t(12 * years)], e));
    }

    void survivingLongerRaisesTheOutlook()
    {
        VizoCondSurvNeck neck;
        neck.SetYears(1);
        neck.SetMonthsSurvived(0);
        const float early = neck.ConditionalSurvival();
        neck.SetMonthsSurvived(48);
        QVERIFY(neck.ConditionalSurvival() > early);
    }

    // OTHER lowers the predictor by 1.56355, which multiplies the exponent by about 0.21. A
    // smaller exponent on a baseline ratio below 1 gives a higher survival.
    void raceOtherRaisesSurvival()
    {
        VizoCondSurvNeck neck;
        const float white = neck.ConditionalSurvival();
        neck.SetRaceCombo(VizoCondSurvNeck::Race::OTHER);
        QVERIFY(neck.ConditionalSurvival() > white);
    }

    void chartModes_data()
    {
        QTest::addColumn<int>("indep");
        QTest::newRow("age") << 0;
        QTest::newRow("months survived") << 1;
        QTest::newRow("further months") << 2;
    }

    void chartModes()
    {
        QFETCH(int, indep);
        VizoCondSurvNeck neck;
        neck.setProperty("IndepCombo", indep);
        QCOMPARE(neck.ChartData1().size(), 8); // 0 to 60 by 8
        const float e60 = std::exp(neck.XBeta(60));
        const auto &s0 = VizoCondSurvNeck::kBaselineSurvival;
        // Point 2 lies at x = 16. As an age it leaves the months at 12 and 12 + 60 = 72; as months
        // survived it gives 16 and 76; as further months it gives 12 and 28.
        const float at16 = indep == 0   ? 100.0f * std::pow(s0[72], std::exp(neck.XBeta(16))) / std::pow(s0[12], std::exp(neck.XBeta(16)))
                           : indep == 1 ? 100.0f * std::pow(s0[76], e60) / std::pow(s0[16], e60)
                                        : 100.0f * std::pow(s0[28], e60) / std::pow(s0[12], e60);
        // The comparison is made in double, far finer than float rounding, so the expression above
        // has to round in float just as the model does.
        QCOMPARE(neck.ChartData1().at(2), qreal(at16));
        if (indep == 2) // no further months: certain survival
            QCOMPARE(neck.ChartData1().first(), 100.0);
    }

    // Months outside the table read its nearest entry: before month 0 nothing
    // has happened, past the end the closing 0 of the table.
    void monthsOutsideTheTable()
    {
        VizoCondSurvRectum rectum;
        QSignalSpy spy(&rectum, &VizoCondSurvRectum::ConditionalSurvivalChanged);
        rectum.SetYears(11); // 12 + 132 months
        QCOMPARE(rectum.ConditionalSurvival(), 0.0f);
        // Twelve times this value does not fit in an int, yet the result must still be that of a
        // month past the end.
        rectum.SetYears(std::numeric_limits<int>::max());
        QCOMPARE(rectum.ConditionalSurvival(), 0.0f);
        rectum.SetYears(1);
        // The months read are -30 and -18. Both take the entry for month 0, so the ratio is 1.
        rectum.SetMonthsSurvived(-30); // both months before the table's start
        QCOMPARE(rectum.ConditionalSurvival(), 100.0f);
        // This puts the starting month back inside the table, so the chart's last point divides 0
        // by a nonzero survival.
        rectum.SetMonthsSurvived(12);
        rectum.setProperty("End", 200);
        QCOMPARE(rectum.ChartData1().last(), 0.0);
        QVERIFY(spy.count() >= 3);
    }
};

QTEST_GUILESS_MAIN(TestVizoCondSurv)
#include "tst_vizocondsurv.moc"
