// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "models/beir/engine.h"
#include "models/beir/uncertainty.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

// A person's history of exposures and the lifetime attributable risk of each
// cancer site summed over it, with the total over the sites as BEIR VII Table
// 12D-1 tabulates it ("All solid cancers" and "All cancers": the sums of the site
// models), beside the one all-solid model; and its Monte Carlo interval.
//
// Plain functions over plain data: the Beir object gathers the person (sex,
// population, DDREF, averaging windows) and its history, the tool reads a
// history from a CSV file, and a cohort summary can sum the per-sample totals.

namespace beir {

enum DoseUnit : int { GY = 0, MGY = 1, SV = 2, MSV = 3, RAD = 4, MRAD = 5, DOSE_UNITS = 6 };

// The dose-rate rule. Solid cancers: the BEIR VII models' estimates are for low
// doses or low dose rates, and their DDREF applies to both, so every solid-cancer
// exposure, acute or chronic, is divided by the DDREF (as the single-exposure
// figure always is). Leukaemia: no DDREF; its linear-quadratic dose response
// D (1 + theta D) holds for an acute exposure, while for a chronic (protracted)
// one the dose-squared term is dropped, leaving the linear term alone, which is
// what BEIR VII's linear-quadratic form gives at low dose rates.
enum DoseRate : int { ACUTE = 0, CHRONIC = 1 };

// Every site: a whole-body or effective dose, applied to each site alike.
constexpr int kWholeBody = -1;

struct Exposure
{
    int age = 0;        // age at exposure, completed years (0 ... 99)
    double dose = 0;    // as entered, in `unit`
    int unit = MSV;
    int rate = ACUTE;
    int site = kWholeBody; // BeirEnum::Cancer of an organ absorbed dose (STOMACH ... LEUKEMIA), or kWholeBody
    QString label;
    QDate date; // the day of the exposure, when it was given by its date
};

// The dose in Sv (Gy taken as Sv: low-LET radiation, radiation weighting factor 1).
double doseInSv(double dose, int unit);
// "Gy", "mGy", "Sv", "mSv", "rad", "mrad"; and the unit a text names (any letter
// case), or -1.
QString unitName(int unit);
int unitFromName(const QString &name);
// "acute", "chronic"; and the rate a text names (empty: acute), or -1.
QString rateName(int rate);
int rateFromName(const QString &name);

// The largest dose one exposure may carry (Sv), as the dose field allows, and
// the most exposures a history may hold.
constexpr double kMaxExposureSv = 1.0;
constexpr int kMaxExposures = 1000;

// A history read from CSV text: one exposure a line,
//   age_at_exposure,dose,unit[,rate][,site][,label]
// with an optional header line naming those columns (then in any order, and
// with a column `date`, yyyy-mm-dd, for an exposure whose age cell is empty: its
// age in completed years on that day after `birth`; without a date of birth a
// date is refused, or, with datesNeedBirth false, only checked to be a date). Empty
// lines and lines starting with '#' are skipped. `site` is a site's name as the
// site list has it (Stomach ... Leukemia, any letter case), empty for a
// whole-body dose. On a fault, `problem` names the line and what is wrong and
// the exposures are empty.
struct History
{
    std::vector<Exposure> exposures;
    QString problem;
};
History parseHistory(const QString &csv, const QDate &birth = QDate(), bool datesNeedBirth = true);
// The CSV text of a history, with its header: parseHistory gives it back.
QString historyCsv(const std::vector<Exposure> &exposures);
// One CSV field, quoted when it holds a comma, a quote or a line break.
QString csvField(const QString &text);

// The person's and the population's inputs a history is computed with; each
// site takes its own BEIR VII parameter row, latency and weight.
struct Person
{
    int sex = 1;
    int country = 0;
    float ddref = 1.5f;
    int avgIncidenceYears = 5;
    int avgSurvivalYears = 1;
    // Risk from this age on, conditional on surviving to it ("future risk"); -1
    // from each exposure to the end of life.
    int fromAge = -1;
};

constexpr int kSites = 13; // BeirEnum::Cancer: SOLID (the one all-solid model), then the twelve sites

// Whether a site belongs to a sex (breast, uterus, ovary female; prostate male).
bool siteOfSex(int site, int sex);
// Whether a site counts towards "All solid cancers (sum of sites)": STOMACH ... THYROID.
bool solidSite(int site);

// The inputs of one site's engine for a person.
Inputs siteInputs(const Person &person, int site, int method = 1 /* LAR */);

// The lifetime attributable risk of each site summed over the exposures
// (per 100,000), by BeirEnum::Cancer: [SOLID] the one all-solid model, the
// other entries the sites' own models; NaN for a site the sex has not.
struct HistoryRisk
{
    std::array<double, kSites> sites{};
    double allSolidSites = 0; // STOMACH ... THYROID, the sex's sites
    double allSites = 0;      // and leukaemia
};

// The risk of one exposure at one site, from the exposure (or person.fromAge,
// conditional on surviving to it) to the end of life; 0 when the exposure's dose
// is for another organ. `rates`, `life`: the population lookups.
double exposureRisk(const Person &person, const Exposure &exposure, int site, const MortalityOrIncidenceModel &rates,
                    const SurvivalOrExpectedModel &life, int method = 1);

HistoryRisk historyRisk(const Person &person, const std::vector<Exposure> &exposures,
                        const MortalityOrIncidenceModel &rates, const SurvivalOrExpectedModel &life);

// ---------------------------------------------------------------- Monte Carlo

// The Monte Carlo over a history. The correlation assumptions:
//  - one draw of the risk coefficients per sample, shared by every exposure and
//    every site: one standard normal for the ERR betas and one for the EAR
//    betas, each site's beta at that many standard deviations of its own
//    distribution (the sites' uncertainties move together, fully correlated);
//  - one draw of the DDREF per sample, shared by every solid-cancer term;
//  - each exposure's dose drawn on its own (independent between exposures),
//    from the dose distribution's kind with its spread relative to the dose:
//    the same geometric SD, the SD and the limits as the same fractions of the
//    exposure's dose as of the dose entered on the page.
// A sample's risk of a site is its point value scaled by the linear structure
// of the models (as in a single exposure), combined by the same rule as the
// point estimate (the weighted logarithmic mean, or the arithmetic one).
struct HistoryTerm
{
    int site = 0;
    int exposure = 0;
    double scale = 0; // the risk at the reference betas, dose and DDREF
    double errPower = 0, earPower = 0;
    int component = 0; // its entry of HistoryPlan::components
};

// A site's way of combining its two models (the powers of the ERR and EAR beta
// ratios): the terms of one site share it, so each sample raises each beta
// ratio to its power once per component, not once per exposure.
struct HistoryComponent
{
    int site = 0;
    double errPower = 0, earPower = 0;
};

struct SiteSpread
{
    bool leukemia = false;
    CoefficientSpread betaErr, betaEar;
    double refErr = 1, refEar = 1;
    double fixedErr = 1, fixedEar = 1;
};

struct HistoryPlan
{
    std::vector<HistoryTerm> terms;
    std::vector<HistoryComponent> components;
    std::array<SiteSpread, kSites> sites{};
    std::array<bool, kSites> counted{}; // the sites that exist for the sex
    // Per exposure: its dose distribution (Sv) and, for leukaemia, its curvature
    // (theta, 0 for a chronic exposure).
    std::vector<DoseSpread> doses;
    std::vector<double> thetaErr, thetaEar;
    bool uncertainCoefficients = false;
    bool uncertainDdref = false;
    double ddref = 1.5, ddrefGsd = 1, refDdref = 1.5;
    int samples = 0;
    std::uint32_t seed = 1;
    // The person's own stream: the samples depend on the seed and the person,
    // never on the person's place in a batch or the thread that draws it.
    std::uint64_t person = 0;
    // For a cohort's interval: the coefficients' and the DDREF's draws from the
    // cohort's stream (the seed and the block), the same for every person, the
    // doses still from the person's own.
    bool sharedCoefficients = false;
};

// The stream number of a person's id (FNV-1a of its UTF-8 text).
std::uint64_t personStream(const QString &id);

// The plan of a history: the point values at the reference inputs, and the
// spreads. `dose` is the page's dose distribution (kind and spread around
// `dose.dose`), scaled to each exposure.
HistoryPlan historyPlan(const Person &person, const std::vector<Exposure> &exposures, const DoseSpread &dose,
                        bool uncertainCoefficients, bool uncertainDdref, double ddrefGsd, bool arithmetic,
                        const MortalityOrIncidenceModel &rates, const SurvivalOrExpectedModel &life);

// The samples of every site: value [k * kSites + site] for sample k (0 for a
// site the sex has not), in single precision (10^6 samples of 13 sites would
// hold 104 MB in double; a float's 7 digits are far finer than any interval).
// Blocks of kBlock samples, each from its own generator, so `threads` changes
// nothing; stops early (empty) when `cancel` is set.
std::vector<float> drawHistorySites(const HistoryPlan &plan, const std::atomic<bool> *cancel = nullptr,
                                    int threads = 1);

// The most sample x term products one history's Monte Carlo may take (about
// a second on two cores): beyond it the interval is n/a, never a hang.
constexpr double kMaxHistoryWork = 5e8;

// The per-sample totals of a person: "All cancers (sum of sites)" (with
// `solidOnly`, "All solid cancers (sum of sites)"), summed over the sites in
// each sample; a cohort sums these per sample.
std::vector<double> historyTotals(const HistoryPlan &plan, const std::vector<float> &siteSamples,
                                  bool solidOnly = false);

} // namespace beir
