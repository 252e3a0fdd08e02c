// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/lql/cumulative.h"
#include "models/lql/lql.h"
#include "models/lql/normalmodel.h"
#include "models/lql/reirradiation.h"
#include "tests/support/modelchecks.h"

#include <QtTest>

#include <cmath>

// Cumulative BED and EQD2 over several courses to one organ, and the spinal
// cord rule of Nieder et al. Every expected value is worked out by hand below
// from BED = n d (1 + d / (alpha/beta)) (linear-quadratic, below the transition
// dose) or n [dt (1 + dt / (alpha/beta)) + (gamma/alpha)(d - dt)] (from it on).
class TestReirradiation : public QObject
{
    Q_OBJECT

    using R = Reirradiation;

    // The cord at alpha/beta 2 Gy, as the published rule takes it.
    static void cordAt2Gy(R &r)
    {
        r.selectOrgan(R::spinalCordRow());
        r.SetAlphaBeta(2);
    }

private slots:
    void sums_data()
    {
        QTest::addColumn<QList<double>>("doses");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QList<double>>("intervals");
        QTest::addColumn<double>("recovery");
        QTest::addColumn<QList<double>>("beds");
        QTest::addColumn<double>("cumulative");
        QTest::addColumn<double>("recovered");
        QTest::addColumn<bool>("cumulativeMet");
        QTest::addColumn<bool>("courseMet");
        QTest::addColumn<bool>("intervalMet");
        // 50 (1 + 2/2) = 100 and 30 (1 + 3/2) = 75: 175 Gy2, EQD2 87.5 Gy; 175 > 135.5 and 100 > 98.
        QTest::newRow("2x25 then 3x10") << QList<double>{2, 3} << QList<int>{25, 10} << QList<double>{12} << 0.0
                                        << QList<double>{100, 75} << 175.0 << 175.0 << false << false << true;
        // 40 (2) = 80 and 15 (2.5) = 37.5: 117.5 Gy2, every course at most 98, 12 months apart.
        QTest::newRow("2x20 then 3x5") << QList<double>{2, 3} << QList<int>{20, 5} << QList<double>{12} << 0.0
                                       << QList<double>{80, 37.5} << 117.5 << 117.5 << true << true << true;
        // 0.7 x 100 + 75 = 145 with the allowance; the rule still sums in full.
        QTest::newRow("30 % on course 1") << QList<double>{2, 3} << QList<int>{25, 10} << QList<double>{12} << 30.0
                                          << QList<double>{100, 75} << 175.0 << 145.0 << false << false << true;
        // 5 months apart: the interval condition alone fails.
        QTest::newRow("5 months") << QList<double>{2, 3} << QList<int>{20, 5} << QList<double>{5} << 0.0
                                  << QList<double>{80, 37.5} << 117.5 << 117.5 << true << true << false;
        // Three courses: 80 + 37.5 + 20 (2) = 157.5; with 30 % on the first two 0.7 x 117.5 + 40 = 122.25;
        // the shortest interval (6 months) counts and meets the rule's 6.
        QTest::newRow("three courses") << QList<double>{2, 3, 2} << QList<int>{20, 5, 10} << QList<double>{24, 6}
                                       << 30.0 << QList<double>{80, 37.5, 40} << 157.5 << 122.25 << false << true
                                       << true;
    }

