// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/nomograms/survival.h"
#include "models/nomograms/vizopostrtnscl.h"
#include "models/nomograms/vizopostrtoral.h"

#include <QtTest>

#include <cmath>

// Post-operative radiotherapy: non-small cell lung and oral cavity cancer.
class TestVizoPostRt : public QObject
{
    Q_OBJECT

private slots:
    // The medians are pinned as numbers, while the overall survival difference is checked against
    // the two percentages it is made of, so a change of horizon or coefficients shows in the
    // medians and a wrong subtraction in the last line.
    void oralDefaults()
    {
        VizoPostRtOral oral;
        QCOMPARE(oral.MedianSurvivalSurgeryAlone(), 32.0f);
        QCOMPARE(oral.MedianSurvivalSurgeryRadiation(), 44.0f);
        QCOMPARE(oral.MedianSurvivalDiff(), 12.0f);
        QCOMPARE(oral.OverallSurvivalDiff(), oral.OverallSurvivalSurgeryRadiation() - oral.OverallSurvivalSurgeryAlone());
    }

    // gain is XBeta with radiation minus XBeta without it for the given node stage. It does not
    // grow steadily with the stage: N1 gains least, 0.3169 against 0.5067 for N0.
    void oralRadiationEffectByNodeStage_data()
    {
        QTest::addColumn<int>("nodes");
        QTest::addColumn<float>("gain");
        QTest::newRow("N0") << 0 << 0.5067f;
        QTest::newRow("N1") << 1 << 0.3169f;
        QTest::newRow("N2 or N3") << 2 << 0.736f;
    }

    void oralRadiationEffectByNodeStage()
    {
        QFETCH(int, nodes);
        QFETCH(float, gain);
        VizoPostRtOral oral;
        // Written by name because the row carries an int. The string has to match the declared
        // property: for an unknown name Qt adds a dynamic property and the model keeps its default
        // stage.
        oral.setProperty("NodeStageCombo", nodes);
        // The same gain at three ages far apart shows that the radiation term does not depend on
        // age. The tolerance leaves room for float rounding in the subtraction.
        for (int age : {20, 60, 95})
            QVERIFY(qAbs(oral.XBeta(true, age) - oral.XBeta(false, age) - gain) < 1e-5f);
        // A higher predictor means longer survival in this model, and the gain is positive in all
        // three rows, so radiation may not lower either figure; equality is allowed.
        QVERIFY(oral.MedianSurvivalDiff() >= 0);
        QVERIFY(oral.OverallSurvivalDiff() >= 0);
    }

    void lungNetBenefit_data()
    {
        QTest::addColumn<int>("nodes");
        QTest::addColumn<bool>("benefits");
        QTest::newRow("N0: radiation harms") << 0 << false;
        QTest::newRow("N2: radiation helps") << 2 << true;
    }

    void lungNetBenefit()
    {
        QFETCH(int, nodes);
        QFETCH(bool, benefits);
        VizoPostRtNscl lung;
        // Stage and histology are fixed here so that the sign of the benefit depends on the node
        // stage of the row and not on the model's defaults.
        lung.SetTumorStageCombo(VizoPostRtNscl::TumorStage::T1);
        lung.SetHistologyCombo(VizoPostRtNscl::Histology::ADENOCA);
        lung.setProperty("NodeStageCombo", nodes);
        // The predictor works the other way round from the oral model: it is the logarithm of a
        // hazard ratio, so a positive difference shortens survival. At N0 radiation multiplies the
        // hazard by exp(0.63522), about 1.89.
        if (nodes == 0)
            QVERIFY(qAbs(lung.XBeta(true, 60) - lung.XBeta(false, 60) - 0.63522f) < 1e-5f);
        QCOMPARE(lung.OverallSurvivalDiff() > 0, benefits);
        QCOMPARE(lung.MedianSurvivalDiff() > 0, benefits);
    }

