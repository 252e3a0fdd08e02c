// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/chart.h"
#include "core/chartrange.h"
#include "core/declared.h"
#include "models/nomograms/vizocondsurvneck.h"
#include "models/nomograms/vizocondsurvrectum.h"
#include "models/nomograms/vizopostcrtgallbladder.h"
#include "models/nomograms/vizopostcrtpancreas.h"
#include "models/nomograms/vizopostrtehcc.h"
#include "models/nomograms/vizopostrtnscl.h"
#include "models/nomograms/vizopostrtoral.h"
#include "models/nomograms/vizoprecrtesophagus.h"
#include "models/nomograms/vizothyroid.h"
#include "tests/support/modelchecks.h"
#include "tests/support/stderrcapture.h"

#include <QSignalSpy>
#include <QtTest>

#include <map>

namespace {

// What the shared checks need to know of each nomogram.
struct Nomogram
{
    // Each call builds a fresh object, so no test sees properties written by another test or by an
    // earlier row.
    qmtest::Factory make;
    // ChartData1 up to this number get points and the rest of the three stay empty. At 0 the
    // nomogram is left out of the tests that need a chart.
    int series;          // chart series it draws
    int end;             // End after construction
    int years;           // Years after construction
    const char *result;  // a result the trigger changes
    const char *trigger; // an input, and a new value for it
    // Must differ from the value the trigger has after construction. Writing an equal value
    // signals nothing, and the tests that count one signal per write would fail.
    QVariant value;
};

// Turns a concrete class into a factory that hands out a QObject pointer. The tests can then treat
// all nomograms alike, reaching them only through property names and the meta-object.
template <typename T>
qmtest::Factory factory()
{
    return [] { return std::unique_ptr<QObject>(new T); };
}

// The table is built on the first call, not during static initialisation, and lives until the
// program ends, so references into it stay valid. The map is sorted by name, which also fixes the
// order of the test rows. Its at() throws for a name that is not a key, so the names typed into
// the data functions must match the keys exactly.
const std::map<QString, Nomogram> &nomograms()
{
    static const std::map<QString, Nomogram> all = {
        {QStringLiteral("VizoCondSurvNeck"),
         {factory<VizoCondSurvNeck>(), 1, 60, 5, "ConditionalSurvival", "Sex", Enum::FEMALE}},
        {QStringLiteral("VizoCondSurvRectum"),
         {factory<VizoCondSurvRectum>(), 1, 60, 5, "ConditionalSurvival", "Sex", Enum::FEMALE}},
        {QStringLiteral("VizoPostCrtGallbladder"),
         {factory<VizoPostCrtGallbladder>(), 3, 120, 5, "OverallSurvivalSurgeryAlone", "Sex", Enum::FEMALE}},
        {QStringLiteral("VizoPostCrtPancreas"),
         {factory<VizoPostCrtPancreas>(), 3, 36, 3, "OverallSurvivalSurgeryAlone", "IsNodePositive", false}},
        {QStringLiteral("VizoPostRtEhcc"),
         {factory<VizoPostRtEhcc>(), 0, 80, 5, "OverallSurvivalNoTreatment", "Older65", false}},
        {QStringLiteral("VizoPostRtNscl"),
         {factory<VizoPostRtNscl>(), 2, 80, 5, "OverallSurvivalSurgeryAlone", "Sex", Enum::FEMALE}},
        {QStringLiteral("VizoPostRtOral"),
         // The months chart ends at its largest End, 60.
         {factory<VizoPostRtOral>(), 2, 60, 5, "OverallSurvivalSurgeryAlone", "Sex", Enum::FEMALE}},
        {QStringLiteral("VizoPreCrtEsophagus"),
         {factory<VizoPreCrtEsophagus>(), 2, 80, 5, "OverallSurvivalSurgeryAlone", "Sex", Enum::FEMALE}},
        {QStringLiteral("VizoSpecMortThyroid"),
         {factory<VizoSpecMortThyroid>(), 1, 100, 5, "CauseSpecificMortality", "Sex", Enum::FEMALE}},
    };
    return all;
}

// The index counts from 1, so 2 reads "ChartData2". A property that does not exist or holds
// another type also comes back as an empty list, so spell the name exactly when a test expects
// emptiness.
QList<qreal> series(const QObject &object, int i)
{
    return object.property(QByteArray("ChartData") + QByteArray::number(i)).value<QList<qreal>>();
}

// Builds the string that the SIGNAL() macro would produce, for a property known only by name at
// run time. The leading "2" is Qt's code for a signal, and QSignalSpy refuses a signature without
// it. The property has to exist and have a notify signal.
QByteArray signalOf(const QObject &object, const char *property)
{
    const QMetaObject *meta = object.metaObject();
    return QByteArray("2") + meta->property(meta->indexOfProperty(property)).notifySignal().methodSignature();
}

} // namespace

