// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/declared.h"
#include "models/lql/lql.h"

#include "core/chart.h"
#include "models/lql/formulas.h"
#include "tests/support/extremes.h"
#include "tests/support/recomputed.h"
#include "tests/support/samevalue.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// With the default Monday-to-Friday week and one fraction a day, five fractions from here end on
// the Friday, so the course lasts 5 days. A start on a Wednesday would carry it over a weekend and
// change the overall time, and with it the repopulation terms and both BEDs.
const QDate kMonday(2026, 1, 5);

// Reaches the object's own count of connections to a signal.
class WiredLql : public Lql
{
public:
    // receivers() is a protected member of QObject, so only a subclass can call it. The count
    // covers whatever is connected to the signal, so the test that uses it must not attach a spy
    // or a SignalLog to the same object.
    int connections(const QMetaMethod &signal) const
    {
        // receivers() expects the string that the SIGNAL macro produces: the digit 2 followed by
        // the normalized signature. Without the digit the signal would not be recognised.
        return receivers(QByteArray("2" + signal.methodSignature()).constData());
    }
};

// What the routines compute, as the model declares it. Every other writable
// property is an input, and StepSize is both: the chart helper's result, or a
// step written directly.
const QSet<QByteArray> kResults = [] {
    // StepSize has to be added by hand: it is writable, and isResult() is false for the writable
    // properties, as propertiesInDeclarationOrder checks. Being in this set keeps it out of the
    // input copy in recomputed(), which writes it separately, after the inputs.
    QSet<QByteArray> results{"StepSize"};
    const QMetaObject &meta = Lql::staticMetaObject;
    // Starting at propertyOffset() leaves out the properties inherited from QObject, such as
    // objectName.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        if (qm::isResult(meta.property(i)))
            results << meta.property(i).name();
    return results;
}();

// An unknown name gives index -1 and therefore an invalid QMetaProperty, whose write() returns
// false. apply() turns that into a test failure, so a misspelt name in kBases is reported.
QMetaProperty metaProperty(const char *name)
{
    return Lql::staticMetaObject.property(Lql::staticMetaObject.indexOfProperty(name));
}

QStringList strings(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list << QString::fromUtf8(item);
    return list;
}

// Formats a value for failure messages. Seventeen significant digits are enough to tell any two
// different doubles apart, so a mismatch in the last bit still prints as two different numbers.
// Floats are widened first: 0.3f reads as 0.30000001192092896.
QString text(const QVariant &value)
{
    // A list of numbers has no string conversion of its own in QVariant, so it is written out
    // element by element as [a,b,c].
    if (value.userType() == qMetaTypeId<QList<qreal>>()) {
        QStringList items;
        for (qreal x : value.value<QList<qreal>>())
            items << QString::number(x, 'g', 17);
        return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    if (value.userType() == QMetaType::Double || value.userType() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 17);
    if (value.userType() == QMetaType::QVariantList)
        return QStringLiteral("%1 dates").arg(value.toList().size());
    return value.toString();
}

// A new object given the inputs of `lql`, and then its routines run again
// until they settle (tests/support/recomputed.h), all but the chart step's, so
// a step written directly stays: what the routines compute from those inputs,
// whichever connections exist.
std::unique_ptr<Lql> recomputed(const Lql &lql)
{
    auto fresh = std::make_unique<Lql>();
    const QMetaObject *meta = lql.metaObject();
    // An input may write another (a new Tpot gives a new Dprol): again, until
    // every input holds the source's value.
    for (int pass = 0; pass < 4; ++pass) {
        bool differed = false;
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            if (p.isWritable() && !kResults.contains(p.name()) && !qmtest::sameValue(p.read(fresh.get()), p.read(&lql))) {
                differed = true;
                p.write(fresh.get(), p.read(&lql));
            }
        }
        if (!differed)
            break;
    }
    fresh->SetStepSize(lql.StepSize());
    if (!qmtest::rerunRoutines(*fresh, "UpdateStepSize"))
        QTest::qFail("the routines never settle", __FILE__, __LINE__);
    return fresh;
}

// Empty when every result of `lql` is what a fresh object computes for its
// inputs; otherwise the first stale result. No exception: every result,
// the equivalent doses and complication probabilities too, is a function of
// the inputs (EquieffectiveFrom among them).
QString staleResult(const Lql &lql)
{
    const auto fresh = recomputed(lql);
    const QMetaObject *meta = lql.metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (!p.isReadable() || p.isConstant())
            continue;
        const QVariant held = p.read(&lql);
        const QVariant expected = p.read(fresh.get());
        if (!qmtest::sameValue(held, expected))
            return QStringLiteral("%1 is %2 but a fresh object computes %3")
                .arg(QString::fromLatin1(p.name()), text(held), text(expected));
    }
    return {};
}

// One property write through the meta-object. Enum properties are given as plain ints, which
// QMetaProperty::write accepts, and the other values carry the property's own type.
struct Write
{
    const char *property;
    QVariant value;
};

// Starting points that make otherwise hidden inputs matter: each chart
// choice; low dose-rate and two fractions a day (repair factors); instant
// repair (H stays 0 whatever the count a day); doses on the linear tails;
// repopulation that leaves the prescription BEDs alone (no overall time, where
// a change may or may not move a rounded count) or BEDs held at 0 while the
// series still move; other volumes; schedule 2 given by its fraction count.
struct Base
{
    const char *name;
    QList<Write> writes;
};

const QList<Base> kBases{
    {"defaults", {}},
    {"constant dose per fraction", {{"DepCombo", 1}}},
    {"constant total dose", {{"DepCombo", 2}, {"TumKickOffTime", 0}}},
    {"TD5/5 chart", {{"DepCombo", 3}}},
    {"TD50/5 chart", {{"DepCombo", 4}}},
    {"LDR, 2 a day",
     {{"CurieOrFracCombo", 0}, {"CurieOrFracCombo2", 0}, {"FractionsPerDayCombo", 1}, {"FractionsPerDayCombo2", 1}}},
    {"instant repair", {{"NormRepairHalfTime", 0.0f}, {"TumRepairHalfTime", 0.0f}}},
    {"linear tail",
     {{"DosePerFraction", 12.0f}, {"DosePerFraction2", 15.0f}, {"IsodoseEndpointDosePerFraction", 12.0f}}},
    {"alternative on the tail", {{"DosePerFraction2", 15.0f}}},
    {"tumour tail", {{"DosePerFraction", 16.0f}, {"DosePerFraction2", 25.0f}, {"Fractions2", 1}, {"EquieffectiveFrom", 1}}},
    {"no overall time", {{"Gaps", -10}, {"TumKickOffTime", 3}, {"NormDoseRecoveredPerDay", 0.5f}}},
    {"no overall time, slow repopulation", {{"Gaps", -10}, {"NormDoseRecoveredPerDay", 0.01f}}},
    {"BEDs held at 0", {{"DosePerFraction", 0.1f}, {"TumKickOffTime", 0}, {"DepCombo", 1}}},
    {"EQD from EQd", {{"Fractions2", 20}, {"EquieffectiveFrom", 1}}},
    {"given count, on the tail", {{"EquieffectiveFrom", 1}, {"DosePerFraction", 12.0f}, {"Fractions2", 3}}},
    {"15 Gy, 2 a day hidden", {{"DosePerFraction", 15.0f}, {"FractionsPerDayCombo", 1}, {"FractionsPerDayCombo2", 1}}},
    {"one third", {{"VolumeCombo", 0}, {"DepCombo", 3}}},
    {"two thirds", {{"VolumeCombo", 1}, {"DepCombo", 4}}},
};

// Every input at least once (writeTableCoversEveryInput checks it).
const QList<Write> kWrites{
    {"DepCombo", 1}, {"DepCombo", 4}, {"CurieOrFracCombo2", 0}, {"CurieOrFracCombo", 0},
    {"CurieTime2", 3.5f}, {"CurieTime", 4.0f}, {"EquieffectiveFrom", 1}, {"EquieffectiveFrom", 0},
    {"DosePerFraction2", 2.01f}, {"DosePerFraction2", 3.5f}, {"DosePerFraction", 2.5f},
    {"DosePerFraction", 25.0f}, {"DosePerFraction", 0.2f}, {"Fractions2", 25}, {"Fractions", 30},
    {"FractionsPerDayCombo2", 2}, {"FractionsPerDayCombo", 1}, {"Monday", false}, {"Tuesday", false}, {"Wednesday", false},
    {"Thursday", false}, {"Friday", false}, {"Saturday", true}, {"Sunday", true}, {"Monday2", false},
    {"Tuesday2", false}, {"Wednesday2", false}, {"Thursday2", false}, {"Friday2", false}, {"Saturday2", true},
    {"Sunday2", true}, {"Gaps", 3}, {"Gaps", -10}, {"InterfractionTime2", 6.0f}, {"InterfractionTime", 6.0f},
    {"NormAlphaBeta", 3.0f}, {"NormCombo", 18}, {"NormDoseRecoveredPerDay", 0.54f}, {"NormGammaAlpha", 3.0f},
    {"NormKickOffTime", 12}, {"NormPotentialDoublingTime", 4.0f}, {"NormRepairHalfTime", 0.8f},
    {"NormRepopulationEnabled", false}, {"NormSlope", 0.18f}, {"NormTD50_1", 65.0f}, {"NormTD50_2", 40.0f},
    {"NormTD50_3", 24.5f}, {"NormTD5_1", 45.0f}, {"NormTD5_2", 30.0f}, {"NormTD5_3", 17.5f},
    {"NormTransitionDosePerFraction", 4.2f}, {"NormTransitionDosePerFraction", 16.0f},
    {"Normal", QStringLiteral("Lung")}, {"NtcpEndPoint", QStringLiteral("Pneumonitis")},
    {"StartDate", QDate(2026, 1, 9)}, {"TumAlpha", 0.08f}, {"TumAlphaBeta", 2.88f}, {"TumCombo", 1},
    {"TumDoseRecoveredPerDay", 0.3f}, {"TumGammaAlpha", 3.0f}, {"TumKickOffTime", 3},
    {"TumPotentialDoublingTime", 14.0f}, {"TumRepairHalfTime", 4.0f}, {"TumRepopulationEnabled", false},
    {"TumTransitionDosePerFraction", 5.76f}, {"TumTransitionDosePerFraction", 30.0f},
    {"Tumor", QStringLiteral("Breast (C50)")}, {"VolumeCombo", 0}, {"VolumeCombo", 1},
    {"IsodoseEndpointRisk", QStringLiteral("<1%")}, {"IsodoseEndpointDosePerFraction", 1.8f},
    {"IsodoseEndpointDosePerFraction", 12.0f}, {"IsodoseEndpointFractions", 25}, {"IsodosePrescription", 50},
    {"Start", 5}, {"End", 150}, {"StepSize", 3}, {"Width", 900.0f}};

} // namespace

