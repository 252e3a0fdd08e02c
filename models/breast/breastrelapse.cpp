#include "models/breast/breastrelapse.h"

#include "core/chart.h"
#include "core/chartrange.h"
#include "core/wire.h"

#include <cmath>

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

    m_GradeModel = QStringList{QStringLiteral("Low/Intermediate"), QStringLiteral("High")};
    m_IndepModel = QStringList{QStringLiteral("Age [y]"), QStringLiteral("Tumor diameter [mm]")};
    qRegisterMetaType<Grade>();
    qRegisterMetaType<Indep>();

    // The inputs of the result, which the chart reads as well.
    const auto factors = qm::inputs(&BreastRelapse::AgeChanged, &BreastRelapse::DiameterChanged,
                                    &BreastRelapse::TamoxifenChanged, &BreastRelapse::ChemotherapyChanged,
                                    &BreastRelapse::DcisChanged, &BreastRelapse::GradeComboChanged);
    qm::wire(this, &BreastRelapse::UpdateRisk, factors);
    UpdateRisk();

    qm::wire(this, &BreastRelapse::UpdateStepSize, &BreastRelapse::StartChanged, &BreastRelapse::EndChanged,
             &BreastRelapse::WidthChanged);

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

float BreastRelapse::GetXbeta(bool withBoost, int age, float diameter) const
{
    using L = long double;
    L xbeta = L(5.490569f);
    xbeta += L(0.01184669f) * L(diameter);
    xbeta += L(-0.1212663f) * L(age);
    xbeta += splineTerm(0.0001316032f, age, 36.1f);
    xbeta += splineTerm(-0.0003111068f, age, 49.0f);
    xbeta += splineTerm(0.0001903209f, age, 59.0f);
    xbeta += splineTerm(-0.00001081729f, age, 68.0f);
    xbeta += L(-0.5308367f) * L(m_Tamoxifen ? 1 : 0);
    xbeta += L(-0.3876239f) * L(m_Chemotherapy ? 1 : 0);
    xbeta += L(-0.7037333f) * L(withBoost ? 1 : 0);
    xbeta += L(0.6720946f) * L(m_Dcis ? 1 : 0);
    if (m_GradeCombo == Grade::HIGH)
        xbeta += L(0.1902871f);
    return float(xbeta);
}

float BreastRelapse::GetRisk(bool withBoost, int age, float diameter) const
{
    const float hazardRatio = std::exp(GetXbeta(withBoost, age, diameter));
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

void BreastRelapse::UpdateStepSize()
{
    SetStepSize(Chart::getStepSize(m_Start, m_End, m_Width));
}

QList<qreal> BreastRelapse::chartSeries(bool withBoost) const
{
    QList<qreal> series;
    switch (m_IndepCombo) {
    case Indep::AGE:
        qm::forEachChartPoint(m_Start, m_End, m_StepSize,
                              [&](int v) { series << GetRisk(withBoost, v, m_Diameter); });
        break;
    case Indep::DIAMETER:
        qm::forEachChartPoint(m_Start, m_End, m_StepSize,
                              [&](int v) { series << GetRisk(withBoost, m_Age, float(v)); });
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
