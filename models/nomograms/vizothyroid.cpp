// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/nomograms/vizothyroid.h"

#include "core/chartrange.h"
#include "core/wire.h"
#include "models/nomograms/survival.h"

#include <cmath>

#include "core/declared.h"

namespace {

// Predicts the percentage of patients who die of thyroid cancer within a number of months. XBeta
// adds up the patient's risk terms, and Mortality turns the sum into a hazard ratio, scales the
// baseline cumulative hazard of the month by it and converts the result to a probability.
// UpdateResults calls Mortality once at the chosen horizon, and UpdateChartData calls it along
// age, diameter or months, so tile and chart agree. The limit of 20 years matches the table, whose
// last entry is month 240; a longer range would need more entries.
const bool kDeclaredVizoSpecMortThyroid = qm::declare(VizoSpecMortThyroid::staticMetaObject, {
    {"Years", 1, 20, 1, 0, "y", "Years of mortality", {}, {},
     "The number of years the cause-specific mortality is predicted for."},
    {"Diameter", 1, 40, 1, 0, "mm", "Tumor diameter", {}, {}, "The diameter of the tumour."},
});

// The labels follow the enum values, so the third extracapsular label belongs to GROSS = 2.
const bool kChoicesVizoSpecMortThyroid = qm::declareChoices(VizoSpecMortThyroid::staticMetaObject, {
    {"ExtracapsularCombo", {QStringLiteral("None"), QStringLiteral("Minimal"), QStringLiteral("More than minimal")}, {}, nullptr,
     "How far the tumour extends beyond the thyroid capsule."},
    {"HistologyCombo", {QStringLiteral("Papillary"), QStringLiteral("Follicular"), QStringLiteral("Other")}, {}, nullptr,
     "The tumour's histology."},
    {"IndepCombo", {{QStringLiteral("Age"), QStringLiteral("y")}, {QStringLiteral("Tumor diameter"), QStringLiteral("mm")}, {QStringLiteral("Months of mortality"), QStringLiteral("m")}}, {}, nullptr,
     "The chart's independent variable."},
});

// How the tiles, the report and quillometry-calc --describe show the results.
const bool kResultsVizoSpecMortThyroid = qm::declareResults(VizoSpecMortThyroid::staticMetaObject, {
    {"CauseSpecificMortality", "$Years-year cause-specific mortality", "%", 3,
     "The probability of dying of thyroid cancer within the given years."},
});

} // namespace

namespace {

// Log hazard ratios indexed by the Extracapsular value, against no extension: minimal extension
// multiplies the hazard by exp(1.0467), about 2.85, and GROSS by about 5.40.
constexpr std::array<float, 3> kExtracapsular{0.0f, 1.0467405f, 1.6868079f};
// The reference is the last entry, Other, not the first. Papillary therefore lowers the hazard, to
// exp(-1.1692), about 0.31 of Other's.
constexpr std::array<float, 3> kHistology{-1.1692011f, -0.7716341f, 0.0f};

} // namespace

