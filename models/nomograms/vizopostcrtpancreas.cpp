// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/nomograms/vizopostcrtpancreas.h"

#include "core/wire.h"
#include "models/nomograms/survival.h"

#include "core/declared.h"

namespace {

// Computes median and overall survival for three adjuvant arms with a log-normal model: the arms
// share one scale, and XBeta gives each its own mu. The constants in the unnamed namespace
// register the input range, labels and result texts against the class's meta-object during static
// initialization. In a live object, change signals run UpdateResults for the six figures and
// UpdateChartData for the three series. Both depend on the same factor list, so a new model input
// must join it to refresh them.
const bool kDeclaredVizoPostCrtPancreas = qm::declare(VizoPostCrtPancreas::staticMetaObject, {
    {"Years", 1, 3, 1, 0, "y", "Years of survival", {}, {},
     "The number of years the survival is predicted for."},
});

const bool kChoicesVizoPostCrtPancreas = qm::declareChoices(VizoPostCrtPancreas::staticMetaObject, {
    {"DepCombo", {{QStringLiteral("Median survival"), QStringLiteral("m")}, {QStringLiteral("Overall survival"), QStringLiteral("%")}}, {}, nullptr,
     "The survival figure the chart shows: the median survival or the overall survival."},
});

// How the tiles, the report and quillometry-calc --describe show the results.
const bool kResultsVizoPostCrtPancreas = qm::declareResults(VizoPostCrtPancreas::staticMetaObject, vizo::surgeryChemoradiationResults());

} // namespace

VizoPostCrtPancreas::VizoPostCrtPancreas(QObject *parent) : Vizo(parent)
{
    // The model takes no age (the page shows none).
    setAgeRule(false);
    m_DepCombo = Dep::OVERALL_SURVIVAL;
    m_IsMarginsPositive = true;
    m_IsNodePositive = true;
    m_Scale = 0.8640713f;
    SetYears(3);
    SetEnd(36);

    qRegisterMetaType<Dep>();

    // The inputs of the result, which the chart reads as well.
    const auto factors = qm::inputs(&Vizo::AgeChanged, &Vizo::SexChanged, &Vizo::YearsChanged,
                                    &VizoPostCrtPancreas::IsMarginsPositiveChanged,
                                    &VizoPostCrtPancreas::IsNodePositiveChanged);
    setIndepEnds({36});
    qm::wire(this, &VizoPostCrtPancreas::UpdateResults, factors);
    UpdateResults();

    // DepCombo refreshes the chart but not the results, because UpdateResults() computes both the
    // median and the overall figures whatever the choice.
    qm::wire(this, &VizoPostCrtPancreas::UpdateChartData, &Vizo::StartChanged, &Vizo::EndChanged,
             &Vizo::StepSizeChanged, &Vizo::WidthChanged, &VizoPostCrtPancreas::DepComboChanged, factors);
    UpdateChartData();
}

// Sums the main effects and the margin and node interactions with each therapy. With both inputs
// positive, surgery alone gives 3.7378 - 0.5089 - 0.6809 - 0.6332 = 1.9148, a median of
// exp(1.9148), about 6.8 months; chemoradiation adds 0.3038 + 0.1544 + 0.2881 = 0.7463. No term
// covers both therapies together, so set at most one flag.
float VizoPostCrtPancreas::XBeta(bool chemotherapy, bool chemoradiation) const
{
    const float m = m_IsMarginsPositive ? 1.0f : 0.0f;
    const float n = m_IsNodePositive ? 1.0f : 0.0f;
    const float c = chemotherapy ? 1.0f : 0.0f;
    const float r = chemoradiation ? 1.0f : 0.0f;
    float mu = -0.6809f * n;
    mu += 3.7378001f;
    mu += -0.6332f * m;
    // No flag guards this term, so every patient and arm gets it: the constant part of mu is
    // 3.2289.
    mu += -0.5089f;
    mu += 0.5644f * c;
    mu += 0.3038f * r;
    mu += -0.2256f * m * c;
    mu += 0.1544f * m * r;
    mu += -0.1091f * n * c;
    mu += 0.2881f * n * r;
    return mu;
}

void VizoPostCrtPancreas::UpdateResults()
{
    const qint64 horizon = horizonMonths();
    float mu = XBeta(false, false);
    SetMedianSurvivalSurgeryAlone(vizo::LogNormalMedian(mu, m_Scale));
    SetOverallSurvivalSurgeryAlone(100.0f * vizo::LogNormalSurvival(horizon, mu, m_Scale));
    mu = XBeta(true, false);
    SetMedianSurvivalSurgeryChemotherapy(vizo::LogNormalMedian(mu, m_Scale));
    SetOverallSurvivalSurgeryChemotherapy(100.0f * vizo::LogNormalSurvival(horizon, mu, m_Scale));
    mu = XBeta(false, true);
    SetMedianSurvivalSurgeryChemoradiation(vizo::LogNormalMedian(mu, m_Scale));
    SetOverallSurvivalSurgeryChemoradiation(100.0f * vizo::LogNormalSurvival(horizon, mu, m_Scale));
}

void VizoPostCrtPancreas::UpdateChartData()
{
    if (qm::deferredWhileWriting<&VizoPostCrtPancreas::UpdateChartData>(this))
        return;
    const qm::ErrorLinesOnce once;
    // An invalid DepCombo leaves these lists empty, and they are still published below in place of
    // the previous curves.
    std::array<QList<qreal>, 3> series;
    switch (m_DepCombo) {
    // No predictor depends on the age here: each arm's mu, and its median, is taken once.
    case Dep::MEDIAN_SURVIVAL:
        series = armSeriesAtAge(
            vizo::kAdjuvantArms,
            [&](vizo::AdjuvantArm a, int) {
                return float(vizo::LogNormalMedian(XBeta(a.chemotherapy, a.chemoradiation), m_Scale));
            },
            [](float median, int) { return median; });
        break;
    case Dep::OVERALL_SURVIVAL:
        // The first callable fixes mu for an arm; the second turns it into a percentage for each
        // month x.
        series = armSeriesAtAge(
            vizo::kAdjuvantArms, [&](vizo::AdjuvantArm a, int) { return XBeta(a.chemotherapy, a.chemoradiation); },
            [&](float mu, int x) { return 100.0f * vizo::LogNormalSurvival(x, mu, m_Scale); });
        break;
    default:
        qm::errorLine("UpdateChartData(): m_DepCombo is invalid");
        break;
    }
    SetChartData1(series[0]);
    SetChartData2(series[1]);
    SetChartData3(series[2]);
}
