// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/beir/beir.h"

#include "core/chart.h"
#include "core/chartrange.h"
#include "core/utils.h"
#include "models/beir/populationtables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <array>
#include <climits>
#include <cmath>
#include <limits>

#include <sched.h>

#include "core/declared.h"

namespace {

// Computes radiation cancer risks with the BEIR VII models and keeps inputs and results as
// properties of one Qt object. A changed input emits its signal, which starts the connected Update
// routines; they build an engine from the current fields and store results through setters, whose
// signals start further routines. Connection order is therefore calculation order. Chart series
// and Monte Carlo runs are put off during a grouped write, so they run once on the final inputs.
// The exposure history is kept as CSV text, and its editors parse, change and rewrite that text.
// Declaration tables supply limits, choices and wording.
const bool kDeclared = qm::declare(Beir::staticMetaObject, {
    {"Dose", 1e-6, 1, 1e-6, 6, "Sv", "Effective dose (D)", {}, {},
     "The effective dose of the exposure (the dose to the bone marrow for leukaemia)."},
    // The dose field shows and takes mSv.
    {"DoseMsv", 0.001, 1000, 0.001, 3, "mSv", "Effective dose (D)", {}, {},
     "The effective dose of the exposure (the dose to the bone marrow for leukaemia), in millisievert."},
    // The attained age is not before the exposure; equal ages give the lifetime
    // risk from exposure, as BEIR VII tabulates it.
    {"AgeE", 0, 99, 1, 0, "y", "Exposure age (e)", {}, {"Age", 0}, "The age at exposure."},
    {"Age", 0, 100, 1, 0, "y", "Attained age (a)", {"AgeE", 0}, {},
     "The attained age from which the risk is counted; equal to the exposure age for the lifetime risk from exposure."},
    {"Latency", 2, 10, 1, 0, "y", "Latency (L)", {}, {},
     "The period between exposure and the clinical expression of the cancer."},
    {"Ddref", 1, 2.5, 0.01, 2, "", "DDREF", {}, {},
     "The dose and dose-rate effectiveness factor that divides the solid-cancer risk."},
    {"W", 0, 1, 0.01, 2, "", "ERR weighting factor (w)", {}, {},
     "The weight given to the relative-risk (ERR) model when the ERR and EAR risks are combined."},
    {"AvgIncidenceYears", 0, 20, 1, 0, "y", "Cancer rate averaging", {}, {},
     "The years of the population's cancer rate table averaged around each age."},
    {"AvgSurvivalYears", 0, 20, 1, 0, "y", "Survival averaging", {}, {},
     "The years of the population's survival table averaged around each age."},
    // In the unit of the chart's independent variable: years for the ages and
    // the time since exposure, mSv for the dose; the page words the label.
    {"Start", 0, 98, 1, 0, "", qm::kPageWorded, {}, {"End", -2},
     "The first value of the risk chart's independent variable (an age or a time in years, or a dose in mSv)."},
    {"End", 2, 100, 1, 0, "", qm::kPageWorded, {"Start", 2}, {},
     "The last value of the risk chart's independent variable (an age or a time in years, or a dose in mSv)."},
    {"TargetStart", 0, 95, 1, 0, "y", "Start age", {}, {"TargetEnd", -5},
     "The first age of the target population chart."},
    {"TargetEnd", 5, 100, 1, 0, "y", "End age", {"TargetStart", 5}, {},
     "The last age of the target population chart."},
    // The risk models' parameters, each at its lower limit, point estimate and upper limit.
    {"BetaMaleErrLow", 0, 10, 0.01, 2, "1/Sv", "Beta male (β_{M}) ERR", {}, {},
     "The lower limit of the 95 % confidence interval of the male excess relative risk per sievert (βM)."},
    {"BetaMaleErrPoint", 0, 10, 0.01, 2, "1/Sv", "Beta male (β_{M}) ERR", {}, {},
     "The point estimate of the male excess relative risk per sievert (βM)."},
    {"BetaMaleErrHigh", 0, 10, 0.01, 2, "1/Sv", "Beta male (β_{M}) ERR", {}, {},
     "The upper limit of the 95 % confidence interval of the male excess relative risk per sievert (βM)."},
    {"BetaFemaleErrLow", 0, 10, 0.01, 2, "1/Sv", "Beta female (β_{F}) ERR", {}, {},
     "The lower limit of the 95 % confidence interval of the female excess relative risk per sievert (βF)."},
    {"BetaFemaleErrPoint", 0, 10, 0.01, 2, "1/Sv", "Beta female (β_{F}) ERR", {}, {},
     "The point estimate of the female excess relative risk per sievert (βF)."},
    {"BetaFemaleErrHigh", 0, 10, 0.01, 2, "1/Sv", "Beta female (β_{F}) ERR", {}, {},
     "The upper limit of the 95 % confidence interval of the female excess relative risk per sievert (βF)."},
    {"BetaMaleEarLow", 0, 50, 0.01, 2, "1/PYe4-Sv", "Beta male (β_{M}) EAR", {}, {},
     "The lower limit of the 95 % confidence interval of the male excess absolute risk per 10,000 person-years and sievert (βM)."},
    {"BetaMaleEarPoint", 0, 50, 0.01, 2, "1/PYe4-Sv", "Beta male (β_{M}) EAR", {}, {},
     "The point estimate of the male excess absolute risk per 10,000 person-years and sievert (βM)."},
    {"BetaMaleEarHigh", 0, 50, 0.01, 2, "1/PYe4-Sv", "Beta male (β_{M}) EAR", {}, {},
     "The upper limit of the 95 % confidence interval of the male excess absolute risk per 10,000 person-years and sievert (βM)."},
    {"BetaFemaleEarLow", 0, 50, 0.01, 2, "1/PYe4-Sv", "Beta female (β_{F}) EAR", {}, {},
     "The lower limit of the 95 % confidence interval of the female excess absolute risk per 10,000 person-years and sievert (βF)."},
    {"BetaFemaleEarPoint", 0, 50, 0.01, 2, "1/PYe4-Sv", "Beta female (β_{F}) EAR", {}, {},
     "The point estimate of the female excess absolute risk per 10,000 person-years and sievert (βF)."},
    {"BetaFemaleEarHigh", 0, 50, 0.01, 2, "1/PYe4-Sv", "Beta female (β_{F}) EAR", {}, {},
     "The upper limit of the 95 % confidence interval of the female excess absolute risk per 10,000 person-years and sievert (βF)."},
    {"GammaErrLow", -5, 5, 0.01, 2, "", "Gamma (γ) ERR", {}, {},
     "The lower limit of the 95 % confidence interval of the exposure-age factor per decade (γ) of the ERR model."},
    {"GammaErrPoint", -5, 5, 0.01, 2, "", "Gamma (γ) ERR", {}, {},
     "The point estimate of the exposure-age factor per decade (γ) of the ERR model."},
    {"GammaErrHigh", -5, 5, 0.01, 2, "", "Gamma (γ) ERR", {}, {},
     "The upper limit of the 95 % confidence interval of the exposure-age factor per decade (γ) of the ERR model."},
    {"GammaEarLow", -5, 5, 0.01, 2, "", "Gamma (γ) EAR", {}, {},
     "The lower limit of the 95 % confidence interval of the exposure-age factor per decade (γ) of the EAR model."},
    {"GammaEarPoint", -5, 5, 0.01, 2, "", "Gamma (γ) EAR", {}, {},
     "The point estimate of the exposure-age factor per decade (γ) of the EAR model."},
    {"GammaEarHigh", -5, 5, 0.01, 2, "", "Gamma (γ) EAR", {}, {},
     "The upper limit of the 95 % confidence interval of the exposure-age factor per decade (γ) of the EAR model."},
    {"EtaErrLow", -5, 1, 0.01, 2, "", "Eta (η) ERR", {}, {},
     "The lower limit of the 95 % confidence interval of the attained-age exponent (η) of the ERR model."},
    {"EtaErrPoint", -5, 1, 0.01, 2, "", "Eta (η) ERR", {}, {},
     "The point estimate of the attained-age exponent (η) of the ERR model."},
    {"EtaErrHigh", -5, 1, 0.01, 2, "", "Eta (η) ERR", {}, {},
     "The upper limit of the 95 % confidence interval of the attained-age exponent (η) of the ERR model."},
    {"EtaEarLow", 0, 10, 0.01, 2, "", "Eta (η) EAR", {}, {},
     "The lower limit of the 95 % confidence interval of the attained-age exponent (η) of the EAR model."},
    {"EtaEarPoint", 0, 10, 0.01, 2, "", "Eta (η) EAR", {}, {},
     "The point estimate of the attained-age exponent (η) of the EAR model."},
    {"EtaEarHigh", 0, 10, 0.01, 2, "", "Eta (η) EAR", {}, {},
     "The upper limit of the 95 % confidence interval of the attained-age exponent (η) of the EAR model."},
    {"DeltaErrLow", -5, 5, 0.01, 2, "", "Delta (δ) ERR", {}, {},
     "The lower limit of the 95 % confidence interval of the time-since-exposure dependence (δ) of the leukaemia ERR model."},
    {"DeltaErrPoint", -5, 5, 0.01, 2, "", "Delta (δ) ERR", {}, {},
     "The point estimate of the time-since-exposure dependence (δ) of the leukaemia ERR model."},
    {"DeltaErrHigh", -5, 5, 0.01, 2, "", "Delta (δ) ERR", {}, {},
     "The upper limit of the 95 % confidence interval of the time-since-exposure dependence (δ) of the leukaemia ERR model."},
    {"DeltaEarLow", -5, 5, 0.01, 2, "", "Delta (δ) EAR", {}, {},
     "The lower limit of the 95 % confidence interval of the time-since-exposure dependence (δ) of the leukaemia EAR model."},
    {"DeltaEarPoint", -5, 5, 0.01, 2, "", "Delta (δ) EAR", {}, {},
     "The point estimate of the time-since-exposure dependence (δ) of the leukaemia EAR model."},
    {"DeltaEarHigh", -5, 5, 0.01, 2, "", "Delta (δ) EAR", {}, {},
     "The upper limit of the 95 % confidence interval of the time-since-exposure dependence (δ) of the leukaemia EAR model."},
    {"PhiErrLow", 0, 20, 0.01, 2, "", "Phi (φ) ERR", {}, {},
     "The lower limit of the 95 % confidence interval of the dependence of the exposure-age effect on time since exposure (φ) of the leukaemia ERR model."},
    {"PhiErrPoint", 0, 20, 0.01, 2, "", "Phi (φ) ERR", {}, {},
     "The point estimate of the dependence of the exposure-age effect on time since exposure (φ) of the leukaemia ERR model."},
    {"PhiErrHigh", 0, 20, 0.01, 2, "", "Phi (φ) ERR", {}, {},
     "The upper limit of the 95 % confidence interval of the dependence of the exposure-age effect on time since exposure (φ) of the leukaemia ERR model."},
    {"PhiEarLow", 0, 20, 0.01, 2, "", "Phi (φ) EAR", {}, {},
     "The lower limit of the 95 % confidence interval of the dependence of the exposure-age effect on time since exposure (φ) of the leukaemia EAR model."},
    {"PhiEarPoint", 0, 20, 0.01, 2, "", "Phi (φ) EAR", {}, {},
     "The point estimate of the dependence of the exposure-age effect on time since exposure (φ) of the leukaemia EAR model."},
    {"PhiEarHigh", 0, 20, 0.01, 2, "", "Phi (φ) EAR", {}, {},
     "The upper limit of the 95 % confidence interval of the dependence of the exposure-age effect on time since exposure (φ) of the leukaemia EAR model."},
    {"ThetaErrLow", 0, 20, 0.01, 2, "", "Theta (θ) ERR", {}, {},
     "The lower limit of the 95 % confidence interval of the degree of curvature of the dose response (θ) of the leukaemia ERR model."},
    {"ThetaErrPoint", 0, 20, 0.01, 2, "", "Theta (θ) ERR", {}, {},
     "The point estimate of the degree of curvature of the dose response (θ) of the leukaemia ERR model."},
    {"ThetaErrHigh", 0, 20, 0.01, 2, "", "Theta (θ) ERR", {}, {},
     "The upper limit of the 95 % confidence interval of the degree of curvature of the dose response (θ) of the leukaemia ERR model."},
    {"ThetaEarLow", 0, 20, 0.01, 2, "", "Theta (θ) EAR", {}, {},
     "The lower limit of the 95 % confidence interval of the degree of curvature of the dose response (θ) of the leukaemia EAR model."},
    {"ThetaEarPoint", 0, 20, 0.01, 2, "", "Theta (θ) EAR", {}, {},
     "The point estimate of the degree of curvature of the dose response (θ) of the leukaemia EAR model."},
    {"ThetaEarHigh", 0, 20, 0.01, 2, "", "Theta (θ) EAR", {}, {},
     "The upper limit of the 95 % confidence interval of the degree of curvature of the dose response (θ) of the leukaemia EAR model."},
    // The Monte Carlo uncertainty.
    {"UncertaintySamples", 100, 1000000, 1000, 0, "", "Samples", {}, {},
     "The number of Monte Carlo samples of the risk's uncertainty."},
    {"UncertaintySeed", 0, 2147483647, 1, 0, "", "Seed", {}, {},
     "The seed of the Monte Carlo samples: the same seed gives the same samples."},
    {"DoseSdMsv", 0, 1000, 0.1, 3, "mSv", "Dose SD", {}, {},
     "The standard deviation of the dose's normal distribution."},
    {"DoseGsd", 1, 10, 0.01, 2, "", "Dose geometric SD", {}, {},
     "The geometric standard deviation of the dose's lognormal distribution."},
    {"DoseMinMsv", 0, 1000, 0.1, 3, "mSv", "Dose minimum", {}, {}, "The lowest dose of the dose's distribution."},
    {"DoseMaxMsv", 0, 1000, 0.1, 3, "mSv", "Dose maximum", {}, {}, "The highest dose of the dose's distribution."},
    {"DdrefGsd", 1, 5, 0.001, 3, "", "DDREF geometric SD", {}, {},
     "The geometric standard deviation of the DDREF's lognormal distribution."},
    // The history's future risk: from this age on.
    {"CurrentAge", 0, 100, 1, 0, "y", "Current age", {}, {},
     "The age from which the future risk of the exposure history is counted."},
    // ... or from 1 January of this year on.
    {"CurrentYear", 1900, 2100, 1, 0, "", "Current year", {}, {},
     "The year from whose 1 January the future risk of the exposure history is counted."},
});

// For each Method: short name, long name, short units, long units. The
// lifetime measures are the excess cases for the dose entered, not per sievert
// (nor per 0.1 Sv): their units name no dose.
const QList<QStringList> &methodTexts()
{
    // The row is the number of the method and the column the kind of text: methodText() reads
    // at(method).at(which). Rows must therefore stay in the order of BeirEnum::Method, and a new
    // method needs its row at the matching place.
    static const QList<QStringList> texts = {
        {QStringLiteral("ERR"), QStringLiteral("Excess Relative Risk (ERR)"), QStringLiteral("[1/Y-Sv]"),
         QStringLiteral("Excess Cases \nper Year")},
        {QStringLiteral("LAR"), QStringLiteral("Lifetime Attributable Risk (LAR)"), QStringLiteral("[1/(P*e5)]"),
         QStringLiteral("Excess Cases per \n100,000 Persons")},
        {QStringLiteral("LAR_ERR"), QStringLiteral("LAR Based on ERR Transport (LAR_ERR)"),
         QStringLiteral("[1/(P*e5)]"), QStringLiteral("Excess Cases per \n100,000 Persons")},
        {QStringLiteral("LARY"), QStringLiteral("Years of Life Lost or Affected (LARY)"), QStringLiteral("[Y/P]"),
         QStringLiteral("Years of Life Lost or \nAffected per Person")},
        {QStringLiteral("DLAR_DY"), QStringLiteral("LAR per Year (dLAR/dY)"), QStringLiteral("[1/PY*e5]"),
         QStringLiteral("Excess Cases per 100,000 \nPersons per Year")},
        {QStringLiteral("EAR"), QStringLiteral("Excess Absolute Risk (EAR)"), QStringLiteral("[1/(PY*e4-Sv)]"),
         QStringLiteral("Excess Cases per 10,000 \nPersons per Year")},
        {QStringLiteral("LAR_EAR"), QStringLiteral("LAR Based on EAR Transport (LAR_EAR)"),
         QStringLiteral("[1/(P*e5)]"), QStringLiteral("Excess Cases per \n100,000 Persons")},
    };
    return texts;
}

// The method list: the long names, of the methods the site has models for.
QList<qm::Choice> methodEntries()
{
    // Filled in row order, so the position of an entry is its method number, the same number that
    // offeredMethods() returns for a site.
    QList<qm::Choice> entries;
    for (const QStringList &t : methodTexts())
        entries << qm::Choice(t.at(1));
    return entries;
}

// Adapter for the Method list: its callback receives a plain QObject, while the choice depends on
// the site of a Beir. An object of another class gets an empty list instead of a failed cast being
// followed.
QList<int> offeredMethodsOf(const QObject &object)
{
    const Beir *beir = qobject_cast<const Beir *>(&object);
    return beir ? Beir::offeredMethods(beir->Cancer()) : QList<int>();
}

// The parameters of the chosen site's model whose 95 % limits the range can
// take: BEIR VII's solid-cancer models have beta, gamma and eta (attained age),
// its leukaemia model beta, gamma, delta, phi and theta.
QList<int> offeredLimitParametersOf(const QObject &object)
{
    const Beir *beir = qobject_cast<const Beir *>(&object);
    if (!beir)
        return {};
    if (beir->Cancer() == BeirEnum::LEUKEMIA)
        return {Beir::ALL, Beir::NONE, Beir::BETA, Beir::GAMMA, Beir::DELTA, Beir::PHI, Beir::THETA};
    return {Beir::ALL, Beir::NONE, Beir::BETA, Beir::GAMMA, Beir::ETA};
}

// Labels of the exposure table's lists (the history's CSV columns): the dose
// units and rates the history reads, and the sites of an organ dose after the
// whole body.
QStringList exposureUnits()
{
    // Built by counting the unit numbers up from 0, so a label's position is its unit number, and
    // a unit added to the library appears here without a change.
    QStringList names;
    for (int unit = 0; unit < beir::DOSE_UNITS; ++unit)
        names << beir::unitName(unit);
    return names;
}

QStringList exposureRates()
{
    return {beir::rateName(beir::ACUTE), beir::rateName(beir::CHRONIC)};
}

QStringList exposureSites()
{
    // The site names come from the same source rows that setExposureField() writes into its cells.
    // The loop relies on the site numbers from STOMACH to LEUKEMIA being contiguous; a site
    // numbered outside that span would not be listed.
    QStringList names{QStringLiteral("Whole body (every site)")};
    for (int site = BeirEnum::STOMACH; site <= BeirEnum::LEUKEMIA; ++site)
        names << QString::fromLatin1(beir::sourceRow(site).name);
    return names;
}

// The entries of the pages' lists. The interval's parameters are listed in
// the order of the page; each site's list offers some of them.
const bool kChoices = qm::declareChoices(Beir::staticMetaObject, {
    // The risk models BEIR VII gives the chosen site (Beir::offeredMethods).
    {"Method", methodEntries(), {}, nullptr,
     "The BEIR VII risk quantity computed for the site: an excess relative or absolute risk, or a lifetime "
     "attributable risk.",
     &offeredMethodsOf, "Cancer"},
    // The exposure table's columns: not inputs of their own but fields of
    // HistoryCsv's rows, which its routines take by these labels.
    {"ExposureUnit", {}, {}, &exposureUnits, "The unit an exposure's dose is given in."},
    {"ExposureRate", {}, {}, &exposureRates,
     "Whether an exposure was acute or chronic: the model's dose-rate rule decides where the DDREF applies."},
    {"ExposureSite", {}, {}, &exposureSites,
     "The site an exposure's dose is the organ dose of, or a whole-body or effective dose applied to every "
     "site."},
    {"CiFor", {QStringLiteral("All"), QStringLiteral("None"), QStringLiteral("Beta (β)"), QStringLiteral("Gamma (γ)"),
               QStringLiteral("Eta (η)"), QStringLiteral("Delta (δ)"), QStringLiteral("Phi (φ)"),
               QStringLiteral("Theta (θ)")},
     {Beir::ALL, Beir::NONE, Beir::BETA, Beir::GAMMA, Beir::ETA, Beir::DELTA, Beir::PHI, Beir::THETA}, nullptr,
     "The risk-model parameters taken at the limits of their 95 % intervals for the parameter-limit range: all "
     "of them, none, or one.",
     &offeredLimitParametersOf, "Cancer", true},
    {"Country", {QStringLiteral("United States of America"), QStringLiteral("Switzerland (Whole Country)"),
                 QStringLiteral("Switzerland (French/Italian Regions)"), QStringLiteral("Switzerland (German Regions)")}, {}, nullptr,
     "The population whose baseline cancer rates and survival the risk is computed over."},
    {"IndepCombo", {{QStringLiteral("Attained Age (a)"), QStringLiteral("y")}, {QStringLiteral("Exposure Age (e)"), QStringLiteral("y")},
                    {QStringLiteral("Time Since Exposure (t)"), QStringLiteral("y")}, {QStringLiteral("Dose (D)"), QStringLiteral("mSv")},
                    QStringLiteral("Monte Carlo Uncertainty (Histogram)")}, {}, nullptr,
     "The chart's independent variable."},
    {"DoseDistribution", {QStringLiteral("Fixed"), QStringLiteral("Normal"), QStringLiteral("Lognormal"),
                          QStringLiteral("Triangular"), QStringLiteral("Log-triangular"), QStringLiteral("Uniform"),
                          QStringLiteral("Log-uniform")}, {}, nullptr,
     "The distribution the Monte Carlo samples the dose from."},
    // Logarithmic as the point estimate; arithmetic for comparison with other tools.
    {"WeightScale", {QStringLiteral("Logarithmic"), QStringLiteral("Arithmetic")}, {}, nullptr,
     "The scale on which the ERR and EAR estimates are combined by the weight: logarithmic (BEIR VII) or "
     "arithmetic."},
});

// How the tiles, the report and quillometry-calc --describe show the results.
const bool kResultsBeir = qm::declareResults(Beir::staticMetaObject, {
    {"RiskOrRatePoint", "Point estimate", "", 6,
     "The chosen method's risk or rate for the chosen site, exposure and ages (its words and unit follow the method)."},
    {"UncertaintyLow", "Uncertainty interval, low", "", 6,
     "The lower end of the Monte Carlo uncertainty interval at the level chosen."},
    {"UncertaintyMedian", "Uncertainty interval, median", "", 6,
     "The median of the Monte Carlo samples."},
    {"UncertaintyHigh", "Uncertainty interval, high", "", 6,
     "The upper end of the Monte Carlo uncertainty interval at the level chosen."},
    {"DoseMsv", "Effective Dose", "mSv", 3,
     "The dose the risk is computed for: the effective dose (the bone marrow dose for leukaemia).", qm::Digits::Fixed},
    {"AgeE", "Exposure Age", "years", 0,
     "The age at exposure.", qm::Digits::Fixed},
    {"Age", "Attained Age", "years", 0,
     "The attained age the risk is computed at.", qm::Digits::Fixed},
    {"AllSitesLar", "All cancers (sum of sites)", "", 4,
     "The exposure history's lifetime attributable risk summed over the sites, per 100,000 persons.", qm::Digits::Significant},
    {"AllSitesLarLow", "All cancers (sum of sites), low", "", 4,
     "The lower end of the uncertainty interval of the sum over the sites.", qm::Digits::Significant},
    {"AllSitesLarHigh", "All cancers (sum of sites), high", "", 4,
     "The upper end of the uncertainty interval of the sum over the sites.", qm::Digits::Significant},
    {"UncertaintyMean", "Uncertainty interval, mean", "", 6,
     "The mean of the Monte Carlo samples."},
    {"AllSolidSitesLar", "All solid cancers (sum of sites)", "", 4,
     "The exposure history's lifetime attributable risk summed over the solid-cancer sites, per 100,000 persons.", qm::Digits::Significant},
    {"SolidModelLar", "Solid, one all-solid model", "", 4,
     "The exposure history's lifetime attributable risk of solid cancer by the one all-solid model (not the sum of the sites), per 100,000 persons.", qm::Digits::Significant},
    // The target population page's boxes, with the decimals they show.
    {"ParameterRangeLow", "Parameter-limit range, lower", "", 6,
     "The lower of the chosen method's results with the chosen parameters at one limit of their 95 % intervals and at the other."},
    {"ParameterRangeHigh", "Parameter-limit range, upper", "", 6,
     "The upper of the chosen method's results with the chosen parameters at one limit of their 95 % intervals and at the other."},
    {"Incidence", "Cancer incidence", "1/(Pe5-Y)", 2,
     "The target population's baseline incidence rate of the chosen site's cancer at the attained age, per 100,000 person-years.", qm::Digits::Fixed},
    {"Mortality", "Cancer mortality", "1/(Pe5-Y)", 2,
     "The target population's baseline mortality rate of the chosen site's cancer at the attained age, per 100,000 person-years.", qm::Digits::Fixed},
    {"MortalityIncidenceRatio", "Cancer mortality to incidence ratio", "%", 2,
     "The site's mortality rate over its incidence rate at the attained age.", qm::Digits::Fixed},
    {"SurvivalPercent", "All cause survival", "%", 2,
     "The target population's probability of surviving from birth to the attained age.", qm::Digits::Fixed},
    {"Expected", "Remaining years of life", "y", 2,
     "The target population's expected years of life remaining at the attained age.", qm::Digits::Fixed},
});

// Why the Monte Carlo cannot draw `samples` samples: outside the declared
// range of UncertaintySamples (which a case file may still hold); empty when it can.
QString samplesProblem(int samples)
{
    // The limits are read from the declaration table above, so field and Monte Carlo cannot
    // disagree. With its 100 to 1000000, a request for 50 samples gives "n/a: the Monte Carlo
    // needs 100 to 1,000,000 samples". Without a declaration no limit is applied.
    const qm::Input *input = qm::declared(&Beir::staticMetaObject, "UncertaintySamples");
    if (!input || (samples >= input->min && samples <= input->max))
        return QString();
    const QLocale english(QLocale::English);
    return QStringLiteral("n/a: the Monte Carlo needs %1 to %2 samples")
        .arg(english.toString(qlonglong(input->min)), english.toString(qlonglong(input->max)));
}

// The country's name as its list shows it.
QString countryName(int country)
{
    // value() gives an empty string for a country number outside the list, so a note built from it
    // stays readable instead of failing.
    const qm::Choices *countries = qm::declaredChoices(&Beir::staticMetaObject, "Country");
    return countries ? qm::choiceLabels(*countries).value(country) : QString();
}

} // namespace