    // Rebuilds both figures from the baseline table. The index is the month, so s0[60] and XBeta
    // at 60 hold as long as the model starts with a five-year horizon and Age 60.
    void lungResultsFromTheTable()
    {
        VizoPostRtNscl lung;
        const auto &s0 = VizoPostRtNscl::kBaselineSurvival;
        // The hazard ratio is the exponent of the baseline: survival at month m is s0[m] to the
        // power e.
        const float e = std::exp(lung.XBeta(false, 60));
        QCOMPARE(lung.OverallSurvivalSurgeryAlone(), 100.0f * std::pow(s0[60], e));
        QCOMPARE(lung.MedianSurvivalSurgeryAlone(), float(vizo::TableMedian(s0, e)));
        // The median is the last month whose survival is still above one half, and the month after
        // it must not be. In a table 1, 0.8, 0.4, 0 with e = 1 that is month 1. The index plus one
        // stays inside the table even for a median of 120, since the closing zero sits at 121.
        QVERIFY(std::pow(s0[size_t(lung.MedianSurvivalSurgeryAlone())], e) > 0.5f);
        QVERIFY(!(std::pow(s0[size_t(lung.MedianSurvivalSurgeryAlone()) + 1], e) > 0.5f));
    }

    // A linear predictor so low that every power of the table is 1 (0^0 too):
    // the median stops at the table's end, 120 months.
    void lungMedianNeverPassesTheTable()
    {
        VizoPostRtNscl lung;
        lung.SetAge(-100000);
        // Makes sure the premise holds: the exponential has to underflow to exactly 0, or the
        // powers would not all be 1 and the closing zero would end the median search in the
        // ordinary way.
        QCOMPARE(std::exp(lung.XBeta(false, -100000)), 0.0f);
        QCOMPARE(lung.MedianSurvivalSurgeryAlone(), 120.0f);
        QCOMPARE(lung.MedianSurvivalSurgeryRadiation(), 120.0f);
    }

    void lungMonthsPastTheTable()
    {
        VizoPostRtNscl lung;
        lung.setProperty("IndepCombo", 1);
        // Eleven years are 132 months, past the last table entry, where survival counts as 0
        // percent.
        lung.SetYears(11);
        QCOMPARE(lung.OverallSurvivalSurgeryAlone(), 0.0f);
        // End is written after the independent variable is chosen, so it has the last word on the
        // chart's range. Month 0 still gives 100, because the table starts at 1 and 1 to any power
        // is 1.
        lung.setProperty("End", 300);
        QCOMPARE(lung.ChartData1().last(), 0.0);
        QCOMPARE(lung.ChartData1().first(), 100.0);
    }

    void flatMedianOverMonths_data()
    {
        QTest::addColumn<bool>("lung");
        QTest::newRow("lung") << true;
        QTest::newRow("oral cavity") << false;
    }

    void flatMedianOverMonths()
    {
        QFETCH(bool, lung);
        // The two models are handled as plain QObjects and reached by property name, so one test
        // body serves both. The names used below must exist in both classes.
        std::unique_ptr<QObject> object;
        if (lung)
            object = std::make_unique<VizoPostRtNscl>();
        else
            object = std::make_unique<VizoPostRtOral>();
        object->setProperty("DepCombo", 0);
        object->setProperty("IndepCombo", 1);
        const QList<qreal> alone = object->property("ChartData1").value<QList<qreal>>();
        const QList<qreal> radiation = object->property("ChartData2").value<QList<qreal>>();
        // Lung's months chart runs 0 to 80, the oral cavity's 0 to 60.
        QCOMPARE(alone.size(), lung ? 9 : 8);
        // A median does not depend on the month on the axis, so the whole series collapses to a
        // set with one element, the median the model shows. Set equality is exact, and a float
        // widens to qreal without loss.
        QCOMPARE(QSet<qreal>(alone.begin(), alone.end()),
                 QSet<qreal>{object->property("MedianSurvivalSurgeryAlone").toFloat()});
        QCOMPARE(QSet<qreal>(radiation.begin(), radiation.end()),
                 QSet<qreal>{object->property("MedianSurvivalSurgeryRadiation").toFloat()});
    }

    void oralSurvivalOverAge()
    {
        VizoPostRtOral oral;
        oral.setProperty("IndepCombo", 0);
        oral.SetEnd(80);
        // Index 3 is age 30, as the ages start at 0 and go up by 10. The age of the point replaces
        // the model's own Age in XBeta, while the horizon stays at 60 months.
        QCOMPARE(oral.ChartData2().at(3),
                 qreal(100.0f * vizo::LogNormalSurvival(60, oral.XBeta(true, 30), oral.Scale())));
    }
};

QTEST_GUILESS_MAIN(TestVizoPostRt)
#include "tst_vizopostrt.moc"
