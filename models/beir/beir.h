// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/chartrange.h"
#include "core/enum.h"
#include "core/latestrunner.h"
#include "core/property.h"
#include "core/wire.h"
#include "models/beir/beirenum.h"
#include "models/beir/dosemodel.h"
#include "models/beir/engine.h"
#include "models/beir/history.h"
#include "models/beir/sourcemodel.h"
#include "models/beir/uncertainty.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <array>
#include <atomic>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

// The radiogenic-cancer-risk calculator: every input of a BEIR VII calculation as a
// property, the results recomputed through the risk engine whenever an input changes,
// the parameter library, the reference doses, the texts of its combo boxes and the
// chart series of the target population and of the risk.
class Beir : public QObject
{
    Q_OBJECT
    // The inputs that define the answer: page 1 of the report repeats them.
    Q_CLASSINFO("Key inputs", "Cancer,Sex,Age,AgeE,DoseMsv,Country,Method")

public:
    enum Ci : int { LOW = beir::LOW, POINT = beir::POINT, HIGH = beir::HIGH };
    Q_ENUM(Ci)
    // Stored as int, not in a byte: a byte would wrap a written 256 into a valid choice
    // without a word, and read back 200 as -56 through the property system.
    enum CiFor : int {
        ALL = beir::ALL,
        NONE = beir::NONE,
        BETA = beir::BETA,
        GAMMA = beir::GAMMA,
        ETA = beir::ETA,
        DELTA = beir::DELTA,
        PHI = beir::PHI,
        THETA = beir::THETA
    };
    Q_ENUM(CiFor)
    // UNCERTAINTY_HISTOGRAM is the viewer's histogram of the Monte Carlo samples;
    // the risk series are empty while it is chosen.
    enum Indep : int {
        ATTAINED_AGE = 0,
        EXPOSURE_AGE = 1,
        TIME_SINCE_EXPOSURE = 2,
        ABSORBED_DOSE = 3,
        UNCERTAINTY_HISTOGRAM = 4
    };
    Q_ENUM(Indep)
    // The distribution of the dose around the dose entered (beir::DoseDistribution).
    enum Distribution : int {
        FIXED = beir::FIXED,
        NORMAL = beir::NORMAL,
        LOGNORMAL = beir::LOGNORMAL,
        TRIANGULAR = beir::TRIANGULAR,
        LOG_TRIANGULAR = beir::LOG_TRIANGULAR,
        UNIFORM = beir::UNIFORM,
        LOG_UNIFORM = beir::LOG_UNIFORM
    };
    Q_ENUM(Distribution)
    // How the Monte Carlo combines the ERR and EAR models of a weighted method:
    // as the point estimate does (the weighted logarithmic mean), or as the
    // arithmetic mean some tools use, for comparison.
    enum Weighting : int { LOGARITHMIC = 0, ARITHMETIC = 1 };
    Q_ENUM(Weighting)
    // The uncertainty interval's level, in percent.
    enum UiLevel : int { LEVEL_90 = 90, LEVEL_95 = 95 };
    Q_ENUM(UiLevel)

    // ---------------------------------------------------------------- inputs
    QM_PROPERTY(int, Age)
    QM_PROPERTY(int, AgeE)
    QM_PROPERTY(float, Dose) // Sv
    QM_PROPERTY(Enum::Sex, Sex)
    QM_PROPERTY(BeirEnum::Cancer, Cancer)
    QM_PROPERTY(BeirEnum::Method, Method)
    QM_PROPERTY(BeirEnum::Country, Country)

