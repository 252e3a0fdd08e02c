// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/lql/formulas.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// NaN compares unequal to everything, itself included, so expected values of this kind must go
// through near() and not a plain comparison.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Compares with an absolute, inclusive tolerance, so a tolerance of 0 demands the exact value. An
// actual NaN fails against a finite expectation because the last comparison is then false.
bool near(double actual, double expected, double tolerance)
{
    if (std::isnan(expected))
        return std::isnan(actual);
    // Infinity minus infinity is NaN, which would fail the tolerance test, so equal infinities are
    // matched directly.
    if (std::isinf(expected))
        return actual == expected;
    return std::fabs(actual - expected) <= tolerance;
}

// Builds a tissue with repopulation off by default. It does not set the tumour flag or the
// kick-off time; tests that need a tumour set both afterwards.
lql::LqlTissue oar(float ab, float dt, float ga = 5, float dprol = 0, bool repop = false)
{
    lql::LqlTissue t;
    t.alphaBeta = ab;
    t.transitionDose = dt;
    t.gammaAlpha = ga;
    t.doseRecoveredPerDay = dprol;
    t.repopulation = repop;
    return t;
}

// The dose search as a scan step by step from 0.01 Gy: each step is accepted while
// its difference from the target is not larger than the last accepted one.
double scannedDosePerFraction(const lql::LqlTissue &tissue, const lql::SearchSchedule &schedule, double target, int k)
{
    // Handled apart because the scan accepts its first step for any finite difference, so it could
    // not return 0 for a target of 0.
    if (target == 0)
        return 0.0;
    // The number of fractions is fixed in this search, so the overall time is the same for each
    // dose and is worked out once.
    const float t = float(lql::OverallTime(k, schedule.fractionsPerDay, schedule.daysPerWeek));
    float best = 0;
    // The largest finite double lets any finite first difference through but refuses an infinite
    // one, so an infinite target stops the scan at once with a dose of 0.
    double previous = std::numeric_limits<double>::max();
    for (int i = 1; i <= 9999; ++i) {
        // Multiplying the step number avoids the rounding error that repeated addition would build
        // up. The constant stays the single-precision 0.01, so the grid is slightly off the
        // decimal one.
        const double d = double(0.01f) * i;
        const double diff = std::fabs(target - lql::Bed(tissue, d, float(k), schedule.fracRepair,
                                                        schedule.curieRepair, t));
        // Written as a negated <= so that a NaN difference also ends the scan. Equal differences
        // go on: with a BED of 0 at each dose, the scan runs to step 9999, or 99.99 Gy.
        if (!(diff <= previous))
            break;
        // The accepted dose is rounded to single precision, and the comparison with the real
        // search is exact, so both must round in the same way.
        best = float(d);
        previous = diff;
    }
    return double(best);
}

} // namespace

// The LQ-L formulas on published and hand-computed values, with their edges.
class TestLqlFormulas : public QObject
{
    Q_OBJECT

private slots:
    // The factor falls as the time grows against the half time: 2 h over 5 h gives 0.91, 2 h over
    // 1.5 h gives 0.75, and 24 h over 1.5 h gives 0.16.
    void curieRepairFactor_data()
    {
        QTest::addColumn<double>("hours");
        QTest::addColumn<double>("halfTime");
        QTest::addColumn<double>("expected");
        QTest::newRow("2 h, 1.5 h") << 2.0 << 1.5 << 0.751743;
        QTest::newRow("2 h, 5 h") << 2.0 << 5.0 << 0.913647;
        QTest::newRow("24 h, 1.5 h") << 24.0 << 1.5 << 0.164076;
    }
    void curieRepairFactor()
    {
        QFETCH(double, hours);
        QFETCH(double, halfTime);
        QFETCH(double, expected);
        // 5e-7 is half a unit in the sixth decimal, the precision of the expected values.
        QVERIFY2(near(lql::CurieRepairFactor(hours, halfTime), expected, 5e-7),
                 qPrintable(QString::number(lql::CurieRepairFactor(hours, halfTime), 'g', 10)));
    }

