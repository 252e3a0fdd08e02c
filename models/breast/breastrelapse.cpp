// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/breast/breastrelapse.h"

#include "core/chart.h"
#include "core/chartrange.h"
#include "core/wire.h"

#include <cmath>

#include "core/declared.h"

namespace {

const bool kDeclared = qm::declare(BreastRelapse::staticMetaObject, {
    {"Age", 27, 76, 1, 0, "y", "Age", {}, {}, "The patient's age."},
    {"Diameter", 1, 50, 1, 0, "mm", "Tumor diameter", {}, {}, "The diameter of the tumour."},
    // From the model's own first value: a field that started above it would
    // correct it at once, and the window would chart what the tool does not.
    {"Start", 0, 80, 1, 0, "", qm::kPageWorded, {}, {"End", -2},
     "The first value of the chart's independent variable."},
    {"End", 2, 80, 1, 0, "", qm::kPageWorded, {"Start", 2}, {}, "The last value of the chart's independent variable."},
});

const bool kChoicesBreastRelapse = qm::declareChoices(BreastRelapse::staticMetaObject, {
    {"GradeCombo", {QStringLiteral("Low/Intermediate"), QStringLiteral("High")}, {}, nullptr,
     "The tumour's histological grade."},
    {"IndepCombo", {{QStringLiteral("Age"), QStringLiteral("y")}, {QStringLiteral("Tumor diameter"), QStringLiteral("mm")}}, {}, nullptr,
     "The chart's independent variable."},
});

// How the tiles, the report and quillometry-calc --describe show the results.
const bool kResultsBreastRelapse = qm::declareResults(BreastRelapse::staticMetaObject, {
    {"RiskBoost", "10-year IBR-free probability with boost", "%", 3,
     "The probability of remaining free of ipsilateral breast relapse 10 years after breast-conserving therapy with a tumour-bed boost."},
    {"RiskNoBoost", "10-year IBR-free probability without boost", "%", 3,
     "The probability of remaining free of ipsilateral breast relapse 10 years after breast-conserving therapy without a tumour-bed boost."},
});

} // namespace

BreastRelapse::BreastRelapse(QObject *parent) : QObject(parent)
{
    m_Age = 54;
    m_Diameter = 15;
    m_Tamoxifen = false;
    m_Chemotherapy = false;
    m_Dcis = false;
    m_GradeCombo = Grade::LOW;
    m_Start = 0;
    m_End = 80;
    m_StepSize = 10;
    m_Width = 480;
    m_IndepCombo = Indep::AGE;

    qRegisterMetaType<Grade>();
    qRegisterMetaType<Indep>();

    // The inputs of the result, which the chart reads as well.
    const auto factors = qm::inputs(&BreastRelapse::AgeChanged, &BreastRelapse::DiameterChanged,
                                    &BreastRelapse::TamoxifenChanged, &BreastRelapse::ChemotherapyChanged,
                                    &BreastRelapse::DcisChanged, &BreastRelapse::GradeComboChanged);
    qm::wire(this, &BreastRelapse::UpdateRisk, factors);
    UpdateRisk();

    wireStepSize();

    qm::wire(this, &BreastRelapse::UpdateChartData, &BreastRelapse::IndepComboChanged, &BreastRelapse::StartChanged,
             &BreastRelapse::EndChanged, &BreastRelapse::StepSizeChanged, &BreastRelapse::WidthChanged, factors);
    UpdateStepSize();
    UpdateChartData();
}

// One term of the restricted cubic spline of age: the cube, in double, of the
// single-precision distance past the knot.
static long double splineTerm(float coefficient, int age, float knot)
{
    float x = float(age) - knot;
    if (!(x > 0))
        x = 0;
    return (long double)coefficient * (long double)std::pow(double(x), 3);
}

long double BreastRelapse::diameterTerm(float diameter)
{
    using L = long double;
    return L(0.01184669f) * L(diameter);
}

BreastRelapse::AgeTerms BreastRelapse::ageTerms(int age)
{
    using L = long double;
    return {L(-0.1212663f) * L(age),
            {splineTerm(0.0001316032f, age, 36.1f), splineTerm(-0.0003111068f, age, 49.0f),
             splineTerm(0.0001903209f, age, 59.0f), splineTerm(-0.00001081729f, age, 68.0f)}};
}

long double BreastRelapse::xbeta(bool withBoost, long double diameter, const AgeTerms &age) const
{
    using L = long double;
    L xbeta = L(5.490569f);
    xbeta += diameter;
    xbeta += age.linear;
    for (long double spline : age.spline)
        xbeta += spline;
    xbeta += L(-0.5308367f) * L(m_Tamoxifen ? 1 : 0);
    xbeta += L(-0.3876239f) * L(m_Chemotherapy ? 1 : 0);
    xbeta += L(-0.7037333f) * L(withBoost ? 1 : 0);
    xbeta += L(0.6720946f) * L(m_Dcis ? 1 : 0);
    if (m_GradeCombo == Grade::HIGH)
        xbeta += L(0.1902871f);
    return xbeta;
}

float BreastRelapse::GetXbeta(bool withBoost, int age, float diameter) const
{
    return float(xbeta(withBoost, diameterTerm(diameter), ageTerms(age)));
}

float BreastRelapse::GetRisk(bool withBoost, int age, float diameter) const
{
    return riskOf(xbeta(withBoost, diameterTerm(diameter), ageTerms(age)));
}

float BreastRelapse::riskOf(long double predictor)
{
    const float hazardRatio = std::exp(float(predictor));
    const float relapseFree = std::pow(0.9374438f, hazardRatio);
    float probability = 100.0f * relapseFree;
    if (probability > 99.0f)
        probability = 99.0f;
    return probability;
}

void BreastRelapse::UpdateRisk()
{
    SetRiskBoost(GetRisk(true, m_Age, m_Diameter));
    SetRiskNoBoost(GetRisk(false, m_Age, m_Diameter));
}

QList<qreal> BreastRelapse::chartSeries(bool withBoost) const
{
    QList<qreal> series;
    // The terms of the input the chart does not vary, once: a NaN or infinite
    // diameter stays out of the points' arithmetic (extended precision on such
    // values, and on subnormal floats, is a hundred times slower). It makes the
    // predictor NaN or infinite at every age: the risk is then the first point's.
    const long double diameter = diameterTerm(m_Diameter);
    const AgeTerms age = ageTerms(m_Age);
    const auto plot = [&](auto predictor) {
        bool same = false;
        qreal risk = 0;
        qm::forEachChartPoint(m_Start, m_End, m_StepSize, [&](int v) {
            if (!same) {
                const long double x = predictor(v);
                risk = riskOf(x);
                same = !std::isfinite(x);
            }
            series << risk;
        });
    };
    switch (m_IndepCombo) {
    case Indep::AGE:
        plot([&](int v) { return xbeta(withBoost, diameter, ageTerms(v)); });
        break;
    case Indep::DIAMETER:
        plot([&](int v) { return xbeta(withBoost, diameterTerm(float(v)), age); });
        break;
    default:
        break;
    }
    return series;
}

void BreastRelapse::UpdateChartData()
{
    if (qm::deferredWhileWriting<&BreastRelapse::UpdateChartData>(this))
        return;
    const qm::ErrorLinesOnce once;
    SetChartData1(chartSeries(true));
    SetChartData2(chartSeries(false));
}
