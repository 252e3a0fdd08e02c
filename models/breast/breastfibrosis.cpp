// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/breast/breastfibrosis.h"

#include "core/chart.h"
#include "core/chartrange.h"
#include "core/wire.h"

#include <cmath>

#include "core/declared.h"

namespace {

// Computes the 10-year risk of breast fibrosis with and without a tumour-bed boost and samples
// both risks as chart series over one chosen variable. Each risk goes from inputs to weighted
// terms, to a linear predictor, to a clamped percentage; the tiles and the chart share that path,
// so their figures agree. Change signals wired in the constructor rerun the updates, which store
// their results through setters. The list of chart variables follows the boost type and whether
// the maximum dose is known. The namespace-scope constants below pass input ranges, choices and
// result descriptions to the qm helpers during static initialisation.
const bool kDeclared = qm::declare(BreastFibrosis::staticMetaObject, {
    {"Age", 26, 78, 1, 0, "y", "Age", {}, {}, "The patient's age."},
    {"ElectronBeam", 4, 24, 0.01, 2, "MeV", "Electron beam energy boost", {}, {},
     "The energy of the electron beam of the boost."},
    {"MaxDose", 46, 55, 0.01, 2, "Gy", "Maximum WBI dose", {}, {},
     "The maximum dose of the whole-breast irradiation."},
    {"Start", 4, 80, 1, 0, "", qm::kPageWorded, {}, {"End", -2},
     "The first value of the chart's independent variable."},
    {"End", 4, 80, 1, 0, "", qm::kPageWorded, {"Start", 2}, {}, "The last value of the chart's independent variable."},
});

// Each list of texts stands in the order of its enum's values, so that position and value agree:
// "X-ray > 6MV" is at index 3, as is XRAY_GREATER_6MV.
const bool kChoicesBreastFibrosis = qm::declareChoices(BreastFibrosis::staticMetaObject, {
    {"MenopauseCombo", {QStringLiteral("Pre-menopausal"), QStringLiteral("Post-menopausal")}, {}, nullptr,
     "The patient's menopausal status."},
    {"RadiationQualityCombo", {QStringLiteral("Cobalt-60"), QStringLiteral("X-ray < 6MV"), QStringLiteral("X-ray = 6MV"), QStringLiteral("X-ray > 6MV")}, {}, nullptr,
     "The beam of the whole-breast irradiation."},
    {"BoostTypeCombo", {QStringLiteral("Cobalt-60"), QStringLiteral("X-ray"), QStringLiteral("Electron beam"), QStringLiteral("Interstitial")}, {}, nullptr,
     "The technique of the tumour-bed boost."},
});

// How the tiles, the report and quillometry-calc --describe show the results.
const bool kResultsBreastFibrosis = qm::declareResults(BreastFibrosis::staticMetaObject, {
    {"RiskBoost", "10-year fibrosis risk with boost", "%", 3,
     "The risk of breast fibrosis 10 years after breast-conserving therapy with a tumour-bed boost."},
    {"RiskNoBoost", "10-year fibrosis risk without boost", "%", 3,
     "The risk of breast fibrosis 10 years after breast-conserving therapy without a tumour-bed boost."},
});

} // namespace

// Fields are assigned directly, which emits no change signal, so each derived result needs the
// explicit Update call that accompanies its wiring. The defaults must all be in place before the
// first of these calls.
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

    wireStepSize();

    qm::wire(this, &BreastFibrosis::UpdateChartData, &BreastFibrosis::IndepComboChanged,
             &BreastFibrosis::StartChanged, &BreastFibrosis::EndChanged, &BreastFibrosis::StepSizeChanged,
             &BreastFibrosis::WidthChanged, factors);
    // The series walk from m_Start to m_End by m_StepSize, so the step is updated before the first
    // chart is computed.
    UpdateStepSize();
    UpdateChartData();

    qm::wire(this, &BreastFibrosis::UpdateIndepModel, &BreastFibrosis::BoostTypeComboChanged,
             &BreastFibrosis::MaxDoseKnownChanged);
    // A variable the user chooses is the chart's: nothing is given back over it.
    connect(this, &BreastFibrosis::IndepComboChanged, this, [this] {
        // UpdateIndepModel raises m_movingIndep around its own switches, so only a change from
        // elsewhere forgets the variable waiting to be given back.
        if (!m_movingIndep)
            m_movedIndep = -1;
    });
    UpdateIndepModel();
    qm::wire(this, &BreastFibrosis::UpdateIndepLabel, &BreastFibrosis::IndepComboChanged);
    UpdateIndepLabel();
}

float BreastFibrosis::effectiveMaxDose() const
{
    // With the dose unknown, 45 Gy stands in and m_MaxDose is ignored, though its value is kept
    // for when the dose is known again.
    return m_MaxDoseKnown ? m_MaxDose : 45.0f;
}

