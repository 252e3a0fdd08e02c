// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/beir/engine.h"
#include "models/beir/sourcemodel.h"

#include "tests/support/stderrcapture.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>

using Call = std::function<double()>;
// Lets a table row carry a piece of code, so that the call is made in the test body, while stderr
// is being captured, and not when the row is built.
Q_DECLARE_METATYPE(Call)

namespace {

// Built once before main and handed to each engine; lifetimeSums also reads kLife directly to
// recompute a weighted sum.
const MortalityOrIncidenceModel kRates;
const SurvivalOrExpectedModel kLife;

// A site as the model page sets it: its parameters, its weight and its latency.
beir::Inputs site(int cancer, int sex, int method, int country = BeirEnum::USA)
{
    beir::Inputs in;
    in.cancer = cancer;
    in.sex = sex;
    in.method = method;
    in.country = country;
    const beir::SourceRow &row = beir::sourceRow(cancer);
    beir::applyParameters(in, row);
    in.w = row.w;
    // Leukemia risk begins 2 years after exposure, that of the other sites after 5.
    // latencyBoundary and anyAgesAreBounded overwrite this.
    in.latency = cancer == BeirEnum::LEUKEMIA ? 2 : 5;
    return in;
}

beir::Engine engine(const beir::Inputs &in)
{
    return beir::Engine(in, kRates, kLife);
}

// A new engine per call keeps anything one evaluation stores from reaching the next. Mind the
// order: attained age a comes before age at exposure e, both are int, and the compiler will not
// notice a swap.
double value(const beir::Inputs &in, int ci, int a, int e, float dose)
{
    return engine(in).riskOrRate(ci, a, e, dose);
}

// The tolerance is relative, so an expected 0 demands exactly 0. A NaN result fails, since
// comparisons with NaN are false.
bool close(double actual, double expected, double relative)
{
    return std::abs(actual - expected) <= relative * std::abs(expected);
}

// Repeats the choice of bound outside the engine, for use in expected values. Anything other than
// LOW or HIGH gives the point value.
float pick(const beir::Triple &t, int ci)
{
    return ci == beir::LOW ? t.low : ci == beir::HIGH ? t.high : t.point;
}

} // namespace

// The BEIR VII models and lifetime measures, evaluated as plain functions.
class TestEngine : public QObject
{
    Q_OBJECT

private slots:
    // The published checkpoints: the exact formula, and the rounded figure quoted with it.
    void checkpoints_data()
    {
        QTest::addColumn<int>("cancer");
        QTest::addColumn<int>("sex");
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("e");
        QTest::addColumn<int>("a");
        QTest::addColumn<float>("dose");
        QTest::addColumn<double>("formula");
        QTest::addColumn<double>("quoted");
        QTest::addColumn<double>("quotedTolerance");
        // Exposure at 30 and attained age 60 make both age factors 1, which leaves beta * dose /
        // DDREF = 0.23 * 0.1 / 1.5.
        QTest::newRow("solid male ERR") << int(BeirEnum::SOLID) << int(Enum::MALE) << int(BeirEnum::ERR) << 30 << 60
                                        << 0.1f << 0.23 * 0.1 / 1.5 << 0.015333 << 5e-7;
        // Exposure at 20 is one decade before 30, so the exposure term is exp(-0.37 * -1) =
        // exp(0.37).
        QTest::newRow("solid female EAR") << int(BeirEnum::SOLID) << int(Enum::FEMALE) << int(BeirEnum::EAR) << 20 << 70
                                          << 1.f << 13 * std::exp(0.37) * std::pow(70 / 60., 3.5) / 1.5 << 21.52 << 5e-3;
        // Leukemia is linear-quadratic in dose: 0.1 + 0.87 * 0.1^2 = 0.1087. The time factor is (5
        // / 25)^-0.9 although only 2 years have passed, and there is no division by the DDREF.
        QTest::newRow("leukemia male ERR, t taken as 5")
            << int(BeirEnum::LEUKEMIA) << int(Enum::MALE) << int(BeirEnum::ERR) << 20 << 22 << 0.1f
            << 1.1 * 0.1087 * std::exp(0.4) * std::pow(0.2, -0.9) << 0.7593 << 5e-5;
        // For breast the exposure age is centred on 25: (30 - 25) / 10 = 0.5, and -0.51 * 0.5 =
        // -0.255.
        QTest::newRow("breast EAR, eta 1.1 from 50") << int(BeirEnum::BREAST) << int(Enum::FEMALE) << int(BeirEnum::EAR)
                                                     << 30 << 55 << 0.1f
                                                     << 9.4 * 0.1 * std::exp(-0.255) * std::pow(55 / 60., 1.1) / 1.5
                                                     << 0.4413 << 5e-5;
    }

