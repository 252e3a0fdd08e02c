// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/nomograms/vizocondsurvneck.h"

#include "core/wire.h"
#include "models/nomograms/survival.h"

#include <cmath>

#include "core/declared.h"

namespace {

// Computes, by a proportional-hazards model, the percent chance that a patient who has lived some
// months since diagnosis lives the chosen years more. XBeta sums the log hazard from age, sex,
// race, site, stage and grade; Conditional applies its exponential to the baseline table.
// UpdateResults takes that path once for the current inputs, UpdateChartData once per chart point
// with one input replaced by x. The constructor sets the defaults, connects both updates to the
// inputs they read and runs each once. The constants up here register ranges, labels and result
// texts against the class's meta-object during static initialisation.
const bool kDeclaredVizoCondSurvNeck = qm::declare(VizoCondSurvNeck::staticMetaObject, {
    {"Years", 1, 5, 1, 0, "y", "Years of survival", {}, {},
     "The number of years the conditional survival is predicted for."},
    {"MonthsSurvived", 0, 60, 1, 0, "m", "Months survived", {}, {},
     "The months the patient has already survived."},
});

// Labels stand in the order of the enum values, which also index the coefficient tables below:
// "Nasopharynx" is fifth here, Site::NASOPHARYNX is 4, and kSite[4] is its term. A new choice has
// to go into the label list, the enum and the table at the same position.
const bool kChoicesVizoCondSurvNeck = qm::declareChoices(VizoCondSurvNeck::staticMetaObject, {
    {"RaceCombo", {QStringLiteral("White"), QStringLiteral("Black"), QStringLiteral("Asian or Pacific Islander"), QStringLiteral("American Indian/Alaskan Native"), QStringLiteral("Other")}, {}, nullptr,
     "The patient's race, as the nomogram's source records it."},
    {"SiteCombo", {QStringLiteral("Floor of Mouth"), QStringLiteral("Gum and Other Mouth"), QStringLiteral("Hypopharynx"), QStringLiteral("Lip"), QStringLiteral("Nasopharynx"), QStringLiteral("Oropharynx"), QStringLiteral("Salivary Gland"), QStringLiteral("Tongue"), QStringLiteral("Tonsil")}, {}, nullptr,
     "The primary tumour's site."},
    {"StageCombo", {QStringLiteral("Localized"), QStringLiteral("Regional-Direct Extension"), QStringLiteral("Regional-Lymph Nodes"), QStringLiteral("Regional-Both"), QStringLiteral("Distant metastases")}, {}, nullptr,
     "The tumour's stage, as the nomogram's source groups it."},
    {"GradeCombo", {QStringLiteral("Grade I: Well Differentiated"), QStringLiteral("Grade II: Moderately Differentiated"), QStringLiteral("Grade III: Poorly Differentiated"), QStringLiteral("Grade IV: Undiff/Anaplastic")}, {}, nullptr,
     "The tumour's histological grade."},
    {"IndepCombo", {{QStringLiteral("Age"), QStringLiteral("y")}, {QStringLiteral("Months survived"), QStringLiteral("m")}, {QStringLiteral("Months of survival"), QStringLiteral("m")}}, {}, nullptr,
     "The chart's independent variable."},
});

// How the tiles, the report and quillometry-calc --describe show the results.
const bool kResultsVizoCondSurvNeck = qm::declareResults(VizoCondSurvNeck::staticMetaObject, {
    {"ConditionalSurvival", "$Years-year conditional survival ($MonthsSurvived months survived)", "%", 3,
     "The probability of surviving the given years, for a patient who has survived the given months since diagnosis."},
});

} // namespace

