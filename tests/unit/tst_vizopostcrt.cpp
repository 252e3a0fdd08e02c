// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/nomograms/survival.h"
#include "models/nomograms/vizopostcrtgallbladder.h"
#include "models/nomograms/vizopostcrtpancreas.h"
#include "models/nomograms/vizopostrtehcc.h"
#include "tests/support/modelchecks.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

// Treatment arms under log-normal survival: gallbladder, pancreas and
// extrahepatic cholangiocarcinoma.
class TestVizoPostCrt : public QObject
{
    Q_OBJECT

private slots:
    // Medians are whole months and have to match exactly, hence tolerance 0. The survival
    // percentages are given to one decimal, so they may differ by 0.05.
    void defaults_data()
    {
        QTest::addColumn<QString>("nomogram");
        QTest::addColumn<QString>("property");
        QTest::addColumn<float>("expected");
        QTest::addColumn<float>("tolerance");
        const QString g = QStringLiteral("gallbladder");
        QTest::newRow("gallbladder median alone") << g << "MedianSurvivalSurgeryAlone" << 6.0f << 0.0f;
        QTest::newRow("gallbladder median chemo") << g << "MedianSurvivalSurgeryChemotherapy" << 10.0f << 0.0f;
        QTest::newRow("gallbladder median chemorad") << g << "MedianSurvivalSurgeryChemoradiation" << 21.0f << 0.0f;
        QTest::newRow("gallbladder 5y alone") << g << "OverallSurvivalSurgeryAlone" << 2.6f << 0.05f;
        QTest::newRow("gallbladder 5y chemo") << g << "OverallSurvivalSurgeryChemotherapy" << 6.2f << 0.05f;
        QTest::newRow("gallbladder 5y chemorad") << g << "OverallSurvivalSurgeryChemoradiation" << 17.6f << 0.05f;
        const QString p = QStringLiteral("pancreas");
        QTest::newRow("pancreas median alone") << p << "MedianSurvivalSurgeryAlone" << 6.0f << 0.0f;
        QTest::newRow("pancreas median chemo") << p << "MedianSurvivalSurgeryChemotherapy" << 8.0f << 0.0f;
        QTest::newRow("pancreas median chemorad") << p << "MedianSurvivalSurgeryChemoradiation" << 14.0f << 0.0f;
        QTest::newRow("pancreas 3y alone") << p << "OverallSurvivalSurgeryAlone" << 2.7f << 0.05f;
        QTest::newRow("pancreas 3y chemo") << p << "OverallSurvivalSurgeryChemotherapy" << 4.8f << 0.05f;
        QTest::newRow("pancreas 3y chemorad") << p << "OverallSurvivalSurgeryChemoradiation" << 14.3f << 0.05f;
    }

    void defaults()
    {
        QFETCH(QString, nomogram);
        QFETCH(QString, property);
        QFETCH(float, expected);
        QFETCH(float, tolerance);
        // Holding either model as a QObject lets one test body read its results by property name.
        // A nomogram name other than "gallbladder" builds the pancreas model, so a row for a third
        // model needs its own branch.
        std::unique_ptr<QObject> object;
        if (nomogram == QLatin1String("gallbladder"))
            object = std::make_unique<VizoPostCrtGallbladder>();
        else
            object = std::make_unique<VizoPostCrtPancreas>();
        // An unknown property name yields an invalid QVariant, which converts to 0 and fails
        // against the expected values in the table.
        const float value = object->property(qPrintable(property)).toFloat();
        QVERIFY2(std::fabs(value - expected) <= tolerance, qPrintable(QString::number(double(value))));
    }

    // The rule is checked by two routes: through SetAge and the resulting property, and through
    // XBeta, which takes the age as an argument. Age 64 tests the edge of the range and 0 its
    // lowest value.
    void gallbladderAgesBelow65CountAs65()
    {
        VizoPostCrtGallbladder at65;
        at65.SetAge(65);
        for (int age : {0, 30, 64}) {
            VizoPostCrtGallbladder younger;
            younger.SetAge(age);
            QCOMPARE(qmtest::readableValues(younger).value(QStringLiteral("OverallSurvivalSurgeryChemoradiation")),
                     qmtest::readableValues(at65).value(QStringLiteral("OverallSurvivalSurgeryChemoradiation")));
            QCOMPARE(younger.XBeta(false, false, age), at65.XBeta(false, false, 65));
            QCOMPARE(younger.XBeta(true, false, age), at65.XBeta(true, false, 65));
        }
    }