    void checkpoints()
    {
        QFETCH(int, cancer);
        QFETCH(int, sex);
        QFETCH(int, method);
        QFETCH(int, e);
        QFETCH(int, a);
        QFETCH(float, dose);
        QFETCH(double, formula);
        QFETCH(double, quoted);
        QFETCH(double, quotedTolerance);
        const double v = value(site(cancer, sex, method), beir::POINT, a, e, dose);
        // Single-precision evaluation agrees to about six significant digits.
        QVERIFY2(close(v, formula, 2e-6), qPrintable(QString::number(v, 'g', 10)));
        // The tolerance is absolute, half a unit in the last digit of the quoted figure: 21.52
        // allows 0.005.
        QVERIFY(std::abs(v - quoted) <= quotedTolerance);
    }

    void latencyBoundary_data()
    {
        QTest::addColumn<int>("cancer");
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("e");
        QTest::addColumn<int>("latency");
        QTest::newRow("solid ERR") << int(BeirEnum::SOLID) << int(BeirEnum::ERR) << 30 << 5;
        QTest::newRow("stomach EAR") << int(BeirEnum::STOMACH) << int(BeirEnum::EAR) << 40 << 5;
        QTest::newRow("leukemia ERR") << int(BeirEnum::LEUKEMIA) << int(BeirEnum::ERR) << 20 << 2;
        QTest::newRow("thyroid ERR, latency 7") << int(BeirEnum::THYROID) << int(BeirEnum::ERR) << 10 << 7;
    }

    // The first year with risk is e + latency itself. For exposure at 30 and a latency of 5, age
    // 34 must give 0 and age 35 a positive value. QCOMPARE against 0.0 accepts no small remainder,
    // so the zero must be exact.
    void latencyBoundary()
    {
        QFETCH(int, cancer);
        QFETCH(int, method);
        QFETCH(int, e);
        QFETCH(int, latency);
        beir::Inputs in = site(cancer, Enum::MALE, method);
        in.latency = latency;
        QCOMPARE(value(in, beir::POINT, e + latency - 1, e, 0.1f), 0.0);
        QVERIFY(value(in, beir::POINT, e + latency, e, 0.1f) > 0);
    }

    // The rows cover three forms of the exposure term. Solid cancer and stomach use (e - 30) / 10
    // capped at 0, so e = 50 gives 0 and not 2. Thyroid uses the same expression without the cap.
    // Breast uses (e - 25) / 10, also uncapped.
    void exposureAgeTerm_data()
    {
        QTest::addColumn<int>("cancer");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("e");
        QTest::addColumn<int>("a");
        QTest::addColumn<double>("eStar");
        QTest::newRow("solid e=25") << int(BeirEnum::SOLID) << int(BeirEnum::ERR) << 25 << 70 << -0.5;
        QTest::newRow("solid e=30") << int(BeirEnum::SOLID) << int(BeirEnum::ERR) << 30 << 70 << 0.0;
        QTest::newRow("solid e=50") << int(BeirEnum::SOLID) << int(BeirEnum::EAR) << 50 << 70 << 0.0;
        QTest::newRow("stomach e=10") << int(BeirEnum::STOMACH) << int(BeirEnum::EAR) << 10 << 70 << -2.0;
        QTest::newRow("thyroid e=50") << int(BeirEnum::THYROID) << int(BeirEnum::ERR) << 50 << 70 << 2.0;
        QTest::newRow("thyroid e=20") << int(BeirEnum::THYROID) << int(BeirEnum::ERR) << 20 << 70 << -1.0;
        // Attained age 45 keeps the breast rows below 50, from where a fixed eta replaces the
        // stored one and the expected value below would no longer apply.
        QTest::newRow("breast e=15") << int(BeirEnum::BREAST) << int(BeirEnum::EAR) << 15 << 45 << -1.0;
        QTest::newRow("breast e=35") << int(BeirEnum::BREAST) << int(BeirEnum::EAR) << 35 << 45 << 1.0;
    }

