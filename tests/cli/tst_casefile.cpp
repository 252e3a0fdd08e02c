// SPDX-License-Identifier: GPL-3.0-or-later
// Saved cases (models/catalogue/casefile.h): every calculator of the registry
// reopens with the same inputs and every result identical, after random inputs
// within its declarations; a bad case file is refused with one line naming the
// file, the entry and the reason; the tool writes and reads the same files.

#include "cli/calc.h"
#include "cli/registry.h"
#include "core/declared.h"
#include "models/beir/populationtables.h"
#include "models/catalogue/casefile.h"
#include "tests/fuzz/propertywrites.h"
#include "tests/support/recomputed.h"
#include "tests/support/samevalue.h"

#include <sys/stat.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <random>

#include <unistd.h>

namespace {

// Looks a calculator up in calcObjects() by its exact name and returns a pointer into that list,
// or null when no entry matches. The tests here dereference the result directly, so pass only
// names the registry holds.
const CalcObject *object(const char *name)
{
    for (const CalcObject &candidate : calcObjects())
        if (qstrcmp(candidate.name, name) == 0)
            return &candidate;
    return nullptr;
}

// Whether a value is one the pages could give: within the fixed declared range,
// and a list of the element type the model declares.
bool withinDeclarations(const QMetaObject &meta, const QMetaProperty &property, const QVariant &value)
{
    // An empty refusal text means the value is accepted. The check goes through the meta object
    // alone, so it can run before the value is written to a model.
    if (!qm::refusal(meta, property, value).isEmpty())
        return false;
    // A date the calendar offers: ISO 8601 years.
    auto calendarDate = [](const QDate &date) { return date.isValid() && date.year() >= 1 && date.year() <= 9999; };
    // QDate can hold years that do not fit a four-digit yyyy-MM-dd text, so a valid date in the
    // year 10000 or before year 1 is still turned away here.
    if (property.userType() == QMetaType::QDate)
        return calendarDate(value.toDate());
    if (property.userType() != QMetaType::QVariantList)
        return true;
    // The element type of a list is declared as class info under the property's name followed by "
    // elements". Without such an entry the index is negative and the type stays unknown, so a list
    // holding a valid item is rejected while an empty list passes.
    const int info = meta.indexOfClassInfo(QByteArray(property.name()).append(" elements").constData());
    const int element = info >= 0 ? QMetaType::type(meta.classInfo(info).value()) : QMetaType::UnknownType;
    // Item types must match exactly; an integer in a list declared as doubles is rejected, not
    // converted. Dates in a list have to meet the same year limits as a single date.
    for (const QVariant &item : value.toList())
        if (item.userType() != element || (element == QMetaType::QDate && !calendarDate(item.toDate())))
            return false;
    return true;
}

// Reads each case input back from the live model and asks whether it would be accepted now. The
// model is passed instead of its meta object because some bounds depend on the current values of
// other inputs.
bool allInputsAccepted(const QObject &model)
{
    for (const QMetaProperty &property : qm::caseInputs(*model.metaObject()))
        if (!qm::refusal(model, property, property.read(&model)).isEmpty())
            return false;
    return true;
}

// The fuzzer's writes, one at a time as a page makes them, keeping only those
// within the declarations (a write that puts another input out of its moving
// bound is taken back).
QStringList writeRandomInputs(QObject &model, const CalcObject &calc, unsigned seed)
{
    // The C++ standard fixes the sequence of mt19937 for a given seed, so the seed in a row's name
    // is enough to bring back the same bytes.
    std::mt19937 random(seed);
    // The buffer may start uninitialized because the loop below fills all 512 bytes before
    // anything reads them.
    QByteArray bytes(512, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(random());
    QStringList applied;
    for (const qmfuzz::Write &write :
         qmfuzz::decode(calc, reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()))) {
        // Values a page could not give are dropped before they reach the model, so a failure
        // further on concerns a state a user can produce.
        if (!withinDeclarations(*calc.metaObject, write.property, write.value))
            continue;
        // The old value has to be read before the write; it is what the property is set back to if
        // the new state is refused.
        const QVariant before = write.property.read(&model);
        write.property.write(&model, write.value);
        // Checks the whole set of inputs, not only the one written. In lql, Start may be at most
        // End - 2: with Start at 40, writing End = 30 may be fine for End itself but leaves Start
        // above 28, so the write to End is undone.
        if (allInputsAccepted(model)) {
            applied << qmfuzz::describe(write);
            continue;
        }
        write.property.write(&model, before);
    }
    // Holds only the writes that were kept, in order, so a failure message lists the steps that
    // lead to the tested state.
    return applied;
}

// Drops the entry "saved", which may differ between two saves of the same state. Parsing and
// serializing again gives equal objects equal bytes, so the results can be compared directly.
QByteArray withoutSavedTime(QByteArray json)
{
    QJsonObject root = QJsonDocument::fromJson(json).object();
    root.remove(QStringLiteral("saved"));
    return QJsonDocument(root).toJson();
}

} // namespace