    void t1WithN1CountsAsT2()
    {
        using V = VizoPostCrtGallbladder;
        V t1, t2;
        t1.SetNodeStageCombo(V::NodeStage::N1);
        t2.SetNodeStageCombo(V::NodeStage::N1);
        t1.SetTumorStageCombo(V::TumorStage::T1);
        t2.SetTumorStageCombo(V::TumorStage::T2);
        // The tumour stage is taken out because it is the one input that differs on purpose. All
        // other readable properties have to agree, so a result that misses the T1 to T2 rule is
        // found without being named here.
        QCOMPARE(qmtest::readableValues(t1).remove(QStringLiteral("TumorStageCombo")),
                 qmtest::readableValues(t2).remove(QStringLiteral("TumorStageCombo")));
        // With N0 a T1 tumour is its own stage.
        t1.SetNodeStageCombo(V::NodeStage::N0);
        // The same two objects go back to N0, which also shows that the merging depends on the
        // current node stage and does not stick.
        t2.SetNodeStageCombo(V::NodeStage::N0);
        QVERIFY(t1.OverallSurvivalSurgeryAlone() != t2.OverallSurvivalSurgeryAlone());
    }

    void gallbladderDefaultsFavourChemoradiation()
    {
        VizoPostCrtGallbladder g;
        QVERIFY(g.MedianSurvivalSurgeryChemoradiation() > g.MedianSurvivalSurgeryAlone());
    }

    // The numbers are the raw combo values: dep 0 plots the median and 1 the survival, while indep
    // 0 runs over age and 1 over months.
    void gallbladderCharts_data()
    {
        QTest::addColumn<int>("dep");
        QTest::addColumn<int>("indep");
        QTest::newRow("median over age") << 0 << 0;
        QTest::newRow("median over months") << 0 << 1;
        QTest::newRow("overall over age") << 1 << 0;
        QTest::newRow("overall over months") << 1 << 1;
    }

    void gallbladderCharts()
    {
        QFETCH(int, dep);
        QFETCH(int, indep);
        VizoPostCrtGallbladder g;
        g.setProperty("DepCombo", dep);
        g.setProperty("IndepCombo", indep);
        const float sigma = g.Scale();
        const QList<QList<qreal>> all{g.ChartData1(), g.ChartData2(), g.ChartData3()};
        // The flag pairs are in the order of ChartData1 to ChartData3: surgery alone, with
        // chemotherapy, with chemoradiation. Reordering one list without the other compares the
        // wrong arms.
        const bool arms[3][2] = {{false, false}, {true, false}, {false, true}};
        for (int arm = 0; arm < 3; ++arm) {
            const QList<qreal> &s = all[arm];
            QCOMPARE(s.size(), 9); // 0 to 120 by 15
            for (int i = 0; i < s.size(); ++i) {
                const int x = 15 * i;
                // Whichever quantity is not on the axis keeps its default: age 60 when months are
                // plotted, and month 60 when age is plotted. At i = 2, x is 30, so the age chart
                // uses age 30 at month 60 and the months chart age 60 at month 30.
                const int age = indep == 0 ? x : 60;
                const float mu = g.XBeta(arms[arm][0], arms[arm][1], age);
                const qreal expected = dep == 0     ? vizo::LogNormalMedian(mu, sigma)
                                       : indep == 0 ? 100.0f * vizo::LogNormalSurvival(60, mu, sigma)
                                                    : 100.0f * vizo::LogNormalSurvival(x, mu, sigma);
                QCOMPARE(s.at(i), expected);
            }
        }
        // A median does not depend on the month plotted, so this chart must hold one value
        // throughout, the same as the surgery-alone result.
        if (dep == 0 && indep == 1) {
            QCOMPARE(QSet<qreal>(all[0].begin(), all[0].end()).size(), 1);
            QCOMPARE(all[0].first(), qreal(g.MedianSurvivalSurgeryAlone()));
        }
    }

    void pancreasWithoutNodesOrMargins()
    {
        VizoPostCrtPancreas p;
        p.SetIsNodePositive(false);
        p.SetIsMarginsPositive(false);
        // The predictor is 3.2289, and a log-normal curve reaches one half at exp(3.2289), about
        // 25.25 months. The last whole month above one half is therefore 25.
        QCOMPARE(p.XBeta(false, false), 3.7378001f - 0.5089f);
        QCOMPARE(p.MedianSurvivalSurgeryAlone(), 25.0f);
    }