    // Written out rather than with QM_PROPERTY: the property is named like its type,
    // and a getter of that name would hide the type inside the class.
    Q_PROPERTY(Beir::CiFor CiFor READ ciFor WRITE SetCiFor NOTIFY CiForChanged)
public:
    CiFor ciFor() const { return m_CiFor; }
    Q_SLOT bool SetCiFor(Beir::CiFor value)
    {
        if (m_CiFor == value)
            return false;
        m_CiFor = value;
        const qm::WriteScope write;
        emit CiForChanged(m_CiFor);
        return true;
    }
    Q_SIGNAL void CiForChanged(Beir::CiFor value);

protected:
    CiFor m_CiFor {};

private:
    QM_PROPERTY(int, Latency)
    QM_PROPERTY(float, Ddref)
    QM_PROPERTY(float, W)
    QM_PROPERTY(int, AvgIncidenceYears)
    QM_PROPERTY(int, AvgSurvivalYears)
    QM_PROPERTY(int, DoseCombo)
    QM_PROPERTY(int, DoseChildCombo)

    QM_PROPERTY(float, BetaMaleErrLow)
    QM_PROPERTY(float, BetaMaleErrPoint)
    QM_PROPERTY(float, BetaMaleErrHigh)
    QM_PROPERTY(float, BetaFemaleErrLow)
    QM_PROPERTY(float, BetaFemaleErrPoint)
    QM_PROPERTY(float, BetaFemaleErrHigh)
    QM_PROPERTY(float, BetaMaleEarLow)
    QM_PROPERTY(float, BetaMaleEarPoint)
    QM_PROPERTY(float, BetaMaleEarHigh)
    QM_PROPERTY(float, BetaFemaleEarLow)
    QM_PROPERTY(float, BetaFemaleEarPoint)
    QM_PROPERTY(float, BetaFemaleEarHigh)
    QM_PROPERTY(float, GammaErrLow)
    QM_PROPERTY(float, GammaErrPoint)
    QM_PROPERTY(float, GammaErrHigh)
    QM_PROPERTY(float, GammaEarLow)
    QM_PROPERTY(float, GammaEarPoint)
    QM_PROPERTY(float, GammaEarHigh)
    QM_PROPERTY(float, EtaErrLow)
    QM_PROPERTY(float, EtaErrPoint)
    QM_PROPERTY(float, EtaErrHigh)
    QM_PROPERTY(float, EtaEarLow)
    QM_PROPERTY(float, EtaEarPoint)
    QM_PROPERTY(float, EtaEarHigh)
    QM_PROPERTY(float, DeltaErrLow)
    QM_PROPERTY(float, DeltaErrPoint)
    QM_PROPERTY(float, DeltaErrHigh)
    QM_PROPERTY(float, DeltaEarLow)
    QM_PROPERTY(float, DeltaEarPoint)
    QM_PROPERTY(float, DeltaEarHigh)
    QM_PROPERTY(float, PhiErrLow)
    QM_PROPERTY(float, PhiErrPoint)
    QM_PROPERTY(float, PhiErrHigh)
    QM_PROPERTY(float, PhiEarLow)
    QM_PROPERTY(float, PhiEarPoint)
    QM_PROPERTY(float, PhiEarHigh)
    QM_PROPERTY(float, ThetaErrLow)
    QM_PROPERTY(float, ThetaErrPoint)
    QM_PROPERTY(float, ThetaErrHigh)
    QM_PROPERTY(float, ThetaEarLow)
    QM_PROPERTY(float, ThetaEarPoint)
    QM_PROPERTY(float, ThetaEarHigh)

    QM_PROPERTY(Beir::Indep, IndepCombo)
    // Start, End, Width, then TargetStart, TargetEnd, TargetWidth (their steps
    // are among the results below).
    QM_CHART_RANGE_INPUTS()
    QM_CHART_RANGE_INPUTS_OF(Target)
    QM_PROPERTY(int, ChartStart) // stored only
    QM_PROPERTY(int, ChartEnd)   // stored only

