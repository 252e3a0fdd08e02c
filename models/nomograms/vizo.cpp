// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/nomograms/vizo.h"

#include "core/chart.h"
#include "core/wire.h"

#include "core/declared.h"

#include <QMetaProperty>
#include <QStringList>

namespace {

// What every nomogram's inputs accept; each nomogram declares its own horizon
// and the inputs only it has.
const bool kDeclared = qm::declare(Vizo::staticMetaObject, {
    {"Age", 0, 100, 1, 0, "y", "Age", {}, {}, "The patient's age."},
    {"Years", 1, 5, 1, 0, "y", "Years of survival", {}, {},
     "The number of years the survival is predicted for."},
    {"Start", 0, 1000, 1, 0, "", qm::kPageWorded, {}, {"End", -2},
     "The first value of the chart's independent variable."},
    {"End", 2, 1000, 1, 0, "", qm::kPageWorded, {"Start", 2}, {"EndMax", 0},
     "The last value of the chart's independent variable."},
});

} // namespace

// The defaults go straight into the members, so no change signal is sent for them. The wiring
// reacts only to later changes, which is why the three updates are also called once by hand at the
// end.
Vizo::Vizo(QObject *parent) : QObject(parent)
{
    m_Age = 60;
    m_Sex = Enum::MALE;
    m_Years = 5;
    m_Start = 0;
    m_End = 80;
    m_StepSize = 10;
    m_Width = 480;
    qRegisterMetaType<Enum::Sex>();

    wireStepSize();
    qm::wire(this, &Vizo::UpdateInputWarning, &Vizo::AgeChanged);
    UpdateStepSize();
    // While this constructor runs, metaObject() is still Vizo's own, so a property declared by a
    // derived class cannot be found yet; setIndepEnds() repeats this update later.
    UpdateEndMax();
    UpdateInputWarning();
}

// Neither value has a change signal here, so the warning is refreshed directly. A floor of 0 or
// less turns the second sentence of the warning off.
void Vizo::setAgeRule(bool usesAge, int floor)
{
    m_usesAge = usesAge;
    m_ageFloor = floor;
    UpdateInputWarning();
}

void Vizo::UpdateInputWarning()
{
    QStringList words;
    if (m_usesAge && m_Age < kAdultAge)
        words << QStringLiteral("Age under %1: the nomogram was developed on adults, so this figure is an "
                                "extrapolation outside its data.").arg(kAdultAge);
    // The comparison is strict: with a floor of 40, age 39 gets the sentence and age 40 does not.
    // It is tested apart from the adult age, so both sentences can appear together.
    if (m_usesAge && m_ageFloor > 0 && m_Age < m_ageFloor)
        words << QStringLiteral("The model counts every age below %1 as %1 (its age term starts there).")
                     .arg(m_ageFloor);
    // With no sentence collected the join gives an empty string, which clears an earlier warning.
    SetInputWarning(words.join(QLatin1Char(' ')));
}

// Call this once, from the derived constructor or later: IndepCombo is looked up by name in the
// object's run-time class, and each further call would add another connection.
void Vizo::setIndepEnds(const QList<int> &ends, bool resetsRange)
{
    m_indepEnds = ends;
    m_resetsRange = resetsRange;
    const QMetaObject *meta = metaObject();
    const int property = meta->indexOfProperty("IndepCombo");
    if (property >= 0) {
        const QMetaMethod changed = meta->property(property).notifySignal();
        // The slot is found by its signature as text, so renaming UpdateEndMax() would still
        // compile and only fail when the connection is made.
        const QMetaMethod update = meta->method(meta->indexOfSlot("UpdateEndMax()"));
        connect(this, changed, this, update, Qt::DirectConnection);
    }
    // The connection covers later changes only; the bound for the variable already chosen is set
    // here.
    UpdateEndMax();
}

void Vizo::UpdateEndMax()
{
    const QVariant indep = property("IndepCombo");
    // Without an IndepCombo property the QVariant is invalid and the first entry of the list
    // applies.
    const int index = indep.isValid() ? indep.toInt() : 0;
    // A variable outside the list keeps the bound of the nearest one.
    SetEndMax(m_indepEnds.isEmpty() ? 100 : m_indepEnds.at(qBound(0, index, m_indepEnds.size() - 1)));
}