namespace {

// Stands for "n/a" in the figures and lists below. Code that reads such a figure tests it with
// std::isfinite, since comparisons with NaN are false and would choose a branch by accident.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Abscissas start, trunc(start + step), ... up to end: the step is fractional here,
// unlike the integer chart points. A step below 1 (or NaN) would never advance,
// so it gives no series; no series grows past the shared point cap.
template <typename F>
void forEachPoint(int start, int end, float step, F &&f)
{
    if (!(step >= 1.f))
        return;
    int count = 0;
    // Truncating after each step loses the fraction every time: from 30 with step 2.5 the points
    // are 30, 32, 34, not 30, 32, 35. From 30 to 100 with step 10 there are eight points, the end
    // included. Counting in double keeps the addition from overflowing an int near its limit.
    for (double x = start; x <= end && count < qm::kTruncateChartAt; x = std::trunc(x + step), ++count)
        f(static_cast<int>(x));
}

// Band starts: like forEachPoint, while the whole band [x, x + step) ends before end.
template <typename F>
void forEachBand(int start, int end, float step, F &&f)
{
    if (!(step >= 1.f))
        return;
    int count = 0;
    // From 30 to 100 with step 10 the last band starts at 90, since 100 - 10 >= 90, which makes
    // seven bands where forEachPoint gives eight points. A range shorter than one step gives none.
    for (double x = start; static_cast<double>(end) - step >= x && count < qm::kTruncateChartAt;
         x = std::trunc(x + step), ++count)
        f(static_cast<int>(x));
}

using ParameterSignal = void (Beir::*)(float);

// The parameter signals of one bound, in wiring order, with the parameter each belongs to.
const std::array<std::array<ParameterSignal, 14>, 3> kParameterSignals = {{
    {&Beir::BetaFemaleEarLowChanged, &Beir::BetaFemaleErrLowChanged, &Beir::BetaMaleEarLowChanged,
     &Beir::BetaMaleErrLowChanged, &Beir::DeltaEarLowChanged, &Beir::DeltaErrLowChanged, &Beir::EtaEarLowChanged,
     &Beir::EtaErrLowChanged, &Beir::GammaEarLowChanged, &Beir::GammaErrLowChanged, &Beir::PhiEarLowChanged,
     &Beir::PhiErrLowChanged, &Beir::ThetaEarLowChanged, &Beir::ThetaErrLowChanged},
    {&Beir::BetaFemaleEarPointChanged, &Beir::BetaFemaleErrPointChanged, &Beir::BetaMaleEarPointChanged,
     &Beir::BetaMaleErrPointChanged, &Beir::DeltaEarPointChanged, &Beir::DeltaErrPointChanged,
     &Beir::EtaEarPointChanged, &Beir::EtaErrPointChanged, &Beir::GammaEarPointChanged, &Beir::GammaErrPointChanged,
     &Beir::PhiEarPointChanged, &Beir::PhiErrPointChanged, &Beir::ThetaEarPointChanged,
     &Beir::ThetaErrPointChanged},
    {&Beir::BetaFemaleEarHighChanged, &Beir::BetaFemaleErrHighChanged, &Beir::BetaMaleEarHighChanged,
     &Beir::BetaMaleErrHighChanged, &Beir::DeltaEarHighChanged, &Beir::DeltaErrHighChanged, &Beir::EtaEarHighChanged,
     &Beir::EtaErrHighChanged, &Beir::GammaEarHighChanged, &Beir::GammaErrHighChanged, &Beir::PhiEarHighChanged,
     &Beir::PhiErrHighChanged, &Beir::ThetaEarHighChanged, &Beir::ThetaErrHighChanged},
}};
// Runs parallel to each row of kParameterSignals: entry i names the parameter that signal i
// belongs to, whether its ERR or its EAR value. makeConnections() pairs the two by index, so a
// reordered signal row needs the same change here, or updateOtherBounds() would ask about the
// wrong parameter.
constexpr std::array<int, 14> kParameterOf = {beir::BETA,  beir::BETA, beir::BETA, beir::BETA, beir::DELTA,
                                              beir::DELTA, beir::ETA,  beir::ETA,  beir::GAMMA, beir::GAMMA,
                                              beir::PHI,   beir::PHI,  beir::THETA, beir::THETA};

// The yearly measure DLAR_DY is left out although it needs the population tables too. Callers that
// mean "uses a life table" add it themselves, as updateRiskNote() and uncertaintyPlan() do, while
// the age text and the exposure-age chart want the lifetime sums alone.
bool isLifetime(int method)
{
    return method == BeirEnum::LAR || method == BeirEnum::LAR_ERR || method == BeirEnum::LARY
           || method == BeirEnum::LAR_EAR;
}

} // namespace

