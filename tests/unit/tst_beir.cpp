// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/chartrange.h"
#include "core/declared.h"
#include "models/beir/beir.h"
#include "models/beir/populationtables.h"

#include "tests/support/extremes.h"
#include "tests/support/samevalue.h"
#include "tests/support/sourcecsv.h"
#include "tests/support/stderrcapture.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

using Write = QPair<QByteArray, QVariant>;
using Writes = QList<Write>;
// Lets QFETCH carry a list of writes from a data function to its test. The macro needs the alias,
// since the comma inside the QPair would split its argument. A list and not a map, because the
// order counts and a row may write the same property twice.
Q_DECLARE_METATYPE(Writes)

namespace {

// What the routines compute, as the model declares it, and the two steps that
// are both the chart helper's results and writable.
const QByteArrayList kResults = [] {
    // These two are named by hand because inputs() takes every writable property missing from this
    // list as an input. Without them expectFresh would copy the steps from the object under test
    // instead of checking them.
    QByteArrayList results{"StepSize", "TargetStepSize"};
    const QMetaObject &meta = Beir::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        if (qm::isResult(meta.property(i)))
            results << meta.property(i).name();
    return results;
}();

// expectFresh invokes these by name, in this order, once the inputs are in place. The two steps
// come first because the series are laid out with them. A new update method has to be added here,
// spelled exactly as it is declared, or the fresh object will not run it.
const char *const kUpdates[] = {
    "UpdateTargetStepSize",     "UpdateStepSize",           "UpdateIncidence",           "UpdateMortality",
    "UpdateSurvival",           "UpdateExpected",           "UpdateIncidenceFemaleList", "UpdateMortalityFemaleList",
    "UpdateMiRatioFemaleList",  "UpdateSurvivalFemaleList", "UpdateExpectedFemaleList",  "UpdateIncidenceMaleList",
    "UpdateMortalityMaleList",  "UpdateMiRatioMaleList",    "UpdateSurvivalMaleList",    "UpdateExpectedMaleList",
    "UpdateRiskOrRateLow",      "UpdateRiskOrRatePoint",    "UpdateRiskOrRateHigh",      "UpdateRiskOrRateLowList",
    "UpdateRiskOrRatePointList", "UpdateRiskOrRateHighList", "UpdateParameterRange", "UpdateParameterRangeLists", "UpdateHistory",
    "UpdateShownFigures",   "UpdateUncertainty"};

QList<QMetaProperty> ownProperties()
{
    QList<QMetaProperty> list;
    const QMetaObject &meta = Beir::staticMetaObject;
    // Starting after QObject's own properties leaves out objectName, which is no figure of the
    // model.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta.propertyCount(); ++i)
        list << meta.property(i);
    return list;
}

QList<QMetaProperty> inputs()
{
    QList<QMetaProperty> list;
    // Writable and not a result. StepSize and TargetStepSize are writable too but drop out through
    // kResults, so a test that walks the inputs does not overwrite a computed step.
    for (const QMetaProperty &p : ownProperties())
        if (p.isWritable() && !kResults.contains(p.name()))
            list << p;
    return list;
}

bool same(const QVariant &a, const QVariant &b)
{
    // A plain comparison of two lists would call them different as soon as both hold a NaN at the
    // same place, which is normal for a country without a mortality table. Element by element, NaN
    // matches NaN.
    if (a.userType() == qMetaTypeId<QList<qreal>>()) {
        const auto x = a.value<QList<qreal>>();
        const auto y = b.value<QList<qreal>>();
        if (x.size() != y.size())
            return false;
        for (int i = 0; i < x.size(); ++i)
            if (!qmtest::sameNumber(x.at(i), y.at(i)))
                return false;
        return true;
    }
    // Texts have to be compared before the line below: a note such as RiskOrRateNote converts to 0
    // as a number, so any two notes would pass as equal. Enums, integers and floats do go through
    // double and compare by value.
    if (a.userType() == QMetaType::QString)
        return a == b;
    return qmtest::sameNumber(a.toDouble(), b.toDouble());
}

// The invariant: every result equals what the constructor's computation gives for the
// object's current inputs (inputs copied without any wiring, then every update once).
void expectFresh(const Beir &beir)
{
    Beir fresh;
    {
        // While the signals are blocked, no slot connected to them runs on the fresh object.
        // Copying an input therefore sets off no recomputation, and one update does not trigger
        // another, so the results come from the single pass over kUpdates alone.
        const QSignalBlocker blocker(&fresh);
        for (const QMetaProperty &p : inputs()) {
            const QVariant v = beir.property(p.name());
            // An enum travels as its number, so that a value naming no enumerator, such as the 256
            // that invalidChoicesReport writes, reaches the fresh object as the tested one got it.
            fresh.setProperty(p.name(), p.isEnumType() ? QVariant(v.toInt()) : v);
        }
        for (const char *update : kUpdates)
            QMetaObject::invokeMethod(&fresh, update);
    }
    // A failing QVERIFY2 returns from this helper only, not from the test that called it. A caller
    // that goes on to further writes has to ask QTest::currentTestFailed(), as noResultIsStale
    // does.
    for (const QByteArray &name : kResults) {
        const QVariant actual = beir.property(name);
        const QVariant expected = fresh.property(name);
        QVERIFY2(same(actual, expected),
                 qPrintable(QStringLiteral("%1 is stale: %2, expected %3")
                                .arg(QString::fromLatin1(name), actual.toString(), expected.toString())));
    }
    // The inputs are compared as well, because a setter may change another input: copying Cancer
    // can force Sex. If the fresh object ended up with other inputs, equal results would prove
    // nothing.
    for (const QMetaProperty &p : inputs())
        QVERIFY2(same(beir.property(p.name()), fresh.property(p.name())), p.name());
}

} // namespace

// Notes one property's change signal in a shared log, with what `snapshot` tells at
// that moment (so the log shows what the object held when each result was announced).
class SignalRecorder : public QObject
{
    Q_OBJECT

public:
    // The log is not owned here and has to outlive the recorder; several recorders write to the
    // same one, which is what makes the order between different properties visible.
    SignalRecorder(QObject *parent, QString name, QStringList *names, std::function<QString()> snapshot)
        : QObject(parent), m_name(std::move(name)), m_names(names), m_snapshot(std::move(snapshot))
    {
    }

public slots:
    // With a snapshot the entry reads like StepSize@4,9, without one it is the bare name. The
    // snapshot is taken while the signal is being delivered, so it shows the state at that moment
    // and not after the write has finished.
    void record() { *m_names << (m_snapshot ? m_name + QLatin1Char('@') + m_snapshot() : m_name); }

private:
    QString m_name;
    QStringList *m_names;
    std::function<QString()> m_snapshot;
};

namespace {

// The change signals of the named properties, in emission order.
QStringList *record(Beir &beir, const QByteArrayList &properties, std::function<QString()> snapshot = {})
{
    // The log is freed when the owner is destroyed, and the owner is a child of the Beir object.
    // The returned pointer is thus valid as long as that object lives, and the callers that bind
    // it to a reference need not delete it.
    auto *names = new QStringList;
    auto *owner = new QObject(&beir);
    QObject::connect(owner, &QObject::destroyed, [names] { delete names; });
    for (const QByteArray &name : properties) {
        const QMetaProperty p = beir.metaObject()->property(beir.metaObject()->indexOfProperty(name));
        auto *recorder = new SignalRecorder(owner, QString::fromLatin1(name), names, snapshot);
        // The properties are known only by name here, so signal and slot are joined through their
        // meta methods; for that, record() has to stay a slot. The connection is made after
        // construction, so the log starts empty and holds only what happens from now on.
        QObject::connect(&beir, p.notifySignal(), recorder,
                         recorder->metaObject()->method(recorder->metaObject()->indexOfSlot("record()")));
    }
    return names;
}

// Lung in the United States: every table it needs is shipped, so its risks are figures.
// Exposure at 20, where gamma shows (from 30 on the exposure-age term is 0).
void availableSite(Beir &beir)
{
    // The country is set explicitly although it is also the default, so the tests built on this do
    // not depend on that default. They may still change method, axis or age afterwards.
    beir.SetCountry(BeirEnum::USA);
    beir.SetCancer(BeirEnum::LUNG);
    beir.SetAgeE(20);
}

} // namespace