    // The Monte Carlo uncertainty of a lifetime or yearly risk (models/beir/uncertainty.h).
    QM_PROPERTY(bool, UncertaintyEnabled)
    QM_PROPERTY(int, UncertaintySamples)
    QM_PROPERTY(int, UncertaintySeed)
    QM_PROPERTY(Beir::UiLevel, UncertaintyLevel)
    QM_PROPERTY(Beir::Distribution, DoseDistribution)
    // The dose distribution's parameters, in mSv as the dose field shows the dose.
    QM_PROPERTY(float, DoseSdMsv)
    QM_PROPERTY(float, DoseGsd)
    QM_PROPERTY(float, DoseMinMsv)
    QM_PROPERTY(float, DoseMaxMsv)
    QM_PROPERTY(bool, UncertainCoefficients)
    QM_PROPERTY(bool, UncertainDdref)
    QM_PROPERTY(float, DdrefGsd)
    QM_PROPERTY(Beir::Weighting, WeightScale)

    // A person's history of exposures (models/beir/history.h), as CSV text:
    // age_at_exposure,dose,unit,rate,site,label. Empty: the one exposure of the
    // page (AgeE, the dose entered as a whole-body effective dose, acute).
    QM_PROPERTY(QString, HistoryCsv)
    // Future risk: from CurrentAge on, conditional on surviving to it, instead of
    // from each exposure to the end of life.
    QM_PROPERTY(bool, FutureRisk)
    QM_PROPERTY(int, CurrentAge)
    // The start of the future risk given as a calendar year instead of an age:
    // from 1 January of CurrentYear on, at the age in completed years the person
    // has that day by BirthDate (as an exposure given by its date). Without a
    // date of birth, or outside ages 0 to 100, the figures are n/a and the tool
    // refuses it.
    QM_PROPERTY(bool, FutureRiskByYear)
    QM_PROPERTY(int, CurrentYear)
    // The person's id, which with the seed makes the person's own Monte Carlo
    // stream (a batch's person column).
    QM_PROPERTY(QString, Person)
    // The person's date of birth, for exposures given by their date.
    QM_PROPERTY(QDate, BirthDate)

    // ---------------------------------------------------------------- results
    QM_RESULT(double, RiskOrRateLow)
    QM_RESULT(double, RiskOrRatePoint)
    QM_RESULT(double, RiskOrRateHigh)
    // The parameter-limit range: the smaller and the larger of the two parameter-limit
    // values (RiskOrRateLow sets every parameter at one limit of its row, RiskOrRateHigh
    // at the other). Above an attained age of about 78 the "lower" one exceeds the
    // "upper" one (eta's limits turn the attained-age term over), so the two are
    // shown as a range, never as bounds that cross. The same for the chart series.
    QM_RESULT(double, ParameterRangeLow)
    QM_RESULT(double, ParameterRangeHigh)
    QM_RESULT(QList<qreal>, ParameterRangeLowList)
    QM_RESULT(QList<qreal>, ParameterRangeHighList)
    // Why the point estimate is n/a, in one line naming what is missing; empty while
    // it is a number.
    QM_RESULT(QString, RiskOrRateNote)
    // Whether the United States tables give the n/a point estimate a value.
    QM_RESULT(bool, RiskOrRateUsaComputes)
    // Counts the replacements of the population tables (reloadPopulationTables), so that
    // what shows their labels or lists them reads them again.
    QM_RESULT(int, PopulationRevision)
    QM_RESULT(float, Incidence)
    QM_RESULT(float, Mortality)
    QM_RESULT(float, Survival)
    QM_RESULT(float, Expected)
    // StepSize and TargetStepSize with UpdateStepSize() and UpdateTargetStepSize().
    QM_CHART_STEP(float)
    QM_CHART_STEP_OF(float, Target)
    QM_RESULT(QList<qreal>, RiskOrRateLowList)
    QM_RESULT(QList<qreal>, RiskOrRatePointList)
    QM_RESULT(QList<qreal>, RiskOrRateHighList)
    QM_RESULT(QList<qreal>, IncidenceFemaleList)
    QM_RESULT(QList<qreal>, IncidenceMaleList)
    QM_RESULT(QList<qreal>, MortalityFemaleList)
    QM_RESULT(QList<qreal>, MortalityMaleList)
    QM_RESULT(QList<qreal>, MiRatioFemaleList)
    QM_RESULT(QList<qreal>, MiRatioMaleList)
    QM_RESULT(QList<qreal>, SurvivalFemaleList)
    QM_RESULT(QList<qreal>, SurvivalMaleList)
    QM_RESULT(QList<qreal>, ExpectedFemaleList)
    QM_RESULT(QList<qreal>, ExpectedMaleList)
    // Figures the pages show beside the inputs: the dose in mSv (as entered,
    // without the float's noise), the mortality-to-incidence ratio in percent
    // (NaN where either rate is missing) and the survival in percent.
    QM_RESULT(double, DoseMsv)
    QM_RESULT(double, MortalityIncidenceRatio)
    QM_RESULT(double, SurvivalPercent)

