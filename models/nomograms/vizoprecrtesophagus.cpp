// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/nomograms/vizoprecrtesophagus.h"

#include "core/wire.h"
#include "models/nomograms/survival.h"

#include <algorithm>

#include "core/declared.h"

namespace {

// Predicts survival after esophageal cancer surgery with and without prior chemoradiation, and the
// difference between the two arms. The inputs become a location mu in XBeta, which the
// log-logistic functions turn, with the shared m_Scale, into a median and a survival percentage.
// UpdateResults does this at one point for the tiles, UpdateChartData along an axis of ages or
// node counts, so both rest on the same formula. The constructor sets the defaults and the scale
// before it wires and runs either. The declarations of ranges, labels and results run during
// static initialization, their bools existing only to make the calls.
const bool kDeclaredVizoPreCrtEsophagus = qm::declare(VizoPreCrtEsophagus::staticMetaObject, {
    {"Years", 1, 20, 1, 0, "y", "Years of survival", {}, {},
     "The number of years the survival is predicted for."},
    {"Nodes", 0, 100, 1, 0, "", "# Lymph nodes harvested", {}, {}, "The number of lymph nodes harvested at surgery."},
});

// The labels stand in the order of the enum values, T1 = 0 to T4 = 3 for instance, so a reordered
// enum needs its labels reordered too.
const bool kChoicesVizoPreCrtEsophagus = qm::declareChoices(VizoPreCrtEsophagus::staticMetaObject, {
    {"HistologyCombo", {QStringLiteral("Adenocarcinoma"), QStringLiteral("Squamous Cell Carcinoma")}, {}, nullptr,
     "The tumour's histology."},
    {"TumorStageCombo", {QStringLiteral("T1: Invades lamina propria, muscularis mucosa, or submucosa"), QStringLiteral("T2: Invades muscularis propria"), QStringLiteral("T3: Invades adventitia"), QStringLiteral("T4: Direct invasion into adjacent structures")}, {}, nullptr,
     "The primary tumour's T stage."},
    {"NodeStageCombo", {QStringLiteral("N0: no positive lymph nodes"), QStringLiteral("N1: 1-2 positive lymph nodes"), QStringLiteral("N2: 3-6 positive lymph nodes"), QStringLiteral("N3: 7 or more positive lymph nodes")}, {}, nullptr,
     "The regional lymph nodes' N stage."},
    {"DepCombo", {{QStringLiteral("Median survival"), QStringLiteral("m")}, {QStringLiteral("Overall survival"), QStringLiteral("%")}}, {}, nullptr,
     "The survival figure the chart shows: the median survival or the overall survival."},
    {"IndepCombo", {{QStringLiteral("Age"), QStringLiteral("y")}, QStringLiteral("# Lymph nodes harvested")}, {}, nullptr,
     "The chart's independent variable."},
});

// How the tiles, the report and quillometry-calc --describe show the results.
const bool kResultsVizoPreCrtEsophagus = qm::declareResults(VizoPreCrtEsophagus::staticMetaObject, {
    {"MedianSurvivalSurgeryAlone", "Median survival Surgery alone", "m", 0,
     "The median survival, in months, after surgery alone.", qm::Digits::Fixed},
    {"MedianSurvivalCrtSurgery", "Median survival CRT + Surgery", "m", 0,
     "The median survival, in months, after chemoradiation followed by surgery.", qm::Digits::Fixed},
    {"OverallSurvivalSurgeryAlone", "$Years-year overall survival Surgery alone", "%", 3,
     "The probability of surviving the given years after surgery alone."},
    {"OverallSurvivalCrtSurgery", "$Years-year overall survival CRT + Surgery", "%", 3,
     "The probability of surviving the given years after chemoradiation followed by surgery."},
    // The page's net benefit, with the decimals it shows.
    {"MedianSurvivalDiff", "Median survival Net benefit", "m", 0,
     "The median survival, in months, after chemoradiation followed by surgery less that after surgery alone.", qm::Digits::Fixed},
    {"OverallSurvivalDiff", "$Years-year overall survival Net benefit", "%", 2,
     "The probability of surviving the given years after chemoradiation followed by surgery less that after surgery alone, in percentage points.", qm::Digits::Fixed},
});

} // namespace

