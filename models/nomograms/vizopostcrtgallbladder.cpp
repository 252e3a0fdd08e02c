// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/nomograms/vizopostcrtgallbladder.h"

#include "core/wire.h"
#include "models/nomograms/survival.h"

#include <algorithm>

#include "core/declared.h"

namespace {

// Predicts median survival in months and overall survival in percent after gallbladder surgery,
// for surgery alone, with chemotherapy and with chemoradiation. XBeta builds the location mu of a
// log-normal survival time for one arm; m_Scale is the spread all arms share. UpdateResults
// evaluates the three arms at the current age and horizon, while UpdateChartData hands XBeta to
// the base class's survivalSeries, which sweeps age or months. The constructor connects both to
// their inputs after setting the defaults, then runs each once.
const bool kDeclaredVizoPostCrtGallbladder = qm::declare(VizoPostCrtGallbladder::staticMetaObject, {
    {"Years", 1, 10, 1, 0, "y", "Years of survival", {}, {},
     "The number of years the survival is predicted for."},
});

const bool kChoicesVizoPostCrtGallbladder = qm::declareChoices(VizoPostCrtGallbladder::staticMetaObject, {
    {"RaceCombo", {QStringLiteral("White"), QStringLiteral("Black"), QStringLiteral("Asian or Pacific Islander")}, {}, nullptr,
     "The patient's race, as the nomogram's source records it."},
    {"TumorStageCombo", {QStringLiteral("T1: localized (lamina propria or muscular layer)"), QStringLiteral("T2: perimuscular connective tissue"), QStringLiteral("T3: serosa, liver, or 1 of (EHBD, duodenum, pancreas, stomach, colon)"), QStringLiteral("T4: > 1 of (EHBD, duodenum, pancreas, stomach, colon) or PV or HA")}, {}, nullptr,
     "The primary tumour's T stage."},
    {"NodeStageCombo", {QStringLiteral("N0: no positive lymph nodes"), QStringLiteral("N1: cystic duct, CBD, hepatic artery, or portal vein LNs"), QStringLiteral("N2: para-aortic, pericaval, SMA, or celiac artery LNs"), QStringLiteral("Unknown")}, {}, nullptr,
     "The regional lymph nodes' N stage."},
    {"DepCombo", {{QStringLiteral("Median survival"), QStringLiteral("m")}, {QStringLiteral("Overall survival"), QStringLiteral("%")}}, {}, nullptr,
     "The survival figure the chart shows: the median survival or the overall survival."},
    {"IndepCombo", {{QStringLiteral("Age"), QStringLiteral("y")}, {QStringLiteral("Months of survival"), QStringLiteral("m")}}, {}, nullptr,
     "The chart's independent variable."},
});

// How the tiles, the report and quillometry-calc --describe show the results.
const bool kResultsVizoPostCrtGallbladder = qm::declareResults(VizoPostCrtGallbladder::staticMetaObject, vizo::surgeryChemoradiationResults());

} // namespace

namespace {

// The last four coefficients sum to zero, as do their products with 66, 74, 81 and 91, the
// condition for a cubic spline to be linear beyond its last knot; keep them together.
constexpr vizo::AgeSpline kAge{66, 74, 81, 91, 0.0323f, -0.00029264f, 0.00079232f, -0.000615344f, 0.000115664f};
// These terms shift the logarithm of the survival time, so the sign reads opposite to a hazard
// model: negative means shorter survival. As a log-normal median is exp(mu), -0.3721 multiplies it
// by about 0.69.
constexpr std::array<float, 3> kRace{0.0f, -0.3721f, -0.3503f};
constexpr std::array<float, 4> kTumor{0.0f, -0.3442f, -1.1097f, -1.8108f};
// Added to the chemotherapy term only in that arm. The values grow from T1 to T4, so the predicted
// gain from treatment grows with the T stage.
constexpr std::array<float, 4> kTumorChemotherapy{0.0f, 0.26f, 0.4973f, 0.7656f};
constexpr std::array<float, 4> kTumorChemoradiation{0.0f, 0.7886f, 0.8919f, 1.2876f};
// N1 and N2 share their value here and in both treatment tables below. The two therefore differ
// only for a T1 tumour, which XBeta raises to T2 when the nodes are N1.
constexpr std::array<float, 4> kNode{0.0f, -0.5814f, -0.5814f, -0.2965f};
constexpr std::array<float, 4> kNodeChemotherapy{0.0f, 0.4993f, 0.4993f, 0.0269f};
constexpr std::array<float, 4> kNodeChemoradiation{0.0f, 0.806f, 0.806f, 0.4845f};

// Shared texts, because XBeta looks up the T and the N stage in three tables each.
constexpr const char *kTumorInvalid = "XBeta() m_TumorStageCombo is invalid";
constexpr const char *kNodeInvalid = "XBeta() m_NodeStageCombo is invalid";

} // namespace