    // The Monte Carlo interval at UncertaintyLevel, its median and mean; NaN with
    // the reason in UncertaintyNote when there is none (switched off, a method
    // that is no lifetime or yearly risk, an n/a point estimate, a dose
    // distribution that cannot be drawn from), and while a run is under way in
    // the background (UncertaintyRunning).
    QM_RESULT(double, UncertaintyLow)
    QM_RESULT(double, UncertaintyMedian)
    QM_RESULT(double, UncertaintyHigh)
    QM_RESULT(double, UncertaintyMean)
    QM_RESULT(QString, UncertaintyNote)
    QM_RESULT(bool, UncertaintyRunning)
    // Sample counts per bin over the central 99 % of the samples, the bins' edges
    // (one more), and the histogram chart: the bins' centres as labels, the
    // tallest count at the bins holding the interval's limits and the point
    // estimate (NaN elsewhere), so the chart marks them.
    QM_RESULT(QList<qreal>, UncertaintyHistogram)
    QM_RESULT(QList<qreal>, UncertaintyHistogramEdges)
    QM_RESULT(QStringList, UncertaintyHistogramLabels)
    QM_RESULT(QList<qreal>, UncertaintyLimitList)
    QM_RESULT(QList<qreal>, UncertaintyPointList)
    // Where the histogram's chart draws its lines: the interval's low and high
    // limits and the point estimate as positions along the bins (bin k's lower
    // edge at k, its upper edge at k + 1, linear between); the limits are bin
    // edges, so they are whole numbers. NaN for a value off the histogram.
    QM_RESULT(QList<qreal>, UncertaintyMarkSlots)

    // The history's results: the exposures as read (maps of age, dose, unit,
    // rate, site, label, date, sv, for the table), why there are none; the lifetime
    // attributable risk of each site summed over the exposures (per 100,000,
    // by BeirEnum::Cancer; [SOLID] is the one all-solid model, the others the
    // site models; NaN for a site the sex has not), the one all-solid model,
    // "All solid cancers (sum of sites)", "All cancers (sum of sites)"; and with
    // the Monte Carlo each one's interval at UncertaintyLevel (NaN without it).
    QM_RESULT(QVariantList, HistoryExposures)
    QM_RESULT(QString, HistoryNote)
    // The age the future risk counts from (CurrentAge, or the age on 1 January of
    // CurrentYear); NaN while the risk counts from each exposure or the year gives no age.
    QM_RESULT(double, FutureRiskAge)
    // The same for the page and the report: "age 49 (1 January 2020)", "age 40",
    // the n/a reason, or "" while the risk counts from each exposure.
    QM_RESULT(QString, FutureRiskStart)
    QM_RESULT(QList<qreal>, SiteLars)
    QM_RESULT(double, SolidModelLar)
    QM_RESULT(double, AllSolidSitesLar)
    QM_RESULT(double, AllSitesLar)
    QM_RESULT(QList<qreal>, SiteLarsLow)
    QM_RESULT(QList<qreal>, SiteLarsHigh)
    QM_RESULT(double, AllSolidSitesLarLow)
    QM_RESULT(double, AllSolidSitesLarHigh)
    QM_RESULT(double, AllSitesLarLow)
    QM_RESULT(double, AllSitesLarMedian)
    QM_RESULT(double, AllSitesLarHigh)
    QM_RESULT(QString, HistoryUncertaintyNote)
    // The history's Monte Carlo is under way in the background (the window);
    // its intervals read NaN meanwhile.
    QM_RESULT(bool, HistoryUncertaintyRunning)

