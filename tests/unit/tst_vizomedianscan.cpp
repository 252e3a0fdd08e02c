// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/nomograms/survival.h"
#include "models/nomograms/vizopostcrtgallbladder.h"
#include "models/nomograms/vizopostcrtpancreas.h"
#include "models/nomograms/vizopostrtehcc.h"
#include "models/nomograms/vizopostrtoral.h"
#include "models/nomograms/vizoprecrtesophagus.h"

#include <QSignalBlocker>
#include <QtTest>

#include <set>

// The bounded median search must give the month-by-month scan's result for
// every linear predictor the pages can produce: every combination of the
// page inputs (ages and node counts 0 to 100), every arm.
class TestVizoMedianScan : public QObject
{
    Q_OBJECT

    template <typename Survival>
    static void compareWithScan(const std::set<float> &predictors, float sigma, Survival survival,
                                int (*median)(float, float))
    {
        // The set has already merged equal predictors, so each distinct value is scanned once
        // however many input combinations produce it.
        for (float mu : predictors) {
            int n = 0;
            // The loop stops at the first whole month whose survival is no longer above one half,
            // so the median is the month before it. If survival is 0.51 at month 20 and 0.49 at
            // month 21, n ends at 21 and the expected median is 20. The cap ends the loop for a
            // curve that never falls that far, and the next check then reports it.
            while (survival(n, mu, sigma) > 0.5f && n < 10000000)
                ++n;
            QVERIFY(n < 10000000);
            // QFAIL and QVERIFY return only from this helper, not from the test that called it, so
            // the call should stay the last statement of each test. Nine significant digits
            // identify a float exactly, so the printed mu can be used to reproduce a mismatch.
            if (median(mu, sigma) != n - 1)
                QFAIL(qPrintable(QStringLiteral("mu %1: %2 instead of %3")
                                     .arg(double(mu), 0, 'g', 9)
                                     .arg(median(mu, sigma))
                                     .arg(n - 1)));
        }
    }

    // The cast does not check its range. The loop bounds in the tests must therefore follow the
    // enumerator counts: a new enumerator is not covered until its loop is extended.
    template <typename E>
    static E as(int value)
    {
        return static_cast<E>(value);
    }

private slots:
    // The 96 combinations of sex, race and stages, with 101 ages and three arms, give 29,088
    // predictors before duplicates are merged.
    void gallbladder()
    {
        using V = VizoPostCrtGallbladder;
        V model;
        // The setters run many times below, and the blocker keeps the model from emitting signals
        // until the test ends. Nothing here depends on them, because XBeta is called directly.
        const QSignalBlocker quiet(&model);
        std::set<float> predictors;
        for (int sex = 0; sex < 2; ++sex)
            for (int race = 0; race < 3; ++race)
                for (int t = 0; t < 4; ++t)
                    for (int n = 0; n < 4; ++n) {
                        model.SetSex(as<Enum::Sex>(sex));
                        model.SetRaceCombo(as<V::Race>(race));
                        model.SetTumorStageCombo(as<V::TumorStage>(t));
                        model.SetNodeStageCombo(as<V::NodeStage>(n));
                        // Age goes in as an argument, so the model's own Age property stays
                        // untouched. The two flags select the arm, and they are not set together.
                        for (int age = 0; age <= 100; ++age) {
                            predictors.insert(model.XBeta(false, false, age));
                            predictors.insert(model.XBeta(true, false, age));
                            predictors.insert(model.XBeta(false, true, age));
                        }
                    }
        // One sigma serves all predictors collected above, which holds only as long as Scale does
        // not depend on the inputs varied in the loops.
        compareWithScan(predictors, model.Scale(), vizo::LogNormalSurvival, vizo::LogNormalMedian);
    }

    // XBeta takes no age here, so two yes/no inputs and three arms give at most 12 distinct
    // predictors.
    void pancreas()
    {
        VizoPostCrtPancreas model;
        const QSignalBlocker quiet(&model);
        std::set<float> predictors;
        for (bool margins : {false, true})
            for (bool nodes : {false, true}) {
                model.SetIsMarginsPositive(margins);
                model.SetIsNodePositive(nodes);
                predictors.insert(model.XBeta(false, false));
                predictors.insert(model.XBeta(true, false));
                predictors.insert(model.XBeta(false, true));
            }
        compareWithScan(predictors, model.Scale(), vizo::LogNormalSurvival, vizo::LogNormalMedian);
    }

