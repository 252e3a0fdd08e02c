// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/beir/engine.h"

#include "core/property.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace beir {

namespace {

// Table index of the year before attained age a, as the transport and the survival
// weighting use it: a - 1 limited to 0 ... 99 (64-bit so INT_MIN cannot overflow).
int yearIndex(long long a)
{
    // Ages 0 and 1 both give 0, age 60 gives 59, and 100 and above give 99.
    return static_cast<int>(std::clamp(a - 1, 0LL, static_cast<long long>(kMaxAge - 1)));
}

bool isModel(int m)
{
    return m == BeirEnum::ERR || m == BeirEnum::EAR;
}

float pick(const Triple &triple, int ci)
{
    switch (ci) {
    case LOW:
        return triple.low;
    case POINT:
        return triple.point;
    case HIGH:
        return triple.high;
    default:
        return 0;
    }
}

} // namespace

int forcedSex(int cancer)
{
    switch (cancer) {
    case BeirEnum::BREAST:
    case BeirEnum::UTERUS:
    case BeirEnum::OVARY:
        return Enum::FEMALE;
    case BeirEnum::PROSTATE:
        return Enum::MALE;
    default:
        return -1;
    }
}

int boundRead(int ciFor, int ci, int parameter)
{
    // The range test keeps NONE from matching a parameter of the same number. With ciFor GAMMA and
    // ci LOW, GAMMA reads HIGH while the others read POINT.
    const bool atBound = ciFor == ALL || (ciFor == parameter && ciFor >= BETA && ciFor <= THETA);
    if (!atBound)
        return POINT;
    // Mirrors errOrEar, where beta follows the bound and the others take the opposite one. The two
    // must change together, or a caller would misjudge which results a parameter moves.
    if (parameter == BETA)
        return ci;
    return ci == LOW ? HIGH : ci == HIGH ? LOW : ci;
}

// Copies the inputs but only refers to the two table models, so these must outlive the engine. The
// target may start as no model at all; transport settles that.
Engine::Engine(const Inputs &inputs, const MortalityOrIncidenceModel &rates, const SurvivalOrExpectedModel &life)
    : m_in(inputs),
      m_rates(rates),
      m_life(life),
      m_rateKind(inputs.cancer == BeirEnum::SOLID ? BeirEnum::MORTALITY : BeirEnum::INCIDENCE),
      m_target(inputs.method)
{
}

// ---------------------------------------------------------------- parameters

float Engine::GetBeta(int ci, int m, int sex) const
{
    if (!isModel(m)) {
        qm::errorLine("parameter.GetBeta(): beta not available");
        return 0;
    }
    const bool female = sex == Enum::FEMALE;
    if (m == BeirEnum::ERR)
        return pick(female ? m_in.betaFemaleErr : m_in.betaMaleErr, ci);
    return pick(female ? m_in.betaFemaleEar : m_in.betaMaleEar, ci);
}