// The tests follow one chain: caseJson turns a calculator into bytes, parseCase turns bytes into a
// case or an error text, and checkedOnScratch builds a separate calculator from the case or
// refuses it. differingResults then compares that calculator with the results the case recorded.
// saveCase and readCase put a file at the ends of this chain, and runCalc drives it from the
// command line. The class has no fields; each test makes its own calculators, but loaded
// population tables outlive a single calculator and must be cleared.
class TstCaseFile : public QObject
{
    Q_OBJECT

private slots:
    void everyCalculatorReopensIdentically_data();
    void everyCalculatorReopensIdentically();
    void refusedCases_data();
    void refusedCases();
    void aDefaultPastAMovedBoundOpensAgain();
    void notCaseFiles();
    void fileNamedByAnInput();
    void populationTableOfYourOwn();
    void saveIsAtomicAndPrivateWithCaseFields();
    void toolWritesAndReadsTheSameCases();
};

// Gives each registered calculator 43 rows: the three fixed seeds and 1 to 40. A calculator added
// to the registry is covered without a change here.
void TstCaseFile::everyCalculatorReopensIdentically_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<unsigned>("seed");
    for (const CalcObject &calc : calcObjects()) {
        // Entries of calcObjects() that registeredCalculator does not accept get no rows.
        if (!qm::registeredCalculator(*calc.metaObject))
            continue;
        // And seeds that once found a fault: a negative zero the file lost (185),
        // an input back at its default after a change (264), a zero's sign in a
        // recorded result (466).
        QList<unsigned> seeds{185, 264, 466};
        for (unsigned seed = 1; seed <= 40; ++seed)
            seeds << seed;
        // The row name joins calculator and seed, such as "lql/185", so that a single failing
        // combination can be run alone from the QtTest command line.
        for (unsigned seed : seeds)
            QTest::addRow("%s/%u", calc.name, seed) << QByteArray(calc.name) << seed;
    }
}

// Saves a calculator in a random state, opens the case as a second object and compares the two
// live objects property by property. Both exist at once, so the comparison does not depend on what
// the file recorded; that is checked separately at the end.
void TstCaseFile::everyCalculatorReopensIdentically()
{
    QFETCH(QByteArray, name);
    QFETCH(unsigned, seed);
    const CalcObject &calc = *object(name.constData());
    const std::unique_ptr<QObject> saved = calc.create();
    // Has to be attached before the random writes, or the history would miss them. A value alone
    // does not show that an input was changed and then set back to its default.
    qm::InputHistory::attach(saved.get());
    const QStringList writes = writeRandomInputs(*saved, calc, seed);

    QString error;
    const QByteArray json = qm::caseJson(*saved);
    const std::optional<qm::Case> c = qm::parseCase(json, QStringLiteral("random.qmcase"), &error);
    QVERIFY2(c, qPrintable(error + QStringLiteral(" after ") + writes.join(QStringLiteral(", "))));
    // Yields an object of its own and leaves the saved one untouched, which the comparison below
    // needs.
    const std::unique_ptr<QObject> opened = qm::checkedOnScratch(*c, &error);
    QVERIFY2(opened, qPrintable(error + QStringLiteral(" after ") + writes.join(QStringLiteral(", "))));

    const QList<QMetaProperty> inputs = qm::caseInputs(*calc.metaObject);
    // Inputs come first, then the results that are not inputs themselves. If an input was not
    // restored, the failure therefore names it and not some result computed from it.
    QList<QMetaProperty> compared = inputs + qmtest::resultsBeside(*calc.metaObject, inputs);
    for (const QMetaProperty &property : compared) {
        const QVariant before = property.read(saved.get());
        const QVariant after = property.read(opened.get());
        // A plain == on doubles would take 0.0 and -0.0 for equal, and a NaN for different from
        // itself, so it could not decide whether two results are identical.
        QVERIFY2(qmtest::sameValue(before, after),
                 qPrintable(QStringLiteral("%1 was %2, reopened %3, after %4")
                                .arg(QLatin1String(property.name()), qmtest::shown(before), qmtest::shown(after),
                                     writes.join(QStringLiteral(", ")))));
    }
    // Compares the reopened calculator with the results written in the case, so a value that lost
    // something on its way through the text shows up here even when the two objects agree.
    QVERIFY(qm::differingResults(*opened, *c).isEmpty());
}