    // The owned list models, read-only. Their getters are not named like the properties:
    // those names belong to the classes.
    Q_PROPERTY(DoseModel *DoseModel READ doseModel CONSTANT)
    Q_PROPERTY(SourceModel *SourceModel READ sourceModel CONSTANT)

public:
    DoseModel *doseModel() const { return m_doseModel; }
    SourceModel *sourceModel() const { return m_sourceModel; }

    explicit Beir(QObject *parent = nullptr);
    ~Beir() override;

    // Whether Monte Carlo runs happen on other threads, their results delivered
    // on this object's thread (the window), or at once inside the write (the
    // tool, the batch and the tests: what they print is final). Off by default.
    static void setRunsInBackground(bool background);
    static bool runsInBackground();

    // The methods (BeirEnum::Method) BEIR VII gives the site (BeirEnum::Cancer)
    // a model for, in list order: the ERR-side ones need its ERR model, EAR and
    // LAR_EAR its EAR model (thyroid has none), the weighted ones either. The
    // page's method list and the tool's check read them (declared "Method").
    static QList<int> offeredMethods(int cancer);

    // Which of the two models a method reads, so which parameter fields apply:

    // the ERR side for all but EAR and LAR_EAR, the EAR side for all but ERR and LAR_ERR.

    Q_INVOKABLE static bool usesErrModel(int method);

    Q_INVOKABLE static bool usesEarModel(int method);
    // Whether a method weights the ERR- and EAR-based figures by W (LAR, LARY, dLAR/dY).
    Q_INVOKABLE static bool usesWeight(int method);

    Q_INVOKABLE QString getMethodNameShort(BeirEnum::Cancer cancer, BeirEnum::Method method) const;
    Q_INVOKABLE QString getMethodNameLong(BeirEnum::Cancer cancer, BeirEnum::Method method) const;
    Q_INVOKABLE QString getMethodUnitsShort(BeirEnum::Cancer cancer, BeirEnum::Method method) const;
    Q_INVOKABLE QString getMethodUnitsLong(BeirEnum::Cancer cancer, BeirEnum::Method method) const;

    // Where the population tables of a quantity (BeirEnum::Rate) for a target population
    // come from, for chart titles; empty when that table is not shipped.
    Q_INVOKABLE QString getPopulationSource(int rate, int country) const;
    // Why user population tables were not used (start-up reads them, before this
    // object exists), one line per file naming it, the line and the column; the
    // target page shows them. Empty when every file was used, or there were none.
    Q_INVOKABLE QStringList getPopulationNotes() const;

    // The ages a lifetime measure sums over, "from attained age 60 to 100", for the
    // tiles and the results; empty for a method that is no sum over ages.
    Q_INVOKABLE QString getMethodAges(BeirEnum::Method method, int age) const;

    // Recomputes every figure after the population tables were replaced or removed
    // (beir::loadUserTables): nothing keeps a value read from the old tables.
    Q_INVOKABLE void reloadPopulationTables();