    void exposureAgeTerm()
    {
        QFETCH(int, cancer);
        QFETCH(int, model);
        QFETCH(int, e);
        QFETCH(int, a);
        QFETCH(double, eStar);
        const int sex = cancer == BeirEnum::BREAST ? Enum::FEMALE : Enum::MALE;
        beir::Inputs in = site(cancer, sex, model);
        // With a DDREF of 1 and a dose of 1 both drop out, leaving beta and the two age factors.
        in.ddref = 1;
        const bool err = model == BeirEnum::ERR;
        // Beta depends on model and sex, gamma and eta on the model only.
        const double beta = err ? (sex == Enum::FEMALE ? in.betaFemaleErr : in.betaMaleErr).point
                                : (sex == Enum::FEMALE ? in.betaFemaleEar : in.betaMaleEar).point;
        const double gamma = (err ? in.gammaErr : in.gammaEar).point;
        const double eta = (err ? in.etaErr : in.etaEar).point;
        const double expected = beta * std::exp(gamma * eStar) * std::pow(a / 60.0, eta);
        QVERIFY(close(value(in, beir::POINT, a, e, 1.f), expected, 2e-6));
    }

    // Two to four years after exposure count as five, for the model and for the baseline
    // rate of the transport alike (the rate at age e + 4).
    void leukemiaTimeSinceExposureIsAtLeastFive()
    {
        const int e = 20;
        beir::Inputs in = site(BeirEnum::LEUKEMIA, Enum::MALE, BeirEnum::ERR);
        for (int a = e + 2; a <= e + 4; ++a)
            QCOMPARE(value(in, beir::POINT, a, e, 0.1f), value(in, beir::POINT, e + 5, e, 0.1f));
        // Shows that the floor ends at five years: without this check a time factor that never
        // changed would pass too.
        QVERIFY(value(in, beir::POINT, e + 6, e, 0.1f) != value(in, beir::POINT, e + 5, e, 0.1f));

        in.method = BeirEnum::LAR_ERR;
        // The engine is kept in a variable because incidence() and errOrEar() must be asked of the
        // same object that was evaluated first; value() would lose that state.
        beir::Engine transported = engine(in);
        transported.riskOrRate(beir::POINT, 60, e, 0.1f); // the evaluation that sets the EAR target
        // The parts are beta 1.1, the linear-quadratic dose term, the exposure term for e = 20 and
        // (5 / 25)^-0.9. It is computed in float to stay close to the engine's own rounding.
        const float model = 1.1f * (0.1f + 0.87f * 0.1f * 0.1f) * std::exp(0.4f) * std::pow(0.2f, -0.9f);
        // Attained ages 22 to 25 all count as 25, and the baseline is read one year earlier, at
        // 24. If only the model were held at five years, the rate would still move with age and
        // the loop would fail.
        const double expected = model * (1e-5f * transported.incidence(e + 4)) * 10000;
        for (int a = e + 2; a <= e + 5; ++a)
            QVERIFY(close(transported.errOrEar(beir::POINT, a, e, 0.1f, BeirEnum::ERR), expected, 2e-6));
    }