namespace {

// The last four numbers sum to zero, and so do their products with the ages 65, 69, 74 and 82, to
// rounding. That is the condition for a restricted cubic spline to run straight past its last
// knot, so none of them can be changed alone.
constexpr vizo::AgeSpline kAge{65, 69, 74, 82, -0.031f, -0.0010411765f, 0.0027889274f, -0.0023195068f, 0.0005717561f};
// Indexed by the TumorStage value, with T1 as the zero reference.
constexpr std::array<float, 4> kTumor{0.0f, -0.3188f, -0.8054f, -1.1091f};
constexpr std::array<float, 4> kTumorCrt{0.0f, 0.5523f, 0.6674f, 1.2559f};
constexpr std::array<float, 4> kNode{0.0f, -0.7019f, -0.9804f, -1.2394f};
// Not monotonic: N1 gains more from chemoradiation (0.9149) than N2 or N3.
constexpr std::array<float, 4> kNodeCrt{0.0f, 0.9149f, 0.3996f, 0.4749f};

constexpr const char *kTumorInvalid = "XBeta() m_TumorStageCombo is invalid";
constexpr const char *kNodeInvalid = "XBeta() m_NodeStageCombo is invalid";

// The two arms in series order: surgery alone, then chemoradiation and surgery.
constexpr bool kCrt[2] = {false, true};

} // namespace

VizoPreCrtEsophagus::VizoPreCrtEsophagus(QObject *parent) : Vizo(parent)
{
    // Its age term is held at 65 below 65 (std::max(age, 65) below).
    setAgeRule(true, 65);
    // The members are assigned directly, so no change signal is emitted here and the first update
    // has to be called by hand below.
    m_HistologyCombo = Histology::SQUAMOUS;
    m_TumorStageCombo = TumorStage::T3;
    m_NodeStageCombo = NodeStage::N3;
    m_Nodes = 10;
    m_DepCombo = Dep::OVERALL_SURVIVAL;
    m_IndepCombo = Indep::NODES;
    // The header gives m_Scale no initial value, so this must come before the first UpdateResults.
    m_Scale = 0.5959491f;

    qRegisterMetaType<Histology>();
    qRegisterMetaType<TumorStage>();
    qRegisterMetaType<NodeStage>();
    qRegisterMetaType<Dep>();
    qRegisterMetaType<Indep>();

    // The inputs of the result, which the chart reads as well.
    const auto factors = qm::inputs(&Vizo::AgeChanged, &Vizo::SexChanged, &Vizo::YearsChanged,
                                    &VizoPreCrtEsophagus::HistologyComboChanged,
                                    &VizoPreCrtEsophagus::TumorStageComboChanged,
                                    &VizoPreCrtEsophagus::NodeStageComboChanged,
                                    &VizoPreCrtEsophagus::NodesChanged);
    setIndepEnds({100}, false);
    qm::wire(this, &VizoPreCrtEsophagus::UpdateResults, factors);
    // Fills the results from the defaults; without it they would wait for the first change of an
    // input.
    UpdateResults();

    // The axis settings and the two chart choices appear only here, because they change the curves
    // but not the results.
    qm::wire(this, &VizoPreCrtEsophagus::UpdateChartData, &Vizo::StartChanged, &Vizo::EndChanged,
             &Vizo::StepSizeChanged, &Vizo::WidthChanged, &VizoPreCrtEsophagus::DepComboChanged,
             &VizoPreCrtEsophagus::IndepComboChanged, factors);
    UpdateChartData();
}

// Holding the age at 65 makes the ages 40 and 65 give the same mu, so a chart over age is flat up
// to 65.
float VizoPreCrtEsophagus::XBeta(bool crt, int age, int nodes) const
{
    return XBetaWithAgeTerm(crt, vizo::SplineValue(kAge, std::max(age, 65)), nodes);
}

// Sums the log-time terms of one patient and arm; a higher mu means longer survival. The age term
// must come from an age already held at 65 or above, since nothing here checks it.
float VizoPreCrtEsophagus::XBetaWithAgeTerm(bool crt, float ageTerm, int nodes) const
{
    // A T1 tumour with N1 nodes is staged as T2 in every T term.
    TumorStage tumor = m_TumorStageCombo;
    // Only the local copy changes, so the user's choice stays T1. T1 N1 adds -0.3188 - 0.7019 =
    // -1.0207 for surgery alone, while T1 with N2 keeps a T term of 0.
    if (tumor == TumorStage::T1 && m_NodeStageCombo == NodeStage::N1)
        tumor = TumorStage::T2;

    // The reference is adenocarcinoma, T1 N0, no nodes harvested and a sex other than female; the
    // terms below shift mu from there.
    float mu = 6.45f;
    mu += ageTerm;
    mu += m_Sex == Enum::FEMALE ? 0.3055f : 0.0f;
    mu += m_HistologyCombo == Histology::SQUAMOUS ? -0.2701f : 0.0f;
    mu += vizo::CategoryTerm(tumor, kTumor, kTumorInvalid);
    mu += vizo::CategoryTerm(m_NodeStageCombo, kNode, kNodeInvalid);
    mu += 0.0286f * float(nodes);
    if (crt) {
        // Chemoradiation also lowers the gain per harvested node, from 0.0286 to 0.0119. For T3 N3
        // with 10 nodes withCrt is -0.8059 - 0.167 + 0.6674 + 0.4749 = 0.1694, a benefit; with 21
        // nodes it is -0.0143, a loss.
        float withCrt = -0.8059f - 0.0167f * float(nodes);
        // Takes the restaged tumor as well, so that both arms describe the same T1 N1 patient as
        // T2.
        withCrt += vizo::CategoryTerm(tumor, kTumorCrt, kTumorInvalid);
        withCrt += vizo::CategoryTerm(m_NodeStageCombo, kNodeCrt, kNodeInvalid);
        mu += withCrt;
    }
    return mu;
}