// The fields are written directly, not through their setters, so no routine starts while the
// object is half filled. Then the signals are connected, and finally each result is computed once
// by hand, inputs before the results that read them. A new field needs its start value before
// makeConnections(), and a new result its first computation after it.
Beir::Beir(QObject *parent) : QObject(parent)
{
    m_doseModel = new DoseModel(this);
    m_sourceModel = new SourceModel(this);

    m_Age = 60;
    m_AgeE = 30;
    // 15 mSv, the catalogue's first CT study: the engine works in Sv.
    m_Dose = 0.015f;
    m_Sex = Enum::MALE;
    m_Cancer = BeirEnum::SOLID;
    m_Method = BeirEnum::LAR;
    // The United States: the population whose tables give every site a figure,
    // so the first screen answers (the Swiss tables lack cancer mortality).
    m_Country = BeirEnum::USA;
    m_CiFor = ALL;
    m_Latency = 5;
    m_Ddref = 1.5f;
    m_W = 0.7f;
    m_AvgIncidenceYears = 5;
    m_AvgSurvivalYears = 1;
    m_DoseCombo = 2;
    m_DoseChildCombo = 0;

    // Beta, gamma and eta of solid cancer; delta, phi and theta exist for leukaemia only.
    const beir::SourceRow &solid = beir::sourceRow(BeirEnum::SOLID);
    const beir::SourceRow &leukemia = beir::sourceRow(BeirEnum::LEUKEMIA);
    // Copies one parameter of a source row into the three fields of its limits and point estimate;
    // the argument order low, point, high must match in every call below.
    auto assign = [](float &low, float &point, float &high, const beir::Triple &t) {
        low = t.low;
        point = t.point;
        high = t.high;
    };
    assign(m_BetaMaleErrLow, m_BetaMaleErrPoint, m_BetaMaleErrHigh, solid.betaMaleErr);
    assign(m_BetaFemaleErrLow, m_BetaFemaleErrPoint, m_BetaFemaleErrHigh, solid.betaFemaleErr);
    assign(m_BetaMaleEarLow, m_BetaMaleEarPoint, m_BetaMaleEarHigh, solid.betaMaleEar);
    assign(m_BetaFemaleEarLow, m_BetaFemaleEarPoint, m_BetaFemaleEarHigh, solid.betaFemaleEar);
    assign(m_GammaErrLow, m_GammaErrPoint, m_GammaErrHigh, solid.gammaErr);
    assign(m_GammaEarLow, m_GammaEarPoint, m_GammaEarHigh, solid.gammaEar);
    assign(m_EtaErrLow, m_EtaErrPoint, m_EtaErrHigh, solid.etaErr);
    assign(m_EtaEarLow, m_EtaEarPoint, m_EtaEarHigh, solid.etaEar);
    assign(m_DeltaErrLow, m_DeltaErrPoint, m_DeltaErrHigh, leukemia.deltaErr);
    assign(m_DeltaEarLow, m_DeltaEarPoint, m_DeltaEarHigh, leukemia.deltaEar);
    assign(m_PhiErrLow, m_PhiErrPoint, m_PhiErrHigh, leukemia.phiErr);
    assign(m_PhiEarLow, m_PhiEarPoint, m_PhiEarHigh, leukemia.phiEar);
    assign(m_ThetaErrLow, m_ThetaErrPoint, m_ThetaErrHigh, leukemia.thetaErr);
    assign(m_ThetaEarLow, m_ThetaEarPoint, m_ThetaEarHigh, leukemia.thetaEar);

    m_IndepCombo = ATTAINED_AGE;
    m_Start = 30;
    m_End = 100;
    m_Width = 480;
    m_TargetStart = 30;
    m_TargetEnd = 100;
    m_TargetWidth = 480;
    m_ChartStart = 30;
    m_ChartEnd = 100;
    m_StepSize = 10;
    m_TargetStepSize = 10;

    m_UncertaintyEnabled = false;
    m_UncertaintySamples = 10000;
    m_UncertaintySeed = 1;
    m_UncertaintyLevel = LEVEL_90;
    m_DoseDistribution = FIXED;
    // Around the first CT study's 15 mSv.
    m_DoseSdMsv = 3;
    m_DoseGsd = 1.5f;
    m_DoseMinMsv = 10;
    m_DoseMaxMsv = 20;
    m_UncertainCoefficients = true;
    m_UncertainDdref = true;
    // BEIR VII's subjective 90 % range of the DDREF, 0.9 to 2.5 around 1.5:
    // 1.5 x/÷ 1.364^1.645.
    m_DdrefGsd = 1.364f;
    m_WeightScale = LOGARITHMIC;
    m_UncertaintyLow = m_UncertaintyMedian = m_UncertaintyHigh = m_UncertaintyMean = kNaN;
    // In the order lower limit, upper limit, point estimate, as storeUncertainty() fills it; not
    // low, median, high.
    m_UncertaintyMarkSlots = {kNaN, kNaN, kNaN};
    m_FutureRisk = false;
    m_CurrentAge = 40;
    m_FutureRiskByYear = false;
    // Taken from the clock at construction, so the default moves with the calendar. It affects a
    // result only while both FutureRisk and FutureRiskByYear are on.
    m_CurrentYear = QDate::currentDate().year();
    m_FutureRiskAge = kNaN;

    // Both table models must exist before the first Update call, because the population routines
    // and engine() dereference these pointers without a test.
    m_rates = std::make_unique<MortalityOrIncidenceModel>();
    m_life = std::make_unique<SurvivalOrExpectedModel>();


    qRegisterMetaType<Beir::CiFor>("Beir::CiFor");
    qRegisterMetaType<Beir::Indep>("Beir::Indep");
    qRegisterMetaType<BeirEnum::Cancer>("BeirEnum::Cancer");
    qRegisterMetaType<BeirEnum::Method>("BeirEnum::Method");
    // The other two enumerations its signals carry, so that every signal can be queued or spied on.
    qRegisterMetaType<BeirEnum::Country>("BeirEnum::Country");
    qRegisterMetaType<Enum::Sex>("Enum::Sex");
    qRegisterMetaType<Beir::Distribution>("Beir::Distribution");
    qRegisterMetaType<Beir::Weighting>("Beir::Weighting");
    qRegisterMetaType<Beir::UiLevel>("Beir::UiLevel");

    // Connected before the first computations, so that a value stored below already reaches the
    // routines depending on it.
    makeConnections();

    UpdateTargetStepSize();
    UpdateStepSize();
    UpdateIncidence();
    UpdateMortality();
    UpdateSurvival();
    UpdateExpected();
    UpdateIncidenceFemaleList();
    UpdateMortalityFemaleList();
    UpdateSurvivalFemaleList();
    UpdateExpectedFemaleList();
    UpdateIncidenceMaleList();
    UpdateMortalityMaleList();
    UpdateSurvivalMaleList();
    UpdateExpectedMaleList();
    UpdateRiskOrRateLow();
    UpdateRiskOrRatePoint();
    UpdateRiskOrRateHigh();
    UpdateRiskOrRateLowList();
    UpdateRiskOrRatePointList();
    UpdateRiskOrRateHighList();
    UpdateParameterRange();
    UpdateParameterRangeLists();
    UpdateShownFigures();
    // Comes after UpdateRiskOrRatePoint(), because the Monte Carlo plan does not compute the point
    // estimate but takes m_RiskOrRatePoint and its note as they stand.
    UpdateUncertainty();
    UpdateHistory();
    // The two ratio lists were filled through IncidenceChanged and MortalityChanged above.
}

template <typename Slot>
void Beir::wireSharedInputs(Slot slot)
{
    // The inputs that the low, point and high results have in common, wired to whichever slot is
    // passed. A new field read by inputs() that is not tied to one bound belongs here; otherwise
    // the three figures, their chart series and the Monte Carlo would keep results of its old
    // value.
    qm::wire(this, slot, &Beir::AgeChanged, &Beir::AgeEChanged, &Beir::AvgIncidenceYearsChanged,
             &Beir::AvgSurvivalYearsChanged, &Beir::CancerChanged, &Beir::CiForChanged, &Beir::CountryChanged,
             &Beir::DdrefChanged, &Beir::DoseChanged, &Beir::LatencyChanged, &Beir::MethodChanged,
             &Beir::SexChanged, &Beir::WChanged);
}

template <typename Slot>
void Beir::wireParameters(Slot slot, int bound)
{
    // The bound is used as an index, so LOW, POINT and HIGH must stay 0, 1 and 2, in the order of
    // the rows of kParameterSignals.
    for (ParameterSignal signal : kParameterSignals[static_cast<size_t>(bound)])
        connect(this, signal, this, slot);
}

