// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/nomograms/survival.h"
#include "models/nomograms/vizoprecrtesophagus.h"
#include "tests/support/modelchecks.h"

#include <QtTest>

// Neoadjuvant chemoradiation of esophageal cancer.
class TestVizoPreCrtEsophagus : public QObject
{
    Q_OBJECT

    using V = VizoPreCrtEsophagus;

private slots:
    void defaults()
    {
        V e;
        QCOMPARE(e.MedianSurvivalSurgeryAlone(), 11.0f);
        QCOMPARE(e.MedianSurvivalCrtSurgery(), 13.0f);
        QCOMPARE(e.MedianSurvivalDiff(), 2.0f);
        // The arguments repeat the model's initial inputs: a horizon of 60 months, age 60 and 10
        // nodes. They have to change together with those defaults.
        QCOMPARE(e.OverallSurvivalSurgeryAlone(),
                 100.0f * vizo::LogLogisticSurvival(60, e.XBeta(false, 60, 10), e.Scale()));
    }

    void agesBelow65CountAs65()
    {
        V at65;
        at65.SetAge(65);
        for (int age : {0, 40, 64}) {
            V younger;
            younger.SetAge(age);
            // All readable properties are compared, chart series included, so a result that used
            // the raw age instead of 65 would differ here. Age itself is overwritten because it
            // keeps the value that was set.
            QVariantMap values = qmtest::readableValues(younger);
            values.insert(QStringLiteral("Age"), 65);
            // Every figure as at 65; only the words that say so differ.
            QVERIFY(values.value(QStringLiteral("InputWarning")).toString().contains(QStringLiteral("below 65 as 65")));
            // Cleared after the check above. The comparison then also requires the model at 65 to
            // carry no warning.
            values.insert(QStringLiteral("InputWarning"), QString());
            QCOMPARE(values, qmtest::readableValues(at65));
        }
    }

    void t1WithN1CountsAsT2()
    {
        V t1, t2;
        t1.SetNodeStageCombo(V::NodeStage::N1);
        t2.SetNodeStageCombo(V::NodeStage::N1);
        t1.SetTumorStageCombo(V::TumorStage::T1);
        t2.SetTumorStageCombo(V::TumorStage::T2);
        QCOMPARE(qmtest::readableValues(t1).remove(QStringLiteral("TumorStageCombo")),
                 qmtest::readableValues(t2).remove(QStringLiteral("TumorStageCombo")));
    }

    void eachNodeHarvestedRaisesSurvival()
    {
        V e;
        // One more node adds 0.0286 to mu after surgery alone and 0.0119 with chemoradiation, so
        // the arms need separate slopes. At these slopes ten nodes, one chart step, add 0.286 and
        // 0.119.
        QVERIFY(qAbs(e.XBeta(false, 70, 11) - e.XBeta(false, 70, 10) - 0.0286f) < 1e-5f);
        QVERIFY(qAbs(e.XBeta(true, 70, 11) - e.XBeta(true, 70, 10) - 0.0119f) < 1e-5f);
        for (const QList<qreal> &series : {e.ChartData1(), e.ChartData2()}) {
            QCOMPARE(series.size(), 9); // 0 to 80 nodes by 10
            // The comparison is strict, so a node count held at a limit anywhere between 0 and 80
            // would fail.
            for (int i = 1; i < series.size(); ++i)
                QVERIFY(series.at(i) > series.at(i - 1));
        }
    }

    void femaleSexAndAdenocarcinomaRaiseMu()
    {
        V e;
        // Taken before the setters run: XBeta gets age and nodes as arguments but reads sex and
        // histology from the object. Both later differences are measured from this value, so the
        // second one is the sum 0.3055 + 0.2701 = 0.5756.
        const float male = e.XBeta(false, 60, 10);
        e.SetSex(Enum::FEMALE);
        QVERIFY(qAbs(e.XBeta(false, 60, 10) - male - 0.3055f) < 1e-5f);
        e.SetHistologyCombo(V::Histology::ADENO);
        QVERIFY(qAbs(e.XBeta(false, 60, 10) - male - 0.3055f - 0.2701f) < 1e-5f);
    }

    void medianOverAge()
    {
        V e;
        e.setProperty("DepCombo", 0);
        e.setProperty("IndepCombo", 0);
        const QList<qreal> crt = e.ChartData2();
        QCOMPARE(crt.size(), 9);
        // Index 7 is age 70, the first point above the floor of 65, so it has a median of its own.
        // Indexes 0 to 6 are the ages 0 to 60 and share one.
        QCOMPARE(crt.at(7), qreal(vizo::LogLogisticMedian(e.XBeta(true, 70, 10), e.Scale())));
        // Ages 0 to 60 all count as 65.
        QCOMPARE(QSet<qreal>(crt.begin(), crt.begin() + 7).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestVizoPreCrtEsophagus)
#include "tst_vizoprecrtesophagus.moc"
