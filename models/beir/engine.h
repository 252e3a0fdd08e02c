// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/enum.h"
#include "models/beir/beirenum.h"
#include "models/beir/mortalityorincidencemodel.h"
#include "models/beir/survivalorexpectedmodel.h"

#include <array>

// The BEIR VII risk models: excess relative and absolute risk (ERR, EAR) of twelve
// solid-cancer groups and leukaemia, their transport to a target population, and the
// lifetime measures built from them. Plain functions over a record of inputs, so the
// Beir object only gathers its properties, calls them and stores the results.
//
// Precision: parameters and table values are floats and the model value of one age
// is evaluated in single precision; yearly terms, sums and results are doubles.

namespace beir {

// The bound being computed.
enum Bound : int { LOW = 0, POINT = 1, HIGH = 2 };

// Which parameters take their bound values. BETA ... THETA also name the parameters.
enum CiChoice : int { ALL = 0, NONE = 1, BETA = 2, GAMMA = 3, ETA = 4, DELTA = 5, PHI = 6, THETA = 7 };

constexpr int kMaxAge = 100;             // last attained age of every lifetime sum
constexpr int kAbsoluteRiskScale = 10000; // EAR is per 10,000 person-years
constexpr float kRateScale = 1e-5f;       // population rates are per 100,000 person-years
constexpr int kLifetimeFactor = 10;
constexpr float kBreastHighAgeEta = 1.1f; // breast EAR eta from attained age 50 on

// Lower 95% limit, point estimate, upper 95% limit.
struct Triple
{
    float low = 0;
    float point = 0;
    float high = 0;
};

struct Inputs
{
    int cancer = BeirEnum::SOLID;
    int method = BeirEnum::LAR;
    int sex = Enum::MALE;
    int country = BeirEnum::SWISS;
    int latency = 5;
    float ddref = 1.5f;
    float w = 0.7f;
    int ciFor = ALL;
    int avgIncidenceYears = 5;
    int avgSurvivalYears = 1;
    Triple betaMaleErr, betaFemaleErr, betaMaleEar, betaFemaleEar;
    Triple gammaErr, gammaEar, etaErr, etaEar, deltaErr, deltaEar, phiErr, phiEar, thetaErr, thetaEar;
    // Whether a lifetime sum warns of a missing rate it does not read (a site's
    // sum reads the incidence, the all-solid model's the mortality): the page's
    // figure does, as it always has; a history's sums over every site do not, so
    // that the US thyroid's missing mortality says nothing false.
    bool warnUnreadRates = true;
};

// The sex a site implies (Enum::Sex), or -1 for a site of both sexes.
int forcedSex(int cancer);

// The bound of `parameter` (BETA ... THETA) that an evaluation of bound `ci` reads
// under `ciFor`; tells which results a change of one parameter can move.
int boundRead(int ciFor, int ci, int parameter);

// One evaluation context. Ages are in years, doses in Sv (bone-marrow dose for leukaemia).
// riskOrRate sets the working fields (rate kind, transport target, forced sex) at each
// call; the other functions may also be called on their own, with the fields as the
// last evaluation, or the construction, left them.
class Engine
{
public:
    Engine(const Inputs &inputs, const MortalityOrIncidenceModel &rates, const SurvivalOrExpectedModel &life);

    // The value of the method at one attained age a, exposure age e and dose D; the entry point.
    double riskOrRate(int ci, int a, int e, float D);
    double rate(int ci, int a, int e, float D);
    double risk(int ci, int a, int e, float D);
    double riskPerYear(int ci, int a, int e, float D);
    double wEar(int ci, int a, int e, float D);
    double errOrEar(int ci, int a, int e, float D, int m);
    double transport(int a, int m, float value);
    static int invertLowHigh(int ci);

    float GetBeta(int ci, int m, int sex) const;
    float GetGamma(int ci, int m) const;
    float GetEta(int ci, int m) const;
    float GetDelta(int ci, int m) const;
    float GetPhi(int ci, int m) const;
    float GetTheta(int ci, int m) const;

    // The sex evaluated with (a sex-specific site replaces the input's on every evaluation).
    int sex() const { return m_in.sex; }
    int rateKind() const { return m_rateKind; }
    int transportTarget() const { return m_target; }

    // Target-population values at an age for the current inputs.
    float incidence(int age) const;
    float mortality(int age) const;
    float survival(int age) const;
    float expected(int age) const;

private:
    float baseline(int age) const;
    // The population values at ages 0 ... kMaxAge, each looked up once per engine:
    // the terms of every point of a chart read the same ages, and a window of many
    // years makes each lookup a sum of up to 101 table rows.
    enum Population { INCIDENCE, MORTALITY, SURVIVAL, EXPECTED, POPULATIONS };
    float population(Population which, int age) const;
    // wEar(ci, a, e, D) for a = 0 ... kMaxAge, each computed once while ci, e and
    // D stay: a chart over attained ages sums the same terms from each point's
    // age on, which would otherwise cost up to 101 terms a point.
    double yearlyTerm(int ci, int a, int e, float D);

    struct YearlyTerms
    {
        int ci = -1;
        int e = 0;
        float dose = 0;
        int sex = -1;
        int rateKind = -1;
        std::array<bool, kMaxAge + 1> known{};
        std::array<double, kMaxAge + 1> value{};
    };

    struct AgeValues
    {
        int sex = -1;
        std::array<bool, kMaxAge + 1> known{};
        std::array<float, kMaxAge + 1> value{};
    };

    Inputs m_in;
    const MortalityOrIncidenceModel &m_rates;
    const SurvivalOrExpectedModel &m_life;
    int m_rateKind;
    int m_target;
    YearlyTerms m_terms;
    mutable std::array<AgeValues, POPULATIONS> m_population;
};

} // namespace beir