    // From attained age 50 the breast EAR eta is 1.1 whatever the bound and CiFor; below it
    // the stored eta follows the usual bound selection.
    void breastHighAgeEta()
    {
        beir::Inputs in = site(BeirEnum::BREAST, Enum::FEMALE, BeirEnum::EAR);
        // Three distinct values make a wrongly chosen bound visible in the result.
        in.etaEar = {2.f, 3.5f, 5.f};
        const double exposure = std::exp(-0.51 * 0.5); // e = 30
        for (int ciFor = beir::ALL; ciFor <= beir::THETA; ++ciFor) {
            in.ciFor = ciFor;
            // Each bound is tried under each ciFor setting, on both sides of age 50.
            for (int ci = beir::LOW; ci <= beir::HIGH; ++ci) {
                // Swaps LOW and HIGH and keeps POINT, which relies on LOW being 0 and POINT lying
                // midway.
                const int opposite = beir::HIGH - ci;
                // Beta follows the requested bound only when ciFor is ALL or BETA; under the other
                // settings it stays at its point value.
                const int betaBound = ciFor == beir::ALL || ciFor == beir::BETA ? ci : beir::POINT;
                // Eta takes the opposite bound because below age 60 the ratio a / 60 is less than
                // 1, so a larger eta lowers the risk: (49 / 60)^2 = 0.67 but (49 / 60)^5 = 0.36.
                // The lower risk therefore needs the higher eta.
                const int etaBound = ciFor == beir::ALL || ciFor == beir::ETA ? opposite : beir::POINT;
                const double beta = pick(in.betaFemaleEar, betaBound) * 0.1 * exposure / 1.5;
                const QString where = QStringLiteral("ciFor %1 ci %2").arg(ciFor).arg(ci);
                QVERIFY2(close(value(in, ci, 49, 30, 0.1f), beta * std::pow(49 / 60., double(pick(in.etaEar, etaBound))),
                               2e-6),
                         qPrintable(where));
                // One year later the eta bound has no influence, and only beta still varies with
                // ci.
                QVERIFY2(close(value(in, ci, 50, 30, 0.1f), beta * std::pow(50 / 60., 1.1), 2e-6), qPrintable(where));
            }
        }
    }

    // Raising the DDREF from 1.5 to 3 must leave leukemia unchanged and halve stomach cancer, for
    // a plain rate as well as for a lifetime risk.
    void ddrefDividesSolidCancersOnly()
    {
        beir::Inputs leukemia = site(BeirEnum::LEUKEMIA, Enum::MALE, BeirEnum::ERR);
        const double atOne = value(leukemia, beir::POINT, 40, 20, 0.1f);
        leukemia.ddref = 3;
        QCOMPARE(value(leukemia, beir::POINT, 40, 20, 0.1f), atOne);

        for (int method : {int(BeirEnum::ERR), int(BeirEnum::LAR_EAR)}) {
            beir::Inputs stomach = site(BeirEnum::STOMACH, Enum::MALE, method);
            const double single = value(stomach, beir::POINT, 60, 30, 0.1f);
            stomach.ddref = 3;
            QVERIFY(close(value(stomach, beir::POINT, 60, 30, 0.1f), single / 2, 1e-6));
        }
    }

    // W exactly 0 or 1 evaluates one model, so a zero value of the other never meets a logarithm.
    void weightOfTheErrModel()
    {
        beir::Inputs in = site(BeirEnum::STOMACH, Enum::MALE, BeirEnum::LAR);
        // Captures the inputs by reference, so the change to betaMaleErr further down also applies
        // to later calls. Method and weight are set on a copy and do not carry over.
        auto lar = [&](int method, float w) {
            beir::Inputs x = in;
            x.method = method;
            x.w = w;
            return value(x, beir::POINT, 40, 30, 0.1f);
        };
        // The single-model methods are given a weight of 0.7 to show that they ignore it.
        QCOMPARE(lar(BeirEnum::LAR, 1), lar(BeirEnum::LAR_ERR, 0.7f));
        QCOMPARE(lar(BeirEnum::LAR, 0), lar(BeirEnum::LAR_EAR, 0.7f));

        // With an ERR of zero, weight 0 must still give the EAR result. Going through logarithms
        // it would be 0 * log(0) = 0 * -infinity, which is NaN.
        in.betaMaleErr = {0, 0, 0};
        QVERIFY(lar(BeirEnum::LAR, 0) > 0);
        QCOMPARE(lar(BeirEnum::LAR, 0), lar(BeirEnum::LAR_EAR, 0.7f));
        QCOMPARE(lar(BeirEnum::LAR, 1), 0.0);
        // At a real mixture a zero model pulls the result to zero: the mean is geometric, not
        // arithmetic.
        QCOMPARE(lar(BeirEnum::LAR, 0.5f), 0.0);
    }

