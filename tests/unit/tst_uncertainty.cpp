// SPDX-License-Identifier: GPL-3.0-or-later
// The Monte Carlo uncertainty of the BEIR VII lifetime risk: the draws, their
// percentiles and histogram, and the Beir object's interval against the exact
// answers its linear structure gives.

#include "models/beir/beir.h"
#include "models/beir/uncertainty.h"

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Checks the Monte Carlo draws of the beir functions against closed-form percentiles, then the
// interval that a Beir object builds on such draws. doseRatioPlan reduces a run to the dose alone,
// so that its samples follow the dose distribution itself; beirFor builds an object whose sources
// of uncertainty are switched one by one, so that the interval with a single source on has a known
// answer. The later tests cover what surrounds the numbers: signals, notes, chart marks and runs
// on another thread. Sampled results are compared within relative tolerances, and the seeds are
// fixed, so a run repeats.
constexpr double kZ95 = 1.6448536269514722; // standard normal 95th percentile

// A plan whose samples are the dose drawn divided by the dose entered.
beir::Plan doseRatioPlan(const beir::DoseSpread &dose, int samples, std::uint32_t seed = 1)
{
    beir::Plan plan;
    plan.components = {{1, 1, 0}};
    plan.dose = dose;
    // The divisor of the ratio: with the entered dose as reference, a draw equal to it gives a
    // sample of 1.
    plan.refDose = dose.dose;
    plan.samples = samples;
    plan.seed = seed;
    return plan;
}

// The tolerance scales with the expected value: within(2.01, 2, 0.01) allows a difference of 0.02.
// An expected value of 0 leaves no room at all, and a NaN on either side makes the comparison
// false, so a QVERIFY of it fails when a result is missing.
bool within(double actual, double expected, double relative)
{
    return std::abs(actual - expected) <= relative * std::abs(expected);
}

// A Beir object for the United States tables (the Swiss ones lack cancer
// mortality), with the uncertainty on and every source as given.
std::unique_ptr<Beir> beirFor(int site, int method, bool coefficients, bool ddref, int distribution = Beir::FIXED)
{
    // Beir is a QObject and cannot be copied, so the helper hands over a pointer; a test can then
    // also destroy the object when it chooses, as the background test does.
    auto b = std::make_unique<Beir>();
    b->SetCountry(BeirEnum::USA);
    b->selectSite(site);
    // Test rows carry enums as int columns, so method and distribution arrive as int and are cast
    // back here.
    b->SetMethod(static_cast<BeirEnum::Method>(method));
    b->SetAgeE(30);
    // Both ages start at 30; the dLAR/dY row further down moves this one to 60.
    b->SetAge(30);
    b->SetDose(0.1f);
    b->SetUncertainCoefficients(coefficients);
    b->SetUncertainDdref(ddref);
    b->SetDoseDistribution(static_cast<Beir::Distribution>(distribution));
    b->SetUncertaintyEnabled(true);
    return b;
}

} // namespace

// QtTest runs the private slots in the order declared. A slot whose name ends in _data fills a
// table first, and the slot without the suffix then runs once per row, reading its columns with
// QFETCH by name and type. The class has no members, so tests share nothing through it; the
// background switch set in the last test is static and would outlive that test.
class TestUncertainty : public QObject
{
    Q_OBJECT

private slots:
    void coefficientDistributionFollowsTheRow_data()
    {
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("point");
        QTest::addColumn<double>("high");
        QTest::addColumn<bool>("lognormal");
        // The spread expected is the distance between the limits divided by 3.92, twice 1.96, the
        // width in standard deviations of a normal's central 95 %. For the lognormal row the
        // distance is taken in logarithms: ln(0.36 / 0.15) / 3.92 = 0.8755 / 3.92 = 0.223.
        QTest::addColumn<double>("sigma");
        // Solid, men, ERR: a positive lower limit gives a lognormal.
        QTest::newRow("lognormal") << 0.15 << 0.23 << 0.36 << true << std::log(0.36 / 0.15) / 3.92;
        // Prostate ERR: a lower limit of 0 gives a normal truncated at 0.
        QTest::newRow("normal") << 0.0 << 0.12 << 0.69 << false << 0.69 / 3.92;
        // Thyroid EAR has no model: nothing to draw.
        QTest::newRow("no spread") << 0.0 << 0.0 << 0.0 << false << 0.0;
        // Taken as they stand, these limits would give ln(0.15 / 0.36) / 3.92, a negative sigma;
        // the row expects no spread instead, with the point estimate kept as the centre.
        QTest::newRow("limits swapped") << 0.36 << 0.23 << 0.15 << false << 0.0;
    }
    void coefficientDistributionFollowsTheRow()
    {
        QFETCH(double, low);
        QFETCH(double, point);
        QFETCH(double, high);
        QFETCH(bool, lognormal);
        QFETCH(double, sigma);
        const beir::CoefficientSpread c = beir::coefficientSpread(low, point, high);
        QCOMPARE(c.lognormal, lognormal);
        QCOMPARE(c.centre, point);
        // An absolute tolerance, because sigma is 0 in two rows and the relative comparison of
        // QCOMPARE has no room around 0.
        QVERIFY(std::abs(c.sigma - sigma) < 1e-12);
    }

