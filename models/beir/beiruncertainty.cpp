// Beir's Monte Carlo uncertainty of the single exposure: the plan from the
// inputs, the run (inside the write, or in the background through the object's
// qm::LatestRunner) and the figures and histogram it stores.
#include "models/beir/beir.h"

#include "core/utils.h"

#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One setting shared by every Beir object. It starts as false, so a run finishes inside the write
// unless setRunsInBackground is called.
std::atomic<bool> g_runsInBackground{false};

// Draws the samples and condenses them. A null cancel means the run cannot be stopped; a cancelled
// or empty run gives a default Summary, whose empty counts storeUncertainty takes as no result.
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
    // The callback that stores a run's result captures this, so both runners must have ended
    // before the members are destroyed.
    m_uncertaintyRuns.stop();
    m_historyRuns.stop();
}

void Beir::setRunsInBackground(bool background)
{
    // Read at the next UpdateUncertainty; a run already under way carries on as it was started.
    g_runsInBackground = background;
}

bool Beir::runsInBackground()
{
    return g_runsInBackground;
}

// Turns the current inputs into a plan that runPlan can use without this object. On failure
// problem is set and the returned plan is only partly filled, so it must not be run. On success
// problem is left alone, so the caller has to pass it in empty. The checks run in order, and the
// first that fails supplies the note.
beir::Plan Beir::uncertaintyPlan(QString *problem, double *point) const
{
    beir::Plan plan;
    *point = kNaN;
    // The plan's basic settings are copied before any check; the ranges are tested below.
    plan.samples = m_UncertaintySamples;
    plan.seed = static_cast<std::uint32_t>(m_UncertaintySeed);
    plan.level = m_UncertaintyLevel;
    plan.leukemia = m_Cancer == BeirEnum::LEUKEMIA;
    const auto fail = [&](const QString &why) {
        *problem = why;
        return plan;
    };
    if (!m_UncertaintyEnabled)
        return fail(QStringLiteral("n/a: the Monte Carlo uncertainty is switched off"));
    if (m_UncertaintySamples < 100 || m_UncertaintySamples > 1000000)
        return fail(QStringLiteral("n/a: the Monte Carlo needs 100 to 1,000,000 samples"));
    if (m_UncertaintyLevel != LEVEL_90 && m_UncertaintyLevel != LEVEL_95)
        return fail(QStringLiteral("n/a: the uncertainty interval's level is 90 or 95 %"));
    const int method = m_Method;
    if (!isLifetime(method) && method != BeirEnum::DLAR_DY)
        return fail(QStringLiteral("n/a: the Monte Carlo interval is given for lifetime and yearly risks "
                                   "(LAR, LAR_ERR, LAR_EAR, LARY, dLAR/dY), not for ERR or EAR"));
    // Runs after the write, when the point estimate (and its note) are current.
    const double risk = m_RiskOrRatePoint;
    // The estimate's own note, if it has one, says more than a general text, so it is passed on.
    if (!std::isfinite(risk))
        return fail(m_RiskOrRateNote.isEmpty() ? QStringLiteral("n/a: the point estimate is n/a") : m_RiskOrRateNote);
    *point = risk;

    plan.dose.kind = m_DoseDistribution;
    plan.dose.dose = m_Dose;
    // Division by 1000 brings the spread and the limits to the unit of m_Dose: 50 becomes 0.05.
    plan.dose.sd = double(m_DoseSdMsv) / 1000;
    plan.dose.gsd = m_DoseGsd;
    plan.dose.min = double(m_DoseMinMsv) / 1000;
    plan.dose.max = double(m_DoseMaxMsv) / 1000;
    // An empty string, not a null pointer, means that the spread is usable; hence the test of the
    // first character.
    if (const char *why = beir::doseSpreadProblem(plan.dose); *why)
        return fail(QString::fromUtf8(why));
    // For leukemia the DDREF stays fixed even when its uncertainty is switched on, and the check
    // of its spread is then skipped.
    plan.uncertainDdref = m_UncertainDdref && !plan.leukemia;
    // Written as a negated condition so that NaN fails too: every comparison with NaN is false.
    if (plan.uncertainDdref && !(m_DdrefGsd >= 1 && std::isfinite(m_DdrefGsd) && m_Ddref > 0))
        return fail(QStringLiteral("n/a: the DDREF's geometric SD must be 1 or more, the DDREF above 0"));
    plan.ddref = m_Ddref;
    plan.ddrefGsd = m_DdrefGsd;
    plan.refDdref = m_Ddref;
    plan.uncertainCoefficients = m_UncertainCoefficients;
    plan.thetaErr = m_ThetaErrPoint;
    plan.thetaEar = m_ThetaEarPoint;

    // The betas of the sex the site is evaluated for.
    const int forced = beir::forcedSex(m_Cancer);
    // A negative forcedSex leaves the choice to m_Sex. The same flag picks the betas read here and
    // those overwritten in the loop below; the two must agree.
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
    // With a beta of 0.3 the reference is 0.3 and the fixed factor 1; with a beta of 0 they are 1
    // and 0, so the zero is not lost behind the substitute reference.
    plan.refErr = usable(err.point) ? err.point : 1.0;
    plan.refEar = usable(ear.point) ? ear.point : 1.0;
    plan.fixedErr = usable(err.point) ? 1.0 : 0.0;
    plan.fixedEar = usable(ear.point) ? 1.0 : 0.0;
    plan.refDose = usable(m_Dose) ? double(m_Dose) : 1.0;

    const float w = m_W;
    // One term of the risk: its weight in the sum, the powers of the two betas in it, and the
    // method and w it is evaluated with.
    struct Part
    {
        double weight, errPower, earPower;
        int method;
        float w;
    };
    std::vector<Part> parts;
    // A pure model needs one part. With w = 0.7 the arithmetic scale gives two, 0.7 of the risk at
    // w = 1 and 0.3 of that at w = 0; otherwise a single part has the powers 0.7 and 0.3. Taking w
    // of exactly 1 or 0 first keeps out a part of weight 0, which could still fail the plan by
    // being n/a.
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
        // A fresh copy for each part, so the members and the other parts never see the reference
        // betas put in here.
        beir::Inputs in = inputs();
        in.method = part.method;
        in.w = part.w;
        (female ? in.betaFemaleErr : in.betaMaleErr).point = static_cast<float>(plan.refErr);
        (female ? in.betaFemaleEar : in.betaMaleEar).point = static_cast<float>(plan.refEar);
        const double scale = beir::Engine(in, *m_rates, *m_life)
                                 .riskOrRate(POINT, m_Age, m_AgeE, static_cast<float>(plan.refDose));
        if (!std::isfinite(scale))
            return fail(QStringLiteral("n/a: a model this risk combines is n/a"));
        // The weight is folded into the scale: a weight of 0.7 and a risk of 0.02 give 0.014.
        plan.components.push_back({part.weight * scale, part.errPower, part.earPower});
    }
    return plan;
}