    void fracRepairFactor_data()
    {
        QTest::addColumn<int>("m");
        QTest::addColumn<double>("interval");
        QTest::addColumn<double>("halfTime");
        QTest::addColumn<double>("expected");
        // Six hours are four half times of 1.5 h, so 2^-4 = 0.0625 of the damage is left. For
        // three fractions the value is 2/3 * 0.0625 * (2 + 0.0625) = 0.0859375.
        QTest::newRow("2 a day, 6 h, 1.5 h") << 2 << 6.0 << 1.5 << 0.0625;
        QTest::newRow("3 a day, 6 h, 1.5 h") << 3 << 6.0 << 1.5 << 0.0859375;
        QTest::newRow("2 a day, 8 h, 5 h") << 2 << 8.0 << 5.0 << 0.329877;
        // A half time of 0 must give 0, whereas an interval of 0 must give NaN; the two zeros are
        // not interchangeable.
        QTest::newRow("half time 0: complete repair") << 2 << 6.0 << 0.0 << 0.0;
        QTest::newRow("no interval: not a number") << 2 << 0.0 << 1.5 << kNaN;
    }
    void fracRepairFactor()
    {
        QFETCH(int, m);
        QFETCH(double, interval);
        QFETCH(double, halfTime);
        QFETCH(double, expected);
        const double h = lql::FracRepairFactor(m, interval, halfTime);
        QVERIFY2(near(h, expected, 5e-7), qPrintable(QString::number(h, 'g', 10)));
    }