// Slots of one signal run in the order in which they were connected, so the order here is the
// order of calculation: sex, step sizes, population values, their lists, the risks, the Monte
// Carlo and the history. Moving a block can make a routine read a value that its signal has not
// yet refreshed.
void Beir::makeConnections()
{
    // Before everything else: a sex-specific site fixes Sex, with its signal, so that no
    // figure is ever computed for one sex while the object shows the other.
    qm::wire(this, &Beir::UpdateSex, &Beir::CancerChanged, &Beir::SexChanged);

    qm::wire(this, &Beir::UpdateShownFigures, &Beir::DoseChanged, &Beir::MortalityChanged,
             &Beir::IncidenceChanged, &Beir::SurvivalChanged);

    // Wired ahead of the series, so that a series started by the same signal finds the step size
    // already recomputed.
    wireTargetStepSize();
    wireStepSize();
    qm::wire(this, &Beir::UpdateIncidence, &Beir::AgeChanged, &Beir::AvgIncidenceYearsChanged, &Beir::CancerChanged,
             &Beir::CountryChanged, &Beir::SexChanged);
    qm::wire(this, &Beir::UpdateMortality, &Beir::AgeChanged, &Beir::AvgIncidenceYearsChanged, &Beir::CancerChanged,
             &Beir::CountryChanged, &Beir::SexChanged);
    qm::wire(this, &Beir::UpdateSurvival, &Beir::AgeChanged, &Beir::AvgSurvivalYearsChanged, &Beir::CountryChanged,
             &Beir::SexChanged);
    qm::wire(this, &Beir::UpdateExpected, &Beir::AgeChanged, &Beir::AvgSurvivalYearsChanged, &Beir::CountryChanged,
             &Beir::SexChanged);

    qm::wire(this, &Beir::UpdateIncidenceFemaleList, &Beir::IncidenceChanged, &Beir::TargetEndChanged,
             &Beir::TargetStartChanged, &Beir::TargetStepSizeChanged);
    qm::wire(this, &Beir::UpdateMortalityFemaleList, &Beir::MortalityChanged, &Beir::TargetEndChanged,
             &Beir::TargetStartChanged, &Beir::TargetStepSizeChanged);
    qm::wire(this, &Beir::UpdateMiRatioFemaleList, &Beir::IncidenceChanged, &Beir::MortalityChanged,
             &Beir::TargetEndChanged, &Beir::TargetStartChanged, &Beir::TargetStepSizeChanged);
    qm::wire(this, &Beir::UpdateSurvivalFemaleList, &Beir::SurvivalChanged, &Beir::TargetEndChanged,
             &Beir::TargetStartChanged, &Beir::TargetStepSizeChanged);
    qm::wire(this, &Beir::UpdateExpectedFemaleList, &Beir::ExpectedChanged, &Beir::TargetEndChanged,
             &Beir::TargetStartChanged, &Beir::TargetStepSizeChanged);
    qm::wire(this, &Beir::UpdateIncidenceMaleList, &Beir::IncidenceChanged, &Beir::TargetEndChanged,
             &Beir::TargetStartChanged, &Beir::TargetStepSizeChanged);
    qm::wire(this, &Beir::UpdateMortalityMaleList, &Beir::MortalityChanged, &Beir::TargetEndChanged,
             &Beir::TargetStartChanged, &Beir::TargetStepSizeChanged);
    qm::wire(this, &Beir::UpdateMiRatioMaleList, &Beir::IncidenceChanged, &Beir::MortalityChanged,
             &Beir::TargetEndChanged, &Beir::TargetStartChanged, &Beir::TargetStepSizeChanged);
    qm::wire(this, &Beir::UpdateSurvivalMaleList, &Beir::SurvivalChanged, &Beir::TargetEndChanged,
             &Beir::TargetStartChanged, &Beir::TargetStepSizeChanged);
    qm::wire(this, &Beir::UpdateExpectedMaleList, &Beir::ExpectedChanged, &Beir::TargetEndChanged,
             &Beir::TargetStartChanged, &Beir::TargetStepSizeChanged);

    wireSharedInputs(&Beir::UpdateRiskOrRateLow);
    wireParameters(&Beir::UpdateRiskOrRateLow, LOW);
    wireSharedInputs(&Beir::UpdateRiskOrRatePoint);
    wireParameters(&Beir::UpdateRiskOrRatePoint, POINT);
    wireSharedInputs(&Beir::UpdateRiskOrRateHigh);
    wireParameters(&Beir::UpdateRiskOrRateHigh, HIGH);

    // When one input changes both limits, this runs once after each. The first run still pairs the
    // new lower result with the old upper one, and the second run settles the range.
    qm::wire(this, &Beir::UpdateParameterRange, &Beir::RiskOrRateLowChanged, &Beir::RiskOrRateHighChanged);

    qm::wire(this, &Beir::UpdateRiskOrRateLowList, &Beir::EndChanged, &Beir::IndepComboChanged, &Beir::StartChanged,
             &Beir::StepSizeChanged, &Beir::WidthChanged);
    wireSharedInputs(&Beir::UpdateRiskOrRateLowList);
    wireParameters(&Beir::UpdateRiskOrRateLowList, LOW);
    qm::wire(this, &Beir::UpdateRiskOrRatePointList, &Beir::EndChanged, &Beir::IndepComboChanged,
             &Beir::StartChanged, &Beir::StepSizeChanged, &Beir::WidthChanged);
    wireSharedInputs(&Beir::UpdateRiskOrRatePointList);
    wireParameters(&Beir::UpdateRiskOrRatePointList, POINT);
    qm::wire(this, &Beir::UpdateRiskOrRateHighList, &Beir::EndChanged, &Beir::IndepComboChanged,
             &Beir::StartChanged, &Beir::StepSizeChanged, &Beir::WidthChanged);
    wireSharedInputs(&Beir::UpdateRiskOrRateHighList);
    wireParameters(&Beir::UpdateRiskOrRateHighList, HIGH);
    // Fed by the two finished lists rather than by the inputs, so the range follows whatever made
    // either list change.
    qm::wire(this, &Beir::UpdateParameterRangeLists, &Beir::RiskOrRateLowListChanged,
             &Beir::RiskOrRateHighListChanged);

    // The population lists depend on these inputs themselves: reaching them only through
    // the values at Age would leave them stale whenever those values stay the same.
    qm::wire(this, &Beir::UpdateIncidenceFemaleList, &Beir::CountryChanged, &Beir::CancerChanged,
             &Beir::AvgIncidenceYearsChanged);
    qm::wire(this, &Beir::UpdateMortalityFemaleList, &Beir::CountryChanged, &Beir::CancerChanged,
             &Beir::AvgIncidenceYearsChanged);
    qm::wire(this, &Beir::UpdateMiRatioFemaleList, &Beir::CountryChanged, &Beir::CancerChanged,
             &Beir::AvgIncidenceYearsChanged);
    qm::wire(this, &Beir::UpdateSurvivalFemaleList, &Beir::CountryChanged, &Beir::AvgSurvivalYearsChanged);
    qm::wire(this, &Beir::UpdateExpectedFemaleList, &Beir::CountryChanged, &Beir::AvgSurvivalYearsChanged);
    qm::wire(this, &Beir::UpdateIncidenceMaleList, &Beir::CountryChanged, &Beir::CancerChanged,
             &Beir::AvgIncidenceYearsChanged);
    qm::wire(this, &Beir::UpdateMortalityMaleList, &Beir::CountryChanged, &Beir::CancerChanged,
             &Beir::AvgIncidenceYearsChanged);
    qm::wire(this, &Beir::UpdateMiRatioMaleList, &Beir::CountryChanged, &Beir::CancerChanged,
             &Beir::AvgIncidenceYearsChanged);
    qm::wire(this, &Beir::UpdateSurvivalMaleList, &Beir::CountryChanged, &Beir::AvgSurvivalYearsChanged);
    qm::wire(this, &Beir::UpdateExpectedMaleList, &Beir::CountryChanged, &Beir::AvgSurvivalYearsChanged);

    // The Monte Carlo reads the point values of every parameter, the limits of the
    // betas and its own settings; it runs once, after the write.
    wireSharedInputs(&Beir::UpdateUncertainty);
    for (int bound = LOW; bound <= HIGH; ++bound)
        wireParameters(&Beir::UpdateUncertainty, bound);
    qm::wire(this, &Beir::UpdateUncertainty, &Beir::UncertaintyEnabledChanged, &Beir::UncertaintySamplesChanged,
             &Beir::UncertaintySeedChanged, &Beir::UncertaintyLevelChanged, &Beir::DoseDistributionChanged,
             &Beir::DoseSdMsvChanged, &Beir::DoseGsdChanged, &Beir::DoseMinMsvChanged, &Beir::DoseMaxMsvChanged,
             &Beir::UncertainCoefficientsChanged, &Beir::UncertainDdrefChanged, &Beir::DdrefGsdChanged,
             &Beir::WeightScaleChanged);

    // The history reads the person, the population, the page's one exposure
    // (while it has no other) and the Monte Carlo's settings; each site its own
    // parameter row, never the page's parameter fields.
    qm::wire(this, &Beir::UpdateHistory, &Beir::HistoryCsvChanged, &Beir::BirthDateChanged, &Beir::FutureRiskChanged,
             &Beir::CurrentAgeChanged, &Beir::FutureRiskByYearChanged, &Beir::CurrentYearChanged, &Beir::PersonChanged, &Beir::SexChanged, &Beir::CountryChanged,
             &Beir::DdrefChanged, &Beir::AvgIncidenceYearsChanged, &Beir::AvgSurvivalYearsChanged,
             &Beir::AgeEChanged, &Beir::DoseChanged, &Beir::UncertaintyEnabledChanged,
             &Beir::UncertaintySamplesChanged, &Beir::UncertaintySeedChanged, &Beir::UncertaintyLevelChanged,
             &Beir::DoseDistributionChanged, &Beir::DoseSdMsvChanged, &Beir::DoseGsdChanged,
             &Beir::DoseMinMsvChanged, &Beir::DoseMaxMsvChanged, &Beir::UncertainCoefficientsChanged,
             &Beir::UncertainDdrefChanged, &Beir::DdrefGsdChanged, &Beir::WeightScaleChanged);

    // Each bound also reads other bounds' parameters (the point values, and the opposite
    // bound of gamma ... theta): a parameter change must reach every bound that reads it.
    for (int bound = LOW; bound <= HIGH; ++bound) {
        // Visits each parameter signal of this bound a second time. The bound's own slots were
        // connected further up and so run first; the lambda then looks after the other two bounds.
        for (size_t i = 0; i < kParameterOf.size(); ++i) {
            const int parameter = kParameterOf[i];
            // Parameter and bound are captured by value because the lambda runs long after this
            // loop has ended; references to the loop's variables would be dangling by then.
            connect(this, kParameterSignals[static_cast<size_t>(bound)][i], this,
                    [this, parameter, bound] { updateOtherBounds(parameter, bound); });
        }
    }
}

// ---------------------------------------------------------------- engine

beir::Inputs Beir::inputs() const
{
    // A snapshot of the fields, with each triple in the order low, point, high. Callers may change
    // their copy to ask a "what if" question without touching a property: updateRiskNote() swaps
    // the country, uncertaintyPlan() the method, the weight and the betas.
    beir::Inputs in;
    in.cancer = m_Cancer;
    in.method = m_Method;
    in.sex = m_Sex;
    in.country = m_Country;
    in.latency = m_Latency;
    in.ddref = m_Ddref;
    in.w = m_W;
    in.ciFor = m_CiFor;
    in.avgIncidenceYears = m_AvgIncidenceYears;
    in.avgSurvivalYears = m_AvgSurvivalYears;
    in.betaMaleErr = {m_BetaMaleErrLow, m_BetaMaleErrPoint, m_BetaMaleErrHigh};
    in.betaFemaleErr = {m_BetaFemaleErrLow, m_BetaFemaleErrPoint, m_BetaFemaleErrHigh};
    in.betaMaleEar = {m_BetaMaleEarLow, m_BetaMaleEarPoint, m_BetaMaleEarHigh};
    in.betaFemaleEar = {m_BetaFemaleEarLow, m_BetaFemaleEarPoint, m_BetaFemaleEarHigh};
    in.gammaErr = {m_GammaErrLow, m_GammaErrPoint, m_GammaErrHigh};
    in.gammaEar = {m_GammaEarLow, m_GammaEarPoint, m_GammaEarHigh};
    in.etaErr = {m_EtaErrLow, m_EtaErrPoint, m_EtaErrHigh};
    in.etaEar = {m_EtaEarLow, m_EtaEarPoint, m_EtaEarHigh};
    in.deltaErr = {m_DeltaErrLow, m_DeltaErrPoint, m_DeltaErrHigh};
    in.deltaEar = {m_DeltaEarLow, m_DeltaEarPoint, m_DeltaEarHigh};
    in.phiErr = {m_PhiErrLow, m_PhiErrPoint, m_PhiErrHigh};
    in.phiEar = {m_PhiEarLow, m_PhiEarPoint, m_PhiEarHigh};
    in.thetaErr = {m_ThetaErrLow, m_ThetaErrPoint, m_ThetaErrHigh};
    in.thetaEar = {m_ThetaEarLow, m_ThetaEarPoint, m_ThetaEarHigh};
    return in;
}

// Built anew on each call, so it reflects the fields as they are now and no cached engine has to
// be invalidated. riskSeries() keeps one for its whole loop, because the fields do not change
// between the points.
beir::Engine Beir::engine() const
{
    return beir::Engine(inputs(), *m_rates, *m_life);
}

// The dose is in Sv here, as in m_Dose; a caller holding mSv divides by 1000 first.
double Beir::riskOrRate(int ci, int a, int e, float dose) const
{
    return engine().riskOrRate(ci, a, e, dose);
}

// ---------------------------------------------------------------- texts

QString Beir::methodText(int cancer, int method, MethodText which) const
{
    // One text per method for every site: thyroid's methods read as the others'.
    Q_UNUSED(cancer)
    if (method < BeirEnum::ERR || method > BeirEnum::LAR_EAR)
        return {};
    return methodTexts().at(method).at(which);
}

// Gives the methods in rising number, or an empty list for an unknown site. A site with ERR
// coefficients but no EAR ones is offered ERR, LAR, LAR_ERR, LARY and DLAR_DY, and neither EAR nor
// LAR_EAR.
QList<int> Beir::offeredMethods(int cancer)
{
    if (cancer < 0 || cancer >= beir::kSourceRows)
        return {};
    // A site has the models whose risk coefficients BEIR VII gives it; the
    // library holds 0 for a model it does not give (thyroid's EAR).
    const beir::SourceRow &row = beir::sourceRow(cancer);
    // A coefficient of either sex is enough, so a site that has them for one sex still counts as
    // having the model. The point estimate alone is tested, not the limits.
    const bool err = row.betaMaleErr.point != 0.f || row.betaFemaleErr.point != 0.f;
    const bool ear = row.betaMaleEar.point != 0.f || row.betaFemaleEar.point != 0.f;
    QList<int> methods;
    for (int method = BeirEnum::ERR; method <= BeirEnum::LAR_EAR; ++method) {
        // The weighted methods need one of the two (thyroid's weight is 1).
        const bool offered = usesWeight(method) ? err || ear : usesErrModel(method) ? err : ear;
        if (offered)
            methods << method;
    }
    return methods;
}

// True for the weighted methods as well, which read both models, so this and usesEarModel() do not
// exclude each other. That is why offeredMethods() asks usesWeight() first: LAR would otherwise be
// refused at a site that has the EAR model alone.
bool Beir::usesErrModel(int method)
{
    return method != BeirEnum::EAR && method != BeirEnum::LAR_EAR;
}

bool Beir::usesWeight(int method)
{
    return method == BeirEnum::LAR || method == BeirEnum::LARY || method == BeirEnum::DLAR_DY;
}

bool Beir::usesEarModel(int method)
{
    return method != BeirEnum::ERR && method != BeirEnum::LAR_ERR;
}

QString Beir::getMethodNameShort(BeirEnum::Cancer cancer, BeirEnum::Method method) const
{
    return methodText(cancer, method, SHORT_NAME);
}

QString Beir::getMethodNameLong(BeirEnum::Cancer cancer, BeirEnum::Method method) const
{
    return methodText(cancer, method, LONG_NAME);
}

QString Beir::getMethodUnitsShort(BeirEnum::Cancer cancer, BeirEnum::Method method) const
{
    return methodText(cancer, method, SHORT_UNITS);
}

QString Beir::getMethodUnitsLong(BeirEnum::Cancer cancer, BeirEnum::Method method) const
{
    return methodText(cancer, method, LONG_UNITS);
}

// A span of ages belongs to the lifetime measures; a rate at one age gets an empty text. For age
// 60 the answer is "from attained age 60 to 100".
QString Beir::getMethodAges(BeirEnum::Method method, int age) const
{
    if (!isLifetime(method))
        return {};
    return QStringLiteral("from attained age %1 to 100").arg(age);
}

// Explains a point estimate that is n/a. The causes are tried from the most specific to the
// general one and the first that applies is told: no rate table, a table without a figure for the
// site, no life table, then any other gap. updateBound() calls this right after storing the point
// estimate, which is the value tested here.
void Beir::updateRiskNote()
{
    if (std::isfinite(m_RiskOrRatePoint)) {
        // A finite result clears both the note and the offer of the United States, so neither
        // outlives the input that caused it.
        SetRiskOrRateNote(QString());
        SetRiskOrRateUsaComputes(false);
        return;
    }
    const int forced = beir::forcedSex(m_Cancer);
    // A sex-specific site uses its own sex whatever m_Sex holds, so the note names the table that
    // was really looked for. Values of m_Sex other than FEMALE count as male.
    const int sex = forced >= 0 ? forced : (m_Sex == Enum::FEMALE ? Enum::FEMALE : Enum::MALE);
    const QString site = m_sourceModel->get(m_Cancer).value(QStringLiteral("name")).toString();
    const QString where = QStringLiteral("%1, %2")
                              .arg(countryName(m_Country), sex == Enum::FEMALE ? QStringLiteral("female")
                                                                                         : QStringLiteral("male"));
    // Which tables the method reads (as the engine's lifetime sums do).
    const bool rates = m_Method == BeirEnum::LAR_ERR
                       || ((m_Method == BeirEnum::LAR || m_Method == BeirEnum::LARY || m_Method == BeirEnum::DLAR_DY)
                           && m_W != 0.f);
    // Solid cancer is checked against the mortality table and the other sites against the
    // incidence table, so the note for solid cancer speaks of cancer mortality.
    const bool mortality = m_Cancer == BeirEnum::SOLID;
    const int rate = mortality ? BeirEnum::MORTALITY : BeirEnum::INCIDENCE;
    const QString kind = mortality ? QStringLiteral("cancer-mortality") : QStringLiteral("cancer-incidence");
    // Whether a table exists is asked before one of its figures is read, so a table that is absent
    // altogether is reported as such and not as one lacking a figure for the site.
    QString note;
    if (rates && !beir::table(rate, m_Country, sex))
        note = QStringLiteral("n/a: %1 needs a %2 table for %3, which the program does not hold")
                   .arg(site, kind, where);
    else if (rates && std::isnan(m_rates->GetValue(rate, m_Country, sex, m_Age, m_Cancer, 1)))
        note = QStringLiteral("n/a: the %1 table for %2 gives no %3 figure").arg(kind, where, site);
    else if (isLifetime(m_Method) || m_Method == BeirEnum::DLAR_DY ? !beir::table(BeirEnum::SURVIVAL, m_Country, sex)
                                                                    : false)
        note = QStringLiteral("n/a: %1 needs a life table for %2, which the program does not hold")
                   .arg(site, where);
    else
        note = QStringLiteral("n/a: a population figure this result needs is missing for %1").arg(where);
    SetRiskOrRateNote(note);

    // Repeats the calculation on a copy of the inputs with the country changed to the United
    // States. It stays false when that country is already chosen, since switching could not help
    // then.
    bool usa = false;
    if (m_Country != BeirEnum::USA) {
        beir::Inputs in = inputs();
        in.country = BeirEnum::USA;
        usa = std::isfinite(beir::Engine(in, *m_rates, *m_life).riskOrRate(POINT, m_Age, m_AgeE, m_Dose));
    }
    SetRiskOrRateUsaComputes(usa);
}

