// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/nomograms/vizopostrtehcc.h"

#include "core/wire.h"
#include "models/nomograms/survival.h"

#include "core/declared.h"

namespace {

// Computes median and overall survival for six treatment arms with a log-normal model. Constants
// in the unnamed namespace register the Years range, the choice labels and the result texts on the
// class's meta-object, while the coefficient tables feed XBeta, which turns the selected factors
// and one treatment into mu. A change in a wired input runs UpdateResults, which walks a table of
// arms and writes two result properties for each. Labels and coefficients are tied to the enums by
// position alone.
const bool kDeclaredVizoPostRtEhcc = qm::declare(VizoPostRtEhcc::staticMetaObject, {
    {"Years", 1, 10, 1, 0, "y", "Years of survival", {}, {},
     "The number of years the survival is predicted for."},
});

// Labels follow the numeric order of each enum: "Stage III" is the fifth label and Stage::III is
// 4. Moving or inserting an enumerator means moving its label and its coefficient too.
const bool kChoicesVizoPostRtEhcc = qm::declareChoices(VizoPostRtEhcc::staticMetaObject, {
    {"RaceCombo", {QStringLiteral("White"), QStringLiteral("Black"), QStringLiteral("Other"), QStringLiteral("Unknown")}, {}, nullptr,
     "The patient's race, as the nomogram's source records it."},
    {"StageCombo", {QStringLiteral("Stage IA"), QStringLiteral("Stage IB"), QStringLiteral("Stage IIA"), QStringLiteral("Stage IIB"), QStringLiteral("Stage III")}, {}, nullptr,
     "The tumour's stage, as the nomogram's source groups it."},
    {"GradeCombo", {QStringLiteral("Grade I"), QStringLiteral("Grade II"), QStringLiteral("Grade III"), QStringLiteral("Grade IV"), QStringLiteral("Grade Unknown")}, {}, nullptr,
     "The tumour's histological grade."},
    {"DepCombo", {{QStringLiteral("Median survival"), QStringLiteral("m")}, {QStringLiteral("Overall survival"), QStringLiteral("%")}}, {}, nullptr,
     "The survival figure the chart shows: the median survival or the overall survival."},
});

// How the tiles, the report and quillometry-calc --describe show the results.
const bool kResultsVizoPostRtEhcc = qm::declareResults(VizoPostRtEhcc::staticMetaObject, {
    {"MedianSurvivalNoTreatment", "Median survival No treatment", "m", 0,
     "The median survival, in months, without treatment.", qm::Digits::Fixed},
    {"MedianSurvivalRadiationAlone", "Median survival Radiation alone", "m", 0,
     "The median survival, in months, after radiation alone.", qm::Digits::Fixed},
    {"MedianSurvivalSubtotalResectionAlone", "Median survival Subtotal resection alone", "m", 0,
     "The median survival, in months, after subtotal resection alone.", qm::Digits::Fixed},
    {"MedianSurvivalSubtotalResectionRadiation", "Median survival Subtotal resection + Radiation", "m", 0,
     "The median survival, in months, after subtotal resection followed by radiation.", qm::Digits::Fixed},
    {"MedianSurvivalTotalResectionAlone", "Median survival Total resection alone", "m", 0,
     "The median survival, in months, after total resection alone.", qm::Digits::Fixed},
    {"MedianSurvivalTotalResectionRadiation", "Median survival Total resection + Radiation", "m", 0,
     "The median survival, in months, after total resection followed by radiation.", qm::Digits::Fixed},
    {"OverallSurvivalNoTreatment", "$Years-year overall survival No treatment", "%", 3,
     "The probability of surviving the given years without treatment."},
    {"OverallSurvivalRadiationAlone", "$Years-year overall survival Radiation alone", "%", 3,
     "The probability of surviving the given years after radiation alone."},
    {"OverallSurvivalSubtotalResectionAlone", "$Years-year overall survival Subtotal resection alone", "%", 3,
     "The probability of surviving the given years after subtotal resection alone."},
    {"OverallSurvivalSubtotalResectionRadiation", "$Years-year overall survival Subtotal resection + Radiation", "%", 3,
     "The probability of surviving the given years after subtotal resection followed by radiation."},
    {"OverallSurvivalTotalResectionAlone", "$Years-year overall survival Total resection alone", "%", 3,
     "The probability of surviving the given years after total resection alone."},
    {"OverallSurvivalTotalResectionRadiation", "$Years-year overall survival Total resection + Radiation", "%", 3,
     "The probability of surviving the given years after total resection followed by radiation."},
});

} // namespace

namespace {

// Coefficients are looked up by the enum's value, and the zero entry marks the reference category.
// A positive entry raises mu and so lengthens survival: 0.9280123 multiplies the median by
// exp(0.9280123), about 2.53.
constexpr std::array<float, 4> kRace{0.0f, -0.4315491f, -0.2307046f, 0.9280123f};
constexpr std::array<float, 5> kStage{0.0f, 0.11381087f, -0.0196656f, -0.3638671f, -0.0456129f};
constexpr std::array<float, 5> kGrade{0.0f, 0.14296249f, -0.1588277f, -0.0726573f, -0.1622552f};
// Relative to no treatment, radiation alone multiplies the median by exp(-0.3370603), about 0.71,
// and total resection with radiation by exp(0.34645882), about 1.41.
constexpr std::array<float, 6> kTreatment{0.0f, -0.3370603f, 0.06812071f, 0.2796896f, 0.29355085f, 0.34645882f};

} // namespace

