// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/lql/lql.h"
#include "models/lql/treatmentgaps.h"
#include "models/lql/tumormodel.h"
#include "tests/support/modelchecks.h"
#include "tests/support/stderrcapture.h"

#include <QtTest>

#include <cmath>

// The three ways of making up missed treatment days, worked out by hand.
//
// The fixture: 35 x 2 Gy, Monday to Friday from Monday 4 January 2027, so the
// plan ends on Friday 19 February after 47 days (both included). The tumour has
// alpha/beta 10 Gy, transition dose 20 Gy, kick-off day 21 and 0.5 Gy/d
// recovered, repair half time 1.5 h: its plan BED is 70 x 1.2 - 0.5 (47 - 21)
// = 84 - 13 = 71 Gy. The organ has alpha/beta 3 Gy, transition dose 6 Gy and
// repair half time 5 h: 70 x (1 + 2/3) = 116.667 Gy. Ten fractions are given
// (4 to 15 January), then the four treatment days 18 to 21 January are missed:
// the course goes on on Friday 22 January.
class TestTreatmentGaps : public QObject
{
    Q_OBJECT

    using G = TreatmentGaps;

    static void fixture(G &g)
    {
        g.selectTumour(0);
        g.SetTumourAlphaBeta(10);
        g.SetTumourTransitionDose(20);
        g.SetTumourKickOffTime(21);
        g.SetTumourDoseRecoveredPerDay(0.5f);
        g.SetTumourRepairHalfTime(1.5f);
        g.SetOrganAlphaBeta(3);
        g.SetOrganTransitionDose(6);
        g.SetOrganRepairHalfTime(5);
        g.setPlan(2, 35, 5, QDate(2027, 1, 4));
        g.SetFractionsDelivered(10);
        g.SetGapDays(4);
        g.SetWeekendTreatment(true);
        g.SetInterfractionHours(6);
    }

    static constexpr double kPlanOrgan = 70 * (1 + 2.0 / 3);

private slots:
    void plan()
    {
        G g;
        fixture(g);
        QCOMPARE(g.PlanStartDate(), QDate(2027, 1, 4));
        QCOMPARE(g.PlanEndDate(), QDate(2027, 2, 19));
        QCOMPARE(g.PlanOverallDays(), 47);
        QCOMPARE(g.PlanTumourBed(), 71.0);
        QCOMPARE(g.PlanOrganBed(), kPlanOrgan);
        QCOMPARE(g.ResumeDate(), QDate(2027, 1, 22));
        // A start on a Sunday treats from the Monday.
        g.SetStartDate(QDate(2027, 1, 3));
        QCOMPARE(g.PlanStartDate(), QDate(2027, 1, 4));
        QCOMPARE(g.PlanTumourBed(), 71.0);
    }

    // With no gap every way is the plan.
    void noGap()
    {
        G g;
        fixture(g);
        g.SetGapDays(0);
        QVERIFY(g.OnTimeFeasible());
        QCOMPARE(g.OnTimeWeekendFractions(), 0);
        QCOMPARE(g.OnTimeTwiceDailyDays(), 0);
        for (double bed : {g.UncompensatedTumourBed(), g.OnTimeTumourBed(), g.HigherDoseTumourBed(),
                           g.ExtraFractionsTumourBed()})
            QCOMPARE(bed, 71.0);
        for (double bed : {g.OnTimeOrganBed(), g.HigherDoseOrganBed(), g.ExtraFractionsOrganBed()})
            QCOMPARE(bed, kPlanOrgan);
        QCOMPARE(g.HigherDosePerFraction(), 2.0);
        QCOMPARE(g.HigherDoseFractions(), 25);
        QCOMPARE(g.ExtraFractions(), 0);
        for (const QDate &end : {g.OnTimeEndDate(), g.HigherDoseEndDate(), g.ExtraFractionsEndDate(),
                                 g.UncompensatedEndDate()})
            QCOMPARE(end, QDate(2027, 2, 19));
        QVERIFY(g.OrganWarning().isEmpty());
        QVERIFY(g.TumourNote().contains(QStringLiteral("no BED")));
    }