// When the range is not to be reset, only IndepCombo is written and Start and End stay as they
// are. Otherwise the variable's own end is looked up and the two-argument overload does the work.
void Vizo::selectIndep(int indep)
{
    if (!m_resetsRange) {
        const int index = metaObject()->indexOfProperty("IndepCombo");
        if (index < 0) {
            qm::errorLine("Vizo::selectIndep(): IndepCombo is not available");
            return;
        }
        metaObject()->property(index).write(this, indep);
        return;
    }
    // A variable outside the list takes the current EndMax, which still belongs to the previous
    // variable because IndepCombo has not been written yet.
    const int end = indep >= 0 && indep < m_indepEnds.size() ? m_indepEnds.at(indep) : EndMax();
    selectIndep(indep, end);
}

void Vizo::selectIndep(int indep, int end)
{
    const int index = metaObject()->indexOfProperty("IndepCombo");
    // Checked before anything is set, so a missing property leaves Start and End untouched.
    if (index < 0) {
        qm::errorLine("Vizo::selectIndep(): IndepCombo is not available");
        return;
    }
    // The range is set before the variable, so whatever reacts to the change of IndepCombo already
    // finds the new Start and End.
    SetStart(0);
    SetEnd(end);
    metaObject()->property(index).write(this, indep);
}

namespace vizo {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. "$Years" stays as literal text in the labels here.
const std::vector<qm::Result> &surgeryRadiationResults()
{
    static const std::vector<qm::Result> results{
        {"MedianSurvivalSurgeryAlone", "Median survival Surgery alone", "m", 0,
         "The median survival, in months, after surgery alone.", qm::Digits::Fixed},
        {"MedianSurvivalSurgeryRadiation", "Median survival Surgery followed by Radiation", "m", 0,
         "The median survival, in months, after surgery followed by radiation.", qm::Digits::Fixed},
        {"OverallSurvivalSurgeryAlone", "$Years-year overall survival Surgery alone", "%", 3,
         "The probability of surviving the given years after surgery alone."},
        {"OverallSurvivalSurgeryRadiation", "$Years-year overall survival Surgery followed by Radiation", "%", 3,
         "The probability of surviving the given years after surgery followed by radiation."},
        // The page's net benefit, with the decimals it shows.
        {"MedianSurvivalDiff", "Median survival Net benefit", "m", 0,
         "The median survival, in months, after surgery followed by radiation less that after surgery alone.", qm::Digits::Fixed},
        {"OverallSurvivalDiff", "$Years-year overall survival Net benefit", "%", 2,
         "The probability of surviving the given years after surgery followed by radiation less that after surgery alone, in percentage points.", qm::Digits::Fixed},
    };
    return results;
}

// Medians come first, then survival percentages, each in the arm order of kAdjuvantArms: alone,
// chemotherapy, chemoradiation. Unlike the two-arm list above, it has no net benefit entries.
const std::vector<qm::Result> &surgeryChemoradiationResults()
{
    static const std::vector<qm::Result> results{
        {"MedianSurvivalSurgeryAlone", "Median survival Surgery alone", "m", 0,
         "The median survival, in months, after surgery alone.", qm::Digits::Fixed},
        {"MedianSurvivalSurgeryChemotherapy", "Median survival Surgery followed by Chemotherapy", "m", 0,
         "The median survival, in months, after surgery followed by chemotherapy.", qm::Digits::Fixed},
        {"MedianSurvivalSurgeryChemoradiation", "Median survival Surgery followed by Chemoradiation", "m", 0,
         "The median survival, in months, after surgery followed by chemoradiation.", qm::Digits::Fixed},
        {"OverallSurvivalSurgeryAlone", "$Years-year overall survival Surgery alone", "%", 3,
         "The probability of surviving the given years after surgery alone."},
        {"OverallSurvivalSurgeryChemotherapy", "$Years-year overall survival Surgery followed by Chemotherapy", "%", 3,
         "The probability of surviving the given years after surgery followed by chemotherapy."},
        {"OverallSurvivalSurgeryChemoradiation", "$Years-year overall survival Surgery followed by Chemoradiation", "%", 3,
         "The probability of surviving the given years after surgery followed by chemoradiation."},
    };
    return results;
}

} // namespace vizo
