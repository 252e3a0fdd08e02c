// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/nomograms/vizopostrtnscl.h"

#include "core/wire.h"
#include "models/nomograms/survival.h"

#include <cmath>

#include "core/declared.h"

namespace {

// Computes median and overall survival after surgery, with and without radiation, from a
// proportional-hazards model. XBeta sums the log hazard, HazardRatio exponentiates it, and the
// ratio is then applied to the monthly baseline table to get a percentage at a month or a median.
// UpdateResults does this at the current age and horizon and also stores the differences between
// the arms; UpdateChartData hands the same pieces to survivalSeries to draw a curve per arm. Both
// run on change signals and once during construction.
const bool kDeclaredVizoPostRtNscl = qm::declare(VizoPostRtNscl::staticMetaObject, {
    {"Years", 1, 5, 1, 0, "y", "Years of survival", {}, {},
     "The number of years the survival is predicted for."},
});

const bool kChoicesVizoPostRtNscl = qm::declareChoices(VizoPostRtNscl::staticMetaObject, {
    {"HistologyCombo", {QStringLiteral("Adeno CA"), QStringLiteral("Squamous Cell CA"), QStringLiteral("Large Cell CA"), QStringLiteral("Other")}, {}, nullptr,
     "The tumour's histology."},
    {"TumorStageCombo", {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("T4")}, {}, nullptr,
     "The primary tumour's T stage."},
    {"NodeStageCombo", {QStringLiteral("N0"), QStringLiteral("N1"), QStringLiteral("N2")}, {}, nullptr,
     "The regional lymph nodes' N stage."},
    {"DepCombo", {{QStringLiteral("Median survival"), QStringLiteral("m")}, {QStringLiteral("Overall survival"), QStringLiteral("%")}}, {}, nullptr,
     "The survival figure the chart shows: the median survival or the overall survival."},
    {"IndepCombo", {{QStringLiteral("Age"), QStringLiteral("y")}, {QStringLiteral("Months of survival"), QStringLiteral("m")}}, {}, nullptr,
     "The chart's independent variable."},
});

// How the tiles, the report and quillometry-calc --describe show the results.
const bool kResultsVizoPostRtNscl = qm::declareResults(VizoPostRtNscl::staticMetaObject, vizo::surgeryRadiationResults());

} // namespace

namespace {

constexpr vizo::AgeSpline kAge{48, 63, 71, 81, 0.03029f, 3.094582e-06f, -1.067034e-05f, 8.994491e-06f, -1.41873276e-06f};
// T3 and T4 carry equal coefficients here and in the radiation table, so switching between them
// changes no result.
constexpr std::array<float, 4> kTumor{0.0f, 0.24852f, 0.65167f, 0.65167f};
constexpr std::array<float, 4> kTumorPort{0.0f, 0.0456f, -0.21914f, -0.21914f};
constexpr std::array<float, 3> kNode{0.0f, 0.63934f, 0.99675f};
constexpr std::array<float, 3> kNodePort{0.0f, -0.46289f, -0.71431f};
constexpr std::array<float, 4> kHistology{0.0f, 0.1177f, 0.19778f, -0.20474f};
constexpr std::array<float, 4> kHistologyPort{0.0f, -0.2234f, -0.14942f, 0.11909f};

constexpr const char *kTumorInvalid = "XBeta() m_TumorStageCombo is invalid";
constexpr const char *kNodeInvalid = "XBeta() m_NodeStageCombo is invalid";
constexpr const char *kHistologyInvalid = "XBeta() m_HistologyCombo is invalid";

// The two arms in series order: surgery alone, then with radiation.
constexpr bool kPort[2] = {false, true};

} // namespace