// Each row holds the bytes of a case and the beginning of the refusal expected for it. Except for
// the few texts written out by hand, rows start from a good case and change one thing, so the
// message can only come from that change.
void TstCaseFile::refusedCases_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("message");

    // A good case of the LQ-L calculator, then broken one entry at a time.
    const std::unique_ptr<QObject> lql = object("lql")->create();
    // Taken from a real save of an untouched calculator, so the rows follow the format as it is
    // written.
    const QJsonObject good = QJsonDocument::fromJson(qm::caseJson(*lql)).object();
    // Works on a copy; a change made for one row does not reach the good case or the other rows.
    auto with = [&](const std::function<void(QJsonObject &)> &change) {
        QJsonObject root = good;
        change(root);
        return QJsonDocument(root).toJson();
    };
    // Appends an entry behind those already there. With a name the case already holds, this makes
    // a duplicate; with another name, an unknown input.
    auto input = [&](const char *name, const QJsonValue &value) {
        return with([&](QJsonObject &root) {
            QJsonArray inputs = root.value(QStringLiteral("inputs")).toArray();
            inputs.append(QJsonObject{{QStringLiteral("name"), QLatin1String(name)}, {QStringLiteral("value"), value}});
            root.insert(QStringLiteral("inputs"), inputs);
        });
    };

    // The expected text stops at the colon because the parser's own wording follows; the test
    // compares only the beginning.
    QTest::newRow("not JSON") << QByteArray("{\"format\": 1,") << "bad.qmcase: not a case file (JSON:";
    // Which of the two would count is not for the reader to guess.
    QTest::newRow("a key twice")
        << QByteArray("{\"format\": 1, \"calculator\": \"lql\", \"inputs\": [], \"calculator\": \"dvh\"}")
        << "bad.qmcase: not a case file (JSON: the key \"calculator\" is given twice in one object)";
    QTest::newRow("a key twice, once escaped")
        << QByteArray("{\"inputs\": [{\"name\": \"Fractions\", \"value\": [1], \"v\\u0061lue\": [2]}]}")
        << "bad.qmcase: not a case file (JSON: the key \"value\" is given twice in one object)";
    QTest::newRow("not an object") << QByteArray("[1]") << "bad.qmcase: not a case file (no JSON object)";
    // The good case has format 1, the newest this reader knows; 2 stands for a file from a later
    // version.
    QTest::newRow("newer format") << with([](QJsonObject &r) { r.insert(QStringLiteral("format"), 2); })
                                  << "bad.qmcase, entry \"format\": format 2 is newer than this version reads (1)";
    QTest::newRow("no format") << with([](QJsonObject &r) { r.remove(QStringLiteral("format")); })
                               << "bad.qmcase, entry \"format\": missing or not a format number";
    QTest::newRow("another program")
        << with([](QJsonObject &r) { r.insert(QStringLiteral("program"), QStringLiteral("Other")); })
        << "bad.qmcase, entry \"program\": written by \"Other\", not Quillometry";
    QTest::newRow("unknown calculator")
        << with([](QJsonObject &r) { r.insert(QStringLiteral("calculator"), QStringLiteral("theme")); })
        << "bad.qmcase, entry \"calculator\": no calculator \"theme\" in this version";
    // A text of the file is quoted with its control characters escaped, so the
    // refusal stays one line.
    QTest::newRow("calculator with a newline")
        << with([](QJsonObject &r) { r.insert(QStringLiteral("calculator"), QStringLiteral("lql\nmore")); })
        << "bad.qmcase, entry \"calculator\": no calculator \"lql\\nmore\" in this version";
    // The input name holds a real line break, while the expected message holds a backslash and an
    // n. That is how the refusal stays on one line.
    QTest::newRow("input name with a newline") << input("Frac\ntions", 5)
                                               << "bad.qmcase, input \"Frac\\ntions\": lql has no such input";
    QTest::newRow("no inputs") << with([](QJsonObject &r) { r.remove(QStringLiteral("inputs")); })
                               << "bad.qmcase, entry \"inputs\": missing or not a list";
    QTest::newRow("unknown input") << input("Dose", 2) << "bad.qmcase, input \"Dose\": lql has no such input";
    QTest::newRow("a result as input") << input("NormBed", 2)
                                       << "bad.qmcase, input \"NormBed\": lql has no such input";
    // The good case already lists Fractions, so the appended entry is the second of that name.
    QTest::newRow("duplicate input") << input("Fractions", 5) << "bad.qmcase, input \"Fractions\": given twice";
    QTest::newRow("text for an integer")
        << with([](QJsonObject &r) {
               QJsonArray inputs = r.value(QStringLiteral("inputs")).toArray();
               for (int i = 0; i < inputs.size(); ++i)
                   if (inputs.at(i).toObject().value(QStringLiteral("name")) == QStringLiteral("Fractions"))
                       inputs[i] = QJsonObject{{QStringLiteral("name"), QStringLiteral("Fractions")},
                                               {QStringLiteral("value"), QStringLiteral("five")}};
               r.insert(QStringLiteral("inputs"), inputs);
           })
        << "bad.qmcase, input \"Fractions\": \"five\" is not an integer";
    // Swaps the value of an input already in the case and keeps its position. If the name is not
    // listed nothing changes, and the row would fail because the case is accepted. The array is a
    // copy, so it has to be inserted into the root again.
    auto replaced = [&](const char *name, const QJsonValue &value) {
        return with([&](QJsonObject &r) {
            QJsonArray inputs = r.value(QStringLiteral("inputs")).toArray();
            for (int i = 0; i < inputs.size(); ++i)
                if (inputs.at(i).toObject().value(QStringLiteral("name")) == QLatin1String(name))
                    inputs[i] = QJsonObject{{QStringLiteral("name"), QLatin1String(name)},
                                            {QStringLiteral("value"), value}};
            r.insert(QStringLiteral("inputs"), inputs);
        });
    };
    // JSON has one number type, so 5 and 5.5 differ only in value; the fraction must be refused,
    // not cut down to 5.
    QTest::newRow("fraction of an integer") << replaced("Fractions", 5.5)
                                            << "bad.qmcase, input \"Fractions\": 5.5 is not an integer";
    // A general conversion would turn 1 into true; a case must give a JSON boolean.
    QTest::newRow("number for a switch") << replaced("Monday", 1)
                                         << "bad.qmcase, input \"Monday\": 1 is not true or false";
    QTest::newRow("unknown enumerator") << replaced("VolumeCombo", QStringLiteral("HALF"))
                                        << "bad.qmcase, input \"VolumeCombo\": \"HALF\" is not one of ONE_THIRD, "
                                           "TWO_THIRDS, WHOLE";
    // Fits the pattern yyyy-MM-dd but is no day of the calendar, since February 2026 has 28 days.
    QTest::newRow("bad date") << replaced("StartDate", QStringLiteral("2026-02-30"))
                              << "bad.qmcase, input \"StartDate\": \"2026-02-30\" is not a date (yyyy-MM-dd)";
    QTest::newRow("outside the fixed range")
        << replaced("DosePerFraction", 31) << "bad.qmcase, input \"DosePerFraction\": DosePerFraction 31 is outside 0.01..30";
    QTest::newRow("not a number") << replaced("DosePerFraction", QStringLiteral("2 Gy"))
                                  << "bad.qmcase, input \"DosePerFraction\": \"2 Gy\" is not a number";
    // Start may be at most End - 2: a bound that follows another input, checked
    // once the inputs are in place.
    QTest::newRow("outside a moving bound") << replaced("Start", 49)
                                            << "bad.qmcase, input \"Start\": Start 49 is outside 1..48";
}