    void percentileInterpolatesBetweenOrderStatistics_data()
    {
        QTest::addColumn<QVector<double>>("values");
        QTest::addColumn<double>("p");
        QTest::addColumn<double>("expected");
        // The position is (4 - 1) x 0.5 = 1.5 in the sorted values 1, 2, 3, 4, half way between 2
        // and 3. The values are given unsorted, so the ordering is percentile's own work.
        QTest::newRow("median of four") << QVector<double>{4, 1, 3, 2} << 0.5 << 2.5;
        QTest::newRow("lowest") << QVector<double>{4, 1, 3, 2} << 0.0 << 1.0;
        QTest::newRow("highest") << QVector<double>{4, 1, 3, 2} << 1.0 << 4.0;
        // Here (11 - 1) x 0.1 is the whole position 1: the second smallest value, with nothing to
        // interpolate.
        QTest::newRow("a tenth of eleven") << QVector<double>{10, 0, 9, 1, 8, 2, 7, 3, 6, 4, 5} << 0.1 << 1.0;
        // With one value the position is 0 for whatever p, and there is no neighbour above it to
        // read.
        QTest::newRow("one value") << QVector<double>{7} << 0.05 << 7.0;
    }
    void percentileInterpolatesBetweenOrderStatistics()
    {
        QFETCH(QVector<double>, values);
        QFETCH(double, p);
        QFETCH(double, expected);
        std::vector<double> v(values.begin(), values.end());
        QCOMPARE(beir::percentile(v, p), expected);
    }