// Each test slot builds its own Beir, so no state passes from one test to the next, and a slot
// ending in _data supplies the rows for the slot of the same name. Most tests follow one pattern:
// write inputs, look at the figures or the order of the signals, then let expectFresh compare the
// object with one computed from scratch.
class TestBeir : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, and the redirection holds for the whole
    // process. invalidChoicesReport can still read error lines, because StderrCapture puts its own
    // file in place of the current stream and afterwards restores this one.
    void initTestCase()
    {
        // The model's error lines of the missing mortality tables would drown the log.
        std::freopen("/dev/null", "w", stderr);
    }

    void defaults()
    {
        // Nothing is set before the first block of checks, so these are the constructor's values.
        // The computed figures among them also show that the constructor runs its updates and does
        // not wait for a first write.
        Beir beir;
        QCOMPARE(beir.Age(), 60);
        QCOMPARE(beir.AgeE(), 30);
        QCOMPARE(beir.Dose(), 0.015f);
        QCOMPARE(beir.Sex(), Enum::MALE);
        QCOMPARE(beir.Cancer(), BeirEnum::SOLID);
        QCOMPARE(beir.Method(), BeirEnum::LAR);
        // The first screen answers: the United States tables give the default a figure.
        QCOMPARE(beir.Country(), BeirEnum::USA);
        QVERIFY(std::isfinite(beir.RiskOrRatePoint()) && beir.RiskOrRatePoint() > 0);
        QCOMPARE(beir.RiskOrRateNote(), QString());
        QCOMPARE(beir.ciFor(), Beir::ALL);
        QCOMPARE(beir.Latency(), 5);
        QCOMPARE(beir.Ddref(), 1.5f);
        QCOMPARE(beir.W(), 0.7f);
        QCOMPARE(beir.AvgIncidenceYears(), 5);
        QCOMPARE(beir.AvgSurvivalYears(), 1);
        QCOMPARE(beir.DoseCombo(), 2);
        QCOMPARE(beir.DoseChildCombo(), 0);
        QCOMPARE(beir.IndepCombo(), Beir::ATTAINED_AGE);
        QCOMPARE(beir.Start(), 30);
        QCOMPARE(beir.End(), 100);
        QCOMPARE(beir.Width(), 480.f);
        QCOMPARE(beir.TargetStart(), 30);
        QCOMPARE(beir.TargetEnd(), 100);
        QCOMPARE(beir.TargetWidth(), 480.f);
        QCOMPARE(beir.ChartStart(), 30);
        QCOMPARE(beir.ChartEnd(), 100);

        // Beta, gamma and eta of solid cancer; delta, phi and theta of leukaemia.
        const QHash<int, QByteArray> roles = beir.sourceModel()->roleNames();
        // The loop relies on the parameter roles being numbered without a gap up to
        // MortalityMaleRole. A role name with its first letter raised is the property's name:
        // betaMaleErrLow is compared with BetaMaleErrLow.
        for (int role = SourceModel::FirstParameterRole; role < SourceModel::MortalityMaleRole; ++role) {
            QByteArray name = roles.value(role);
            const bool leukemiaOnly = name.startsWith("delta") || name.startsWith("phi") || name.startsWith("theta");
            const QVariant expected = beir.sourceModel()->get(leukemiaOnly ? BeirEnum::LEUKEMIA : BeirEnum::SOLID)
                                          .value(QString::fromLatin1(name));
            name[0] = char(QChar::toUpper(name.at(0)));
            QCOMPARE(beir.property(name), expected);
        }

        // Solid cancer in Switzerland (still a choice): the incidence is the 5-year mean
        // around 60, the survival the row at 60, and the mortality (and what needs it) is
        // not available.
        beir.SetCountry(BeirEnum::SWISS);
        // The table is flat, one row of kSiteColumns values per year of age. The default window of
        // 5 years around 60 takes the rows 58 to 62, which the sum below averages by hand as an
        // independent check.
        const float *swissMale = beir::data::kIncidence[BeirEnum::SWISS][Enum::MALE];
        double sum = 0;
        for (int age = 58; age <= 62; ++age)
            sum += swissMale[age * beir::kSiteColumns + BeirEnum::SOLID];
        QCOMPARE(beir.Incidence(), float(sum / 5));
        QCOMPARE(beir.Survival(), beir::data::kLifeTable[1][Enum::MALE][60 * 2]);
        QVERIFY(std::isnan(beir.Mortality()));
        QVERIFY(std::isnan(beir.RiskOrRatePoint()));
        // With a step of 9 from 30 to 100 the points are 30, 39 and so on to 93, which makes
        // eight. Only seven whole bands of nine years fit into the range, so the incidence list is
        // one shorter than the lists that hold a value per point.
        QCOMPARE(beir.StepSize(), 9.f);
        QCOMPARE(beir.RiskOrRatePointList().size(), 8);
        QCOMPARE(beir.IncidenceMaleList().size(), 7);
        QCOMPARE(beir.MiRatioFemaleList().size(), 8);
        expectFresh(beir);

        // The types are looked up by their full names, scope included, so a registration under a
        // shorter name would fail here.
        for (const char *type : {"Beir::CiFor", "Beir::Indep", "BeirEnum::Cancer", "BeirEnum::Method"})
            QVERIFY2(QMetaType::type(type) != QMetaType::UnknownType, type);
    }

    // The methods each site's list offers are those BEIR VII gives the site a
    // model for (tests/golden/beir_methods.csv, a source per row): the page's
    // list, the values it writes and the tool's check all read them. A method
    // needing the EAR (ERR) model is listed only where the published parameters
    // (beir_parameters.csv) hold an EAR (ERR) risk coefficient for the site.
    void methodListsAreBeirVIIs_data()
    {
        QTest::addColumn<int>("site");
        QTest::addColumn<QStringList>("methods");
        // readSourceCsv looks below the data directory, hence the step up to tests/golden. It
        // returns no rows for a file it cannot open, which the row count checked next would
        // reveal.
        const auto published = readSourceCsv("../tests/golden/beir_parameters.csv");
        const auto rows = readSourceCsv("../tests/golden/beir_methods.csv");
        QCOMPARE(rows.size(), int(beir::kSourceRows));
        for (const auto &row : rows) {
            const QString site = row.value(QStringLiteral("site"));
            const QStringList methods = row.value(QStringLiteral("methods")).split(QLatin1Char(' '));
            QVERIFY2(!row.value(QStringLiteral("source")).isEmpty(), qPrintable(site));
            // Tells whether the site has a risk coefficient for a model. The prefix and the suffix
            // are tested apart, so one that differs by sex, such as betaMaleEar, counts as well as
            // one that does not.
            const auto gives = [&](const char *model) {
                return std::any_of(published.begin(), published.end(), [&](const QMap<QString, QString> &p) {
                    return p.value(QStringLiteral("site")) == site
                           && p.value(QStringLiteral("parameter")).startsWith(QLatin1String("beta"))
                           && p.value(QStringLiteral("parameter")).endsWith(QLatin1String(model));
                });
            };
            // Both sides are truth values, so the comparison works in both directions: a method
            // listed without its coefficient fails, and so does a coefficient whose method is not
            // listed.
            QCOMPARE(methods.contains(QStringLiteral("EAR")), gives("Ear"));
            QCOMPARE(methods.contains(QStringLiteral("LAR_EAR")), gives("Ear"));
            QCOMPARE(methods.contains(QStringLiteral("ERR")), gives("Err"));
            QCOMPARE(methods.contains(QStringLiteral("LAR_ERR")), gives("Err"));
            // The site is found by name, so the file may list the sites in another order than the
            // program. The index found is then used as the site's enum number in selectSite.
            int index = -1;
            for (int i = 0; i < beir::kSourceRows; ++i)
                if (QLatin1String(beir::sourceRow(i).name) == site)
                    index = i;
            QVERIFY2(index >= 0, qPrintable(site));
            QTest::newRow(qPrintable(site)) << index << methods;
        }
    }
    void methodListsAreBeirVIIs()
    {
        QFETCH(int, site);
        QFETCH(QStringList, methods);
        Beir beir;
        beir.selectSite(site);
        QCOMPARE(int(beir.Cancer()), site);
        const QMetaProperty method = beir.metaObject()->property(beir.metaObject()->indexOfProperty("Method"));
        const QMetaEnum names = method.enumerator();
        // The same list is asked for in several forms: labels, values and entries. Labels and
        // values are compared in the order of the golden file, so a change of order in the program
        // fails here even if the same methods are offered.
        const qm::Declared declared;
        QStringList labels;
        QVariantList values;
        for (const QString &name : methods) {
            const int value = names.keyToValue(name.toLatin1().constData());
            values << value;
            labels << beir.getMethodNameLong(beir.Cancer(), BeirEnum::Method(value));
        }
        QCOMPARE(declared.choices(&beir, QStringLiteral("Method")), labels);
        QCOMPARE(declared.choiceValues(&beir, QStringLiteral("Method")), values);
        QCOMPARE(declared.choiceEntries(&beir, QStringLiteral("Method")).size(), methods.size());
        QCOMPARE(declared.choicesFollow(&beir, QStringLiteral("Method")), QStringLiteral("Cancer"));
        // The tool takes the methods listed and refuses the others, with one line.
        for (int value = BeirEnum::ERR; value <= BeirEnum::LAR_EAR; ++value) {
            // Every number from ERR to LAR_EAR is tried, not only the listed ones. An empty text
            // means accepted, so the equality checks both halves: listed methods pass and the
            // others give a reason.
            const QString refused = qm::refusal(beir, method, value);
            QVERIFY2(refused.isEmpty() == values.contains(value), qPrintable(refused));
            QVERIFY(!refused.contains(QLatin1Char('\n')));
        }
        // Choosing the site with a method it has no model for takes the same
        // quantity from the model it has.
        if (!values.contains(int(BeirEnum::EAR))) {
            // A new object is needed, because the method has to be in place before the site is
            // chosen; on the object above the site is already selected, and selecting it again
            // writes nothing.
            Beir other;
            other.SetMethod(BeirEnum::EAR);
            other.selectSite(site);
            QCOMPARE(other.Method(), BeirEnum::ERR);
            Beir transport;
            transport.SetMethod(BeirEnum::LAR_EAR);
            transport.selectSite(site);
            QCOMPARE(transport.Method(), BeirEnum::LAR_ERR);
        }
    }

    // The parameter-limit range offers the parameters of the site's model: those
    // the published parameters (beir_parameters.csv) give the site, beta, gamma
    // and eta for a solid cancer's, beta, gamma, delta, phi and theta for the
    // leukaemia's. A parameter the model lacks, held by the object (a case, the
    // tool), is listed after them and kept: the model computes with it.
    void limitParametersAreTheSitesModels_data()
    {
        QTest::addColumn<int>("site");
        QTest::addColumn<QStringList>("parameters");
        const auto published = readSourceCsv("../tests/golden/beir_parameters.csv");
        for (int i = 0; i < beir::kSourceRows; ++i) {
            const QString site = QLatin1String(beir::sourceRow(i).name);
            QStringList parameters;
            // The names are tried in the order in which the list has to offer them. Matching the
            // beginning of the name keeps eta apart from beta and theta, which merely end in it,
            // and the raised name is the key looked up in the CiFor enum.
            for (const char *name : {"beta", "gamma", "eta", "delta", "phi", "theta"})
                if (std::any_of(published.begin(), published.end(), [&](const QMap<QString, QString> &p) {
                        return p.value(QStringLiteral("site")) == site
                               && p.value(QStringLiteral("parameter")).startsWith(QLatin1String(name));
                    }))
                    parameters << QString::fromLatin1(name).toUpper();
            QVERIFY2(!parameters.isEmpty(), qPrintable(site));
            QTest::newRow(qPrintable(site)) << i << parameters;
        }
    }
    void limitParametersAreTheSitesModels()
    {
        QFETCH(int, site);
        QFETCH(QStringList, parameters);
        Beir beir;
        beir.selectSite(site);
        const QMetaProperty ciFor = beir.metaObject()->property(beir.metaObject()->indexOfProperty("CiFor"));
        const QMetaEnum names = ciFor.enumerator();
        // All and None are offered for each site and come first; the site's own parameters follow
        // in the order of the data row.
        QVariantList values{int(Beir::ALL), int(Beir::NONE)};
        for (const QString &name : parameters)
            values << names.keyToValue(name.toLatin1().constData());
        const qm::Declared declared;
        QCOMPARE(declared.choiceValues(&beir, QStringLiteral("CiFor")), values);
        QCOMPARE(declared.choices(&beir, QStringLiteral("CiFor")).size(), values.size());
        QCOMPARE(declared.choicesFollow(&beir, QStringLiteral("CiFor")), QStringLiteral("Cancer"));
        // Picks a parameter that the site's model lacks: theta for a solid cancer, whose list has
        // eta, and eta for leukaemia, whose list has none.
        const int other = parameters.contains(QStringLiteral("ETA")) ? int(Beir::THETA) : int(Beir::ETA);
        QVERIFY(qm::refusal(beir, ciFor, other).isEmpty());
        beir.SetCiFor(Beir::CiFor(other));
        // The list grows by exactly this one entry, at its end. The entries before it keep their
        // places, so a position in the list still means the same parameter.
        QCOMPARE(declared.choiceValues(&beir, QStringLiteral("CiFor")), values + QVariantList{other});
        QCOMPARE(declared.choices(&beir, QStringLiteral("CiFor")).last(),
                 declared.choiceLabel(&beir, QStringLiteral("CiFor"), other));
    }

    void textsAndLists()
    {
        Beir beir;
        const qm::Declared methods;
        beir.SetCancer(BeirEnum::THYROID);
        // Thyroid has no EAR model, so EAR and LAR_EAR are missing from the seven methods that
        // lung offers below.
        QCOMPARE(methods.choices(&beir, QStringLiteral("Method")).size(), 5);
        beir.SetCancer(BeirEnum::LUNG);
        QCOMPARE(methods.choices(&beir, QStringLiteral("Method")),
                 QStringList({QStringLiteral("Excess Relative Risk (ERR)"),
                              QStringLiteral("Lifetime Attributable Risk (LAR)"),
                              QStringLiteral("LAR Based on ERR Transport (LAR_ERR)"),
                              QStringLiteral("Years of Life Lost or Affected (LARY)"),
                              QStringLiteral("LAR per Year (dLAR/dY)"), QStringLiteral("Excess Absolute Risk (EAR)"),
                              QStringLiteral("LAR Based on EAR Transport (LAR_EAR)")}));
        // The naming functions do not depend on what a site offers: thyroid does not list EAR, and
        // yet the name is given. Only a number that is no method at all, such as 7 or -1 further
        // down, yields an empty text.
        QCOMPARE(beir.getMethodNameLong(BeirEnum::THYROID, BeirEnum::EAR), QStringLiteral("Excess Absolute Risk (EAR)"));
        QCOMPARE(beir.getMethodNameShort(BeirEnum::THYROID, BeirEnum::DLAR_DY), QStringLiteral("DLAR_DY"));
        // The lifetime measures are for the dose entered: their units name no dose.
        for (int method : {int(BeirEnum::LAR), int(BeirEnum::LAR_ERR), int(BeirEnum::LAR_EAR)})
            QCOMPARE(beir.getMethodUnitsShort(BeirEnum::SOLID, BeirEnum::Method(method)), QStringLiteral("[1/(P*e5)]"));
        QCOMPARE(beir.getMethodAges(BeirEnum::LAR, 60), QStringLiteral("from attained age 60 to 100"));
        QCOMPARE(beir.getMethodAges(BeirEnum::LARY, 35), QStringLiteral("from attained age 35 to 100"));
        QCOMPARE(beir.getMethodAges(BeirEnum::EAR, 60), QString());
        QCOMPARE(beir.getMethodAges(BeirEnum::DLAR_DY, 60), QString());
        QCOMPARE(beir.getMethodUnitsLong(BeirEnum::SOLID, BeirEnum::LARY),
                 QStringLiteral("Years of Life Lost or \nAffected per Person"));
        QCOMPARE(beir.getMethodUnitsLong(BeirEnum::LEUKEMIA, BeirEnum::EAR),
                 QStringLiteral("Excess Cases per 10,000 \nPersons per Year"));
        QCOMPARE(beir.getMethodNameShort(BeirEnum::SOLID, BeirEnum::Method(7)), QString());
        QCOMPARE(beir.getMethodUnitsLong(BeirEnum::THYROID, BeirEnum::Method(-1)), QString());

        const qm::Declared declared;
        const auto label = [&](const char *name, int value) {
            return declared.choiceLabel(&beir, QLatin1String(name), value);
        };
        QCOMPARE(label("CiFor", Beir::ALL), QStringLiteral("All"));
        QCOMPARE(label("CiFor", Beir::NONE), QStringLiteral("None"));
        QCOMPARE(label("CiFor", Beir::BETA), QStringLiteral("Beta (β)"));
        QCOMPARE(label("CiFor", Beir::GAMMA), QStringLiteral("Gamma (γ)"));
        QCOMPARE(label("CiFor", Beir::ETA), QStringLiteral("Eta (η)"));
        QCOMPARE(label("CiFor", Beir::DELTA), QStringLiteral("Delta (δ)"));
        QCOMPARE(label("CiFor", Beir::PHI), QStringLiteral("Phi (φ)"));
        QCOMPARE(label("CiFor", Beir::THETA), QStringLiteral("Theta (θ)"));
        QCOMPARE(label("Country", BeirEnum::SWISS_FRENCH), QStringLiteral("Switzerland (French/Italian Regions)"));
        QCOMPARE(label("IndepCombo", Beir::ABSORBED_DOSE), QStringLiteral("Dose (D) [mSv]"));

        // Chart titles name the shipped tables, never the publications they stand in for.
        QCOMPARE(beir.getPopulationSource(BeirEnum::INCIDENCE, BeirEnum::USA), QStringLiteral("SEER 18 2003-07 (CI5-X)"));
        QCOMPARE(beir.getPopulationSource(BeirEnum::SURVIVAL, BeirEnum::SWISS_GERMAN), QStringLiteral("HMD 1998-2003"));
        QCOMPARE(beir.getPopulationSource(BeirEnum::MORTALITY, BeirEnum::USA), QStringLiteral("HCD/NCHS 2000-05"));
        QCOMPARE(beir.getPopulationSource(BeirEnum::MORTALITY, BeirEnum::SWISS), QString());
    }

    void storesOnlyWhenDifferent()
    {
        Beir beir;
        // One spy for each property with a change signal, results included, so a write that stores
        // nothing must also be shown to recompute nothing that is announced.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const QMetaProperty &p : ownProperties())
            if (p.hasNotifySignal())
                spies.push_back(std::make_unique<QSignalSpy>(&beir, p.notifySignal()));
        QVERIFY(!beir.SetAge(60));
        // The return value of setProperty cannot tell whether an equal value was stored again, so
        // the check accepts either answer. The spies below decide whether anything changed.
        QVERIFY(!beir.setProperty("Cancer", int(BeirEnum::SOLID)) || beir.Cancer() == BeirEnum::SOLID);
        // A result is not written from outside at all.
        QVERIFY(!beir.setProperty("RiskOrRatePointList", QVariant::fromValue(beir.RiskOrRatePointList())));
        for (const auto &spy : spies)
            QCOMPARE(spy->count(), 0);

        // NaN is not equal to itself, so the second write of NaN counts as different from the
        // first: it returns true and signals again. The count is therefore 2 and not 1.
        QSignalSpy dose(&beir, &Beir::DoseChanged);
        const float nan = std::numeric_limits<float>::quiet_NaN();
        QVERIFY(beir.SetDose(nan));
        QVERIFY(beir.SetDose(nan));
        QCOMPARE(dose.count(), 2);
    }

    void ageRecomputesWhatItFeeds()
    {
        Beir beir;
        availableSite(beir);
        // With the exposure age along the axis and ERR as the method, the series is computed at
        // the attained age held in Age. A new Age must therefore reach the three lists; with the
        // attained age on the axis, the points would supply it instead.
        beir.SetIndepCombo(Beir::EXPOSURE_AGE);
        beir.SetMethod(BeirEnum::ERR);
        // Recording starts after the set-up, so the counts below belong to SetAge alone. Exactly
        // one signal per result is asked for: none would mean a stale figure, two a figure
        // computed or announced twice in one write.
        QStringList &log = *record(beir, kResults);
        QVERIFY(beir.SetAge(70));
        for (const char *name : {"Incidence", "Survival", "Expected", "RiskOrRateLow", "RiskOrRatePoint",
                                 "RiskOrRateHigh", "RiskOrRateLowList", "RiskOrRatePointList", "RiskOrRateHighList"})
            QVERIFY2(log.count(QString::fromLatin1(name)) == 1, name);
        QVERIFY(!log.contains(QStringLiteral("StepSize")));
        expectFresh(beir);
    }

    // A parameter moves exactly the bounds that read it: with all limits taken together the
    // lower limit reads the upper gamma ... theta; with none, every bound reads the points.
    void parameterReachesTheBoundsThatReadIt_data()
    {
        QTest::addColumn<int>("ciFor");
        QTest::addColumn<QByteArray>("parameter");
        QTest::addColumn<QStringList>("changed");
        const QString low = QStringLiteral("Low"), point = QStringLiteral("Point"), high = QStringLiteral("High");
        // Each row names the choice of limits, the parameter that is changed and the bounds that
        // may move. With all limits in use, the Low and High bounds read the parameter's limits
        // and only the point estimate reads its point value.
        QTest::newRow("all, eta point") << int(Beir::ALL) << QByteArray("EtaErrPoint") << QStringList{point};
        QTest::newRow("none, eta point") << int(Beir::NONE) << QByteArray("EtaErrPoint") << QStringList{low, point, high};
        // The bounds cross over for this parameter: the lower risk limit is computed with the
        // upper gamma. The two rows after this one show the same for the lower eta, and that beta
        // does not cross.
        QTest::newRow("all, gamma high") << int(Beir::ALL) << QByteArray("GammaEarHigh") << QStringList{low};
        QTest::newRow("all, eta low") << int(Beir::ALL) << QByteArray("EtaErrLow") << QStringList{high};
        QTest::newRow("all, beta high") << int(Beir::ALL) << QByteArray("BetaMaleErrHigh") << QStringList{high};
        // When only beta is varied, gamma enters each bound with its point value. Its upper limit
        // is then read by nobody, and the empty list demands that no risk figure signals at all.
        QTest::newRow("beta, gamma high") << int(Beir::BETA) << QByteArray("GammaErrHigh") << QStringList{};
        QTest::newRow("beta, gamma point") << int(Beir::BETA) << QByteArray("GammaErrPoint") << QStringList{low, point, high};
        QTest::newRow("eta, beta point") << int(Beir::ETA) << QByteArray("BetaMaleEarPoint") << QStringList{low, point, high};
        QTest::newRow("eta, eta high") << int(Beir::ETA) << QByteArray("EtaEarHigh") << QStringList{low};
    }

    void parameterReachesTheBoundsThatReadIt()
    {
        QFETCH(int, ciFor);
        QFETCH(QByteArray, parameter);
        QFETCH(QStringList, changed);
        Beir beir;
        availableSite(beir);
        beir.SetCiFor(Beir::CiFor(ciFor));
        QStringList &log = *record(beir, kResults);
        // The added 0.1 moves a parameter that is 0 as well, which a factor alone would leave in
        // place. Only a value of -0.4 would map to itself, and the QVERIFY around the write would
        // report that.
        QVERIFY(beir.setProperty(parameter, beir.property(parameter).toFloat() * 1.25f + 0.1f));
        for (const QString &bound : {QStringLiteral("Low"), QStringLiteral("Point"), QStringLiteral("High")}) {
            // A bound's single figure and its list have to move together, so both are held to the
            // same count, 0 for the bounds that do not read the parameter.
            const int expected = changed.contains(bound) ? 1 : 0;
            QCOMPARE(log.count(QStringLiteral("RiskOrRate") + bound), expected);
            QCOMPARE(log.count(QStringLiteral("RiskOrRate") + bound + QStringLiteral("List")), expected);
        }
        expectFresh(beir);
    }

    // The step slots are connected first and the series wait for the end of the write,
    // so a range change recomputes the step before the series, and each series changes
    // once, with the new step.
    void stepsComeBeforeTheirSeries()
    {
        Beir beir;
        availableSite(beir);
        // The snapshot notes both steps at each signal. A series announced before its step had
        // been renewed would show the old number after the @ sign, which the exact lists below
        // would catch.
        QStringList &log = *record(beir, kResults, [&] {
            return QStringLiteral("%1,%2").arg(beir.StepSize()).arg(beir.TargetStepSize());
        });

        // Shortening the range to 30 to 60 brings the step from 9 to 4. The points are then 30, 34
        // and so on to 58, the eight values checked below. The target step stays at 9, because it
        // belongs to the other chart.
        QVERIFY(beir.SetEnd(60));
        QCOMPARE(beir.StepSize(), 4.f);
        QCOMPARE(log, QStringList({QStringLiteral("StepSize@4,9"), QStringLiteral("RiskOrRateLowList@4,9"),
                                   QStringLiteral("RiskOrRatePointList@4,9"), QStringLiteral("RiskOrRateHighList@4,9"),
                                   QStringLiteral("ParameterRangeLowList@4,9"),
                                   QStringLiteral("ParameterRangeHighList@4,9")}));
        QCOMPARE(beir.RiskOrRateLowList().size(), 8);
        log.clear();

        QVERIFY(beir.SetWidth(200));
        QCOMPARE(beir.StepSize(), 9.f);
        // The step, the three series and the parameter-limit range's two.
        QCOMPARE(log.size(), 6);
        // Six entries in all and six with this suffix: each signal of the write, the step's own
        // included, was sent when the new step of 9 was already in place.
        QCOMPARE(log.filter(QStringLiteral("@9,9")).size(), 6);
        log.clear();

        QVERIFY(beir.SetTargetEnd(60));
        QCOMPARE(beir.TargetStepSize(), 4.f);
        // Filtering must leave the log as it is, so not one signal went out with the old target
        // step. The first number stays 9, since the target range does not touch the risk chart's
        // step.
        QCOMPARE(log.filter(QStringLiteral("@9,4")), log);
        // Lists of figures change once; the lists of the missing mortality table hold NaN,
        // which never compares equal, so they are announced at each recomputation.
        for (const char *name : {"IncidenceFemaleList", "IncidenceMaleList", "SurvivalFemaleList", "SurvivalMaleList",
                                 "ExpectedFemaleList", "ExpectedMaleList", "TargetStepSize"})
            QCOMPARE(log.count(QString::fromLatin1(name) + QStringLiteral("@9,4")), 1);
        expectFresh(beir);
    }

    // A sex-specific site sets Sex, with its signal, before any figure is computed.
    void siteSetsTheSexFirst()
    {
        Beir beir;
        availableSite(beir);
        // The number after the @ sign is the sex at the moment of each signal, 0 for female and 1
        // for male. A figure computed before the site had set the sex would appear with the wrong
        // one.
        QStringList &log = *record(beir, kResults, [&] { return QString::number(beir.Sex()); });
        QSignalSpy sex(&beir, &Beir::SexChanged);

        QVERIFY(beir.SetCancer(BeirEnum::BREAST));
        QCOMPARE(beir.Sex(), Enum::FEMALE);
        QCOMPARE(sex.count(), 1);
        QVERIFY(log.contains(QStringLiteral("Incidence@0")) && log.contains(QStringLiteral("RiskOrRatePoint@0")));
        // Equal to the unfiltered log, so no result was announced while the object was still male,
        // not even one that was put right later in the same write.
        QCOMPARE(log.filter(QStringLiteral("@0")), log);
        QCOMPARE(beir.Incidence(), MortalityOrIncidenceModel().GetValue(BeirEnum::INCIDENCE, BeirEnum::USA, Enum::FEMALE,
                                                                        60, BeirEnum::BREAST, 5));
        QVERIFY(beir.RiskOrRatePoint() > 0);
        expectFresh(beir);

        // Asking for the other sex cannot split the object either.
        beir.SetSex(Enum::MALE);
        // The site still forces the sex after a direct request for the other one. expectFresh
        // below confirms that the figures belong to the sex shown.
        QCOMPARE(beir.Sex(), Enum::FEMALE);
        expectFresh(beir);

        log.clear();
        QVERIFY(beir.SetCancer(BeirEnum::PROSTATE));
        QCOMPARE(beir.Sex(), Enum::MALE);
        QCOMPARE(log.filter(QStringLiteral("@1")), log);
        expectFresh(beir);

        beir.SetCancer(BeirEnum::SOLID);
        // The sex is male here because it was so before the first sex-specific site. On a site
        // open to both sexes the next line can change it again, which SetSex confirms by returning
        // true.
        QCOMPARE(beir.Sex(), Enum::MALE);
        QVERIFY(beir.SetSex(Enum::FEMALE));
        expectFresh(beir);
    }

    // Leaving a sex-specific site gives back the sex chosen before it, whichever
    // sex-specific sites came in between.
    void leavingASexSpecificSiteRestoresTheSex_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QList<int>>("sites");
        QTest::newRow("male, breast, solid") << int(Enum::MALE) << QList<int>{BeirEnum::BREAST, BeirEnum::SOLID};
        QTest::newRow("female, prostate, lung") << int(Enum::FEMALE) << QList<int>{BeirEnum::PROSTATE, BeirEnum::LUNG};
        // Breast forces female, prostate male and uterus female again before colon lets go. What
        // returns has to be the sex chosen at the start, not the one the last site forced.
        QTest::newRow("male, breast, prostate, uterus, colon")
            << int(Enum::MALE) << QList<int>{BeirEnum::BREAST, BeirEnum::PROSTATE, BeirEnum::UTERUS, BeirEnum::COLON};
        QTest::newRow("female, breast, leukemia") << int(Enum::FEMALE) << QList<int>{BeirEnum::BREAST, BeirEnum::LEUKEMIA};
    }

    void leavingASexSpecificSiteRestoresTheSex()
    {
        QFETCH(int, chosen);
        QFETCH(QList<int>, sites);
        Beir beir;
        beir.SetCountry(BeirEnum::USA);
        beir.SetSex(static_cast<Enum::Sex>(chosen));
        for (int site : sites) {
            beir.selectSite(site);
            // A negative number means that the site takes either sex. Checking after each site,
            // and not just at the end, covers the forced values in between too.
            const int forced = beir::forcedSex(site);
            QCOMPARE(int(beir.Sex()), forced >= 0 ? forced : chosen);
        }
        expectFresh(beir);
        // Chosen again later, the sex is remembered afresh.
        beir.SetSex(static_cast<Enum::Sex>(1 - chosen));
        beir.selectSite(BeirEnum::OVARY);
        beir.selectSite(BeirEnum::STOMACH);
        // Writing 1 - chosen selects the other sex, as the two are numbered 0 and 1. Ovary forces
        // female, so for a male choice stomach must bring male back; a choice remembered from the
        // first round would fail here.
        QCOMPARE(int(beir.Sex()), 1 - chosen);
    }

    // An n/a point estimate says why in one line, and whether the US tables give it a value.
    void missingRiskSaysWhy_data()
    {
        QTest::addColumn<Writes>("writes");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("usa");
        QTest::newRow("Swiss solid LAR")
            << Writes{{"Country", int(BeirEnum::SWISS)}} << "n/a: Solid needs a cancer-mortality table for Switzerland (Whole Country), male, "
                           "which the program does not hold"
            << true;
        QTest::newRow("German regions, female")
            << Writes{{"Country", int(BeirEnum::SWISS_GERMAN)}, {"Sex", int(Enum::FEMALE)}}
            << "n/a: Solid needs a cancer-mortality table for Switzerland (German Regions), female, "
               "which the program does not hold"
            << true;
        // An empty note stands for a figure: the test requires a finite estimate exactly when the
        // expected note is empty. The last column is false in these rows, since there is no gap
        // for the United States tables to fill.
        QTest::newRow("US solid LAR is a number") << Writes{{"Country", int(BeirEnum::USA)}} << "" << false;
        QTest::newRow("Swiss LAR_EAR needs no rates")
            << Writes{{"Country", int(BeirEnum::SWISS)}, {"Method", int(BeirEnum::LAR_EAR)}} << "" << false;
        QTest::newRow("Swiss lung LAR")
            << Writes{{"Country", int(BeirEnum::SWISS)}, {"Cancer", int(BeirEnum::LUNG)}} << "" << false;
    }

    void missingRiskSaysWhy()
    {
        QFETCH(Writes, writes);
        QFETCH(QString, note);
        QFETCH(bool, usa);
        Beir beir;
        // The writes go through setProperty in the order of the row, with enums as plain numbers.
        for (const Write &w : writes)
            beir.setProperty(w.first, w.second);
        QCOMPARE(std::isfinite(beir.RiskOrRatePoint()), note.isEmpty());
        QCOMPARE(beir.RiskOrRateNote(), note);
        QCOMPARE(beir.RiskOrRateUsaComputes(), usa);
        // Changing nothing but the country puts the promise to the test: if the object says the
        // United States tables would compute, the same question asked there has to give a finite
        // figure and no note.
        if (usa) {
            beir.SetCountry(BeirEnum::USA);
            QVERIFY(std::isfinite(beir.RiskOrRatePoint()));
            QCOMPARE(beir.RiskOrRateNote(), QString());
        }
    }

    // After any write, of any input, every result is what a fresh computation gives.
    void noResultIsStale_data()
    {
        QTest::addColumn<Writes>("writes");
        // These prefixes are put in front of a row's own write. They lead to a site whose risks
        // are finite, where a stale figure shows; by default results that are NaN would match NaN
        // whatever had been left out.
        const Writes usaLung{{"Country", int(BeirEnum::USA)}, {"Cancer", int(BeirEnum::LUNG)}};
        const Writes usaLeukemia{{"Country", int(BeirEnum::USA)}, {"Cancer", int(BeirEnum::LEUKEMIA)}, {"Latency", 2}};

        // The rows are made from the inputs themselves, so an input added to the model is covered
        // without a change here.
        for (const QMetaProperty &p : inputs()) {
            const QByteArray name = p.name();
            const QVariant current = Beir().property(name);
            QVariantList values;
            if (p.isEnumType()) {
                for (int k = 0; k < p.enumerator().keyCount(); ++k)
                    values << p.enumerator().value(k);
                // Besides all the named values, one number past them is written; with seven keys
                // it is 10. An unknown choice has to leave the results consistent as well.
                values << p.enumerator().keyCount() + 3;
            } else if (p.userType() == QMetaType::Float) {
                const float v = current.toFloat();
                // The first value differs from the current one even when that is 0, and the second
                // sets a parameter, dose or width to nothing.
                values << v * 1.5f + 0.05f << 0.0f;
            } else {
                // Up, down and zero. For an age of 60 that is 67, 47 and 0; for a window of 1 year
                // it is 8, -12 and 0, so numbers that make no sense as a window are tried too.
                values << current.toInt() + 7 << current.toInt() - 13 << 0;
            }
            // The comparison minds the case: AvgIncidenceYears contains ear in small letters only
            // and is not taken for a parameter.
            const bool parameter = name.contains("Err") || name.contains("Ear");
            for (const QVariant &value : values) {
                const QByteArray row = name + '=' + value.toString().toLatin1();
                QTest::newRow(row + " by default") << Writes{{name, value}};
                QTest::newRow(row + " for lung") << usaLung + Writes{{name, value}};
                if (parameter) {
                    // Which bound reads a parameter depends on CiFor, so each parameter is written
                    // under several choices: beta, gamma and eta with lung, delta, phi and theta
                    // with leukaemia. All needs no row for lung, as the plain lung row above
                    // already runs with it.
                    for (int ciFor : {int(Beir::NONE), int(Beir::BETA), int(Beir::GAMMA), int(Beir::ETA)})
                        QTest::newRow(row + " for lung, ciFor " + QByteArray::number(ciFor))
                            << usaLung + Writes{{"CiFor", ciFor}, {name, value}};
                    for (int ciFor : {int(Beir::ALL), int(Beir::NONE), int(Beir::DELTA), int(Beir::PHI), int(Beir::THETA)})
                        QTest::newRow(row + " for leukemia, ciFor " + QByteArray::number(ciFor))
                            << usaLeukemia + Writes{{"CiFor", ciFor}, {name, value}};
                }
            }
        }
        // The incidence at Age can stay while its bands change.
        QTest::newRow("window 5 to 3 at 62") << Writes{{"Age", 62}, {"AvgIncidenceYears", 3}};
        QTest::newRow("window 5 to 3 at 62, lung") << usaLung + Writes{{"Age", 62}, {"AvgIncidenceYears", 3}};
        // Age 100 is the last one the charts reach by default, so a window of 2 years there tries
        // the averaging at the upper end.
        QTest::newRow("survival window at 100") << Writes{{"Age", 100}, {"AvgSurvivalYears", 2}};
        QTest::newRow("country with the same Swiss life table") << Writes{{"Country", int(BeirEnum::SWISS_GERMAN)}};
        // The two writes of male are different cases: the first meets a site that forces female,
        // the second comes after solid has given the choice back.
        QTest::newRow("breast, then male, then solid, then male")
            << Writes{{"Cancer", int(BeirEnum::BREAST)}, {"Sex", int(Enum::MALE)}, {"Cancer", int(BeirEnum::SOLID)},
                      {"Sex", int(Enum::MALE)}};
        // Walks through the axes and, on each, writes an input that the axis reads. Start and
        // Width follow at the end, where a wide chart gives a finer step.
        QTest::newRow("each axis, lung")
            << usaLung + Writes{{"IndepCombo", 1}, {"Method", int(BeirEnum::ERR)}, {"IndepCombo", 2}, {"AgeE", 50},
                                {"IndepCombo", 3}, {"Dose", 0.2f}, {"Start", 0}, {"Width", 3000.f}};
        QTest::newRow("target chart, lung") << usaLung + Writes{{"TargetStart", 0}, {"TargetWidth", 3000.f},
                                                                {"TargetEnd", 50}, {"AvgSurvivalYears", 20}};
    }

    void noResultIsStale()
    {
        QFETCH(Writes, writes);
        Beir beir;
        for (const Write &w : writes) {
            beir.setProperty(w.first, w.second);
            expectFresh(beir);
            // Needed because a failed check inside expectFresh ends only that helper. Without it
            // the loop would carry on, and the message would not tell which write of the row left
            // the result stale.
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("after %1=%2").arg(QString::fromLatin1(w.first), w.second.toString())));
        }
    }

    // Any value of its type, in any property: no crash, no hang, bounded series, and the
    // object still computes consistently afterwards.
    void anyValueOfItsType_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QVariant>("value");
        for (const QMetaProperty &p : ownProperties()) {
            if (!p.isWritable())
                continue;
            // The rows are numbered because extreme values need not print as distinct or readable
            // names.
            int k = 0;
            for (const QVariant &v : qmtest::extremeValues(p))
                QTest::newRow(QByteArray(p.name()) + ' ' + QByteArray::number(k++)) << QByteArray(p.name()) << v;
        }
    }

    void anyValueOfItsType()
    {
        QFETCH(QByteArray, name);
        QFETCH(QVariant, value);
        Beir beir;
        beir.setProperty(name, value);
        // Checked before the early return below, so the limit holds even when the step itself was
        // written with an extreme value.
        for (const QByteArray &list : kResults)
            if (list.endsWith("List"))
                QVERIFY(beir.property(list).value<QList<qreal>>().size() <= qm::kTruncateChartAt);
        if (kResults.contains(name))
            return; // a written result stands until its inputs change
        expectFresh(beir);
        // Chooses between two ages so that the write is a real change whatever AgeE holds by now.
        // It shows that the object still reacts to its inputs after the extreme value and is not
        // left with figures that no longer follow.
        beir.SetAgeE(beir.AgeE() == 20 ? 21 : 20);
        expectFresh(beir);
    }

    void invalidChoicesReport_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("value");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("method") << QByteArray("Method") << 7 << QByteArray("riskOrRate(): method invalid\n");
        QTest::newRow("ciFor") << QByteArray("CiFor") << 8 << QByteArray("errOrEar(): ciFor invalid\n");
        // 256 cut to eight bits would be 0 and would pass as a valid choice. This row and the one
        // for the country therefore show that the whole number is kept and judged.
        QTest::newRow("ciFor 256 is no choice") << QByteArray("CiFor") << 256 << QByteArray("errOrEar(): ciFor invalid\n");
        QTest::newRow("country 256 is no choice") << QByteArray("Country") << 256
                                                  << QByteArray("MortalityOrIncidenceModel.GetValue() country is invalid\n");
        QTest::newRow("country") << QByteArray("Country") << 4
                                 << QByteArray("MortalityOrIncidenceModel.GetValue() country is invalid\n");
        QTest::newRow("cancer") << QByteArray("Cancer") << -1
                                << QByteArray("MortalityOrIncidenceModel.GetValue() cancer is invalid\n");
    }

    void invalidChoicesReport()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, value);
        QFETCH(QByteArray, line);
        Beir beir;
        availableSite(beir);
        // With EAR, the risk is computed directly from the excess model, so an invalid CiFor is
        // met when the bounds are recomputed.
        beir.SetMethod(BeirEnum::EAR);
        QByteArray text;
        {
            // The capture spans the one write and nothing of the set-up. text() ends it and gives
            // the stream back before the checks run, so their own output is not caught.
            qmtest::StderrCapture capture;
            beir.setProperty(name, value);
            text = capture.text();
        }
        // Only the start is compared, since one write recomputes several figures and further lines
        // may follow the first.
        QVERIFY2(text.startsWith(line), text.left(200).constData());
        // An invalid number is stored and reported, not refused. The checks below fix what the
        // figures then are: a risk of 0 for an unknown method, equal limits for an unknown CiFor,
        // and an incidence of 0 for an unknown country or site.
        QCOMPARE(beir.property(name).toInt(), value);
        if (name == "Method")
            QCOMPARE(beir.RiskOrRatePoint(), 0.0);
        if (name == "CiFor")
            QCOMPARE(beir.RiskOrRateLow(), beir.RiskOrRateHigh());
        if (name == "Country" || name == "Cancer")
            QCOMPARE(beir.Incidence(), 0.f);
    }

    // Choosing a site writes its whole parameter row, its weight and latency, and
    // leaves every bound equal to the library's; choosing the same site again
    // writes nothing (edited parameters survive).
    void selectSiteWritesItsRow_data()
    {
        QTest::addColumn<int>("site");
        QTest::addColumn<float>("w");
        QTest::addColumn<int>("latency");
        QTest::addColumn<int>("sex"); // -1: unchanged
        QTest::newRow("lung") << int(BeirEnum::LUNG) << 0.3f << 5 << -1;
        QTest::newRow("breast") << int(BeirEnum::BREAST) << 0.f << 5 << int(Enum::FEMALE);
        QTest::newRow("prostate") << int(BeirEnum::PROSTATE) << 0.7f << 5 << int(Enum::MALE);
        QTest::newRow("leukemia") << int(BeirEnum::LEUKEMIA) << 0.7f << 2 << -1;
    }

    void selectSiteWritesItsRow()
    {
        QFETCH(int, site);
        QFETCH(float, w);
        QFETCH(int, latency);
        QFETCH(int, sex);
        Beir beir;
        // Starts from the sex the site does not take: female before prostate, male before breast.
        // The sex found afterwards must then come from the site and cannot simply have been there
        // already.
        beir.SetSex(sex == int(Enum::MALE) ? Enum::FEMALE : Enum::MALE);
        beir.selectSite(site);
        QCOMPARE(int(beir.Cancer()), site);
        QCOMPARE(beir.W(), w);
        QCOMPARE(beir.Latency(), latency);
        if (sex >= 0)
            QCOMPARE(int(beir.Sex()), sex);
        const QVariantMap row = beir.sourceModel()->get(site);
        // The role names without their bound; the loop adds Low, Point and High to each. The three
        // parameters only leukaemia uses are added for it alone, since the other sites' rows do
        // not set them.
        QStringList parameters{"betaMaleErr", "betaMaleEar", "betaFemaleErr", "betaFemaleEar",
                               "gammaErr", "gammaEar", "etaErr", "etaEar"};
        if (site == BeirEnum::LEUKEMIA)
            parameters << "deltaErr" << "deltaEar" << "phiErr" << "phiEar" << "thetaErr" << "thetaEar";
        for (const QString &parameter : parameters)
            for (const char *bound : {"Low", "Point", "High"}) {
                const QString role = parameter + QLatin1String(bound);
                const QByteArray property = (role.left(1).toUpper() + role.mid(1)).toLatin1();
                QCOMPARE(beir.property(property).toFloat(), row.value(role).toFloat());
            }
        // The same site again keeps an edited value.
        beir.SetBetaMaleErrPoint(9.f);
        beir.selectSite(site);
        // 9 is the value typed in, not the site's own. Selecting the site already shown must not
        // write its row again, or a user's edits would be lost.
        QCOMPARE(beir.BetaMaleErrPoint(), 9.f);
        // Outside the list: nothing written.
        for (int bad : {-1, 13, 1 << 30}) {
            beir.selectSite(bad);
            QCOMPARE(int(beir.Cancer()), site);
        }
    }

    // The study protocol: a category starts at its first study and writes its dose;
    // "None" keeps the dose for typing; a study outside the category writes nothing.
    void doseCategoryAndStudy()
    {
        Beir beir;
        const QStringList categories = beir.doseModel()->getCategories();
        // The category is looked up by name, so its place in the list may change. It must come
        // after index 0, which is None and has no studies.
        const int nuclear = categories.indexOf(QStringLiteral("Nuclear Medicine"));
        QVERIFY(nuclear > 0);
        const QStringList studies = beir.getStudies(nuclear);
        QCOMPARE(studies.size(), 15);
        QCOMPARE(studies.first(), QStringLiteral("Bone Scan"));
        beir.selectDoseCategory(nuclear);
        QCOMPARE(beir.DoseCombo(), nuclear);
        QCOMPARE(beir.DoseChildCombo(), 0);
        // Finds a study's dose in the model by its name and divides by 1000, the step from the
        // table's unit to the one Dose holds. A name that is not found gives -1, which no listed
        // dose should equal, so a misspelt name cannot pass unnoticed.
        const auto doseOf = [&](const QString &name) {
            for (int row = 0; row < beir.doseModel()->rowCount(); ++row)
                if (beir.doseModel()->get(row).value(QStringLiteral("name")).toString() == name)
                    return float(beir.doseModel()->get(row).value(QStringLiteral("dose")).toDouble() / 1000.0);
            return -1.f;
        };
        QCOMPARE(beir.Dose(), doseOf(studies.first()));
        beir.selectStudy(3);
        QCOMPARE(beir.DoseChildCombo(), 3);
        QCOMPARE(beir.Dose(), doseOf(studies.at(3)));
        // One past the end, as the fifteen studies are numbered 0 to 14. The study chosen before
        // has to stay.
        beir.selectStudy(15);
        QCOMPARE(beir.DoseChildCombo(), 3);
        beir.selectDoseCategory(0); // "None"
        QCOMPARE(beir.DoseCombo(), 0);
        QCOMPARE(beir.Dose(), doseOf(studies.at(3)));
        QVERIFY(beir.getStudies(0).isEmpty());
        // None offers no studies, so even index 0 lies outside its list and the dose stays as it
        // was.
        beir.selectStudy(0);
        QCOMPARE(beir.Dose(), doseOf(studies.at(3)));
    }

    void populationSeries()
    {
        Beir beir;
        beir.SetCountry(BeirEnum::SWISS);
        QVERIFY(beir.SetTargetWidth(420)); // a step of 10 from 30 to 100
        QCOMPARE(beir.TargetStepSize(), 10.f);
        // Seven bands, from 30-39 to 90-99, but eight points, from 30 to 100: rates are averaged
        // over whole bands, while the ratio, the survival and the expectation are given at each
        // point.
        QCOMPARE(beir.IncidenceFemaleList().size(), 7);
        QCOMPARE(beir.MortalityMaleList().size(), 7);
        QCOMPARE(beir.MiRatioMaleList().size(), 8);
        QCOMPARE(beir.SurvivalFemaleList().size(), 8);
        QCOMPARE(beir.ExpectedMaleList().size(), 8);
        // The 60-69 band of the female table is the mean of its ten ages, whatever Sex is.
        const float *female = beir::data::kIncidence[BeirEnum::SWISS][Enum::FEMALE];
        double sum = 0;
        for (int age = 60; age < 70; ++age)
            sum += MortalityOrIncidenceModel().GetValue(BeirEnum::INCIDENCE, BeirEnum::SWISS, Enum::FEMALE, age,
                                                        BeirEnum::SOLID, 5);
        // Index 3 is the band that starts at 30 + 3 · 10 = 60. Each of its ten ages is itself a
        // mean over the 5-year window, so the sum uses the same window as the model.
        QCOMPARE(beir.IncidenceFemaleList().at(3), sum / 10);
        QVERIFY(female);
        // Index 7 is age 100, the last point. The life table holds two values per year of age,
        // hence the factor 2, as in the check at age 60 in defaults().
        QCOMPARE(beir.SurvivalMaleList().at(7), double(beir::data::kLifeTable[1][Enum::MALE][100 * 2]));

        // A range shorter than the step: no band, one point.
        beir.SetTargetEnd(35);
        // Must come after SetTargetEnd, which computes the step anew and would replace a value
        // written earlier.
        beir.SetTargetStepSize(10);
        QVERIFY(beir.IncidenceMaleList().isEmpty());
        QCOMPARE(beir.SurvivalFemaleList().size(), 1);

        // No ratio divides by a zero incidence.
        Beir breast;
        breast.SetCountry(BeirEnum::USA);
        breast.SetCancer(BeirEnum::BREAST);
        // Checked first, because the loop below would pass without a single comparison if the list
        // were empty.
        QVERIFY(!breast.MiRatioMaleList().isEmpty());
        for (qreal ratio : breast.MiRatioMaleList())
            QCOMPARE(ratio, 0.0);

        // Steps that would never advance give no series; bands past the table have no value.
        beir.SetTargetStepSize(0.5f);
        QVERIFY(beir.SurvivalMaleList().isEmpty() && beir.IncidenceMaleList().isEmpty());
        beir.SetTargetEnd(130);
        beir.SetTargetStepSize(50);
        // Steps of 50 from 30 to 130 give two bands, 30-79 and 80-129, and three points, 30, 80
        // and 130. The second band and the last point reach past the end of the tables, so they
        // hold NaN while the entries before them stay figures.
        QCOMPARE(beir.IncidenceMaleList().size(), 2);
        QVERIFY(!std::isnan(beir.IncidenceMaleList().at(0)) && std::isnan(beir.IncidenceMaleList().at(1)));
        QCOMPARE(beir.SurvivalMaleList().size(), 3);
        QVERIFY(std::isnan(beir.SurvivalMaleList().at(2)));
    }

    // Every point of a risk series is the value computed for it alone: the terms
    // and population values a series shares between its points change nothing,
    // also with windows of several years and a site that fixes the sex.
    void everyPointIsItsOwnRisk_data()
    {
        QTest::addColumn<int>("indep");
        QTest::newRow("attained age") << int(Beir::ATTAINED_AGE);
        QTest::newRow("exposure age") << int(Beir::EXPOSURE_AGE);
        QTest::newRow("time since exposure") << int(Beir::TIME_SINCE_EXPOSURE);
        QTest::newRow("absorbed dose") << int(Beir::ABSORBED_DOSE);
    }

    void everyPointIsItsOwnRisk()
    {
        QFETCH(int, indep);
        for (int cancer : {int(BeirEnum::LUNG), int(BeirEnum::LEUKEMIA), int(BeirEnum::BREAST)}) {
            for (int method : {int(BeirEnum::LAR), int(BeirEnum::LARY), int(BeirEnum::LAR_EAR), int(BeirEnum::DLAR_DY),
                               int(BeirEnum::ERR)}) {
                Beir beir;
                beir.SetCountry(BeirEnum::USA);
                beir.selectSite(cancer);
                beir.SetMethod(BeirEnum::Method(method));
                // Windows of 7 and 4 years, unlike the defaults of 5 and 1, so that neighbouring
                // points draw on overlapping ages of the tables. That is where values shared
                // within a series could differ from values computed alone.
                beir.SetAvgIncidenceYears(7);
                beir.SetAvgSurvivalYears(4);
                beir.SetAgeE(5);
                beir.SetAge(70);
                // From 0 on, the axis also covers attained ages below the exposure age of 5, and
                // the large width gives a fine step and many points.
                beir.SetStart(0);
                beir.SetWidth(1920);
                beir.SetIndepCombo(Beir::Indep(indep));
                // ERR and dLAR/dY are taken at one attained age, whereas the other methods in the
                // loop add up the risk from an age onwards. The two kinds treat the exposure-age
                // axis differently below.
                const bool lifetime = method != BeirEnum::ERR && method != BeirEnum::DLAR_DY;
                const int step = int(beir.StepSize());
                const QList<qreal> lists[3] = {beir.RiskOrRateLowList(), beir.RiskOrRatePointList(),
                                               beir.RiskOrRateHighList()};
                // The bound serves as an index into lists, so LOW, POINT and HIGH have to be
                // numbered 0, 1 and 2 in that order.
                for (int ci = Beir::LOW; ci <= Beir::HIGH; ++ci) {
                    QCOMPARE(lists[ci].size(), 100 / step + 1);
                    for (int i = 0; i < lists[ci].size(); ++i) {
                        const int x = i * step;
                        double own = 0;
                        switch (indep) {
                        case Beir::ATTAINED_AGE:
                            own = beir.riskOrRate(ci, x, 5, beir.Dose());
                            break;
                        case Beir::EXPOSURE_AGE:
                            // A lifetime risk starts at the exposure age itself, so x is passed as
                            // both ages. The other methods keep the attained age of 70 and move
                            // only the exposure.
                            own = lifetime ? beir.riskOrRate(ci, x, x, beir.Dose()) : beir.riskOrRate(ci, 70, x, beir.Dose());
                            break;
                        case Beir::TIME_SINCE_EXPOSURE:
                            // The attained age stops at 100: with exposure at 5, x = 95 reaches
                            // it, and the points beyond repeat that value.
                            own = beir.riskOrRate(ci, std::min(5 + x, 100), 5, beir.Dose());
                            break;
                        default:
                            // The axis is in mSv and the dose argument a thousandth of it. The
                            // division is done in float, since a double quotient could differ in
                            // the last digits and the comparison below allows no tolerance.
                            own = beir.riskOrRate(ci, 70, 5, float(x) / 1000.f);
                            break;
                        }
                        // Exact equality, with NaN equal to NaN. The 17 digits in the message are
                        // enough to tell any two doubles apart, so even a difference in the last
                        // bit can be seen.
                        QVERIFY2(qmtest::sameNumber(lists[ci].at(i), own),
                                 qPrintable(QStringLiteral("site %1, method %2, bound %3, x %4: %5 in the series, %6 alone")
                                                .arg(cancer).arg(method).arg(ci).arg(x)
                                                .arg(lists[ci].at(i), 0, 'g', 17).arg(own, 0, 'g', 17)));
                    }
                }
            }
        }
    }

    void riskSeries()
    {
        Beir beir;
        availableSite(beir);
        beir.SetAgeE(30);
        beir.SetWidth(420); // a step of 10 from 30 to 100

        // Time since exposure: from 70 years on the attained age is held at 100.
        beir.SetIndepCombo(Beir::TIME_SINCE_EXPOSURE);
        const QList<qreal> held = beir.RiskOrRatePointList();
        QCOMPARE(held.size(), 8);
        for (int i = 0; i < held.size(); ++i) {
            const int x = 30 + 10 * i;
            QCOMPARE(held.at(i), beir.riskOrRate(Beir::POINT, std::min(30 + x, 100), 30, beir.Dose()));
        }
        // Index 4 is 70 years after an exposure at 30, which is age 100; index 7 would be age 130
        // and is held at 100. Both must therefore be the same number.
        QCOMPARE(held.at(4), held.at(7));

        // Absorbed dose in mSv: a solid cancer's ERR grows linearly.
        beir.SetMethod(BeirEnum::ERR);
        beir.SetIndepCombo(Beir::ABSORBED_DOSE);
        const QList<qreal> dose = beir.RiskOrRateHighList();
        QCOMPARE(dose.size(), 8);
        QCOMPARE(dose.at(0), beir.riskOrRate(Beir::HIGH, 60, 30, 0.03f));
        // Each value divided by its dose has to equal the first one divided by 30. The relative
        // tolerance of 1e-6 leaves room for doses held as float, which do not represent every
        // hundredth exactly.
        for (int i = 1; i < dose.size(); ++i)
            QVERIFY(std::abs(dose.at(i) / (30 + 10 * i) - dose.at(0) / 30) <= 1e-6 * dose.at(0) / 30);

        // Exposure age with ERR at attained age 60: nothing after 55.
        beir.SetIndepCombo(Beir::EXPOSURE_AGE);
        const QList<qreal> exposure = beir.RiskOrRateLowList();
        // 55 is the attained age of 60 less the latency of 5. Exposures at 30, 40 and 50 must give
        // a risk, and those from 60 on exactly 0; the equality checks both.
        for (int i = 0; i < exposure.size(); ++i)
            QVERIFY((30 + 10 * i > 55) == (exposure.at(i) == 0));

        // With a lifetime method each exposure age counts from itself.
        beir.SetMethod(BeirEnum::LAR_EAR);
        // Index 2 is exposure at 50, and the risk is then counted from 50 too, not from the 60
        // held in Age.
        QCOMPARE(beir.RiskOrRatePointList().at(2), beir.riskOrRate(Beir::POINT, 50, 50, beir.Dose()));

        // The axes are numbered 0 to 3, so 4 is the first number that names none, and the three
        // series have to be empty rather than keep their former points.
        beir.setProperty("IndepCombo", 4);
        QVERIFY(beir.RiskOrRateLowList().isEmpty() && beir.RiskOrRatePointList().isEmpty()
                && beir.RiskOrRateHighList().isEmpty());

        // However wide the range, a series stays bounded.
        beir.SetIndepCombo(Beir::ATTAINED_AGE);
        beir.SetStart(std::numeric_limits<int>::min());
        beir.SetEnd(std::numeric_limits<int>::max());
        // Written last, because SetStart and SetEnd compute the step anew. A step of 2 over the
        // whole integer range would ask for about two thousand million points, and the series has
        // to stop at kTruncateChartAt.
        beir.SetStepSize(2);
        QCOMPARE(beir.RiskOrRatePointList().size(), qm::kTruncateChartAt);
        // A step of 0 would stay at the first point for ever, so it must give an empty series and
        // not one filled up to the limit.
        beir.SetStepSize(0);
        QVERIFY(beir.RiskOrRatePointList().isEmpty());
    }
};

// Runs the tests with a core application only, so no display is needed. The include below has to
// stay, as the classes with Q_OBJECT are defined in a source file and their generated code is
// compiled in from there.
QTEST_GUILESS_MAIN(TestBeir)
#include "tst_beir.moc"