    // Ties the three lifetime measures together: LAR is the sum of the yearly terms DLAR_DY up to
    // age 100, and LARY is the same sum with each term weighted by the expected years of life.
    void lifetimeSums()
    {
        beir::Inputs lar = site(BeirEnum::LUNG, Enum::FEMALE, BeirEnum::LAR);
        beir::Inputs perYear = lar;
        perYear.method = BeirEnum::DLAR_DY;
        beir::Inputs lary = lar;
        lary.method = BeirEnum::LARY;
        const int e = 30;

        // At 100 the sum is its single term; below e + L it starts at e + L.
        QCOMPARE(value(lar, beir::POINT, 100, e, 0.1f), value(perYear, beir::POINT, 100, e, 0.1f));
        // With exposure at 30 and a latency of 5, starting at 10 or at 35 covers the same years.
        QCOMPARE(value(lar, beir::POINT, 10, e, 0.1f), value(lar, beir::POINT, e + 5, e, 0.1f));

        double sum = 0;
        double weighted = 0;
        // Starting at 40 keeps every term past the latency; both end ages are included, which
        // makes 61 terms.
        for (int i = 40; i <= 100; ++i) {
            const double term = value(perYear, beir::POINT, i, e, 0.1f);
            sum += term;
            // The weight belongs to age i but is read from the table at i - 1, as the baseline
            // rate is in the leukemia test. Reading it at i would shift every weight by a year.
            weighted += term * kLife.GetValue(BeirEnum::EXPECTED, BeirEnum::USA, Enum::FEMALE, i - 1, 1) * 1e-5;
        }
        // The plain sum has to match almost to the last bit, while the weighted one is allowed
        // single-precision differences.
        QVERIFY(close(value(lar, beir::POINT, 40, e, 0.1f), sum, 1e-12));
        QVERIFY(close(value(lary, beir::POINT, 40, e, 0.1f), weighted, 1e-5));
    }

    void ciForNoneGivesOneValue()
    {
        for (int method : {int(BeirEnum::ERR), int(BeirEnum::EAR), int(BeirEnum::LAR), int(BeirEnum::DLAR_DY)}) {
            beir::Inputs in = site(BeirEnum::STOMACH, Enum::FEMALE, method);
            // Makes sure the bounds differ to begin with; otherwise the comparisons under NONE
            // would prove nothing.
            QVERIFY(value(in, beir::LOW, 60, 30, 0.1f) < value(in, beir::HIGH, 60, 30, 0.1f));
            in.ciFor = beir::NONE;
            const double point = value(in, beir::POINT, 60, 30, 0.1f);
            QCOMPARE(value(in, beir::LOW, 60, 30, 0.1f), point);
            QCOMPARE(value(in, beir::HIGH, 60, 30, 0.1f), point);
        }
    }

    void sexSpecificSitesEvaluateTheirSex_data()
    {
        QTest::addColumn<int>("cancer");
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("forced");
        QTest::newRow("breast") << int(BeirEnum::BREAST) << int(Enum::MALE) << int(Enum::FEMALE);
        QTest::newRow("uterus") << int(BeirEnum::UTERUS) << int(Enum::MALE) << int(Enum::FEMALE);
        // 5 is neither sex, so the site decides even when the given value is meaningless.
        QTest::newRow("ovary") << int(BeirEnum::OVARY) << 5 << int(Enum::FEMALE);
        QTest::newRow("prostate") << int(BeirEnum::PROSTATE) << int(Enum::FEMALE) << int(Enum::MALE);
        // The control row: a site found in both sexes must not have its sex changed.
        QTest::newRow("lung keeps the sex") << int(BeirEnum::LUNG) << int(Enum::FEMALE) << int(Enum::FEMALE);
    }

