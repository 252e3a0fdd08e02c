// SPDX-License-Identifier: GPL-3.0-or-later
// The models' coefficients against their sources. The published figures are
// data (tests/golden/coefficients.csv, a source per row); this file says only
// how each one is isolated from a model's linear predictor: two predictors
// that differ by one factor, a lever over a continuous input, or a spline
// segment with the terms before it taken off. A coefficient mistyped in a
// model moves its measurement off the source's figure, also where the
// figures a page shows would hide it in rounding.

#include "models/breast/breastfibrosis.h"
#include "models/breast/breastrelapse.h"
#include "models/nomograms/vizocondsurvneck.h"
#include "models/nomograms/vizocondsurvrectum.h"
#include "models/nomograms/vizopostcrtgallbladder.h"
#include "models/nomograms/vizopostcrtpancreas.h"
#include "models/nomograms/vizopostrtehcc.h"
#include "models/nomograms/vizopostrtnscl.h"
#include "models/nomograms/vizopostrtoral.h"
#include "models/nomograms/vizoprecrtesophagus.h"
#include "models/nomograms/vizothyroid.h"

#include <QFile>
#include <QMetaEnum>
#include <QtTest>

#include <cfloat>
#include <cmath>
#include <functional>

namespace {

// One row of the coefficient file. The object and term together are the key that pairs a row with
// its measurement in allMeasures().
struct Coefficient
{
    QString object;
    QString term;
    double value;
    QString source;
};

// Reads the whole file anew on each call. A file that cannot be opened gives an empty list, which
// coefficientsFollowTheirSources_data() turns into a failure.
QList<Coefficient> published()
{
    QList<Coefficient> out;
    QFile file(QStringLiteral(QM_SOURCE_DIR "/tests/golden/coefficients.csv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    // The first line holds the column names and is dropped.
    file.readLine();
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty())
            continue;
        // object,term,value,"source"
        const QStringList parts = line.split(QLatin1Char(','));
        // The source may itself contain commas, so it is taken as everything after the third comma
        // and not from the split parts. In a,b,1,"x, y" the third comma is at index 5, and the
        // text from index 6 without its quotes is x, y.
        const int sourceAt = line.indexOf(QLatin1Char(','), line.indexOf(QLatin1Char(','), line.indexOf(QLatin1Char(',')) + 1) + 1);
        QString source = line.mid(sourceAt + 1);
        source.remove(QLatin1Char('"'));
        out << Coefficient{parts.value(0), parts.value(1), parts.value(2).toDouble(), source};
    }
    return out;
}

// Writes an input by its enumerator's name, or a number or switch.
void set(QObject &object, const char *property, const char *value)
{
    // A misspelt name gives index -1 and an invalid property, which the next check reports by
    // name. A failed QVERIFY2 returns only from this helper: the test is marked as failed, but the
    // caller goes on with the input unchanged.
    const QMetaProperty p = object.metaObject()->property(object.metaObject()->indexOfProperty(property));
    QVERIFY2(p.isValid(), property);
    // Numbers and switches stay text and are converted by the property write, so "false" becomes a
    // false bool. Enumerations are looked up by key first, so the value must be spelled exactly as
    // the enumerator is declared.
    QVariant v = QString::fromLatin1(value);
    if (p.isEnumType())
        v = p.enumerator().keyToValue(value);
    QVERIFY2(p.write(&object, v), property);
}

// A measurement: the coefficient as the model holds it and the size of its
// rounding (the predictors are single precision).
struct Measured
{
    // The term's coefficient, after the known terms are taken off and the rest is divided by the
    // lever.
    double value;
    // The largest absolute deviation from the source's figure that still passes.
    double tolerance;
};

// The difference of two single-precision predictors over a lever.
Measured difference(double high, double low, double lever = 1, double known = 0)
{
    // Each predictor is rounded once to single precision (half a unit in the
    // last place), and the model holds the known terms' coefficients in single
    // precision too.
    const double rounding = FLT_EPSILON * (std::fabs(high) + std::fabs(low) + std::fabs(known));
    // The known part is taken off before the division, so callers pass it as a contribution to the
    // predictor and not per unit of the lever. Predictors 7 and 2 over a lever of 5 give 1 with a
    // tolerance of FLT_EPSILON * 9 / 5, about 2.1e-7. A long lever therefore tightens the check.
    return {(high - low - known) / lever, rounding / std::fabs(lever)};
}

// The truncated cube of a spline term: zero up to and including the knot, so a knot adds nothing
// to the segments before it.
double cube(double x)
{
    return x > 0 ? x * x * x : 0.0;
}

using Measure = std::function<Measured(const QHash<QString, double> &source)>;

// Maps each term to a closure that measures it; no model is built until the closure is called.
// Known contributions come from the source's figures and not from other measurements, so one wrong
// coefficient in the model also moves the later terms that subtract it. When several rows fail,
// look at the simplest term first.
QHash<QString, Measure> relapse()
{
    using R = BreastRelapse;
    // Each call builds a fresh model, so no input leaks from one measurement into the next. Inputs
    // that setUp does not write keep the model's defaults.
    const auto xb = [](int age, float diameter, bool boost = false, std::function<void(QObject &)> setUp = {}) {
        R model;
        if (setUp)
            setUp(model);
        return double(model.GetXbeta(boost, age, diameter));
    };
    // In single precision 36.1 is about 36.099998. The cubes below start from that rounded knot,
    // since the double 36.1 would shift them slightly.
    const double k1 = double(36.1f);
    QHash<QString, Measure> m;
    // Both ages lie below the first knot, so the spline's cubes are zero and one year changes only
    // the linear term.
    m["age"] = [=](const auto &) { return difference(xb(30, 0), xb(29, 0)); };
    // With a diameter of 0 and an age below the first knot, the predictor is the intercept plus 30
    // times the age coefficient.
    m["intercept"] = [=](const auto &s) { return difference(xb(30, 0), 0, 1, 30 * s["age"]); };
    // The inputs are 1000 apart, which divides the rounding error by 1000. The size is far from
    // any real diameter and serves only as a lever.
    m["diameter"] = [=](const auto &) { return difference(xb(54, 1001), xb(54, 1), 1000); };
    m["boost"] = [=](const auto &) { return difference(xb(54, 15, true), xb(54, 15)); };
    // Compares one written input with the untouched model, so it relies on the default being the
    // reference entry of that factor. The pointers are captured as they are, so pass string
    // literals.
    const auto factor = [=](const char *property, const char *value) {
        return [=](const auto &) {
            return difference(xb(54, 15, false, [=](QObject &o) { set(o, property, value); }), xb(54, 15));
        };
    };
    m["tamoxifen"] = factor("Tamoxifen", "true");
    m["chemotherapy"] = factor("Chemotherapy", "true");
    m["dcis"] = factor("Dcis", "true");
    m["grade_high"] = factor("GradeCombo", "HIGH");
    // The spline, segment by segment, each with what the earlier terms add.
    m["age_k36.1"] = [=](const auto &s) {
        // Age 36 is still below the knot and 49 is exactly on the next one, so only the linear
        // term and this cube change: 13 years and 12.9^3, about 2146.7.
        return difference(xb(49, 0), xb(36, 0), cube(49 - k1), 13 * s["age"]);
    };
    m["age_k49"] = [=](const auto &s) {
        // From 49 to 59 the new cube grows from 0 to 10^3 = 1000. The first knot's cube goes on
        // growing too, from 12.9^3 to 22.9^3, and that growth has to be taken off with the 10
        // linear years.
        return difference(xb(59, 0), xb(49, 0), cube(10), 10 * s["age"] + s["age_k36.1"] * (cube(59 - k1) - cube(49 - k1)));
    };
    m["age_k59"] = [=](const auto &s) {
        // The lever is 9^3 = 729. The cube from 49 grows by 19^3 - 10^3 = 5859 over the same nine
        // years.
        return difference(xb(68, 0), xb(59, 0), cube(9),
                          9 * s["age"] + s["age_k36.1"] * (cube(68 - k1) - cube(59 - k1)) + s["age_k49"] * (cube(19) - cube(10)));
    };
    m["age_k68"] = [=](const auto &s) {
        // Past the last knot there is no next one to stop at, so 76 is a free choice that gives a
        // lever of 8^3 = 512. All three earlier cubes are still growing: the one from 59 adds 17^3
        // - 9^3 = 4184.
        return difference(xb(76, 0), xb(68, 0), cube(8),
                          8 * s["age"] + s["age_k36.1"] * (cube(76 - k1) - cube(68 - k1))
                              + s["age_k49"] * (cube(27) - cube(19)) + s["age_k59"] * (cube(17) - cube(9)));
    };
    return m;
}

// The model has two predictors, one with a boost and one without, each with its own coefficients.
// Terms with the prefix nb_ belong to the one without.
QHash<QString, Measure> fibrosis()
{
    using F = BreastFibrosis;
    using SetUp = std::function<void(QObject &)>;
    // The dose and energy are arguments and the other inputs are properties, so setUp has to run
    // before the predictor is read.
    const auto boost = [](int age, float dose, float energy, SetUp setUp = {}) {
        F model;
        if (setUp)
            setUp(model);
        return double(model.GetXbetaBoost(age, dose, energy));
    };
    const auto noBoost = [](int age, float dose, SetUp setUp = {}) {
        F model;
        if (setUp)
            setUp(model);
        return double(model.GetXbetaNoBoost(age, dose));
    };
    // Moves the inputs whose defaults carry a term to their reference entries, so that with age,
    // dose and energy at 0 only the intercept is left.
    const SetUp nothing = [](QObject &o) {
        set(o, "MenopauseCombo", "PREMENOPAUSE");
        set(o, "Haematoma", "false");
        set(o, "Oedema", "false");
        set(o, "RadiationQualityCombo", "COBALT_60");
        set(o, "BoostTypeCombo", "ELECTRON_BEAM");
        set(o, "MaxDoseKnown", "false");
    };
    // Wraps one write as a SetUp. The returned closure keeps the two pointers and not the text, so
    // both have to be string literals.
    const auto with = [](const char *property, const char *value) {
        return SetUp([=](QObject &o) { set(o, property, value); });
    };
    const auto both = [](SetUp a, SetUp b) { return SetUp([=](QObject &o) { a(o); b(o); }); };
    QHash<QString, Measure> m;
    m["intercept"] = [=](const auto &) { return difference(boost(0, 0, 0, nothing), 0); };
    // Ages 1000 and 0 are far outside real use and act as a lever: the difference is divided by
    // 1000, and so is its rounding.
    m["age"] = [=](const auto &) { return difference(boost(1000, 50, 8), boost(0, 50, 8), 1000); };
    m["electron_energy"] = [=](const auto &) { return difference(boost(60, 50, 1000), boost(60, 50, 0), 1000); };
    m["max_dose"] = [=](const auto &) { return difference(boost(60, 1000, 8), boost(60, 0, 8), 1000); };
    // The term is present in the untouched model, so the default goes on the high side and the
    // write that removes it on the low side. Haematoma and oedema follow the same pattern, while
    // chemotherapy is absent by default and is switched on instead.
    m["max_dose_known"] = [=](const auto &) {
        return difference(boost(60, 50, 8), boost(60, 50, 8, with("MaxDoseKnown", "false")));
    };
    m["haematoma"] = [=](const auto &) { return difference(boost(60, 50, 8), boost(60, 50, 8, with("Haematoma", "false"))); };
    m["oedema"] = [=](const auto &) { return difference(boost(60, 50, 8), boost(60, 50, 8, with("Oedema", "false"))); };
    m["chemotherapy"] = [=](const auto &) { return difference(boost(60, 50, 8, with("Chemotherapy", "true")), boost(60, 50, 8)); };
    // The shared reference of the two postmenopausal terms. The untouched model stands for
    // postmenopausal with tamoxifen, and writing Tamoxifen as false gives the other term.
    const SetUp pre = with("MenopauseCombo", "PREMENOPAUSE");
    m["post_tamoxifen"] = [=](const auto &) { return difference(boost(60, 50, 8), boost(60, 50, 8, pre)); };
    m["post_no_tamoxifen"] = [=](const auto &) {
        return difference(boost(60, 50, 8, with("Tamoxifen", "false")), boost(60, 50, 8, pre));
    };
    // Each of the three X-ray qualities is measured against cobalt written explicitly, not against
    // the model's default quality.
    const SetUp cobalt = with("RadiationQualityCombo", "COBALT_60");
    // The first pair spells out its type because a list made only of nested braces gives the loop
    // nothing to deduce from; the other entries convert to it.
    for (const auto &[term, key] : {std::pair<const char *, const char *>{"rq_less_6mv", "XRAY_LESS_6MV"},
                                    {"rq_equal_6mv", "XRAY_EQUAL_6MV"}, {"rq_greater_6mv", "XRAY_GREATER_6MV"}}) {
        // Built outside the closure, which then captures a plain variable. Structured bindings
        // such as key cannot be captured portably before C++20.
        const SetUp quality = with("RadiationQualityCombo", key);
        m[term] = [=](const auto &) { return difference(boost(60, 50, 8, quality), boost(60, 50, 8, cobalt)); };
    }
    for (const auto &[term, key] : {std::pair<const char *, const char *>{"boost_cobalt", "COBALT_60"},
                                    {"boost_xray", "XRAY"}, {"boost_interstitial", "INTERSTITIAL"}}) {
        const SetUp type = with("BoostTypeCombo", key);
        // Energy 0 on both sides keeps the electron energy term out of the difference, so only the
        // type of boost is left. The reference is the default type.
        m[term] = [=](const auto &) { return difference(boost(60, 50, 0, type), boost(60, 50, 0)); };
    }
    // The known-dose term is in the default, so the intercept needs this write as well as age 0
    // and dose 0.
    const SetUp unknown = with("MaxDoseKnown", "false");
    m["nb_intercept"] = [=](const auto &) { return difference(noBoost(0, 0, unknown), 0); };
    m["nb_age"] = [=](const auto &) { return difference(noBoost(1000, 50), noBoost(0, 50), 1000); };
    m["nb_max_dose"] = [=](const auto &) { return difference(noBoost(60, 1000), noBoost(60, 0), 1000); };
    m["nb_max_dose_known"] = [=](const auto &) { return difference(noBoost(60, 50), noBoost(60, 50, unknown)); };
    m["nb_chemotherapy"] = [=](const auto &) {
        return difference(noBoost(60, 50, with("Chemotherapy", "true")), noBoost(60, 50));
    };
    Q_UNUSED(both)
    return m;
}

// Measures each categorical term with its reference entry written out, except metastatic, which is
// compared with the model's default. Age and diameter use levers of 1000.
QHash<QString, Measure> thyroid()
{
    using SetUp = std::function<void(QObject &)>;
    const auto xb = [](int age, int diameter, SetUp setUp = {}) {
        VizoSpecMortThyroid model;
        if (setUp)
            setUp(model);
        return double(model.XBeta(age, diameter));
    };
    const auto with = [](const char *property, const char *value) {
        return SetUp([=](QObject &o) { set(o, property, value); });
    };
    QHash<QString, Measure> m;
    // Both sides write the sex, so the result does not depend on the default.
    m["male"] = [=](const auto &) { return difference(xb(60, 20, with("Sex", "MALE")), xb(60, 20, with("Sex", "FEMALE"))); };
    m["age"] = [=](const auto &) { return difference(xb(1000, 20), xb(0, 20), 1000); };
    m["diameter"] = [=](const auto &) { return difference(xb(60, 1001), xb(60, 1), 1000); };
    m["node_positive"] = [=](const auto &) {
        return difference(xb(60, 20, with("IsNodePositive", "true")), xb(60, 20, with("IsNodePositive", "false")));
    };
    m["metastatic"] = [=](const auto &) { return difference(xb(60, 20, with("IsMetastatic", "true")), xb(60, 20)); };
    m["extracapsular_minimal"] = [=](const auto &) {
        return difference(xb(60, 20, with("ExtracapsularCombo", "MINIMAL")), xb(60, 20, with("ExtracapsularCombo", "NONE")));
    };
    m["extracapsular_gross"] = [=](const auto &) {
        return difference(xb(60, 20, with("ExtracapsularCombo", "GROSS")), xb(60, 20, with("ExtracapsularCombo", "NONE")));
    };
    // Papillary and follicular are both measured against OTHER, which makes that entry the zero of
    // the histology terms.
    m["papillary"] = [=](const auto &) {
        return difference(xb(60, 20, with("HistologyCombo", "PAPILLARY")), xb(60, 20, with("HistologyCombo", "OTHER")));
    };
    m["follicular"] = [=](const auto &) {
        return difference(xb(60, 20, with("HistologyCombo", "FOLLICULAR")), xb(60, 20, with("HistologyCombo", "OTHER")));
    };
    return m;
}

// Ages below 65 count as 65, and 65 is also the first knot. At the age of 60 used for the
// categorical terms, the age part is therefore just 65 times the linear coefficient, and it
// cancels in every difference.
QHash<QString, Measure> esophagus()
{
    using SetUp = std::function<void(QObject &)>;
    // The reference case: male, adenocarcinoma, T1 N0.
    const auto xb = [](bool crt, int age, int nodes, QList<QPair<const char *, const char *>> writes = {}) {
        VizoPreCrtEsophagus model;
        set(model, "Sex", "MALE");
        set(model, "HistologyCombo", "ADENO");
        set(model, "TumorStageCombo", "T1");
        set(model, "NodeStageCombo", "N0");
        // Written after the reference entries, so these override them. The order within the list
        // matters too, because a node stage can change the tumour stage.
        for (const auto &w : writes)
            set(model, w.first, w.second);
        return double(model.XBeta(crt, age, nodes));
    };
    QHash<QString, Measure> m;
    // Age 60 enters the predictor as 65, hence 65 and not 60 times the age coefficient.
    m["intercept"] = [=](const auto &s) { return difference(xb(false, 60, 0), 0, 1, 65 * s["age"]); };
    // The scale is not part of the predictor and is read directly, so there is no difference to
    // derive a tolerance from and a fixed one is used.
    m["scale"] = [](const auto &) { return Measured{double(VizoPreCrtEsophagus().Scale()), 1e-7}; };
    m["female"] = [=](const auto &) { return difference(xb(false, 60, 0, {{"Sex", "FEMALE"}}), xb(false, 60, 0)); };
    m["squamous"] = [=](const auto &) { return difference(xb(false, 60, 0, {{"HistologyCombo", "SQUAMOUS"}}), xb(false, 60, 0)); };
    m["nodes"] = [=](const auto &) { return difference(xb(false, 60, 1000), xb(false, 60, 0), 1000); };
    m["crt"] = [=](const auto &) { return difference(xb(true, 60, 0), xb(false, 60, 0)); };
    // With chemoradiation on both sides, the slope per node is the main term plus the interaction.
    // The main term is taken off as 1000 nodes' worth, because the division by the lever comes
    // after it.
    m["crt_nodes"] = [=](const auto &s) { return difference(xb(true, 60, 1000), xb(true, 60, 0), 1000, 1000 * s["nodes"]); };
    for (const char *t : {"T2", "T3", "T4"}) {
        m[t] = [=](const auto &) { return difference(xb(false, 60, 0, {{"TumorStageCombo", t}}), xb(false, 60, 0)); };
        // The same T stage is on both sides, so its own term cancels. What is left is the main
        // effect of chemoradiation plus the interaction, and the main effect is taken off.
        m[QStringLiteral("crt_") + t] = [=](const auto &s) {
            return difference(xb(true, 60, 0, {{"TumorStageCombo", t}}), xb(false, 60, 0, {{"TumorStageCombo", t}}), 1,
                              s["crt"]);
        };
    }
    // With T2, so that N1 does not raise the T stage.
    for (const char *n : {"N1", "N2", "N3"}) {
        m[n] = [=](const auto &) {
            return difference(xb(false, 60, 0, {{"TumorStageCombo", "T2"}, {"NodeStageCombo", n}}),
                              xb(false, 60, 0, {{"TumorStageCombo", "T2"}}));
        };
        // T2 stays on both sides, so its interaction with chemoradiation is part of the difference
        // and has to be subtracted along with the main effect.
        m[QStringLiteral("crt_") + n] = [=](const auto &s) {
            return difference(xb(true, 60, 0, {{"TumorStageCombo", "T2"}, {"NodeStageCombo", n}}),
                              xb(false, 60, 0, {{"TumorStageCombo", "T2"}, {"NodeStageCombo", n}}), 1,
                              s["crt"] + s["crt_T2"]);
        };
    }
    // The age spline (ages below 65 count as 65), segment by segment.
    m["age"] = [=](const auto &s) { return difference(xb(false, 66, 0), xb(false, 65, 0), 1, s["age_k65"]); };
    // From 65 to 69 the lever is 4^3 = 64, with four linear years taken off.
    m["age_k65"] = [=](const auto &s) { return difference(xb(false, 69, 0), xb(false, 65, 0), cube(4), 4 * s["age"]); };
    m["age_k69"] = [=](const auto &s) {
        // The lever is 5^3 = 125, and the cube from 65 grows by 9^3 - 4^3 = 665 meanwhile.
        return difference(xb(false, 74, 0), xb(false, 69, 0), cube(5), 5 * s["age"] + s["age_k65"] * (cube(9) - cube(4)));
    };
    m["age_k74"] = [=](const auto &s) {
        // The lever is 8^3 = 512. The cubes from 65 and 69 grow by 17^3 - 9^3 = 4184 and 13^3 -
        // 5^3 = 2072.
        return difference(xb(false, 82, 0), xb(false, 74, 0), cube(8),
                          8 * s["age"] + s["age_k65"] * (cube(17) - cube(9)) + s["age_k69"] * (cube(13) - cube(5)));
    };
    m["age_k82"] = [=](const auto &s) {
        // Age 90 is a free end point past the last knot, chosen here with the same lever of 512.
        // The cube from 74 alone adds 16^3 - 8^3 = 3584, so a wrong earlier coefficient weighs
        // heavily in this row.
        return difference(xb(false, 90, 0), xb(false, 82, 0), cube(8),
                          8 * s["age"] + s["age_k65"] * (cube(25) - cube(17)) + s["age_k69"] * (cube(21) - cube(13))
                              + s["age_k74"] * (cube(16) - cube(8)));
    };
    return m;
}

using Writes = QList<QPair<const char *, QString>>;
// A predictor of one model: the age (below `lowest` an age counts as
// `lowest`) and the writes of inputs (over the reference entries).
using Predictor = std::function<double(int age, const Writes &writes)>;

// Model has to be named by the caller, since it cannot be deduced from a lambda passed as a
// std::function. The result owns copies of the function and the reference writes, so it may
// outlive the call.
template <typename Model>
Predictor predictorOf(std::function<double(Model &, int)> xbeta, Writes reference)
{
    // Builds a new model for each evaluation and writes the sex, then the reference entries, then
    // the caller's writes, so a later write wins. The temporary Latin-1 text lives until the set()
    // call that uses it has returned.
    return [=](int age, const Writes &writes) {
        Model model;
        set(model, "Sex", "FEMALE");
        for (const auto &w : reference)
            set(model, w.first, w.second.toLatin1().constData());
        for (const auto &w : writes)
            set(model, w.first, w.second.toLatin1().constData());
        return xbeta(model, age);
    };
}

// Sex, the age spline (knots k1..k4) and categorical terms against the
// reference entries.
QHash<QString, Measure> predictorTerms(const Predictor &xb, const double (&knots)[4], int lowest,
                                       QList<QPair<const char *, QStringList>> categories)
{
    QHash<QString, Measure> m;
    // Sex and the categorical terms are compared at one fixed age, so the whole age part cancels.
    m["male"] = [=](const auto &) { return difference(xb(60, {{"Sex", QStringLiteral("MALE")}}), xb(60, {})); };
    const double k1 = knots[0], k2 = knots[1], k3 = knots[2], k4 = knots[3];
    // Builds the term's key from the knot, so 39 gives age_k39. It has to match the spelling in
    // the coefficient file.
    const auto name = [](double k) { return QStringLiteral("age_k%1").arg(k); };
    // The linear term needs a start below the first knot but not below the lowest age, where the
    // predictor stops moving. With a knot at 66 and a lowest age of 65 the start is 65 and the
    // lever 1; starting at 56 would divide one year's change by 10.
    const int a0 = std::max(int(k1) - 10, lowest);
    m["age"] = [=](const auto &) { return difference(xb(int(k1), {}), xb(a0, {}), k1 - a0); };
    // Segment ends: each is the next knot, and the last runs ten years past the final knot for a
    // lever of 10^3 = 1000. The conversion to int relies on whole-number knots.
    const int e1 = int(k2), e2 = int(k3), e3 = int(k4), e4 = int(k4) + 10;
    m[name(k1)] = [=](const auto &s) {
        // With knots 39 and 56 the lever is 17^3 = 4913, and 17 linear years are taken off.
        return difference(xb(e1, {}), xb(int(k1), {}), cube(e1 - k1), (e1 - int(k1)) * s["age"]);
    };
    m[name(k2)] = [=](const auto &s) {
        // With knots 39, 56 and 69 the lever is 13^3 = 2197, while the first cube grows by 30^3 -
        // 17^3 = 22087.
        return difference(xb(e2, {}), xb(e1, {}), cube(e2 - k2),
                          (e2 - e1) * s["age"] + s[name(k1)] * (cube(e2 - k1) - cube(e1 - k1)));
    };
    m[name(k3)] = [=](const auto &s) {
        // Two earlier cubes now have to come off. With knots 39, 56, 69 and 84 they grow by 45^3 -
        // 30^3 = 64125 and 28^3 - 13^3 = 19755, against a lever of 15^3 = 3375.
        return difference(xb(e3, {}), xb(e2, {}), cube(e3 - k3),
                          (e3 - e2) * s["age"] + s[name(k1)] * (cube(e3 - k1) - cube(e2 - k1))
                              + s[name(k2)] * (cube(e3 - k2) - cube(e2 - k2)));
    };
    m[name(k4)] = [=](const auto &s) {
        // All three earlier cubes keep growing past the last knot, so each is taken off over the
        // same ten years.
        return difference(xb(e4, {}), xb(e3, {}), cube(e4 - k4),
                          (e4 - e3) * s["age"] + s[name(k1)] * (cube(e4 - k1) - cube(e3 - k1))
                              + s[name(k2)] * (cube(e4 - k2) - cube(e3 - k2)) + s[name(k3)] * (cube(e4 - k3) - cube(e3 - k3)));
    };
    // A switched-on input is named by the input, an entry of a list by itself.
    for (const auto &category : categories)
        for (const QString &entry : category.second) {
            const char *property = category.first;
            // The keys carry no property name, so an entry may appear in only one of a model's
            // lists; a second one would replace the first. The capture copies the entry's text, so
            // the closure does not depend on the list.
            m[entry == QLatin1String("true") ? QString::fromLatin1(property) : entry] = [=](const auto &) {
                return difference(xb(60, {{property, entry}}), xb(60, {}));
            };
        }
    return m;
}

// For models whose predictor takes nothing but the age. The lowest age is passed as 0, so the
// linear term is measured over the full ten years below the first knot.
template <typename Model>
QHash<QString, Measure> conditional(const double (&knots)[4], QList<QPair<const char *, QStringList>> categories,
                                    Writes reference)
{
    return predictorTerms(predictorOf<Model>([](Model &model, int age) { return double(model.XBeta(age)); }, reference),
                          knots, 0, categories);
}

// The two post-operative radiotherapy models: the predictor without PORT, and
// PORT's own term and its interactions (with each entry against the reference).
template <typename Model>
QHash<QString, Measure> radiotherapy(const double (&knots)[4], QList<QPair<const char *, QStringList>> categories,
                                     QList<QPair<const char *, QStringList>> interactions, Writes reference)
{
    // The main terms are all measured on this predictor, where neither PORT nor its interactions
    // take part.
    const Predictor without =
        predictorOf<Model>([](Model &model, int age) { return double(model.XBeta(false, age)); }, reference);
    const Predictor with = predictorOf<Model>([](Model &model, int age) { return double(model.XBeta(true, age)); }, reference);
    QHash<QString, Measure> m = predictorTerms(without, knots, 0, categories);
    m["port"] = [=](const auto &) { return difference(with(60, {}), without(60, {})); };
    // The interactions are listed apart from the main terms because a model may have fewer of
    // them: the oral model lists only node stages here, the lung model the same three lists as its
    // main terms.
    for (const auto &category : interactions)
        for (const QString &entry : category.second) {
            const char *property = category.first;
            // With the entry on both sides its own term cancels, which leaves PORT's main term
            // plus the interaction.
            m[QStringLiteral("port_") + entry] = [=](const auto &s) {
                return difference(with(60, {{property, entry}}), without(60, {{property, entry}}), 1, s["port"]);
            };
        }
    return m;
}

// This model has no age term, so each measurement is a comparison of two on/off combinations.
QHash<QString, Measure> pancreas()
{
    // Both switches are written on every call, so no result depends on their defaults.
    const auto xb = [](bool c, bool r, bool margins, bool nodes) {
        VizoPostCrtPancreas model;
        set(model, "IsMarginsPositive", margins ? "true" : "false");
        set(model, "IsNodePositive", nodes ? "true" : "false");
        return double(model.XBeta(c, r));
    };
    QHash<QString, Measure> m;
    // The model's two constants add up; the source gives both.
    m["constants"] = [=](const auto &) { return difference(xb(false, false, false, false), 0); };
    m["nodes"] = [=](const auto &) { return difference(xb(false, false, false, true), xb(false, false, false, false)); };
    m["margins"] = [=](const auto &) { return difference(xb(false, false, true, false), xb(false, false, false, false)); };
    m["chemotherapy"] = [=](const auto &) { return difference(xb(true, false, false, false), xb(false, false, false, false)); };
    m["chemoradiation"] = [=](const auto &) { return difference(xb(false, true, false, false), xb(false, false, false, false)); };
    // Positive margins are on both sides, so their own term cancels and the treatment's main
    // effect is the only known part left. The three interactions below work the same way.
    m["margins_chemotherapy"] = [=](const auto &s) {
        return difference(xb(true, false, true, false), xb(false, false, true, false), 1, s["chemotherapy"]);
    };
    m["margins_chemoradiation"] = [=](const auto &s) {
        return difference(xb(false, true, true, false), xb(false, false, true, false), 1, s["chemoradiation"]);
    };
    m["nodes_chemotherapy"] = [=](const auto &s) {
        return difference(xb(true, false, false, true), xb(false, false, false, true), 1, s["chemotherapy"]);
    };
    m["nodes_chemoradiation"] = [=](const auto &s) {
        return difference(xb(false, true, false, true), xb(false, false, false, true), 1, s["chemoradiation"]);
    };
    return m;
}

// Each term changes one input, or the treatment arm, against a single reference patient with no
// treatment.
QHash<QString, Measure> bileDuct()
{
    using T = VizoPostRtEhcc::Treatment;
    const auto xb = [](T arm, const Writes &writes) {
        VizoPostRtEhcc model;
        for (const auto &w : Writes{{"Sex", "FEMALE"}, {"Older65", "true"}, {"RaceCombo", "WHITE"}, {"StageCombo", "IA"},
                                    {"GradeCombo", "I"}})
            set(model, w.first, w.second.toLatin1().constData());
        // Comes after the reference entries, so that the entry under test replaces its reference.
        for (const auto &w : writes)
            set(model, w.first, w.second.toLatin1().constData());
        return double(model.XBeta(arm));
    };
    QHash<QString, Measure> m;
    m["intercept"] = [=](const auto &) { return difference(xb(T::NONE, {}), 0); };
    // The reference patient is the older one, so this term appears when Older65 is false.
    m["younger"] = [=](const auto &) { return difference(xb(T::NONE, {{"Older65", "false"}}), xb(T::NONE, {})); };
    m["male"] = [=](const auto &) { return difference(xb(T::NONE, {{"Sex", "MALE"}}), xb(T::NONE, {})); };
    for (const auto &[property, entries] : QList<QPair<const char *, QStringList>>{
             {"RaceCombo", {"BLACK", "OTHER", "UNKNOWN"}}, {"StageCombo", {"IB", "IIA", "IIB", "III"}},
             {"GradeCombo", {"II", "III", "IV", "UNKNOWN"}}})
        for (const QString &entry : entries) {
            // A plain copy that the closure can capture, as it cannot portably capture a
            // structured binding before C++20.
            const char *p = property;
            // The key gets the input's name in lower case, so RaceCombo and BLACK give race_BLACK.
            // The prefix is needed because III is both a stage and a grade, and UNKNOWN is both a
            // race and a grade.
            m[QString::fromLatin1(p).remove(QStringLiteral("Combo")).toLower() + QLatin1Char('_') + entry] =
                [=](const auto &) { return difference(xb(T::NONE, {{p, entry}}), xb(T::NONE, {})); };
        }
    for (const auto &[name, arm] : QList<QPair<const char *, T>>{
             {"RT", T::RT}, {"STR", T::STR}, {"STR_RT", T::STR_RT}, {"TR", T::TR}, {"TR_RT", T::TR_RT}}) {
        const T a = arm;
        m[QStringLiteral("arm_") + name] = [=](const auto &) { return difference(xb(a, {}), xb(T::NONE, {})); };
    }
    return m;
}

// Combines the shared age and categorical terms with treatment effects, measured by comparing
// three predictors that differ only in their arm.
QHash<QString, Measure> gallbladder()
{
    const Writes reference{{"RaceCombo", "WHITE"}, {"TumorStageCombo", "T1"}, {"NodeStageCombo", "N0"}};
    // Fixes the treatment and leaves the age and the writes open, so each arm can be used wherever
    // a Predictor is expected.
    const auto arm = [=](bool c, bool r) {
        return predictorOf<VizoPostCrtGallbladder>(
            [=](VizoPostCrtGallbladder &model, int age) { return double(model.XBeta(c, r, age)); }, reference);
    };
    const Predictor alone = arm(false, false), chemo = arm(true, false), crt = arm(false, true);
    const double knots[4] = {66, 74, 81, 91};
    // The lowest age of 65 is just below the first knot at 66, so the linear term is measured over
    // that single year. Node stages are left out of the list because they need T2 as their base.
    QHash<QString, Measure> m =
        predictorTerms(alone, knots, 65, {{"RaceCombo", {"BLACK", "ASIAN"}}, {"TumorStageCombo", {"T2", "T3", "T4"}}});
    // Node terms over T2, so that N1 does not raise the T stage.
    const Writes t2{{"TumorStageCombo", "T2"}};
    // Puts T2 in front, so that it is written before the node stage.
    const auto over = [=](Writes writes) { writes.prepend({"TumorStageCombo", "T2"}); return writes; };
    // Age 60 counts as 65, which is still below the first knot, so 65 linear years are the only
    // age part to take off.
    m["intercept"] = [=](const auto &s) { return difference(alone(60, {}), 0, 1, 65 * s["age"]); };
    m["chemotherapy"] = [=](const auto &) { return difference(chemo(60, {}), alone(60, {})); };
    m["chemoradiation"] = [=](const auto &) { return difference(crt(60, {}), alone(60, {})); };
    for (const QString &n : {QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("UNKNOWN")}) {
        m[n] = [=](const auto &) { return difference(alone(60, over({{"NodeStageCombo", n}})), alone(60, t2)); };
        // At T2 with this node stage, the two arms differ by the treatment's main effect, its T2
        // interaction and its node interaction. The first two are taken off.
        m[QStringLiteral("chemo_") + n] = [=](const auto &s) {
            return difference(chemo(60, over({{"NodeStageCombo", n}})), alone(60, over({{"NodeStageCombo", n}})), 1,
                              s["chemotherapy"] + s["chemo_T2"]);
        };
        m[QStringLiteral("crt_") + n] = [=](const auto &s) {
            return difference(crt(60, over({{"NodeStageCombo", n}})), alone(60, over({{"NodeStageCombo", n}})), 1,
                              s["chemoradiation"] + s["crt_T2"]);
        };
    }
    // Here the node stage stays at its reference N0, so only the treatment's main effect has to
    // come off. The T2 results are the ones the node interactions above rely on, through the
    // source's figures.
    for (const QString &t : {QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("T4")}) {
        m[QStringLiteral("chemo_") + t] = [=](const auto &s) {
            return difference(chemo(60, {{"TumorStageCombo", t}}), alone(60, {{"TumorStageCombo", t}}), 1, s["chemotherapy"]);
        };
        m[QStringLiteral("crt_") + t] = [=](const auto &s) {
            return difference(crt(60, {{"TumorStageCombo", t}}), alone(60, {{"TumorStageCombo", t}}), 1, s["chemoradiation"]);
        };
    }
    return m;
}

} // namespace