namespace {

// The last four coefficients sum to zero up to rounding, and so do their products with 39, 56, 69
// and 84. That is the condition for a cubic spline to run straight beyond its last knot, so
// changing one number alone breaks the fit at high ages.
constexpr vizo::AgeSpline kAge{39, 56, 69, 84, 0.03009f, 7.3580253e-07f, 2.0893829e-05f, -4.120922e-05f, 1.9579591e-05f};
constexpr std::array<float, 5> kRace{0.0f, 0.43085f, -0.15351f, 0.20799f, -1.56355f};
// The reference site is TONGUE at index 7, not the first entry.
constexpr std::array<float, 9> kSite{0.16045f, -0.15138f, 0.34451f, -0.50385f, -0.09194f,
                                     0.1674f,  -0.43264f, 0.0f,      -0.29654f};
// The terms do not rise strictly with the enum: REGIONAL_DIRECT (0.48922) weighs more than
// REGIONAL_LYMPH_NODES (0.2911).
constexpr std::array<float, 5> kStage{0.0f, 0.48922f, 0.2911f, 0.79632f, 1.13957f};
constexpr std::array<float, 4> kGrade{0.0f, 0.21364f, 0.22098f, 0.19521f};

} // namespace

// The index is the month. With both declared inputs at their maximum, 60 months survived plus 5
// years reaches month 120, the last entry above 0.
const std::array<float, 122> VizoCondSurvNeck::kBaselineSurvival{
    1.0f, 0.99872595f, 0.99761397f, 0.99646837f, 0.99526876f, 0.99422276f, 0.99300677f, 0.9916731f, 0.99025f, 0.9888616f,  // 0-9
    0.98736143f, 0.9859121f, 0.98444897f, 0.9831308f, 0.9818452f, 0.9806122f, 0.9794335f, 0.9782971f, 0.9771524f, 0.9761178f,  // 10-19
    0.97510695f, 0.97410357f, 0.9731804f, 0.9723968f, 0.97151107f, 0.9705777f, 0.96980166f, 0.9690202f, 0.96821624f, 0.9673717f,  // 20-29
    0.9665849f, 0.96594524f, 0.9651708f, 0.9644585f, 0.9637922f, 0.9631363f, 0.9624683f, 0.9618814f, 0.9612997f, 0.96071154f,  // 30-39
    0.96004874f, 0.95941466f, 0.9588308f, 0.9582198f, 0.95763564f, 0.9570834f, 0.9565814f, 0.9560228f, 0.9554455f, 0.95493037f,  // 40-49
    0.9543534f, 0.95374006f, 0.9532494f, 0.95274854f, 0.95215654f, 0.95161f, 0.9510749f, 0.95053786f, 0.94998693f, 0.9494508f,  // 50-59
    0.9488897f, 0.94842243f, 0.94789547f, 0.9473852f, 0.9468621f, 0.946319f, 0.94582623f, 0.94526464f, 0.9447804f, 0.9442968f,  // 60-69
    0.94385207f, 0.94345844f, 0.94295174f, 0.9424378f, 0.9419336f, 0.941536f, 0.941022f, 0.9404828f, 0.93999267f, 0.9394303f,  // 70-79
    0.9388865f, 0.93843025f, 0.9381103f, 0.9374407f, 0.9369297f, 0.93632114f, 0.9356783f, 0.9351988f, 0.9347314f, 0.93430185f,  // 80-89
    0.9336076f, 0.9330727f, 0.93255967f, 0.93210685f, 0.9316681f, 0.931296f, 0.9308377f, 0.9303513f, 0.9298514f, 0.9294528f,  // 90-99
    0.9289852f, 0.92834526f, 0.9279149f, 0.92743003f, 0.9268899f, 0.9264915f, 0.92601484f, 0.92552567f, 0.9251661f, 0.92477244f,  // 100-109
    0.9242156f, 0.9236128f, 0.92320526f, 0.9226751f, 0.9219777f, 0.92137873f, 0.92085f, 0.92030215f, 0.9196003f, 0.9191171f,  // 110-119
    0.91876006f, 0.0f,  // 120-121
};

