#include "models/breast/breastfibrosis.h"

#include "core/chart.h"
#include "core/chartrange.h"
#include "core/wire.h"

#include <cmath>

BreastFibrosis::BreastFibrosis(QObject *parent) : QObject(parent)
{
    m_Age = 60;
    m_Haematoma = true;
    m_Oedema = true;
    m_MenopauseCombo = Menopause::POSTMENOPAUSE;
    m_Tamoxifen = true;
    m_Chemotherapy = false;
    m_RadiationQualityCombo = RadiationQuality::XRAY_GREATER_6MV;
    m_BoostTypeCombo = BoostType::ELECTRON_BEAM;
    m_ElectronBeam = 8;
    m_MaxDoseKnown = true;
    m_MaxDose = 50;
    m_Start = 4;
    m_End = 80;
    m_StepSize = 10;
    m_Width = 480;
    m_IndepCombo = Indep::MAX_DOSE;

    m_MenopauseModel = QStringList{QStringLiteral("Pre-menopausal"), QStringLiteral("Post-menopausal")};
    // Styled text: the combo box renders the entity as a less-than sign.
    m_RadiationQualityModel = QStringList{QStringLiteral("Cobalt-60"), QStringLiteral("X-ray &lt; 6MV"),
                                          QStringLiteral("X-ray = 6MV"), QStringLiteral("X-ray > 6MV")};
    m_BoostTypeModel = QStringList{QStringLiteral("Cobalt-60"), QStringLiteral("X-ray"),
                                   QStringLiteral("Electron beam"), QStringLiteral("Interstitial")};
    qRegisterMetaType<Menopause>();
    qRegisterMetaType<RadiationQuality>();
    qRegisterMetaType<BoostType>();
    qRegisterMetaType<Indep>();

    // The inputs of the result, which the chart reads as well.
    const auto factors = qm::inputs(&BreastFibrosis::AgeChanged, &BreastFibrosis::HaematomaChanged,
                                    &BreastFibrosis::OedemaChanged, &BreastFibrosis::MenopauseComboChanged,
                                    &BreastFibrosis::TamoxifenChanged, &BreastFibrosis::ChemotherapyChanged,
                                    &BreastFibrosis::RadiationQualityComboChanged,
                                    &BreastFibrosis::BoostTypeComboChanged, &BreastFibrosis::ElectronBeamChanged,
                                    &BreastFibrosis::MaxDoseKnownChanged, &BreastFibrosis::MaxDoseChanged);
    qm::wire(this, &BreastFibrosis::UpdateRisk, factors);
    UpdateRisk();

    qm::wire(this, &BreastFibrosis::UpdateStepSize, &BreastFibrosis::StartChanged, &BreastFibrosis::EndChanged,
             &BreastFibrosis::WidthChanged);

    qm::wire(this, &BreastFibrosis::UpdateChartData, &BreastFibrosis::IndepComboChanged,
             &BreastFibrosis::StartChanged, &BreastFibrosis::EndChanged, &BreastFibrosis::StepSizeChanged,
             &BreastFibrosis::WidthChanged, factors);
    UpdateStepSize();
    UpdateChartData();

    qm::wire(this, &BreastFibrosis::UpdateIndepModel, &BreastFibrosis::BoostTypeComboChanged,
             &BreastFibrosis::MaxDoseKnownChanged);
    UpdateIndepModel();
}

float BreastFibrosis::effectiveMaxDose() const
{
    return m_MaxDoseKnown ? m_MaxDose : 45.0f;
}

float BreastFibrosis::effectiveElectronEnergy() const
{
    return m_BoostTypeCombo == BoostType::ELECTRON_BEAM ? m_ElectronBeam : 0.0f;
}