    void sexSpecificSitesEvaluateTheirSex()
    {
        QFETCH(int, cancer);
        QFETCH(int, given);
        QFETCH(int, forced);
        // Here e is the engine, not the age at exposure. It is kept so that sex() can be read
        // after the evaluation.
        beir::Engine e = engine(site(cancer, given, BeirEnum::LAR));
        const double v = e.riskOrRate(beir::POINT, 60, 30, 0.1f);
        QCOMPARE(e.sex(), forced);
        // Reporting the right sex is not enough: parameters and rates must be those of that sex
        // too, so the risk has to equal that of inputs which named it from the start.
        QCOMPARE(v, value(site(cancer, forced, BeirEnum::LAR), beir::POINT, 60, 30, 0.1f));
    }

    // Lifetime risks of solid cancer need the cancer-mortality table, which is not shipped
    // for Switzerland: they are not a number there. ERR, EAR and the EAR-only lifetime
    // risk need none; the US tables give them all.
    void missingMortalityTable()
    {
        {
            // Limited to this block, so that the capture covers just the two calls that are
            // expected to print.
            qmtest::StderrCapture capture;
            QVERIFY(std::isnan(value(site(BeirEnum::SOLID, Enum::MALE, BeirEnum::LAR, BeirEnum::SWISS), beir::POINT, 60, 30, 0.1f)));
            QVERIFY(std::isnan(value(site(BeirEnum::SOLID, Enum::FEMALE, BeirEnum::LAR_ERR, BeirEnum::SWISS_FRENCH), beir::HIGH, 60, 30, 0.1f)));
            // One line per evaluation, although each would sum the years from 60 to 100: the
            // message must not be repeated for every year.
            QCOMPARE(capture.text(), QByteArray("risk(): target-population mortality not available\n").repeated(2));
        }
        // These methods do not carry a risk over to a population by way of its mortality, so the
        // absent table must not affect them.
        for (int method : {int(BeirEnum::ERR), int(BeirEnum::EAR), int(BeirEnum::LAR_EAR)}) {
            const double v = value(site(BeirEnum::SOLID, Enum::MALE, method, BeirEnum::SWISS), beir::POINT, 60, 30, 0.1f);
            QVERIFY(std::isfinite(v) && v > 0);
        }
        for (int method : {int(BeirEnum::LAR), int(BeirEnum::LAR_ERR), int(BeirEnum::LARY), int(BeirEnum::DLAR_DY)}) {
            for (int sex : {int(Enum::FEMALE), int(Enum::MALE)}) {
                const auto in = site(BeirEnum::SOLID, sex, method, BeirEnum::USA);
                const double low = value(in, beir::LOW, 60, 30, 0.1f);
                const double point = value(in, beir::POINT, 60, 30, 0.1f);
                const double high = value(in, beir::HIGH, 60, 30, 0.1f);
                QVERIFY(std::isfinite(point) && point > 0);
                // A NaN in either bound fails here as well, since the comparison would be false.
                QVERIFY(low <= point && point <= high);
            }
        }
    }

    // Each row holds a call, the exact text it must print and the value it must still return. Bad
    // arguments are reported and answered with a defined value, usually 0, and do not stop the
    // program.
    void errorLines_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<double>("result");

        // The closures below copy these inputs with [=]. They run in errorLines(), after this
        // function has returned, so capturing by reference would leave them dangling.
        const beir::Inputs err = site(BeirEnum::SOLID, Enum::MALE, BeirEnum::ERR);
        const beir::Inputs lar = site(BeirEnum::STOMACH, Enum::MALE, BeirEnum::LAR);
        auto withMethod = [](beir::Inputs in, int method) {
            in.method = method;
            return in;
        };
        auto withCiFor = [](beir::Inputs in, int ciFor) {
            in.ciFor = ciFor;
            return in;
        };