    // Way 1 with weekend days: 8 days off between 22 January and 19 February take
    // the 4 missed fractions; the same fractions and end date as planned.
    void onTimeByWeekendDays()
    {
        G g;
        fixture(g);
        QVERIFY(g.OnTimeFeasible());
        QCOMPARE(g.OnTimeWeekendFractions(), 4);
        QCOMPARE(g.OnTimeTwiceDailyDays(), 0);
        QCOMPARE(g.OnTimeEndDate(), QDate(2027, 2, 19));
        QCOMPARE(g.OnTimeTumourBed(), 71.0);
        QCOMPARE(g.OnTimeOrganBed(), kPlanOrgan);
        QVERIFY(!g.OnTimeOrganWarning());
    }

    // Way 1 without weekend days: four days with two fractions 6 h apart. The
    // unrepaired share of two fractions a day is phi = 2^(-6/T1/2) (for m = 2 the
    // repair factor is phi itself): 2^-4 = 0.0625 for the tumour, 2^-1.2 for the organ.
    void onTimeTwiceDaily()
    {
        G g;
        fixture(g);
        g.SetWeekendTreatment(false);
        QVERIFY(g.OnTimeFeasible());
        QCOMPARE(g.OnTimeWeekendFractions(), 0);
        QCOMPARE(g.OnTimeTwiceDailyDays(), 4);
        // 27 x 2.4 + 8 x 2 (1 + 2 x 1.0625 / 10) - 13 = 64.8 + 19.4 - 13.
        QVERIFY(qAbs(g.OnTimeTumourBed() - 71.2) < 1e-9);
        const double phi = std::pow(2.0, -1.2);
        const double organ = 27 * 2 * (1 + 2.0 / 3) + 8 * 2 * (1 + 2 * (1 + phi) / 3);
        QVERIFY(qAbs(g.OnTimeOrganBed() - organ) < 1e-9);
        // 121.31 Gy is more than 2 % above 116.67 Gy.
        QVERIFY(g.OnTimeOrganWarning());
        QVERIFY(g.OrganWarning().contains(QStringLiteral("way 1")));
    }

    // Way 2: the 21 treatment days left (22 January to 19 February) at the dose

    // A repair half time of zero, typed as 0 or -0, is complete repair between
    // the two fractions of a day: the twice-daily days count as single fractions,
    // 35 x 2 (1 + 2/10) - 13 = 71 and 35 x 2 (1 + 2/3) = 116.67.
    void zeroHalfTimeOfEitherSign_data()
    {
        QTest::addColumn<float>("halfTime");
        QTest::newRow("0") << 0.0f;
        QTest::newRow("-0") << -0.0f;
    }
    void zeroHalfTimeOfEitherSign()
    {
        QFETCH(float, halfTime);
        G g;
        fixture(g);
        g.SetWeekendTreatment(false);
        g.SetTumourRepairHalfTime(halfTime);
        g.SetOrganRepairHalfTime(halfTime);
        QCOMPARE(g.OnTimeTwiceDailyDays(), 4);
        QVERIFY2(qAbs(g.OnTimeTumourBed() - 71.0) < 1e-9, qPrintable(QString::number(g.OnTimeTumourBed())));
        QVERIFY(qAbs(g.OnTimeOrganBed() - 70 * (1 + 2.0 / 3)) < 1e-9);
    }
    // per fraction giving the 25 missed-and-remaining fractions' BED, 25 x 2.4 = 60:
    // 21 d (1 + d/10) = 60, d = (-10 + sqrt(100 + 40 x 60 / 21)) / 2.
    void higherDoseRestoresThePlan()
    {
        G g;
        fixture(g);
        QCOMPARE(g.HigherDoseFractions(), 21);
        const double d = (-10 + std::sqrt(100 + 40 * 60.0 / 21)) / 2;
        QVERIFY(qAbs(g.HigherDosePerFraction() - d) < 1e-12);
        QVERIFY(qAbs(g.HigherDoseTumourBed() - g.PlanTumourBed()) < 1e-9);
        QCOMPARE(g.HigherDoseEndDate(), QDate(2027, 2, 19));
        const double organ = 10 * 2 * (1 + 2.0 / 3) + 21 * d * (1 + d / 3);
        QVERIFY(qAbs(g.HigherDoseOrganBed() - organ) < 1e-9);
        QVERIFY(g.HigherDoseOrganWarning());
        // The same holds for other tumours and gaps (the tumour BED is the plan's).
        for (int gap : {1, 3, 7, 15}) {
            g.SetGapDays(gap);
            QVERIFY2(qAbs(g.HigherDoseTumourBed() - g.PlanTumourBed()) < 1e-9, qPrintable(QString::number(gap)));
            QCOMPARE(g.HigherDoseFractions(), 25 - gap);
        }
    }