Q_DECLARE_METATYPE(Write)
Q_DECLARE_METATYPE(QList<Write>)

namespace {

// Returns void because QVERIFY contains a bare return. A refused write ends the loop there and
// marks the running test as failed.
void apply(Lql &lql, const QList<Write> &writes)
{
    for (const Write &w : writes)
        QVERIFY(metaProperty(w.property).write(&lql, w.value));
}

// Records the object's signals in the order their emission completes: a
// signal is logged after all the routines it started (and their signals).
class SignalLog : public QObject
{
    Q_OBJECT

public:
    // Must be constructed after the model has made its own connections. Qt calls the slots of a
    // signal in the order they were connected, so record() comes last, behind the model's
    // routines, and signals emitted inside those routines are logged before the one that started
    // them. Writes made before the log exists leave no trace in it.
    explicit SignalLog(QObject *source)
    {
        const QMetaObject *meta = source->metaObject();
        // The connect() overload used here joins two QMetaMethod objects, so the slot is looked up
        // by its signature. record() takes no arguments and can therefore receive signals with any
        // parameters.
        const QMetaMethod slot = staticMetaObject.method(staticMetaObject.indexOfSlot("record()"));
        // methodOffset() leaves out the signals of QObject itself, such as destroyed and
        // objectNameChanged, so the log holds only the model's own.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                connect(source, meta->method(i), this, slot);
    }
    // In completion order, with one entry per emission, so a signal emitted twice appears twice.
    QList<QByteArray> names;

    // Gives the first entry of that name, or -1 when the signal was not logged. Since -1 is less
    // than any real position, an order check made with "less than" also needs a check that the
    // earlier signal is present.
    int position(const QByteArray &name) const { return names.indexOf(name); }

public slots:
    // sender() and senderSignalIndex() are only meaningful while a signal is calling the slot, so
    // record() cannot be called directly. The index refers to the sender's meta-object, from which
    // the name is taken.
    void record() { names << sender()->metaObject()->method(senderSignalIndex()).name(); }
};

} // namespace

class TestLql : public QObject
{
    Q_OBJECT

private slots:
    // A repair half time of zero, of either sign, is repair complete between
    // fractions: no unrepaired damage, never NaN (-0 once gave NaN).
    void zeroRepairHalfTimeIsCompleteRepair()
    {
        for (const float zero : {0.0f, -0.0f}) {
            Lql lql;
            lql.SetDosePerFraction(2);
            lql.SetFractionsPerDayCombo(Lql::TWO);
            lql.SetNormRepairHalfTime(zero);
            QCOMPARE(lql.NormFracRepairFactor(), 0.0);
            QVERIFY(std::isfinite(lql.NormBed()));
        }
    }