    // The population-tables manager: every table the calculator reads, as maps of stem,
    // population, kind, sex, status ("shipped", "substitute", "yours", "missing"),
    // source and file (beir::tableEntries); importing a file (checked as start-up checks
    // it, copied into the folder of your tables, in use at once), removing one of yours,
    // and saving a template. Each routine returns the reason it did nothing, or "".
    Q_INVOKABLE QVariantList getPopulationTables() const;
    Q_INVOKABLE QString importPopulationTable(const QString &path);
    Q_INVOKABLE QString removePopulationTable(const QString &stem);
    Q_INVOKABLE QString savePopulationTemplate(const QString &stem, const QString &path) const;
    // The outside files the figures read beyond the inputs, for a saved case to
    // name (models/catalogue/casefile.h): your population tables in use, as maps of
    // name (the table's stem) and path.
    Q_INVOKABLE QVariantList getDataFiles() const;

    // The page's choices, as one routine each so the window and the tool cannot
    // differ. A site (a SourceModel row) writes Cancer, the method where the site
    // has no model for the one chosen (offeredMethods: EAR becomes ERR, LAR_EAR
    // LAR_ERR), the latency, the weight and the site's parameters in the page's
    // order; a category (an entry of DoseModel::getCategories) resets the study to
    // its first; a study (a row within the current category) writes its dose. Choosing what is already chosen, or
    // an index outside the list, writes nothing.
    Q_INVOKABLE void selectSite(int index);
    Q_INVOKABLE void selectDoseCategory(int category);
    Q_INVOKABLE void selectStudy(int index);
    // Why an input written is not what the model holds (the tool refuses such a
    // write): a sex-specific site keeps its sex. Empty for any other input.
    Q_INVOKABLE QString changedInputReason(const QString &property) const;
    // The typed dose field, in mSv: the dose is held in Sv.
    Q_INVOKABLE void setDoseMsv(double msv);
    // The n/a risk's action: the target population becomes the United States,
    // where its tables give the risk a value (RiskOrRateUsaComputes); else nothing.
    Q_INVOKABLE void switchToUnitedStates();
    // The exposure table: add a row (a copy of the last, or the page's exposure),
    // remove one, change one field ("age_at_exposure", "dose", "unit", "rate",
    // "site", "label"), fill a row's dose and label from the study chosen, read
    // a history file or write one. Each returns why it did nothing, or "".
    Q_INVOKABLE QString addExposure();
    Q_INVOKABLE QString removeExposure(int row);
    Q_INVOKABLE QString setExposureField(int row, const QString &field, const QString &value);
    Q_INVOKABLE QString fillExposureFromStudy(int row);
    Q_INVOKABLE QString loadHistory(const QString &path);
    Q_INVOKABLE QString clearHistory();
    // The date of birth typed (yyyy-mm-dd, empty for none).
    Q_INVOKABLE QString setBirthDateText(const QString &text);
    Q_INVOKABLE QString saveHistory(const QString &path) const;
    // Why the inputs cannot be computed as given (a history that does not
    // read), for the tool's refusal; "" when they can.
    Q_INVOKABLE QString inputProblem() const;
    // The per-sample totals of the history's Monte Carlo ("All cancers (sum of
    // sites)", or the solid sites' with solidOnly), for a cohort summary that
    // sums its persons sample by sample; empty without the Monte Carlo.
    std::vector<double> historySampleTotals(bool solidOnly = false) const;
    // The last history run's Monte Carlo plan and its samples of every site
    // (beir::drawHistorySites' layout), empty without the Monte Carlo: a cohort
    // summary sums them and draws the plan again with shared coefficients.
    const beir::HistoryPlan &historyPlanUsed() const { return m_historyPlan; }
    // Empty unless setKeepsHistorySiteSamples(true): only a cohort summary reads
    // them, and at 10^6 samples they hold 52 MB a person.
    const std::vector<float> &historySiteSamples() const { return m_historySites; }
    static void setKeepsHistorySiteSamples(bool keeps);
    // The exposures the history's figures are computed for.
    std::vector<beir::Exposure> historyExposures() const;
    beir::Person person() const;
    // The age the future risk counts from, into *age; or why the inputs give none.
    QString futureRiskStart(int *age) const;

    // The studies of a category, in list order.
    Q_INVOKABLE QStringList getStudies(int category) const;