    // Way 3: without more fractions the 25 remaining end on Thursday 25 February
    // (53 days): 84 - 0.5 x 32 = 68. Two more end on Monday 1 March (57 days):
    // 88.8 - 18 = 70.8 < 71; three on Tuesday 2 March (58 days): 91.2 - 18.5 = 72.7.
    void extraFractions()
    {
        G g;
        fixture(g);
        QCOMPARE(g.UncompensatedTumourBed(), 68.0);
        QCOMPARE(g.UncompensatedEndDate(), QDate(2027, 2, 25));
        QCOMPARE(g.ExtraFractions(), 3);
        QCOMPARE(g.ExtraFractionsEndDate(), QDate(2027, 3, 2));
        QCOMPARE(g.ExtraFractionsOverallDays(), 58);
        QVERIFY(qAbs(g.ExtraFractionsTumourBed() - 72.7) < 1e-9);
        QCOMPARE(g.ExtraFractionsOrganBed(), 76 * (1 + 2.0 / 3));
        QVERIFY(g.ExtraFractionsOrganWarning());
        QVERIFY(g.TumourNote().contains(QStringLiteral("3.00 Gy")));
    }

    // 10 x 2 Gy from Monday 4 January, 5 given, 11 to 13 January missed: the
    // remaining 5 on 14, 15, 18, 19, 20 January end on day 17, before the
    // kick-off on day 21: no tumour BED is lost and way 3 adds no fraction.
    void beforeKickOff()
    {
        G g;
        fixture(g);
        g.SetFractions(10);
        g.SetFractionsDelivered(5);
        g.SetGapDays(3);
        QCOMPARE(g.PlanTumourBed(), 24.0);
        QCOMPARE(g.UncompensatedTumourBed(), 24.0);
        QCOMPARE(g.UncompensatedEndDate(), QDate(2027, 1, 20));
        QCOMPARE(g.ExtraFractions(), 0);
        QCOMPARE(g.ExtraFractionsTumourBed(), 24.0);
        QCOMPARE(g.ExtraFractionsOrganBed(), g.PlanOrganBed());
        QVERIFY(g.TumourNote().contains(QStringLiteral("no BED")));
    }

    // A gap that runs to the planned end leaves no day for ways 1 and 2.
    void gapReachesTheEnd()
    {
        G g;
        fixture(g);
        g.SetFractionsDelivered(30);
        g.SetGapDays(10);
        QVERIFY(!g.OnTimeFeasible());
        QVERIFY(std::isnan(g.OnTimeTumourBed()));
        QVERIFY(g.OnTimeNote().startsWith(QStringLiteral("n/a: ")));
        QVERIFY(std::isnan(g.HigherDosePerFraction()));
        QVERIFY(g.HigherDoseNote().startsWith(QStringLiteral("n/a: ")));
        QVERIFY(std::isfinite(g.ExtraFractionsTumourBed()));
        // Too many days missed for two fractions a day: 6 missed of 8 remaining,
        // 2 days left, no weekend days allowed.
        g.SetFractionsDelivered(27);
        g.SetGapDays(6);
        g.SetWeekendTreatment(false);
        QVERIFY(!g.OnTimeFeasible());
        QVERIFY(g.OnTimeNote().startsWith(QStringLiteral("n/a: ")));
    }