// Computes both arms at the current inputs, reusing mu for the second. Survival is a fraction
// scaled to percent, so its difference is in percentage points.
void VizoPreCrtEsophagus::UpdateResults()
{
    const qint64 horizon = horizonMonths();
    float mu = XBeta(false, m_Age, m_Nodes);
    SetMedianSurvivalSurgeryAlone(vizo::LogLogisticMedian(mu, m_Scale));
    SetOverallSurvivalSurgeryAlone(100.0f * vizo::LogLogisticSurvival(horizon, mu, m_Scale));
    mu = XBeta(true, m_Age, m_Nodes);
    SetMedianSurvivalCrtSurgery(vizo::LogLogisticMedian(mu, m_Scale));
    SetOverallSurvivalCrtSurgery(100.0f * vizo::LogLogisticSurvival(horizon, mu, m_Scale));
    // The differences read the stored members, so they must follow the four setters above; a
    // positive value favours chemoradiation.
    SetMedianSurvivalDiff(m_MedianSurvivalCrtSurgery - m_MedianSurvivalSurgeryAlone);
    SetOverallSurvivalDiff(m_OverallSurvivalCrtSurgery - m_OverallSurvivalSurgeryAlone);
}

// Rebuilds both curves from scratch for the chosen figure and axis, leaving the current ones in
// place if the update is deferred.
void VizoPreCrtEsophagus::UpdateChartData()
{
    if (qm::deferredWhileWriting<&VizoPreCrtEsophagus::UpdateChartData>(this))
        return;
    const qm::ErrorLinesOnce once;
    std::array<QList<qreal>, 2> series;
    // Evaluates one formula for both arms over the axis; kCrt's order puts surgery alone in
    // series[0].
    auto plot = [&](auto value) { series = armSeries(kCrt, value); };
    const qint64 horizon = horizonMonths();
    // Over the nodes the age term is the same at every point.
    const float ageTerm = m_IndepCombo == Indep::NODES ? vizo::SplineValue(kAge, std::max(m_Age, 65)) : 0.0f;
    switch (m_DepCombo) {
    case Dep::MEDIAN_SURVIVAL:
        // The median does not depend on the horizon, so a change of Years redraws these curves
        // unchanged.
        switch (m_IndepCombo) {
        case Indep::AGE:
            plot([&](bool q, int x) { return float(vizo::LogLogisticMedian(XBeta(q, x, m_Nodes), m_Scale)); });
            break;
        case Indep::NODES:
            // Here x is the node count and replaces m_Nodes, while the age term computed once
            // above is reused.
            plot([&](bool q, int x) {
                return float(vizo::LogLogisticMedian(XBetaWithAgeTerm(q, ageTerm, x), m_Scale));
            });
            break;
        default:
            break;
        }
        break;
    case Dep::OVERALL_SURVIVAL:
        switch (m_IndepCombo) {
        case Indep::AGE:
            plot([&](bool q, int x) {
                return 100.0f * vizo::LogLogisticSurvival(horizon, XBeta(q, x, m_Nodes), m_Scale);
            });
            break;
        case Indep::NODES:
            plot([&](bool q, int x) {
                return 100.0f * vizo::LogLogisticSurvival(horizon, XBetaWithAgeTerm(q, ageTerm, x), m_Scale);
            });
            break;
        default:
            qm::errorLine("UpdateChartData(): m_IndepCombo is invalid");
            break;
        }
        break;
    default:
        qm::errorLine("UpdateChartData(): m_DepCombo is invalid");
        break;
    }
    // After an invalid choice both series are still empty, so the chart is cleared instead of
    // keeping curves that no longer match the inputs.
    SetChartData1(series[0]);
    SetChartData2(series[1]);
}