    void sums()
    {
        QFETCH(QList<double>, doses);
        QFETCH(QList<int>, counts);
        QFETCH(QList<double>, intervals);
        QFETCH(double, recovery);
        QFETCH(QList<double>, beds);
        QFETCH(double, cumulative);
        QFETCH(double, recovered);
        QFETCH(bool, cumulativeMet);
        QFETCH(bool, courseMet);
        QFETCH(bool, intervalMet);
        R r;
        cordAt2Gy(r);
        r.SetCourses(doses.size());
        for (int c = 0; c < doses.size(); ++c)
            r.setCourse(c + 1, doses.at(c), counts.at(c));
        r.SetIntervalMonths2(float(intervals.value(0)));
        if (intervals.size() > 1)
            r.SetIntervalMonths3(float(intervals.at(1)));
        r.SetRecoveryPercent(float(recovery));
        const double courseBeds[] = {r.Bed1(), r.Bed2(), r.Bed3(), r.Bed4(), r.Bed5()};
        const double courseEqd2s[] = {r.Eqd2_1(), r.Eqd2_2(), r.Eqd2_3(), r.Eqd2_4(), r.Eqd2_5()};
        for (int c = 0; c < R::kMaxCourses; ++c) {
            if (c < beds.size()) {
                QCOMPARE(courseBeds[c], beds.at(c));
                // One Gy in 2 Gy fractions is 2 Gy2 at alpha/beta 2.
                QCOMPARE(courseEqd2s[c], beds.at(c) / 2);
            } else {
                QVERIFY(std::isnan(courseBeds[c]));
                QVERIFY(std::isnan(courseEqd2s[c]));
            }
        }
        QCOMPARE(r.CumulativeBed(), cumulative);
        QCOMPARE(r.CumulativeEqd2(), cumulative / 2);
        QCOMPARE(r.CumulativeBedRecovered(), recovered);
        QCOMPARE(r.CumulativeEqd2Recovered(), recovered / 2);
        QVERIFY(r.CordRuleApplies());
        QCOMPARE(r.CordCumulativeBed(), cumulative);
        QCOMPARE(r.CordCumulativeMet(), cumulativeMet);
        QCOMPARE(r.CordCourseMet(), courseMet);
        QCOMPARE(r.CordIntervalMet(), intervalMet);
        QCOMPARE(r.CordRuleSummary().count(QStringLiteral("not met")),
                 int(!cumulativeMet) + int(!courseMet) + int(!intervalMet));
        QVERIFY(r.CordRuleNote().contains(QStringLiteral("2005;61(3):851-855")));
        QVERIFY(r.CordRuleNote().contains(QStringLiteral("2006;66(5):1446-1449")));
    }

    // Above the transition dose the linear tail, as the LQ-L calculator has it;
    // the cord rule keeps the plain LQ relation at 2 Gy.
    void linearTailAboveTransition()
    {
        R r;
        cordAt2Gy(r);
        r.SetTransitionDose(3);
        r.SetGammaAlpha(5);
        r.setCourse(1, 2, 20);
        r.setCourse(2, 4, 5);
        // 5 [3 (1 + 3/2) + 5 (4 - 3)] = 5 x 12.5 = 62.5; EQD2 62.5 / 2 (2 Gy is below 3 Gy).
        QCOMPARE(r.Bed2(), 62.5);
        QCOMPARE(r.Eqd2_2(), 31.25);
        QCOMPARE(r.CumulativeBed(), 80 + 62.5);
        // The rule: 20 (1 + 4/2) = 60 for course 2, 80 + 60 = 140 > 135.5.
        QCOMPARE(r.CordCumulativeBed(), 140.0);
        QCOMPARE(r.CordMaxCourseBed(), 80.0);
        QVERIFY(!r.CordCumulativeMet());
        QVERIFY(r.ModelInUse().contains(QStringLiteral("course 1: LQ,")));
        QVERIFY(r.ModelInUse().contains(QStringLiteral("course 2: LQ-L")));
    }