// A refusal may come from either of two steps. Whichever it is, the message must be one line with
// the expected beginning, and a calculator already open must be left as it was.
void TstCaseFile::refusedCases()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, message);
    // The calculator open in the window, with inputs of its own.
    const std::unique_ptr<QObject> open = object("lql")->create();
    open->setProperty("Fractions", 12);
    // The state to compare with at the end, without the time of saving, which could differ between
    // the two.
    const QByteArray before = withoutSavedTime(qm::caseJson(*open));

    QString error;
    // The path has folders in it, but the expected messages begin with "bad.qmcase", so only the
    // file name may appear.
    std::optional<qm::Case> c = qm::parseCase(json, QStringLiteral("/tmp/cases/bad.qmcase"), &error);
    // Some faults show only when the values meet a calculator, such as Start 49 above a bound that
    // follows End. Parsing may then succeed, but it must leave the error empty, and the scratch
    // calculator has to refuse.
    if (c) {
        QVERIFY(error.isEmpty());
        QVERIFY(!qm::checkedOnScratch(*c, &error));
    }
    QVERIFY2(error.startsWith(message), qPrintable(error));
    QVERIFY(!error.contains(QLatin1Char('\n')));
    QCOMPARE(withoutSavedTime(qm::caseJson(*open)), before);
}