VizoPostCrtGallbladder::VizoPostCrtGallbladder(QObject *parent) : Vizo(parent)
{
    // Its age term is held at 65 below 65 (std::max(age, 65) below).
    setAgeRule(true, 65);
    m_RaceCombo = Race::WHITE;
    m_TumorStageCombo = TumorStage::T3;
    m_NodeStageCombo = NodeStage::N2;
    m_DepCombo = Dep::OVERALL_SURVIVAL;
    m_IndepCombo = Indep::MONTHS;
    // Used for the results and the chart alike, so that both describe the same distribution.
    m_Scale = 1.122659f;
    SetEnd(120);

    qRegisterMetaType<Race>();
    qRegisterMetaType<TumorStage>();
    qRegisterMetaType<NodeStage>();
    qRegisterMetaType<Dep>();
    qRegisterMetaType<Indep>();

    // The inputs of the result, which the chart reads as well.
    const auto factors = qm::inputs(&Vizo::AgeChanged, &Vizo::SexChanged, &Vizo::YearsChanged,
                                    &VizoPostCrtGallbladder::RaceComboChanged,
                                    &VizoPostCrtGallbladder::TumorStageComboChanged,
                                    &VizoPostCrtGallbladder::NodeStageComboChanged);
    // Age runs to 100; the months run to 120, which is the declared maximum of 10 years.
    setIndepEnds({100, 120});
    qm::wire(this, &VizoPostCrtGallbladder::UpdateResults, factors);
    UpdateResults();

    // DepCombo and IndepCombo choose only what the chart shows, so they trigger this update and
    // not the results.
    qm::wire(this, &VizoPostCrtGallbladder::UpdateChartData, &Vizo::StartChanged, &Vizo::EndChanged,
             &Vizo::StepSizeChanged, &Vizo::WidthChanged, &VizoPostCrtGallbladder::DepComboChanged,
             &VizoPostCrtGallbladder::IndepComboChanged, factors);
    UpdateChartData();
}

float VizoPostCrtGallbladder::XBeta(bool chemotherapy, bool chemoradiation, int age) const
{
    // A T1 tumour with N1 nodes is staged as T2 in every T term.
    TumorStage tumor = m_TumorStageCombo;
    // The change is made on a local copy before any T term is read, so the user's choice stays as
    // entered and the base and treatment tables see the same stage.
    if (tumor == TumorStage::T1 && m_NodeStageCombo == NodeStage::N1)
        tumor = TumorStage::T2;

    // The floor has to equal the one given to setAgeRule in the constructor, or the age warning
    // would no longer match the calculation. A patient of 50 gets the same mu as one of 65.
    float mu = vizo::SplineValue(kAge, std::max(age, 65));
    mu += 1.6462f;
    mu += m_Sex == Enum::MALE ? -0.149f : 0.0f;
    mu += vizo::CategoryTerm(m_RaceCombo, kRace, "XBeta() m_RaceCombo is invalid");
    mu += vizo::CategoryTerm(tumor, kTumor, kTumorInvalid);
    mu += vizo::CategoryTerm(m_NodeStageCombo, kNode, kNodeInvalid);
    // The treatment's own term is negative and holds for T1 N0; the stage terms below offset it.
    // For T3 N2, chemotherapy adds -0.5341 + 0.4973 + 0.4993 = 0.4625, a median about 1.59 times
    // that of surgery alone, and chemoradiation -0.5522 + 0.8919 + 0.806 = 1.1457, about 3.14
    // times.
    if (chemotherapy)
        mu += -0.5341f;
    if (chemoradiation)
        mu += -0.5522f;
    if (chemotherapy)
        mu += vizo::CategoryTerm(tumor, kTumorChemotherapy, kTumorInvalid);
    if (chemoradiation)
        mu += vizo::CategoryTerm(tumor, kTumorChemoradiation, kTumorInvalid);
    if (chemotherapy)
        mu += vizo::CategoryTerm(m_NodeStageCombo, kNodeChemotherapy, kNodeInvalid);
    if (chemoradiation)
        mu += vizo::CategoryTerm(m_NodeStageCombo, kNodeChemoradiation, kNodeInvalid);
    return mu;
}

void VizoPostCrtGallbladder::UpdateResults()
{
    const qint64 horizon = horizonMonths();
    // mu is reused for the three arms in turn, so each pair of setters has to follow its own XBeta
    // call. The horizon enters only the overall survival; a change of Years leaves the medians as
    // they are.
    float mu = XBeta(false, false, m_Age);
    SetMedianSurvivalSurgeryAlone(vizo::LogNormalMedian(mu, m_Scale));
    SetOverallSurvivalSurgeryAlone(100.0f * vizo::LogNormalSurvival(horizon, mu, m_Scale));
    mu = XBeta(true, false, m_Age);
    SetMedianSurvivalSurgeryChemotherapy(vizo::LogNormalMedian(mu, m_Scale));
    SetOverallSurvivalSurgeryChemotherapy(100.0f * vizo::LogNormalSurvival(horizon, mu, m_Scale));
    mu = XBeta(false, true, m_Age);
    SetMedianSurvivalSurgeryChemoradiation(vizo::LogNormalMedian(mu, m_Scale));
    SetOverallSurvivalSurgeryChemoradiation(100.0f * vizo::LogNormalSurvival(horizon, mu, m_Scale));
}

void VizoPostCrtGallbladder::UpdateChartData()
{
    if (qm::deferredWhileWriting<&VizoPostCrtGallbladder::UpdateChartData>(this))
        return;
    // Every arm and point may call XBeta, so an invalid choice would otherwise flood the output
    // with one repeated line.
    const qm::ErrorLinesOnce once;
    // Charting the median over the months gives a flat line per arm, since the median does not
    // depend on the month.
    const auto series = survivalSeries(
        vizo::kAdjuvantArms, m_DepCombo, m_IndepCombo, vizo::LogNormalModel{m_Scale},
        [&](vizo::AdjuvantArm a, int age) { return XBeta(a.chemotherapy, a.chemoradiation, age); },
        "VizoPostCrtGallbladder::UpdateChartData(): m_DepCombo is invalid",
        "VizoPostCrtGallbladder::UpdateChartData(): m_IndepCombo is invalid");
    // The series come in the order of vizo::kAdjuvantArms, so reordering that array moves the arms
    // between the three curves. After an invalid DepCombo or IndepCombo all three are empty and
    // clear the chart.
    SetChartData1(series[0]);
    SetChartData2(series[1]);
    SetChartData3(series[2]);
}
