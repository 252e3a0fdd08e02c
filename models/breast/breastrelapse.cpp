#include "models/breast/breastrelapse.h"

#include "chart.h"
#include "chartrange.h"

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

    connect(this, &BreastRelapse::AgeChanged, this, &BreastRelapse::UpdateRisk);
    connect(this, &BreastRelapse::DiameterChanged, this, &BreastRelapse::UpdateRisk);
    connect(this, &BreastRelapse::TamoxifenChanged, this, &BreastRelapse::UpdateRisk);
    connect(this, &BreastRelapse::ChemotherapyChanged, this, &BreastRelapse::UpdateRisk);
    connect(this, &BreastRelapse::DcisChanged, this, &BreastRelapse::UpdateRisk);
    connect(this, &BreastRelapse::GradeComboChanged, this, &BreastRelapse::UpdateRisk);
    UpdateRisk();

    connect(this, &BreastRelapse::StartChanged, this, &BreastRelapse::UpdateStepSize);
    connect(this, &BreastRelapse::EndChanged, this, &BreastRelapse::UpdateStepSize);
    connect(this, &BreastRelapse::WidthChanged, this, &BreastRelapse::UpdateStepSize);

    connect(this, &BreastRelapse::IndepComboChanged, this, &BreastRelapse::UpdateChartData);
    connect(this, &BreastRelapse::StartChanged, this, &BreastRelapse::UpdateChartData);
    connect(this, &BreastRelapse::EndChanged, this, &BreastRelapse::UpdateChartData);
    connect(this, &BreastRelapse::StepSizeChanged, this, &BreastRelapse::UpdateChartData);
    connect(this, &BreastRelapse::WidthChanged, this, &BreastRelapse::UpdateChartData);
    connect(this, &BreastRelapse::AgeChanged, this, &BreastRelapse::UpdateChartData);
    connect(this, &BreastRelapse::DiameterChanged, this, &BreastRelapse::UpdateChartData);
    connect(this, &BreastRelapse::TamoxifenChanged, this, &BreastRelapse::UpdateChartData);
    connect(this, &BreastRelapse::ChemotherapyChanged, this, &BreastRelapse::UpdateChartData);
    connect(this, &BreastRelapse::DcisChanged, this, &BreastRelapse::UpdateChartData);
    connect(this, &BreastRelapse::GradeComboChanged, this, &BreastRelapse::UpdateChartData);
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

QList<qreal> BreastRelapse::Series(bool withBoost) const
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
    SetChartData1(Series(true));
    SetChartData2(Series(false));
}