// A case the program saved opens again, even with an input left at its
// default beyond a bound another input moved (6 fractions, and the default 10
// delivered before the gap), as the tool computed it; an input the case sets is
// held to the bound.
void TstCaseFile::aDefaultPastAMovedBoundOpensAgain()
{
    const std::unique_ptr<QObject> gaps = object("treatmentGaps")->create();
    // Pins the default the test is built on: 10 has to lie beyond the bound that 6 fractions set.
    QCOMPARE(gaps->property("FractionsDelivered").toInt(), 10);
    // With 6 fractions the upper bound of FractionsDelivered becomes 5, while the input itself
    // stays at 10.
    gaps->setProperty("Fractions", 6);
    QString error;
    std::optional<qm::Case> c = qm::parseCase(qm::caseJson(*gaps), QStringLiteral("gaps.qmcase"), &error);
    QVERIFY2(c, qPrintable(error));
    std::unique_ptr<QObject> opened = qm::checkedOnScratch(*c, &error);
    QVERIFY2(opened, qPrintable(error));
    QCOMPARE(opened->property("Fractions").toInt(), 6);
    QCOMPARE(opened->property("FractionsDelivered").toInt(), 10);

    // Nine is as far out of bounds as the default 10 was, but it is now a value that was set, so
    // the case carries it as such and opening must fail.
    gaps->setProperty("FractionsDelivered", 9);
    c = qm::parseCase(qm::caseJson(*gaps), QStringLiteral("gaps.qmcase"), &error);
    QVERIFY2(c, qPrintable(error));
    QVERIFY(!qm::checkedOnScratch(*c, &error));
    QCOMPARE(error, QStringLiteral("gaps.qmcase, input \"FractionsDelivered\": FractionsDelivered 9 is outside 0..5"));
}

// What is not a file of text is refused without being read to its end.
void TstCaseFile::notCaseFiles()
{
    QTemporaryDir dir;
    QString error;
    // The folder exists and can be opened by path, so it needs a refusal of its own instead of a
    // read error.
    QVERIFY(!qm::readCase(dir.path(), &error));
    QCOMPARE(error, QFileInfo(dir.path()).fileName() + QStringLiteral(": is a folder, not a case file"));
    // The device delivers bytes without end and reports no useful size, so only a limit on what is
    // read can stop here.
    QVERIFY(!qm::readCase(QStringLiteral("/dev/zero"), &error));
    QCOMPARE(error, QStringLiteral("zero: larger than 64 MiB, not a case file"));
}