// Checks the models and the files in both directions: every row of the coefficient file needs a
// measurement that agrees with it, and every measurement needs a row.
class TestCoefficients : public QObject
{
    Q_OBJECT

private slots:
    void coefficientsFollowTheirSources_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("term");
        const QList<Coefficient> all = published();
        // Without this check, a file that is missing or has no rows would give a test with nothing
        // to run.
        QVERIFY(!all.isEmpty());
        for (const Coefficient &c : all) {
            QVERIFY2(!c.source.trimmed().isEmpty(), qPrintable(c.term));
            // Only the key goes into the test data; the test itself looks up the figure and its
            // source.
            QTest::addRow("%s %s", qPrintable(c.object), qPrintable(c.term)) << c.object << c.term;
        }
    }

    void coefficientsFollowTheirSources()
    {
        QFETCH(QString, object);
        QFETCH(QString, term);
        // Holds all the figures of the object and not just the tested one, since a measurement may
        // need the others as known terms. A missing figure would read as 0 there;
        // everyTermHasItsSource() reports such gaps.
        QHash<QString, double> source;
        QString cited;
        for (const Coefficient &c : published())
            if (c.object == object) {
                source.insert(c.term, c.value);
                if (c.term == term)
                    cited = c.source;
            }
        const QHash<QString, QHash<QString, Measure>> &measures = allMeasures();
        // An unknown object or term gives an empty function, which the next check catches before
        // it is called. This is how a row without a measurement fails.
        const Measure measure = measures.value(object).value(term);
        QVERIFY2(measure, qPrintable(QStringLiteral("no way to isolate %1 of %2").arg(term, object)));
        const Measured m = measure(source);
        // Written as "at most the tolerance", so a NaN measurement fails as well.
        QVERIFY2(std::fabs(m.value - source.value(term)) <= m.tolerance,
                 qPrintable(QStringLiteral("%1 holds %2, the source %3 (%4; within %5)")
                                .arg(term).arg(m.value, 0, 'g', 9).arg(source.value(term), 0, 'g', 9).arg(cited)
                                .arg(m.tolerance, 0, 'g', 2)));
    }

    // The baseline tables, entry by entry, against the published tables
    // (tests/golden/baseline_tables.csv): exactly, as single-precision values.
    void baselineTablesFollowTheirSources()
    {
        QFile file(QStringLiteral(QM_SOURCE_DIR "/tests/golden/baseline_tables.csv"));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        file.readLine();
        // Copies the tables into one common type so that a single loop can serve them all. The
        // keys are the names used in the first column of the file.
        const QHash<QString, std::vector<float>> tables{
            {QStringLiteral("vizoCondSurvNeck"),
             {VizoCondSurvNeck::kBaselineSurvival.begin(), VizoCondSurvNeck::kBaselineSurvival.end()}},
            {QStringLiteral("vizoCondSurvRectum"),
             {VizoCondSurvRectum::kBaselineSurvival.begin(), VizoCondSurvRectum::kBaselineSurvival.end()}},
            {QStringLiteral("vizoPostRtNscl"),
             {VizoPostRtNscl::kBaselineSurvival.begin(), VizoPostRtNscl::kBaselineSurvival.end()}},
            {QStringLiteral("vizoSpecMortThyroid"),
             {VizoSpecMortThyroid::kBaselineHazard.begin(), VizoSpecMortThyroid::kBaselineHazard.end()}},
        };
        // Counts the rows matched per table. Comparing the counts with the table sizes at the end
        // makes a month left out of the file fail.
        QHash<QString, int> entries;
        while (!file.atEnd()) {
            const QStringList parts = QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char(','));
            if (parts.size() < 4)
                continue;
            QVERIFY2(tables.contains(parts.at(0)), qPrintable(parts.at(0)));
            // value() returns a copy, which the const reference keeps alive until the end of the
            // loop body.
            const std::vector<float> &table = tables.value(parts.at(0));
            const int month = parts.at(1).toInt();
            // The month is used directly as the index, starting at 0. The sign is tested before
            // the cast, which would turn a negative month into a huge one.
            QVERIFY(month >= 0 && size_t(month) < table.size());
            // Exact equality is meant: the decimal text is parsed to the nearest float, as a float
            // literal in the model is, so equal figures give equal bits.
            QVERIFY2(table[size_t(month)] == parts.at(2).toFloat(),
                     qPrintable(QStringLiteral("%1 month %2 holds %3, the source %4")
                                    .arg(parts.at(0)).arg(month).arg(double(table[size_t(month)]), 0, 'g', 9)
                                    .arg(parts.at(2))));
            ++entries[parts.at(0)];
        }
        // Every entry of every table has its source's figure.
        for (auto t = tables.cbegin(); t != tables.cend(); ++t)
            QCOMPARE(size_t(entries.value(t.key())), t->size());
    }

    // Every term the models are measured by has its source's figure.
    void everyTermHasItsSource()
    {
        QSet<QString> cited;
        for (const Coefficient &c : published())
            cited << c.object + QLatin1Char(' ') + c.term;
        const auto &measures = allMeasures();
        for (auto object = measures.cbegin(); object != measures.cend(); ++object)
            for (auto term = object->cbegin(); term != object->cend(); ++term)
                QVERIFY2(cited.contains(object.key() + QLatin1Char(' ') + term.key()),
                         qPrintable(object.key() + QLatin1Char(' ') + term.key()));
    }