    // Age enters only as a yes/no input, and the arm is a single enum value instead of two flags.
    // The loops make 200 combinations, and six arms each give 1,200 predictors.
    void extrahepaticCholangiocarcinoma()
    {
        using V = VizoPostRtEhcc;
        V model;
        const QSignalBlocker quiet(&model);
        std::set<float> predictors;
        for (bool older : {false, true})
            for (int sex = 0; sex < 2; ++sex)
                for (int race = 0; race < 4; ++race)
                    for (int stage = 0; stage < 5; ++stage)
                        for (int grade = 0; grade < 5; ++grade) {
                            model.SetOlder65(older);
                            model.SetSex(as<Enum::Sex>(sex));
                            model.SetRaceCombo(as<V::Race>(race));
                            model.SetStageCombo(as<V::Stage>(stage));
                            model.SetGradeCombo(as<V::Grade>(grade));
                            for (int arm = 0; arm < 6; ++arm)
                                predictors.insert(model.XBeta(as<V::Treatment>(arm)));
                        }
        compareWithScan(predictors, model.Scale(), vizo::LogNormalSurvival, vizo::LogNormalMedian);
    }

    // This page has two arms, chosen by one flag. The 648 input combinations with 101 ages and
    // both arms give 130,896 predictors before merging.
    void oralCavity()
    {
        using V = VizoPostRtOral;
        V model;
        const QSignalBlocker quiet(&model);
        std::set<float> predictors;
        for (int sex = 0; sex < 2; ++sex)
            for (bool margins : {false, true})
                for (bool undifferentiated : {false, true})
                    for (int smoker = 0; smoker < 3; ++smoker)
                        for (int site = 0; site < 3; ++site)
                            for (int t = 0; t < 3; ++t)
                                for (int n = 0; n < 3; ++n) {
                                    model.SetSex(as<Enum::Sex>(sex));
                                    model.SetIsMarginsPositive(margins);
                                    model.SetIsUndifferentiated(undifferentiated);
                                    model.SetSmokerCombo(as<V::Smoker>(smoker));
                                    model.SetSiteCombo(as<V::Site>(site));
                                    model.SetTumorStageCombo(as<V::TumorStage>(t));
                                    model.SetNodeStageCombo(as<V::NodeStage>(n));
                                    for (int age = 0; age <= 100; ++age) {
                                        predictors.insert(model.XBeta(false, age));
                                        predictors.insert(model.XBeta(true, age));
                                    }
                                }
        compareWithScan(predictors, model.Scale(), vizo::LogNormalSurvival, vizo::LogNormalMedian);
    }

    // The largest set of inputs: 64 combinations, 37 ages, 101 node counts and two arms make
    // 478,336 predictors before merging.
    void esophagus()
    {
        using V = VizoPreCrtEsophagus;
        V model;
        const QSignalBlocker quiet(&model);
        std::set<float> predictors;
        for (int sex = 0; sex < 2; ++sex)
            for (int histology = 0; histology < 2; ++histology)
                for (int t = 0; t < 4; ++t)
                    for (int n = 0; n < 4; ++n) {
                        model.SetSex(as<Enum::Sex>(sex));
                        model.SetHistologyCombo(as<V::Histology>(histology));
                        model.SetTumorStageCombo(as<V::TumorStage>(t));
                        model.SetNodeStageCombo(as<V::NodeStage>(n));
                        // Ages below 65 count as 65.
                        for (int age = 64; age <= 100; ++age)
                            for (int nodes = 0; nodes <= 100; ++nodes) {
                                predictors.insert(model.XBeta(false, age, nodes));
                                predictors.insert(model.XBeta(true, age, nodes));
                            }
                    }
        // The survival function and the median search must belong to the same distribution, here
        // the log-logistic one; the other tests pass the log-normal pair.
        compareWithScan(predictors, model.Scale(), vizo::LogLogisticSurvival, vizo::LogLogisticMedian);
    }
};

QTEST_GUILESS_MAIN(TestVizoMedianScan)
#include "tst_vizomedianscan.moc"