float BreastFibrosis::effectiveElectronEnergy() const
{
    // The energy counts only for an electron boost; 0 makes its term vanish for the other
    // techniques, whatever m_ElectronBeam still holds.
    return m_BoostTypeCombo == BoostType::ELECTRON_BEAM ? m_ElectronBeam : 0.0f;
}

BreastFibrosis::Terms BreastFibrosis::terms(bool withBoost, int age, float maxDose, float electronEnergy)
{
    using L = long double;
    // The float coefficients are widened before multiplying, so the products are not rounded to
    // float. Age 60, 8 MeV and 50 Gy give about 0.557, 0.637 and 5.825.
    if (withBoost)
        return {L(0.009275474f) * L(age), L(0.0796004f) * L(electronEnergy), L(0.1164913f) * L(maxDose)};
    // Without a boost there is no electron term: electronEnergy is ignored, and age and dose have
    // coefficients of their own.
    return {L(0.006302125f) * L(age), 0, L(0.2185303f) * L(maxDose)};
}

float BreastFibrosis::GetXbetaBoost(int age, float maxDose, float electronEnergy) const
{
    // Rounded to float only at the end, as riskOf does, so this is the predictor that the risk is
    // computed from.
    return float(xbetaBoost(terms(true, age, maxDose, electronEnergy)));
}

long double BreastFibrosis::xbetaBoost(const Terms &t) const
{
    using L = long double;
    L xbeta = L(-6.88833f);
    xbeta += t.age;
    xbeta += L(0.588958f) * L(m_Haematoma ? 1 : 0);
    xbeta += L(0.8027316f) * L(m_Oedema ? 1 : 0);
    // Tamoxifen matters only after menopause, where it selects between two offsets; before
    // menopause neither is added.
    if (m_MenopauseCombo == Menopause::POSTMENOPAUSE)
        xbeta += m_Tamoxifen ? L(0.2150777f) : L(-0.2241402f);
    xbeta += L(0.8781827f) * L(m_Chemotherapy ? 1 : 0);
    // Cobalt-60 is the reference beam and adds nothing. A value outside the enum is reported and
    // then also adds nothing, so a risk still results.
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
    // Here the electron beam is the reference without an offset, because its contribution comes
    // through t.electron.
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
    xbeta += t.electron;
    xbeta += t.dose;
    // An unknown dose is not the same as a known 45 Gy: both have a dose term of about 5.242, but
    // the known one also gets this offset, leaving about 4.562.
    xbeta += L(-0.6802292f) * L(m_MaxDoseKnown ? 1 : 0);
    return xbeta;
}

float BreastFibrosis::GetXbetaNoBoost(int age, float maxDose) const
{
    return float(xbetaNoBoost(terms(false, age, maxDose, 0)));
}

// Only age, chemotherapy and dose enter here; the other factors leave the risk without boost
// unchanged.
long double BreastFibrosis::xbetaNoBoost(const Terms &t) const
{
    using L = long double;
    L xbeta = L(-10.47718f);
    xbeta += t.age;
    xbeta += L(0.9292512f) * L(m_Chemotherapy ? 1 : 0);
    xbeta += t.dose;
    xbeta += L(-1.560377f) * L(m_MaxDoseKnown ? 1 : 0);
    return xbeta;
}

float BreastFibrosis::GetRisk(bool withBoost, int age, float maxDose, float electronEnergy) const
{
    const Terms t = terms(withBoost, age, maxDose, electronEnergy);
    return riskOf(withBoost, withBoost ? xbetaBoost(t) : xbetaNoBoost(t));
}

float BreastFibrosis::riskOf(bool withBoost, long double predictor)
{
    // s0 is the percentage free of fibrosis, as a fraction, at a predictor of 0, where the hazard
    // ratio is 1: the risk is then 26.1 % with boost and 12.3 % without.
    const float s0 = withBoost ? 0.739f : 0.877f;
    const float xbeta = float(predictor);
    const float hazardRatio = std::exp(xbeta);
    // With the constructor's inputs the boost predictor is about 0.229, the hazard ratio 1.258 and
    // the fibrosis-free fraction 0.684, so the risk is about 31.6 %.
    const float fibrosisFree = std::pow(s0, hazardRatio);
    float risk = 100.0f - 100.0f * fibrosisFree;
    // The limits keep the result within 1 to 99 %, also for an infinite predictor. A NaN fails
    // both comparisons and is returned as NaN.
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
    // Reads the two results just stored, so it must come last. The constructor's inputs give about
    // 31.6 against 6.1, which passes. As risks stop at 99, a risk above 94 without boost can never
    // pass.
    SetBoostValid(m_RiskBoost >= m_RiskNoBoost + 5);
}