    // Each dose distribution against its exact percentile (samples: drawn dose / dose).
    void doseDistributionsHaveTheirPercentiles_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("sd");
        QTest::addColumn<double>("gsd");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("p");
        QTest::addColumn<double>("expected");
        // Fills the parameters a distribution does not use, so that a draw that took one of them
        // in would turn into NaN instead of passing by chance.
        const double nan = std::nan("");
        // With a median of 1, the 95th percentile of a lognormal is its GSD to the power 1.645:
        // 1.5^1.645 = 1.95.
        QTest::newRow("lognormal 95th") << int(beir::LOGNORMAL) << nan << 1.5 << nan << nan << 0.95
                                        << std::pow(1.5, kZ95);
        QTest::newRow("lognormal median") << int(beir::LOGNORMAL) << nan << 2.0 << nan << nan << 0.5 << 1.0;
        QTest::newRow("normal 95th") << int(beir::NORMAL) << 0.2 << nan << nan << nan << 0.95 << 1 + 0.2 * kZ95;
        // A twentieth of the way from 0.5 to 2.5: 0.5 + 0.05 x 2 = 0.6.
        QTest::newRow("uniform 5th") << int(beir::UNIFORM) << nan << nan << 0.5 << 2.5 << 0.05 << 0.6;
        // Mode 1 in [0.5, 2]: F(x) = (x - a)^2 / ((b - a)(c - a)) below the mode.
        QTest::newRow("triangular 10th") << int(beir::TRIANGULAR) << nan << nan << 0.5 << 2.0 << 0.1
                                         << 0.5 + std::sqrt(0.1 * 1.5 * 0.5);
        // ln 0.25 and ln 4 lie equally far from 0, so the median is 1; a uniform draw of the dose
        // itself would have its median at 2.125.
        QTest::newRow("log-uniform median") << int(beir::LOG_UNIFORM) << nan << nan << 0.25 << 4.0 << 0.5 << 1.0;
        // The triangle is in ln(dose), from -0.693 to 0.693 with its mode at 0. Above the mode 1 -
        // F(y) = (c - y)^2 / ((c - a)(c - b)); setting this to 0.1 gives y = 0.693 - 0.310 =
        // 0.383, a dose of 1.467.
        QTest::newRow("log-triangular 90th") << int(beir::LOG_TRIANGULAR) << nan << nan << 0.5 << 2.0 << 0.9
                                             << std::exp(std::log(2.0) - std::sqrt(0.1 * std::log(4.0) * std::log(2.0)));
    }
    void doseDistributionsHaveTheirPercentiles()
    {
        QFETCH(int, kind);
        QFETCH(double, sd);
        QFETCH(double, gsd);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, p);
        QFETCH(double, expected);
        // The dose entered is 1, so a sample equals the dose drawn and can be held against min and
        // max directly.
        beir::DoseSpread dose{kind, 1.0, sd, gsd, min, max};
        // An empty text means that the distribution can be drawn from. The NaN in the fields this
        // kind does not use must not count as a problem.
        QCOMPARE(QString(beir::doseSpreadProblem(dose)), QString());
        std::vector<double> samples = beir::draw(doseRatioPlan(dose, 100000));
        QVERIFY2(within(beir::percentile(samples, p), expected, 0.01),
                 qPrintable(QStringLiteral("%1 instead of %2").arg(beir::percentile(samples, p)).arg(expected)));
        // The limits hold exactly, not within a tolerance. The normal and lognormal rows are left
        // out: their min and max are NaN, and a comparison with NaN is false.
        if (kind == beir::TRIANGULAR || kind == beir::UNIFORM || kind == beir::LOG_TRIANGULAR
            || kind == beir::LOG_UNIFORM) {
            QVERIFY(*std::min_element(samples.begin(), samples.end()) >= min);
            QVERIFY(*std::max_element(samples.begin(), samples.end()) <= max);
        }
    }

    void aNormalDoseIsRedrawnBelowZero()
    {
        // An SD as large as the dose: about 16 % of plain draws would be negative.
        std::vector<double> samples = beir::draw(doseRatioPlan({beir::NORMAL, 1.0, 1.0, 1, 0, 0}, 20000));
        QVERIFY(*std::min_element(samples.begin(), samples.end()) >= 0);
        // The minimum alone cannot tell redrawing from setting negative draws to 0. The mean can:
        // clamping would give Phi(1) + phi(1) = 0.841 + 0.242 = 1.083, far outside the 2 % allowed
        // below.
        double sum = 0;
        for (double v : samples)
            sum += v;
        // The truncated normal's mean: 1 + phi(1) / Phi(1) = 1.2876.
        QVERIFY(within(sum / samples.size(), 1.2876, 0.02));
    }

    void doseDistributionsThatCannotBeDrawnFromSaySo_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<QString>("problem");
        // The dose entered is 1 in the whole table (see the test body), which puts the mode above
        // the 0.8 given here.
        QTest::newRow("mode above the maximum") << int(beir::TRIANGULAR) << 0.5 << 0.8
                                                << "n/a: the dose entered (the mode) must lie between the minimum and the maximum";
        // The logarithm of 0 is not finite, so there is no lower end to draw from.
        QTest::newRow("logarithmic from 0") << int(beir::LOG_UNIFORM) << 0.0 << 2.0
                                            << "n/a: a logarithmic dose distribution needs a minimum above 0";
        QTest::newRow("minimum above maximum") << int(beir::UNIFORM) << 3.0 << 2.0
                                               << "n/a: the dose's minimum must not exceed its maximum";
        QTest::newRow("fine") << int(beir::LOG_TRIANGULAR) << 0.5 << 2.0 << "";
    }
    void doseDistributionsThatCannotBeDrawnFromSaySo()
    {
        QFETCH(int, kind);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(QString, problem);
        QCOMPARE(QString(beir::doseSpreadProblem({kind, 1.0, 0, 1, min, max})), problem);
    }

    // The same seed draws the same samples however many threads draw them; another
    // seed draws others.
    void samplesDependOnTheSeedAlone()
    {
        // Three whole blocks and 17 samples more, so that the comparison of one thread with three
        // takes in a last block that is not full.
        beir::Plan plan = doseRatioPlan({beir::LOGNORMAL, 1.0, 0, 1.5, 0, 0}, 3 * beir::kBlock + 17, 42);
        const std::vector<double> one = beir::draw(plan, nullptr, 1);
        // A second run on one thread comes first: it shows that draw keeps nothing from one call
        // to the next that would change the samples.
        QCOMPARE(beir::draw(plan, nullptr, 1), one);
        QCOMPARE(beir::draw(plan, nullptr, 3), one);
        plan.seed = 43;
        QVERIFY(beir::draw(plan, nullptr, 1) != one);
    }

    void aCancelledRunStops()
    {
        // The flag is set before the run begins, so the outcome does not hang on timing. A
        // cancelled run returns no samples at all, not the part drawn so far.
        const std::atomic<bool> cancel{true};
        QVERIFY(beir::draw(doseRatioPlan({beir::LOGNORMAL, 1.0, 0, 1.5, 0, 0}, 100000), &cancel).empty());
    }

    void histogramCoversTheCentralSamples()
    {
        std::vector<double> samples = beir::draw(doseRatioPlan({beir::LOGNORMAL, 1.0, 0, 2.0, 0, 0}, 10000));
        const beir::Summary s = beir::summarise(samples, 90, 30);
        // At most the bins asked for, so that the interval's limits are edges.
        QVERIFY(s.counts.size() <= 30 && s.counts.size() >= 20);
        QCOMPARE(s.edges.size(), s.counts.size() + 1);
        // An exact search, with no tolerance: the limits must be stored among the edges as the
        // very same doubles, which the chart's marks build on.
        QVERIFY(std::find(s.edges.begin(), s.edges.end(), s.low) != s.edges.end());
        QVERIFY(std::find(s.edges.begin(), s.edges.end(), s.high) != s.edges.end());
        QVERIFY(std::is_sorted(s.edges.begin(), s.edges.end()));
        double inside = 0;
        for (double c : s.counts)
            inside += c;
        // The positions of the 0.5 and 99.5 percentiles are 9999 x 0.005 = 49.995 and 9999 x 0.995
        // = 9949.005, which leaves the sorted samples 50 to 9949, or 9900 of them. The upper bound
        // of 9912 allows for outer edges slightly beyond those percentiles.
        QVERIFY(inside >= 0.99 * 10000 && inside <= 0.991 * 10000 + 2);
        // The histogram reaches past the 90 % interval on both sides, so that the tails show.
        QVERIFY(s.edges.front() < s.low && s.high < s.edges.back());
        // All samples alike: one bin of them all.
        const beir::Summary flat = beir::summarise(std::vector<double>(500, 3.0), 95, 30);
        // Equal samples span a range of width 0, which cannot be divided into bins; they must
        // still be counted, and both limits fall on the one value.
        QCOMPARE(flat.counts, std::vector<double>{500});
        QCOMPARE(flat.low, 3.0);
        QCOMPARE(flat.high, 3.0);
    }

    // The percentiles of one selection are those of a sort (positions (n - 1) p,
    // interpolated), and the summary is the same on one thread as on four.
    void percentilesBySelectionAreTheSortedOnes()
    {
        // One, two and three samples are the sizes where neighbouring positions run out; 200000
        // lies above the 2^17 = 131072 from which the histogram is built in parallel.
        for (int n : {1, 2, 3, 10, 1001, 200000}) {
            std::vector<double> values = beir::draw(doseRatioPlan({beir::LOGNORMAL, 1.0, 0, 1.7, 0, 0}, n, 5));
            // The reference is sorted in a copy taken before percentiles gets the values, since a
            // selection may reorder what it works on.
            std::vector<double> sorted = values;
            std::sort(sorted.begin(), sorted.end());
            // Deliberately out of order and with both ends, 0 and 1: the results must come back in
            // the order asked for, as the loop below pairs q[i] with ps[i].
            const std::vector<double> ps{0.05, 0.005, 0.5, 0.995, 0.95, 0.0, 1.0};
            std::vector<double> copy = values;
            const std::vector<double> q = beir::percentiles(values, ps);
            // On four threads (a parallel histogram from 2^17 samples on): the same.
            QCOMPARE(beir::percentiles(copy, ps, 4), q);
            for (size_t i = 0; i < ps.size(); ++i) {
                // For n = 10 and p = 0.95 the position is 9 x 0.95 = 8.55: sorted[8] plus 0.55 of
                // the step to sorted[9]. At p = 1 the position is n - 1, which has no upper
                // neighbour, hence the test of k + 1.
                const double h = (double(n) - 1) * ps[i];
                const size_t k = size_t(std::floor(h));
                const double expected =
                    k + 1 < size_t(n) ? sorted[k] + (h - double(k)) * (sorted[k + 1] - sorted[k]) : sorted[k];
                QCOMPARE(q[i], expected);
            }
            const beir::Summary one = beir::summarise(values, 90, 30, 1);
            const beir::Summary four = beir::summarise(values, 90, 30, 4);
            QCOMPARE(one.mean, four.mean);
            QCOMPARE(one.counts, four.counts);
            QCOMPARE(one.low, four.low);
            // The bins' total is held against a direct count between the outer edges, both ends
            // included. A sample that lies exactly on the last edge must therefore be counted, and
            // none may be counted twice.
            double counted = 0;
            for (double c : one.counts)
                counted += c;
            // Every sample between the 0.5 and 99.5 percentiles is in a bin.
            QCOMPARE(counted, double(std::count_if(sorted.begin(), sorted.end(), [&](double v) {
                         return v >= one.edges.front() && v <= one.edges.back();
                     })));
        }
    }

    // ------------------------------------------------------------ the Beir object

    // With every source off, the interval is the point estimate itself.
    void everySourceOffGivesThePointEstimate_data()
    {
        QTest::addColumn<int>("site");
        QTest::addColumn<int>("method");
        QTest::newRow("solid LAR") << int(BeirEnum::SOLID) << int(BeirEnum::LAR);
        QTest::newRow("lung LARY") << int(BeirEnum::LUNG) << int(BeirEnum::LARY);
        QTest::newRow("colon dLAR/dY") << int(BeirEnum::COLON) << int(BeirEnum::DLAR_DY);
        QTest::newRow("breast LAR_EAR") << int(BeirEnum::BREAST) << int(BeirEnum::LAR_EAR);
        QTest::newRow("thyroid LAR_ERR") << int(BeirEnum::THYROID) << int(BeirEnum::LAR_ERR);
        QTest::newRow("leukaemia LAR") << int(BeirEnum::LEUKEMIA) << int(BeirEnum::LAR);
    }
    void everySourceOffGivesThePointEstimate()
    {
        QFETCH(int, site);
        QFETCH(int, method);
        auto b = beirFor(site, method, false, false);
        // The helper leaves both ages at 30. This row sets them 30 years apart, and the check that
        // follows then demands a point estimate above 0.
        if (method == BeirEnum::DLAR_DY)
            b->SetAge(60);
        QVERIFY(std::isfinite(b->RiskOrRatePoint()) && b->RiskOrRatePoint() > 0);
        QCOMPARE(b->UncertaintyLow(), b->RiskOrRatePoint());
        QCOMPARE(b->UncertaintyMedian(), b->RiskOrRatePoint());
        QCOMPARE(b->UncertaintyHigh(), b->RiskOrRatePoint());
        // The note is empty when there is an interval; it is filled when there is none, as
        // noIntervalWithoutARiskToDrawFrom checks.
        QCOMPARE(b->UncertaintyNote(), QString());
    }

    // Only the DDREF uncertain: the interval is LAR x DDREF / the DDREF's percentiles.
    void onlyTheDdrefGivesItsPercentiles_data()
    {
        QTest::addColumn<int>("site");
        QTest::addColumn<int>("level");
        QTest::newRow("solid 90 %") << int(BeirEnum::SOLID) << 90;
        QTest::newRow("lung 95 %") << int(BeirEnum::LUNG) << 95;
        QTest::newRow("breast 90 %") << int(BeirEnum::BREAST) << 90;
    }
    void onlyTheDdrefGivesItsPercentiles()
    {
        QFETCH(int, site);
        QFETCH(int, level);
        auto b = beirFor(site, BeirEnum::LAR, false, true);
        b->SetUncertaintySamples(100000);
        b->SetUncertaintyLevel(static_cast<Beir::UiLevel>(level));
        // A central interval leaves half of the rest on each side: 5 % for the 90 % level, so the
        // 95th percentile's z, and 2.5 % for the 95 % level, so that of the 97.5th.
        const double z = level == 90 ? kZ95 : 1.959963984540054;
        const double point = b->RiskOrRatePoint();
        const double ddref = b->Ddref();
        const double gsd = b->DdrefGsd();
        // The risk is divided by the DDREF, so a high DDREF gives the low limit: hence +z here and
        // -z for the high one. With 1.5 and the range checked below, the 90 % limits are about 1.5
        // / 2.5 = 0.6 and 1.5 / 0.9 = 1.67 times the point estimate.
        QVERIFY(within(b->UncertaintyLow(), point * ddref / (ddref * std::pow(gsd, z)), 0.01));
        QVERIFY(within(b->UncertaintyMedian(), point, 0.01));
        QVERIFY(within(b->UncertaintyHigh(), point * ddref / (ddref * std::pow(gsd, -z)), 0.01));
        // BEIR VII's subjective 90 % range of the DDREF, 0.9 to 2.5 around 1.5.
        QVERIFY(within(ddref * std::pow(gsd, kZ95), 2.5, 0.005));
        QVERIFY(within(ddref * std::pow(gsd, -kZ95), 0.9, 0.005));
    }

    // Only a lognormal dose: each percentile is the risk at the dose's percentile,
    // for leukaemia's curved dose term too.
    void onlyALognormalDoseGivesTheRiskOfItsPercentiles_data()
    {
        QTest::addColumn<int>("site");
        QTest::newRow("solid") << int(BeirEnum::SOLID);
        QTest::newRow("leukaemia") << int(BeirEnum::LEUKEMIA);
        QTest::newRow("breast") << int(BeirEnum::BREAST);
    }
    void onlyALognormalDoseGivesTheRiskOfItsPercentiles()
    {
        QFETCH(int, site);
        auto b = beirFor(site, BeirEnum::LAR, false, false, Beir::LOGNORMAL);
        b->SetDoseGsd(1.5f);
        b->SetUncertaintySamples(100000);
        const float dose = b->Dose();
        // Works out the risk anew at a scaled dose instead of scaling the risk, which would be
        // wrong where the risk is not proportional to the dose. Since the risk rises with the
        // dose, a percentile of the dose maps to the same percentile of the risk; the factors are
        // about 0.51 and 1.95.
        const auto riskAt = [&](double factor) {
            return b->riskOrRate(Beir::POINT, b->Age(), b->AgeE(), float(dose * factor));
        };
        QVERIFY(within(b->UncertaintyLow(), riskAt(std::pow(1.5, -kZ95)), 0.01));
        QVERIFY(within(b->UncertaintyMedian(), riskAt(1), 0.01));
        QVERIFY(within(b->UncertaintyHigh(), riskAt(std::pow(1.5, kZ95)), 0.01));
    }

    // The arithmetic weighting combines the two models' point estimates linearly.
    void arithmeticWeightingIsTheWeightedSum()
    {
        auto b = beirFor(BeirEnum::LUNG, BeirEnum::LAR, false, false);
        b->SetWeightScale(Beir::ARITHMETIC);
        const double w = b->W();
        // The same object is switched to each single model to read its estimate, then back to LAR,
        // so that dose, ages and site are equal in the three results.
        b->SetMethod(BeirEnum::LAR_ERR);
        const double err = b->RiskOrRatePoint();
        b->SetMethod(BeirEnum::LAR_EAR);
        const double ear = b->RiskOrRatePoint();
        b->SetMethod(BeirEnum::LAR);
        QVERIFY(within(b->UncertaintyMedian(), w * err + (1 - w) * ear, 1e-6));
        // The point estimate must differ from the arithmetic sum by more than 0.1 %; if the two
        // agreed, the check above would say nothing about the weighting scale.
        QVERIFY(!within(b->UncertaintyMedian(), b->RiskOrRatePoint(), 1e-3));
    }

    void sameSeedSameResultsOtherSeedOthers()
    {
        auto a = beirFor(BeirEnum::SOLID, BeirEnum::LAR, true, true, Beir::LOGNORMAL);
        auto b = beirFor(BeirEnum::SOLID, BeirEnum::LAR, true, true, Beir::LOGNORMAL);
        QCOMPARE(a->UncertaintyLow(), b->UncertaintyLow());
        QCOMPARE(a->UncertaintyHigh(), b->UncertaintyHigh());
        QCOMPARE(a->UncertaintyHistogram(), b->UncertaintyHistogram());
        // The helper sets no seed, so until here both objects drew with the same default one.
        b->SetUncertaintySeed(2);
        QVERIFY(a->UncertaintyLow() != b->UncertaintyLow());
        QVERIFY(a->UncertaintyHigh() != b->UncertaintyHigh());
    }

    // A site choice writes some 27 parameters: the interval is drawn once, from
    // the last of them, not once per parameter.
    void aSiteChoiceDrawsTheIntervalOnce()
    {
        auto b = beirFor(BeirEnum::SOLID, BeirEnum::LAR, true, true);
        // Attached after the object is set up, so that the signals of the helper's own setters are
        // not counted.
        QSignalSpy histograms(b.get(), &Beir::UncertaintyHistogramChanged);
        b->selectSite(BeirEnum::LUNG);
        QCOMPARE(histograms.count(), 1);
        // One signal could also come from a draw made too early, with the new site's parameters
        // half written. Agreement with an object made for that site from the start rules this out.
        const auto fresh = beirFor(BeirEnum::LUNG, BeirEnum::LAR, true, true);
        QCOMPARE(b->UncertaintyHistogram(), fresh->UncertaintyHistogram());
        QCOMPARE(b->UncertaintyHigh(), fresh->UncertaintyHigh());
    }

    // The upper limit's spread over seeds shrinks as the samples grow.
    void theIntervalConverges()
    {
        auto b = beirFor(BeirEnum::SOLID, BeirEnum::LAR, true, true);
        const auto spread = [&](int samples) {
            b->SetUncertaintySamples(samples);
            double lowest = INFINITY, highest = -INFINITY;
            for (int seed = 1; seed <= 5; ++seed) {
                b->SetUncertaintySeed(seed);
                lowest = std::min(lowest, b->UncertaintyHigh());
                highest = std::max(highest, b->UncertaintyHigh());
            }
            // Dividing by the point estimate, which does not depend on the seed, makes the spread
            // a fraction of the risk, so the 0.02 below means 2 %.
            return (highest - lowest) / b->RiskOrRatePoint();
        };
        const double few = spread(1000);
        const double many = spread(100000);
        // The sampling error falls with the square root of the count: 100 times the samples should
        // narrow the spread about 10 times. Asking for 4 leaves room for the chance in a range
        // taken over only five seeds.
        QVERIFY2(many < few / 4, qPrintable(QStringLiteral("%1 then %2").arg(few).arg(many)));
        QVERIFY(many < 0.02);
    }

    void noIntervalWithoutARiskToDrawFrom_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("country");
        QTest::addColumn<int>("distribution");
        // The helper sets no minimum or maximum dose, so the TRIANGULAR row rests on the object's
        // defaults, which do not enclose the dose of 0.1.
        QTest::addColumn<QString>("note");
        QTest::newRow("ERR") << int(BeirEnum::ERR) << int(BeirEnum::USA) << int(Beir::FIXED)
                             << "n/a: the Monte Carlo interval is given for lifetime and yearly risks "
                                "(LAR, LAR_ERR, LAR_EAR, LARY, dLAR/dY), not for ERR or EAR";
        QTest::newRow("no Swiss mortality") << int(BeirEnum::LAR) << int(BeirEnum::SWISS) << int(Beir::FIXED)
                                            << "n/a: Solid needs a cancer-mortality table for Switzerland "
                                               "(Whole Country), male, which the program does not hold";
        QTest::newRow("mode outside") << int(BeirEnum::LAR) << int(BeirEnum::USA) << int(Beir::TRIANGULAR)
                                      << "n/a: the dose entered (the mode) must lie between the minimum and the maximum";
        // A count outside the declared 100..1000000 (as a case file may hold one).
        QTest::newRow("too few samples") << int(BeirEnum::LAR) << int(BeirEnum::USA) << int(Beir::FIXED)
                                         << "n/a: the Monte Carlo needs 100 to 1,000,000 samples";
    }
    void noIntervalWithoutARiskToDrawFrom()
    {
        QFETCH(int, method);
        QFETCH(int, country);
        QFETCH(int, distribution);
        QFETCH(QString, note);
        auto b = beirFor(BeirEnum::SOLID, method, true, true, distribution);
        b->SetCountry(static_cast<BeirEnum::Country>(country));
        // 99 is one below the smallest count allowed. The case is picked by its row name, as the
        // table has no column for the samples.
        if (QByteArray(QTest::currentDataTag()) == "too few samples")
            b->SetUncertaintySamples(99);
        QCOMPARE(b->UncertaintyNote(), note);
        // With no interval the results are NaN, not 0 or numbers left from earlier inputs, and the
        // histogram has no bins.
        QVERIFY(std::isnan(b->UncertaintyLow()) && std::isnan(b->UncertaintyMedian())
                && std::isnan(b->UncertaintyHigh()) && std::isnan(b->UncertaintyMean()));
        QVERIFY(b->UncertaintyHistogram().isEmpty());
    }

    void theChartMarksTheIntervalAndThePoint()
    {
        auto b = beirFor(BeirEnum::SOLID, BeirEnum::LAR, true, true);
        const QList<qreal> counts = b->UncertaintyHistogram();
        const QList<qreal> edges = b->UncertaintyHistogramEdges();
        QCOMPARE(edges.size(), counts.size() + 1);
        QCOMPARE(b->UncertaintyHistogramLabels().size(), counts.size());
        // A mark list has an entry per bin, finite where the bin is marked; this collects the
        // indices of those bins.
        const auto marked = [](const QList<qreal> &list) {
            QList<int> bins;
            for (int i = 0; i < list.size(); ++i)
                if (std::isfinite(list[i]))
                    bins << i;
            return bins;
        };
        const QList<int> limits = marked(b->UncertaintyLimitList());
        const QList<int> point = marked(b->UncertaintyPointList());
        QCOMPARE(limits.size(), 2);
        QCOMPARE(point.size(), 1);
        QVERIFY(edges[limits[0]] <= b->UncertaintyLow() && b->UncertaintyLow() <= edges[limits[0] + 1]);
        QVERIFY(edges[limits[1]] <= b->UncertaintyHigh() && b->UncertaintyHigh() <= edges[limits[1] + 1]);
        // The marked bins meet the rest at the limits themselves.
        QCOMPARE(edges[limits[0]], b->UncertaintyLow());
        // The low limit opens its bin and the high limit closes its own, so both marked bins lie
        // inside the interval.
        QCOMPARE(edges[limits[1] + 1], b->UncertaintyHigh());
        QVERIFY(edges[point[0]] <= b->RiskOrRatePoint() && b->RiskOrRatePoint() <= edges[point[0] + 1]);
        // The chart's lines: the limits at their edges, the point estimate at
        // its place within its bin (edge k at k, linear between).
        const QList<qreal> at = b->UncertaintyMarkSlots();
        QCOMPARE(at.size(), 3);
        QCOMPARE(at[0], double(limits[0]));
        // The high limit is the right-hand edge of its bin, and edge k sits at slot k, hence the 1
        // added.
        QCOMPARE(at[1], double(limits[1] + 1));
        QCOMPARE(edges[int(at[0])], b->UncertaintyLow());
        QCOMPARE(edges[int(at[1])], b->UncertaintyHigh());
        const int bin = point[0];
        // The share of the bin below the point estimate; in this scope the name hides the helper
        // function. For a bin 7 from 2 to 4 and an estimate of 3 it is 0.5, which puts the mark at
        // slot 7.5.
        const double within = (b->RiskOrRatePoint() - edges[bin]) / (edges[bin + 1] - edges[bin]);
        QVERIFY(std::abs(at[2] - (bin + within)) <= 1e-12 * (bin + 1));
    }

    // In the window a run goes to another thread: a run started for old inputs
    // never replaces the results of newer ones, and the object can go mid-run.
    void aBackgroundRunNeverShowsStaleResults()
    {
        // Made before the background switch is turned on, with the seed the loop below ends on, so
        // it serves as the reference for the result that has to win.
        auto expected = beirFor(BeirEnum::SOLID, BeirEnum::LAR, true, true);
        expected->SetUncertaintySamples(300000);
        expected->SetUncertaintySeed(9);

        Beir::setRunsInBackground(true);
        auto b = beirFor(BeirEnum::SOLID, BeirEnum::LAR, true, true);
        b->SetUncertaintySamples(300000);
        QVERIFY(b->UncertaintyRunning());
        QVERIFY(std::isnan(b->UncertaintyHigh())); // nothing of the inputs before
        // Each new seed makes the run before it out of date; the last, 9, is the one that counts.
        for (int seed = 2; seed <= 9; ++seed)
            b->SetUncertaintySeed(seed);
        // Attached after the last change of input, so that just the arrival of the final result is
        // counted.
        QSignalSpy highs(b.get(), &Beir::UncertaintyHighChanged);
        QTRY_VERIFY_WITH_TIMEOUT(!b->UncertaintyRunning(), 30000);
        QCOMPARE(b->UncertaintyHigh(), expected->UncertaintyHigh());
        QCOMPARE(b->UncertaintyHistogram(), expected->UncertaintyHistogram());
        QCOMPARE(highs.count(), 1);
        // Gives a late result of an older run the time to arrive through the event loop; a second
        // signal would show that it had been let in.
        QTest::qWait(50);
        QCOMPARE(highs.count(), 1);

        b->SetUncertaintySeed(10);
        b.reset(); // mid-run
        // The switch is shared by the whole process, so it is put back once the object is gone.
        Beir::setRunsInBackground(false);
    }
};

// Makes a main with an event loop but no GUI, which the wait for background results needs. The
// .moc file included next holds the meta-object code of a Q_OBJECT class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestUncertainty)
#include "tst_uncertainty.moc"