// ---------------------------------------------------------------- the page's choices

void Beir::selectSite(int index)
{
    // Choosing the current site again changes nothing; in particular it does not bring back
    // parameters that were edited by hand.
    if (index < 0 || index >= m_sourceModel->rowCount() || index == m_Cancer)
        return;
    // The chart series and the Monte Carlo run once, after every parameter.
    const qm::WriteScope write;
    const QVariantMap row = m_sourceModel->get(index);
    // The site goes first: its signal lets UpdateSex() fix the sex before the method, the latency
    // and the parameters are written.
    SetCancer(static_cast<BeirEnum::Cancer>(index));
    // A method the new site has no model for (EAR at thyroid) becomes the same
    // quantity from the model it has (ERR), so the figure shown is never one of
    // a model BEIR VII does not give.
    const QList<int> methods = offeredMethods(index);
    // A method the new site also offers is kept. The replacement below applies only when it is
    // missing and the site has at least one method to replace it with.
    if (!methods.contains(m_Method) && !methods.isEmpty()) {
        const int counterpart = m_Method == BeirEnum::EAR       ? BeirEnum::ERR
                                : m_Method == BeirEnum::LAR_EAR ? BeirEnum::LAR_ERR
                                : m_Method == BeirEnum::ERR     ? BeirEnum::EAR
                                : m_Method == BeirEnum::LAR_ERR ? BeirEnum::LAR_EAR
                                                                : BeirEnum::LAR;
        // If the counterpart is not offered either, the first offered method is taken, so the
        // method stored here is one from the site's own list.
        SetMethod(static_cast<BeirEnum::Method>(methods.contains(counterpart) ? counterpart : methods.first()));
    }
    const bool leukemia = index == BeirEnum::LEUKEMIA;
    // Choosing a site overwrites latency, weight and model parameters with the site's own, so
    // values typed for the previous site are lost. Leukaemia gets a latency of 2 years, the others
    // 5.
    SetLatency(leukemia ? 2 : 5);
    SetW(row.value(QStringLiteral("w")).toFloat());
    // The order the page has always written them in: each write recomputes at once.
    QStringList parameters{QStringLiteral("betaMaleErr"), QStringLiteral("betaMaleEar"),
                           QStringLiteral("betaFemaleErr"), QStringLiteral("betaFemaleEar"),
                           QStringLiteral("gammaErr"), QStringLiteral("gammaEar"),
                           QStringLiteral("etaErr"), QStringLiteral("etaEar")};
    // Other sites have no delta, phi and theta, so the fields keep what they held; writing them
    // would fill them with the zeros of absent values.
    if (leukemia)
        parameters << QStringLiteral("deltaErr") << QStringLiteral("deltaEar") << QStringLiteral("phiErr")
                   << QStringLiteral("phiEar") << QStringLiteral("thetaErr") << QStringLiteral("thetaEar");
    for (const QString &parameter : parameters) {
        for (const char *bound : {"Low", "Point", "High"}) {
            // The names are put together at run time: "betaMaleErr" and "Low" give the row's role
            // betaMaleErrLow, and with a capital the property BetaMaleErrLow. No compiler checks
            // them. A misspelt role reads as 0, and setProperty() with an unknown name makes a
            // dynamic property and leaves the real one unchanged.
            const QString role = parameter + QLatin1String(bound);
            const QString property = role.left(1).toUpper() + role.mid(1);
            setProperty(property.toLatin1().constData(), row.value(role).toFloat());
        }
    }
}

QStringList Beir::getStudies(int category) const
{
    // The result keeps the order of the dose model, so a position in it is the index that
    // selectStudy() takes and that m_DoseChildCombo holds.
    const QStringList categories = m_doseModel->getCategories();
    QStringList names;
    if (category <= 0 || category >= categories.size()) // "None" holds no study
        return names;
    for (int row = 0; row < m_doseModel->rowCount(); ++row) {
        const QVariantMap study = m_doseModel->get(row);
        if (study.value(QStringLiteral("category")).toString() == categories.at(category))
            names << study.value(QStringLiteral("name")).toString();
    }
    return names;
}

void Beir::selectDoseCategory(int category)
{
    // Choosing the current category again is ignored, so it does not throw the user back to its
    // first study.
    if (category < 0 || category >= m_doseModel->getCategories().size() || category == m_DoseCombo)
        return;
    // Must precede selectStudy(), which looks for its study within m_DoseCombo.
    SetDoseCombo(category);
    // A new category starts at its first study.
    SetDoseChildCombo(0);
    // For category 0, "None", selectStudy() returns at once, so the dose stays what it was.
    selectStudy(0);
}

// The index counts the studies of the chosen category, not the rows of the model. An index past
// the last study of the category ends the loop without a match and leaves dose and selection
// unchanged.
void Beir::selectStudy(int index)
{
    const QStringList categories = m_doseModel->getCategories();
    if (m_DoseCombo <= 0 || m_DoseCombo >= categories.size() || index < 0)
        return;
    int seen = 0;
    for (int row = 0; row < m_doseModel->rowCount(); ++row) {
        const QVariantMap study = m_doseModel->get(row);
        if (study.value(QStringLiteral("category")).toString() != categories.at(m_DoseCombo))
            continue;
        // The counter rises on studies of this category alone. For index 1 the first match
        // compares 0 and is passed over; the second compares 1 and is taken.
        if (seen++ == index) {
            SetDoseChildCombo(index);
            // mSv to Sv in double, as the page's own arithmetic did, then stored.
            SetDose(float(study.value(QStringLiteral("dose")).toDouble() / 1000.0));
            return;
        }
    }
}

// ---------------------------------------------------------------- scalar results

QString Beir::changedInputReason(const QString &property) const
{
    // Gives the words for an input the site has changed. Method has a reason at any site and Sex
    // only where the site forces it; any other property name gives an empty text.
    if (property == QLatin1String("Method"))
        return QStringLiteral("BEIR VII gives the site %1 no model for it")
            .arg(m_sourceModel->get(m_Cancer).value(QStringLiteral("name")).toString());
    const int forced = beir::forcedSex(m_Cancer);
    if (property != QLatin1String("Sex") || forced < 0)
        return {};
    return QStringLiteral("the site %1 is %2 only")
        .arg(m_sourceModel->get(m_Cancer).value(QStringLiteral("name")).toString(),
             forced == Enum::FEMALE ? QStringLiteral("female") : QStringLiteral("male"));
}

// Writes the dose in Sv, so 15 mSv is stored as 0.015. The DoseMsv property is not set here:
// DoseChanged starts UpdateShownFigures(), which derives it from the stored dose.
void Beir::setDoseMsv(double msv)
{
    SetDose(float(msv / 1000));
}

// Acts only after updateRiskNote() has found that the United States tables give a finite result,
// so the switch does not replace one n/a by another.
void Beir::switchToUnitedStates()
{
    if (m_RiskOrRateUsaComputes)
        SetCountry(BeirEnum::USA);
}

void Beir::UpdateShownFigures()
{
    // Six significant digits give back the mSv that was typed or listed: the
    // float's noise (0.001 mSv held as 9.99999997e-7 Sv) never reaches a field.
    const double msv = double(m_Dose) * 1000;
    // The float 0.015 times 1000 is about 14.9999997; written with six digits and read back it is
    // 15. A dose that is not finite skips the text step and is passed on as it is.
    SetDoseMsv(std::isfinite(msv) ? QString::number(msv, 'g', 6).toDouble() : msv);
    // A zero on either side makes the ratio n/a here, so there is no division by zero and no
    // misleading 0 %. Mortality 50 with incidence 200 gives 25 %.
    const bool rates = m_Mortality != 0 && m_Incidence != 0 && std::isfinite(m_Mortality) && std::isfinite(m_Incidence);
    SetMortalityIncidenceRatio(rates ? double(m_Mortality) / double(m_Incidence) * 100 : std::nan(""));
    // The survival table counts the people left of 100,000 born, so dividing by 1000 gives a
    // percentage: 95,000 becomes 95 %.
    SetSurvivalPercent(double(m_Survival) / 1000);
}

// m_sexBeforeForced is -1 while no choice is put aside. A sex-specific site stores the user's sex
// there and sets its own; the next site without a fixed sex gives it back. Because SexChanged
// starts this too, a sex changed by hand at a sex-specific site is set back at once.
void Beir::UpdateSex()
{
    const int sex = beir::forcedSex(m_Cancer);
    if (sex >= 0) {
        // The sex the user had chosen, kept from the first sex-specific site on (Breast,
        // then Prostate, then Solid gives it back, not Prostate's).
        if (m_sexBeforeForced < 0)
            m_sexBeforeForced = m_Sex;
        SetSex(static_cast<Enum::Sex>(sex));
    } else if (m_sexBeforeForced >= 0) {
        const auto chosen = static_cast<Enum::Sex>(m_sexBeforeForced);
        // Cleared before SetSex(), whose signal can start this method again; that inner pass must
        // find nothing left to restore.
        m_sexBeforeForced = -1;
        SetSex(chosen);
    }
}

// The rate is the one at the attained age, smoothed over m_AvgIncidenceYears. Incidence and
// mortality share this averaging width, so their ratio compares like with like.
void Beir::UpdateIncidence()
{
    SetIncidence(m_rates->GetValue(BeirEnum::INCIDENCE, m_Country, m_Sex, m_Age, m_Cancer, m_AvgIncidenceYears));
}

void Beir::UpdateMortality()
{
    SetMortality(m_rates->GetValue(BeirEnum::MORTALITY, m_Country, m_Sex, m_Age, m_Cancer, m_AvgIncidenceYears));
}

// Survival and life expectancy cover all causes of death, so no site is passed, and
// makeConnections() does not tie them to CancerChanged. They have an averaging width of their own.
void Beir::UpdateSurvival()
{
    SetSurvival(m_life->GetValue(BeirEnum::SURVIVAL, m_Country, m_Sex, m_Age, m_AvgSurvivalYears));
}

void Beir::UpdateExpected()
{
    SetExpected(m_life->GetValue(BeirEnum::EXPECTED, m_Country, m_Sex, m_Age, m_AvgSurvivalYears));
}

// Computes one of the three results for the page's ages and dose and stores it in the property of
// that bound. Anything that is not LOW or POINT is stored as the high result.
void Beir::updateBound(int ci)
{
    const double value = riskOrRate(ci, m_Age, m_AgeE, m_Dose);
    switch (ci) {
    case LOW:
        SetRiskOrRateLow(value);
        break;
    case POINT:
        SetRiskOrRatePoint(value);
        // Called directly after the store rather than through a signal: the result can stay n/a
        // from one country to the next while the reason for it changes, and the note must follow.
        updateRiskNote();
        break;
    default:
        SetRiskOrRateHigh(value);
        break;
    }
}

// Signals need a slot without an argument for each bound; the three wrappers only supply the bound
// to updateBound().
void Beir::UpdateRiskOrRateLow()
{
    updateBound(LOW);
}

void Beir::UpdateRiskOrRatePoint()
{
    updateBound(POINT);
}

void Beir::UpdateRiskOrRateHigh()
{
    updateBound(HIGH);
}

void Beir::UpdateParameterRange()
{
    // NaN (an n/a limit) stays n/a: std::min and std::max would pick either side.
    const double low = m_RiskOrRateLow, high = m_RiskOrRateHigh;
    const bool known = std::isfinite(low) && std::isfinite(high);
    // The result at the lower parameter limits need not be the smaller one, so the two are sorted:
    // a low result of 120 and a high one of 80 are shown as 80 to 120.
    SetParameterRangeLow(known ? std::min(low, high) : kNaN);
    SetParameterRangeHigh(known ? std::max(low, high) : kNaN);
}

void Beir::UpdateParameterRangeLists()
{
    if (qm::deferredWhileWriting<&Beir::UpdateParameterRangeLists>(this))
        return;
    QList<qreal> lower, upper;
    const QList<qreal> &a = m_RiskOrRateLowList, &b = m_RiskOrRateHighList;
    // The two lists are replaced one after the other, so for a moment they can differ in length,
    // for example after a change of step size. Stopping at the shorter one keeps the indexing
    // within both.
    for (int i = 0; i < std::min(a.size(), b.size()); ++i) {
        const bool known = std::isfinite(a[i]) && std::isfinite(b[i]);
        lower << (known ? std::min(a[i], b[i]) : kNaN);
        upper << (known ? std::max(a[i], b[i]) : kNaN);
    }
    SetParameterRangeLowList(lower);
    SetParameterRangeHighList(upper);
}

// Recomputes the results of the other bounds that use the parameter just changed. boundRead()
// tells which limit of a parameter a bound's calculation takes under the current CiFor choice: if
// LOW takes the point value of this parameter, a new point value has to refresh LOW here.
void Beir::updateOtherBounds(int parameter, int bound)
{
    // The bound's own slots ran through the connections of its name.
    bool reads[3];
    // The changed bound itself is left out, since its own slots have already run and a second pass
    // would repeat their work.
    for (int ci = LOW; ci <= HIGH; ++ci)
        reads[ci] = ci != bound && beir::boundRead(m_CiFor, ci, parameter) == bound;
    for (int ci = LOW; ci <= HIGH; ++ci)
        if (reads[ci])
            updateBound(ci);
    // Ordered LOW, POINT, HIGH, because the bound is the index. The entries are the Update
    // routines and not updateBoundList(), so a series asked for during a write is still put off
    // until its end.
    static constexpr void (Beir::*lists[3])() = {&Beir::UpdateRiskOrRateLowList, &Beir::UpdateRiskOrRatePointList,
                                                  &Beir::UpdateRiskOrRateHighList};
    for (int ci = LOW; ci <= HIGH; ++ci)
        if (reads[ci])
            (this->*lists[ci])();
}

// ---------------------------------------------------------------- chart series

// The target population's ten series: what each draws, for which sex, and where
// it is stored. One routine computes them all from this table.
struct Beir::TargetSeries
{
    // BAND averages a cancer rate over the years of each step, POINT reads the life table at
    // single ages, and MI_RATIO divides mortality by incidence. The last reads both rates itself
    // and ignores the rate field.
    enum Kind { BAND, POINT, MI_RATIO };
    Kind kind;
    int rate; // BeirEnum::INCIDENCE ... for a band or a point series
    int sex;
    // The setter that receives the finished list, so one routine can serve ten properties.
    bool (Beir::*store)(QList<qreal>);
};

