// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/nomograms/vizocondsurvrectum.h"

#include "core/wire.h"
#include "models/nomograms/survival.h"

#include <cmath>

#include "core/declared.h"

namespace {

// Computes the conditional survival of rectal cancer in percent from age, sex, race, stage and the
// months already survived. A change of any input runs UpdateResults, which turns the log hazard of
// XBeta into a hazard factor and passes it with the months to Conditional. UpdateChartData sends
// each chart point down the same path, so chart and result agree for equal inputs. Both read the
// members directly, which is why the constructor fills these before its first calls.
const bool kDeclaredVizoCondSurvRectum = qm::declare(VizoCondSurvRectum::staticMetaObject, {
    {"Years", 1, 5, 1, 0, "y", "Years of survival", {}, {},
     "The number of years the conditional survival is predicted for."},
    {"MonthsSurvived", 0, 60, 1, 0, "m", "Months survived", {}, {},
     "The months the patient has already survived."},
});

// The position of a label is the value of its enumerator and the index of its coefficient:
// "Unknown" is sixth, Race::UNKNOWN is 5 and reads kRace[5].
const bool kChoicesVizoCondSurvRectum = qm::declareChoices(VizoCondSurvRectum::staticMetaObject, {
    {"RaceCombo", {QStringLiteral("White"), QStringLiteral("Black"), QStringLiteral("Asian or Pacific Islander"), QStringLiteral("American Indian/Alaskan Native"), QStringLiteral("Other"), QStringLiteral("Unknown")}, {}, nullptr,
     "The patient's race, as the nomogram's source records it."},
    {"StageCombo", {QStringLiteral("Stage I"), QStringLiteral("Stage II"), QStringLiteral("Stage III"), QStringLiteral("Stage IV")}, {}, nullptr,
     "The tumour's stage, as the nomogram's source groups it."},
    {"IndepCombo", {{QStringLiteral("Age"), QStringLiteral("y")}, {QStringLiteral("Months survived"), QStringLiteral("m")}, {QStringLiteral("Months of survival"), QStringLiteral("m")}}, {}, nullptr,
     "The chart's independent variable."},
});

// How the tiles, the report and quillometry-calc --describe show the results.
const bool kResultsVizoCondSurvRectum = qm::declareResults(VizoCondSurvRectum::staticMetaObject, {
    {"ConditionalSurvival", "$Years-year conditional survival ($MonthsSurvived months survived)", "%", 3,
     "The probability of surviving the given years, for a patient who has survived the given months since diagnosis."},
});

} // namespace

namespace {

// The last four coefficients cancel to rounding, both summed and weighted by 42, 61, 73 and 86, as
// a cubic spline needs to stay linear past its last knot. Replace them only as a set.
constexpr vizo::AgeSpline kAge{42, 61, 73, 86, 0.00348f, 2.507231e-05f, -4.554752e-05f, 2.731246e-06f, 1.774396e-05f};
// UNKNOWN has a term of its own, the lowest here, and does not fall back to the reference WHITE:
// exp(-0.99218) is a hazard of about 0.37 times.
constexpr std::array<float, 6> kRace{0.0f, 0.28916f, -0.09861f, 0.21855f, -0.76471f, -0.99218f};
// Stage dominates the model: S4 multiplies the hazard by exp(2.24072), about 9.4, against S1.
constexpr std::array<float, 4> kStage{0.0f, 0.49242f, 0.73063f, 2.24072f};

} // namespace

// Survival of a patient whose log hazard is 0, by month. The declared maxima, 60 months survived
// and 5 years, add up to index 120, just before the closing 0.
const std::array<float, 122> VizoCondSurvRectum::kBaselineSurvival{
    1.0f, 0.9943726f, 0.99126565f, 0.98840815f, 0.9858733f, 0.9834767f, 0.98130596f, 0.9790595f, 0.9767687f, 0.9745464f,  // 0-9
    0.97233313f, 0.9701004f, 0.96795523f, 0.9659489f, 0.9634974f, 0.9613819f, 0.9591347f, 0.9569316f, 0.9545061f, 0.9520783f,  // 10-19
    0.9495545f, 0.9472787f, 0.945024f, 0.9427822f, 0.94048274f, 0.9382029f, 0.93577224f, 0.9333278f, 0.9309692f, 0.9286831f,  // 20-29
    0.926541f, 0.92423046f, 0.92220277f, 0.9201051f, 0.91807795f, 0.9159858f, 0.91402084f, 0.91195714f, 0.90983856f, 0.90792483f,  // 30-39
    0.9054914f, 0.9034548f, 0.90138364f, 0.89943576f, 0.8976115f, 0.89549655f, 0.8935715f, 0.8915266f, 0.8892796f, 0.88729364f,  // 40-49
    0.8852086f, 0.8831806f, 0.8811882f, 0.87926424f, 0.8771593f, 0.8752414f, 0.8732619f, 0.87177503f, 0.87007236f, 0.8685034f,  // 50-59
    0.8667754f, 0.86507064f, 0.8635336f, 0.86144716f, 0.8597655f, 0.85778636f, 0.8563564f, 0.8550491f, 0.85330844f, 0.8518994f,  // 60-69
    0.85031104f, 0.8487461f, 0.8467583f, 0.8451259f, 0.84322083f, 0.8416625f, 0.8401599f, 0.8388506f, 0.8373885f, 0.83593786f,  // 70-79
    0.8343134f, 0.83319485f, 0.8317012f, 0.8300134f, 0.82843214f, 0.82692134f, 0.8256648f, 0.824082f, 0.8224256f, 0.8210867f,  // 80-89
    0.8197964f, 0.8182207f, 0.8168236f, 0.81556183f, 0.8144932f, 0.813214f, 0.8114826f, 0.81008965f, 0.8088036f, 0.8073804f,  // 90-99
    0.806017f, 0.80456346f, 0.8028502f, 0.8009655f, 0.7996728f, 0.7982826f, 0.7968478f, 0.7954421f, 0.7934758f, 0.7917255f,  // 100-109
    0.790191f, 0.78860265f, 0.7874077f, 0.78618044f, 0.78459036f, 0.78302956f, 0.78142405f, 0.78054696f, 0.779192f, 0.7782509f,  // 110-119
    0.77687496f, 0.0f,  // 120-121
};