    // The list models are fixed; every other property notifies its change, so
    // no binding on a page shows a stale figure; the inputs are writable (by
    // the pages, the tool and the case files) and the results not.
    void everyPropertyNotifiesAndOnlyInputsAreWritable()
    {
        QVERIFY(!metaProperty("NormalModel").isWritable());
        QVERIFY(!metaProperty("TumorModel").isWritable());
        const QMetaObject &meta = Lql::staticMetaObject;
        int inputs = 0;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QMetaProperty p = meta.property(i);
            if (QMetaType::typeFlags(p.userType()) & QMetaType::PointerToQObject)
                continue;
            QVERIFY2(p.hasNotifySignal(), p.name());
            QVERIFY2(p.isWritable() == !qm::isResult(p), p.name());
            inputs += p.isWritable() ? 1 : 0;
        }
        QVERIFY(inputs > 0);
    }

    void enumsAndTheirLabels()
    {
        const QMetaObject &meta = Lql::staticMetaObject;
        const QMap<QByteArray, int> counts{{"Tissue", 2}, {"CurieOrFrac", 2}, {"FractionsPerDay", 3}, {"Volume", 3},
                                          {"Normal", 36}, {"Tumor", 19}, {"Dep", 5}};
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            const QMetaEnum e = meta.enumerator(meta.indexOfEnumerator(it.key()));
            QVERIFY2(e.isValid(), it.key());
            QCOMPARE(e.keyCount(), it.value());
            for (int i = 0; i < e.keyCount(); ++i)
                QCOMPARE(e.value(i), i);
        }
        QCOMPARE(meta.enumerator(meta.indexOfEnumerator("Normal")).valueToKey(35), "THYROID");
        QCOMPARE(meta.enumerator(meta.indexOfEnumerator("Tumor")).valueToKey(18), "VOCAL_CORDS");
        QCOMPARE(meta.enumerator(meta.indexOfEnumerator("Dep")).valueToKey(3), "TOLERANCE_DOSE_5");
        Lql lql;
        for (const char *name : {"Lql::CurieOrFrac", "Lql::FractionsPerDay", "Lql::Volume"})
            QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);

        const qm::Declared declared;
        const auto list = [&](const char *name) { return declared.choices(&lql, QLatin1String(name)); };
        QCOMPARE(list("DepCombo").at(Lql::TOLERANCE_DOSE_50), QStringLiteral("Maximal Radiation Tolerance Dose (TD50/5)"));
        QCOMPARE(list("DepCombo").size(), 5);
        QCOMPARE(list("CurieOrFracCombo"), strings({"LDR Brachytherapy", "EBRT/SBRT/SRS"}));
        QCOMPARE(list("CurieOrFracCombo2"), list("CurieOrFracCombo"));
        QCOMPARE(list("FractionsPerDayCombo"), strings({"1", "2", "3"}));
        QCOMPARE(list("FractionsPerDayCombo2"), list("FractionsPerDayCombo"));
        QCOMPARE(list("VolumeCombo"), strings({"1/3", "2/3", "3/3"}));
        QCOMPARE(list("NormCombo").at(int(Lql::Normal::SPINAL_CORD)), QStringLiteral("Spinal Cord"));
        QCOMPARE(list("NormCombo").size(), NormalModel::kRows);
        QCOMPARE(list("TumCombo").at(int(Lql::Tumor::PROSTATE)), QStringLiteral("Prostate (C61)"));
        QCOMPARE(list("TumCombo").size(), TumorModel::kRows);
    }

    // The pages reach the rule only through the meta-object, as here.
    void tumourDoseRecoveredPerDayIsPublished_data()
    {
        QTest::addColumn<double>("alpha");
        QTest::addColumn<double>("tpot");
        QTest::addColumn<QString>("site");
        QTest::addColumn<double>("expected");
        // The named site decides here: ln 2 / (0.001 x 3) would be about 231 Gy a day, and this
        // site gives 0.3 rather than the cap of 0.5.
        QTest::newRow("melanoma, named site") << 0.001 << 3.0 << "Melanoma (C43)" << 0.3;
        // The plain rule is ln 2 / (alpha x Tpot): 0.35 x 42 = 14.7, which gives about 0.047 Gy a
        // day.
        QTest::newRow("prostate, below the cap") << 0.35 << 42.0 << "Prostate (C61)" << 0.6931471805599453 / 14.7;
        // 0.208 x 5 = 1.04 and ln 2 / 1.04 is about 0.67, so the result is held at 0.5.
        QTest::newRow("uterus, capped") << 0.208 << 5.0 << "Uterus (C53-55)" << 0.5;
        // Alpha 0 would make the divisor zero; the expected answer is 0, not infinity and not the
        // cap.
        QTest::newRow("alpha 0") << 0.0 << 3.0 << "Standard Tumor" << 0.0;
    }

    void tumourDoseRecoveredPerDayIsPublished()
    {
        QFETCH(double, alpha);
        QFETCH(double, tpot);
        QFETCH(QString, site);
        QFETCH(double, expected);
        Lql lql;
        // A value that no row expects, so a call that leaves the result unwritten cannot pass by
        // chance.
        double result = -1;
        // invokeMethod() returns false when no invokable method matches the name and the argument
        // types, so changing the signature fails here, before the numbers are compared.
        QVERIFY(QMetaObject::invokeMethod(&lql, "getTumDoseRecoveredPerDay", Q_RETURN_ARG(double, result),
                                          Q_ARG(double, alpha), Q_ARG(double, tpot), Q_ARG(QString, site)));
        QCOMPARE(result, expected);
    }

    void inputDefaults_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QVariant>("expected");
        const QList<QPair<const char *, QVariant>> defaults{
            {"DepCombo", 0}, {"CurieOrFracCombo2", 1}, {"CurieOrFracCombo", 1}, {"CurieTime2", 2.0f},
            {"CurieTime", 2.0f}, {"DaysOfWeek2", QVariant::fromValue(QList<int>{5, 4, 3, 2, 1})},
            {"DaysOfWeek", QVariant::fromValue(QList<int>{5, 4, 3, 2, 1})}, {"DaysToggled2", 5}, {"DaysToggled", 5},
            {"DosePerFraction2", 2.0f}, {"EquieffectiveFrom", 0}, {"DosePerFraction", 5.0f}, {"Fractions2", 17}, {"Fractions", 5},
            {"FractionsPerDayCombo2", 0}, {"FractionsPerDayCombo", 0}, {"Friday", true}, {"Gaps", 0},
            {"InterfractionTime2", 8.0f}, {"InterfractionTime", 8.0f}, {"Monday", true}, {"NormAlphaBeta", 2.0f},
            {"NormCombo", 1}, {"NormDoseRecoveredPerDay", 0.3f}, {"NormGammaAlpha", 5.0f}, {"NormKickOffTime", 28},
            {"NormPotentialDoublingTime", 5.0f}, {"NormRepairHalfTime", 5.0f}, {"NormRepopulationEnabled", true},
            {"NormSlope", 0.12f}, {"NormTD50_1", 85.0f}, {"NormTD50_2", 78.0f}, {"NormTD50_3", 70.0f},
            {"NormTD5_1", 70.0f}, {"NormTD5_2", 60.0f}, {"NormTD5_3", 55.0f}, {"NormTransitionDosePerFraction", 10.0f},
            {"Normal", QStringLiteral("Late-Reacting")}, {"NtcpEndPoint", QString()}, {"Saturday", false},
            {"StartDate", QDate::currentDate()}, {"Sunday", false}, {"Thursday", true}, {"Tuesday", true},
            {"TumAlpha", 0.35f}, {"TumAlphaBeta", 10.0f}, {"TumCombo", 0}, {"TumDoseRecoveredPerDay", 0.5f},
            {"TumGammaAlpha", 5.0f}, {"TumKickOffTime", 21}, {"TumPotentialDoublingTime", 3.0f},
            {"TumRepairHalfTime", 1.5f}, {"TumRepopulationEnabled", true}, {"TumTransitionDosePerFraction", 20.0f},
            {"Tumor", QStringLiteral("Standard Tumor")}, {"VolumeCombo", 2}, {"Wednesday", true}, {"Sunday2", false},
            {"Monday2", true}, {"Tuesday2", true}, {"Wednesday2", true}, {"Thursday2", true}, {"Friday2", true},
            {"Saturday2", false}, {"IsodoseEndpointRisk", QString()}, {"IsodoseEndpointDosePerFraction", 2.0f},
            {"IsodoseEndpointFractions", 10}, {"IsodosePrescription", 100}, {"Start", 1}, {"End", 50},
            {"Width", 480.0f}, {"IrradiationDays", 5}, {"StepSize", 6}};
        for (const auto &d : defaults)
            QTest::newRow(d.first) << QByteArray(d.first) << d.second;
    }
    void inputDefaults()
    {
        QFETCH(QByteArray, name);
        QFETCH(QVariant, expected);
        Lql lql;
        const QVariant value = metaProperty(name.constData()).read(&lql);
        if (metaProperty(name.constData()).isEnumType())
            QCOMPARE(value.toInt(), expected.toInt());
        else
            QVERIFY2(qmtest::sameValue(value, expected), qPrintable(text(value)));
    }

    // Construction runs every routine: the results are those of the inputs,
    // whatever weekday today is.
    void constructionComputesEveryResult()
    {
        Lql lql;
        // With the Lql as their QObject parent, the two library models are destroyed together with
        // it and need no separate owner.
        QVERIFY(lql.normalModel() && lql.normalModel()->parent() == &lql);
        QVERIFY(lql.tumorModel() && lql.tumorModel()->parent() == &lql);
        QCOMPARE(lql.normalModel()->rowCount(), 37);
        QVERIFY(lql.EndDate().isValid());
        // The start date is left at today on purpose, so only a range can be checked: five
        // weekdays in a row span 5 days, or 7 when a weekend falls between them.
        QVERIFY(lql.Days() >= 5 && lql.Days() <= 7);
        const QString stale = staleResult(lql);
        QVERIFY2(stale.isEmpty(), qPrintable(stale));
        // The later writers of NormEQD and TumEQD run last: counts of d2 fractions times d2.
        QCOMPARE(lql.NormEQD(), recomputed(lql)->NormEQD());
        // Makes sure that the check above can tell the two writers apart. From a Monday the count
        // writer gives about 48.04 Gy, the EQd writer 2.45 x 17, about 41.7 Gy.
        QVERIFY(!qmtest::sameNumber(lql.NormEQD(), lql.NormEQd() * lql.Fractions2()));
    }

    // The default prescription, 5 x 5 Gy from a Monday, worked out by hand.
    void resultsOfTheDefaultPrescription()
    {
        Lql lql;
        lql.SetStartDate(kMonday);
        QCOMPARE(lql.EndDate(), QDate(2026, 1, 9));
        QCOMPARE(lql.Days(), 5);
        QCOMPARE(lql.Weeks(), 5.0f / 7.0f);
        QCOMPARE(lql.IrradiationDays(), 5);
        // The calendar is filled up to whole weeks: 7 dates for a course of 5 days here, 140 for
        // one of 138 days in hundredFractions.
        QCOMPARE(lql.Dates().size(), 7);
        QCOMPARE(lql.NormCurieRepairFactor(), 1.0);
        // With one fraction a day there is no earlier fraction on the same day whose damage could
        // still be unrepaired, so H is 0.
        QCOMPARE(lql.NormFracRepairFactor2(), 0.0);
        // The model stores 0.3 as a float, so the expected value must widen the same float. With a
        // plain 0.3 the product would be off by about 6e-8, more than the relative 1e-12 that
        // QCOMPARE allows between doubles.
        QCOMPARE(lql.NormBed(), 87.5 - double(0.3f) * 5);      // 25 (1 + 5/2) less 0.3 Gy/d over 5 days
        // 25 x (1 + 5/10) = 37.5, with nothing taken off for repopulation in a course of 5 days.
        QCOMPARE(lql.TumBed(), 37.5);                          // before the 21-day kick-off
        // Each 2 Gy fraction adds 2 x (1 + 2/2) = 4 Gy of BED and, at five fractions a week, costs
        // 7/5 of a day of repopulation at 0.3 Gy. The property holds the rounded count.
        QCOMPARE(lql.NormEQn(), 24.0);                         // 86 / (4 - 0.3 * 7/5) = 24.02
        // 2 x 86 / 3.58 is about 48.045, not 2 x 24 = 48, so NormEQD is built on the count before
        // rounding. This is why it can change while NormEQn stays the same.
        QVERIFY(qAbs(lql.NormEQD() - 2 * 86.0 / 3.58) < 2e-3);
        // Seventeen fractions at five a week span three weeks and two days, which is 23 days. The
        // equation gives about 2.454 Gy, held as 2.45.
        QCOMPARE(float(lql.NormEQd()), 2.45f);                 // 17 d (1 + d/2) - 0.3 * 23 = 86
        // For x fractions of 2 Gy the tumour gets 2.4 x, less 0.5 Gy for each of the 7x/5 days
        // after day 21: 2.4 x - 0.7 x + 10.5. That makes x about 15.9, rounded to 16.
        QCOMPARE(lql.TumEQn(), 16.0);                          // 1.7 x + 10.5 = 37.5
        // The 23 days of 17 fractions pass the kick-off by 2 days, which costs 1 Gy: 17 d (1 +
        // d/10) = 38.5 gives d of about 1.903, held as 1.9.
        QCOMPARE(float(lql.TumEQd()), 1.9f);
        // The endpoint of 10 x 2 Gy has a BED of 20 x (1 + 2/2) = 40, less 0.3 Gy a day over 10 x
        // 7/5 = 14 days, which is 4.2.
        QVERIFY(qAbs(lql.IsodoseEndpointNormBed() - 35.8) < 1e-6);
        // In 5 fractions the endpoint BED needs d (1 + d/2) = 35.8 / 5 = 7.16, so d = sqrt(15.32)
        // - 1 = 2.91408 Gy. That is 58.2815 percent of the prescribed 5 Gy.
        QVERIFY(qAbs(lql.IsodoseResult() - 58.2815) < 5e-5);
        QVERIFY(qAbs(lql.IsodoseResultDosePerFraction() - 2.91408) < 5e-6);
        QCOMPARE(lql.IsodoseResultFractions(), 5);
        // The default volume is the whole organ, so the tolerance doses are the third pair, 70 and
        // 55 Gy.
        QCOMPARE(lql.NtcpTD50(), lql::LkbNtcp(lql.NormEQD(), 70, double(0.12f)));
        QCOMPARE(lql.NtcpTD5(), lql::LkbNtcp(lql.NormEQD(), 55, double(0.12f)));
        QCOMPARE(lql.StepSize(), 6);
        QCOMPARE(lql.ChartData1().size(), Chart::getLabels(6, 1, 50, false).size());
    }

    void storesOnlyWhenDifferent_data()
    {
        QTest::addColumn<QByteArray>("name");
        const QMetaObject &meta = Lql::staticMetaObject;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
            if (meta.property(i).isWritable())
                QTest::newRow(meta.property(i).name()) << QByteArray(meta.property(i).name());
    }
    void storesOnlyWhenDifferent()
    {
        QFETCH(QByteArray, name);
        Lql lql;
        const QMetaProperty p = metaProperty(name.constData());
        QSignalSpy spy(&lql, p.notifySignal());
        QVERIFY(spy.isValid());
        const QVariant current = p.read(&lql);
        QVariant other;
        // A value the declaration accepts where there is one: the chart's width
        // setter takes no other.
        QVariantList candidates = qmtest::extremeValues(p);
        if (const qm::Input *input = qm::declared(lql.metaObject(), p.name()))
            for (const double bound : {input->min, input->max}) {
                QVariant value(bound);
                if (value.convert(p.userType()))
                    candidates << value;
            }
        for (const bool declaredOnly : {true, false}) {
            for (const QVariant &candidate : std::as_const(candidates))
                if (!qmtest::sameValue(candidate, current)
                    && !(candidate.userType() == QMetaType::Float && std::isnan(candidate.toFloat()))
                    && (!declaredOnly || qm::refusal(lql, p, candidate).isEmpty())) {
                    other = candidate;
                    break;
                }
            if (other.isValid())
                break;
        }
        QVERIFY(other.isValid());
        const QByteArray setter = "Set" + name;
        bool changed = false;
        const QMetaMethod set = Lql::staticMetaObject.method(
            Lql::staticMetaObject.indexOfMethod(QMetaObject::normalizedSignature(
                (setter + '(' + p.typeName() + ')').constData())));
        QVERIFY2(set.isValid(), setter.constData());
        QGenericArgument arg(p.typeName(), other.convert(p.userType()) ? other.constData() : nullptr);
        QVERIFY(set.invoke(&lql, Qt::DirectConnection, Q_RETURN_ARG(bool, changed), arg));
        QVERIFY(changed);
        const int emitted = spy.count();
        QVERIFY(emitted >= 1);
        // Logged last: the write's own emission completes after those it caused.
        QVERIFY(qmtest::sameValue(spy.last().first(), other) || p.isEnumType());
        const QVariant stored = p.read(&lql);
        QVERIFY(set.invoke(&lql, Qt::DirectConnection, Q_RETURN_ARG(bool, changed),
                           QGenericArgument(p.typeName(), stored.constData())));
        QVERIFY(!changed);
        QCOMPARE(spy.count(), emitted);
    }

    // FractionsPerDayCombo first derives the count (whose signal recomputes
    // both schedule-1 H factors and then the calendar), then the two H factors;
    // the series follow once the write has ended.
    void wiringOrderOfFractionsPerDayCombo()
    {
        Lql lql;
        lql.SetStartDate(kMonday);
        // Created after the start date is set, so that write's signals are not in the log.
        SignalLog log(&lql);
        QSignalSpy perDay(&lql, &Lql::FractionsPerDayChanged);
        // ONE is the default, so this writes the value already held. The setter must answer false
        // and no signal at all may follow.
        QVERIFY(!lql.SetFractionsPerDayCombo(Lql::ONE));
        QVERIFY(log.names.isEmpty());

        QVERIFY(lql.SetFractionsPerDayCombo(Lql::TWO));
        QCOMPARE(perDay.count(), 1);
        QCOMPARE(perDay.first().first().toInt(), 2);
        QVERIFY(log.position("NormFracRepairFactorChanged") >= 0);
        // The signal FractionsPerDayChanged starts both repair factors and then the calendar. As
        // the log is in completion order, the signals from those three stand before
        // FractionsPerDayChanged itself.
        QVERIFY(log.position("NormFracRepairFactorChanged") < log.position("TumFracRepairFactorChanged"));
        QVERIFY(log.position("TumFracRepairFactorChanged") < log.position("EndDateChanged"));
        QVERIFY(log.position("EndDateChanged") < log.position("FractionsPerDayChanged"));
        const int combo = log.position("FractionsPerDayComboChanged");
        QVERIFY(combo >= 0);
        // Compares the whole rest of the log, so a fourth signal or a series announced twice after
        // the combo's own signal also fails.
        QCOMPARE(log.names.mid(combo + 1), (QList<QByteArray>{"ChartData1Changed", "ChartData2Changed", "ChartData3Changed"}));
        // Five fractions at two a day fill two days and half of a third, so the course runs from
        // Monday to Wednesday.
        QCOMPARE(lql.IrradiationDays(), 3);
        QCOMPARE(lql.EndDate(), QDate(2026, 1, 7));
        // For two fractions a day H is the share of damage left after the interval: 8 hours at a
        // repair half-time of 5 hours leave 2 to the power -1.6, which is 0.329877.
        QVERIFY(qAbs(lql.NormFracRepairFactor() - 0.329877) < 5e-7);
    }

    // DosePerFraction: OAR BED, tumour BED, isodose, then, once the write has
    // ended, each series once, from both BEDs.
    void wiringOrderOfDosePerFraction()
    {
        Lql lql;
        SignalLog log(&lql);
        QVERIFY(lql.SetDosePerFraction(6));
        QVERIFY(log.position("NormBedChanged") < log.position("TumBedChanged"));
        QVERIFY(log.position("TumBedChanged") < log.position("IsodoseResultChanged"));
        const int dose = log.position("DosePerFractionChanged");
        QVERIFY(dose > log.position("IsodoseResultChanged"));
        // UpdateChartData1 is wired to DosePerFractionChanged and to both BED signals, so it is
        // asked for several times in one write. After the write's own signal each series is
        // nevertheless announced once.
        QCOMPARE(log.names.mid(dose + 1), (QList<QByteArray>{"ChartData1Changed", "ChartData2Changed", "ChartData3Changed"}));
        QCOMPARE(log.names.count("NormBedChanged"), 1);
    }

    // The wiring tables hold every connection the object makes (a connection
    // made elsewhere would run a routine the tables do not show), each a
    // routine started by change signals; an added one says why, and starts a
    // routine a signal already starts only to compute again after an added
    // routine has refreshed what it reads (a TD5/5 selected again). That each
    // signal starts what it must, in an order that leaves no stale figure,
    // noStaleResult and the tests after it show by behaviour, against a fresh
    // object given the same inputs.
    void wiringTablesHoldEveryConnection()
    {
        QMap<QByteArray, QList<QByteArray>> all;
        for (const qm::WiringRow &row : Lql::wiring()) {
            QVERIFY(row.routine.isValid());
            for (const QMetaMethod &input : row.inputs) {
                QVERIFY(input.methodType() == QMetaMethod::Signal);
                all[input.name()] << row.routine.name();
            }
        }
        QMap<QByteArray, int> fresh; // added routines not listed before, per signal
        for (const qm::AddedConnection &added : Lql::addedConnections()) {
            QVERIFY(added.input.methodType() == QMetaMethod::Signal);
            QVERIFY(qstrlen(added.reason) > 0);
            const QByteArray signal = added.input.name();
            for (const QMetaMethod &routine : added.routines) {
                QVERIFY(routine.isValid());
                if (all[signal].contains(routine.name()))
                    QVERIFY2(fresh.value(signal) > 0, signal + " starts " + routine.name() + " twice");
                else
                    ++fresh[signal];
                all[signal] << routine.name();
            }
        }

        WiredLql lql;
        const QMetaObject &meta = Lql::staticMetaObject;
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod method = meta.method(i);
            if (method.methodType() == QMetaMethod::Signal)
                QCOMPARE(lql.connections(method), all.value(method.name()).size());
        }
    }

    // Schedule 2 given by its dose per fraction: the equivalent doses are the
    // equieffective counts of d2 times d2; given by its fraction count, the
    // equieffective doses per fraction times n2. The same final inputs give
    // the same figures whichever field was written last.
    void equivalentDoseFollowsEquieffectiveFrom()
    {
        Lql byDose;
        QVERIFY(byDose.SetDosePerFraction2(3));
        QVERIFY(byDose.SetDosePerFraction2(2));
        QVERIFY(byDose.SetFractions2(20));
        Lql byCount;
        QVERIFY(byCount.SetFractions2(20));
        QVERIFY(byCount.SetDosePerFraction2(3));
        QVERIFY(byCount.SetDosePerFraction2(2));
        QCOMPARE(byDose.NormEQD(), byCount.NormEQD());
        QCOMPARE(byDose.TumEQD(), byCount.TumEQD());
        QCOMPARE(byDose.NtcpTD50(), byCount.NtcpTD50());
        QVERIFY(!qmtest::sameNumber(byDose.NormEQD(), byDose.NormEQd() * 20));

        QSignalSpy eqd(&byDose, &Lql::NormEQDChanged);
        QVERIFY(byDose.SetEquieffectiveFrom(Lql::FROM_FRACTIONS));
        QCOMPARE(eqd.count(), 1);
        QCOMPARE(byDose.NormEQD(), byDose.NormEQd() * 20);
        QCOMPARE(byDose.TumEQD(), byDose.TumEQd() * 20);
        QCOMPARE(byDose.NtcpTD50(), recomputed(byDose)->NtcpTD50());
        // A new prescription BED keeps the chosen way.
        QVERIFY(byDose.SetDosePerFraction(4));
        QCOMPARE(byDose.NormEQD(), byDose.NormEQd() * 20);
        QCOMPARE(byDose.NormEQD(), recomputed(byDose)->NormEQD());

        // The edit icons: the shown value becomes the given one, and the way with it.
        byDose.useEquieffectiveDosePerFraction(Lql::TUMOR);
        QCOMPARE(byDose.EquieffectiveFrom(), Lql::FROM_DOSE_PER_FRACTION);
        QCOMPARE(byDose.NormEQD(), recomputed(byDose)->NormEQD());
        byDose.useEquieffectiveFractions(Lql::NORMAL);
        QCOMPARE(byDose.EquieffectiveFrom(), Lql::FROM_FRACTIONS);
        QCOMPARE(byDose.NormEQD(), byDose.NormEQd() * byDose.Fractions2());
    }

    // The displayed equivalent dose must be the one in fractions of the
    // displayed dose per fraction, even when the rounded count does not move.
    void dosePerFraction2AloneKeepsEquivalentDoseCurrent()
    {
        Lql lql;
        lql.SetStartDate(kMonday);
        const double count = lql.NormEQn();
        const double before = lql.NormEQD();
        QSignalSpy eqd(&lql, &Lql::NormEQDChanged);
        // One fraction of 2.01 Gy is worth 2.01 x 2.005 - 0.42 = 3.61 Gy, so the count moves from
        // 24.02 to 23.82 and still rounds to 24. NormEQn does not change and cannot trigger an
        // update, yet the equivalent dose falls from about 48.04 to 47.88 Gy. kRequiredOrder names
        // only the two EQn routines for this signal, so NormEQD needs a connection beyond those.
        QVERIFY(lql.SetDosePerFraction2(2.01f));
        QCOMPARE(lql.NormEQn(), count);
        QVERIFY(eqd.count() >= 1);
        QVERIFY(lql.NormEQD() != before);
        const auto fresh = recomputed(lql);
        QCOMPARE(lql.NormEQD(), fresh->NormEQD());
        QCOMPARE(lql.TumEQD(), fresh->TumEQD());
        QCOMPARE(lql.NtcpTD50(), fresh->NtcpTD50());
        QCOMPARE(lql.NtcpTD5(), fresh->NtcpTD5());
    }

    void volumeSelectsToleranceDoses()
    {
        Lql lql;
        QSignalSpy td50(&lql, &Lql::NtcpTD50Changed);
        QSignalSpy td5(&lql, &Lql::NtcpTD5Changed);
        QVERIFY(lql.SetVolumeCombo(Lql::ONE_THIRD));
        // One change of volume must announce each probability exactly once, with no intermediate
        // value computed from a tolerance dose of the old volume.
        QCOMPARE(td50.count(), 1);
        QCOMPARE(td5.count(), 1);
        // 85 and 70 are the default one-third doses, in place of the whole-organ 70 and 55.
        QCOMPARE(lql.NtcpTD50(), lql::LkbNtcp(lql.NormEQD(), 85, double(0.12f)));
        QCOMPARE(lql.NtcpTD5(), lql::LkbNtcp(lql.NormEQD(), 70, double(0.12f)));
        // A tolerance dose of the selected volume takes effect at once.
        QVERIFY(lql.SetNormTD5_1(50));
        QCOMPARE(lql.NtcpTD5(), lql::LkbNtcp(lql.NormEQD(), 50, double(0.12f)));
    }

    // Choosing an organ loads its library row; its repopulation values only while
    // repopulation is on. The same organ again, or a row outside the library,
    // writes nothing (edited values survive).
    void selectOrganWritesItsRow_data()
    {
        QTest::addColumn<int>("organ");
        QTest::addColumn<bool>("repopulation");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("risk");
        QTest::addColumn<int>("fractions");
        QTest::addColumn<QList<float>>("values"); // ab, dt, t12, endpoint d, TD5 1-3, TD50 1-3, m
        QTest::addColumn<QList<float>>("repop");  // tp, tk, dprol
        // With repopulation off the last list stays empty, since the test then expects the earlier
        // doubling time to survive instead.
        QTest::newRow("spinal cord") << int(Lql::Normal::SPINAL_CORD) << false << "Spinal Cord" << "<3% Myelopathy" << 25
                                     << QList<float>{3, 6, 5, 1.8f, 50, 50, 47, 70, 70, 68, 0.175f}
                                     << QList<float>{};
        QTest::newRow("lung, repopulating") << int(Lql::Normal::LUNG) << true << "Lung" << "" << 25
                                            << QList<float>{5, 10, 0.8f, 2, 45, 30, 17.5f, 65, 40, 24.5f, 0.18f}
                                            << QList<float>{4, 12, 0.54f};
        // Row 36 lies beyond the last enumerator, 35. NormCombo must still take it and give back
        // the same number.
        QTest::newRow("last row, no enumerator") << 36 << true << "Trachea and Bronchi"
                                                 << "<5% Fatal Stenosis, Perforation or Hemoptysis" << 35
                                                 << QList<float>{3, 6, 5, 2, 60, 58, 55, 72, 70, 68, 0.11f}
                                                 << QList<float>{5, 28, 0.3f};
    }

    void selectOrganWritesItsRow()
    {
        QFETCH(int, organ);
        QFETCH(bool, repopulation);
        QFETCH(QString, name);
        QFETCH(QString, risk);
        QFETCH(int, fractions);
        QFETCH(QList<float>, values);
        QFETCH(QList<float>, repop);
        Lql lql;
        lql.SetNormRepopulationEnabled(repopulation);
        // 99 is a marker that none of the rows tested here contains, so afterwards it shows
        // whether the library's repopulation values were written.
        lql.SetNormPotentialDoublingTime(99);
        // Moves the value away from 5, which is both the default and what choosing an organ
        // writes; otherwise the check for 5 below would pass without any write.
        lql.SetNormGammaAlpha(1);
        lql.selectOrgan(organ);
        QCOMPARE(int(lql.NormCombo()), organ);
        QCOMPARE(lql.normalText(), name);
        QCOMPARE(lql.IsodoseEndpointRisk(), risk);
        QCOMPARE(lql.NormGammaAlpha(), 5.f);
        QCOMPARE(lql.IsodoseEndpointFractions(), fractions);
        const QList<float> written{lql.NormAlphaBeta(), lql.NormTransitionDosePerFraction(), lql.NormRepairHalfTime(),
                                   lql.IsodoseEndpointDosePerFraction(), lql.NormTD5_1(), lql.NormTD5_2(),
                                   lql.NormTD5_3(), lql.NormTD50_1(), lql.NormTD50_2(), lql.NormTD50_3(),
                                   lql.NormSlope()};
        QCOMPARE(written, values);
        if (repopulation)
            QCOMPARE((QList<float>{lql.NormPotentialDoublingTime(), float(lql.NormKickOffTime()),
                                   lql.NormDoseRecoveredPerDay()}),
                     repop);
        else
            QCOMPARE(lql.NormPotentialDoublingTime(), 99.f);
        // Written through the setters: the results follow the new row.
        QVERIFY(lql.NormBed() != Lql().NormBed());
        // Stands for a value edited by the user. None of the rows tested here has an alpha/beta of
        // 7, so a reload would show.
        lql.SetNormAlphaBeta(7);
        // Besides the organ already chosen, the loop tries a negative index, kRows, which is one
        // past the last row, and a very large number. All of them must leave both the choice and
        // the edited value alone.
        for (int again : {organ, -1, ::NormalModel::kRows, 1 << 30}) {
            lql.selectOrgan(again);
            QCOMPARE(int(lql.NormCombo()), organ);
            QCOMPARE(lql.NormAlphaBeta(), 7.f);
        }
    }

    // Choosing a tumour loads its row; while repopulating, its times, alpha and
    // the dose recovered per day from those (not from the stale ones).
    void selectTumourWritesItsRow_data()
    {
        QTest::addColumn<int>("site");
        QTest::addColumn<bool>("repopulation");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<float>>("values"); // ab, dt, tp, tk, alpha, recovered
        // The recovered dose is worked out with the same rule and the same widened float as in the
        // model, since 0.35 as a double would differ slightly from 0.35f.
        QTest::newRow("prostate") << int(Lql::Tumor::PROSTATE) << true << "Prostate (C61)"
                                  << QList<float>{3.1f, 6.2f, 42, 21, 0.35f,
                                                  float(lql::TumorDoseRecoveredPerDay(double(0.35f), 42,
                                                                                      "Prostate (C61)"))};
        QTest::newRow("melanoma, named rule") << int(Lql::Tumor::MELANOMA) << true << "Melanoma (C43)"
                                              << QList<float>{0.6f, 1.2f, 3, 28, 0.001f, 0.3f};
        // Only alpha/beta and the transition dose come from the row. The remaining four are the
        // values the test wrote beforehand, because this row switches repopulation off.
        QTest::newRow("lung, not repopulating") << int(Lql::Tumor::LUNG) << false << "Lung (C34)"
                                                << QList<float>{10, 20, 9, 9, 1, 0.9f};
    }

    void selectTumourWritesItsRow()
    {
        QFETCH(int, site);
        QFETCH(bool, repopulation);
        QFETCH(QString, name);
        QFETCH(QList<float>, values);
        Lql lql;
        // The order of these writes matters. Switching repopulation off sets the recovered dose to
        // 0, and while it is on, a new alpha or doubling time recalculates that dose. The typed
        // 0.9 therefore has to come after all three.
        lql.SetTumRepopulationEnabled(repopulation);
        lql.SetTumPotentialDoublingTime(9);
        lql.SetTumKickOffTime(9);
        lql.SetTumAlpha(1);
        lql.SetTumDoseRecoveredPerDay(0.9f);
        lql.SetTumRepairHalfTime(3);
        lql.selectTumour(site);
        QCOMPARE(int(lql.TumCombo()), site);
        QCOMPARE(lql.tumorText(), name);
        QCOMPARE(lql.TumGammaAlpha(), 5.f);
        QCOMPARE(lql.TumRepairHalfTime(), 1.5f);
        QCOMPARE((QList<float>{lql.TumAlphaBeta(), lql.TumTransitionDosePerFraction(), lql.TumPotentialDoublingTime(),
                               float(lql.TumKickOffTime()), lql.TumAlpha(), lql.TumDoseRecoveredPerDay()}),
                 values);
        // The marker is written again in each round, so every one of the three calls is judged on
        // its own.
        for (int again : {site, -1, ::TumorModel::kRows}) {
            lql.SetTumAlphaBeta(7);
            lql.selectTumour(again);
            QCOMPARE(int(lql.TumCombo()), site);
            QCOMPARE(lql.TumAlphaBeta(), 7.f);
        }
    }

    void weekdayFlags()
    {
        Lql lql;
        QSignalSpy spy(&lql, &Lql::DaysOfWeekChanged);
        QVERIFY(lql.SetSaturday(true));
        // Saturday is 6 and Sunday 0, and the list runs in descending order, so Saturday joins at
        // the front and Sunday at the end.
        QCOMPARE(lql.DaysOfWeek(), (QList<int>{6, 5, 4, 3, 2, 1}));
        QCOMPARE(spy.count(), 1);
        QVERIFY(lql.SetSunday2(true));
        QCOMPARE(lql.DaysOfWeek2(), (QList<int>{5, 4, 3, 2, 1, 0}));
        // The computed count is a result: it is not written from outside.
        QVERIFY(!lql.setProperty("IrradiationDays", 40));
        QCOMPARE(lql.IrradiationDays(), 5);
    }

    // The count of treatment days is the weekday flags' (a result); the last
    // day of a week stays ticked when toggled from a page.
    void weekdayCountFollowsTheFlags()
    {
        Lql lql;
        QVERIFY(lql.SetMonday2(false));
        QVERIFY(lql.SetTuesday2(false));
        QCOMPARE(lql.DaysToggled2(), 3);
        QCOMPARE(lql.DaysToggled(), 5);
        QCOMPARE(lql.NormEQD(), recomputed(lql)->NormEQD());
        QVERIFY(!lql.setProperty("DaysToggled2", 1));
        QCOMPARE(lql.DaysToggled2(), 3);
        QVERIFY(lql.toggleWeekday(QStringLiteral("Wednesday2")));
        QVERIFY(lql.toggleWeekday(QStringLiteral("Thursday2")));
        QCOMPARE(lql.DaysToggled2(), 1);
        QVERIFY(!lql.toggleWeekday(QStringLiteral("Friday2")));
        QVERIFY(lql.Friday2());
        QVERIFY(lql.InputRefusal().isEmpty());
        QVERIFY(lql.toggleWeekday(QStringLiteral("Sunday")));
        QCOMPARE(lql.DaysToggled(), 6);
        QVERIFY(!lql.toggleWeekday(QStringLiteral("Someday")));
        // All seven off, written from outside the pages: the model says why it
        // cannot compute, for the tool to refuse.
        QVERIFY(lql.SetFriday2(false));
        QCOMPARE(lql.DaysToggled2(), 0);
        QVERIFY(lql.InputRefusal().contains(QStringLiteral("schedule 2")));
    }

    // "# Fractions/day" takes part only where the page shows it (fractionated,
    // below both transition doses): above them a hidden choice changes nothing.
    void hiddenFractionsPerDayChangesNothing_data()
    {
        QTest::addColumn<float>("dose");
        QTest::addColumn<int>("modality");
        QTest::addColumn<bool>("applies");
        QTest::newRow("15 Gy, above both") << 15.0f << int(Lql::FRACTIONATED) << false;
        QTest::newRow("12 Gy, above the organ's") << 12.0f << int(Lql::FRACTIONATED) << false;
        QTest::newRow("LDR") << 5.0f << int(Lql::CURIETHERAPY) << false;
        QTest::newRow("5 Gy") << 5.0f << int(Lql::FRACTIONATED) << true;
    }
    void hiddenFractionsPerDayChangesNothing()
    {
        QFETCH(float, dose);
        QFETCH(int, modality);
        QFETCH(bool, applies);
        Lql one;
        one.SetStartDate(kMonday);
        one.SetDosePerFraction(dose);
        one.SetCurieOrFracCombo(static_cast<Lql::CurieOrFrac>(modality));
        Lql two;
        two.SetStartDate(kMonday);
        two.SetFractionsPerDayCombo(Lql::TWO);
        two.SetDosePerFraction(dose);
        two.SetCurieOrFracCombo(static_cast<Lql::CurieOrFrac>(modality));
        QCOMPARE(two.FractionsPerDayApplies(), applies);
        QCOMPARE(two.InterfractionTimeApplies(), applies);
        QCOMPARE(qmtest::sameNumber(one.TumBed(), two.TumBed()), !applies);
        QCOMPARE(qmtest::sameNumber(one.NormBed(), two.NormBed()), !applies);
        QCOMPARE(one.Days() == two.Days(), !applies);
        if (dose == 15.0f)
            QCOMPARE(two.TumBed(), 187.5); // 5 x 15 Gy, alpha/beta 10: 75 (1 + 1.5), the 7 days end before Tk
        QCOMPARE(staleResult(two), QString());
    }

    // The textbook figures beside the time-corrected ones, by hand:
    // 5 x 5 Gy, alpha/beta 2: BED 25 (1 + 5/2) = 87.5, EQD2 87.5 / 2 = 43.75;
    // alpha/beta 10: 25 (1.5) = 37.5, EQD2 37.5 / 1.2 = 31.25. Schedule 2 given
    // 2 Gy per fraction in 24 (organ) fractions: 48 (1 + 1) = 96, EQD2 48.
    void plainLqFigures()
    {
        Lql lql;
        QCOMPARE(lql.NormBedLq(), 87.5);
        QCOMPARE(lql.NormEqd2Lq(), 43.75);
        QCOMPARE(lql.TumBedLq(), 37.5);
        QCOMPARE(lql.TumEqd2Lq(), 31.25);
        QCOMPARE(lql.NormEQn(), 24.0);
        QCOMPARE(lql.NormBedLq2(), 96.0);
        QCOMPARE(lql.NormEqd2Lq2(), 48.0);
        // 30 x 2 Gy: the plain EQD2 is the total dose for any alpha/beta,
        // whatever the start weekday; the time-corrected ones are not.
        lql.SetDosePerFraction(2);
        lql.SetFractions(30);
        for (const QDate &start : {kMonday, kMonday.addDays(2), kMonday.addDays(4)}) {
            lql.SetStartDate(start);
            QCOMPARE(lql.NormEqd2Lq(), 60.0);
            QCOMPARE(lql.TumEqd2Lq(), 60.0);
        }
        QVERIFY(lql.EquieffectiveNote().contains(QStringLiteral("time-corrected")));
        lql.SetNormRepopulationEnabled(false);
        lql.SetTumRepopulationEnabled(false);
        QVERIFY(lql.EquieffectiveNote().contains(QStringLiteral("no time factor")));
    }

    void writeTableCoversEveryInput()
    {
        QSet<QByteArray> written;
        for (const Write &w : kWrites)
            written << w.property;
        const QMetaObject &meta = Lql::staticMetaObject;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QByteArray name = meta.property(i).name();
            // The StepSize exception is needed because kResults contains it although it can be
            // written; without it the table could lose its StepSize entry unnoticed.
            if (meta.property(i).isWritable() && (!kResults.contains(name) || name == "StepSize"))
                QVERIFY2(written.contains(name), name.constData());
        }
    }

    // Which figures an input moves, from the formulas: the organ's parameters
    // enter only the organ's figures, the tumour's only the tumour's, and the
    // alternative schedule's inputs leave the prescription's own figures
    // alone; each input moves a figure of its own side (but the organ's
    // times, which enter none). A routine that read
    // the other tissue's parameter (or the other schedule's) gives a wrong
    // figure that a fresh object computes just the same, so only this finds it.
    void inputsMoveOnlyTheirOwnFigures_data()
    {
        const QList<QByteArray> organ{"NormBed", "NormEQn", "NormEQd", "NormEQD", "NtcpTD50", "NtcpTD5",
                                      "NormBedLq", "NormEqd2Lq", "NormBedLq2", "NormEqd2Lq2",
                                      "IsodoseEndpointNormBed", "IsodoseResult"};
        const QList<QByteArray> tumour{"TumBed", "TumEQn", "TumEQd", "TumEQD",
                                       "TumBedLq", "TumEqd2Lq", "TumBedLq2", "TumEqd2Lq2"};
        const QList<QByteArray> prescription{"NormBed", "TumBed", "EndDate", "Days", "TotalDose",
                                             "NormBedLq", "TumBedLq", "NormEqd2Lq", "TumEqd2Lq"};
        const QList<QByteArray> alternative{"NormEQn", "NormEQd", "NormEQD", "TumEQn", "TumEQd", "TumEQD",
                                            "NormBedLq2", "TumBedLq2", "NormEqd2Lq2", "TumEqd2Lq2"};
        const QList<Write> twiceADay{{"FractionsPerDayCombo", 1}, {"FractionsPerDayCombo2", 1}};
        QTest::addColumn<QList<Write>>("base");
        QTest::addColumn<Write>("write");
        QTest::addColumn<QList<QByteArray>>("unmoved");
        QTest::addColumn<QList<QByteArray>>("moved");
        const auto row = [](const char *tag, QList<Write> base, Write write, QList<QByteArray> unmoved,
                            QList<QByteArray> moved) {
            QTest::newRow(tag) << base << write << unmoved << moved;
        };
        row("organ alpha/beta", {}, {"NormAlphaBeta", 3.0f}, tumour, organ);
        row("organ gamma/alpha", {{"DosePerFraction", 15.0f}}, {"NormGammaAlpha", 3.0f}, tumour, organ);
        row("organ repair half time", twiceADay, {"NormRepairHalfTime", 0.8f}, tumour, organ);
        row("organ repopulation", {}, {"NormDoseRecoveredPerDay", 0.54f}, tumour, organ);
        // The organ's BED takes Dprol over the whole course: its kick-off and
        // doubling times, shown from the library, enter no figure.
        row("organ kick-off", {}, {"NormKickOffTime", 3}, organ + tumour, {});
        row("organ doubling time", {}, {"NormPotentialDoublingTime", 4.0f}, organ + tumour, {});
        row("organ slope", {}, {"NormSlope", 0.18f}, tumour, organ);
        row("organ TD50", {}, {"NormTD50_3", 24.5f}, tumour, organ);
        row("organ TD5", {}, {"NormTD5_3", 17.5f}, tumour, organ);
        row("tumour alpha/beta", {}, {"TumAlphaBeta", 2.88f}, organ, tumour);
        row("tumour gamma/alpha", {{"DosePerFraction", 25.0f}}, {"TumGammaAlpha", 3.0f}, organ, tumour);
        row("tumour repair half time", twiceADay, {"TumRepairHalfTime", 4.0f}, organ, tumour);
        row("tumour repopulation", {}, {"TumDoseRecoveredPerDay", 0.3f}, organ, tumour);
        row("tumour kick-off", {}, {"TumKickOffTime", 3}, organ, tumour);
        row("alternative dose per fraction", {}, {"DosePerFraction2", 3.5f}, prescription, alternative);
        row("alternative fraction count", {{"EquieffectiveFrom", 1}}, {"Fractions2", 25}, prescription, alternative);
        row("alternative fractions a day", {}, {"FractionsPerDayCombo2", 1}, prescription, alternative);
        row("alternative interval", twiceADay, {"InterfractionTime2", 6.0f}, prescription, alternative);
        row("alternative weekdays", {}, {"Monday2", false}, prescription, alternative);
        row("alternative given by its count", {{"Fractions2", 20}}, {"EquieffectiveFrom", 1}, prescription,
            alternative);
    }
    void inputsMoveOnlyTheirOwnFigures()
    {
        QFETCH(QList<Write>, base);
        QFETCH(Write, write);
        QFETCH(QList<QByteArray>, unmoved);
        QFETCH(QList<QByteArray>, moved);
        Lql lql;
        lql.SetStartDate(kMonday);
        apply(lql, base);
        const auto figures = [&](const QList<QByteArray> &names) {
            QVariantList values;
            for (const QByteArray &name : names)
                values << metaProperty(name.constData()).read(&lql);
            return values;
        };
        const QVariantList unmovedBefore = figures(unmoved);
        const QVariantList movedBefore = figures(moved);
        QVERIFY(metaProperty(write.property).write(&lql, write.value));
        const QVariantList unmovedAfter = figures(unmoved);
        for (int i = 0; i < unmoved.size(); ++i)
            QVERIFY2(qmtest::sameValue(unmovedBefore.at(i), unmovedAfter.at(i)),
                     qPrintable(QStringLiteral("%1 moved from %2 to %3").arg(QLatin1String(unmoved.at(i)),
                                                                              text(unmovedBefore.at(i)),
                                                                              text(unmovedAfter.at(i)))));
        const QVariantList movedAfter = figures(moved);
        bool any = false;
        for (int i = 0; i < moved.size(); ++i)
            any = any || !qmtest::sameValue(movedBefore.at(i), movedAfter.at(i));
        QVERIFY2(any || moved.isEmpty(), "no figure of its own side moved");
        const QString stale = staleResult(lql);
        QVERIFY2(stale.isEmpty(), qPrintable(stale));
    }

    void noStaleResult_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("write");
        for (int b = 0; b < kBases.size(); ++b)
            for (int w = 0; w < kWrites.size(); ++w)
                QTest::addRow("%s: %s=%s", kBases.at(b).name, kWrites.at(w).property,
                              qPrintable(kWrites.at(w).value.toString()))
                    << b << w;
    }
    void noStaleResult()
    {
        QFETCH(int, base);
        QFETCH(int, write);
        Lql lql;
        lql.SetStartDate(kMonday);
        apply(lql, kBases.at(base).writes);
        const Write &w = kWrites.at(write);
        metaProperty(w.property).write(&lql, w.value);
        const QString stale = staleResult(lql);
        QVERIFY2(stale.isEmpty(), qPrintable(stale));
        if (qstrcmp(w.property, "StepSize") != 0)
            QCOMPARE(lql.StepSize(), Chart::getStepSize(lql.Start(), lql.End(), lql.Width()));
    }

    // The same writes one after another on one object, so each meets the
    // state the others left (schedule 2 given either way, other volumes...).
    void noStaleResultAcrossASequence()
    {
        Lql lql;
        lql.SetStartDate(kMonday);
        for (const Write &w : kWrites) {
            metaProperty(w.property).write(&lql, w.value);
            const QString stale = staleResult(lql);
            QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("after %1: %2").arg(QLatin1String(w.property), stale)));
        }
    }

    // Any value of a property's type, one write at a time: nothing crashes,
    // hangs or runs out of memory, inputs leave no stale result, and writing
    // the original value back leaves a consistent object.
    void anyValueOfItsType_data()
    {
        QTest::addColumn<QByteArray>("name");
        const QMetaObject &meta = Lql::staticMetaObject;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
            if (meta.property(i).isWritable())
                QTest::newRow(meta.property(i).name()) << QByteArray(meta.property(i).name());
    }
    void anyValueOfItsType()
    {
        QFETCH(QByteArray, name);
        Lql lql;
        lql.SetStartDate(kMonday);
        const QMetaProperty p = metaProperty(name.constData());
        const QVariant original = p.read(&lql);
        const bool input = !kResults.contains(name) || name == "StepSize";
        const QVariantList values = qmtest::extremeValues(p);
        QVERIFY(!values.isEmpty());
        for (const QVariant &value : values) {
            QVERIFY(p.write(&lql, value));
            if (input) {
                const QString stale = staleResult(lql);
                QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(text(value), stale)));
            }
        }
        QVERIFY(p.write(&lql, original));
        const QString stale = staleResult(lql);
        QVERIFY2(stale.isEmpty(), qPrintable(stale));
    }

    void chartSeries_data()
    {
        QTest::addColumn<int>("dep");
        for (int dep = 0; dep <= 5; ++dep)
            QTest::addRow("choice %d", dep) << dep;
    }
    // One value per label; the organ's series 3 repeats series 1 for the
    // fraction-count choices; a choice outside the five draws zeros.
    void chartSeries()
    {
        QFETCH(int, dep);
        Lql lql;
        lql.SetStartDate(kMonday);
        lql.SetDepCombo(Lql::Dep(dep));
        lql.SetStepSize(10);
        const int labels = Chart::getLabels(10, 1, 50, false).size();
        QCOMPARE(labels, 5);
        QCOMPARE(lql.ChartData1().size(), labels);
        QCOMPARE(lql.ChartData2().size(), labels);
        QCOMPARE(lql.ChartData3().size(), labels);
        if (dep < 3)
            QCOMPARE(lql.ChartData3(), lql.ChartData1());
        if (dep == Lql::EQ_DOSE_PER_FRACTION) {
            const lql::SearchSchedule schedule{0.0, 1.0, 1, 5};
            lql::LqlTissue oar;
            oar.alphaBeta = 2;
            oar.transitionDose = 10;
            oar.gammaAlpha = 5;
            oar.doseRecoveredPerDay = 0.3f;
            oar.repopulation = true;
            for (int i = 0; i < labels; ++i)
                QCOMPARE(lql.ChartData1().at(i),
                         lql::EquieffectiveDosePerFraction(oar, schedule, lql.NormBed(), 1 + 10 * i));
        }
        if (dep == 5)
            QCOMPARE(lql.ChartData2(), QVector<qreal>(labels, 0.0).toList());
    }

    void chartValues()
    {
        Lql lql;
        lql.SetStartDate(kMonday);
        // With steps of 2 from 1, index 2 stands for x = 5, the prescribed number of fractions.
        lql.SetStepSize(2); // x = 1, 3, 5, ...
        // Constant total dose at x = Fractions: the prescription itself, 5 x 5 Gy,
        // less repopulation over the exposure time (2 h read as days), not the course.
        lql.SetDepCombo(Lql::CONSTANT_TOTAL_DOSE);
        // 87.5 - 0.6 = 86.9 Gy, whereas NormBed for the same prescription is 86 because it takes
        // off 0.3 Gy on each of 5 days. Here the chart and the property differ on purpose.
        QCOMPARE(lql.ChartData1().at(2), 5 * 5 * 3.5 - double(0.3f) * 2);
        // The exposure time of 2 ends well before the tumour's kick-off at 21, so the tumour's
        // point is the plain 25 x 1.5.
        QCOMPARE(lql.ChartData2().at(2), 37.5);
        // At a volume's TD50 its tolerance series reaches 50 %.
        lql.SetEnd(150);
        // Has to follow the write of End, which recalculates the step. The three doses written
        // next, 71, 41 and 61, are chosen to fall on labels: index 7, 4 and 6.
        lql.SetStepSize(10); // x = 1, 11, ..., 71, ...
        lql.SetDepCombo(Lql::TOLERANCE_DOSE_50);
        lql.SetNormTD50_1(71);
        lql.SetNormTD50_2(41);
        lql.SetNormTD50_3(61);
        // The first series belongs to one third of the organ, the second to two thirds and the
        // third to the whole. Three different doses make sure that a swapped pair would show.
        QVERIFY(qAbs(lql.ChartData1().at(7) - 50) < 1e-5);
        QVERIFY(qAbs(lql.ChartData2().at(4) - 50) < 1e-5);
        QVERIFY(qAbs(lql.ChartData3().at(6) - 50) < 1e-5);
        // An organ without tolerance data (slope and doses 0): 100 % everywhere.
        lql.SetDepCombo(Lql::TOLERANCE_DOSE_5);
        for (const char *name : {"NormSlope", "NormTD5_1", "NormTD5_2", "NormTD5_3"})
            metaProperty(name).write(&lql, 0.0f);
        // Fifteen points, because x = 1, 11 and so on up to 141 fit below the End of 150.
        for (const QList<qreal> &series : {lql.ChartData1(), lql.ChartData2(), lql.ChartData3()})
            QCOMPARE(series, QVector<qreal>(15, 100.0).toList());
    }

    // While the tumour repopulates, alpha and Tpot give Dprol by the library's
    // rule at every change; a typed Dprol stays until one of them changes again.
    // Switched off, nothing is recovered whatever alpha and Tpot become.
    void tumourDoseRecoveredFollowsAlphaAndTpot()
    {
        struct Step
        {
            const char *property;
            QVariant value;
            // In a step that expects the rule, alpha and tpot are the values in force after the
            // write, including the one left by an earlier step.
            float alpha, tpot; // the rule's inputs, or a negative alpha for `typed`
            float typed;
        };
        // The first steps expect ln 2 / (0.35 x 10), about 0.198, then ln 2 / (0.5 x 10), about
        // 0.139. The typed 0.25 then outlasts three unrelated writes and gives way to ln 2 / (0.5
        // x 12), about 0.116. After repopulation is switched off, 0 is expected to the end. The
        // order is part of the test, since each step relies on the state left by those before it.
        const QList<Step> steps{
            {"TumPotentialDoublingTime", 10.0f, 0.35f, 10, 0},
            {"TumAlpha", 0.5f, 0.5f, 10, 0},
            {"TumDoseRecoveredPerDay", 0.25f, -1, 0, 0.25f},
            {"TumAlphaBeta", 3.0f, -1, 0, 0.25f},
            {"TumKickOffTime", 7, -1, 0, 0.25f},
            {"Fractions", 30, -1, 0, 0.25f},
            {"TumPotentialDoublingTime", 12.0f, 0.5f, 12, 0},
            {"TumDoseRecoveredPerDay", 0.1f, -1, 0, 0.1f},
            {"TumAlpha", 0.2f, 0.2f, 12, 0},
            {"TumRepopulationEnabled", false, -1, 0, 0},
            {"TumAlpha", 0.3f, -1, 0, 0},
            {"TumPotentialDoublingTime", 5.0f, -1, 0, 0},
        };
        Lql lql;
        lql.SetStartDate(kMonday);
        for (const Step &step : steps) {
            QVERIFY(metaProperty(step.property).write(&lql, step.value));
            const float expected = step.alpha < 0 ? step.typed
                                                  : float(lql::TumorDoseRecoveredPerDay(
                                                        double(step.alpha), double(step.tpot), "Standard Tumor"));
            // Exact equality is intended: both sides are the same double result narrowed to float,
            // or the very float that was typed.
            QVERIFY2(lql.TumDoseRecoveredPerDay() == expected,
                     qPrintable(QStringLiteral("after %1: %2, not %3")
                                    .arg(QLatin1String(step.property))
                                    .arg(double(lql.TumDoseRecoveredPerDay()))
                                    .arg(double(expected))));
            // After a typed dose this also exercises the repeated passes of recomputed(), which
            // must end with the typed value and not with the rule's.
            const QString stale = staleResult(lql);
            QVERIFY2(stale.isEmpty(), qPrintable(stale));
        }
        // A site with a fixed Dprol keeps it whatever alpha becomes.
        lql.SetTumRepopulationEnabled(true);
        // Repopulation was switched back on just before, since otherwise choosing the tumour would
        // not load its doubling time, alpha and recovered dose. With alpha 0.9 and a doubling time
        // of 3 the general rule would give about 0.257, so 0.3 shows that the site's own value
        // held.
        lql.selectTumour(int(Lql::Tumor::MELANOMA));
        lql.SetTumAlpha(0.9f);
        QCOMPARE(lql.TumDoseRecoveredPerDay(), 0.3f);
    }

    // The constant-total-dose chart gives the prescription's total dose in x
    // fractions: below the transition doses each point's BED, solved for the
    // total dose, is D; at x = Fractions it is the schedule's own BED.
    void constantTotalDoseHoldsTheDose_data()
    {
        QTest::addColumn<float>("dose");
        QTest::addColumn<int>("fractions");
        QTest::addColumn<int>("perDay");
        QTest::addColumn<int>("modality");
        QTest::newRow("5 Gy x 5") << 5.0f << 5 << int(Lql::ONE) << int(Lql::FRACTIONATED);
        QTest::newRow("2 Gy x 30") << 2.0f << 30 << int(Lql::ONE) << int(Lql::FRACTIONATED);
        QTest::newRow("1.2 Gy x 68, twice a day") << 1.2f << 68 << int(Lql::TWO) << int(Lql::FRACTIONATED);
        QTest::newRow("LDR 7 Gy x 4") << 7.0f << 4 << int(Lql::ONE) << int(Lql::CURIETHERAPY);
    }
    void constantTotalDoseHoldsTheDose()
    {
        QFETCH(float, dose);
        QFETCH(int, fractions);
        QFETCH(int, perDay);
        QFETCH(int, modality);
        Lql lql;
        lql.SetStartDate(kMonday);
        // Without repopulation no term is subtracted, so a point is the total dose times its
        // relative effectiveness and can be divided back.
        lql.SetNormRepopulationEnabled(false);
        lql.SetTumRepopulationEnabled(false);
        lql.SetFractionsPerDayCombo(Lql::FractionsPerDay(perDay));
        lql.SetCurieOrFracCombo(Lql::CurieOrFrac(modality));
        lql.SetDosePerFraction(dose);
        lql.SetFractions(fractions);
        lql.SetDepCombo(Lql::CONSTANT_TOTAL_DOSE);
        // End is written before the step, because changing End recalculates the step. With step 1
        // from x = 1, the point for x fractions sits at index x - 1.
        lql.SetEnd(100);
        lql.SetStepSize(1);
        const double total = lql.TotalDose();
        QCOMPARE(total, double(dose) * fractions);
        QCOMPARE(lql.ChartData1().size(), 100);
        // Takes copies of both series and of the inputs they were drawn from, so one loop can
        // check the organ and the tumour with their own values.
        const struct
        {
            QList<qreal> series;
            float ab, dt;
            double H, g, bed;
        } tissues[] = {
            {lql.ChartData1(), lql.NormAlphaBeta(), lql.NormTransitionDosePerFraction(), lql.NormFracRepairFactor(),
             lql.NormCurieRepairFactor(), lql.NormBed()},
            {lql.ChartData2(), lql.TumAlphaBeta(), lql.TumTransitionDosePerFraction(), lql.TumFracRepairFactor(),
             lql.TumCurieRepairFactor(), lql.TumBed()},
        };
        for (const auto &t : tissues) {
            for (int x = 1; x <= 100; ++x) {
                const double d = total / x;
                // At or above the transition dose the plain formula no longer describes the point,
                // so dividing by it would not give the dose back. For 5 Gy x 5 the organ's points
                // at 25 and 12.5 Gy are left out and checking starts at x = 3 with 8.33 Gy.
                if (d >= double(t.dt))
                    continue;
                // Solves BED = D (1 + d (1 + H) g / ab) for D. For the organ at 5 x 5 Gy, 87.5 /
                // (1 + 5/2) gives back 25 Gy.
                const double heldDose = t.series.at(x - 1) / (1 + d * (1 + t.H) * t.g / double(t.ab));
                QVERIFY2(qAbs(heldDose - total) < 1e-9 * total,
                         qPrintable(QStringLiteral("x %1: %2 Gy").arg(x).arg(heldDose, 0, 'g', 17)));
            }
            // At the prescribed number of fractions the chart and the model's own BED must meet.
            // This ties the series to the repair factors in use, also for two fractions a day and
            // for the low dose rate.
            QCOMPARE(t.series.at(fractions - 1), t.bed);
        }
    }

    // A hyperfractionated course of 100 fractions: the calendar counts it, and
    // every chart over fractions reaches 100 with a value at each label.
    void hundredFractions()
    {
        Lql lql;
        lql.SetStartDate(kMonday);
        QVERIFY(lql.SetFractions(100));
        QCOMPARE(lql.IrradiationDays(), 100);
        QCOMPARE(lql.EndDate(), QDate(2026, 5, 22));
        // A hundred fractions at five a week take 20 weeks, the last one ending on its Friday: 19
        // x 7 + 5 = 138 days, and 140 dates for the whole weeks.
        QCOMPARE(lql.Days(), 138);
        QCOMPARE(lql.Dates().size(), 140);
        lql.SetFractionsPerDayCombo(Lql::TWO);
        QCOMPARE(lql.EndDate(), QDate(2026, 3, 13));
        // At two a day the same course takes 50 treatment days, or ten weeks: 9 x 7 + 5 = 68 days.
        QCOMPARE(lql.Days(), 68);
        // The default chart is already EQ_DOSE_PER_FRACTION, so another one is selected first;
        // otherwise the first round of the loop would select what is already chosen.
        lql.selectDependent(Lql::TOLERANCE_DOSE_5);
        for (int dep : {Lql::EQ_DOSE_PER_FRACTION, Lql::CONSTANT_DOSE_PER_FRACTION, Lql::CONSTANT_TOTAL_DOSE}) {
            lql.selectDependent(dep);
            QCOMPARE(lql.Start(), 1);
            QCOMPARE(lql.End(), 100);
            QCOMPARE(lql.EndMax(), 100);
            // Tried once with a label for each fraction and once with the step the helper picks
            // for this width.
            for (int step : {1, Chart::getStepSize(1, 100, lql.Width())}) {
                lql.SetStepSize(step);
                const QList<QString> labels = Chart::getLabels(step, 1, 100, false);
                for (const QList<qreal> &series : {lql.ChartData1(), lql.ChartData2(), lql.ChartData3()}) {
                    QCOMPARE(series.size(), labels.size());
                    for (qreal y : series)
                        QVERIFY(std::isfinite(y) && y >= 0);
                }
            }
            // The check inside the loop also accepts zeros, so this one makes sure that the
            // organ's curve was really drawn.
            QVERIFY(lql.ChartData1().first() > 0);
        }
        const QString stale = staleResult(lql);
        QVERIFY2(stale.isEmpty(), qPrintable(stale));
    }

    // An equivalent beyond the searches' reach is no figure: n/a, and so are
    // the totals and probabilities that would be drawn from it.
    void beyondTheSearchesReadNotANumber()
    {
        Lql lql;
        lql.SetStartDate(kMonday);
        lql.SetNormRepopulationEnabled(false);
        lql.SetDosePerFraction(30);
        lql.SetFractions(100);
        lql.SetDosePerFraction2(0.1f); // thousands of fractions
        QVERIFY(std::isnan(lql.NormEQn()) && std::isnan(lql.NormEQD()));
        QVERIFY(std::isnan(lql.NormTotalDose2FromEQn()));
        QVERIFY(std::isnan(lql.NtcpTD5()) && std::isnan(lql.NtcpTD50()));
        lql.SetFractions2(1); // hundreds of Gy in one fraction
        QVERIFY(std::isnan(lql.NormEQd()) && std::isnan(lql.NormTotalDose2FromEQd()));
        QVERIFY(std::isnan(lql.TumEQd()));
        const QString stale = staleResult(lql);
        QVERIFY2(stale.isEmpty(), qPrintable(stale));
        // Within reach again: figures.
        lql.SetDosePerFraction(2);
        lql.SetDosePerFraction2(2);
        QVERIFY(std::isfinite(lql.NormEQD()) && std::isfinite(lql.NtcpTD5()));
    }

    // The results say which model is in use and when a repopulation term is
    // taken off a BED (the tumour's only after its kick-off time).
    void timeFactorInWords()
    {
        Lql lql;
        lql.SetStartDate(kMonday);
        lql.SetDosePerFraction(2);
        lql.SetFractions(30); // 40 days
        QCOMPARE(lql.ModelInUse(),
                 QStringLiteral("LQ (2 Gy/F below both transition doses); full repair between fractions; "
                                "repopulation on for the organ and the tumour; overall time 40 d from the start "
                                "date 2026-01-05."));
        QCOMPARE(lql.TumRepopulationNote(), QStringLiteral("incl. repopulation: 0.5 Gy/d after day 21, \u22129.5 Gy"));
        QCOMPARE(lql.NormRepopulationNote(), QStringLiteral("incl. repopulation: 0.3 Gy/d over 40 d, \u221212 Gy"));
        QCOMPARE(lql.TumRepopulationMark(), QStringLiteral("incl. repop."));
        lql.SetFractions(10); // 12 days, before the kick-off
        QCOMPARE(lql.TumRepopulationNote(),
                 QStringLiteral("no repopulation term: the 12 d course ends by day 21"));
        QCOMPARE(lql.TumRepopulationMark(), QString());
        lql.SetNormRepopulationEnabled(false);
        lql.SetTumRepopulationEnabled(false);
        lql.SetDosePerFraction(12);
        lql.SetFractionsPerDayCombo(Lql::TWO);
        QCOMPARE(lql.ModelInUse(),
                 QStringLiteral("LQ-L: linear above the transition dose for the organ, LQ for the tumour; "
                                "full repair between fractions (one a day: several only below both transition "
                                "doses); repopulation off; overall time 12 d from the start "
                                "date 2026-01-05."));
        lql.SetDosePerFraction(8);
        QCOMPARE(lql.ModelInUse(),
                 QStringLiteral("LQ (8 Gy/F below both transition doses); "
                                "incomplete repair between 2 fractions a day 8 h apart; repopulation off; overall "
                                "time 5 d from the start "
                                "date 2026-01-05."));
        QCOMPARE(lql.NormRepopulationNote(), QStringLiteral("no repopulation term"));
        QCOMPARE(lql.NormRepopulationMark(), QString());
    }

    void chartRangeLimits()
    {
        Lql lql;
        lql.SetStart(60); // after End
        QVERIFY(lql.ChartData1().isEmpty() && lql.ChartData2().isEmpty() && lql.ChartData3().isEmpty());
        lql.SetStart(1);
        // With Start back at 1 the step is 6 again, and the labels 1, 7 and so on up to 49 make
        // nine.
        QCOMPARE(lql.ChartData1().size(), 9);
        // A step that never advances has no labels and no values.
        lql.SetStepSize(0);
        QVERIFY(lql.ChartData1().isEmpty());
        lql.SetStepSize(-5);
        QVERIFY(lql.ChartData2().isEmpty());
        // Past kEmptyChartAbove labels no series is computed.
        lql.SetEnd(int(Lql::kEmptyChartAbove));
        // Written after End, which would otherwise leave its own calculated step. From 1 in steps
        // of 1 the number of labels equals End, so the limit itself is still drawn and one more
        // label empties the series.
        lql.SetStepSize(1);
        QCOMPARE(lql.ChartData3().size(), int(Lql::kEmptyChartAbove));
        lql.SetEnd(int(Lql::kEmptyChartAbove) + 1);
        lql.SetStepSize(1);
        QVERIFY(lql.ChartData3().isEmpty());
    }
};

// Provides a main() with a QCoreApplication, so the tests run without a display. The include after
// it is needed because classes with Q_OBJECT are defined in a source file, and the generated
// meta-object code must see their definitions.
QTEST_GUILESS_MAIN(TestLql)
#include "tst_lql.moc"