// Pastes Err or Ear onto the member name, so each parameter needs both fields in Inputs under that
// spelling.
#define QM_BEIR_GETTER(Name, member, message)                                                                \
    float Engine::Get##Name(int ci, int m) const                                                             \
    {                                                                                                        \
        if (!isModel(m)) {                                                                                   \
            qm::errorLine(message);                                                                          \
            return 0;                                                                                        \
        }                                                                                                    \
        return pick(m == BeirEnum::ERR ? m_in.member##Err : m_in.member##Ear, ci);                           \
    }

QM_BEIR_GETTER(Gamma, gamma, "parameter.GetGamma(): gamma not available")
QM_BEIR_GETTER(Eta, eta, "parameter.GetEta(): eta not available")
QM_BEIR_GETTER(Delta, delta, "parameter.GetDelta(): delta not available")
QM_BEIR_GETTER(Phi, phi, "parameter.GetPhi(): phi not available")
QM_BEIR_GETTER(Theta, theta, "parameter.GetTheta(): theta not available")

#undef QM_BEIR_GETTER

int Engine::invertLowHigh(int ci)
{
    switch (ci) {
    case LOW:
        return HIGH;
    case HIGH:
        return LOW;
    case POINT:
        return POINT;
    default:
        qm::errorLine("invertLowHigh(): ci invalid");
        return ci;
    }
}

// ---------------------------------------------------------------- population

float Engine::population(Population which, int age) const
{
    const auto lookUp = [&] {
        switch (which) {
        case INCIDENCE:
            return m_rates.GetValue(BeirEnum::INCIDENCE, m_in.country, m_in.sex, age, m_in.cancer,
                                    m_in.avgIncidenceYears);
        case MORTALITY:
            return m_rates.GetValue(BeirEnum::MORTALITY, m_in.country, m_in.sex, age, m_in.cancer,
                                    m_in.avgIncidenceYears);
        case SURVIVAL:
            return m_life.GetValue(BeirEnum::SURVIVAL, m_in.country, m_in.sex, age, m_in.avgSurvivalYears);
        default:
            return m_life.GetValue(BeirEnum::EXPECTED, m_in.country, m_in.sex, age, m_in.avgSurvivalYears);
        }
    };
    // Outside the tables' ages there is nothing to keep; an invalid country or site
    // prints its line at every lookup.
    const bool rate = which == INCIDENCE || which == MORTALITY;
    if (age < 0 || age > kMaxAge
        || (rate && (m_in.country < BeirEnum::USA || m_in.country > BeirEnum::SWISS_GERMAN
                     || m_in.cancer < BeirEnum::SOLID || m_in.cancer > BeirEnum::LEUKEMIA)))
        return lookUp();
    AgeValues &values = m_population[size_t(which)];
    // Sex is the one input that can change after construction, when riskOrRate replaces it for a
    // sex-specific site, so it is the only key. An input made changeable later has to join this
    // test.
    if (values.sex != m_in.sex) {
        values.sex = m_in.sex;
        values.known.fill(false);
    }
    // A separate flag marks a kept value, because 0 and NaN are both results a lookup can give.
    if (!values.known[size_t(age)]) {
        values.value[size_t(age)] = lookUp();
        values.known[size_t(age)] = true;
    }
    return values.value[size_t(age)];
}

float Engine::incidence(int age) const
{
    return population(INCIDENCE, age);
}

float Engine::mortality(int age) const
{
    return population(MORTALITY, age);
}

float Engine::survival(int age) const
{
    return population(SURVIVAL, age);
}

float Engine::expected(int age) const
{
    return population(EXPECTED, age);
}

float Engine::baseline(int age) const
{
    return kRateScale * (m_rateKind == BeirEnum::INCIDENCE ? incidence(age) : mortality(age));
}

// ---------------------------------------------------------------- models

double Engine::errOrEar(int ci, int a, int e, float D, int m)
{
    const bool breastHighAge = m_in.cancer == BeirEnum::BREAST && m == BeirEnum::EAR && a >= 50;

    float beta = GetBeta(POINT, m, m_in.sex);
    float gamma = GetGamma(POINT, m);
    float eta = breastHighAge ? kBreastHighAgeEta : GetEta(POINT, m);
    float delta = GetDelta(POINT, m);
    float phi = GetPhi(POINT, m);
    float theta = GetTheta(POINT, m);

    // The lower limit combines the low beta with the high values of the others, and
    // the upper limit the reverse.
    const int ciFor = m_in.ciFor;
    if (ciFor < ALL || ciFor > THETA) {
        qm::errorLine("errOrEar(): ciFor invalid");
    } else if (ciFor != NONE) {
        const bool all = ciFor == ALL;
        if (all || ciFor == BETA)
            beta = GetBeta(ci, m, m_in.sex);
        if (all || ciFor != BETA) {
            const int opposite = invertLowHigh(ci);
            if (all || ciFor == GAMMA)
                gamma = GetGamma(opposite, m);
            if ((all || ciFor == ETA) && !breastHighAge)
                eta = GetEta(opposite, m);
            if (all || ciFor == DELTA)
                delta = GetDelta(opposite, m);
            if (all || ciFor == PHI)
                phi = GetPhi(opposite, m);
            if (all || ciFor == THETA)
                theta = GetTheta(opposite, m);
        }
    }

    // No effect before the latency has passed: with e 30 and a latency of 5, age 34 gives 0 and 35
    // is the first age evaluated. The 64-bit sum cannot overflow for a large e.
    if (static_cast<long long>(a) < static_cast<long long>(e) + m_in.latency)
        return 0;

    // Breast and thyroid keep the term on both sides of their centre ages; the other sites stop at
    // 0 from exposure age 30 on. So e 40 gives 1 for thyroid but 0 for lung, and e 20 gives -1 for
    // both.
    float eStar; // exposure-age term, in decades
    if (m_in.cancer == BeirEnum::BREAST)
        eStar = static_cast<float>(e - 25LL) / 10.f;
    else if (m_in.cancer == BeirEnum::THYROID)
        eStar = static_cast<float>(e - 30LL) / 10.f;
    else
        eStar = std::min(0.f, static_cast<float>(e - 30LL) / 10.f);

    long long attained = a;
    float value;
    if (m_in.cancer == BeirEnum::LEUKEMIA) {
        // At least five years since exposure, for the model and for the baseline alike.
        if (static_cast<long long>(a) - e <= 4)
            attained = e + 5LL;
        // With e 30 and a 32, attained is 35 and t is 5 / 25 = 0.2. The floor keeps t positive,
        // which the power needs because its exponent need not be whole.
        const float t = static_cast<float>(attained - e) / 25.f;
        value = beta * (D + theta * D * D) * std::exp(gamma * eStar) * std::pow(t, delta + phi * eStar);
    } else {
        value = beta * D * std::exp(gamma * eStar) * std::pow(static_cast<float>(a) / 60.f, eta);
    }
    // Age 0 under a negative eta, for example, has no finite power. Such an age then adds 0
    // instead of spoiling a whole lifetime sum.
    if (!std::isfinite(value))
        return 0;
    return transport(static_cast<int>(std::min<long long>(attained, INT_MAX)), m, value);
}

double Engine::transport(int a, int m, float value)
{
    if (!isModel(m))
        qm::errorLine("transport(): method invalid");
    if (!std::isfinite(value))
        return 0;
    // The lifetime methods work in absolute terms, so a target that is no model becomes EAR. It is
    // stored, but riskOrRate sets it anew at each call.
    if (!isModel(m_target))
        m_target = BeirEnum::EAR;
    const int idx = yearIndex(a);
    // With a table rate of 50 per 100,000 the baseline is 5 per 10,000, so an ERR of 0.2 becomes
    // an EAR of 1, and the division turns that back into 0.2.
    if (m == BeirEnum::ERR && m_target == BeirEnum::EAR)
        value = value * baseline(idx) * kAbsoluteRiskScale;
    else if (m == BeirEnum::EAR && m_target == BeirEnum::ERR)
        value = value / (baseline(idx) * kAbsoluteRiskScale);
    // Leukaemia is left out because its dose term already has a quadratic part, theta * D * D,
    // which makes the effect per unit of dose smaller at low doses.
    if (m_in.cancer != BeirEnum::LEUKEMIA)
        value = value / m_in.ddref;
    if (m_in.method == BeirEnum::LARY)
        value = value * expected(idx) * kRateScale;
    return value;
}

double Engine::wEar(int ci, int a, int e, float D)
{
    float v;
    switch (m_in.method) {
    case BeirEnum::LAR_ERR:
        v = static_cast<float>(errOrEar(ci, a, e, D, BeirEnum::ERR));
        break;
    case BeirEnum::LAR_EAR:
        v = static_cast<float>(errOrEar(ci, a, e, D, BeirEnum::EAR));
        break;
    case BeirEnum::LAR:
    case BeirEnum::LARY:
    case BeirEnum::DLAR_DY: {
        const float w = m_in.w;
        // A weight of exactly 0 or 1 is one model: no logarithm of a zero value.
        if (w == 1.f) {
            v = static_cast<float>(errOrEar(ci, a, e, D, BeirEnum::ERR));
        } else if (w == 0.f) {
            v = static_cast<float>(errOrEar(ci, a, e, D, BeirEnum::EAR));
        } else {
            // Transport leaves both values as EAR, so they can be averaged on a log scale: w 0.7
            // with 2 and 4 gives exp(0.7 ln 2 + 0.3 ln 4), about 2.46. During the latency both
            // logarithms are minus infinity and the result is 0 again.
            const float err = static_cast<float>(errOrEar(ci, a, e, D, BeirEnum::ERR));
            const float ear = static_cast<float>(errOrEar(ci, a, e, D, BeirEnum::EAR));
            v = std::exp(w * std::log(err) + (1.f - w) * std::log(ear));
        }
        break;
    }
    default:
        qm::errorLine("wEar(): method invalid");
        v = 0;
        break;
    }
    // Goes from per 10,000 to per 100,000. For e 30 and a 60 the survival ratio is that of ages 59
    // and 29. yearIndex stops at 99, the last age at which parseUserTable insists on survivors
    // above 0.
    v = v * kLifetimeFactor;
    // Survival to a conditional on survival to e.
    return static_cast<double>(v) * survival(yearIndex(a)) / survival(yearIndex(e));
}

double Engine::risk(int ci, int a, int e, float D)
{
    const int method = m_in.method;
    if (isModel(method))
        qm::errorLine("risk(): was called for ERR or EAR");
    const bool usesRates = method == BeirEnum::LAR_ERR
                           || ((method == BeirEnum::LAR || method == BeirEnum::LARY) && m_in.w != 0.f);
    const bool readsIncidence = m_in.warnUnreadRates || m_rateKind == BeirEnum::INCIDENCE;
    const bool readsMortality = m_in.warnUnreadRates || m_rateKind == BeirEnum::MORTALITY;
    if (usesRates && readsIncidence && !std::isfinite(incidence(a)))
        qm::errorLineEachTime("risk(): target-population incidence not available");
    if (usesRates && readsMortality && !std::isfinite(mortality(a)))
        qm::errorLineEachTime("risk(): target-population mortality not available");
    if (!std::isfinite(survival(a)))
        qm::errorLineEachTime("risk(): target-population survival not available");
    if (!std::isfinite(expected(a)))
        qm::errorLineEachTime("risk(): target-population years of life remaining not available");

    // A lifetime starts at birth: attained ages below 0 are no part of it, which also
    // bounds the sum to at most 101 terms whatever a is.
    double sum = 0;
    for (int i = std::max(a, 0); i <= kMaxAge; ++i)
        sum += yearlyTerm(ci, i, e, D);
    return sum;
}

double Engine::yearlyTerm(int ci, int a, int e, float D)
{
    // wEar reads nothing else that changes: the transport target it may set is
    // the one it would set on every call.
    YearlyTerms &t = m_terms;
    // The dose is compared by its bytes, so a NaN dose matches itself and does not clear the kept
    // terms at every age.
    if (ci != t.ci || e != t.e || std::memcmp(&D, &t.dose, sizeof D) != 0 || m_in.sex != t.sex
        || m_rateKind != t.rateKind) {
        t.ci = ci;
        t.e = e;
        t.dose = D;
        t.sex = m_in.sex;
        t.rateKind = m_rateKind;
        t.known.fill(false);
    }
    if (!t.known[size_t(a)]) {
        t.value[size_t(a)] = wEar(ci, a, e, D);
        t.known[size_t(a)] = true;
    }
    return t.value[size_t(a)];
}

double Engine::riskPerYear(int ci, int a, int e, float D)
{
    if (m_in.method != BeirEnum::DLAR_DY)
        qm::errorLine("riskPerYear(): was called for non-DLAR_DY");
    if (survival(a) == 0)
        qm::errorLineEachTime("riskPerYear(): target-population survival not available");
    if (expected(a) == 0)
        qm::errorLineEachTime("riskPerYear(): target-population years of life remaining not available");
    // One term of the kind that risk adds up, straight from wEar, since the kept terms cover only
    // ages 0 to 100 and a may lie outside them.
    return wEar(ci, a, e, D);
}

double Engine::rate(int ci, int a, int e, float D)
{
    if (!isModel(m_in.method)) {
        qm::errorLine("rate(): method invalid");
        return 0;
    }
    return errOrEar(ci, a, e, D, m_in.method);
}

double Engine::riskOrRate(int ci, int a, int e, float D)
{
    // These fields are set before anything is read: the sex picks beta and the population tables,
    // the rate kind picks the baseline. The sex stays replaced in the engine's own copy of the
    // inputs, where sex() reports it.
    m_rateKind = m_in.cancer == BeirEnum::SOLID ? BeirEnum::MORTALITY : BeirEnum::INCIDENCE;
    const int sex = forcedSex(m_in.cancer);
    if (sex >= 0)
        m_in.sex = sex;
    m_target = m_in.method;
    switch (m_in.method) {
    case BeirEnum::ERR:
    case BeirEnum::EAR:
        return rate(ci, a, e, D);
    case BeirEnum::LAR:
    case BeirEnum::LAR_ERR:
    case BeirEnum::LARY:
    case BeirEnum::LAR_EAR:
        return risk(ci, a, e, D);
    case BeirEnum::DLAR_DY:
        return riskPerYear(ci, a, e, D);
    default:
        qm::errorLine("riskOrRate(): method invalid");
        return 0;
    }
}

} // namespace beir