// The index is the month, and the values never fall, as a cumulative hazard requires. Months 0 and
// 1 are zero, so mortality is 0 there whatever the inputs. Runs of equal values make a chart over
// months a staircase, and from month 219 on it is flat.
const std::array<float, 241> VizoSpecMortThyroid::kBaselineHazard{
    0.0f, 0.0f, 0.00002476915f, 0.000049999828f, 0.000061778344f, 0.000076004224f, 0.000099877376f, 0.00011235764f, 0.0001250168f, 0.00015089991f,  // 0-9
    0.00016395909f, 0.00016923241f, 0.00018245434f, 0.00020670683f, 0.00021224908f, 0.00022057157f, 0.00022896352f, 0.0002402031f, 0.0002514706f, 0.00026280383f,  // 10-19
    0.00027423812f, 0.0002771178f, 0.00028287814f, 0.00028576227f, 0.00029153415f, 0.00030021675f, 0.00030898445f, 0.00031486232f, 0.000320763f, 0.0003237144f,  // 20-29
    0.00034143584f, 0.0003474024f, 0.0003593656f, 0.00036849716f, 0.00036849716f, 0.0003807436f, 0.00038998012f, 0.00039615302f, 0.00040233886f, 0.00040853524f,  // 30-39
    0.00040853524f, 0.00041164795f, 0.00041787373f, 0.0004272312f, 0.0004334919f, 0.0004397553f, 0.00045542093f, 0.00046175273f, 0.00047126628f, 0.00047126628f,  // 40-49
    0.0004776183f, 0.00048398128f, 0.00048398128f, 0.00050315453f, 0.0005095694f, 0.00051278446f, 0.00051600346f, 0.0005192236f, 0.0005192236f, 0.0005321077f,  // 50-59
    0.0005353416f, 0.0005385872f, 0.00054832594f, 0.00055482524f, 0.00055808306f, 0.0005613465f, 0.0005744112f, 0.00057769695f, 0.00058098946f, 0.0005908681f,  // 60-69
    0.0006007573f, 0.00060737366f, 0.00061399554f, 0.0006239353f, 0.0006339113f, 0.00064060575f, 0.00065075146f, 0.00065413717f, 0.00066090917f, 0.00067446695f,  // 70-79
    0.00068464444f, 0.00069143897f, 0.0007016542f, 0.0007084762f, 0.0007153012f, 0.0007187287f, 0.0007256088f, 0.0007256088f, 0.00073938165f, 0.0007462809f,  // 80-89
    0.00075319124f, 0.0007635754f, 0.00077051827f, 0.00077051827f, 0.00077399117f, 0.0007809497f, 0.00079139275f, 0.0007948803f, 0.0007983789f, 0.00080189575f,  // 90-99
    0.0008160057f, 0.00082659925f, 0.0008336721f, 0.0008372117f, 0.0008478314f, 0.0008655741f, 0.0008655741f, 0.0008726816f, 0.00088334904f, 0.00088334904f,  // 100-109
    0.0008869108f, 0.00089048024f, 0.0008940519f, 0.0008940519f, 0.00090483413f, 0.0009084532f, 0.00091569487f, 0.00091933156f, 0.0009229717f, 0.0009229717f,  // 110-119
    0.0009339031f, 0.000941293f, 0.0009488951f, 0.0009527513f, 0.00095666153f, 0.0009606547f, 0.0009646914f, 0.00096876925f, 0.0009729156f, 0.0009729156f,  // 120-129
    0.0009729156f, 0.0009729156f, 0.0009729156f, 0.0009775647f, 0.0009963476f, 0.0010011278f, 0.00101083f, 0.0010207681f, 0.0010308427f, 0.0010308427f,  // 130-139
    0.0010308427f, 0.0010361789f, 0.0010361789f, 0.0010361789f, 0.0010473467f, 0.0010530262f, 0.0010645824f, 0.0010645824f, 0.0010645824f, 0.0010645824f,  // 140-149
    0.0010707353f, 0.0010832937f, 0.0010896528f, 0.0010896528f, 0.0010896528f, 0.0010963875f, 0.001116975f, 0.0011309539f, 0.0011380726f, 0.0011380726f,  // 150-159
    0.0011380726f, 0.0011456389f, 0.0011533867f, 0.0011613319f, 0.0011613319f, 0.001169563f, 0.001169563f, 0.001169563f, 0.0011784309f, 0.0011874049f,  // 160-169
    0.0011874049f, 0.0011874049f, 0.0011874049f, 0.0011969708f, 0.0012066736f, 0.0012066736f, 0.0012066736f, 0.0012066736f, 0.0012168905f, 0.0012168905f,  // 170-179
    0.001227443f, 0.0012381276f, 0.001249038f, 0.0012600858f, 0.0012713214f, 0.0012713214f, 0.0012713214f, 0.0012713214f, 0.0012713214f, 0.0012713214f,  // 180-189
    0.0012713214f, 0.0012713214f, 0.0012713214f, 0.0012713214f, 0.0012713214f, 0.0012713214f, 0.0012850395f, 0.0012850395f, 0.0012850395f, 0.0012850395f,  // 190-199
    0.0012850395f, 0.0012850395f, 0.0012850395f, 0.0012850395f, 0.0012850395f, 0.0012850395f, 0.0012850395f, 0.0012850395f, 0.0012850395f, 0.0012850395f,  // 200-209
    0.0012850395f, 0.0012850395f, 0.0012850395f, 0.0012850395f, 0.0012850395f, 0.0012850395f, 0.0013068363f, 0.0013068363f, 0.0013068363f, 0.0013305461f,  // 210-219
    0.0013305461f, 0.0013305461f, 0.0013305461f, 0.0013305461f, 0.0013305461f, 0.0013305461f, 0.0013305461f, 0.0013305461f, 0.0013305461f, 0.0013305461f,  // 220-229
    0.0013305461f, 0.0013305461f, 0.0013305461f, 0.0013305461f, 0.0013305461f, 0.0013305461f, 0.0013305461f, 0.0013305461f, 0.0013305461f, 0.0013305461f,  // 230-239
    0.0013305461f,  // 240
};