        QTest::newRow("method invalid") << Call([=] { return value(withMethod(err, 7), beir::POINT, 60, 30, 0.1f); })
                                        << QByteArray("riskOrRate(): method invalid\n") << 0.0;
        QTest::newRow("beta of no model") << Call([=] { return double(engine(err).GetBeta(beir::POINT, BeirEnum::LAR, Enum::MALE)); })
                                          << QByteArray("parameter.GetBeta(): beta not available\n") << 0.0;
        QTest::newRow("gamma of no model") << Call([=] { return double(engine(err).GetGamma(beir::POINT, BeirEnum::LARY)); })
                                           << QByteArray("parameter.GetGamma(): gamma not available\n") << 0.0;
        QTest::newRow("eta of no model") << Call([=] { return double(engine(err).GetEta(beir::LOW, -1)); })
                                         << QByteArray("parameter.GetEta(): eta not available\n") << 0.0;
        QTest::newRow("delta of no model") << Call([=] { return double(engine(err).GetDelta(beir::HIGH, 9)); })
                                           << QByteArray("parameter.GetDelta(): delta not available\n") << 0.0;
        QTest::newRow("phi of no model") << Call([=] { return double(engine(err).GetPhi(beir::POINT, BeirEnum::LAR_EAR)); })
                                         << QByteArray("parameter.GetPhi(): phi not available\n") << 0.0;
        QTest::newRow("theta of no model") << Call([=] { return double(engine(err).GetTheta(beir::POINT, BeirEnum::DLAR_DY)); })
                                           << QByteArray("parameter.GetTheta(): theta not available\n") << 0.0;
        // A bound that does not exist gives 0 without a message, unlike a model that does not
        // exist.
        QTest::newRow("parameter of no bound") << Call([=] { return double(engine(err).GetBeta(3, BeirEnum::ERR, Enum::MALE)); })
                                               << QByteArray() << 0.0;
        // The unknown bound is returned unchanged, not mapped to a valid one.
        QTest::newRow("no such bound") << Call([] { return double(beir::Engine::invertLowHigh(7)); })
                                       << QByteArray("invertLowHigh(): ci invalid\n") << 7.0;
        QTest::newRow("ciFor invalid uses the point values")
            << Call([=] { return value(withCiFor(err, 8), beir::LOW, 60, 30, 0.1f); })
            << QByteArray("errOrEar(): ciFor invalid\n") << value(withCiFor(err, beir::NONE), beir::POINT, 60, 30, 0.1f);
        // Only the division by the DDREF remains: 3 / 1.5 = 2.
        QTest::newRow("transport of no model") << Call([=] { return engine(err).transport(60, BeirEnum::LAR, 3.f); })
                                               << QByteArray("transport(): method invalid\n") << double(3.f / 1.5f);
        QTest::newRow("rate of a lifetime method") << Call([=] { return engine(lar).rate(beir::POINT, 60, 30, 0.1f); })
                                                   << QByteArray("rate(): method invalid\n") << 0.0;
        QTest::newRow("yearly term of ERR") << Call([=] { return engine(err).wEar(beir::POINT, 60, 30, 0.1f); })
                                            << QByteArray("wEar(): method invalid\n") << 0.0;
        // Age 100 leaves a single term in the sum, so the message of wEar() appears once after
        // that of risk().
        QTest::newRow("lifetime sum of ERR") << Call([=] { return engine(err).risk(beir::POINT, 100, 30, 0.1f); })
                                             << QByteArray("risk(): was called for ERR or EAR\nwEar(): method invalid\n")
                                             << 0.0;
        // Age 150 lies beyond the tables. Each missing quantity is named once, in this order, and
        // the result is 0 because no year is left to sum.
        QTest::newRow("nothing at age 150")
            << Call([=] { return value(withMethod(lar, BeirEnum::LAR_ERR), beir::POINT, 150, 30, 0.1f); })
            << QByteArray("risk(): target-population incidence not available\n"
                          "risk(): target-population mortality not available\n"
                          "risk(): target-population survival not available\n"
                          "risk(): target-population years of life remaining not available\n")
            << 0.0;
        // The expected text is empty: an EAR-only risk must not report tables it does not use.
        QTest::newRow("EAR-only lifetime risk asks for no rates")
            << Call([=] { return value(withMethod(lar, BeirEnum::LAR_EAR), beir::POINT, 60, 30, 0.1f); }) << QByteArray()
            << value(withMethod(lar, BeirEnum::LAR_EAR), beir::POINT, 60, 30, 0.1f);
        // Called directly under the wrong method it complains, yet returns the same value as a
        // proper DLAR_DY evaluation.
        QTest::newRow("yearly risk of another method")
            << Call([=] { return engine(lar).riskPerYear(beir::POINT, 60, 30, 0.1f); })
            << QByteArray("riskPerYear(): was called for non-DLAR_DY\n")
            << value(withMethod(lar, BeirEnum::DLAR_DY), beir::POINT, 60, 30, 0.1f);
    }

    void errorLines()
    {
        QFETCH(Call, call);
        QFETCH(QByteArray, lines);
        QFETCH(double, result);
        // Starts after the row is fetched and before the call, so that only output of the call is
        // compared.
        qmtest::StderrCapture capture;
        const double v = call();
        QCOMPARE(capture.text(), lines);
        QCOMPARE(v, result);
    }

    // Any ages: no overflow, no endless sum, no read outside a table.
    void anyAgesAreBounded_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("e");
        QTest::addColumn<int>("latency");
        const int lowest = std::numeric_limits<int>::min();
        const int highest = std::numeric_limits<int>::max();
        for (int method : {int(BeirEnum::ERR), int(BeirEnum::LAR), int(BeirEnum::LARY), int(BeirEnum::DLAR_DY)}) {
            // The method number goes into the row name to keep names distinct across the loop.
            const QByteArray name = QByteArray::number(method);
            QTest::newRow(name + " a lowest") << method << lowest << 30 << 5;
            QTest::newRow(name + " a highest") << method << highest << 30 << 5;
            QTest::newRow(name + " e lowest") << method << 60 << lowest << 5;
            QTest::newRow(name + " e highest, latency highest") << method << 60 << highest << highest;
            QTest::newRow(name + " latency lowest") << method << 60 << 30 << lowest;
        }
    }

    void anyAgesAreBounded()
    {
        QFETCH(int, method);
        QFETCH(int, a);
        QFETCH(int, e);
        QFETCH(int, latency);
        // The three sites take different routes through the age terms: the ordinary one, time
        // since exposure for leukemia, and the breast eta that changes at 50.
        for (int cancer : {int(BeirEnum::LUNG), int(BeirEnum::LEUKEMIA), int(BeirEnum::BREAST)}) {
            beir::Inputs in = site(cancer, Enum::FEMALE, method);
            in.latency = latency;
            // Messages are expected at such ages and are not compared; capturing keeps them out of
            // the test output.
            qmtest::StderrCapture capture;
            const double v = value(in, beir::POINT, a, e, 0.1f);
            capture.text();
            // Only infinity is ruled out.
            QVERIFY(!std::isinf(v));
        }
        // A lifetime counts from birth: ages below 0 add nothing.
        if (a == std::numeric_limits<int>::min() && method == BeirEnum::LAR) {
            // Set up afresh with the default latency of 5, which is also this row's; with exposure
            // at 30 neither sum has a term before age 35.
            const beir::Inputs in = site(BeirEnum::LUNG, Enum::FEMALE, method);
            QCOMPARE(value(in, beir::POINT, a, e, 0.1f), value(in, beir::POINT, 0, e, 0.1f));
        }
    }
};

// Runs with a core application only, so no display is needed. The class is declared in this source
// file, hence the moc include that follows.
QTEST_GUILESS_MAIN(TestEngine)
#include "tst_engine.moc"