// Records the order in which signals arrive.
class Recorder : public QObject
{
    Q_OBJECT

public:
    // Property names, one entry per signal received, oldest first. A test may edit it before
    // comparing.
    QStringList order;

    // Connects the property's notify signal to hit() and remembers which property that signal
    // stands for. Call it once per property: a second call would connect again and record each
    // signal twice. Properties sharing one notify signal would all be recorded under the name
    // given last.
    void listen(QObject *object, const char *property)
    {
        const QMetaObject *meta = object->metaObject();
        const QMetaMethod notify = meta->property(meta->indexOfProperty(property)).notifySignal();
        // The slot is looked up by its normalised signature, so renaming hit() or giving it
        // parameters means changing this string too. It also has to stay declared as a slot to be
        // found.
        QObject::connect(object, notify, this, metaObject()->method(metaObject()->indexOfSlot("hit()")));
        // methodIndex() counts from the root of the class hierarchy, as senderSignalIndex() does,
        // so the two numbers can be matched in hit().
        m_names.insert(notify.methodIndex(), QString::fromLatin1(property));
    }

public slots:
    // One slot serves all the signals and asks Qt which one called it. That answer exists only
    // while the slot runs on behalf of a signal; a direct call would get -1 and append an empty
    // name.
    void hit() { order << m_names.value(senderSignalIndex()); }

private:
    // Signal method index to property name, filled by listen() and read by hit().
    QHash<int, QString> m_names;
};

// Behaviour every nomogram shares: construction, chart range and series,
// store-if-different, wiring order, hostile values and error lines.
class TestVizo : public QObject
{
    Q_OBJECT

    static void addNomogramRows(bool withChartOnly = false)
    {
        // QtTest runs a test once for each row its _data function adds. The rows carry just the
        // name, and the test looks up the rest in nomograms(). The full table gives nine rows;
        // with withChartOnly, VizoPostRtEhcc drops out and eight remain.
        QTest::addColumn<QString>("name");
        for (const auto &[name, nomogram] : nomograms())
            if (!withChartOnly || nomogram.series > 0)
                QTest::newRow(qPrintable(name)) << name;
    }

private slots:
    void construction_data() { addNomogramRows(); }

    void construction()
    {
        QFETCH(QString, name);
        const Nomogram &n = nomograms().at(name);
        const auto object = n.make();
        QCOMPARE(object->property("End").toInt(), n.end);
        QCOMPARE(object->property("Years").toInt(), n.years);
        // The step follows the subclass's own End, not the stored default of 10.
        QCOMPARE(object->property("StepSize").toInt(),
                 Chart::getStepSize(object->property("Start").toInt(), n.end, object->property("Width").toFloat()));
        // Every enum is known to the meta-type system by its qualified name,
        // and every combo box's list has one label per value.
        const QMetaObject *meta = object->metaObject();
        // enumeratorOffset() skips inherited enums, which would otherwise be looked up under the
        // subclass's name.
        for (int i = meta->enumeratorOffset(); i < meta->enumeratorCount(); ++i) {
            const QByteArray qualified = QByteArray(meta->className()) + "::" + meta->enumerator(i).name();
            // The lookup by name returns UnknownType for an enum that was not registered.
            QVERIFY2(QMetaType::type(qualified) != QMetaType::UnknownType, qualified);
        }
        // Property indexes run from the base class down, so starting at Vizo's count leaves the
        // properties that the subclass adds itself.
        for (int i = Vizo::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            const QByteArray combo = p.name();
            if (!combo.endsWith("Combo"))
                continue;
            const QStringList labels = qm::Declared().choices(object.get(), QString::fromLatin1(combo));
            // keyCount() counts enum names, so adding a name to an enum needs a new label in the
            // declared list as well. A Combo property that is not an enum has a key count of 0 and
            // would fail here unless its list were empty.
            QCOMPARE(labels.size(), p.enumerator().keyCount());
        }
    }