// Parses the same saved bytes while the named file is unchanged, extended, deleted and replaced by
// something that is not a regular file. The first three open with at most a warning; the last
// parses too but is refused once the calculator would have to read it.
void TstCaseFile::fileNamedByAnInput()
{
    QTemporaryDir dir;
    const QString plan = dir.filePath(QStringLiteral("plan.csv"));
    const QByteArray text = "structure,dose_gy,volume_percent\nCord,0,100\nCord,20,60\nCord,45,0\n";
    QFile file(plan);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    // Closing writes out the buffered text; the calculator opens the file by path and must find
    // all of it.
    file.close();
    const std::unique_ptr<QObject> dvh = object("dvh")->create();
    dvh->setProperty("File", plan);
    const QByteArray json = qm::caseJson(*dvh);
    const QJsonArray files = QJsonDocument::fromJson(json).object().value(QStringLiteral("files")).toArray();
    QCOMPARE(files.size(), 1);
    QCOMPARE(files.at(0).toObject().value(QStringLiteral("input")).toString(), QStringLiteral("File"));
    QCOMPARE(files.at(0).toObject().value(QStringLiteral("path")).toString(), plan);
    // The checksum of the text, worked out by sha256sum on the same bytes.
    QCOMPARE(files.at(0).toObject().value(QStringLiteral("sha256")).toString(),
             QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex()));

    QString error;
    std::optional<qm::Case> c = qm::parseCase(json, QStringLiteral("plan.qmcase"), &error);
    QVERIFY(c);
    QVERIFY(c->fileWarnings().isEmpty());

    // Adds a second structure, which changes both the checksum and a result of the calculator.
    QVERIFY(file.open(QIODevice::Append));
    file.write("PTV,0,100\nPTV,60,0\n");
    file.close();
    c = qm::parseCase(json, QStringLiteral("plan.qmcase"), &error);
    QVERIFY(c);
    // A changed file is a warning and not an error: the case itself is still returned.
    QCOMPARE(c->fileWarnings(), QStringList{plan + QStringLiteral(" (File) has changed since the case was saved")});
    // Opened anyway, the figures follow the file as it is now, and say so.
    const std::unique_ptr<QObject> opened = qm::checkedOnScratch(*c, &error);
    QVERIFY(opened);
    QVERIFY(qm::differingResults(*opened, *c).join(QLatin1Char('\n')).contains(QStringLiteral("Structures:")));

    QVERIFY(QFile::remove(plan));
    c = qm::parseCase(json, QStringLiteral("plan.qmcase"), &error);
    QVERIFY(c);
    QCOMPARE(c->fileWarnings(), QStringList{plan + QStringLiteral(" (File) is missing")});

    // A device or a pipe in the file's place is not read (it would never end),
    // neither for its checksum nor by the calculator.
    const QString pipe = dir.filePath(QStringLiteral("pipe.csv"));
    // Opening a pipe for reading normally blocks until a writer appears, and none does here, so a
    // mistaken read would hang the test.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString &path : {QStringLiteral("/dev/zero"), pipe}) {
        QByteArray named = json;
        // Replaces the path as it is written in JSON, quotes and escapes included. A document
        // cannot hold a bare string, so each path is put in an array, and mid(1).chopped(1) strips
        // the brackets again. The replacement reaches every place the path occurs, so the input
        // and the entry under "files" stay in step.
        named.replace(QJsonDocument(QJsonArray{plan}).toJson(QJsonDocument::Compact).mid(1).chopped(1),
                      QJsonDocument(QJsonArray{path}).toJson(QJsonDocument::Compact).mid(1).chopped(1));
        c = qm::parseCase(named, QStringLiteral("plan.qmcase"), &error);
        QVERIFY2(c, qPrintable(error));
        QCOMPARE(c->fileWarnings(), QStringList{path + QStringLiteral(" (File) is not a regular file")});
        QVERIFY(qm::checkedOnScratch(*c, &error));
    }
}