VizoSpecMortThyroid::VizoSpecMortThyroid(QObject *parent) : Vizo(parent)
{
    // Direct assignment emits no change signal, which is why both updates are called explicitly
    // further down.
    m_Diameter = 20;
    m_IsNodePositive = true;
    m_IsMetastatic = false;
    m_ExtracapsularCombo = Extracapsular::NONE;
    m_HistologyCombo = Histology::PAPILLARY;
    m_IndepCombo = Indep::AGE;
    // Set before the chart is wired, so this call does not reach UpdateChartData through that
    // connection.
    SetEnd(100);

    // Registers the enums with Qt's meta-type system, which lets them be handled as run-time
    // types, as in a QVariant.
    qRegisterMetaType<Extracapsular>();
    qRegisterMetaType<Histology>();
    qRegisterMetaType<Indep>();

    // The inputs of the result, which the chart reads as well.
    const auto factors = qm::inputs(&Vizo::AgeChanged, &Vizo::SexChanged, &Vizo::YearsChanged,
                                    &VizoSpecMortThyroid::DiameterChanged,
                                    &VizoSpecMortThyroid::IsNodePositiveChanged,
                                    &VizoSpecMortThyroid::IsMetastaticChanged,
                                    &VizoSpecMortThyroid::ExtracapsularComboChanged,
                                    &VizoSpecMortThyroid::HistologyComboChanged);
    setIndepEnds({100, 20, 20});
    // Any of the factors recomputes the result. The chart's axis choice is left out because the
    // result does not depend on it.
    qm::wire(this, &VizoSpecMortThyroid::UpdateResults, factors);
    // Computes the result for the defaults, since no input has changed yet to trigger it.
    UpdateResults();

    // Takes the same factors plus the axis settings, so the curve follows the patient's inputs as
    // well as its own range.
    qm::wire(this, &VizoSpecMortThyroid::UpdateChartData, &Vizo::StartChanged, &Vizo::EndChanged,
             &Vizo::StepSizeChanged, &Vizo::WidthChanged, &VizoSpecMortThyroid::IndepComboChanged, factors);
    UpdateChartData();
}

// Returns the log hazard ratio, a plain sum, so the factors multiply in the hazard and do not
// interact. Age and diameter are parameters, not read from the members, so that the chart can vary
// one while the other inputs stay as set.
float VizoSpecMortThyroid::XBeta(int age, int diameter) const
{
    // Being male multiplies the hazard by exp(0.2488), about 1.28; any other value of m_Sex adds
    // nothing.
    float xbeta = m_Sex == Enum::MALE ? 0.24880256f : 0.0f;
    // Linear in age with no lower or upper limit: ten more years add 0.578 and multiply the hazard
    // by about 1.78.
    xbeta += 0.0578326f * float(age);
    // The coefficient is per millimetre, so 10 mm more multiplies the hazard by about 1.19; a
    // diameter in centimetres would be wrong here.
    xbeta += 0.01723389f * float(diameter);
    xbeta += m_IsNodePositive ? 0.8416236f : 0.0f;
    xbeta += m_IsMetastatic ? 0.5441855f : 0.0f;
    // The message goes with the table for a value outside the enum; the enum's order must match
    // the table's.
    xbeta += vizo::CategoryTerm(m_ExtracapsularCombo, kExtracapsular, "XBeta() m_ExtracapsularCombo is invalid");
    xbeta += vizo::CategoryTerm(m_HistologyCombo, kHistology, "XBeta() m_HistologyCombo is invalid");
    return xbeta;
}

// Mortality is 100 * (1 - exp(-e * H)), with H the baseline cumulative hazard at the month.
// Example: a woman of 50 with a 20 mm papillary tumour, positive nodes, no metastases and no
// extension has XBeta 2.8916 + 0.3447 + 0.8416 - 1.1692 = 2.9087, so e is about 18.33. At month
// 120 H is 0.0009339, which gives about 1.70 percent; at month 240 H is 0.0013305, which gives
// about 2.41.
float VizoSpecMortThyroid::Mortality(int age, int diameter, qint64 month) const
{
    const float e = std::exp(XBeta(age, diameter));
    // The factor 100 belongs here, so callers get percent and must not scale again.
    return 100.0f * (1.0f - std::exp(-e * vizo::TableAt(kBaselineHazard, month)));
}

void VizoSpecMortThyroid::UpdateResults()
{
    // The table is indexed by month, so the horizon is passed in months, not as m_Years.
    SetCauseSpecificMortality(Mortality(m_Age, m_Diameter, horizonMonths()));
}

// Rebuilds the single curve by varying one argument of Mortality and holding the others at the
// current inputs.
void VizoSpecMortThyroid::UpdateChartData()
{
    // Returns before anything is computed, so a deferred update leaves the current curve in place.
    if (qm::deferredWhileWriting<&VizoSpecMortThyroid::UpdateChartData>(this))
        return;
    // Stays in scope for the whole loop, because an invalid category would be met again at each
    // plotted point.
    const qm::ErrorLinesOnce once;
    QList<qreal> series;
    // Read once for the age and diameter curves, whose points share the same horizon.
    const qint64 horizon = horizonMonths();
    switch (m_IndepCombo) {
    case Indep::AGE:
        qm::forEachChartPoint(m_Start, m_End, m_StepSize,
                              [&](int x) { series << Mortality(x, m_Diameter, horizon); });
        break;
    case Indep::DIAMETER:
        qm::forEachChartPoint(m_Start, m_End, m_StepSize, [&](int x) { series << Mortality(m_Age, x, horizon); });
        break;
    case Indep::MONTHS:
        // Here x is the month itself and the horizon is unused, so Years does not alter this
        // curve. At x equal to the horizon the point equals the tile's result.
        qm::forEachChartPoint(m_Start, m_End, m_StepSize, [&](int x) { series << Mortality(m_Age, m_Diameter, x); });
        break;
    default:
        break;
    }
    // With an invalid axis choice the series is still empty, which clears the chart.
    SetChartData1(series);
}