const std::array<Beir::TargetSeries, Beir::kTargetSeriesCount> &Beir::targetSeriesTable()
{
    // The row number is the template argument of updateTargetSeries(): 0 to 4 are the female
    // series, 5 to 9 the male ones in the same order. Rows and the ten Update routines must be
    // changed together, or a list would be stored in another list's property.
    static const std::array<TargetSeries, kTargetSeriesCount> table = {{
        {TargetSeries::BAND, BeirEnum::INCIDENCE, Enum::FEMALE, &Beir::SetIncidenceFemaleList},
        {TargetSeries::BAND, BeirEnum::MORTALITY, Enum::FEMALE, &Beir::SetMortalityFemaleList},
        {TargetSeries::MI_RATIO, 0, Enum::FEMALE, &Beir::SetMiRatioFemaleList},
        {TargetSeries::POINT, BeirEnum::SURVIVAL, Enum::FEMALE, &Beir::SetSurvivalFemaleList},
        {TargetSeries::POINT, BeirEnum::EXPECTED, Enum::FEMALE, &Beir::SetExpectedFemaleList},
        {TargetSeries::BAND, BeirEnum::INCIDENCE, Enum::MALE, &Beir::SetIncidenceMaleList},
        {TargetSeries::BAND, BeirEnum::MORTALITY, Enum::MALE, &Beir::SetMortalityMaleList},
        {TargetSeries::MI_RATIO, 0, Enum::MALE, &Beir::SetMiRatioMaleList},
        {TargetSeries::POINT, BeirEnum::SURVIVAL, Enum::MALE, &Beir::SetSurvivalMaleList},
        {TargetSeries::POINT, BeirEnum::EXPECTED, Enum::MALE, &Beir::SetExpectedMaleList},
    }};
    return table;
}

QList<qreal> Beir::targetSeries(const TargetSeries &series) const
{
    QList<qreal> list;
    const int sex = series.sex;
    const float step = m_TargetStepSize;
    // Bands and points differ in length over the same range: 30 to 100 with step 10 gives seven
    // band means but eight point values, so their entries must not be paired by index.
    switch (series.kind) {
    case TargetSeries::BAND:
        // The band's mean rate.
        forEachBand(m_TargetStart, m_TargetEnd, step, [&](int x) {
            // A band reaching outside the table has no value, as its ages have none.
            if (x < 0 || x + std::ceil(static_cast<double>(step)) - 1 > beir::kTableRows - 1) {
                // The entry is still added, so later bands keep their place in the chart. The
                // return leaves the lambda alone, and forEachBand goes on to the next band.
                list << kNaN;
                return;
            }
            // With a step of 10 the band at 30 adds the rates of ages 30 to 39 and divides by 10.
            // One n/a age makes the whole band n/a, since NaN carries through the sum.
            double sum = 0;
            for (int k = 0; k < step; ++k)
                sum += m_rates->GetValue(series.rate, m_Country, sex, x + k, m_Cancer, m_AvgIncidenceYears);
            list << sum / step;
        });
        break;
    case TargetSeries::POINT:
        forEachPoint(m_TargetStart, m_TargetEnd, step,
                     [&](int x) { list << m_life->GetValue(series.rate, m_Country, sex, x, m_AvgSurvivalYears); });
        break;
    case TargetSeries::MI_RATIO:
        forEachPoint(m_TargetStart, m_TargetEnd, step, [&](int x) {
            const float mortality =
                m_rates->GetValue(BeirEnum::MORTALITY, m_Country, sex, x, m_Cancer, m_AvgIncidenceYears);
            const float incidence =
                m_rates->GetValue(BeirEnum::INCIDENCE, m_Country, sex, x, m_Cancer, m_AvgIncidenceYears);
            // A zero rate on either side draws 0 here, which avoids a division by zero. NaN is not
            // equal to 0, so a missing rate still gives n/a. The value is a plain fraction, not a
            // percentage as in MortalityIncidenceRatio.
            list << (mortality == 0 || incidence == 0 ? 0.0 : static_cast<double>(mortality) / incidence);
        });
        break;
    }
    return list;
}

// Each row is put off on its own during a write (its own instance), so a write
// reaching several of its inputs computes it once.
template <std::size_t Row>
void Beir::updateTargetSeries()
{
    if (qm::deferredWhileWriting<&Beir::updateTargetSeries<Row>>(this))
        return;
    const qm::ErrorLinesOnce once;
    const TargetSeries &series = targetSeriesTable()[Row];
    (this->*series.store)(targetSeries(series));
}

void Beir::UpdateIncidenceFemaleList()
{
    updateTargetSeries<0>();
}

void Beir::UpdateMortalityFemaleList()
{
    updateTargetSeries<1>();
}

void Beir::UpdateMiRatioFemaleList()
{
    updateTargetSeries<2>();
}

void Beir::UpdateSurvivalFemaleList()
{
    updateTargetSeries<3>();
}

void Beir::UpdateExpectedFemaleList()
{
    updateTargetSeries<4>();
}

// The male half begins at row 5 of the table.
void Beir::UpdateIncidenceMaleList()
{
    updateTargetSeries<5>();
}

void Beir::UpdateMortalityMaleList()
{
    updateTargetSeries<6>();
}

void Beir::UpdateMiRatioMaleList()
{
    updateTargetSeries<7>();
}

void Beir::UpdateSurvivalMaleList()
{
    updateTargetSeries<8>();
}

void Beir::UpdateExpectedMaleList()
{
    updateTargetSeries<9>();
}

// Computes one bound's risk at each point of the chart. A single input takes the chart's value x
// while the others keep the page's values, so where x equals the page's own value the curve
// normally agrees with the scalar result.
QList<qreal> Beir::riskSeries(int ci) const
{
    QList<qreal> list;
    const int indep = m_IndepCombo;
    // The last entry of the list, the Monte Carlo histogram, is no variable to step through, so
    // its series is empty.
    if (indep < ATTAINED_AGE || indep > ABSORBED_DOSE)
        return list;
    beir::Engine engine = this->engine();
    const bool lifetime = isLifetime(m_Method);
    forEachPoint(m_Start, m_End, m_StepSize, [&](int x) {
        switch (indep) {
        case ATTAINED_AGE:
            list << engine.riskOrRate(ci, x, m_AgeE, m_Dose);
            break;
        case EXPOSURE_AGE:
            // A lifetime measure of an exposure at age x counts from x on.
            list << (lifetime ? engine.riskOrRate(ci, x, x, m_Dose) : engine.riskOrRate(ci, m_Age, x, m_Dose));
            break;
        case TIME_SINCE_EXPOSURE: {
            // Added as long long, so an extreme age cannot overflow an int, and capped at 100.
            // With exposure at 30, a time of 80 years would be age 110 and is computed at 100, so
            // the points beyond 70 years repeat one value.
            const long long attained = std::clamp(static_cast<long long>(m_AgeE) + x,
                                                  static_cast<long long>(INT_MIN), 100LL);
            list << engine.riskOrRate(ci, static_cast<int>(attained), m_AgeE, m_Dose);
            break;
        }
        default: // ABSORBED_DOSE: x in mSv
            list << engine.riskOrRate(ci, m_Age, m_AgeE, static_cast<float>(x) / 1000.f);
            break;
        }
    });
    return list;
}

// The list counterpart of updateBound(). It neither defers nor checks anything itself; the three
// routines below do that before they call it.
void Beir::updateBoundList(int ci)
{
    QList<qreal> list = riskSeries(ci);
    switch (ci) {
    case LOW:
        SetRiskOrRateLowList(list);
        break;
    case POINT:
        SetRiskOrRatePointList(list);
        break;
    default:
        SetRiskOrRateHighList(list);
        break;
    }
}

void Beir::UpdateRiskOrRateLowList()
{
    // Each bound asks under its own routine. A write that touches inputs of all three thus leaves
    // three pending calls, one for each list, however many signals it emitted.
    if (qm::deferredWhileWriting<&Beir::UpdateRiskOrRateLowList>(this))
        return;
    const qm::ErrorLinesOnce once;
    updateBoundList(LOW);
}

void Beir::UpdateRiskOrRatePointList()
{
    if (qm::deferredWhileWriting<&Beir::UpdateRiskOrRatePointList>(this))
        return;
    const qm::ErrorLinesOnce once;
    updateBoundList(POINT);
}

void Beir::UpdateRiskOrRateHighList()
{
    if (qm::deferredWhileWriting<&Beir::UpdateRiskOrRateHighList>(this))
        return;
    const qm::ErrorLinesOnce once;
    updateBoundList(HIGH);
}

// ---------------------------------------------------------------- Monte Carlo uncertainty

namespace {

// One switch for the whole process, shared by all Beir objects and atomic so that threads may read
// it. While it is off, as at the start, UpdateUncertainty() and UpdateHistory() finish their Monte
// Carlo before they return.
std::atomic<bool> g_runsInBackground{false};

// Draws the samples and condenses them into an interval and a histogram. A null cancel flag means
// the run cannot be stopped. An empty summary, which storeUncertainty() shows as n/a, is returned
// when nothing was drawn or the run was cancelled, so the samples of a stopped run are not
// summarised.
beir::Summary runPlan(const beir::Plan &plan, const std::atomic<bool> *cancel)
{
    const int threads = beir::threadsFor(plan.samples);
    std::vector<double> samples = beir::draw(plan, cancel, threads);
    if (samples.empty() || (cancel && cancel->load()))
        return {};
    return beir::summarise(std::move(samples), plan.level, plan.bins, threads);
}

} // namespace

Beir::~Beir()
{
    // Both kinds of run are told to stop before either is waited for.
    m_uncertaintyRuns.supersede();
    m_historyRuns.supersede();
    // The functions that receive the results hold a pointer to this object, so no run may be left
    // when its members are destroyed.
    m_uncertaintyRuns.stop();
    m_historyRuns.stop();
}

// Takes effect with the next update; a run already started is left to finish the way it began.
void Beir::setRunsInBackground(bool background)
{
    g_runsInBackground = background;
}

bool Beir::runsInBackground()
{
    return g_runsInBackground;
}

// Gathers what a run needs into a value that no longer depends on this object, so a thread can use
// it. Success is told by the problem text staying empty, so the caller passes an empty string; on
// failure the plan is only partly filled. The point stays NaN until the point estimate has been
// accepted.
beir::Plan Beir::uncertaintyPlan(QString *problem, double *point) const
{
    beir::Plan plan;
    *point = kNaN;
    plan.samples = m_UncertaintySamples;
    plan.seed = static_cast<std::uint32_t>(m_UncertaintySeed);
    plan.level = m_UncertaintyLevel;
    plan.leukemia = m_Cancer == BeirEnum::LEUKEMIA;
    // Returns a copy of the unfinished plan, because the method must return something; callers
    // have to look at the problem before using it.
    const auto fail = [&](const QString &why) {
        *problem = why;
        return plan;
    };
    if (!m_UncertaintyEnabled)
        return fail(QStringLiteral("n/a: the Monte Carlo uncertainty is switched off"));
    if (const QString why = samplesProblem(m_UncertaintySamples); !why.isEmpty())
        return fail(why);
    if (m_UncertaintyLevel != LEVEL_90 && m_UncertaintyLevel != LEVEL_95)
        return fail(QStringLiteral("n/a: the uncertainty interval's level is 90 or 95 %"));
    const int method = m_Method;
    // DLAR_DY is admitted by name because isLifetime() does not include it. The rates ERR and EAR
    // stop here, before the point estimate is looked at.
    if (!isLifetime(method) && method != BeirEnum::DLAR_DY)
        return fail(QStringLiteral("n/a: the Monte Carlo interval is given for lifetime and yearly risks "
                                   "(LAR, LAR_ERR, LAR_EAR, LARY, dLAR/dY), not for ERR or EAR"));
    // Runs after the write, when the point estimate (and its note) are current.
    const double risk = m_RiskOrRatePoint;
    // The reason for a missing point estimate is passed on, so page and Monte Carlo give the same
    // explanation; the general text serves only when there is no note.
    if (!std::isfinite(risk))
        return fail(m_RiskOrRateNote.isEmpty() ? QStringLiteral("n/a: the point estimate is n/a") : m_RiskOrRateNote);
    *point = risk;

    // The page holds the spread in mSv while the engine works in Sv, hence the divisions: an SD of
    // 3 mSv becomes 0.003. m_Dose is in Sv already, and the geometric SD is a ratio without a
    // unit.
    plan.dose.kind = m_DoseDistribution;
    plan.dose.dose = m_Dose;
    plan.dose.sd = double(m_DoseSdMsv) / 1000;
    plan.dose.gsd = m_DoseGsd;
    plan.dose.min = double(m_DoseMinMsv) / 1000;
    plan.dose.max = double(m_DoseMaxMsv) / 1000;
    // An empty text means that the spread can be drawn, so it is the first character that is
    // tested and not the pointer.
    if (const char *why = beir::doseSpreadProblem(plan.dose); *why)
        return fail(QString::fromUtf8(why));
    // The DDREF divides the solid-cancer risk, so for leukaemia it is not drawn, whatever the
    // switch says.
    plan.uncertainDdref = m_UncertainDdref && !plan.leukemia;
    // Written as a negated condition so that NaN is refused too: every comparison with it is
    // false.
    if (plan.uncertainDdref && !(m_DdrefGsd >= 1 && std::isfinite(m_DdrefGsd) && m_Ddref > 0))
        return fail(QStringLiteral("n/a: the DDREF's geometric SD must be 1 or more, the DDREF above 0"));
    plan.ddref = m_Ddref;
    plan.ddrefGsd = m_DdrefGsd;
    // Records the DDREF that the component risks below already contain, since inputs() passes the
    // same m_Ddref to the engine.
    plan.refDdref = m_Ddref;
    plan.uncertainCoefficients = m_UncertainCoefficients;
    plan.thetaErr = m_ThetaErrPoint;
    plan.thetaEar = m_ThetaEarPoint;

    // The betas of the sex the site is evaluated for.
    const int forced = beir::forcedSex(m_Cancer);
    // Decides twice: which sex's betas give the spread here, and which betas are replaced by the
    // reference values in the loop below. Both must be the sex the engine evaluates, or the
    // samples would scale a beta the risk never used.
    const bool female = (forced >= 0 ? forced : int(m_Sex)) == Enum::FEMALE;
    const beir::Triple err = female ? beir::Triple{m_BetaFemaleErrLow, m_BetaFemaleErrPoint, m_BetaFemaleErrHigh}
                                    : beir::Triple{m_BetaMaleErrLow, m_BetaMaleErrPoint, m_BetaMaleErrHigh};
    const beir::Triple ear = female ? beir::Triple{m_BetaFemaleEarLow, m_BetaFemaleEarPoint, m_BetaFemaleEarHigh}
                                    : beir::Triple{m_BetaMaleEarLow, m_BetaMaleEarPoint, m_BetaMaleEarHigh};
    plan.betaErr = beir::coefficientSpread(err.low, err.point, err.high);
    plan.betaEar = beir::coefficientSpread(ear.low, ear.point, ear.high);

    // Each component is the risk at reference values; a sample scales it. A beta
    // of 0 (or a dose of 0) would scale nothing, so the reference is then 1.
    const auto usable = [](double v) { return v > 0 && std::isfinite(v); };
    plan.refErr = usable(err.point) ? err.point : 1.0;
    plan.refEar = usable(ear.point) ? ear.point : 1.0;
    // 1 where the point beta itself is the reference. 0 where the reference 1 only stands in for
    // an unusable beta, so that the component computed with it can be scaled back to nothing.
    plan.fixedErr = usable(err.point) ? 1.0 : 0.0;
    plan.fixedEar = usable(ear.point) ? 1.0 : 0.0;
    plan.refDose = usable(m_Dose) ? double(m_Dose) : 1.0;

    const float w = m_W;
    // One term of the risk: its weight, the powers with which it follows the ERR and the EAR beta,
    // and the method and model weight the engine is asked with.
    struct Part
    {
        double weight, errPower, earPower;
        int method;
        float w;
    };
    // With w = 0.7 the logarithmic scale gives one term that follows the ERR beta to the power 0.7
    // and the EAR beta to the power 0.3. The arithmetic scale gives two, of weights 0.7 and 0.3,
    // each computed with one model alone. At w = 0 or 1, and for LAR_ERR and LAR_EAR, one model
    // remains and the scale makes no difference.
    std::vector<Part> parts;
    if (method == BeirEnum::LAR_ERR)
        parts.push_back({1, 1, 0, method, w});
    else if (method == BeirEnum::LAR_EAR)
        parts.push_back({1, 0, 1, method, w});
    else if (w == 1.f)
        parts.push_back({1, 1, 0, method, w});
    else if (w == 0.f)
        parts.push_back({1, 0, 1, method, w});
    else if (m_WeightScale == ARITHMETIC)
        parts = {{double(w), 1, 0, method, 1.f}, {1 - double(w), 0, 1, method, 0.f}};
    else
        parts.push_back({1, double(w), 1 - double(w), method, w});

    for (const Part &part : parts) {
        // A fresh copy for each term, so the method, weight and betas set for one do not carry
        // over to the next.
        beir::Inputs in = inputs();
        in.method = part.method;
        in.w = part.w;
        (female ? in.betaFemaleErr : in.betaMaleErr).point = static_cast<float>(plan.refErr);
        (female ? in.betaFemaleEar : in.betaMaleEar).point = static_cast<float>(plan.refEar);
        const double scale = beir::Engine(in, *m_rates, *m_life)
                                 .riskOrRate(POINT, m_Age, m_AgeE, static_cast<float>(plan.refDose));
        // A finite point estimate does not settle this, because each term is computed anew with
        // its own weight and reference values and can be n/a by itself.
        if (!std::isfinite(scale))
            return fail(QStringLiteral("n/a: a model this risk combines is n/a"));
        // The weight goes into the scale once and for all: a term of weight 0.7 whose risk at the
        // reference values is 200 enters as 140.
        plan.components.push_back({part.weight * scale, part.errPower, part.earPower});
    }
    return plan;
}