private:
    // Built once, on first use, and shared by the tests. Building it only creates closures; the
    // models run when a closure is called.
    static const QHash<QString, QHash<QString, Measure>> &allMeasures()
    {
        // The outer keys have to match the object column of the coefficient file. For the models
        // with the shared age spline, the four numbers are the knots and the last list is the
        // reference patient, which must name an entry for each category that is measured.
        static const QHash<QString, QHash<QString, Measure>> measures{
            {QStringLiteral("breastRelapse"), relapse()},
            {QStringLiteral("breastFibrosis"), fibrosis()},
            {QStringLiteral("vizoSpecMortThyroid"), thyroid()},
            {QStringLiteral("vizoPreCrtEsophagus"), esophagus()},
            {QStringLiteral("vizoCondSurvNeck"),
             conditional<VizoCondSurvNeck>(
                 {39, 56, 69, 84},
                 {{"RaceCombo", {"BLACK", "ASIAN", "AMERICAN_INDIAN", "OTHER"}},
                  {"SiteCombo", {"FLOOR_MOUTH", "OTHER_MOUTH", "HYPOPHARYNX", "LIP", "NASOPHARYNX", "OROPHARYNX",
                                 "SALIVARY_GLAND", "TONSIL"}},
                  {"StageCombo", {"REGIONAL_DIRECT", "REGIONAL_LYMPH_NODES", "REGIONAL_BOTH", "DISTANT"}},
                  {"GradeCombo", {"G2", "G3", "G4"}}},
                 {{"RaceCombo", "WHITE"}, {"SiteCombo", "TONGUE"}, {"StageCombo", "LOCALIZED"}, {"GradeCombo", "G1"}})},
            {QStringLiteral("vizoCondSurvRectum"),
             conditional<VizoCondSurvRectum>({42, 61, 73, 86},
                                             {{"RaceCombo", {"BLACK", "ASIAN", "AMERICAN_INDIAN", "OTHER", "UNKNOWN"}},
                                              {"StageCombo", {"S2", "S3", "S4"}}},
                                             {{"RaceCombo", "WHITE"}, {"StageCombo", "S1"}})},
            {QStringLiteral("vizoPostRtNscl"),
             radiotherapy<VizoPostRtNscl>({48, 63, 71, 81},
                                          {{"TumorStageCombo", {"T2", "T3", "T4"}}, {"NodeStageCombo", {"N1", "N2"}},
                                           {"HistologyCombo", {"SCC", "LARGE_CELL", "OTHER"}}},
                                          {{"TumorStageCombo", {"T2", "T3", "T4"}}, {"NodeStageCombo", {"N1", "N2"}},
                                           {"HistologyCombo", {"SCC", "LARGE_CELL", "OTHER"}}},
                                          {{"TumorStageCombo", "T1"}, {"NodeStageCombo", "N0"}, {"HistologyCombo", "ADENOCA"}})},
            {QStringLiteral("vizoPostRtOral"),
             radiotherapy<VizoPostRtOral>({35, 54, 64, 79},
                                          {{"IsMarginsPositive", {"true"}}, {"IsUndifferentiated", {"true"}},
                                           {"SmokerCombo", {"YES", "UNKNOWN"}}, {"SiteCombo", {"TONGUE", "OTHER"}},
                                           {"TumorStageCombo", {"T2", "T3_T4"}}, {"NodeStageCombo", {"N1", "N2_N3"}}},
                                          {{"NodeStageCombo", {"N1", "N2_N3"}}},
                                          {{"IsMarginsPositive", "false"}, {"IsUndifferentiated", "false"},
                                           {"SmokerCombo", "NO"}, {"SiteCombo", "MOUTH_FLOOR"}, {"TumorStageCombo", "T1"},
                                           {"NodeStageCombo", "N0"}})},
            {QStringLiteral("vizoPostCrtPancreas"), pancreas()},
            {QStringLiteral("vizoPostRtEhcc"), bileDuct()},
            {QStringLiteral("vizoPostCrtGallbladder"), gallbladder()},
        };
        return measures;
    }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestCoefficients)
#include "tst_coefficients.moc"