// A BEIR case names the population table of your own it was computed with; a
// table changed, removed or added since is said on opening.
void TstCaseFile::populationTableOfYourOwn()
{
    QTemporaryDir dir;
    QByteArray table = "age,SOLID,STOMACH,COLON,LIVER,LUNG,BREAST,PROSTATE,UTERUS,OVARY,BLADDER,OTHER,THYROID,LEUKEMIA\n";
    // One row for each age from 0 to 100, each with 13 rates to match the 13 columns after "age".
    for (int age = 0; age <= 100; ++age) {
        table += QByteArray::number(age);
        for (int column = 0; column < 13; ++column)
            table += ",250.5";
        table += '\n';
    }
    // The file name without its ending is the name of the table, and appears again in the case and
    // in the warnings.
    const QString path = dir.filePath(QStringLiteral("usa_incidence_male.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(table);
    file.close();
    // An empty list means that no file was complained about. The tables stay loaded for
    // calculators created later, until clearUserTables.
    QCOMPARE(beir::loadUserTables(dir.path()), QStringList());

    const std::unique_ptr<QObject> beir = object("beir")->create();
    const QByteArray json = qm::caseJson(*beir);
    const QJsonArray files = QJsonDocument::fromJson(json).object().value(QStringLiteral("files")).toArray();
    // An untouched beir calculator already uses this table. Its entry is identified by "data",
    // where a file chosen through an input has "input".
    QCOMPARE(files.size(), 1);
    QCOMPARE(files.at(0).toObject().value(QStringLiteral("data")).toString(), QStringLiteral("usa_incidence_male"));
    QCOMPARE(files.at(0).toObject().value(QStringLiteral("sha256")).toString(),
             QString::fromLatin1(QCryptographicHash::hash(table, QCryptographicHash::Sha256).toHex()));
    QString error;
    QVERIFY(qm::parseCase(json, QStringLiteral("beir.qmcase"), &error)->fileWarnings().isEmpty());

    QVERIFY(file.open(QIODevice::WriteOnly));
    // The new text has the same length as the old one, so the size of the file cannot give the
    // change away. The replacement is made on a copy because replace changes the array it is
    // called on.
    file.write(QByteArray(table).replace("250.5", "251.5"));
    file.close();
    // The tables were not loaded again after the write, so the warning follows the file on disk
    // and not the figures in memory.
    QCOMPARE(qm::parseCase(json, QStringLiteral("beir.qmcase"), &error)->fileWarnings(),
             QStringList{path + QStringLiteral(" (usa_incidence_male) has changed since the case was saved")});

    beir::clearUserTables();
    QCOMPARE(qm::parseCase(json, QStringLiteral("beir.qmcase"), &error)->fileWarnings(),
             QStringList{QStringLiteral("usa_incidence_male was read from %1 when the case was saved; it is not in use "
                                        "now")
                             .arg(path)});
    // And the other way round: a case saved with the shipped tables, opened with one of yours.
    const QByteArray shipped = qm::caseJson(*object("beir")->create());
    // Loads the folder again after the case was saved, so the table is in use now but has no entry
    // in the case.
    QCOMPARE(beir::loadUserTables(dir.path()), QStringList());
    QCOMPARE(qm::parseCase(shipped, QStringLiteral("beir.qmcase"), &error)->fileWarnings(),
             QStringList{QStringLiteral("usa_incidence_male is read from %1 now, not when the case was saved").arg(path)});
    // Loaded tables are shared by the whole process; without this, later beir calculators would
    // compute with the test table.
    beir::clearUserTables();
}

void TstCaseFile::saveIsAtomicAndPrivateWithCaseFields()
{
    QTemporaryDir dir;
    const std::unique_ptr<QObject> breast = object("breastFibrosis")->create();
    const QString path = dir.filePath(QStringLiteral("case.qmcase"));
    // saveCase returns an empty text on success and the reason on failure.
    QCOMPARE(qm::saveCase(*breast, path), QString());
    // Without case fields the entry "case" is absent altogether, not present and empty.
    QVERIFY(!QJsonDocument::fromJson([&] {
                 QFile f(path);
                 f.open(QIODevice::ReadOnly);
                 return f.readAll();
             }())
                 .object()
                 .contains(QStringLiteral("case")));

    const QVariantMap fields{{QStringLiteral("patient"), QStringLiteral("Test 1")},
                             {QStringLiteral("comment"), QStringLiteral("second check")}};
    const QString personal = dir.filePath(QStringLiteral("personal.qmcase"));
    QCOMPARE(qm::saveCase(*breast, personal, fields), QString());
    // Besides the owner's rights, Qt reports those of the current user in separate flags. With
    // these masked out, reading and writing by the owner must be all that remains, which is mode
    // 0600.
    QCOMPARE(QFile::permissions(personal) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString error;
    const std::optional<qm::Case> c = qm::readCase(personal, &error);
    QVERIFY2(c, qPrintable(error));
    QCOMPARE(c->caseFields, fields);

    // A failed save says why; where the folder cannot be written (not for the
    // superuser, who writes anywhere) the old file stays as it was.
    const QString nowhere = dir.filePath(QStringLiteral("no folder/case.qmcase"));
    QVERIFY(qm::saveCase(*breast, nowhere).startsWith(QStringLiteral("Could not save case.qmcase: ")));
    QVERIFY(!QFile::exists(nowhere));
    if (geteuid() == 0)
        return;
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    const QByteArray kept = old.readAll();
    old.close();
    // Takes away the right to write in the folder but leaves the old file itself writable. A save
    // that wrote into the old file in place would succeed here and fail the test; one that needs a
    // new file in the folder cannot start.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Makes the new case differ from the old, so that an overwrite would show in the comparison.
    breast->setProperty("Age", 60);
    const QString failed = qm::saveCase(*breast, path);
    // The rights come back before the result is checked, because a failing check leaves the
    // function at once and the temporary folder could then not be removed.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QVERIFY2(failed.startsWith(QStringLiteral("Could not save case.qmcase: ")), qPrintable(failed));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), kept);
}

// Runs the command line in process through runCalc, which returns the exit code and fills one
// buffer for output and one for errors. Both are cleared between runs where the next check looks
// at the whole text.
void TstCaseFile::toolWritesAndReadsTheSameCases()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lql.qmcase"));
    QByteArray out;
    QByteArray err;
    // Fractions2 last: the equieffective dose is the one for that many fractions.
    QCOMPARE(runCalc(calcObjects(), {QStringLiteral("lql"), QStringLiteral("DosePerFraction=3"),
                                     QStringLiteral("Organ=Spinal Cord"), QStringLiteral("Fractions2=12"),
                                     QStringLiteral("--save-case"), path},
                     &out, &err),
             0);
    QVERIFY2(err.isEmpty(), err.constData());
    const QByteArray written = out;
    out.clear();
    // No calculator is named; the case says which one it belongs to.
    QCOMPARE(runCalc(calcObjects(), {QStringLiteral("--case"), path}, &out, &err), 0);
    QVERIFY2(err.isEmpty(), err.constData());
    // Byte for byte the output of the run that saved the case, so reading it restores the figures
    // as well as the inputs.
    QCOMPARE(out, written);

    // Further writes follow the case's inputs.
    out.clear();
    QCOMPARE(runCalc(calcObjects(), {QStringLiteral("--case"), path, QStringLiteral("Fractions=7"),
                                     QStringLiteral("--get"), QStringLiteral("Fractions,NormAlphaBeta")},
                     &out, &err),
             0);
    QCOMPARE(QJsonDocument::fromJson(out).object().value(QStringLiteral("Fractions")).toInt(), 7);
    // The spinal cord's alpha/beta of the library, kept by the case.
    QByteArray organ;
    // Takes the expected value from a fresh run with the same organ instead of a fixed number, so
    // the test keeps holding if the library value changes.
    QCOMPARE(runCalc(calcObjects(), {QStringLiteral("lql"), QStringLiteral("Organ=Spinal Cord"), QStringLiteral("--get"),
                                     QStringLiteral("NormAlphaBeta")},
                     &organ, &err),
             0);
    QCOMPARE(QJsonDocument::fromJson(out).object().value(QStringLiteral("NormAlphaBeta")),
             QJsonDocument::fromJson(organ).object().value(QStringLiteral("NormAlphaBeta")));

    // A case of another calculator, and a refused one: one line, nothing printed.
    out.clear();
    // The case itself is good, so the refusal can only come from the calculator named beside it.
    // Refusals give exit code 2.
    QCOMPARE(runCalc(calcObjects(), {QStringLiteral("beir"), QStringLiteral("--case"), path}, &out, &err), 2);
    QVERIFY(out.isEmpty());
    QVERIFY(err.endsWith("is a case of lql, not of beir\n"));
    err.clear();
    QCOMPARE(runCalc(calcObjects(), {QStringLiteral("--case"), dir.filePath(QStringLiteral("none.qmcase"))}, &out,
                     &err),
             2);
    QCOMPARE(err, QByteArray("quillometry-calc: none.qmcase: No such file or directory\n"));
    err.clear();
    // The path names a case that opens on its own, so what is refused here is the combination of
    // options.
    QCOMPARE(runCalc(calcObjects(), {QStringLiteral("--case"), path, QStringLiteral("--batch"), QStringLiteral("-")},
                     &out, &err),
             2);
    QCOMPARE(err, QByteArray("quillometry-calc: --case and --save-case do not apply to --batch\n"));
}

// Runs the tests under QCoreApplication, so no display is needed. The generated file is included
// below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TstCaseFile)
#include "tst_casefile.moc"