// Stores the figures, the histogram and the chart marks of one run. An empty summary serves to
// clear them all: figures and mark slots become NaN and the lists empty, which is how a problem or
// a run just started is shown.
void Beir::storeUncertainty(const beir::Summary &summary, const QString &note, double point)
{
    const bool none = summary.counts.empty();
    SetUncertaintyLow(none ? kNaN : summary.low);
    SetUncertaintyMedian(none ? kNaN : summary.median);
    SetUncertaintyHigh(none ? kNaN : summary.high);
    SetUncertaintyMean(none ? kNaN : summary.mean);
    SetUncertaintyNote(note);

    QList<qreal> counts, edges, limits, marks;
    QStringList labels;
    double tallest = 0;
    for (double c : summary.counts) {
        counts << c;
        // The marks below are drawn at this height, so they reach the top of the highest bar.
        tallest = std::max(tallest, c);
    }
    for (double e : summary.edges)
        edges << e;
    // There is one edge more than there are bins, since bin i lies between edges i and i + 1; the
    // loops below rely on it.
    const int bins = counts.size();
    // The interval's limits are bin edges: the marked bins are the first and the
    // last inside the interval, whose outer edges are the limits.
    const int lowBin = beir::binOf(summary, summary.low), pointBin = beir::binOf(summary, point);
    int highBin = beir::binOf(summary, summary.high);
    // A limit on the border of two bins can be assigned to the upper one, which lies outside the
    // interval. With edges 0, 10, 20, 30 and a limit of 20 found in bin 2, the mark moves back to
    // bin 1. value() also copes with the bin -1 of an empty summary.
    if (highBin > lowBin && edges.value(highBin) == summary.high)
        --highBin;
    for (int i = 0; i < bins; ++i) {
        // A bin is labelled with its middle: edges 20 and 30 give 25.
        labels << Utils::setPrecision(float((edges[i] + edges[i + 1]) / 2), 100, 6);
        // NaN in the unmarked bins keeps the list as long as the histogram while drawing nothing
        // there.
        limits << (i == lowBin || i == highBin ? tallest : kNaN);
        marks << (i == pointBin ? tallest : kNaN);
    }
    SetUncertaintyHistogram(counts);
    SetUncertaintyHistogramEdges(edges);
    SetUncertaintyHistogramLabels(labels);
    SetUncertaintyLimitList(limits);
    SetUncertaintyPointList(marks);
    // Turns a value into a position on an axis counted in bins: with edges 20 and 30 around bin 2,
    // the value 25 is at 2.5. A value equal to the upper edge gives the whole number directly,
    // free of rounding, and a bin without width gives its start.
    const auto slot = [&](double value) {
        const int bin = beir::binOf(summary, value);
        // The point estimate can lie outside the histogram, since the samples need not reach it;
        // it then has no position.
        if (bin < 0)
            return kNaN;
        const double width = edges[bin + 1] - edges[bin];
        return value == edges[bin + 1] ? double(bin + 1) : bin + (width > 0 ? (value - edges[bin]) / width : 0.0);
    };
    SetUncertaintyMarkSlots(none ? QList<qreal>{kNaN, kNaN, kNaN}
                                 : QList<qreal>{slot(summary.low), slot(summary.high), slot(point)});
}

void Beir::UpdateUncertainty()
{
    if (qm::deferredWhileWriting<&Beir::UpdateUncertainty>(this))
        return;
    // A newer input makes every run under way stale (the history's have their own).
    m_uncertaintyRuns.supersede();

    QString problem;
    double point = kNaN;
    // Built on the calling thread from the current fields; from here on the run works with this
    // copy.
    const beir::Plan plan = uncertaintyPlan(&problem, &point);
    // The two cases that end at once: a problem, which stores an empty summary with its reason,
    // and a run in the foreground, whose result is stored before returning. The running flag is
    // cleared first because a run just superseded may have left it on.
    if (!problem.isEmpty() || !runsInBackground()) {
        SetUncertaintyRunning(false);
        storeUncertainty(problem.isEmpty() ? runPlan(plan, nullptr) : beir::Summary{}, problem, point);
        return;
    }

    // Nothing of the old inputs stays on show while the new run is under way.
    storeUncertainty(beir::Summary{}, QString(), kNaN);
    SetUncertaintyRunning(true);
    // The plan is captured by value, so the worker reads no member of this object while the user
    // goes on editing. The point travels with the result for the same reason: the mark belongs to
    // the inputs the run began with.
    m_uncertaintyRuns.start([plan](const std::atomic<bool> *cancel) { return runPlan(plan, cancel); },
                            [this, point](const beir::Summary &summary) {
                                storeUncertainty(summary, QString(), point);
                                SetUncertaintyRunning(false);
                            });
}


// ---------------------------------------------------------------- the history

std::vector<beir::Exposure> Beir::historyExposures() const
{
    // A blank history is not an empty one: the page's own exposure takes its place, and so the
    // editors below always have a row to start from when no CSV was entered.
    if (m_HistoryCsv.trimmed().isEmpty()) {
        // The page's one exposure: the effective dose entered, at the exposure age.
        beir::Exposure e;
        // Kept within the ages an exposure may have, even if the field was set outside its range.
        e.age = std::clamp(m_AgeE, 0, beir::kMaxAge - 1);
        // In mSv as the field shows it (six significant digits: the float's noise dropped).
        const double msv = double(m_Dose) * 1000;
        e.dose = std::isfinite(msv) ? QString::number(msv, 'g', 6).toDouble() : msv;
        e.unit = beir::MSV;
        e.label = QStringLiteral("the dose entered");
        return {e};
    }
    // The parser's complaint is dropped here. A caller that must not go on with an unreadable
    // history asks inputProblem() or parses the text itself, as UpdateHistory() does.
    return beir::parseHistory(m_HistoryCsv, m_BirthDate).exposures;
}

beir::Person Beir::person() const
{
    beir::Person p;
    p.sex = m_Sex == Enum::FEMALE ? Enum::FEMALE : Enum::MALE;
    p.country = m_Country;
    p.ddref = m_Ddref;
    p.avgIncidenceYears = m_AvgIncidenceYears;
    p.avgSurvivalYears = m_AvgSurvivalYears;
    int from = -1;
    // An age of -1 asks for the whole lifetime risk. It is also used when the start of the future
    // risk cannot be worked out; UpdateHistory() reports that case by its own note and then does
    // not compute the risk.
    p.fromAge = m_FutureRisk && futureRiskStart(&from).isEmpty() ? from : -1;
    return p;
}

// Returns the reason why there is no starting age, or an empty text on success. The age is written
// on success alone, so callers set it to -1 beforehand.
QString Beir::futureRiskStart(int *age) const
{
    if (!m_FutureRiskByYear) {
        *age = m_CurrentAge;
        return {};
    }
    if (!m_BirthDate.isValid())
        return QStringLiteral("the current year %1 needs the person's date of birth").arg(m_CurrentYear);
    // Completed years on 1 January, as an exposure's age on its date.
    const QDate start(m_CurrentYear, 1, 1);
    // Also catches a birth later in the chosen year itself, because 1 January then comes before
    // it.
    if (!start.isValid() || start < m_BirthDate)
        return QStringLiteral("1 January %1 is before the date of birth").arg(m_CurrentYear);
    // The difference of the years is one too many unless the birthday is 1 January itself. Born 40
    // calendar years earlier in June, the person has completed 40 - 1 = 39 years on that day; born
    // on 1 January, all 40.
    int years = start.year() - m_BirthDate.year();
    if (m_BirthDate.month() > 1 || m_BirthDate.day() > 1)
        --years;
    if (years > 100)
        return QStringLiteral("1 January %1 is at age %2, outside 0 to 100 years").arg(m_CurrentYear).arg(years);
    *age = years;
    return {};
}

QString Beir::inputProblem() const
{
    int age = -1;
    // The start of the future risk is looked at first and only while that option is on, so a
    // missing date of birth does not trouble a history that does not need it.
    const QString start = m_FutureRisk ? futureRiskStart(&age) : QString();
    if (!start.isEmpty())
        return start;
    if (m_HistoryCsv.trimmed().isEmpty())
        return {};
    return beir::parseHistory(m_HistoryCsv, m_BirthDate).problem;
}

// A copy of the totals of the last stored run, one number for each sample in the order drawn. It
// is empty while there is no result, since storing an empty interval clears them.
std::vector<double> Beir::historySampleTotals(bool solidOnly) const
{
    return solidOnly ? m_historySolidTotals : m_historyTotals;
}

void Beir::UpdateHistory()
{
    if (qm::deferredWhileWriting<&Beir::UpdateHistory>(this))
        return;
    const qm::ErrorLinesOnce once;
    // An empty note means that the history can be computed. The first reason found stays: a fault
    // in the text goes before a missing start of the future risk, and both stop the risk and the
    // Monte Carlo below.
    QString note;
    std::vector<beir::Exposure> exposures;
    if (!m_HistoryCsv.trimmed().isEmpty()) {
        const beir::History h = beir::parseHistory(m_HistoryCsv, m_BirthDate);
        note = h.problem.isEmpty() && h.exposures.empty() ? QStringLiteral("n/a: the history holds no exposure")
               : h.problem.isEmpty()                      ? QString()
                                                          : QStringLiteral("n/a: ") + h.problem;
        exposures = h.exposures;
    } else {
        exposures = historyExposures();
    }
    int from = -1;
    const QString start = m_FutureRisk ? futureRiskStart(&from) : QString();
    if (note.isEmpty() && !start.isEmpty())
        note = QStringLiteral("n/a: ") + start;
    // The age is shown only when the option is on and the age could be worked out; otherwise NaN
    // keeps the -1 used internally from being displayed.
    SetFutureRiskAge(m_FutureRisk && start.isEmpty() ? double(from) : kNaN);
    SetFutureRiskStart(!m_FutureRisk        ? QString()
                       : !start.isEmpty()   ? QStringLiteral("n/a: ") + start
                       : m_FutureRiskByYear ? QStringLiteral("age %1 (1 January %2)").arg(from).arg(m_CurrentYear)
                                            : QStringLiteral("age %1").arg(from));
    // The table is filled from what was parsed, even when a note stands, so the rows that were
    // read remain visible. A whole-body exposure has an empty site, and "sv" carries the dose
    // converted to one unit, so rows entered in different units can be compared.
    QVariantList rows;
    for (const beir::Exposure &e : exposures)
        rows << QVariantMap{{QStringLiteral("age_at_exposure"), e.age},
                            {QStringLiteral("dose"), e.dose},
                            {QStringLiteral("unit"), beir::unitName(e.unit)},
                            {QStringLiteral("rate"), beir::rateName(e.rate)},
                            {QStringLiteral("site"), e.site == beir::kWholeBody
                                                         ? QString()
                                                         : m_sourceModel->get(e.site).value(QStringLiteral("name"))},
                            {QStringLiteral("label"), e.label},
                            {QStringLiteral("date"), e.date.isValid() ? e.date.toString(Qt::ISODate) : QString()},
                            {QStringLiteral("sv"), beir::doseInSv(e.dose, e.unit)}};
    SetHistoryExposures(rows);

    const beir::Person who = person();
    QList<qreal> sites;
    double solidModel = kNaN, allSolid = kNaN, all = kNaN;
    if (note.isEmpty()) {
        const beir::HistoryRisk r = beir::historyRisk(who, exposures, *m_rates, *m_life);
        for (double v : r.sites)
            sites << v;
        solidModel = r.sites[BeirEnum::SOLID];
        allSolid = r.allSolidSites;
        all = r.allSites;
        // One site without a figure makes the sum over the sites n/a. The figures of the other
        // sites are already in the list and stay shown; the note explains the missing sum.
        if (!std::isfinite(all))
            note = QStringLiteral("n/a: a population figure a site needs is missing for %1")
                       .arg(countryName(m_Country));
    } else {
        // The list keeps its full length, because a reader finds a site by its position.
        for (int i = 0; i < beir::kSites; ++i)
            sites << kNaN;
    }
    SetHistoryNote(note);
    SetSiteLars(sites);
    SetSolidModelLar(solidModel);
    SetAllSolidSitesLar(allSolid);
    SetAllSitesLar(all);

    // The Monte Carlo over the history.
    QString mcNote;
    // The spread comes from the page's distribution settings, converted to Sv as in
    // uncertaintyPlan(), and is checked here around the page's own dose.
    beir::DoseSpread spread;
    spread.kind = m_DoseDistribution;
    spread.dose = m_Dose;
    spread.sd = double(m_DoseSdMsv) / 1000;
    spread.gsd = m_DoseGsd;
    spread.min = double(m_DoseMinMsv) / 1000;
    spread.max = double(m_DoseMaxMsv) / 1000;
    // Much the same checks as in uncertaintyPlan(), but without the ones on method and point
    // estimate, which play no part in a history. The first that fails gives the text.
    if (!m_UncertaintyEnabled)
        mcNote = QStringLiteral("n/a: the Monte Carlo uncertainty is switched off");
    else if (!note.isEmpty())
        mcNote = note;
    else if (!samplesProblem(m_UncertaintySamples).isEmpty())
        mcNote = samplesProblem(m_UncertaintySamples);
    else if (m_UncertaintyLevel != LEVEL_90 && m_UncertaintyLevel != LEVEL_95)
        mcNote = QStringLiteral("n/a: the uncertainty interval's level is 90 or 95 %");
    else if (const char *why = beir::doseSpreadProblem(spread); *why)
        mcNote = QString::fromUtf8(why);
    else if (m_UncertainDdref && !(m_DdrefGsd >= 1 && std::isfinite(m_DdrefGsd) && m_Ddref > 0))
        mcNote = QStringLiteral("n/a: the DDREF's geometric SD must be 1 or more, the DDREF above 0");
    // Whatever follows, a history run under way is stale.
    m_historyRuns.supersede();
    // Old samples and limits are cleared together with the running flag, so a note never stands
    // beside figures of earlier inputs.
    if (!mcNote.isEmpty()) {
        SetHistoryUncertaintyRunning(false);
        storeHistoryInterval(HistoryInterval{}, mcNote);
        return;
    }
    beir::HistoryPlan plan = beir::historyPlan(who, exposures, spread, m_UncertainCoefficients, m_UncertainDdref,
                                               m_DdrefGsd, m_WeightScale == ARITHMETIC, *m_rates, *m_life);
    plan.samples = m_UncertaintySamples;
    plan.seed = static_cast<std::uint32_t>(m_UncertaintySeed);
    // The stream of random numbers depends on m_Person, which is why PersonChanged starts this
    // routine as well.
    plan.person = beir::personStream(m_Person);
    // The work grows with samples times terms. The product is formed in double because it could
    // overflow an int, and it is tested before anything is drawn.
    if (double(plan.samples) * double(plan.terms.size()) > beir::kMaxHistoryWork) {
        SetHistoryUncertaintyRunning(false);
        storeHistoryInterval(HistoryInterval{},
                             QStringLiteral("n/a: %1 samples of %2 exposures would take too long; take fewer samples")
                                 .arg(plan.samples)
                                 .arg(exposures.size()));
        return;
    }
    // Copied into a local so that the lambda captures the number; a worker reading the member
    // could see a level chosen later.
    const int level = m_UncertaintyLevel;
    if (!runsInBackground()) {
        SetHistoryUncertaintyRunning(false);
        storeHistoryInterval(historyInterval(plan, level, nullptr), QString());
        return;
    }
    // As the single exposure's run: off the thread, the newest run's figures
    // alone stored, nothing of the old inputs shown meanwhile.
    storeHistoryInterval(HistoryInterval{}, QString());
    SetHistoryUncertaintyRunning(true);
    m_historyRuns.start(
        [plan, level](const std::atomic<bool> *cancel) { return historyInterval(plan, level, cancel); },
        [this](const HistoryInterval &result) {
            storeHistoryInterval(result, QString());
            SetHistoryUncertaintyRunning(false);
        });
}