VizoPostRtEhcc::VizoPostRtEhcc(QObject *parent) : Vizo(parent)
{
    // The model takes no age (the page shows none).
    setAgeRule(false);
    m_Older65 = true;
    m_RaceCombo = Race::WHITE;
    m_StageCombo = Stage::III;
    m_GradeCombo = Grade::III;
    m_DepCombo = Dep::OVERALL_SURVIVAL;
    // The scale has no initializer in the class, so it must be set before the first
    // UpdateResults() reads it.
    m_Scale = 1.0281427f;

    qRegisterMetaType<Race>();
    qRegisterMetaType<Stage>();
    qRegisterMetaType<Grade>();
    qRegisterMetaType<Dep>();
    qRegisterMetaType<Treatment>();

    setIndepEnds({100});
    // DepCombo is left out of the list, since both figures are recomputed whatever it selects. The
    // defaults above were assigned straight to the members, which emits no signal, so the explicit
    // call after the wiring supplies the first results.
    qm::wire(this, &VizoPostRtEhcc::UpdateResults, &Vizo::AgeChanged, &Vizo::SexChanged, &Vizo::YearsChanged,
             &VizoPostRtEhcc::Older65Changed, &VizoPostRtEhcc::RaceComboChanged, &VizoPostRtEhcc::StageComboChanged,
             &VizoPostRtEhcc::GradeComboChanged);
    UpdateResults();
}

// Adds one term per predictor to a constant, with no interactions, so a treatment scales the
// median by the same factor for every patient. For a patient over 65 who is not male, White, stage
// III and grade III, no treatment gives 3.2414908 - 0.0456129 - 0.1588277 = 3.0370502, a median of
// about 20.8 months; total resection with radiation raises mu to 3.383509, about 29.5 months.
float VizoPostRtEhcc::XBeta(Treatment treatmentCombo) const
{
    float mu = 3.2414908f;
    // The older group is the reference; being younger multiplies the median by exp(0.20785502),
    // about 1.23.
    mu += m_Older65 ? 0.0f : 0.20785502f;
    mu += m_Sex == Enum::MALE ? 0.0080161f : 0.0f;
    mu += vizo::CategoryTerm(m_RaceCombo, kRace, "XBeta() m_RaceCombo is invalid");
    mu += vizo::CategoryTerm(m_StageCombo, kStage, "XBeta() m_StageCombo is invalid");
    mu += vizo::CategoryTerm(m_GradeCombo, kGrade, "XBeta() m_GradeCombo is invalid");
    mu += vizo::CategoryTerm(treatmentCombo, kTreatment, "XBeta() treatmentCombo is invalid");
    return mu;
}

void VizoPostRtEhcc::UpdateResults()
{
    const qint64 horizon = horizonMonths();
    using Setter = bool (VizoPostRtEhcc::*)(float);
    struct Arm
    {
        Treatment treatment;
        Setter median;
        Setter overall;
    };
    // Member pointers name no object, so one static table can serve every instance. All the
    // setters share one signature, so a row that pairs a treatment with another arm's setters
    // would still compile.
    static const Arm arms[] = {
        {Treatment::NONE, &VizoPostRtEhcc::SetMedianSurvivalNoTreatment, &VizoPostRtEhcc::SetOverallSurvivalNoTreatment},
        {Treatment::RT, &VizoPostRtEhcc::SetMedianSurvivalRadiationAlone,
         &VizoPostRtEhcc::SetOverallSurvivalRadiationAlone},
        {Treatment::STR, &VizoPostRtEhcc::SetMedianSurvivalSubtotalResectionAlone,
         &VizoPostRtEhcc::SetOverallSurvivalSubtotalResectionAlone},
        {Treatment::STR_RT, &VizoPostRtEhcc::SetMedianSurvivalSubtotalResectionRadiation,
         &VizoPostRtEhcc::SetOverallSurvivalSubtotalResectionRadiation},
        {Treatment::TR, &VizoPostRtEhcc::SetMedianSurvivalTotalResectionAlone,
         &VizoPostRtEhcc::SetOverallSurvivalTotalResectionAlone},
        {Treatment::TR_RT, &VizoPostRtEhcc::SetMedianSurvivalTotalResectionRadiation,
         &VizoPostRtEhcc::SetOverallSurvivalTotalResectionRadiation},
    };
    for (const Arm &arm : arms) {
        // One mu feeds both figures of the arm; the survival probability at the horizon is
        // multiplied by 100 because the result is declared in percent.
        const float mu = XBeta(arm.treatment);
        (this->*arm.median)(float(vizo::LogNormalMedian(mu, m_Scale)));
        (this->*arm.overall)(100.0f * vizo::LogNormalSurvival(horizon, mu, m_Scale));
    }
}
