// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/nomograms/vizopostrtoral.h"

#include "core/wire.h"
#include "models/nomograms/survival.h"

#include "core/declared.h"

namespace {

// Computes median and overall survival after surgery, with and without radiation, from a
// log-normal model. XBeta turns the patient's factors, an age and the arm into mu, which is
// combined with the common scale m_Scale. UpdateResults evaluates both arms at the current age and
// stores their differences, while UpdateChartData passes XBeta and the scale to survivalSeries for
// the two curves. The constructor sets defaults first, then wires each slot and calls it once, so
// results and chart exist before any input changes.
const bool kDeclaredVizoPostRtOral = qm::declare(VizoPostRtOral::staticMetaObject, {
    {"Years", 1, 5, 1, 0, "y", "Years of survival", {}, {},
     "The number of years the survival is predicted for."},
});

const bool kChoicesVizoPostRtOral = qm::declareChoices(VizoPostRtOral::staticMetaObject, {
    {"SmokerCombo", {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Unknown")}, {}, nullptr,
     "Whether the patient smokes."},
    {"SiteCombo", {QStringLiteral("Floor of Mouth"), QStringLiteral("Tongue"), QStringLiteral("Other")}, {}, nullptr,
     "The primary tumour's site."},
    {"TumorStageCombo", {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3 or T4")}, {}, nullptr,
     "The primary tumour's T stage."},
    {"NodeStageCombo", {QStringLiteral("N0"), QStringLiteral("N1"), QStringLiteral("N2 or N3")}, {}, nullptr,
     "The regional lymph nodes' N stage."},
    {"DepCombo", {{QStringLiteral("Median survival"), QStringLiteral("m")}, {QStringLiteral("Overall survival"), QStringLiteral("%")}}, {}, nullptr,
     "The survival figure the chart shows: the median survival or the overall survival."},
    {"IndepCombo", {{QStringLiteral("Age"), QStringLiteral("y")}, {QStringLiteral("Months of survival"), QStringLiteral("m")}}, {}, nullptr,
     "The chart's independent variable."},
});

// How the tiles, the report and quillometry-calc --describe show the results.
const bool kResultsVizoPostRtOral = qm::declareResults(VizoPostRtOral::staticMetaObject, vizo::surgeryRadiationResults());

} // namespace

namespace {

constexpr vizo::AgeSpline kAge{35, 54, 64, 79, -0.0147f, 6.043388e-06f, -5.201446e-05f, 6.89635e-05f, -2.299242e-05f};
// Going by the label order, the zero belongs to "No", the second entry; in the other category
// tables here the reference comes first.
constexpr std::array<float, 3> kSmoker{0.0259f, 0.0f, -0.3237f};
constexpr std::array<float, 3> kSite{0.0f, -0.0718f, 0.3165f};
constexpr std::array<float, 3> kTumor{0.0f, -0.4239f, -0.8175f};
constexpr std::array<float, 3> kNode{0.0f, -0.1853f, -1.4347f};
constexpr std::array<float, 3> kNodePort{0.0f, -0.1898f, 0.2293f};

constexpr const char *kNodeInvalid = "XBeta() m_NodeStageCombo is invalid";

// The two arms in series order: surgery alone, then with radiation.
constexpr bool kPort[2] = {false, true};

} // namespace

VizoPostRtOral::VizoPostRtOral(QObject *parent) : Vizo(parent)
{
    m_IsMarginsPositive = true;
    m_IsUndifferentiated = true;
    m_SmokerCombo = Smoker::YES;
    m_SiteCombo = Site::MOUTH_FLOOR;
    m_NodeStageCombo = NodeStage::N1;
    m_TumorStageCombo = TumorStage::T2;
    m_DepCombo = Dep::OVERALL_SURVIVAL;
    m_IndepCombo = Indep::MONTHS;
    // Both slots read the scale, so it has to be set before their first calls further down.
    m_Scale = 1.578066f;
    // The months chart runs to 60 at most: start within it, as the page always showed.
    SetEnd(60);

    qRegisterMetaType<Smoker>();
    qRegisterMetaType<Site>();
    qRegisterMetaType<TumorStage>();
    qRegisterMetaType<NodeStage>();
    qRegisterMetaType<Dep>();
    qRegisterMetaType<Indep>();

    // The inputs of the result, which the chart reads as well.
    const auto factors = qm::inputs(&Vizo::AgeChanged, &Vizo::SexChanged, &Vizo::YearsChanged,
                                    &VizoPostRtOral::IsMarginsPositiveChanged,
                                    &VizoPostRtOral::IsUndifferentiatedChanged, &VizoPostRtOral::SmokerComboChanged,
                                    &VizoPostRtOral::SiteComboChanged, &VizoPostRtOral::NodeStageComboChanged,
                                    &VizoPostRtOral::TumorStageComboChanged);
    // The ends pair with the age and months choices in that order. The 60 months match the longest
    // horizon Years allows, 5 years.
    setIndepEnds({100, 60});
    qm::wire(this, &VizoPostRtOral::UpdateResults, factors);
    UpdateResults();

    // The chart listens to the axis settings and both chart choices on top of the factors; none of
    // those enter UpdateResults(), so they do not rerun it.
    qm::wire(this, &VizoPostRtOral::UpdateChartData, &Vizo::StartChanged, &Vizo::EndChanged, &Vizo::StepSizeChanged,
             &Vizo::WidthChanged, &VizoPostRtOral::DepComboChanged, &VizoPostRtOral::IndepComboChanged, factors);
    UpdateChartData();
}

// Builds mu, the logarithm of the median in months, so negative terms shorten survival. Leaving
// out age and sex, the constructor's defaults give 6.0387 - 0.7379 - 0.0992 + 0.0259 - 0.4239 -
// 0.1853 = 4.6183 for surgery alone.
float VizoPostRtOral::XBeta(bool port, int age) const
{
    float mu = 6.0387f;
    mu += vizo::SplineValue(kAge, age);
    mu += m_Sex == Enum::MALE ? -0.3331f : 0.0f;
    mu += m_IsMarginsPositive ? -0.7379f : 0.0f;
    mu += m_IsUndifferentiated ? -0.0992f : 0.0f;
    mu += vizo::CategoryTerm(m_SmokerCombo, kSmoker, "XBeta() m_SmokerCombo is invalid");
    mu += vizo::CategoryTerm(m_SiteCombo, kSite, "XBeta() m_SiteCombo is invalid");
    mu += vizo::CategoryTerm(m_TumorStageCombo, kTumor, "XBeta() m_TumorStageCombo is invalid");
    mu += vizo::CategoryTerm(m_NodeStageCombo, kNode, kNodeInvalid);
    // Both constants apply to every patient in the radiation arm, 0.5067 together, and the node
    // stage then adjusts them: N0 keeps 0.5067, N1 gets 0.3169 and N2 or N3 gets 0.736. The median
    // is thus multiplied by about 1.66, 1.37 or 2.09.
    if (port) {
        mu += 0.0585f;
        mu += 0.4482f;
        mu += vizo::CategoryTerm(m_NodeStageCombo, kNodePort, kNodeInvalid);
    }
    return mu;
}

void VizoPostRtOral::UpdateResults()
{
    const qint64 horizon = horizonMonths();
    float mu = XBeta(false, m_Age);
    SetMedianSurvivalSurgeryAlone(vizo::LogNormalMedian(mu, m_Scale));
    // Log-normal survival at month t is 1 - Phi((ln t - mu) / scale), a fraction that equals one
    // half at t = exp(mu); the factor of 100 makes it a percentage.
    SetOverallSurvivalSurgeryAlone(100.0f * vizo::LogNormalSurvival(horizon, mu, m_Scale));
    mu = XBeta(true, m_Age);
    SetMedianSurvivalSurgeryRadiation(vizo::LogNormalMedian(mu, m_Scale));
    SetOverallSurvivalSurgeryRadiation(100.0f * vizo::LogNormalSurvival(horizon, mu, m_Scale));
    // Computed last because both operands are results stored just above; swapping them would flip
    // the sign of the benefit.
    SetMedianSurvivalDiff(m_MedianSurvivalSurgeryRadiation - m_MedianSurvivalSurgeryAlone);
    SetOverallSurvivalDiff(m_OverallSurvivalSurgeryRadiation - m_OverallSurvivalSurgeryAlone);
}

void VizoPostRtOral::UpdateChartData()
{
    if (qm::deferredWhileWriting<&VizoPostRtOral::UpdateChartData>(this))
        return;
    const qm::ErrorLinesOnce once;
    // LogNormalModel takes mu directly, so the callable returns XBeta() without exponentiating it.
    // The scale goes in through the model and is the same for both arms and every age.
    const auto series = survivalSeries(kPort, m_DepCombo, m_IndepCombo, vizo::LogNormalModel{m_Scale},
                                       [&](bool port, int age) { return XBeta(port, age); },
                                       "VizoPostRtOral::UpdateChartData(): m_DepCombo is invalid",
                                       "VizoPostRtOral::UpdateChartData(): m_IndepCombo is invalid");
    // kPort fixes the meaning of the indexes: series 0 is surgery alone and series 1 adds
    // radiation, so reordering it would swap the curves.
    SetChartData1(series[0]);
    SetChartData2(series[1]);
}