    // A typed limit of 100 Gy for an organ without a published one, alpha/beta 2,
    // transition 6: 2 x 20 then 3 x 5 give 117.5 Gy2 = 58.75 Gy, leaving 41.25 Gy.
    void remainingBeforeTheLimit()
    {
        R r;
        const int lung = NormalModel::organs().indexOf(QStringLiteral("Lung"));
        QVERIFY(lung >= 0);
        r.selectOrgan(lung);
        QVERIFY(!r.CordRuleApplies());
        QVERIFY(!r.PublishedLimitExists());
        r.SetAlphaBeta(2);
        r.SetTransitionDose(6);
        r.setCourse(1, 2, 20);
        r.setCourse(2, 3, 5);
        r.SetLimitEqd2(100);
        r.SetRemainingFractions(5);
        QCOMPARE(r.LimitEqd2InUse(), 100.0);
        QCOMPARE(r.RemainingEqd2(), 41.25);
        // 82.5 Gy2 in 5 fractions: d (1 + d/2) = 16.5, d = -1 + sqrt(34).
        QCOMPARE(r.RemainingDosePerFraction(), -1 + std::sqrt(34.0));
        // The last course may give 200 - 80 = 120 Gy2 in its 5 fractions: d (1 + d/2) = 24,
        // d = -1 + 7 = 6 Gy, exactly the transition dose, where both branches agree.
        QCOMPARE(r.LastCourseMaxDosePerFraction(), 6.0);
        QVERIFY(r.RemainingNote().isEmpty());

        // Over the limit nothing remains: the dose per fraction is n/a, with the reason.
        r.SetLimitEqd2(50);
        QCOMPARE(r.RemainingEqd2(), -8.75);
        QVERIFY(std::isnan(r.RemainingDosePerFraction()));
        QVERIFY(r.RemainingNote().startsWith(QStringLiteral("n/a: ")));
        // 100 Gy2 minus course 1's 80 leaves 20 Gy2 in 5 fractions: d (1 + d/2) = 4, d = -1 + sqrt(9) = 2.
        QCOMPARE(r.LastCourseMaxDosePerFraction(), 2.0);
        r.SetLimitEqd2(40);
        QVERIFY(std::isnan(r.LastCourseMaxDosePerFraction()));
        QVERIFY(r.LastCourseNote().startsWith(QStringLiteral("n/a: ")));
    }

    // The cord's published cumulative limit is 135.5 Gy2 at alpha/beta 2: 67.75 Gy EQD2.
    void cordLimit()
    {
        R r;
        cordAt2Gy(r);
        r.SetLimitEqd2(80);
        QVERIFY(r.PublishedLimitExists());
        QCOMPARE(r.LimitEqd2InUse(), 67.75);
        QVERIFY(r.LimitSource().contains(QStringLiteral("Nieder")));
        r.SetUsePublishedLimit(false);
        QCOMPARE(r.LimitEqd2InUse(), 80.0);
        QVERIFY(r.LimitSource().startsWith(QStringLiteral("typed")));
    }

    // Other organs: the constraint tables' lowest conventional maximum dose, here
    // QUANTEC's brainstem Dmax < 54 Gy (Q05; Q07 gives < 64), as EQD2 at 1.8 Gy per
    // fraction: 54 (1 + 1.8/2) / (1 + 2/2) = 51.3 Gy.
    void limitFromTheConstraintTables()
    {
        R r;
        r.selectOrgan(NormalModel::organs().indexOf(QStringLiteral("Brainstem")));
        r.SetAlphaBeta(2);
        QVERIFY(r.PublishedLimitExists());
        QCOMPARE(r.LimitEqd2InUse(), 51.3);
        QVERIFY(r.LimitSource().startsWith(QStringLiteral("QUANTEC 2010 (Q05): Dmax < 54 Gy")));
        // Lungs have volume and mean-dose constraints only: the limit is typed.
        r.selectOrgan(NormalModel::organs().indexOf(QStringLiteral("Lung")));
        QVERIFY(!r.PublishedLimitExists());
        QCOMPARE(r.LimitEqd2InUse(), double(r.LimitEqd2()));
    }

    // Cumulative EQD2 against the last course's dose per fraction, then its count;
    // 2 x 25 and 10 fractions of x Gy at alpha/beta 2, transition 6, gamma/alpha 5.
    void chart()
    {
        R r;
        cordAt2Gy(r);
        r.setCourse(1, 2, 25);
        r.setCourse(2, 3, 10);
        // The chart helper's least step over 1 to 10 at the default width.
        QCOMPARE(r.StepSize(), 2);
        // x = 1, 3, 5, 7, 9: (100 + 10 x (1 + x/2)) / 2, and above 6 Gy (100 + 10 [24 + 5 (x - 6)]) / 2.
        QCOMPARE(r.ChartData1(), (QList<qreal>{57.5, 87.5, 137.5, 195, 245}));
        QCOMPARE(r.ChartData2(), (QList<qreal>{67.75, 67.75, 67.75, 67.75, 67.75}));
        r.selectIndep(R::FRACTIONS);
        QCOMPARE(r.Start(), 1);
        QCOMPARE(r.End(), 30);
        QCOMPARE(r.EndMax(), 100);
        // x fractions of 3 Gy: (100 + 7.5 x) / 2 at x = 1, 1 + step, ...
        const QList<qreal> series = r.ChartData1();
        QVERIFY(!series.isEmpty());
        for (int i = 0; i < series.size(); ++i)
            QCOMPARE(series.at(i), (100 + 7.5 * (1 + i * r.StepSize())) / 2);
    }