VizoCondSurvRectum::VizoCondSurvRectum(QObject *parent) : Vizo(parent)
{
    m_RaceCombo = Race::WHITE;
    m_StageCombo = Stage::S1;
    m_MonthsSurvived = 12;
    m_IndepCombo = Indep::MONTHS;
    // This one goes through the setter, unlike the members above, because the chart's step follows
    // End.
    SetEnd(60);

    qRegisterMetaType<Race>();
    qRegisterMetaType<Stage>();
    qRegisterMetaType<Indep>();

    // The inputs of the result, which the chart reads as well.
    const auto factors = qm::inputs(&Vizo::AgeChanged, &Vizo::SexChanged, &Vizo::YearsChanged,
                                    &VizoCondSurvRectum::RaceComboChanged, &VizoCondSurvRectum::StageComboChanged,
                                    &VizoCondSurvRectum::MonthsSurvivedChanged);
    // The limits follow the order of Indep: AGE, MONTHS_SURVIVED, MONTHS.
    setIndepEnds({100, 60, 60});
    qm::wire(this, &VizoCondSurvRectum::UpdateResults, factors);
    // The defaults were written without signals, so the first result has to be computed by hand.
    UpdateResults();

    qm::wire(this, &VizoCondSurvRectum::UpdateChartData, &Vizo::StartChanged, &Vizo::EndChanged,
             &Vizo::StepSizeChanged, &Vizo::WidthChanged, &VizoCondSurvRectum::IndepComboChanged, factors);
    UpdateChartData();
}

// Returns the sum on the log scale; callers take the exponential. Being male adds 0.1519, a hazard
// about 1.16 times that of a female patient.
float VizoCondSurvRectum::XBeta(int age) const
{
    float xbeta = vizo::SplineValue(kAge, age);
    xbeta += m_Sex == Enum::MALE ? 0.1519f : 0.0f;
    xbeta += vizo::CategoryTerm(m_RaceCombo, kRace, "XBeta() m_RaceCombo is invalid");
    xbeta += vizo::CategoryTerm(m_StageCombo, kStage, "XBeta() m_StageCombo is invalid");
    return xbeta;
}

// For 12 months survived and 12 more, the table gives 0.94048 / 0.96796, about 97.2 percent at e =
// 1. In stage S4 alone, e is about 9.4 and the figure drops to 0.972 to the power 9.4, about 76
// percent.
float VizoCondSurvRectum::Conditional(qint64 monthsSurvived, qint64 further, float e) const
{
    return vizo::ConditionalSurvival(kBaselineSurvival, monthsSurvived, further, e);
}

void VizoCondSurvRectum::UpdateResults()
{
    // Only the age and the category inputs enter e; the months act through the table lookup.
    const float e = std::exp(XBeta(m_Age));
    SetConditionalSurvival(Conditional(m_MonthsSurvived, horizonMonths(), e));
}

void VizoCondSurvRectum::UpdateChartData()
{
    // Start, End and IndepCombo may change in one go, each with its own signal; the early return
    // keeps the chart from being built between those writes.
    if (qm::deferredWhileWriting<&VizoCondSurvRectum::UpdateChartData>(this))
        return;
    // Holds for the whole method, since each point calls XBeta and would report the same invalid
    // choice again.
    const qm::ErrorLinesOnce once;
    auto point = [&](int age, qint64 monthsSurvived, qint64 further) {
        return Conditional(monthsSurvived, further, std::exp(XBeta(age)));
    };
    // An IndepCombo outside its enum yields an empty list, which is still set and so clears the
    // old curve.
    SetChartData1(ConditionalSeries(m_IndepCombo, m_MonthsSurvived, point));
}