// Draws the history's samples and takes the limits for each site and for the sums. It works from
// its arguments alone and touches no object, so it can run on any thread. A cancelled or empty
// draw returns NaN limits and no totals.
Beir::HistoryInterval Beir::historyInterval(const beir::HistoryPlan &plan, int level, const std::atomic<bool> *cancel)
{
    HistoryInterval r;
    // Each site starts as n/a, so a site that the plan does not count keeps NaN without further
    // care.
    for (int i = 0; i < beir::kSites; ++i)
        r.lows << kNaN, r.highs << kNaN;
    const int threads = beir::threadsFor(plan.samples);
    std::vector<float> sampled = beir::drawHistorySites(plan, cancel, threads);
    // The samples lie in one flat array, kSites numbers to a sample, so the division gives the
    // number of samples.
    const size_t n = sampled.size() / beir::kSites;
    if (n == 0)
        return r;
    // Half of what the level leaves out, as a fraction: 90 gives (100 - 90) / 200 = 0.05, that is
    // the 5th and 95th percentiles, and 95 gives 0.025.
    const double tail = (100.0 - level) / 200.0;
    std::vector<double> column(n);
    for (int site = 0; site < beir::kSites; ++site) {
        if (!plan.counted[size_t(site)])
            continue;
        // Gathers one site from the flat array: sample k has site s at k * kSites + s. The buffer
        // is reused, and must be refilled completely for each site because taking percentiles
        // reorders it.
        for (size_t k = 0; k < n; ++k)
            column[k] = double(sampled[k * beir::kSites + size_t(site)]);
        const std::vector<double> q = beir::percentiles(column, {tail, 1 - tail}, threads);
        r.lows[site] = q[0];
        r.highs[site] = q[1];
    }
    // The sites are added within each sample and the percentiles are taken of those sums. Adding
    // the sites' own limits instead would give too wide an interval, as not every site is at its
    // extreme in the same sample.
    r.solidTotals = beir::historyTotals(plan, sampled, true);
    r.totals = beir::historyTotals(plan, sampled, false);
    // Selection reorders: the totals are kept in sample order for a cohort.
    std::vector<double> solid = r.solidTotals, total = r.totals;
    const std::vector<double> qs = beir::percentiles(solid, {tail, 1 - tail}, threads);
    // Results come back in the order of the fractions asked for, so qa[1] is the median.
    const std::vector<double> qa = beir::percentiles(total, {tail, 0.5, 1 - tail}, threads);
    r.solidLow = qs[0];
    r.solidHigh = qs[1];
    r.allLow = qa[0];
    r.allMedian = qa[1];
    r.allHigh = qa[2];
    r.plan = plan;
    // Moved rather than copied, as the array is large; it has to come after the two
    // historyTotals() calls that still read it.
    r.sites = std::move(sampled);
    return r;
}

namespace {
// Off at the start, since the samples of each site take kSites floats for every sample drawn, far
// more than the totals. It holds for the whole process.
std::atomic<bool> g_keepsHistorySiteSamples{false};
} // namespace

// Works from the next stored result on; samples that were not kept cannot be recovered by
// switching it on later.
void Beir::setKeepsHistorySiteSamples(bool keeps)
{
    g_keepsHistorySiteSamples = keeps;
}

// The one place where a history result enters the object. Samples, plan and shown limits are
// replaced together, so they belong to the same run; called with an empty interval, it clears the
// previous result.
void Beir::storeHistoryInterval(const HistoryInterval &r, const QString &note)
{
    m_historyTotals = r.totals;
    m_historySolidTotals = r.solidTotals;
    m_historyPlan = r.plan;
    // Swapping with a temporary vector returns the memory, which clear() would hold on to.
    if (g_keepsHistorySiteSamples)
        m_historySites = r.sites;
    else
        std::vector<float>().swap(m_historySites);
    QList<qreal> lows = r.lows, highs = r.highs;
    // An empty interval arrives with empty lists. Padding them to kSites keeps the position of a
    // site valid for readers.
    while (lows.size() < beir::kSites)
        lows << kNaN;
    while (highs.size() < beir::kSites)
        highs << kNaN;
    SetHistoryUncertaintyNote(note);
    SetSiteLarsLow(lows);
    SetSiteLarsHigh(highs);
    SetAllSolidSitesLarLow(r.solidLow);
    SetAllSolidSitesLarHigh(r.solidHigh);
    SetAllSitesLarLow(r.allLow);
    SetAllSitesLarMedian(r.allMedian);
    SetAllSitesLarHigh(r.allHigh);
}

// Stores the history as text, whose change signal starts UpdateHistory(). The returned text is
// empty, so the editing methods can end with this call: for them an empty text means success.
QString Beir::writeHistory(const std::vector<beir::Exposure> &exposures)
{
    SetHistoryCsv(beir::historyCsv(exposures));
    return {};
}

QString Beir::addExposure()
{
    // With no history yet this holds the page's one exposure. Adding to it then writes two rows,
    // that exposure and its copy.
    std::vector<beir::Exposure> exposures = historyExposures();
    // Refused before anything is written, because writing replaces the text with the rows that
    // could be read and the unreadable ones would be lost.
    if (!m_HistoryCsv.trimmed().isEmpty() && !inputProblem().isEmpty())
        return QStringLiteral("the history does not read: ") + inputProblem();
    if (int(exposures.size()) >= beir::kMaxExposures)
        return QStringLiteral("a history holds at most %1 exposures").arg(beir::kMaxExposures);
    beir::Exposure next = exposures.empty() ? historyExposures().front() : exposures.back();
    // The new row repeats the last one as a start for editing, but a label describes one
    // particular exposure and is not carried over.
    next.label.clear();
    exposures.push_back(next);
    return writeHistory(exposures);
}

QString Beir::removeExposure(int row)
{
    std::vector<beir::Exposure> exposures = historyExposures();
    // Rows count from 0 in the code and from 1 in the message, as a user counts them.
    if (row < 0 || row >= int(exposures.size()))
        return QStringLiteral("no exposure %1").arg(row + 1);
    exposures.erase(exposures.begin() + row);
    // The last row gone: back to the page's one exposure.
    if (exposures.empty()) {
        // An empty text is also right when the row removed was the page's own exposure: nothing
        // had been stored, and nothing is.
        SetHistoryCsv(QString());
        return {};
    }
    return writeHistory(exposures);
}

QString Beir::setExposureField(int row, const QString &field, const QString &value)
{
    std::vector<beir::Exposure> exposures = historyExposures();
    if (row < 0 || row >= int(exposures.size()))
        return QStringLiteral("no exposure %1").arg(row + 1);
    // The row rewritten as text and read back: the history's own checks decide.
    const beir::Exposure &e = exposures[size_t(row)];
    // The cells follow the order of the names below; the two lists must be changed together. An
    // exposure with a date leaves its age cell empty, since the age then comes from the date and
    // the date of birth. Fifteen digits keep the dose from changing when a different cell is
    // edited.
    QStringList cells{e.date.isValid() ? QString() : QString::number(e.age), QString::number(e.dose, 'g', 15),
                      beir::unitName(e.unit), beir::rateName(e.rate),
                      e.site == beir::kWholeBody ? QString() : QString::fromLatin1(beir::sourceRow(e.site).name),
                      e.label, e.date.isValid() ? e.date.toString(Qt::ISODate) : QString()};
    const QStringList names{QStringLiteral("age_at_exposure"), QStringLiteral("dose"), QStringLiteral("unit"),
                            QStringLiteral("rate"), QStringLiteral("site"), QStringLiteral("label"),
                            QStringLiteral("date")};
    // An unknown column is refused here, before the index is used to write a cell.
    const int column = names.indexOf(field);
    if (column < 0)
        return QStringLiteral("'%1' is no column of a history").arg(field);
    cells[column] = value;
    // A typed age replaces the date; a date the age.
    if (field == QLatin1String("age_at_exposure"))
        cells[6].clear();
    if (field == QLatin1String("date") && !value.trimmed().isEmpty())
        cells[0].clear();
    // Each cell is put into CSV form first, so a comma typed in a label stays within its cell
    // instead of shifting the columns after it.
    for (QString &cell : cells)
        cell = beir::csvField(cell);
    // A history of one row, made of the header and the cells, goes through the same reader as a
    // loaded file, so typing and loading obey the same rules. The stored history is still
    // untouched, and a rejected value leaves it so.
    const beir::History one = beir::parseHistory(names.join(QLatin1Char(',')) + QLatin1Char('\n')
                                                 + cells.join(QLatin1Char(',')), m_BirthDate);
    if (!one.problem.isEmpty())
        return one.problem.mid(one.problem.indexOf(QStringLiteral(": ")) + 2);
    exposures[size_t(row)] = one.exposures.front();
    return writeHistory(exposures);
}

QString Beir::fillExposureFromStudy(int row)
{
    std::vector<beir::Exposure> exposures = historyExposures();
    if (row < 0 || row >= int(exposures.size()))
        return QStringLiteral("no exposure %1").arg(row + 1);
    // Looked up in the category now chosen; category "None" has no studies, so the index test
    // below turns it away.
    const QStringList studies = getStudies(m_DoseCombo);
    if (m_DoseChildCombo < 0 || m_DoseChildCombo >= studies.size())
        return QStringLiteral("no imaging study is chosen");
    beir::Exposure &e = exposures[size_t(row)];
    // Taken from the dose field and not from the catalogue: a dose typed after the study was
    // chosen is the one that enters the row. Age, rate and date of the row are kept.
    e.dose = m_DoseMsv;
    e.unit = beir::MSV;
    e.site = beir::kWholeBody; // a study's dose is an effective dose
    e.label = studies.at(m_DoseChildCombo);
    return writeHistory(exposures);
}

QString Beir::loadHistory(const QString &path)
{
    QFile file(path);
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("%1: is a folder").arg(QDir::toNativeSeparators(path));
    // A device or a pipe would be read for ever (or wait for a writer).
    if (info.exists() && !info.isFile())
        return QStringLiteral("%1: not a regular file; not a history").arg(QDir::toNativeSeparators(path));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    // 1 << 22 is 4,194,304 bytes, or 4 MiB. The size is tested before readAll(), which would bring
    // the whole file into memory.
    if (file.size() > (1 << 22))
        return QStringLiteral("%1: larger than 4 MiB; not a history").arg(QDir::toNativeSeparators(path));
    const QString text = QString::fromUtf8(file.readAll());
    // Parsed completely before anything is stored, so a file that does not read leaves the present
    // history as it was.
    const beir::History h = beir::parseHistory(text, m_BirthDate);
    if (!h.problem.isEmpty())
        return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), h.problem);
    if (h.exposures.empty())
        return QStringLiteral("%1: holds no exposure").arg(QDir::toNativeSeparators(path));
    // The parsed rows are written out again rather than the file's text, so the stored history has
    // the program's own form.
    return writeHistory(h.exposures);
}

QString Beir::setBirthDateText(const QString &text)
{
    // An empty text is accepted and removes the date of birth: it gives an invalid QDate, which
    // the code elsewhere reads as "not known".
    const QString t = text.trimmed();
    const QDate date = QDate::fromString(t, Qt::ISODate);
    if (!t.isEmpty() && !date.isValid())
        return QStringLiteral("'%1' is not a date (yyyy-mm-dd)").arg(t);
    SetBirthDate(date);
    // The date is stored even when a text comes back. That text is about what the new date means
    // for the history or the start of the future risk, not about the date's form.
    return inputProblem();
}

QString Beir::clearHistory()
{
    // From here on the page's one exposure counts again, because a blank history stands for it.
    SetHistoryCsv(QString());
    return {};
}

QString Beir::saveHistory(const QString &path) const
{
    // Without a history this writes the page's one exposure, so the file holds at least that row.
    const QByteArray text = beir::historyCsv(historyExposures()).toUtf8();
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a failed write
    // leaves an existing file as it was.
    QSaveFile file(path);
    // The order matters: commit() is reached only when the file opened and every byte was
    // accepted, so a shortened text never replaces the old file.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return QStringLiteral("%1: cannot be written (%2)").arg(QDir::toNativeSeparators(path), file.errorString());
    return {};
}