    // The step takes the value one half exactly at zero, and NaN counts as not positive instead of
    // being passed on.
    void heaviside_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("expected");
        QTest::newRow("negative") << -1e-9 << 0.0;
        QTest::newRow("zero") << 0.0 << 0.5;
        QTest::newRow("positive") << 3.0 << 1.0;
        QTest::newRow("not a number") << kNaN << 0.0;
    }
    void heaviside()
    {
        QFETCH(double, x);
        QFETCH(double, expected);
        QCOMPARE(lql::Heaviside(x), expected);
    }

    // Both BED functions: the two branches, repopulation and the floor at 0.
    void bed_data()
    {
        QTest::addColumn<bool>("tumour");
        QTest::addColumn<double>("d");
        QTest::addColumn<float>("dt");
        QTest::addColumn<float>("n");
        QTest::addColumn<float>("ab");
        QTest::addColumn<double>("H");
        QTest::addColumn<double>("g");
        QTest::addColumn<float>("T");
        QTest::addColumn<float>("Tk");
        QTest::addColumn<float>("ga");
        QTest::addColumn<float>("dprol");
        QTest::addColumn<bool>("repop");
        QTest::addColumn<double>("expected");
        // These rows hold for both functions because repopulation is either off or counted with a
        // kick-off at day 0, where the organ and tumour rules agree.
        for (bool tumour : {false, true}) {
            const QByteArray who = tumour ? "tumour: " : "OAR: ";
            // Below the transition dose: 25 * 2 * (1 + 2 / 10) = 60.
            QTest::newRow(who + "2 Gy x 25, a/b 10") << tumour << 2.0 << 20.f << 25.f << 10.f << 0.0 << 1.0 << 0.f
                                                   << 0.f << 5.f << 0.f << false << 60.0;
            // Above dt the curve goes on as a straight line: 20 * (1 + 20 / 10) + 5 * (25 - 20) =
            // 85. H = 3 and g = 0.2 are set to show that the tail uses neither.
            QTest::newRow(who + "25 Gy x 1 takes the tail") << tumour << 25.0 << 20.f << 1.f << 10.f << 3.0 << 0.2
                                                          << 0.f << 0.f << 5.f << 0.f << false << 85.0;
            // At d = dt with H = 0 and g = 1 both branches would give 60. H = 1 pulls them apart,
            // so 60 proves that the tail was taken.
            QTest::newRow(who + "d equal to dt takes the tail") << tumour << 20.0 << 20.f << 1.f << 10.f << 1.0
                                                              << 1.0 << 0.f << 0.f << 5.f << 0.f << false << 60.0;
            // H and g cancel out here: 50 * (1 + 0.5 * (1 + 1) * 2 / 10) = 60.
            QTest::newRow(who + "H and g below dt") << tumour << 2.0 << 20.f << 25.f << 10.f << 1.0 << 0.5 << 0.f
                                                  << 0.f << 5.f << 0.f << false << 60.0;
            // A BED of 2.4 less 1000 days at 1 Gy would be far below zero, so the floor applies.
            QTest::newRow(who + "never below 0") << tumour << 2.0 << 20.f << 1.f << 10.f << 0.0 << 1.0 << 1000.f
                                               << 0.f << 5.f << 1.f << true << 0.0;
            // The result is 0 and not NaN, so a NaN dose cannot be told from a BED of 0 by looking
            // at the result.
            QTest::newRow(who + "dose not a number") << tumour << kNaN << 20.f << 25.f << 10.f << 0.0 << 1.0 << 0.f
                                                   << 0.f << 5.f << 0.f << false << 0.0;
            QTest::newRow(who + "a/b 0 with a dose") << tumour << 2.0 << 20.f << 25.f << 0.f << 0.0 << 1.0 << 0.f
                                                   << 0.f << 5.f << 0.f << false << kInf;
        }
        // Day 21 is not used: BedOar takes no kick-off, so all 35 days count. The expected value
        // uses double(0.3f) because the gap between 0.3f and 0.3, times 35, is larger than the
        // 1e-9 tolerance.
        QTest::newRow("OAR repopulation counts from day 0") << false << 2.0 << 20.f << 25.f << 10.f << 0.0 << 1.0
                                                           << 35.f << 21.f << 5.f << 0.3f << true
                                                           << 60.0 - double(0.3f) * 35;
        QTest::newRow("OAR repopulation switched off") << false << 2.0 << 20.f << 25.f << 10.f << 0.0 << 1.0 << 35.f
                                                      << 0.f << 5.f << 0.3f << false << 60.0;
        // Only the days after the kick-off count: 60 - 0.5 * (35 - 21) = 53.
        QTest::newRow("tumour T 35 after kick-off 21") << true << 2.0 << 20.f << 25.f << 10.f << 0.0 << 1.0 << 35.f
                                                      << 21.f << 5.f << 0.5f << true << 53.0;
        QTest::newRow("tumour T at kick-off") << true << 2.0 << 20.f << 25.f << 10.f << 0.0 << 1.0 << 21.f << 21.f
                                             << 5.f << 0.5f << true << 60.0;
        // A time short of the kick-off must not add dose; an unchecked difference of -1 day would
        // give 60.5.
        QTest::newRow("tumour T before kick-off") << true << 2.0 << 20.f << 25.f << 10.f << 0.0 << 1.0 << 20.f
                                                 << 21.f << 5.f << 0.5f << true << 60.0;
    }
    void bed()
    {
        QFETCH(bool, tumour);
        QFETCH(double, d);
        QFETCH(float, dt);
        QFETCH(float, n);
        QFETCH(float, ab);
        QFETCH(double, H);
        QFETCH(double, g);
        QFETCH(float, T);
        QFETCH(float, Tk);
        QFETCH(float, ga);
        QFETCH(float, dprol);
        QFETCH(bool, repop);
        QFETCH(double, expected);
        // Tk goes to the tumour function alone, so the organ rows carry it just to fill the
        // column.
        const double b = tumour ? lql::BedCancer(d, dt, n, ab, H, g, T, Tk, ga, dprol, repop)
                                : lql::BedOar(d, dt, n, ab, H, g, T, ga, dprol, repop);
        QVERIFY2(near(b, expected, 1e-9), qPrintable(QString::number(b, 'g', 17)));
    }

    // The time is k * 7 / (m * w), cut to whole days after the full division: 17 * 7 / 5 = 23.8
    // gives 23, and 17 * 7 / 10 = 11.9 gives 11. Rounding up to 9 treatment days first would give
    // 12 instead.
    void overallTime_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("w");
        QTest::addColumn<qlonglong>("expected");
        QTest::newRow("17 fractions, 1 a day, 5 days a week") << 17 << 1 << 5 << 23LL;
        QTest::newRow("17 fractions, 2 a day") << 17 << 2 << 5 << 11LL;
        QTest::newRow("10 fractions, 3 days a week") << 10 << 1 << 3 << 23LL;
        // A zero divisor gives a time of 0, both for the fractions a day and for the days a week.
        QTest::newRow("no fractions a day") << 17 << 0 << 5 << 0LL;
        QTest::newRow("no weekday") << 17 << 1 << 0 << 0LL;
        QTest::newRow("largest count") << std::numeric_limits<int>::max() << 1 << 1
                                       << 7LL * std::numeric_limits<int>::max();
        // The quotient is 2^31, so the division as well as the multiplication by 7 has to be done
        // in 64 bits.
        QTest::newRow("smallest count over -1") << std::numeric_limits<int>::min() << -1 << 1 << 7LL * (1LL << 31);
    }
    void overallTime()
    {
        QFETCH(int, k);
        QFETCH(int, m);
        QFETCH(int, w);
        QFETCH(qlonglong, expected);
        QCOMPARE(lql::OverallTime(k, m, w), expected);
    }

    // Both searches on the same tissue: their results, bounds and tie rules.
    void equieffectiveSearches_data()
    {
        QTest::addColumn<float>("dprol");
        QTest::addColumn<bool>("repop");
        QTest::addColumn<double>("target");
        QTest::addColumn<double>("d2");
        QTest::addColumn<int>("k");
        QTest::addColumn<double>("fractions");
        QTest::addColumn<double>("dosePerFraction");
        // Each row gives one target to two separate searches: d2 is the fixed dose of the fraction
        // search, k the fixed count of the dose search. Here 25 * 2 * 1.2 = 60 answers both.
        QTest::newRow("BED 60 in 2 Gy and in 25 fractions") << 0.f << false << 60.0 << 2.0 << 25 << 25.0 << 2.0;
        // A target of 0 gives one fraction of 0 Gy, not the smallest step of either search.
        QTest::newRow("target 0") << 0.f << false << 0.0 << 2.0 << 25 << 1.0 << 0.0;
        QTest::newRow("dose 0 gives one fraction") << 0.f << false << 60.0 << 0.0 << 25 << 1.0 << 2.0;
        // The upper bounds are 199.999 fractions and 99.99 Gy; an unreachable target returns them
        // without any sign of failure.
        QTest::newRow("beyond reach stops at the bounds") << 0.f << false << 1e9 << 2.0 << 1 << 199.999 << 99.99;
        // Twice the longest prescription: 100 x 2 Gy in 2 Gy fractions.
        QTest::newRow("100 fractions") << 0.f << false << 240.0 << 2.0 << 100 << 100.0 << 2.0;
        // Every BED is 0 (repopulation outweighs it): equal differences stop the
        // fraction search at its first step but let the dose search run to the end.
        QTest::newRow("equal differences") << 1e6f << true << 10.0 << 2.0 << 25 << 0.001 << 99.99;
        // With no usable difference the fraction search still returns its first step, 0.001, while
        // the dose search returns 0. The infinite target below behaves the same.
        QTest::newRow("target not a number") << 0.f << false << kNaN << 2.0 << 25 << 0.001 << 0.0;
        QTest::newRow("target infinite") << 0.f << false << kInf << 2.0 << 25 << 0.001 << 0.0;
    }
    void equieffectiveSearches()
    {
        QFETCH(float, dprol);
        QFETCH(bool, repop);
        QFETCH(double, target);
        QFETCH(double, d2);
        QFETCH(int, k);
        QFETCH(double, fractions);
        QFETCH(double, dosePerFraction);
        const lql::LqlTissue tissue = oar(10, 20, 5, dprol, repop);
        // The values are the fractionation repair factor, the Curie repair factor, the fractions a
        // day and the days a week. 0 and 1 switch off both repair corrections.
        const lql::SearchSchedule schedule{0.0, 1.0, 1, 5};
        const double n = lql::EquieffectiveFractions(tissue, schedule, target, d2);
        const double d = lql::EquieffectiveDosePerFraction(tissue, schedule, target, k);
        // Half of the 0.001 step, so a result one step away fails.
        QVERIFY2(near(n, fractions, 5e-4), qPrintable(QString::number(n, 'g', 17)));
        // The dose is a single-precision value held in a double, so it is compared as a float;
        // 99.99 as a double would not match it.
        QCOMPARE(float(d), float(dosePerFraction));
        QVERIFY(n >= 0.001 && n <= 199.999 + 1e-5); // steps of the single-precision 0.001
        QVERIFY(d >= 0 && d <= 99.99 + 1e-5);
    }

    // The dose search stops where the step-by-step scan does, for tissues and
    // schedules across the pages' ranges (alpha/beta from 0, a transition dose from
    // 0, on and off the 0.01 Gy grid, no linear tail, repopulation before and after
    // the kick-off, one to three fractions a day, brachytherapy) and targets below,
    // at and beyond the reachable BEDs.
    void dosePerFractionSearchStopsWhereTheScanDoes_data()
    {
        QTest::addColumn<bool>("tumour");
        QTest::addColumn<float>("dprol");
        QTest::addColumn<bool>("repop");
        QTest::newRow("organ") << false << 0.f << false;
        QTest::newRow("organ, repopulating") << false << 0.3f << true;
        QTest::newRow("organ, repopulation outweighing") << false << 5.f << true;
        QTest::newRow("tumour, repopulating") << true << 0.5f << true;
    }

    void dosePerFractionSearchStopsWhereTheScanDoes()
    {
        QFETCH(bool, tumour);
        QFETCH(float, dprol);
        QFETCH(bool, repop);
        // From the top: one fraction a day, two and three a day with incomplete repair between
        // them, and one a week with a Curie factor for 24 h.
        const lql::SearchSchedule schedules[] = {
            {0.0, 1.0, 1, 5},
            {lql::FracRepairFactor(2, 6.0, 1.5), 1.0, 2, 5},
            {lql::FracRepairFactor(3, 4.0, 4.0), 1.0, 3, 7},
            {0.0, lql::CurieRepairFactor(24.0, 1.5), 1, 1},
        };
        // An alpha/beta of 0 makes the BED infinite below the transition dose, which takes the
        // searches through infinite differences.
        for (float ab : {0.f, 0.5f, 3.f, 20.f})
            for (float dt : {0.f, 2.345f, float(double(0.01f) * 512), 50.f}) // 512 steps: exactly on the grid
                for (float ga : {0.f, 5.f, 10.f})
                    for (const lql::SearchSchedule &schedule : schedules)
                        for (int k : {1, 17, 150}) {
                            lql::LqlTissue tissue = oar(ab, dt, ga, dprol, repop);
                            tissue.tumour = tumour;
                            tissue.kickOffTime = 21;
                            // The BED of 25 fractions of 2 Gy in 33 days gives a target that fits
                            // the tissue. It can be 0 when repopulation outweighs the dose, or
                            // infinite at alpha/beta 0, so those targets are covered too.
                            const double reached = lql::Bed(tissue, 2.0, 25.f, 0.0, 1.0, 33.f);
                            for (double target : {0.001, 0.5 * reached, reached, 37.5, 1e9, kInf, kNaN}) {
                                const double found = lql::EquieffectiveDosePerFraction(tissue, schedule, target, k);
                                const double scanned = scannedDosePerFraction(tissue, schedule, target, k);
                                // Exact equality is intended: both values lie on the same
                                // single-precision grid, and a difference of one step is a
                                // failure. Checking by hand puts the whole combination into the
                                // message.
                                if (found != scanned)
                                    QFAIL(qPrintable(QStringLiteral("ab %1, dt %2, ga %3, H %4, g %5, k %6, target %7: "
                                                                    "%8 instead of %9")
                                                         .arg(ab).arg(dt).arg(ga).arg(schedule.fracRepair)
                                                         .arg(schedule.curieRepair).arg(k).arg(target, 0, 'g', 17)
                                                         .arg(found).arg(scanned)));
                            }
                        }
    }

    // Schedule 2 counts its own overall time and takes the repopulation off.
    void searchesCountScheduleTwoTime()
    {
        lql::LqlTissue tumour = oar(10, 20, 5, 0.5f, true);
        // oar() leaves this flag alone; without it the kick-off set below would not delay the
        // repopulation.
        tumour.tumour = true;
        tumour.kickOffTime = 21;
        const lql::SearchSchedule schedule{0.0, 1.0, 1, 5};
        // 1.7 x + 10.5 = 37.5 once 1.4 x days pass the kick-off: x = 15.88.
        const double n = lql::EquieffectiveFractions(tumour, schedule, 37.5, 2.0);
        // Each 2 Gy fraction adds 2.4 and takes 1.4 days, so the BED is 2.4 x - 0.5 * (1.4 x - 21)
        // = 1.7 x + 10.5. At x = 15.88 the course lasts 22.2 days, past the kick-off as assumed.
        QVERIFY2(near(n, 27.0 / 1.7, 2e-3), qPrintable(QString::number(n, 'g', 10)));
        // 17 fractions take 23 days: 1.7 d^2 + 17 d - 1 = 37.5.
        const double d = lql::EquieffectiveDosePerFraction(tumour, schedule, 37.5, 17);
        // The nearest grid step wins: 1.90 Gy gives 37.44 and 1.91 Gy gives 37.67, and the first
        // is closer to 37.5.
        QCOMPARE(float(d), 1.9f);
    }

    // Results are percentages. For 60 Gy the argument is (60 - 70) / (0.12 * 70) = -1.19, where
    // the normal distribution gives 11.693 %.
    void lkbNtcp_data()
    {
        QTest::addColumn<double>("D");
        QTest::addColumn<double>("TD");
        QTest::addColumn<double>("m");
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("at TD50") << 70.0 << 70.0 << 0.12 << 50.0 << 1e-5;
        QTest::newRow("10 Gy below") << 60.0 << 70.0 << 0.12 << 11.693 << 5e-4;
        QTest::newRow("far below is never negative") << 0.0 << 70.0 << 0.12 << 0.0 << 1e-4;
        // A zero tolerance or slope acts as a step, with 0 % below the tolerance dose and 100 %
        // above it. The undecided case 0 over 0 gives 0, as does a NaN dose.
        QTest::newRow("tolerance 0, positive dose") << 10.0 << 0.0 << 0.12 << 100.0 << 0.0;
        QTest::newRow("slope 0, positive dose") << 10.0 << 70.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("slope 0, dose above") << 80.0 << 70.0 << 0.0 << 100.0 << 0.0;
        QTest::newRow("tolerance 0, dose 0") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("dose not a number") << kNaN << 70.0 << 0.12 << 0.0 << 0.0;
    }
    void lkbNtcp()
    {
        QFETCH(double, D);
        QFETCH(double, TD);
        QFETCH(double, m);
        QFETCH(double, expected);
        QFETCH(double, tolerance);
        const double p = lql::LkbNtcp(D, TD, m);
        QVERIFY2(near(p, expected, tolerance), qPrintable(QString::number(p, 'g', 17)));
        // near() alone would accept a slightly negative probability within its tolerance, so the
        // lower bound is checked separately.
        QVERIFY(p >= 0);
    }

    // The sign symmetry is tested on its own; the value itself needs to agree with the standard
    // library just to 2e-7.
    void erfIsOdd()
    {
        for (double x : {0.1, 0.5, 1.0, 2.5})
            QCOMPARE(lql::Erf(-x), -lql::Erf(x));
        QVERIFY(near(lql::Erf(1.0), std::erf(1.0), 2e-7));
    }

    void isodose_data()
    {
        QTest::addColumn<double>("bed");
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("d");
        QTest::addColumn<double>("ab");
        QTest::addColumn<int>("prescription");
        QTest::addColumn<double>("level");
        QTest::addColumn<double>("dosePerFraction");
        QTest::addColumn<int>("fractions");
        // The BED to match is 40 - 0.3 * 14 = 35.8, as in endpointBed.
        const double bed = lql::BedOar(2.0, 10.f, 10.f, 2.f, 0.0, 1.0, 14.f, 5.f, 0.3f, true);
        // Solving 5 x (1 + x / 2) = 35.8 gives x = 2.91408 Gy, which is 58.2815 % of the 5 Gy
        // fraction.
        QTest::newRow("5 Gy x 5 at 100 %") << bed << 5 << 5.0 << 2.0 << 100 << 58.2815 << 2.91408 << 5;
        // The prescription percentage scales the level alone; the dose per fraction stays the same
        // because the BED to match has not changed.
        QTest::newRow("at 50 % the level halves") << bed << 5 << 5.0 << 2.0 << 50 << 58.2815 / 2 << 2.91408 << 5;
        QTest::newRow("prescription 0") << bed << 5 << 5.0 << 2.0 << 0 << 0.0 << 0.0 << 0;
        // When the level is infinite or NaN, the dose and the fraction count are 0, so callers
        // must look at the level to see that there is no answer.
        QTest::newRow("dose 0") << bed << 5 << 0.0 << 2.0 << 100 << kInf << 0.0 << 0;
        QTest::newRow("a/b 0") << bed << 5 << 5.0 << 0.0 << 100 << kNaN << 0.0 << 0;
    }
    void isodose()
    {
        QFETCH(double, bed);
        QFETCH(int, n);
        QFETCH(double, d);
        QFETCH(double, ab);
        QFETCH(int, prescription);
        QFETCH(double, level);
        QFETCH(double, dosePerFraction);
        QFETCH(int, fractions);
        const lql::IsodoseOutcome out = lql::Isodose(bed, n, d, ab, prescription);
        QVERIFY2(near(out.level, level, 5e-5), qPrintable(QString::number(out.level, 'g', 10)));
        QVERIFY2(near(out.dosePerFraction, dosePerFraction, 5e-6),
                 qPrintable(QString::number(out.dosePerFraction, 'g', 10)));
        QCOMPARE(out.fractions, fractions);
    }

    // The first check is 20 * (1 + 2 / 2) - 0.3 * 14 = 35.8; its wider tolerance leaves room for
    // 0.3 in single precision. The second passes 0 days, so repopulation takes nothing off
    // although it is switched on.
    void endpointBed()
    {
        // 2 Gy x 10 on the late-reacting organ, 14 days, 0.3 Gy/d recovered.
        QVERIFY(near(lql::BedOar(2.0, 10.f, 10.f, 2.f, 0.0, 1.0, 14.f, 5.f, 0.3f, true), 35.8, 1e-6));
        // A dose per fraction above dt uses the linear tail: 10 (10 (1 + 5) + 5 * 2).
        QVERIFY(near(lql::BedOar(12.0, 10.f, 10.f, 2.f, 0.0, 1.0, 0.f, 5.f, 0.3f, true), 700.0, 1e-9));
    }

    void tumorDoseRecoveredPerDay_data()
    {
        QTest::addColumn<double>("alpha");
        QTest::addColumn<double>("tpot");
        QTest::addColumn<QString>("site");
        QTest::addColumn<double>("expected");
        // The general rule is ln 2 / (alpha * Tpot): 0.6931 / (0.35 * 42) = 0.04715.
        QTest::newRow("prostate") << 0.35 << 42.0 << QStringLiteral("Prostate (C61)") << 0.04715;
        QTest::newRow("esophagus") << 0.35 << 5.0 << QStringLiteral("Esophagus (C15)") << 0.3961;
        // 0.6931 / (0.208 * 5) would be 0.67, above the cap of 0.5 Gy a day.
        QTest::newRow("uterus is capped") << 0.208 << 5.0 << QStringLiteral("Uterus (C53-55)") << 0.5;
        QTest::newRow("melanoma is fixed") << 0.001 << 3.0 << QStringLiteral("Melanoma (C43)") << 0.3;
        // The fixed value must be chosen before the zero checks, or this row would give 0 like the
        // two Standard Tumor rows below.
        QTest::newRow("breast is fixed") << 0.0 << 0.0 << QStringLiteral("Breast (C50)") << 0.3;
        QTest::newRow("glioblastoma is fixed") << 0.05 << 3.0 << QStringLiteral("Glioblastoma (C71.9)") << 0.3;
        QTest::newRow("alpha 0") << 0.0 << 3.0 << QStringLiteral("Standard Tumor") << 0.0;
        QTest::newRow("Tpot 0") << 0.35 << 0.0 << QStringLiteral("Standard Tumor") << 0.0;
    }
    void tumorDoseRecoveredPerDay()
    {
        QFETCH(double, alpha);
        QFETCH(double, tpot);
        QFETCH(QString, site);
        QFETCH(double, expected);
        const double d = lql::TumorDoseRecoveredPerDay(alpha, tpot, site);
        QVERIFY2(near(d, expected, 5e-5), qPrintable(QString::number(d, 'g', 10)));
    }

    // A double outside the int range, or NaN, has no defined conversion to int in C++, so these
    // rows require clamping and a result of 0 for NaN.
    void roundToInt_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("expected");
        QTest::newRow("half up") << 2.5 << 3;
        QTest::newRow("half away from zero") << -2.5 << -3;
        QTest::newRow("not a number") << kNaN << 0;
        QTest::newRow("too large") << 1e300 << std::numeric_limits<int>::max();
        QTest::newRow("too small") << -kInf << std::numeric_limits<int>::min();
    }
    void roundToInt()
    {
        QFETCH(double, x);
        QFETCH(int, expected);
        QCOMPARE(lql::RoundToInt(x), expected);
    }
};

QTEST_GUILESS_MAIN(TestLqlFormulas)
#include "tst_lqlformulas.moc"
