// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/calc.h"
#include "cli/csv.h"
#include "cli/registry.h"
#include "core/declared.h"
#include "core/property.h"
#include "models/beir/beir.h"
#include "models/dvh/dvh.h"
#include "models/lql/lql.h"
#include "tests/support/rtphantom.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <new>
#include <stdexcept>

// A stand-in model with one property of every kind the real models use, and
// one derived value, so the calc contract is tested apart from any model.
class Probe : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("Dates elements", "QDate")
    Q_CLASSINFO("Texts elements", "QString")

public:
    // Q_ENUM puts the names in the meta-object. That is what lets the tests write KindCombo=SECOND
    // as well as KindCombo=1 and lets a refusal list "FIRST, SECOND".
    enum Kind : int { FIRST = 0, SECOND = 1 };
    Q_ENUM(Kind)

private:
    // The declaration order is visible: batchDefaultResults expects its result columns in this
    // order, with the lists left out. A new property that is not a list changes that expected
    // header and row. Dates and Texts have an "elements" class info above, Undeclared has none,
    // and the tests rely on that difference.
    QM_PROPERTY(bool, Flag)
    QM_PROPERTY(int, Count)
    QM_PROPERTY(float, Single)
    QM_PROPERTY(double, Double)
    QM_PROPERTY(QString, Text)
    QM_PROPERTY(QDate, Day)
    QM_PROPERTY(Kind, KindCombo)
    QM_PROPERTY(QVariantList, Dates)
    QM_PROPERTY(QList<int>, Ints)
    QM_PROPERTY(QList<qreal>, Reals)
    QM_PROPERTY(QVariantList, Texts)
    QM_PROPERTY(QVariantList, Undeclared)
    QM_PROPERTY(int, Low)
    QM_RESULT(double, Twice)
    QM_CONSTANT(int, Constant)

public:
    // Counts constructions over the whole process. Tests that expect a refusal set it to 0 first
    // and then check that it stayed 0, which shows that the arguments were checked before an
    // object was made.
    static int created;
    Probe()
    {
        ++created;
        // Set on the member, so no write is involved. The 4 is what batchDefaultResults expects
        // under Constant.
        m_Constant = 4;
        // Twice follows Double through the change signal and nothing else sets it. A run with
        // Double=3 that prints Twice as 6 therefore proves the write went through the setter;
        // storing the value past the setter would leave Twice at 0.
        connect(this, &Probe::DoubleChanged, this, [this](double v) { SetTwice(2 * v); });
    }
};
// The static member needs this one definition outside the class. It is shared by all the tests, so
// a test that reads it must reset it itself.
int Probe::created = 0;

// Count has a fixed range; Low may not pass Count.
const bool kProbeDeclared = qm::declare(Probe::staticMetaObject, {
    {"Count", -5, 20, 1, 0, "", "Count"},
    {"Low", 0, 100, 1, 0, "", "Low", {}, {"Count", 0}},
});

// How a page leaves an object after its choice, for comparing with the tool.
using MakeObject = std::function<std::unique_ptr<QObject>()>;
// The realChoicesEqualThePages table keeps factories of this type in a column, and QTest stores
// column values by meta-type, so the type has to be declared here, outside any class and before
// that use.
Q_DECLARE_METATYPE(MakeObject)

class TestCalc : public QObject
{
    Q_OBJECT

    // A choice as the pages make them: "Kind=second" writes the enum and a count.
    std::vector<CalcObject> objects{
        {"probe", &Probe::staticMetaObject, [] { return std::unique_ptr<QObject>(new Probe); },
         {{"Kind", "a kind", {"First", "Second (2nd)"}, {"one", "two"}, [](QObject &object, int index) {
               // The cast is right because the factory in the same entry makes a Probe. An entry
               // with another factory needs its own routine.
               auto &probe = static_cast<Probe &>(object);
               // The index is the position in the names list, which matches the enum values here:
               // "First" is 0 and "Second (2nd)" is 1. Reordering the names would change what they
               // write.
               probe.SetKindCombo(Probe::Kind(index));
               // The count of 10 or 11 lies inside the declared -5..20 and differs from the
               // default 0, so a test can tell from Count alone whether the choice ran and with
               // which entry.
               probe.SetCount(10 + index);
           }}}}};
    // Kept apart from objects, so that --list and the other tests on Probe do not see an object
    // whose choice throws. The three sizes stand for a case that works, one that runs out of
    // memory and one that fails in another way.
    std::vector<CalcObject> hungry{
        // A case that needs more memory than there is, as a row naming a huge file would.
        {"hungry", &Probe::staticMetaObject, [] { return std::unique_ptr<QObject>(new Probe); },
         {{"Size", "a size", {"small", "huge", "odd"}, {}, [](QObject &object, int index) {
               // Thrown by hand, so the test needs no real shortage of memory. The tool answers
               // this type with its own fixed text, "not enough memory".
               if (index == 1)
                   throw std::bad_alloc();
               // An ordinary exception takes another path from bad_alloc: its what() text is
               // expected word for word in the row's error cell.
               if (index == 2)
                   throw std::runtime_error("an odd failure");
               // A count of 1 differs from the fresh object's 0, so the "small" rows prove that
               // the routine ran to its end.
               static_cast<Probe &>(object).SetCount(1);
           }}}}};

    struct Run
    {
        // The tests pin three values: 0 when everything was computed, 1 when a batch ran but at
        // least one row is an error row, and 2 when the whole command was refused and printed no
        // results.
        int status;
        QString out;
        // Holds refusals of the whole command. Errors of single batch rows go into the output
        // instead, so this stays empty in batchRowsAndErrors even though four of its rows fail.
        QString err;
    };

    // Runs the tool's entry point inside the test process on the Probe registry. The bytes in `in`
    // take the place of standard input, which the tests read with "--batch -". Tests on the real
    // models call runCalc with calcObjects() themselves.
    Run calc(const QStringList &args, const QByteArray &in = QByteArray())
    {
        QByteArray out, err;
        const int status = runCalc(objects, args, &out, &err, in);
        return {status, QString::fromUtf8(out), QString::fromUtf8(err)};
    }