void Beir::storeUncertainty(const beir::Summary &summary, const QString &note, double point)
{
    // An empty summary clears the old result: the four figures become NaN and, as the loops do not
    // run, all the lists become empty.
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
        tallest = std::max(tallest, c);
    }
    for (double e : summary.edges)
        edges << e;
    const int bins = counts.size();
    // The interval's limits are bin edges: the marked bins are the first and the
    // last inside the interval, whose outer edges are the limits.
    const int lowBin = beir::binOf(summary, summary.low), pointBin = beir::binOf(summary, point);
    // A limit lying on an edge can be placed in the bin that starts there. With edges 0, 1, 2, 3
    // and a high limit of 2, bin 2 is stepped back to bin 1, which ends at 2. The first condition
    // keeps the high mark from falling below the low one.
    int highBin = beir::binOf(summary, summary.high);
    if (highBin > lowBin && edges.value(highBin) == summary.high)
        --highBin;
    for (int i = 0; i < bins; ++i) {
        // Each label is the middle of its bin, 0.3 for edges 0.2 and 0.4. Reading edges[i + 1]
        // needs one more edge than there are counts.
        labels << Utils::setPrecision(float((edges[i] + edges[i + 1]) / 2), 100, 6);
        // Marks are as high as the tallest bin; NaN in the other places means no mark.
        limits << (i == lowBin || i == highBin ? tallest : kNaN);
        marks << (i == pointBin ? tallest : kNaN);
    }
    SetUncertaintyHistogram(counts);
    SetUncertaintyHistogramEdges(edges);
    SetUncertaintyHistogramLabels(labels);
    SetUncertaintyLimitList(limits);
    SetUncertaintyPointList(marks);
}

void Beir::UpdateUncertainty()
{
    // During a write the work is put off, so several changed inputs do not each start a run from
    // half-updated figures.
    if (qm::deferredWhileWriting<&Beir::UpdateUncertainty>(this))
        return;
    // A newer input makes every run under way stale (the history's have their own).
    m_uncertaintyRuns.supersede();

    QString problem;
    double point = kNaN;
    const beir::Plan plan = uncertaintyPlan(&problem, &point);
    // A problem is stored at once with an empty summary. Without one, and with background runs
    // off, the samples are drawn here and the call returns when the result is stored.
    if (!problem.isEmpty() || !runsInBackground()) {
        SetUncertaintyRunning(false);
        storeUncertainty(problem.isEmpty() ? runPlan(plan, nullptr) : beir::Summary{}, problem, point);
        return;
    }

    // Nothing of the old inputs stays on show while the new run is under way.
    storeUncertainty(beir::Summary{}, QString(), kNaN);
    SetUncertaintyRunning(true);
    // The plan is captured by value, so later changes of the inputs cannot reach the run. The
    // point is captured as well, so the histogram's mark belongs to the same inputs as the
    // samples.
    m_uncertaintyRuns.start([plan](const std::atomic<bool> *cancel) { return runPlan(plan, cancel); },
                            [this, point](const beir::Summary &summary) {
                                // The result is stored before the flag drops, so whoever waits for
                                // the flag finds the new figures.
                                storeUncertainty(summary, QString(), point);
                                SetUncertaintyRunning(false);
                            });
}