QList<qreal> BreastFibrosis::chartSeries(bool withBoost) const
{
    QList<qreal> series;
    // The terms of the inputs the chart does not vary, once: a NaN or infinite
    // input stays out of the points' arithmetic (extended precision on such
    // values, and on subnormal floats, is a hundred times slower). Such an input
    // makes the predictor NaN or infinite at every point, whatever the chart's
    // (whole-number) variable: the risk is then the first point's at each.
    const Terms fixed = terms(withBoost, m_Age, effectiveMaxDose(), effectiveElectronEnergy());
    // Each point starts from a copy of the fixed terms and vary replaces one of them, so nothing
    // carries over from point to point except a risk held by `same`.
    const auto plot = [&](auto vary) {
        bool same = false;
        qreal risk = 0;
        qm::forEachChartPoint(m_Start, m_End, m_StepSize, [&](int v) {
            if (!same) {
                Terms t = fixed;
                vary(t, v);
                const long double xbeta = withBoost ? xbetaBoost(t) : xbetaNoBoost(t);
                risk = riskOf(withBoost, xbeta);
                same = !std::isfinite(xbeta);
            }
            series << risk;
        });
    };
    switch (m_IndepCombo) {
    case Indep::AGE:
        // The zeros are placeholders: only the age term is taken from this call, and the others
        // keep their values from `fixed`.
        plot([&](Terms &t, int v) { t.age = terms(withBoost, v, 0, 0).age; });
        break;
    case Indep::MAX_DOSE:
        plot([&](Terms &t, int v) { t.dose = terms(withBoost, 0, float(v), 0).dose; });
        break;
    case Indep::ELECTRON_BEAM:
        // Without a boost this term is 0 at every energy, so that curve is a flat line.
        plot([&](Terms &t, int v) { t.electron = terms(withBoost, 0, 0, float(v)).electron; });
        break;
    // A variable outside the enum plots nothing, and the series stays empty.
    default:
        break;
    }
    return series;
}

void BreastFibrosis::UpdateChartData()
{
    if (qm::deferredWhileWriting<&BreastFibrosis::UpdateChartData>(this))
        return;
    // Kept alive across both series, because an invalid choice reaches errorLine again at each
    // point computed in xbetaBoost.
    const qm::ErrorLinesOnce once;
    SetChartData1(chartSeries(true));
    SetChartData2(chartSeries(false));
}

void BreastFibrosis::UpdateIndepModel()
{
    QStringList model = indepLabels();
    QVariantList values{int(Indep::AGE), int(Indep::MAX_DOSE), int(Indep::ELECTRON_BEAM)};
    // Index 2 is removed before index 1; the other way round, the electron beam would already have
    // moved to index 1. Labels and values are cut together so that their positions keep matching.
    if (m_BoostTypeCombo != BoostType::ELECTRON_BEAM) {
        model.removeAt(2);
        values.removeAt(2);
    }
    if (!m_MaxDoseKnown) {
        model.removeAt(1);
        values.removeAt(1);
    }
    SetIndepLabels(model);
    SetIndepValues(values);
    // A variable no longer offered gives the chart to age, which always is: the
    // chart never shows a variable the list does not hold. Offered again, the
    // chart gets it back unless the user chose another meanwhile.
    const auto offered = [this](Indep indep) {
        return indep == Indep::AGE || (indep == Indep::MAX_DOSE && m_MaxDoseKnown)
               || (indep == Indep::ELECTRON_BEAM && m_BoostTypeCombo == BoostType::ELECTRON_BEAM);
    };
    // A value outside the enum is left as it is, neither moved to age nor remembered.
    const bool known = m_IndepCombo == Indep::AGE || m_IndepCombo == Indep::MAX_DOSE
                       || m_IndepCombo == Indep::ELECTRON_BEAM;
    m_movingIndep = true;
    if (known && !offered(m_IndepCombo)) {
        // Remembered before the switch. For example, a chart over maximum dose stores 1 and shows
        // age when the dose becomes unknown; once it is known again, the branch below restores
        // maximum dose and clears the memory.
        m_movedIndep = int(m_IndepCombo);
        SetIndepCombo(Indep::AGE);
    } else if (m_movedIndep >= 0 && m_IndepCombo == Indep::AGE && offered(Indep(m_movedIndep))) {
        SetIndepCombo(Indep(m_movedIndep));
        m_movedIndep = -1;
    }
    m_movingIndep = false;
}

// The order is relied on twice: UpdateIndepLabel indexes by enum value, and UpdateIndepModel
// removes entries by position.
QStringList BreastFibrosis::indepLabels()
{
    return {QStringLiteral("Age [y]"), QStringLiteral("Maximum dose [Gy]"), QStringLiteral("Electron beam [MeV]")};
}

void BreastFibrosis::UpdateIndepLabel()
{
    // value() returns an empty string for an index outside the list, so an invalid variable gets
    // an empty label.
    SetIndepLabel(indepLabels().value(int(m_IndepCombo)));
}