// The index is the month. In a proportional-hazards model the baseline is raised to the power of
// the hazard ratio: at month 60 a ratio of 2 gives 0.95049256 squared, about 90.3 %. The baseline
// is still 0.91049385 at month 120, so survival falls to one half by then only for ratios of about
// 7.4 or more; for lower ratios the closing zero is the first entry below one half.
const std::array<float, 122> VizoPostRtNscl::kBaselineSurvival{
    1.0f, 1.0f, 0.99886996f, 0.99786407f, 0.9970474f, 0.99625903f, 0.99546057f, 0.99462545f, 0.9937267f, 0.99278414f,  // 0-9
    0.9918563f, 0.99081266f, 0.98983854f, 0.9889379f, 0.98793244f, 0.98690546f, 0.985866f, 0.98499f, 0.9839727f, 0.9830033f,  // 10-19
    0.9820197f, 0.9811173f, 0.9801983f, 0.97923625f, 0.9783401f, 0.97744215f, 0.9765601f, 0.9756448f, 0.9747429f, 0.97388023f,  // 20-29
    0.9730299f, 0.97218126f, 0.97130996f, 0.9704299f, 0.9695758f, 0.9687395f, 0.9679502f, 0.9671365f, 0.96636f, 0.9655765f,  // 30-39
    0.964758f, 0.96395594f, 0.9632423f, 0.9624509f, 0.961743f, 0.96105355f, 0.96035725f, 0.9596481f, 0.95895433f, 0.9581954f,  // 40-49
    0.9574452f, 0.9566797f, 0.95602506f, 0.955311f, 0.95455414f, 0.9538891f, 0.9532156f, 0.95258737f, 0.95189965f, 0.951208f,  // 50-59
    0.95049256f, 0.94987154f, 0.9491452f, 0.948395f, 0.94766706f, 0.9470145f, 0.946463f, 0.9457943f, 0.9450964f, 0.9443862f,  // 60-69
    0.9436382f, 0.94301647f, 0.9423235f, 0.9417022f, 0.9410695f, 0.94047695f, 0.9398489f, 0.93917686f, 0.93847287f, 0.93772185f,  // 70-79
    0.93717706f, 0.93650985f, 0.9358168f, 0.93523556f, 0.93465227f, 0.9338771f, 0.93321764f, 0.9325219f, 0.9318838f, 0.9313246f,  // 80-89
    0.93062186f, 0.92993927f, 0.92915624f, 0.92855024f, 0.9278501f, 0.9272163f, 0.92661685f, 0.92599463f, 0.9253508f, 0.9246551f,  // 90-99
    0.9241079f, 0.9233029f, 0.9226175f, 0.9219595f, 0.9211978f, 0.9205426f, 0.9196531f, 0.91897994f, 0.91834146f, 0.91765285f,  // 100-109
    0.91693753f, 0.9162303f, 0.91562456f, 0.91485465f, 0.91431546f, 0.9136073f, 0.91304433f, 0.9124374f, 0.9118318f, 0.91117936f,  // 110-119
    0.91049385f, 0.0f,  // 120-121
};

VizoPostRtNscl::VizoPostRtNscl(QObject *parent) : Vizo(parent)
{
    m_HistologyCombo = Histology::ADENOCA;
    m_NodeStageCombo = NodeStage::N2;
    m_TumorStageCombo = TumorStage::T2;
    m_DepCombo = Dep::OVERALL_SURVIVAL;
    m_IndepCombo = Indep::AGE;

    qRegisterMetaType<Histology>();
    qRegisterMetaType<TumorStage>();
    qRegisterMetaType<NodeStage>();
    qRegisterMetaType<Dep>();
    qRegisterMetaType<Indep>();

    // The inputs of the result, which the chart reads as well.
    const auto factors = qm::inputs(&Vizo::AgeChanged, &Vizo::SexChanged, &Vizo::YearsChanged,
                                    &VizoPostRtNscl::HistologyComboChanged, &VizoPostRtNscl::NodeStageComboChanged,
                                    &VizoPostRtNscl::TumorStageComboChanged);
    // One upper end per Indep value, in enum order: age to 100 and months to 60. The months end
    // stays well inside the table's last non-zero entry at month 120.
    setIndepEnds({100, 60});
    qm::wire(this, &VizoPostRtNscl::UpdateResults, factors);
    UpdateResults();

    qm::wire(this, &VizoPostRtNscl::UpdateChartData, &Vizo::StartChanged, &Vizo::EndChanged, &Vizo::StepSizeChanged,
             &Vizo::WidthChanged, &VizoPostRtNscl::DepComboChanged, &VizoPostRtNscl::IndepComboChanged, factors);
    UpdateChartData();
}