    void libraryChoices()
    {
        G g;
        const int larynx = TumorModel::organs().indexOf(QStringLiteral("Larynx (C32)"));
        QVERIFY(larynx >= 0);
        g.selectTumour(larynx);
        QCOMPARE(g.Tumour(), QStringLiteral("Larynx (C32)"));
        QCOMPARE(g.TumourAlphaBeta(), 14.5f);
        QCOMPARE(g.TumourKickOffTime(), 21);
        // ln 2 / (0.35 x 4) = 0.495 Gy/d.
        QVERIFY(qAbs(g.TumourDoseRecoveredPerDay() - float(0.6931471805599453 / 1.4)) < 1e-6f);
        QCOMPARE(g.Organ(), QStringLiteral("Spinal Cord"));
        QCOMPARE(g.OrganRepairHalfTime(), 5.0f);
    }

    // The LQ-L calculator's prescription, tumour and organ; no recovered dose
    // while its tumour's repopulation is off.
    void takesTheLqlSchedule()
    {
        Lql lql;
        lql.SetDosePerFraction(2.2f);
        lql.SetFractions(30);
        lql.SetStartDate(QDate(2027, 3, 1));
        lql.selectTumour(int(Lql::Tumor::LARYNX));
        lql.selectOrgan(int(Lql::Normal::SPINAL_CORD));
        lql.SetTumRepopulationEnabled(false);
        G g;
        g.takeLqlSchedule(&lql);
        QCOMPARE(g.DosePerFraction(), 2.2f);
        QCOMPARE(g.Fractions(), 30);
        QCOMPARE(g.FractionsPerWeek(), 5);
        QCOMPARE(g.StartDate(), QDate(2027, 3, 1));
        QCOMPARE(g.Tumour(), QStringLiteral("Larynx (C32)"));
        QCOMPARE(g.TumourAlphaBeta(), lql.TumAlphaBeta());
        QCOMPARE(g.TumourDoseRecoveredPerDay(), 0.0f);
        QCOMPARE(g.Organ(), QStringLiteral("Spinal Cord"));
        QCOMPARE(g.OrganRepairHalfTime(), lql.NormRepairHalfTime());
    }

    void outOfRangeSchedule()
    {
        G g;
        fixture(g);
        const QStringList lines = qmtest::stderrLines([&] { g.SetFractionsPerWeek(0); });
        QCOMPARE(lines, QStringList{QStringLiteral("TreatmentGaps::UpdateOptions(): the schedule is out of range")});
        QVERIFY(std::isnan(g.PlanTumourBed()));
        QVERIFY(g.OnTimeNote().startsWith(QStringLiteral("n/a: ")));
    }

    // The tumour BED with the gap not made up, against the days missed: 0 days is the plan.
    void chart()
    {
        G g;
        fixture(g);
        const QList<qreal> series = g.ChartData1();
        QVERIFY(!series.isEmpty());
        QCOMPARE(series.first(), 71.0);
        QCOMPARE(g.ChartData2().first(), 71.0);
        QCOMPARE(g.Start(), 0);
        // Each point is the uncompensated figure of that many days missed.
        for (int i = 0; i < series.size(); ++i) {
            G gap;
            fixture(gap);
            gap.SetGapDays(i * g.StepSize());
            QCOMPARE(series.at(i), gap.UncompensatedTumourBed());
        }
    }

    void survivesAnyValue()
    {
        qmtest::survivesAnyValue([] { return std::unique_ptr<QObject>(new G); });
    }
};

QTEST_GUILESS_MAIN(TestTreatmentGaps)
#include "tst_treatmentgaps.moc"