    void pancreasIgnoresAgeAndSex()
    {
        VizoPostCrtPancreas p;
        const QVariantMap before = qmtest::readableValues(p);
        // The spies are created after the first snapshot and before the setters, so they count
        // only what the age and sex changes cause.
        QSignalSpy result(&p, &VizoPostCrtPancreas::OverallSurvivalSurgeryAloneChanged);
        QSignalSpy chart(&p, &VizoPostCrtPancreas::ChartData1Changed);
        p.SetAge(30);
        p.SetSex(Enum::FEMALE);
        QCOMPARE(result.count(), 0);
        QCOMPARE(chart.count(), 0);
        QVariantMap after = qmtest::readableValues(p);
        // Age and Sex themselves did change. Putting their old values back into the second map
        // lets one comparison cover all the remaining properties.
        after.insert(QStringLiteral("Age"), before.value(QStringLiteral("Age")));
        after.insert(QStringLiteral("Sex"), before.value(QStringLiteral("Sex")));
        QCOMPARE(after, before);
    }

    void pancreasMedianChartIsFlat()
    {
        VizoPostCrtPancreas p;
        p.setProperty("DepCombo", 0);
        QCOMPARE(p.ChartData3().size(), 8); // 0 to 36 by 5
        const QList<qreal> chemoradiation = p.ChartData3();
        // Comparing sets checks two things at once: all eight points are equal, and their common
        // value is the model's own chemoradiation median.
        QCOMPARE(QSet<qreal>(chemoradiation.begin(), chemoradiation.end()),
                 QSet<qreal>{p.MedianSurvivalSurgeryChemoradiation()});
    }

    void ehccYoungerPatientsLiveLonger()
    {
        VizoPostRtEhcc older;
        VizoPostRtEhcc younger;
        younger.SetOlder65(false);
        using T = VizoPostRtEhcc::Treatment;
        // The age term must be the same in all six arms. Adding 0.20785502 to the predictor
        // multiplies the log-normal median by about 1.23.
        for (T t : {T::NONE, T::RT, T::STR, T::STR_RT, T::TR, T::TR_RT})
            QCOMPARE(younger.XBeta(t), older.XBeta(t) + 0.20785502f);
        const QVariantMap o = qmtest::readableValues(older);
        const QVariantMap y = qmtest::readableValues(younger);
        // The medians are whole months, so a longer survival may still give the same number; that
        // is why equality is allowed.
        for (auto it = o.cbegin(); it != o.cend(); ++it)
            if (it.key().startsWith(QLatin1String("MedianSurvival")))
                QVERIFY(y.value(it.key()).toFloat() >= it.value().toFloat());
        QCOMPARE(o.value(QStringLiteral("MedianSurvivalNoTreatment")).toFloat(), 21.0f);
    }

    void ehccArmsInOrder()
    {
        VizoPostRtEhcc e;
        using T = VizoPostRtEhcc::Treatment;
        const float sigma = e.Scale();
        // Each getter is compared with the predictor of its own arm, so two swapped arms are
        // noticed. The cast is needed because the search returns an int, the getter a float, and
        // QCOMPARE wants matching types.
        QCOMPARE(e.MedianSurvivalRadiationAlone(), float(vizo::LogNormalMedian(e.XBeta(T::RT), sigma)));
        QCOMPARE(e.OverallSurvivalSubtotalResectionRadiation(),
                 100.0f * vizo::LogNormalSurvival(60, e.XBeta(T::STR_RT), sigma));
        QCOMPARE(e.MedianSurvivalTotalResectionRadiation(), float(vizo::LogNormalMedian(e.XBeta(T::TR_RT), sigma)));
        // The viewer switches between medians and survivals: the model recomputes nothing.
        QSignalSpy spy(&e, &VizoPostRtEhcc::OverallSurvivalNoTreatmentChanged);
        e.setProperty("DepCombo", 0);
        QCOMPARE(spy.count(), 0);
        // Even with a median selected, this model supplies no chart points.
        QVERIFY(e.ChartData1().isEmpty());
    }
};

// The tests need no display, since this macro creates only a QCoreApplication. The moc include
// below is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestVizoPostCrt)
#include "tst_vizopostcrt.moc"