// Returns the log hazard, so a larger value means shorter survival, the reverse of mu in a
// log-normal model. Age is a parameter, not read from m_Age, so that the chart can vary it along
// its axis.
float VizoPostRtNscl::XBeta(bool port, int age) const
{
    float xbeta = vizo::SplineValue(kAge, age);
    xbeta += m_Sex == Enum::MALE ? 0.25893f : 0.0f;
    xbeta += vizo::CategoryTerm(m_TumorStageCombo, kTumor, kTumorInvalid);
    xbeta += vizo::CategoryTerm(m_NodeStageCombo, kNode, kNodeInvalid);
    xbeta += vizo::CategoryTerm(m_HistologyCombo, kHistology, kHistologyInvalid);
    // Radiation adds a fixed term plus corrections by stage and histology, so its effect can
    // change sign. For T2 adenocarcinoma with N2 the sum is 0.63522 + 0.0456 - 0.71431 = -0.03349,
    // a hazard about 3 % lower; with N0 it is 0.68082, a hazard nearly twice as high. Age and sex
    // have no correction, so they do not alter the ratio between the arms.
    if (port) {
        xbeta += 0.63522f;
        float interaction = vizo::CategoryTerm(m_TumorStageCombo, kTumorPort, kTumorInvalid);
        interaction += vizo::CategoryTerm(m_NodeStageCombo, kNodePort, kNodeInvalid);
        interaction += vizo::CategoryTerm(m_HistologyCombo, kHistologyPort, kHistologyInvalid);
        xbeta += interaction;
    }
    return xbeta;
}

float VizoPostRtNscl::HazardRatio(bool port, int age) const
{
    return std::exp(XBeta(port, age));
}

// Expects the hazard ratio itself, not the XBeta() value. The result is already a percentage, so
// callers apply no factor of 100.
float VizoPostRtNscl::Survival(float e, qint64 month) const
{
    return vizo::BaselineModel{kBaselineSurvival}.Percent(month, e);
}

void VizoPostRtNscl::UpdateResults()
{
    const qint64 horizon = horizonMonths();
    float e = HazardRatio(false, m_Age);
    SetMedianSurvivalSurgeryAlone(vizo::TableMedian(kBaselineSurvival, e));
    SetOverallSurvivalSurgeryAlone(Survival(e, horizon));
    e = HazardRatio(true, m_Age);
    SetMedianSurvivalSurgeryRadiation(vizo::TableMedian(kBaselineSurvival, e));
    SetOverallSurvivalSurgeryRadiation(Survival(e, horizon));
    // The differences read the stored results of both arms, so they must come after the four
    // setters above. They are radiation minus surgery alone: a positive value favours radiation,
    // in months for the median and in percentage points for overall survival.
    SetMedianSurvivalDiff(m_MedianSurvivalSurgeryRadiation - m_MedianSurvivalSurgeryAlone);
    SetOverallSurvivalDiff(m_OverallSurvivalSurgeryRadiation - m_OverallSurvivalSurgeryAlone);
}

void VizoPostRtNscl::UpdateChartData()
{
    if (qm::deferredWhileWriting<&VizoPostRtNscl::UpdateChartData>(this))
        return;
    // Has to be a named local: a temporary would be destroyed at the end of this statement, before
    // the series are built.
    const qm::ErrorLinesOnce once;
    // The callable's value must suit the model passed beside it: BaselineModel works on a hazard
    // ratio, hence HazardRatio() and not XBeta().
    const auto series = survivalSeries(kPort, m_DepCombo, m_IndepCombo, vizo::BaselineModel{kBaselineSurvival},
                                       [&](bool port, int age) { return HazardRatio(port, age); },
                                       "VizoPostRtNscl::UpdateChartData(): m_DepCombo is invalid",
                                       "VizoPostRtNscl::UpdateChartData(): m_IndepCombo is invalid");
    SetChartData1(series[0]);
    SetChartData2(series[1]);
}