    void seriesFollowTheLabels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<float>("width");
        for (const auto &[name, nomogram] : nomograms()) {
            const QByteArray n = name.toLatin1();
            // A start of -1 tells the test to leave the range as constructed, so this row checks
            // each nomogram's own Start and End.
            QTest::addRow("%s defaults", n.constData()) << name << -1 << -1 << 480.0f;
            QTest::addRow("%s 10 to 50, wide", n.constData()) << name << 10 << 50 << 1200.0f;
            QTest::addRow("%s one point", n.constData()) << name << 30 << 31 << 480.0f;
            QTest::addRow("%s start after end", n.constData()) << name << 31 << 30 << 480.0f;
        }
    }

    void seriesFollowTheLabels()
    {
        QFETCH(QString, name);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(float, width);
        const Nomogram &n = nomograms().at(name);
        const auto object = n.make();
        // End first goes to 1000, above each Start used in the rows, so Start is written while the
        // range is still the right way round. In the 31 to 30 row the range turns over only with
        // the last write.
        if (start >= 0) {
            object->setProperty("End", 1000);
            object->setProperty("Start", start);
            object->setProperty("End", end);
        }
        object->setProperty("Width", width);
        const int step = object->property("StepSize").toInt();
        // Start and End are read back, not taken from the row, so the same check also covers the
        // default range, where the row holds -1.
        QCOMPARE(step, Chart::getStepSize(object->property("Start").toInt(), object->property("End").toInt(), width));
        const int labels = Chart::getLabels(step, object->property("Start").toInt(),
                                            object->property("End").toInt(), false)
                               .size();
        // Each drawn series must have exactly one point per axis label, or curve and axis would
        // drift apart. For a nomogram with two series, the third is checked for size 0.
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(series(*object, i).size(), i <= n.series ? labels : 0);
    }

    void equalWriteChangesNothing_data() { addNomogramRows(); }

    void equalWriteChangesNothing()
    {
        QFETCH(QString, name);
        const Nomogram &n = nomograms().at(name);
        const auto object = n.make();
        // QSignalSpy can be neither copied nor moved, so the vector holds pointers.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        const QMetaObject *meta = object->metaObject();
        // Watches every property above QObject's own, not just the one written, so that a needless
        // recompute shows up through whichever result it signals.
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i)
            spies.push_back(std::make_unique<QSignalSpy>(object.get(), signalOf(*object, meta->property(i).name())));
        auto signalled = [&] {
            int count = 0;
            for (const auto &spy : spies)
                count += spy->count();
            return count;
        };

        // The width the chart already has, and an input's current value: nothing
        // is stored, signalled or recomputed.
        bool changed = true;
        // 480 has to equal the width set at construction. The flag starts as true, so the false
        // checked next must have come from the call.
        QVERIFY(QMetaObject::invokeMethod(object.get(), "SetWidth", Q_RETURN_ARG(bool, changed), Q_ARG(float, 480.0f)));
        QVERIFY(!changed);
        // Reads the input and writes the same value back. The total over all spies must still be 0
        // after this and the width call.
        object->setProperty(n.trigger, object->property(n.trigger));
        QCOMPARE(signalled(), 0);

        // These two spies start counting after the equal writes. The first write of the new value
        // must signal input and result once each; repeating it must leave both counts at 1.
        QSignalSpy trigger(object.get(), signalOf(*object, n.trigger));
        QSignalSpy result(object.get(), signalOf(*object, n.result));
        object->setProperty(n.trigger, n.value);
        QCOMPARE(trigger.count(), 1);
        QCOMPARE(result.count(), 1);
        object->setProperty(n.trigger, n.value);
        QCOMPARE(trigger.count(), 1);
        QCOMPARE(result.count(), 1);
    }

    void resultsBeforeChart_data() { addNomogramRows(true); }

    void resultsBeforeChart()
    {
        // An input change must signal its result before the chart, and each of them once. The
        // recorder puts both signals in one list, since separate spies would give counts but no
        // order between them.
        QFETCH(QString, name);
        const Nomogram &n = nomograms().at(name);
        const auto object = n.make();
        Recorder recorder;
        recorder.listen(object.get(), n.result);
        recorder.listen(object.get(), "ChartData1");
        QSignalSpy chart(object.get(), signalOf(*object, "ChartData1"));
        object->setProperty(n.trigger, n.value);
        QCOMPARE(chart.count(), 1);
        QCOMPARE(recorder.order, (QStringList{QString::fromLatin1(n.result), QStringLiteral("ChartData1")}));
    }

    void startAfterEndEmptiesTheSeriesOnce_data() { addNomogramRows(); }

    void startAfterEndEmptiesTheSeriesOnce()
    {
        QFETCH(QString, name);
        const Nomogram &n = nomograms().at(name);
        const auto object = n.make();
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const char *p : {"ChartData1", "ChartData2", "ChartData3"})
            spies.push_back(std::make_unique<QSignalSpy>(object.get(), signalOf(*object, p)));
        // One past the end is the smallest Start that turns the range over, for example 101 for
        // VizoSpecMortThyroid, whose End is 100.
        object->setProperty("Start", n.end + 1);
        for (int i = 0; i < 3; ++i) {
            // A drawn series goes from filled to empty and signals once. One that is not drawn was
            // empty already, so it must stay silent.
            QCOMPARE(spies[i]->count(), i < n.series ? 1 : 0);
            QVERIFY(series(*object, i + 1).isEmpty());
        }
    }

    void anyValueOfAnyProperty_data() { addNomogramRows(); }

    void anyValueOfAnyProperty()
    {
        QFETCH(QString, name);
        // Gets the factory instead of an object, so the helper can make its own instances.
        qmtest::survivesAnyValue(nomograms().at(name).make);
    }

    void stepOrRangeWrittenFromOutside_data() { addNomogramRows(true); }

    // Neither a step that never advances nor a range too long to draw may hang.
    void stepOrRangeWrittenFromOutside()
    {
        QFETCH(QString, name);
        const auto object = nomograms().at(name).make();
        // StepSize can be written directly, past the calculation that normally sets it. Zero would
        // never reach the end and -5 would walk away from it, so both must give an empty series.
        object->setProperty("StepSize", 0);
        QVERIFY(series(*object, 1).isEmpty());
        object->setProperty("StepSize", -5);
        QVERIFY(series(*object, 1).isEmpty());
        // The distance between these two limits is 4294967295, which does not fit in an int, so
        // chart code must not compute End minus Start in plain int.
        object->setProperty("Start", std::numeric_limits<int>::min());
        object->setProperty("End", std::numeric_limits<int>::max());
        // A width outside the declared pixels is not taken; a step of 2 over
        // the whole range stops at the point cap.
        const QVariant width = object->property("Width");
        object->setProperty("Width", std::numeric_limits<float>::max());
        QCOMPARE(object->property("Width"), width);
        // The step is written last because it is recalculated from Start, End and Width. A step of
        // 2 over this range would mean about two thousand million points, so the cap alone decides
        // the size.
        object->setProperty("StepSize", 2);
        QCOMPARE(series(*object, 1).size(), qm::kTruncateChartAt);
    }

    // In each row, setup is written first and unrecorded, then value goes into propertyName, and
    // expected is the exact list of lines printed by that one write. An empty list means that the
    // write must print nothing.
    void errorLines_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantMap>("setup");
        QTest::addColumn<QString>("propertyName");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("expected");

        // With an empty chart, so each line comes from the results alone.
        const QVariantMap noChart{{QStringLiteral("Start"), 1000}};
        // XBeta() prints once per call, so the count in a row says how many calls with the invalid
        // input one write causes.
        auto lines = [](const char *line, int count) {
            QStringList list;
            for (int i = 0; i < count; ++i)
                list << QString::fromLatin1(line);
            return list;
        };
        // These texts are compared character for character with what the models print, so a change
        // of wording there has to be made here too.
        const char *race = "XBeta() m_RaceCombo is invalid";
        const char *site = "XBeta() m_SiteCombo is invalid";
        const char *stage = "XBeta() m_StageCombo is invalid";
        const char *grade = "XBeta() m_GradeCombo is invalid";
        const char *tumor = "XBeta() m_TumorStageCombo is invalid";
        const char *node = "XBeta() m_NodeStageCombo is invalid";
        const char *histology = "XBeta() m_HistologyCombo is invalid";
        const QString neck = QStringLiteral("VizoCondSurvNeck");
        QTest::newRow("neck race") << neck << noChart << "RaceCombo" << 5 << lines(race, 1);
        QTest::newRow("neck site") << neck << noChart << "SiteCombo" << 9 << lines(site, 1);
        QTest::newRow("neck stage") << neck << noChart << "StageCombo" << -1 << lines(stage, 1);
        QTest::newRow("neck grade") << neck << noChart << "GradeCombo" << 4 << lines(grade, 1);
        // The chart is left on in the IndepCombo and DepCombo rows, because the messages they look
        // for, or rule out, come from updating it.
        QTest::newRow("neck indep: no line") << neck << QVariantMap() << "IndepCombo" << 3 << QStringList();
        const QString rectum = QStringLiteral("VizoCondSurvRectum");
        QTest::newRow("rectum race") << rectum << noChart << "RaceCombo" << 6 << lines(race, 1);
        QTest::newRow("rectum stage") << rectum << noChart << "StageCombo" << 4 << lines(stage, 1);
        QTest::newRow("rectum indep: no line") << rectum << QVariantMap() << "IndepCombo" << 3 << QStringList();
        // Three arms; T and N once for the main term and once for the arm's interaction.
        const QString gallbladder = QStringLiteral("VizoPostCrtGallbladder");
        QTest::newRow("gallbladder race") << gallbladder << noChart << "RaceCombo" << 3 << lines(race, 3);
        // Five lines are three main terms plus two interactions, so one of the three arms has no
        // interaction term.
        QTest::newRow("gallbladder T") << gallbladder << noChart << "TumorStageCombo" << 4 << lines(tumor, 5);
        QTest::newRow("gallbladder N") << gallbladder << noChart << "NodeStageCombo" << 4 << lines(node, 5);
        QTest::newRow("gallbladder dep") << gallbladder << QVariantMap() << "DepCombo" << 2
                                         << lines("VizoPostCrtGallbladder::UpdateChartData(): m_DepCombo is invalid", 1);
        // DepCombo is set to 0 first to reach the median branch; the next row keeps the
        // constructed DepCombo and so covers the other branch.
        QTest::newRow("gallbladder indep, median")
            << gallbladder << QVariantMap{{QStringLiteral("DepCombo"), 0}} << "IndepCombo" << 2
            << lines("VizoPostCrtGallbladder::UpdateChartData(): m_IndepCombo is invalid", 1);
        QTest::newRow("gallbladder indep, overall")
            << gallbladder << QVariantMap() << "IndepCombo" << -1
            << lines("VizoPostCrtGallbladder::UpdateChartData(): m_IndepCombo is invalid", 1);
        QTest::newRow("pancreas dep") << QStringLiteral("VizoPostCrtPancreas") << QVariantMap() << "DepCombo" << 2
                                      << lines("UpdateChartData(): m_DepCombo is invalid", 1);
        const QString ehcc = QStringLiteral("VizoPostRtEhcc");
        // No noChart here, as this nomogram draws no series and its lines come from the results
        // anyway. Each write gives six lines.
        QTest::newRow("ehcc race") << ehcc << QVariantMap() << "RaceCombo" << 4 << lines(race, 6);
        QTest::newRow("ehcc stage") << ehcc << QVariantMap() << "StageCombo" << 5 << lines(stage, 6);
        QTest::newRow("ehcc grade") << ehcc << QVariantMap() << "GradeCombo" << 5 << lines(grade, 6);
        // The value 7 is still stored and read back, but nothing reacts to it.
        QTest::newRow("ehcc dep: not wired") << ehcc << QVariantMap() << "DepCombo" << 7 << QStringList();
        const QString nscl = QStringLiteral("VizoPostRtNscl");
        QTest::newRow("nscl T") << nscl << noChart << "TumorStageCombo" << 4 << lines(tumor, 3);
        QTest::newRow("nscl N") << nscl << noChart << "NodeStageCombo" << 3 << lines(node, 3);
        QTest::newRow("nscl histology") << nscl << noChart << "HistologyCombo" << 4 << lines(histology, 3);
        QTest::newRow("nscl dep") << nscl << QVariantMap() << "DepCombo" << 2
                                  << lines("VizoPostRtNscl::UpdateChartData(): m_DepCombo is invalid", 1);
        QTest::newRow("nscl indep") << nscl << QVariantMap() << "IndepCombo" << 2
                                    << lines("VizoPostRtNscl::UpdateChartData(): m_IndepCombo is invalid", 1);
        const QString oral = QStringLiteral("VizoPostRtOral");
        QTest::newRow("oral smoker") << oral << noChart << "SmokerCombo" << 3
                                     << lines("XBeta() m_SmokerCombo is invalid", 2);
        QTest::newRow("oral site") << oral << noChart << "SiteCombo" << 3 << lines(site, 2);
        QTest::newRow("oral T") << oral << noChart << "TumorStageCombo" << 3 << lines(tumor, 2);
        QTest::newRow("oral N") << oral << noChart << "NodeStageCombo" << 3 << lines(node, 3);
        QTest::newRow("oral dep") << oral << QVariantMap() << "DepCombo" << 2
                                  << lines("VizoPostRtOral::UpdateChartData(): m_DepCombo is invalid", 1);
        QTest::newRow("oral indep") << oral << QVariantMap{{QStringLiteral("DepCombo"), 0}} << "IndepCombo" << 2
                                    << lines("VizoPostRtOral::UpdateChartData(): m_IndepCombo is invalid", 1);
        const QString esophagus = QStringLiteral("VizoPreCrtEsophagus");
        QTest::newRow("esophagus T") << esophagus << noChart << "TumorStageCombo" << 4 << lines(tumor, 3);
        QTest::newRow("esophagus N") << esophagus << noChart << "NodeStageCombo" << 4 << lines(node, 3);
        QTest::newRow("esophagus histology: not checked")
            << esophagus << noChart << "HistologyCombo" << 2 << QStringList();
        QTest::newRow("esophagus dep") << esophagus << QVariantMap() << "DepCombo" << 2
                                       << lines("UpdateChartData(): m_DepCombo is invalid", 1);
        QTest::newRow("esophagus indep, overall") << esophagus << QVariantMap() << "IndepCombo" << 2
                                                  << lines("UpdateChartData(): m_IndepCombo is invalid", 1);
        // With DepCombo at 0 this model does not complain about IndepCombo, unlike
        // VizoPostCrtGallbladder, which prints its line in both cases.
        QTest::newRow("esophagus indep, median: no line")
            << esophagus << QVariantMap{{QStringLiteral("DepCombo"), 0}} << "IndepCombo" << 2 << QStringList();
        const QString thyroid = QStringLiteral("VizoSpecMortThyroid");
        QTest::newRow("thyroid extracapsular") << thyroid << noChart << "ExtracapsularCombo" << 3
                                               << lines("XBeta() m_ExtracapsularCombo is invalid", 1);
        QTest::newRow("thyroid histology") << thyroid << noChart << "HistologyCombo" << 3 << lines(histology, 1);
        QTest::newRow("thyroid indep: no line") << thyroid << QVariantMap() << "IndepCombo" << 3 << QStringList();
    }

    void errorLines()
    {
        QFETCH(QString, name);
        QFETCH(QVariantMap, setup);
        QFETCH(QString, propertyName);
        QFETCH(int, value);
        QFETCH(QStringList, expected);
        // Kept in a local so that the pointers taken from it below stay valid.
        const QByteArray property = propertyName.toLatin1();
        const auto object = nomograms().at(name).make();
        // Runs outside the capture, so anything printed during setup is not counted. setProperty()
        // returns false for an undeclared name, which catches a misspelled key.
        for (auto it = setup.cbegin(); it != setup.cend(); ++it)
            QVERIFY(object->setProperty(qPrintable(it.key()), it.value()));
        // A failing QVERIFY in here returns from the lambda, not from the test, but the failure is
        // still recorded.
        const QStringList printed = qmtest::stderrLines([&] { QVERIFY(object->setProperty(property.constData(), value)); });
        QCOMPARE(printed, expected);
        // An invalid choice is reported yet stored as it is: neither rejected nor replaced by a
        // valid one.
        QCOMPARE(object->property(property.constData()).toInt(), value);
        // An invalid chart variable leaves every series empty.
        if (property.endsWith("DepCombo") && !name.endsWith(QLatin1String("Ehcc")))
            QVERIFY(series(*object, 1).isEmpty());
    }

    void selectIndepResetsTheRangeFirst_data() { addNomogramRows(true); }

    // Choosing the chart's variable writes Start, End, then IndepCombo, so the
    // chart is computed for the new range before it takes the new variable; a
    // nomogram without the choice says so and keeps its chart.
    void selectIndepResetsTheRangeFirst()
    {
        QFETCH(QString, name);
        const auto object = nomograms().at(name).make();
        // Moves Start off 0, so that the reset to 0 is a real change and signals. The End of 20
        // passed below differs from all constructed Ends, which run from 36 to 120.
        object->setProperty("Start", 5);
        const bool offered = object->metaObject()->indexOfProperty("IndepCombo") >= 0;
        Recorder recorder;
        for (const char *p : {"Start", "End", "ChartData1"})
            recorder.listen(object.get(), p);
        if (offered)
            recorder.listen(object.get(), "IndepCombo");
        const QList<qreal> before = series(*object, 1);
        // Picks a choice other than the current one, so that IndepCombo signals too: 0 gives 1,
        // while 1 or anything higher gives 0.
        const int indep = offered ? 1 - qMin(1, object->property("IndepCombo").toInt()) : 0;
        const QStringList printed = qmtest::stderrLines(
            [&] { QMetaObject::invokeMethod(object.get(), "selectIndep", Q_ARG(int, indep), Q_ARG(int, 20)); });
        // Without the property, the call must print its one line and leave Start, End and the
        // chart alone.
        if (!offered) {
            QCOMPARE(printed, QStringList{QStringLiteral("Vizo::selectIndep(): IndepCombo is not available")});
            QVERIFY(recorder.order.isEmpty());
            QCOMPARE(series(*object, 1), before);
            return;
        }
        QVERIFY(printed.isEmpty());
        QCOMPARE(object->property("Start").toInt(), 0);
        QCOMPARE(object->property("End").toInt(), 20);
        QCOMPARE(object->property("IndepCombo").toInt(), indep);
        // How often the chart is recomputed on the way is left open. What remains must be the
        // three writes, once each and in this order.
        recorder.order.removeAll(QStringLiteral("ChartData1"));
        QCOMPARE(recorder.order, (QStringList{QStringLiteral("Start"), QStringLiteral("End"), QStringLiteral("IndepCombo")}));
        // A second object gets the same values through plain property writes, so selectIndep()
        // must end with the chart those writes give. In the loop, the first std::pair fixes the
        // element type for the other two.
        const auto written = nomograms().at(name).make();
        for (const auto &[p, v] : {std::pair{"Start", 0}, {"End", 20}, {"IndepCombo", indep}})
            written->setProperty(p, v);
        QCOMPARE(series(*object, 1), series(*written, 1));
    }

    void treatmentArmOutsideTheEnum()
    {
        // Uses the concrete class, because XBeta() is called directly with a treatment and not
        // through a property.
        VizoPostRtEhcc ehcc;
        float mu = 0;
        // The cast makes a value outside the enum. XBeta() must say so once and then return the
        // same figure as for NONE, so a bad arm counts as no treatment.
        const QStringList printed =
            qmtest::stderrLines([&] { mu = ehcc.XBeta(static_cast<VizoPostRtEhcc::Treatment>(6)); });
        QCOMPARE(printed, QStringList{QStringLiteral("XBeta() treatmentCombo is invalid")});
        QCOMPARE(mu, ehcc.XBeta(VizoPostRtEhcc::Treatment::NONE));
    }

    // An age outside the adult cohorts, or one the model floors, is said; a
    // nomogram without an age says nothing of it.
    void ageOutsideTheModelIsSaid_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("age");
        QTest::addColumn<QStringList>("said");
        // Fragments of the warning, not its full text, so the wording around them can change. The
        // rows sit on both sides of the limits: 17 and 18 for the first, 64 and 65 for the second.
        // At 10, VizoPreCrtEsophagus must give both.
        const QString child = QStringLiteral("Age under 18");
        const QString floor = QStringLiteral("counts every age below 65 as 65");
        QTest::newRow("oral cavity, 17") << "VizoPostRtOral" << 17 << QStringList{child};
        QTest::newRow("oral cavity, 18") << "VizoPostRtOral" << 18 << QStringList{};
        QTest::newRow("lung, 0") << "VizoPostRtNscl" << 0 << QStringList{child};
        QTest::newRow("thyroid, 12") << "VizoSpecMortThyroid" << 12 << QStringList{child};
        QTest::newRow("esophagus, 64") << "VizoPreCrtEsophagus" << 64 << QStringList{floor};
        QTest::newRow("esophagus, 65") << "VizoPreCrtEsophagus" << 65 << QStringList{};
        QTest::newRow("esophagus, 10") << "VizoPreCrtEsophagus" << 10 << QStringList{child, floor};
        QTest::newRow("gallbladder, 50") << "VizoPostCrtGallbladder" << 50 << QStringList{floor};
        QTest::newRow("bile duct: no age") << "VizoPostRtEhcc" << 5 << QStringList{};
        QTest::newRow("pancreas: no age") << "VizoPostCrtPancreas" << 5 << QStringList{};
    }

    void ageOutsideTheModelIsSaid()
    {
        QFETCH(QString, name);
        QFETCH(int, age);
        QFETCH(QStringList, said);
        const std::unique_ptr<QObject> nomogram = nomograms().at(name).make();
        QVERIFY(nomogram);
        // setProperty() returns true only for a declared property, so Age must be writable even on
        // the nomograms whose rows expect no warning.
        QVERIFY(nomogram->setProperty("Age", age));
        const QString warning = nomogram->property("InputWarning").toString();
        // Each expected fragment must occur in the warning, in any order. A row without fragments
        // demands an entirely empty warning.
        for (const QString &words : said)
            QVERIFY2(warning.contains(words), qPrintable(warning));
        if (said.isEmpty())
            QCOMPARE(warning, QString());
    }
};

// Runs with a QCoreApplication, so no display is needed; the nomograms are used purely as objects
// with properties.
QTEST_GUILESS_MAIN(TestVizo)
#include "tst_vizo.moc"