float BreastFibrosis::GetXbetaBoost(int age, float maxDose, float electronEnergy) const
{
    using L = long double;
    L xbeta = L(-6.88833f);
    xbeta += L(0.009275474f) * L(age);
    xbeta += L(0.588958f) * L(m_Haematoma ? 1 : 0);
    xbeta += L(0.8027316f) * L(m_Oedema ? 1 : 0);
    if (m_MenopauseCombo == Menopause::POSTMENOPAUSE)
        xbeta += m_Tamoxifen ? L(0.2150777f) : L(-0.2241402f);
    xbeta += L(0.8781827f) * L(m_Chemotherapy ? 1 : 0);
    switch (m_RadiationQualityCombo) {
    case RadiationQuality::COBALT_60:
        break;
    case RadiationQuality::XRAY_LESS_6MV:
        xbeta += L(0.2120697f);
        break;
    case RadiationQuality::XRAY_EQUAL_6MV:
        xbeta += L(-0.1288534f);
        break;
    case RadiationQuality::XRAY_GREATER_6MV:
        xbeta += L(-0.8268466f);
        break;
    default:
        qm::errorLine("GetXbetaBoost(): m_RadiationQualityCombo is invalid");
        break;
    }
    switch (m_BoostTypeCombo) {
    case BoostType::COBALT_60:
        xbeta += L(0.9859645f);
        break;
    case BoostType::XRAY:
        xbeta += L(1.2331233f);
        break;
    case BoostType::ELECTRON_BEAM:
        break;
    case BoostType::INTERSTITIAL:
        xbeta += L(1.3029764f);
        break;
    default:
        qm::errorLine("GetXbetaBoost(): m_BoostTypeCombo is invalid");
        break;
    }
    xbeta += L(0.0796004f) * L(electronEnergy);
    xbeta += L(0.1164913f) * L(maxDose);
    xbeta += L(-0.6802292f) * L(m_MaxDoseKnown ? 1 : 0);
    return float(xbeta);
}

float BreastFibrosis::GetXbetaNoBoost(int age, float maxDose) const
{
    using L = long double;
    L xbeta = L(-10.47718f);
    xbeta += L(0.006302125f) * L(age);
    xbeta += L(0.9292512f) * L(m_Chemotherapy ? 1 : 0);
    xbeta += L(0.2185303f) * L(maxDose);
    xbeta += L(-1.560377f) * L(m_MaxDoseKnown ? 1 : 0);
    return float(xbeta);
}

float BreastFibrosis::GetRisk(bool withBoost, int age, float maxDose, float electronEnergy) const
{
    const float s0 = withBoost ? 0.739f : 0.877f;
    const float xbeta = withBoost ? GetXbetaBoost(age, maxDose, electronEnergy) : GetXbetaNoBoost(age, maxDose);
    const float hazardRatio = std::exp(xbeta);
    const float fibrosisFree = std::pow(s0, hazardRatio);
    float risk = 100.0f - 100.0f * fibrosisFree;
    if (risk < 1.0f)
        risk = 1.0f;
    if (risk > 99.0f)
        risk = 99.0f;
    return risk;
}

void BreastFibrosis::UpdateRisk()
{
    const float d = effectiveMaxDose();
    const float e = effectiveElectronEnergy();
    SetRiskBoost(GetRisk(true, m_Age, d, e));
    SetRiskNoBoost(GetRisk(false, m_Age, d, e));
}

void BreastFibrosis::UpdateStepSize()
{
    SetStepSize(Chart::getStepSize(m_Start, m_End, m_Width));
}

QList<qreal> BreastFibrosis::chartSeries(bool withBoost) const
{
    QList<qreal> series;
    const float d = effectiveMaxDose();
    const float e = effectiveElectronEnergy();
    switch (m_IndepCombo) {
    case Indep::AGE:
        qm::forEachChartPoint(m_Start, m_End, m_StepSize, [&](int v) { series << GetRisk(withBoost, v, d, e); });
        break;
    case Indep::MAX_DOSE:
        qm::forEachChartPoint(m_Start, m_End, m_StepSize,
                              [&](int v) { series << GetRisk(withBoost, m_Age, float(v), e); });
        break;
    case Indep::ELECTRON_BEAM:
        qm::forEachChartPoint(m_Start, m_End, m_StepSize,
                              [&](int v) { series << GetRisk(withBoost, m_Age, d, float(v)); });
        break;
    default:
        break;
    }
    return series;
}

void BreastFibrosis::UpdateChartData()
{
    if (qm::deferredWhileWriting<&BreastFibrosis::UpdateChartData>(this))
        return;
    const qm::ErrorLinesOnce once;
    SetChartData1(chartSeries(true));
    SetChartData2(chartSeries(false));
}

void BreastFibrosis::UpdateIndepModel()
{
    QStringList model{QStringLiteral("Age [y]"), QStringLiteral("Maximum dose [Gy]"),
                      QStringLiteral("Electron beam [MeV]")};
    if (m_BoostTypeCombo != BoostType::ELECTRON_BEAM)
        model.removeAt(2);
    if (!m_MaxDoseKnown)
        model.removeAt(1);
    m_IndepModel = model;
}