VizoCondSurvNeck::VizoCondSurvNeck(QObject *parent) : Vizo(parent)
{
    // Defaults go straight into the members, so no change signal fires before the updates are
    // connected; the explicit calls below make up for that.
    m_RaceCombo = Race::WHITE;
    m_SiteCombo = Site::NASOPHARYNX;
    m_StageCombo = Stage::LOCALIZED;
    m_GradeCombo = Grade::G2;
    m_MonthsSurvived = 12;
    m_IndepCombo = Indep::MONTHS;
    SetEnd(60);

    qRegisterMetaType<Race>();
    qRegisterMetaType<Site>();
    qRegisterMetaType<Stage>();
    qRegisterMetaType<Grade>();
    qRegisterMetaType<Indep>();

    // The inputs of the result, which the chart reads as well.
    const auto factors = qm::inputs(&Vizo::AgeChanged, &Vizo::SexChanged, &Vizo::YearsChanged,
                                    &VizoCondSurvNeck::RaceComboChanged, &VizoCondSurvNeck::SiteComboChanged,
                                    &VizoCondSurvNeck::StageComboChanged, &VizoCondSurvNeck::GradeComboChanged,
                                    &VizoCondSurvNeck::MonthsSurvivedChanged);
    // One limit per Indep value, in enum order: age to 100, months survived to 60, further months
    // to 60. The two 60s match the declared maximum of MonthsSurvived and of 5 years.
    setIndepEnds({100, 60, 60});
    qm::wire(this, &VizoCondSurvNeck::UpdateResults, factors);
    UpdateResults();

    // The chart depends on everything the result does, plus its own range and variable; IndepCombo
    // is left out of the result's wiring because it does not alter the result.
    qm::wire(this, &VizoCondSurvNeck::UpdateChartData, &Vizo::StartChanged, &Vizo::EndChanged,
             &Vizo::StepSizeChanged, &Vizo::WidthChanged, &VizoCondSurvNeck::IndepComboChanged, factors);
    UpdateChartData();
}

// The age is a parameter rather than m_Age so that the chart can sweep it. For a male with the
// constructor's defaults the terms beside age give 0.13296 - 0.09194 + 0.21364 = 0.25466, a hazard
// about 1.29 times that of the age term alone.
float VizoCondSurvNeck::XBeta(int age) const
{
    float xbeta = vizo::SplineValue(kAge, age);
    xbeta += m_Sex == Enum::MALE ? 0.13296f : 0.0f;
    xbeta += vizo::CategoryTerm(m_RaceCombo, kRace, "XBeta() m_RaceCombo is invalid");
    xbeta += vizo::CategoryTerm(m_SiteCombo, kSite, "XBeta() m_SiteCombo is invalid");
    xbeta += vizo::CategoryTerm(m_StageCombo, kStage, "XBeta() m_StageCombo is invalid");
    xbeta += vizo::CategoryTerm(m_GradeCombo, kGrade, "XBeta() m_GradeCombo is invalid");
    return xbeta;
}

// At e = 1, 12 months survived and 60 further compare month 72 with month 12: 0.94295 / 0.98445,
// about 95.8 percent. Any other e acts as a power on that ratio.
float VizoCondSurvNeck::Conditional(qint64 monthsSurvived, qint64 further, float e) const
{
    return vizo::ConditionalSurvival(kBaselineSurvival, monthsSurvived, further, e);
}

void VizoCondSurvNeck::UpdateResults()
{
    const float e = std::exp(XBeta(m_Age));
    SetConditionalSurvival(Conditional(m_MonthsSurvived, horizonMonths(), e));
}

void VizoCondSurvNeck::UpdateChartData()
{
    // selectIndep writes Start, End and IndepCombo one after another, and each is connected here;
    // leaving early avoids charting a half-written range.
    if (qm::deferredWhileWriting<&VizoCondSurvNeck::UpdateChartData>(this))
        return;
    // XBeta runs again for each point, so one invalid choice would otherwise repeat its error line
    // along the chart. The object has to stay in scope until the series is built.
    const qm::ErrorLinesOnce once;
    // The exponential is taken inside the lambda because age may be the swept variable.
    auto point = [&](int age, qint64 monthsSurvived, qint64 further) {
        return Conditional(monthsSurvived, further, std::exp(XBeta(age)));
    };
    SetChartData1(ConditionalSeries(m_IndepCombo, m_MonthsSurvived, point));
}