    void organChoice()
    {
        R r;
        QCOMPARE(r.Organ(), QStringLiteral("Spinal Cord"));
        const NormalModel library;
        const int lung = NormalModel::organs().indexOf(QStringLiteral("Lung"));
        QVERIFY(lung >= 0);
        r.selectOrgan(lung);
        QCOMPARE(r.Organ(), QStringLiteral("Lung"));
        QCOMPARE(r.AlphaBeta(), library.get(lung).value(QStringLiteral("ab")).toFloat());
        QCOMPARE(r.TransitionDose(), library.get(lung).value(QStringLiteral("dt")).toFloat());
        r.SetAlphaBeta(7);
        r.selectOrgan(lung);   // the one chosen: nothing is written
        r.selectOrgan(-1);
        r.selectOrgan(NormalModel::kRows);
        QCOMPARE(r.AlphaBeta(), 7.0f);
    }

    // The LQ-L calculator's prescription becomes the last course, with its organ.
    void takesTheLqlSchedule()
    {
        Lql lql;
        lql.selectOrgan(int(Lql::Normal::BRAINSTEM));
        lql.SetNormAlphaBeta(2.5f);
        lql.SetDosePerFraction(3);
        lql.SetFractions(10);
        R r;
        r.SetCourses(3);
        r.takeLqlSchedule(&lql);
        QCOMPARE(r.Organ(), QStringLiteral("Brainstem"));
        QCOMPARE(r.AlphaBeta(), 2.5f);
        QCOMPARE(r.TransitionDose(), lql.NormTransitionDosePerFraction());
        QCOMPARE(r.DosePerFraction3(), 3.0f);
        QCOMPARE(r.Fractions3(), 10);
        QCOMPARE(r.Courses(), 3);
        // Anything else writes nothing.
        R other;
        other.takeLqlSchedule(&r);
        other.takeLqlSchedule(nullptr);
        QCOMPARE(other.Organ(), QStringLiteral("Spinal Cord"));
        QCOMPARE(other.DosePerFraction2(), 3.0f); // the default second course
    }

    void formulas()
    {
        const lql::LqlTissue t{3, 6, 5};
        // The inverse of one fraction's BED on both branches.
        for (double d : {0.5, 2.0, 5.999, 6.0, 9.0})
            QVERIFY(qAbs(lql::DosePerFractionForBed(t, lql::CourseBed(t, d, 1)) - d) < 1e-12);
        QVERIFY(std::isnan(lql::DosePerFractionForBed(t, -1)));
        // No linear tail: nothing above the transition dose's BED.
        QVERIFY(std::isnan(lql::DosePerFractionForBed({3, 6, 0}, 100)));
        // 1 Gy in 2 Gy fractions: 1 + 2/3 at alpha/beta 3; below 2 Gy transition the tail's.
        QCOMPARE(lql::BedPerGyIn2GyFractions(t), 1 + 2.0 / 3);
        QCOMPARE(lql::BedPerGyIn2GyFractions({3, 1, 5}), (1 * (1 + 1.0 / 3) + 5 * 1.0) / 2);
    }

    void survivesAnyValue()
    {
        qmtest::survivesAnyValue([] { return std::unique_ptr<QObject>(new R); });
    }
};

QTEST_GUILESS_MAIN(TestReirradiation)
#include "tst_reirradiation.moc"