    // Returns the full path, or an empty string if the file cannot be opened or is written short.
    // The QFile closes when the function returns, so the content is on disk before the tool reads
    // it. The name is fixed: a second call with the same directory overwrites the first file.
    static QString writeFile(QTemporaryDir &dir, const QByteArray &content)
    {
        QFile file(dir.filePath(QStringLiteral("cases.csv")));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return {};
        return file.fileName();
    }

private slots:
    // The comma at the end of each expected text is part of the check. Without it "0.1" would also
    // match the start of 0.10000000149011612.
    void valuesAreWrittenAndPrinted_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("printed");
        // The nearest float to 0.1, printed as a double, is 0.10000000149011612. Expecting 0.1
        // means a float must be printed with the fewest digits that read back as the same float.
        QTest::newRow("float shortest") << "Single=0.1" << "\"Single\": 0.1,";
        // 16777217 is 2^24 + 1, the first whole number a float cannot hold. It is stored as
        // 16777216, and the output must show the stored value and not the typed one.
        QTest::newRow("float exact") << "Single=16777217" << "\"Single\": 16777216,";
        QTest::newRow("float whole") << "Single=480" << "\"Single\": 480,";
        QTest::newRow("float tiny") << "Single=1e-30" << "\"Single\": 1e-30,";
        // This is the double next above 0.3 and needs all 17 digits. Printing fewer would read
        // back as another number.
        QTest::newRow("double round trip") << "Double=0.30000000000000004" << "\"Double\": 0.30000000000000004,";
        // JSON has no literal for nan or the infinities, so they are printed as quoted text. This
        // row and the two after it keep the output readable for a strict JSON parser.
        QTest::newRow("nan") << "Double=nan" << "\"Double\": \"nan\",";
        QTest::newRow("inf") << "Single=inf" << "\"Single\": \"inf\",";
        QTest::newRow("-inf") << "Double=-inf" << "\"Double\": \"-inf\",";
        QTest::newRow("negative int") << "Count=-3" << "\"Count\": -3,";
        QTest::newRow("bool") << "Flag=true" << "\"Flag\": true,";
        // An enum can be written by name or by number but is printed as a number both times, so
        // this row and the next expect the same text.
        QTest::newRow("enum by name") << "KindCombo=SECOND" << "\"KindCombo\": 1,";
        QTest::newRow("enum by number") << "KindCombo=1" << "\"KindCombo\": 1,";
        QTest::newRow("date") << "Day=2026-01-05" << "\"Day\": \"2026-01-05\",";
        // Without the C++ escapes the value written is a"b\c. The output must put a backslash
        // before both the quote and the backslash.
        QTest::newRow("text escaped") << "Text=a\"b\\c" << "\"Text\": \"a\\\"b\\\\c\",";
        QTest::newRow("date list") << "Dates=[2026-01-05,2026-01-06]" << "\"Dates\": [\"2026-01-05\",\"2026-01-06\"],";
        QTest::newRow("int list") << "Ints=5,4,3" << "\"Ints\": [5,4,3],";
        QTest::newRow("empty list") << "Ints=[]" << "\"Ints\": [],";
        QTest::newRow("real list") << "Reals=[1.5,nan]" << "\"Reals\": [1.5,\"nan\"],";
        // Quotes around a list item are optional on input: a and "b" both end up as plain quoted
        // JSON texts. The items are taken as text because the class info of Texts declares them
        // so.
        QTest::newRow("declared text list") << "Texts=[a,\"b\"]" << "\"Texts\": [\"a\",\"b\"],";
    }
    void valuesAreWrittenAndPrinted()
    {
        QFETCH(QString, write);
        QFETCH(QString, printed);
        // There is no --get, so the whole object is printed and the expected pair is searched for
        // in it. The rest of the output is not compared here.
        const Run r = calc({QStringLiteral("probe"), write});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QString());
        QVERIFY2(r.out.contains(printed), qPrintable(r.out));
    }

    void outputIsOneJsonObjectOfOwnProperties()
    {
        const Run r = calc({QStringLiteral("probe")});
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QStringList keys = doc.object().keys();
        // Constant cannot be written, yet it must be printed: the output shows the state of the
        // object, not just its inputs.
        QVERIFY(keys.contains(QStringLiteral("Constant")));
        // objectName comes from QObject. Only what the model adds belongs in the output, and
        // writing objectName is refused in the same way.
        QVERIFY(!keys.contains(QStringLiteral("objectName")));
        // A fresh Probe has an invalid date, which prints as null rather than as an empty text.
        QCOMPARE(doc.object().value(QStringLiteral("Day")), QJsonValue(QJsonValue::Null));
    }

    void writesRunInOrderThroughTheSetters()
    {
        const QStringList get{QStringLiteral("--get"), QStringLiteral("Twice,Count")};
        // Double=3 goes through the setter, whose signal sets Twice to 6. Count was not written
        // and keeps 0.
        QCOMPARE(calc(QStringList{"probe", "Double=3"} + get).out,
                 QStringLiteral("{\n  \"Twice\": 6,\n  \"Count\": 0\n}\n"));
        // The choice writes the count: the last write stands.
        QCOMPARE(calc(QStringList{"probe", "Kind=second", "Count=3"} + get).out,
                 QStringLiteral("{\n  \"Twice\": 0,\n  \"Count\": 3\n}\n"));
        // With the order turned round, the choice comes last and puts 10 + 1 = 11 over the 3
        // written before it.
        QCOMPARE(calc(QStringList{"probe", "Count=3", "Kind=second"} + get).out,
                 QStringLiteral("{\n  \"Twice\": 0,\n  \"Count\": 11\n}\n"));
    }

    void getSelectsAndOrders()
    {
        // Uses the joined spelling --get=. Flag is declared before Count in Probe, so getting
        // Count first shows that the order is the one asked for and not that of the declaration.
        const Run r = calc({QStringLiteral("probe"), QStringLiteral("--get=Count,Flag")});
        QCOMPARE(r.out, QStringLiteral("{\n  \"Count\": 0,\n  \"Flag\": false\n}\n"));
    }

    // The options may come before the object, as --help writes the usage: the
    // same output as after it; an unknown option first is still no object.
    void optionsBeforeTheObject_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("--get P") << QStringList{"--get", "Count,Flag", "probe", "Count=3"};
        QTest::newRow("--get=P") << QStringList{"--get=Count,Flag", "probe", "Count=3"};
    }
    void optionsBeforeTheObject()
    {
        QFETCH(QStringList, args);
        const Run r = calc(args);
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("{\n  \"Count\": 3,\n  \"Flag\": false\n}\n"));
        // A word that is not a known option cannot be skipped in the search for the object, so
        // this is refused with status 2 and one line, although a valid object name follows.
        const Run unknown = calc({"--nothing", "probe"});
        QCOMPARE(unknown.status, 2);
        QVERIFY(unknown.out.isEmpty());
        QCOMPARE(unknown.err.count(QLatin1Char('\n')), 1);
    }

    void listNamesTheObjects()
    {
        QCOMPARE(calc({QStringLiteral("--list")}).out, QStringLiteral("probe\n"));
    }

    // --help names every choice of every object the tool offers, and its first entry.
    void helpListsEveryChoice()
    {
        // The help is built from the real registry, so it is compared with calcObjects() and not
        // with the Probe list of this class.
        const QString help = choicesHelp();
        for (const CalcObject &object : calcObjects()) {
            for (const CalcChoice &choice : object.choices) {
                const QString write = QStringLiteral("  %1 %2=").arg(QString::fromLatin1(object.name), QString::fromLatin1(choice.name));
                QVERIFY2(help.contains(write), qPrintable(write));
                // A choice may have no names, as when it takes a typed value. For such a choice
                // just the line that introduces it is checked.
                if (!choice.names.isEmpty()) {
                    // Only the first word is looked for ("Spinal" of "Spinal Cord"), because a
                    // name with spaces may be broken over two lines to keep within the width
                    // checked below.
                    QVERIFY2(help.contains(choice.names.first().section(QLatin1Char(' '), 0, 0)), qPrintable(choice.names.first()));
                }
            }
        }
        // Every line has to fit a terminal of 80 columns. A new choice with a long name or
        // description can break this.
        for (const QString &line : help.split(QLatin1Char('\n')))
            QVERIFY2(line.size() <= 80, qPrintable(line));
    }

    // The expected Count is 10 plus the position of the entry, so each row shows which entry was
    // matched: 10 for "First" and 11 for the three spellings of "Second (2nd)".
    void choicesRunTheRoutineByName_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("printed");
        QTest::newRow("name") << "Kind=First" << "{\n  \"KindCombo\": 0,\n  \"Count\": 10\n}\n";
        QTest::newRow("any case") << "Kind=SECOND (2ND)" << "{\n  \"KindCombo\": 1,\n  \"Count\": 11\n}\n";
        QTest::newRow("alias") << "Kind=two" << "{\n  \"KindCombo\": 1,\n  \"Count\": 11\n}\n";
        // The part in brackets may be left out and case does not matter, so "second" finds "Second
        // (2nd)".
        QTest::newRow("without the brackets") << "Kind=second" << "{\n  \"KindCombo\": 1,\n  \"Count\": 11\n}\n";
    }
    void choicesRunTheRoutineByName()
    {
        QFETCH(QString, write);
        QFETCH(QString, printed);
        const Run r = calc({"probe", write, "--get", "KindCombo,Count"});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.out, printed);
    }

    // Each case on a fresh object, in column order; empty cells not written; the
    // input as given, then the results and the error column; a bad row is
    // reported in its place and the others still run.
    void batchRowsAndErrors()
    {
        // The three bytes are a UTF-8 byte order mark, which must not become part of the first
        // column's name. They stand in a literal of their own because a hex escape takes in every
        // hex digit after it, and the D of "Double" is one.
        const QByteArray input = "\xEF\xBB\xBF"
                                 "Double,Kind,Text\r\n"
                                 "3,,\"a,\"\"b\"\"\"\r\n"
                                 "x,First,\r\n"
                                 ",,\r\n"
                                 "1,Third,\r\n"
                                 "1,2\r\n"
                                 "0.5,two,end\r\n";
        // Count=7 stands before the table and applies to every row. Text is both a column and a
        // result, so it appears twice in the output header.
        const Run r = calc({"probe", "Count=7", "--batch", "-", "--get", "Twice,Count,Text"}, input);
        QCOMPARE(r.err, QString());
        // One bad row is enough for status 1, although three of the six rows were computed.
        QCOMPARE(r.status, 1);
        // Row 1 gives Twice 2 x 3 = 6 and keeps Count 7, since its Kind cell is empty. The row of
        // empty cells is still a case, with Twice 0. In the last row "two" runs after Count=7, so
        // Count becomes 11. The input's CRLF endings come out as plain line feeds. Splitting into
        // lines makes a failure point at the first line that differs.
        QCOMPARE(r.out.split(QLatin1Char('\n')),
                 QString("Double,Kind,Text,Twice,Count,Text,error\n"
                         "3,,\"a,\"\"b\"\"\",6,7,\"a,\"\"b\"\"\",\n"
                         "x,First,,,,,\"row 2, column Double: Double=x is not a number\"\n"
                         ",,,0,7,,\n"
                         "1,Third,,,,,\"row 4, column Kind: Kind=Third is not a kind (one of: First, Second (2nd))\"\n"
                         "1,2,,,,,\"row 5: 2 cells, the header has 3\"\n"
                         "0.5,two,end,1,11,end,\n")
                     .split(QLatin1Char('\n')));
    }

    // An unclosed quote is one error row naming its line; every line after it
    // is its own case again, however much follows (here over and under 1 MiB).
    void batchUnclosedQuoteLosesOnlyItsRow_data()
    {
        QTest::addColumn<int>("rowsAfter");
        QTest::newRow("under 1 MiB") << 50;
        // Each row that follows is at least 1003 bytes long, so 1200 of them pass the 1048576
        // bytes of 1 MiB, while 50 stay near 50 kB. Shortening the text below would bring both
        // cases under the limit.
        QTest::newRow("over 1 MiB") << 1200;
    }
    void batchUnclosedQuoteLosesOnlyItsRow()
    {
        QFETCH(int, rowsAfter);
        const QByteArray text(1000, 't');
        QByteArray input = "Count,Text\n1,a\n2,\"open\n";
        // The remainder keeps Count within 0..19, inside the declared -5..20. The plain loop
        // number would turn the rows from 21 on into range errors.
        for (int i = 0; i < rowsAfter; ++i)
            input += QByteArray::number(i % 20) + ',' + text + '\n';
        const Run r = calc({"probe", "--batch", "-", "--get", "Count"}, input);
        QCOMPARE(r.status, 1);
        const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Header, good row and error row make 3, and then every later row must have its own line.
        // If the open quote swallowed any of them, the number would fall short.
        QCOMPARE(lines.size(), 3 + rowsAfter);
        QCOMPARE(lines.at(1), QStringLiteral("1,a,1,"));
        // The broken row has no cells that can be trusted as columns, so both input cells and the
        // result stay empty and only the error cell is filled.
        QCOMPARE(lines.at(2), QStringLiteral(",,,\"row 2 (line 3): a quoted cell is not closed; not read, reading "
                                             "goes on at line 4\""));
        for (int i = 0; i < rowsAfter; ++i) {
            const QString expected = QString::number(i % 20) + QLatin1Char(',') + QString::fromLatin1(text)
                                     + QLatin1Char(',') + QString::number(i % 20) + QLatin1Char(',');
            // Compared by hand because each line is over 1000 characters long: the failure message
            // gives the row and its first 80 characters.
            if (lines.at(3 + i) != expected)
                QFAIL(qPrintable(QStringLiteral("output row %1: %2").arg(3 + i).arg(lines.at(3 + i).left(80))));
        }
    }

    // A case that runs out of memory is that row's error; the batch goes on.
    void batchRowOutOfMemoryIsAnErrorRow()
    {
        QByteArray out, err;
        // The last "small" row matters most: it comes after both kinds of failure and must still
        // be computed as usual.
        QCOMPARE(runCalc(hungry, {"hungry", "--batch", "-", "--get", "Count"}, &out, &err,
                         "Size\nsmall\nhuge\nodd\nsmall\n"),
                 1);
        QCOMPARE(QString::fromUtf8(out), QStringLiteral("Size,Count,error\n"
                                                        "small,1,\n"
                                                        "huge,,row 2: not enough memory to compute this case\n"
                                                        "odd,,row 3: an odd failure\n"
                                                        "small,1,\n"));
        // A single case says so in one line.
        out.clear();
        err.clear();
        // Outside a batch there is no row to carry the error, so the same exception ends the run
        // with status 2, one line on the error stream and no output.
        QCOMPARE(runCalc(hungry, {"hungry", "Size=huge"}, &out, &err), 2);
        QCOMPARE(out, QByteArray());
        QCOMPARE(err, QByteArray("quillometry-calc: not enough memory\n"));
    }

    // A property asked for twice is printed once.
    void getPrintsEachPropertyOnce()
    {
        // Count is asked for first and last; the first place counts. Printing it twice would give
        // a JSON object with a repeated key.
        const Run r = calc({"probe", "Count=3", "--get", "Count,Twice,Count"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("{\n  \"Count\": 3,\n  \"Twice\": 0\n}\n"));
    }

    // Text given by the user that holds %1, %2 or %3 reaches the message as it is.
    void percentSignsInNamesStayAsGiven()
    {
        QTemporaryDir dir;
        // QString::arg() replaces the lowest-numbered marker it finds, including one brought in by
        // an earlier arg(). A message built by chained calls would mangle this directory name,
        // which is why it looks the way it does.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("%1%2%3")));
        const QString path = dir.filePath(QStringLiteral("%1%2%3/cases.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Count,,Flag\n");
        // The file object lives on to the end of the test, so it must be closed here for its
        // content to reach the disk before the tool opens it.
        file.close();
        const Run r = calc({"probe", "--batch", path});
        QCOMPARE(r.status, 2);
        QCOMPARE(r.err, QStringLiteral("quillometry-calc: --batch ") + path
                            + QStringLiteral(": column 2 of the header has no name\n"));
        // The same check for text from a cell, which goes into a row error instead of a refusal.
        // The markers are in the value, and the message has to repeat it unchanged.
        const Run cell = calc({"probe", "--batch", "-"}, "Kind\n%1%2\n");
        QVERIFY2(cell.out.contains(QStringLiteral("row 1, column Kind: Kind=%1%2 is not a kind")), qPrintable(cell.out));
    }

    // A bound that follows another input holds for the inputs as they end up,
    // whatever the order of the writes; a refusal is one line and no output.
    void movingBoundsAreCheckedOnTheFinalInputs_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("err");
        QTest::newRow("raised first") << QStringList{"probe", "Count=10", "Low=8"} << 0 << QString();
        // When Low=8 is written, Count is still 0, so a check after each write would refuse it
        // against 0..0. Only the final pair, 8 with Count 10, may be judged.
        QTest::newRow("raised after") << QStringList{"probe", "Low=8", "Count=10"} << 0 << QString();
        // Count ends at 5, so the upper limit of Low is 5 and not its fixed 100, and 8 is refused
        // with that range in the message.
        QTest::newRow("beyond") << QStringList{"probe", "Low=8", "Count=5"} << 2
                                << QStringLiteral("quillometry-calc: probe: Low 8 is outside 0..5\n");
    }
    void movingBoundsAreCheckedOnTheFinalInputs()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, err);
        const Run r = calc(args);
        QCOMPARE(r.status, status);
        QCOMPARE(r.err, err);
        // Output must be there exactly when the status is 0, which covers both the accepted and
        // the refused rows.
        QCOMPARE(r.out.isEmpty(), status != 0);
    }

    // A row outside a declared range is an error row with no results; the
    // others are computed and the run exits 1.
    void batchRefusesOutOfRangeRows()
    {
        // Row 1 is valid. Row 2 has Count 50 above the limit of 20, and row 3 has a KindCombo that
        // no enumerator has. The expected errors name the column as well as the row.
        const Run r = calc({"probe", "--batch", "-", "--get", "Count"}, "Count,KindCombo\n3,0\n50,0\n4,9\n");
        QCOMPARE(r.status, 1);
        QCOMPARE(r.out, QStringLiteral("Count,KindCombo,Count,error\n"
                                       "3,0,3,\n"
                                       "50,0,,\"row 2, column Count: probe: Count 50 is outside -5..20\"\n"
                                       "4,9,,\"row 3, column KindCombo: probe: KindCombo 9 is not one of FIRST, SECOND\"\n"));
    }

    void batchJsonLines()
    {
        QTemporaryDir dir;
        // The second row has a valid Double and a bad Day, so it shows that one bad cell stops the
        // whole row.
        const QString path = writeFile(dir, "Double,Day\n2,2026-01-05\nnan,soon\n");
        const Run r = calc({"probe", "--batch", path, "--format", "jsonl", "--get", "Twice,Double"});
        QCOMPARE(r.status, 1);
        const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Two data rows give two lines: this format has no header line, since each object carries
        // its own keys.
        QCOMPARE(lines.size(), 2);
        // A result named like an input column holds the value the object holds.
        QCOMPARE(lines.at(0), QStringLiteral("{\"Double\":2,\"Day\":\"2026-01-05\",\"Twice\":4}"));
        // A failed row repeats its cells and adds "error", with no Twice key at all. In the CSV
        // form the results of such a row are empty cells instead.
        QCOMPARE(lines.at(1), QStringLiteral("{\"Double\":\"nan\",\"Day\":\"soon\","
                                             "\"error\":\"row 2, column Day: Day=soon is not a date (yyyy-MM-dd)\"}"));
    }

    // By default every value that is not a list and not an input column.
    void batchDefaultResults()
    {
        // Count is a column, so it is not repeated among the results. The list properties are left
        // out as well, since no --get asks for them. Text and Day are empty on a fresh object and
        // give empty cells.
        const Run r = calc({"probe", "--batch", "-"}, "Count\n3\n");
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("Count,Flag,Single,Double,Text,Day,KindCombo,Low,Twice,Constant,error\n"
                                       "3,false,0,0,,,0,0,0,4,\n"));
    }

    // A bad header, an unknown property or an unreadable file: one line, status 2,
    // nothing on standard output, no object made.
    void batchRefusals_data()
    {
        QTest::addColumn<QByteArray>("content"); // of the file; none for a missing file
        QTest::addColumn<QStringList>("more");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown column") << QByteArray("Count,Nope\n1,2\n") << QStringList{}
                                        << "probe has no property 'Nope' (--batch";
        QTest::newRow("read-only column") << QByteArray("Constant\n1\n") << QStringList{} << "Constant is read-only";
        QTest::newRow("empty name") << QByteArray("Count,,Flag\n") << QStringList{} << "column 2 of the header has no name";
        QTest::newRow("named twice") << QByteArray("Count,Count\n") << QStringList{} << "Count is named twice";
        QTest::newRow("empty file") << QByteArray("") << QStringList{} << "no header";
        // The length is passed because the content starts with a zero byte. Without it the array
        // would be taken as ending there, and this row would only repeat the empty file.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe,\x01\n", 7) << QStringList{} << "has no property";
        QTest::newRow("missing file") << QByteArray() << QStringList{} << "--batch";
        QTest::newRow("unknown result") << QByteArray("Count\n1\n") << QStringList{"--get", "Nope"}
                                        << "probe has no property 'Nope'";
        QTest::newRow("bad format") << QByteArray("Count\n1\n") << QStringList{"--format", "xml"}
                                    << "--format is csv or jsonl";
    }
    void batchRefusals()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, more);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // The decision hangs on the row's name, so renaming that row makes this test write an
        // empty file instead of leaving the path without one.
        const bool missing = QByteArray(QTest::currentDataTag()) == "missing file";
        const QString path = missing ? dir.filePath(QStringLiteral("none.csv")) : writeFile(dir, content);
        // Earlier tests have raised the shared counter, so it must start from 0 for the last check
        // of this test to mean anything.
        Probe::created = 0;
        const Run r = calc(QStringList{"probe", "--batch", path} + more);
        QCOMPARE(r.status, 2);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // Exactly one line feed means that the message is a single complete line, whatever the
        // file's content brought into it.
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
        QCOMPARE(Probe::created, 0);
    }

    // A choice made through the tool leaves the object exactly as the page's routine
    // does: every property printed alike.
    void realChoicesEqualThePages_data()
    {
        using Make = MakeObject;
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<Make>("page");
        // The positions are looked up by name, so the test follows the model's own lists if
        // entries are added or moved.
        const int ct = Beir().doseModel()->getCategories().indexOf(QStringLiteral("CT Scan"));
        const int chest = Beir().getStudies(ct).indexOf(QStringLiteral("Chest CT (Standard)"));
        // indexOf() gives -1 for a name that is not there. Stopping here avoids handing such an
        // index to the routines below.
        QVERIFY(ct > 0 && chest >= 0);
        // The factory makes the object as the page would, by calling the model's routine directly.
        // Returning the base pointer is what the registry's factories do too, so it can take their
        // place in runCalc.
        QTest::newRow("site") << QStringList{"beir", "Site=Lung"} << Make([] {
            auto beir = std::make_unique<Beir>();
            beir->selectSite(BeirEnum::LUNG);
            return std::unique_ptr<QObject>(std::move(beir));
        });
        QTest::newRow("site by description") << QStringList{"beir", "Site=Leukemia (C91-95)"} << Make([] {
            auto beir = std::make_unique<Beir>();
            beir->selectSite(BeirEnum::LEUKEMIA);
            return std::unique_ptr<QObject>(std::move(beir));
        });
        // The two indexes are captured by value, because the factory runs in the test function,
        // long after the variables of this one are gone.
        QTest::newRow("study") << QStringList{"beir", "Study=Chest CT (Standard)"} << Make([ct, chest] {
            auto beir = std::make_unique<Beir>();
            // The category comes first: the study index was taken from the list of this category
            // and means nothing under another one.
            beir->selectDoseCategory(ct);
            beir->selectStudy(chest);
            return std::unique_ptr<QObject>(std::move(beir));
        });
        QTest::newRow("organ") << QStringList{"lql", "Organ=Spinal Cord"} << Make([] {
            auto lql = std::make_unique<Lql>();
            lql->selectOrgan(int(Lql::Normal::SPINAL_CORD));
            return std::unique_ptr<QObject>(std::move(lql));
        });
        QTest::newRow("tumour, repopulating") << QStringList{"lql", "TumRepopulationEnabled=true", "Tumour=Prostate"}
                                              << Make([] {
                                                     auto lql = std::make_unique<Lql>();
                                                     // Same order as in the arguments, repopulation first
                                                     // and then the tumour, because the comparison is of
                                                     // two equal sequences of calls.
                                                     lql->SetTumRepopulationEnabled(true);
                                                     lql->selectTumour(int(Lql::Tumor::PROSTATE));
                                                     return std::unique_ptr<QObject>(std::move(lql));
                                                 });
        // A tissue row and then a typed parameter: the structures page's two routines.
        QTest::newRow("tissue, typed TD50") << QStringList{"dvh", "Tissue=spinal cord", "TD50=60.5"} << Make([] {
            auto dvh = std::make_unique<Dvh>();
            dvh->selectTissue(Dvh::tissueNames().indexOf(QStringLiteral("Spinal Cord")));
            // Follows the tissue row, so the typed 60.5 replaces the TD50 that the row set. The
            // other way round, the row would win.
            dvh->setTissueValue(QStringLiteral("TD50"), 60.5);
            return std::unique_ptr<QObject>(std::move(dvh));
        });
    }
    void realChoicesEqualThePages()
    {
        QFETCH(QStringList, args);
        QFETCH(MakeObject, page);
        const CalcObject *real = nullptr;
        // The pointer outlives the loop, so calcObjects() has to hand out a lasting list and not a
        // temporary copy.
        for (const CalcObject &object : calcObjects())
            if (args.first() == QLatin1String(object.name))
                real = &object;
        QVERIFY(real);
        // A one-entry registry with the page's factory in place of the real one and no choices.
        // Name and meta-object stay the same, so the tool prints both objects by the same rules.
        const std::vector<CalcObject> chosen{{real->name, real->metaObject, page}};
        QByteArray viaTool, viaPage, err;
        QCOMPARE(runCalc(calcObjects(), args, &viaTool, &err), 0);
        // No writes are given here: the factory has already brought the object to its final state,
        // and the tool merely prints it.
        QCOMPARE(runCalc(chosen, {args.first()}, &viaPage, &err), 0);
        // Without this, two empty outputs would count as equal.
        QVERIFY(viaTool != QByteArray());
        QCOMPARE(viaTool, viaPage);
    }

    // Every result of a batch row is what the single-case command prints for the
    // same writes.
    void batchEqualsSingleCases_data()
    {
        QTest::addColumn<QString>("object");
        // The test cuts these tables at plain commas and line feeds, so no cell may be quoted or
        // hold a comma.
        QTest::addColumn<QByteArray>("table");
        QTest::newRow("beir") << "beir"
                              << QByteArray("Site,Sex,AgeE,Age,Dose,Method\n"
                                            "Lung,FEMALE,30,30,0.1,LAR\n"
                                            "Leukemia,MALE,10,10,0.05,LAR_EAR\n"
                                            "Breast,,50,60,1,ERR\n");
        // The Monte Carlo interval, and its n/a where the dose cannot be its mode.
        QTest::newRow("beir uncertainty")
            << "beir"
            << QByteArray("Site,Country,AgeE,Age,Dose,UncertaintyEnabled,UncertaintySeed,DoseDistribution,DoseGsd\n"
                          "Lung,USA,30,30,0.1,true,,LOGNORMAL,2\n"
                          "Leukemia,USA,10,10,0.05,true,7,LOG_UNIFORM,\n"
                          "Solid,USA,50,50,0.05,true,7,TRIANGULAR,\n");
        // The second row leaves out both choices and the third leaves out all the numbers, so the
        // defaults of a fresh object are compared as well.
        QTest::newRow("lql") << "lql"
                             << QByteArray("Organ,Tumour,DosePerFraction,Fractions,StartDate\n"
                                           "Spinal Cord,Prostate,3,10,2026-01-05\n"
                                           ",,2.5,20,\n"
                                           "Lung,Lung (C34),,,\n");
        QTest::newRow("breastFibrosis") << "breastFibrosis"
                                        << QByteArray("Age,Tamoxifen,BoostTypeCombo,MaxDose\n"
                                                      "45,false,1,50\n"
                                                      "70,,,\n");
    }
    void batchEqualsSingleCases()
    {
        QFETCH(QString, object);
        QFETCH(QByteArray, table);
        QByteArray batch, err;
        // Status 0 is required, so each row of the tables must be a valid case. With no --get, the
        // default results are compared.
        QCOMPARE(runCalc(calcObjects(), {object, "--batch", "-", "--format", "jsonl"}, &batch, &err, table), 0);
        const QList<QByteArray> lines = batch.trimmed().split('\n');
        const QList<QByteArray> rows = table.trimmed().split('\n');
        const QList<QByteArray> header = rows.first().split(',');
        QCOMPARE(lines.size(), rows.size() - 1);
        for (int i = 0; i < lines.size(); ++i) {
            QStringList args{object};
            const QList<QByteArray> cells = rows.at(i + 1).split(',');
            // Builds the single command from the row: "Lung,FEMALE,30" becomes Site=Lung,
            // Sex=FEMALE, AgeE=30, in column order. An empty cell adds no argument, just as the
            // batch does not write it.
            for (int c = 0; c < header.size(); ++c)
                if (!cells.at(c).isEmpty())
                    args << QString::fromUtf8(header.at(c) + '=' + cells.at(c));
            QByteArray single;
            QCOMPARE(runCalc(calcObjects(), args, &single, &err), 0);
            const QJsonObject expected = QJsonDocument::fromJson(single).object();
            const QJsonObject row = QJsonDocument::fromJson(lines.at(i)).object();
            QVERIFY(!row.contains(QStringLiteral("error")));
            int compared = 0;
            for (auto it = row.begin(); it != row.end(); ++it) {
                // Keys that are also columns are skipped, so what is left are the results the
                // batch added.
                if (header.contains(it.key().toUtf8()))
                    continue;
                // If the single case lacks the key, value() gives an undefined value and the
                // comparison fails, so a result missing there is caught too.
                QCOMPARE(it.value(), expected.value(it.key()));
                ++compared;
            }
            // Guards the loop above, which would pass without comparing anything if the row had no
            // results.
            QVERIFY(compared > 5);
        }
    }

    // A batch row draws with the command line's seed unless it gives its own.
    void batchRowsTakeTheCommandLineSeed()
    {
        // Seed 3 is set on the command line. The first row's seed cell is empty and so keeps 3,
        // and the second row writes 5 over it.
        const QStringList common{QStringLiteral("beir"), QStringLiteral("Country=USA"),
                                 QStringLiteral("UncertaintyEnabled=true"), QStringLiteral("UncertaintySeed=3")};
        QByteArray batch, err;
        QCOMPARE(runCalc(calcObjects(),
                         common + QStringList{"--batch", "-", "--format", "jsonl", "--get", "UncertaintyHigh"}, &batch,
                         &err, QByteArray("AgeE,UncertaintySeed\n30,\n30,5\n")),
                 0);
        const QList<QByteArray> rows = batch.trimmed().split('\n');
        QCOMPARE(rows.size(), 2);
        const auto high = [](const QByteArray &json) {
            return QJsonDocument::fromJson(json).object().value(QStringLiteral("UncertaintyHigh")).toDouble();
        };
        // Runs one case with the same inputs as a batch row and the seed given outright, which
        // gives the figure to compare that row with.
        const auto single = [&](const QString &seed) {
            QByteArray out;
            runCalc(calcObjects(),
                    {"beir", "Country=USA", "UncertaintyEnabled=true", "AgeE=30", "UncertaintySeed=" + seed, "--get",
                     "UncertaintyHigh"},
                    &out, &err);
            return high(out);
        };
        QVERIFY(std::isfinite(high(rows.at(0))));
        QCOMPARE(high(rows.at(0)), single(QStringLiteral("3")));
        QCOMPARE(high(rows.at(1)), single(QStringLiteral("5")));
        // The two seeds must lead to different figures. Otherwise the two equalities above would
        // also hold if the seed had no effect.
        QVERIFY(high(rows.at(0)) != high(rows.at(1)));
    }

    void badArgumentsApplyNothing_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("no arguments") << QStringList{} << "usage: quillometry-calc";
        QTest::newRow("list with more") << QStringList{"--list", "probe"} << "usage: quillometry-calc";
        QTest::newRow("unknown object") << QStringList{"nothing"} << "unknown object 'nothing'";
        QTest::newRow("unknown property") << QStringList{"probe", "Missing=1"} << "probe has no property 'Missing'";
        QTest::newRow("base-class property") << QStringList{"probe", "objectName=x"} << "has no property 'objectName'";
        QTest::newRow("no equals") << QStringList{"probe", "Count"} << "'Count' is not Property=value";
        QTest::newRow("no name") << QStringList{"probe", "=3"} << "'=3' is not Property=value";
        QTest::newRow("read-only") << QStringList{"probe", "Constant=1"} << "Constant is read-only";
        QTest::newRow("not an integer") << QStringList{"probe", "Count=1.5"} << "Count=1.5 is not an integer";
        // 99999999999 is above 2147483647, the largest 32-bit int. It must be refused and not
        // wrapped round or cut to the limit.
        QTest::newRow("int overflow") << QStringList{"probe", "Count=99999999999"} << "is not an integer";
        QTest::newRow("not a bool") << QStringList{"probe", "Flag=yes"} << "Flag=yes is not true or false";
        QTest::newRow("not a number") << QStringList{"probe", "Double=abc"} << "Double=abc is not a number";
        QTest::newRow("unknown enumerator") << QStringList{"probe", "KindCombo=THIRD"} << "is not an enumerator";
        // The form is right but February has no day 30, so a check of the pattern alone would let
        // it through.
        QTest::newRow("impossible date") << QStringList{"probe", "Day=2026-02-30"} << "is not a date";
        QTest::newRow("bad list item") << QStringList{"probe", "Ints=1,x"} << "is not a list of integers";
        QTest::newRow("bad date item") << QStringList{"probe", "Dates=2026-01-05,soon"} << "is not a list of dates";
        // A list that does not declare what it holds is not guessed at.
        QTest::newRow("undeclared list") << QStringList{"probe", "Undeclared=2026-01-05"}
                                         << "Undeclared cannot be written from the command line";
        QTest::newRow("get without list") << QStringList{"probe", "--get"} << "--get needs a list";
        QTest::newRow("get unknown") << QStringList{"probe", "--get", "Count,Nope"} << "has no property 'Nope'";
        // The value holds a real line break, and the message must show it as a backslash and an n.
        // Printed raw, it would split the error over two lines.
        QTest::newRow("line break in value") << QStringList{"probe", "Count=abc\ndef"} << "Count=abc\\ndef is not";
        // U+0085 and U+2028 also end a line for some readers, so they are escaped like \r and \t.
        // The name is echoed because no such property exists.
        QTest::newRow("controls in name") << QStringList{"probe", "Co\r\tunt\u0085\u2028=1"}
                                           << "no property 'Co\\r\\tunt\\u0085\\u2028'";
        QTest::newRow("line break in object") << QStringList{"a\nb"} << "unknown object 'a\\nb'";
        // Count=2 is valid and comes first, yet it must not be applied: all the arguments are
        // checked before the object is made.
        QTest::newRow("bad after good") << QStringList{"probe", "Count=2", "Flag=2"} << "Flag=2 is not true or false";
        QTest::newRow("unknown choice") << QStringList{"probe", "Kind=Third"} << "Kind=Third is not a kind";
        QTest::newRow("enum out of its list") << QStringList{"probe", "KindCombo=7"}
                                              << "quillometry-calc: probe: KindCombo 7 is not one of FIRST, SECOND";
        // 21 is one above the declared maximum of 20. The check happens without a Probe being
        // made, as the counter shows.
        QTest::newRow("outside the range") << QStringList{"probe", "Count=21"}
                                           << "quillometry-calc: probe: Count 21 is outside -5..20";
        // Twice does have a setter inside Probe, but it is declared as a result and gets a message
        // of its own, unlike the constant that is called read-only.
        QTest::newRow("a result") << QStringList{"probe", "Twice=3"}
                                  << "quillometry-calc: probe: Twice is a result, not an input";
        QTest::newRow("format without batch") << QStringList{"probe", "--format=csv"} << "--format applies to --batch";
    }
    // A typed number of a routine is checked against the range its model declares
    // under the same name, before anything is applied; a table takes JSON rows.
    void typedChoicesAreChecked_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // The chart's width and step are declared too: no nan, inf or overflowed float.
        QTest::newRow("width nan") << QStringList{"lql", "Width=nan"}
                                   << "quillometry-calc: lql: Width nan is outside 1..100000";
        QTest::newRow("width inf") << QStringList{"breastFibrosis", "Width=inf"}
                                   << "quillometry-calc: breastFibrosis: Width inf is outside 1..100000";
        QTest::newRow("step nan") << QStringList{"beir", "StepSize=nan"}
                                  << "quillometry-calc: beir: StepSize nan is outside 1..2147483647";
        QTest::newRow("target step inf") << QStringList{"beir", "TargetStepSize=inf"}
                                         << "quillometry-calc: beir: TargetStepSize inf is outside 1..2147483647";
        QTest::newRow("target width -inf") << QStringList{"beir", "TargetWidth=-inf"}
                                           << "quillometry-calc: beir: TargetWidth -inf is outside 1..100000";
        QTest::newRow("nomogram step 0") << QStringList{"vizoPostRtOral", "StepSize=0"}
                                         << "quillometry-calc: vizoPostRtOral: StepSize 0 is outside 1..2147483647";
        // 1e308 is a valid double but turns into infinity in a float, so it is refused while being
        // read, before any range is looked at.
        QTest::newRow("float overflow") << QStringList{"lql", "DosePerFraction=1e308"}
                                        << "quillometry-calc: DosePerFraction=1e308 is not a number (at most 3.4e38 "
                                           "in size)";
        // A moving bound's message names the input that breaks it, with a range
        // that holds a value.
        QTest::newRow("end beyond its variable") << QStringList{"lql", "End=150", "Start=140"}
                                                 << "quillometry-calc: lql: End 150 is outside 3..100";
        QTest::newRow("start beyond end") << QStringList{"lql", "End=100", "Start=140"}
                                          << "quillometry-calc: lql: Start 140 is outside 1..98";
        // The same pair as in the next row, Start 5 and End 4, in the other order. The input
        // written last is the one named: here Start with the limit 4 - 2 = 2, there End with the
        // limit 5 + 2 = 7.
        QTest::newRow("start raised past end") << QStringList{"lql", "End=4", "Start=5"}
                                               << "quillometry-calc: lql: Start 5 is outside 1..2";
        QTest::newRow("end below start") << QStringList{"lql", "Start=5", "End=4"}
                                         << "quillometry-calc: lql: End 4 is outside 7..100";
        // Every date the course derives stays one the tool reads back.
        QTest::newRow("start date") << QStringList{"lql", "StartDate=9999-12-31"}
                                    << "quillometry-calc: lql: StartDate 9999-12-31 is outside 1900-01-01..2199-12-31";
        QTest::newRow("outside") << QStringList{"dvh", "TD50=-1"} << "quillometry-calc: dvh: TD50 -1 is outside 0..300";
        QTest::newRow("not a number") << QStringList{"dvh", "Slope=steep"} << "quillometry-calc: Slope=steep is not a number";
        // This is valid JSON, but its items are numbers. The message has to ask for objects and
        // not just for an array.
        QTest::newRow("table not JSON") << QStringList{"dvh", "Tissues=[1,2]"}
                                        << "quillometry-calc: Tissues=[1,2] is not a JSON array of objects";
        // Each tissue entry's numbers are the declared inputs' (never used when refused).
        QTest::newRow("entry alpha/beta negative")
            << QStringList{"dvh", R"(Tissues=[{"structure":"Cord","alphaBeta":-5}])"}
            << "quillometry-calc: dvh: Tissues[0].alphaBeta -5 is outside 0.01..100";
        // The index counts from 0, so [1] is the second entry. The first entry has no td50 at all
        // and is accepted as it is.
        QTest::newRow("entry TD50 negative")
            << QStringList{"dvh", R"(Tissues=[{"structure":"Cord"},{"structure":"Lung","td50":-10}])"}
            << "quillometry-calc: dvh: Tissues[1].td50 -10 is outside 0..300";
        // The quotes round "abc" in the message show that the entry held a text, where a bare
        // value would look like a number that was typed wrongly.
        QTest::newRow("entry TD50 a text") << QStringList{"dvh", R"(Tissues=[{"structure":"Cord","td50":"abc"}])"}
                                           << "quillometry-calc: dvh: Tissues[0].td50 \"abc\" is not a number";
        QTest::newRow("entry not an object") << QStringList{"dvh", R"(Tissues=[[1]])"}
                                             << "quillometry-calc: Tissues=[[1]] is not a JSON array of objects";
    }
    void typedChoicesAreChecked()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QByteArray out, err;
        QCOMPARE(runCalc(calcObjects(), args, &out, &err), 2);
        QCOMPARE(out, QByteArray());
        // The whole message is compared, not a part of it as in badArgumentsApplyNothing, so a
        // change of any limit or wording in the models shows up here.
        QCOMPARE(QString::fromUtf8(err).trimmed(), message);
    }

    void badArgumentsApplyNothing()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        Probe::created = 0;
        const Run r = calc(args);
        QCOMPARE(r.status, 2);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
        // Zero constructions is a stronger proof than unchanged values: nothing can have been
        // applied, since there was nothing to apply it to.
        QCOMPARE(Probe::created, 0);
    }

    // A plan's files through the tool: read and computed where needed, a plan
    // sum given as a list, and a file that cannot be used refused in one line
    // naming it (exit 2), or, in a batch, its row (exit 1).
    //
    // The phantom: a cylinder of radius 10 mm contoured on 15 planes 2 mm apart
    // (z 0..28 mm, so 30 mm high from -1 to 29 mm by the half-spacing end rule)
    // in the dose D = 10 Gy + z Gy/mm: volume pi 10² 30 mm³ = 9.42478 cm³, mean
    // dose that of its middle z = 14 mm, 24 Gy, maximum 39 Gy at its top.
    void dvhPlanFiles()
    {
        QTemporaryDir dir;
        phantom::Grid g;
        // The grid runs from -15 to 45 mm in x and y and from -6 to 34 mm in z. The cylinder, -9.5
        // to 10.5 mm in x and -1 to 29 mm in z, lies wholly inside, so no part of it is without
        // dose.
        g.nx = g.ny = 31;
        g.nz = 21;
        g.x0 = g.y0 = -15;
        g.z0 = -6;
        g.dx = g.dy = g.dz = 2;
        g.dose = [](double, double, double z) { return 10 + z; };
        // Copied after the geometry is set, so both parts lie on the same points and their sum, 2
        // x 0.5 x (10 + z), is the full dose again.
        phantom::Grid half = g;
        half.dose = [](double, double, double z) { return 0.5 * (10 + z); };
        phantom::Structure cylinder{1, QStringLiteral("Cylinder"), {}, {}};
        // k runs from 0 to 14, which puts the planes at z = 0, 2, ... 28 mm. The centre (0.5,
        // -0.5) lies off the grid points, which are at odd millimetres.
        for (int k = 0; k < 15; ++k)
            cylinder.contours.push_back({2.0 * k, phantom::circle(0.5, -0.5, 10)});
        const auto save = [&](const char *name, const QByteArray &bytes) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
            return file.fileName();
        };
        const QString dose = save("RD.dcm", phantom::doseFile(g));
        const QString partA = save("RD-a.dcm", phantom::doseFile(half));
        // Changed after the first part was saved, so the two parts are separate instances with
        // equal doses and not one file given twice.
        half.uid = QStringLiteral("1.2.826.0.1.3680043.2.1143.77.8");
        const QString partB = save("RD-b.dcm", phantom::doseFile(half));
        const QString structures = save("RS.dcm", phantom::structureSetFile({cylinder}));
        // The volume rises from 50 to 60 % as the dose grows, which a cumulative histogram cannot
        // do.
        const QString bad = save("bad.csv", "structure,dose_gy,volume_percent\nCord,0,50\nCord,10,60\n");
        const QStringList get{"ConversionCombo=PHYSICAL", "--get", "Volume,MeanDose,MaxDose,DvhSource,FileError"};
        const QString rs = QStringLiteral("StructureSetFile=") + structures;

        // Three ways to give the same dose: one file, two halves joined by a comma, and the two
        // halves as a JSON list. All three must lead to the same figures.
        for (const QString &files : {dose, partA + QLatin1Char(',') + partB,
                                     QStringLiteral("[\"%1\",\"%2\"]").arg(partA, partB)}) {
            QByteArray out, err;
            QCOMPARE(runCalc(calcObjects(), QStringList{"dvh", QStringLiteral("File=") + files, rs} + get, &out, &err), 0);
            const QJsonObject o = QJsonDocument::fromJson(out).object();
            QVERIFY2(std::abs(o.value("Volume").toDouble() - 9.42478) < 0.01, out.constData());
            QVERIFY2(std::abs(o.value("MeanDose").toDouble() - 24) < 0.02, out.constData());
            QVERIFY2(std::abs(o.value("MaxDose").toDouble() - 39) < 0.02, out.constData());
            QCOMPARE(o.value("DvhSource").toString(), QStringLiteral("computed from the dose grid"));
            QCOMPARE(o.value("FileError").toString(), QString());
        }

        const QString missing = dir.filePath(QStringLiteral("none.dcm"));
        const std::pair<QStringList, QString> refusals[] = {
            {{QStringLiteral("File=") + dose},
             QStringLiteral("quillometry-calc: dvh: RD.dcm: no DVH Sequence (3004,0050), so the histograms are computed "
                            "from the dose grid and the contours: the plan's RT Structure Set is needed (open it as the "
                            "structure set)\n")},
            {{QStringLiteral("File=") + missing, rs}, QStringLiteral("quillometry-calc: dvh: none.dcm: cannot be read (no such file)\n")},
            {{QStringLiteral("File=") + bad}, QStringLiteral("quillometry-calc: dvh: bad.csv: ")},
            {{QStringLiteral("File=") + dose, QStringLiteral("StructureSetFile=") + bad}, QStringLiteral("quillometry-calc: dvh: bad.csv: ")},
        };
        // The messages are compared by their start, because for bad.csv only the file's name is
        // fixed here and the reason after it is left open.
        for (const auto &[args, message] : refusals) {
            QByteArray out, err;
            QCOMPARE(runCalc(calcObjects(), QStringList{"dvh"} + args + get, &out, &err), 2);
            QCOMPARE(out, QByteArray());
            QVERIFY2(QString::fromUtf8(err).startsWith(message), err.constData());
            QCOMPARE(err.count('\n'), 1);
        }

        // A batch: every row that names a refused file gets its reason and no figure.
        const QByteArray table = "File,StructureSetFile\n" + dose.toUtf8() + "," + structures.toUtf8() + "\n"
                                 + dose.toUtf8() + ",\n" + missing.toUtf8() + "," + structures.toUtf8() + "\n"
                                 + dose.toUtf8() + "," + structures.toUtf8() + "\n";
        QByteArray out, err;
        // Two of the four rows cannot be computed, so the status is 1 and there are five lines
        // with the header.
        QCOMPARE(runCalc(calcObjects(), {"dvh", "--batch", "-", "--get", "Volume,DvhSource"}, &out, &err, table), 1);
        const QList<QByteArray> lines = out.trimmed().split('\n');
        QCOMPARE(lines.size(), 5);
        QVERIFY2(lines.at(1).contains(",computed from the dose grid,") && lines.at(1).endsWith(","), lines.at(1).constData());
        // This message contains commas, so its cell must be quoted. The one in the next row has
        // none and is expected without quotes.
        QVERIFY2(lines.at(2).endsWith(",,,\"row 2: dvh: RD.dcm: no DVH Sequence (3004,0050), so the histograms are computed "
                                      "from the dose grid and the contours: the plan's RT Structure Set is needed (open it "
                                      "as the structure set)\""),
                 lines.at(2).constData());
        QVERIFY2(lines.at(3).endsWith(",,,row 3: dvh: none.dcm: cannot be read (no such file)"), lines.at(3).constData());
        // Row 4 repeats row 1 after two failures. Equal lines show that nothing of the refused
        // rows is carried over.
        QCOMPARE(lines.at(4), lines.at(1));
    }

    // Doses in percent of a dose the file does not state: refused with one line
    // until ReferenceDoseGy is given, then read at it. The RT Dose of
    // dvhPlanFiles stored RELATIVE as (10 + z) / 50 at a reference of 50 Gy is the
    // same dose, so the same figures (mean 24 Gy, max 39 Gy).
    void dvhReferenceDose()
    {
        QTemporaryDir dir;
        const auto save = [&](const char *name, const QByteArray &bytes) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
            return file.fileName();
        };
        // The volume falls in a straight line from 100 % at dose 0 to 0 at dose 100 %, so the mean
        // is 50 % and the maximum 100 % of the reference dose.
        const QString brainlab =
            save("bl.txt", "Dose\tPTV_1\t\n[%] 43.750\t[%] 0.331\t\n0.000\t100.000\t\n50.000\t50.000\t\n100.000\t0.000\t\n");
        phantom::Grid g;
        g.nx = g.ny = 31;
        g.nz = 21;
        g.x0 = g.y0 = -15;
        g.z0 = -6;
        g.dx = g.dy = g.dz = 2;
        g.units = "RELATIVE";
        // At the middle, z = 14 mm, this is 24 / 50 = 0.48, and at the top 39 / 50 = 0.78.
        // Multiplied by the 50 Gy given below they are 24 and 39 Gy again.
        g.dose = [](double, double, double z) { return (10 + z) / 50; };
        phantom::Structure cylinder{1, QStringLiteral("Cylinder"), {}, {}};
        for (int k = 0; k < 15; ++k)
            cylinder.contours.push_back({2.0 * k, phantom::circle(0.5, -0.5, 10)});
        const QString dose = save("RD.dcm", phantom::doseFile(g));
        const QString rs = QStringLiteral("StructureSetFile=") + save("RS.dcm", phantom::structureSetFile({cylinder}));
        const QStringList get{"ConversionCombo=PHYSICAL", "--get", "MeanDose,MaxDose"};
        // The first two have no reference dose at all. The third gives one that is outside its
        // range, so a number alone does not lift the refusal.
        const std::pair<QStringList, QString> refusals[] = {
            {{QStringLiteral("File=") + brainlab}, QStringLiteral("the dose of 100 % in Gy is needed\n")},
            {{QStringLiteral("File=") + dose, rs}, QStringLiteral("the dose of 100 % in Gy is needed (the reference dose)\n")},
            {{QStringLiteral("File=") + brainlab, QStringLiteral("ReferenceDoseGy=-1")}, QStringLiteral("outside 0..300\n")},
        };
        for (const auto &[args, message] : refusals) {
            QByteArray out, err;
            QCOMPARE(runCalc(calcObjects(), QStringList{"dvh"} + args + get, &out, &err), 2);
            QCOMPARE(out, QByteArray());
            QVERIFY2(QString::fromUtf8(err).endsWith(message), err.constData());
            QCOMPARE(err.count('\n'), 1);
        }
        // With 20 Gy as 100 %, the text file's mean of 50 % becomes 10 Gy and its maximum 20 Gy.
        const std::tuple<QStringList, double, double> reads[] = {
            {{QStringLiteral("File=") + brainlab, QStringLiteral("ReferenceDoseGy=20")}, 10, 20},
            {{QStringLiteral("File=") + dose, rs, QStringLiteral("ReferenceDoseGy=50")}, 24, 39},
        };
        for (const auto &[args, mean, max] : reads) {
            QByteArray out, err;
            QCOMPARE(runCalc(calcObjects(), QStringList{"dvh"} + args + get, &out, &err), 0);
            const QJsonObject o = QJsonDocument::fromJson(out).object();
            QVERIFY2(std::abs(o.value("MeanDose").toDouble() - mean) < 0.02, out.constData());
            QVERIFY2(std::abs(o.value("MaxDose").toDouble() - max) < 0.02, out.constData());
        }
    }

    // --get Constraints in a CSV batch: one column per constraint and field,
    // Constraints.<id>.<structure>.<field>, the same for every row; a row without
    // a constraint leaves its cells empty, a risk point's passed reads n/a. The
    // cord falls linearly from 10 cm³ at 0 Gy to 0 at 30.2 Gy: D0.035cc =
    // 30.2 (1 - 0.035 / 10) = 30.0943 Gy, above TG-101's 5-fraction 30 Gy (T021);
    // at 30 fractions of 2 Gy QUANTEC's cord rows are risk points (Q13 Dmax 50 Gy).
    void dvhConstraintColumns()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sbrt.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const char *const block = "Dose [cGy]  Relative dose [%]  Ratio of Total Structure Volume [%]\n";
        // The doses are in cGy: 3020 is the 30.2 Gy where the cord's volume reaches 0, and 3500 is
        // a prescription of 35 Gy. \xc2\xb3 is the UTF-8 form of the superscript 3.
        file.write(QByteArray("Patient Name         : Phantom, Test\nPlan: SBRT\nPrescribed dose [cGy]: 3500\n\n")
                   + "Structure: SC\nVolume [cm\xc2\xb3]: 10\n\n" + block + "0 0 100\n3020 86.3 0\n\n"
                   + "Structure: PTV\nVolume [cm\xc2\xb3]: 20\n\n" + block + "0 0 100\n3600 102.9 0\n");
        file.close();
        // The first two rows read the same file and differ in schedule, 35 Gy in 5 fractions and
        // 60 Gy in 30, so different constraints apply to them. The third names a file that does
        // not exist and makes the status 1.
        const QByteArray table = "File,Fractions,PrescriptionDose,ConstraintCombo\n" + path.toUtf8() + ",5,35,OWN\n"
                                 + path.toUtf8() + ",30,60,OWN\n" + dir.filePath("none.txt").toUtf8() + ",5,35,OWN\n";
        QByteArray out, err;
        QCOMPARE(runCalc(calcObjects(), {"dvh", "--batch", "-", "--get", "Constraints"}, &out, &err, table), 1);
        QBuffer buffer(&out);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        // Read back with the csv reader because cells may be quoted; cutting the lines at commas
        // would miscount them.
        csv::Reader reader(&buffer);
        std::vector<QStringList> rows;
        // The loop ends at anything that is not a record, whether the end or a failure. The row
        // count checked next tells the two apart.
        for (QStringList cells; reader.next(&cells) == csv::Reader::Record;)
            rows.push_back(cells);
        QCOMPARE(int(rows.size()), 4);
        const QStringList &header = rows.front();
        for (const QStringList &row : rows)
            QCOMPARE(row.size(), header.size());
        QCOMPARE(header.mid(0, 4), (QStringList{"File", "Fractions", "PrescriptionDose", "ConstraintCombo"}));
        QCOMPARE(header.last(), QStringLiteral("error"));
        // The list itself must not get a column as well: its fields replace it.
        QVERIFY(!header.contains(QStringLiteral("Constraints")));
        // An unknown column gives a text that names it, so a failed comparison says which column
        // was missing instead of stopping at an invalid index.
        const auto cell = [&](size_t row, const char *column) {
            const int i = header.indexOf(QString::fromLatin1(column));
            return i < 0 ? QStringLiteral("(no column %1)").arg(QString::fromLatin1(column)) : rows[row].at(i);
        };
        QVERIFY(std::abs(cell(1, "Constraints.T021.SC.value").toDouble() - 30.0943) < 1e-9);
        QCOMPARE(cell(1, "Constraints.T021.SC.limit"), QStringLiteral("30"));
        // The margin is the limit minus the value, 30 - 30.0943 = -0.0943, so adding 0.0943 must
        // give about 0. It is negative because the constraint is exceeded.
        QVERIFY(std::abs(cell(1, "Constraints.T021.SC.margin").toDouble() + 0.0943) < 1e-9);
        QCOMPARE(cell(1, "Constraints.T021.SC.passed"), QStringLiteral("false"));
        QCOMPARE(cell(1, "Constraints.T021.SC.status"), QStringLiteral("failed"));
        // Q13 has its column because row 2 uses it. In this row of 5 fractions it does not apply,
        // so the cell is empty and not "n/a".
        QCOMPARE(cell(1, "Constraints.Q13.SC.passed"), QString());
        QCOMPARE(cell(2, "Constraints.T021.SC.value"), QString());
        QCOMPARE(cell(2, "Constraints.Q13.SC.limit"), QStringLiteral("50"));
        QCOMPARE(cell(2, "Constraints.Q13.SC.passed"), QStringLiteral("n/a"));
        QCOMPARE(cell(2, "Constraints.Q13.SC.status"), QStringLiteral("risk point"));
        QCOMPARE(cell(3, "Constraints.T021.SC.value"), QString());
        QVERIFY(cell(3, "error").contains(QStringLiteral("none.txt: cannot be read")));
        // One object per line keeps the list whole.
        QCOMPARE(runCalc(calcObjects(), {"dvh", "--batch", "-", "--format", "jsonl", "--get", "Constraints"}, &out, &err,
                         table),
                 1);
        // The first line is the 5-fraction case. Its Constraints value is one JSON array and is
        // not spread over keys as in the CSV form.
        QVERIFY(QJsonDocument::fromJson(out.split('\n').first()).object().value("Constraints").isArray());
    }
};

// Starts the tests without a GUI application, so no display is needed. The include after it brings
// in the generated meta-object code, which is needed here because Probe and TestCalc are declared
// in a source file and not in a header.
QTEST_GUILESS_MAIN(TestCalc)
#include "tst_calc.moc"