    // The value of Method at attained age a, exposure age e and dose D (Sv) for bound ci.
    double riskOrRate(int ci, int a, int e, float dose) const;

public slots:
    void UpdateSex();
    void UpdateIncidence();
    void UpdateMortality();
    void UpdateSurvival();
    void UpdateExpected();
    void UpdateRiskOrRateLow();
    void UpdateRiskOrRatePoint();
    void UpdateRiskOrRateHigh();
    void UpdateParameterRange();
    void UpdateParameterRangeLists();
    void UpdateIncidenceFemaleList();
    void UpdateMortalityFemaleList();
    void UpdateMiRatioFemaleList();
    void UpdateSurvivalFemaleList();
    void UpdateExpectedFemaleList();
    void UpdateIncidenceMaleList();
    void UpdateMortalityMaleList();
    void UpdateMiRatioMaleList();
    void UpdateSurvivalMaleList();
    void UpdateExpectedMaleList();
    void UpdateRiskOrRateLowList();
    void UpdateRiskOrRatePointList();
    void UpdateRiskOrRateHighList();
    void UpdateShownFigures();
    void UpdateUncertainty();
    void UpdateHistory();

private:
    enum MethodText { SHORT_NAME, LONG_NAME, SHORT_UNITS, LONG_UNITS };

    beir::Inputs inputs() const;
    beir::Engine engine() const;
    QString methodText(int cancer, int method, MethodText which) const;
    // The target population's series (incidence, mortality, their ratio, survival,
    // life expectancy; female, then male), as a table and one routine.
    struct TargetSeries;
    static constexpr std::size_t kTargetSeriesCount = 10;
    static const std::array<TargetSeries, kTargetSeriesCount> &targetSeriesTable();
    QList<qreal> targetSeries(const TargetSeries &series) const;
    template <std::size_t Row>
    void updateTargetSeries();
    QList<qreal> riskSeries(int ci) const;
    void updateBound(int ci);
    void updateRiskNote();
    void updateBoundList(int ci);
    void updateOtherBounds(int parameter, int bound);
    void makeConnections();
    beir::Plan uncertaintyPlan(QString *problem, double *point) const;
    void storeUncertainty(const beir::Summary &summary, const QString &note, double point);
    QString writeHistory(const std::vector<beir::Exposure> &exposures);
    // The last history run's per-sample totals: all sites, and the solid ones.
    std::vector<double> m_historyTotals, m_historySolidTotals;
    // A history's Monte Carlo figures, as a run gives them.
    struct HistoryInterval
    {
        QList<qreal> lows, highs;
        double solidLow = std::numeric_limits<double>::quiet_NaN(), solidHigh = solidLow, allLow = solidLow,
               allMedian = solidLow, allHigh = solidLow;
        std::vector<double> totals, solidTotals;
        // The plan and its samples of every site, for a cohort summary.
        beir::HistoryPlan plan;
        std::vector<float> sites;
    };
    static HistoryInterval historyInterval(const beir::HistoryPlan &plan, int level, const std::atomic<bool> *cancel);
    void storeHistoryInterval(const HistoryInterval &interval, const QString &note);
    beir::HistoryPlan m_historyPlan;
    std::vector<float> m_historySites;

    template <typename Slot>
    void wireSharedInputs(Slot slot);
    template <typename Slot>
    void wireParameters(Slot slot, int bound);

    int m_sexBeforeForced = -1; // the user's sex while a sex-specific site overrides it; -1 none
    DoseModel *m_doseModel = nullptr;
    SourceModel *m_sourceModel = nullptr;
    std::unique_ptr<MortalityOrIncidenceModel> m_rates;
    std::unique_ptr<SurvivalOrExpectedModel> m_life;

    // The Monte Carlo runs in the background (the window): the single exposure's
    // and the history's, each delivering only its newest run's figures.
    qm::LatestRunner m_uncertaintyRuns{this};
    qm::LatestRunner m_historyRuns{this};
};
