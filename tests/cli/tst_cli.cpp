// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/declared.h"
#include "models/beir/beirenum.h"
#include "models/catalogue/registry.h"
#include "models/lql/lql.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// quillometry-calc as a separate process: exit status, streams, and every
// published object printing its defaults.
class TestCli : public QObject
{
    Q_OBJECT

    struct Result
    {
        // QProcess gives a meaningful exit code only once the program has ended by itself. The
        // tests expect 0 for a request that was answered and 2 for one that was refused.
        int status;
        QByteArray out;
        QByteArray err;
    };

    // Runs the tool once and blocks until it ends, for at most 60 s. The arguments go over as a
    // list with no shell between, so text such as App=#000000 or RiskBoost,RiskNoBoost arrives
    // whole and needs no quoting.
    static Result calc(const QStringList &args)
    {
        // QProcess keeps the two output channels apart by default, which lets the tests require
        // that one is empty while the other holds the answer.
        QProcess process;
        process.start(QStringLiteral(QM_CALC_PATH), args);
        // No event loop runs here, so this call does the waiting and also collects what the child
        // writes meanwhile. Reading the streams before it returned could give only part of the
        // output.
        process.waitForFinished(60000);
        return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
    }

private slots:
    // A named pipe beside a table, named as its label (or as a table, or as
    // the batch file), never blocks the tool: each is refused with a note
    // naming it, and the run goes on. The process is killed after 20 s, so a
    // fault fails the test instead of hanging it.
    void namedPipesDoNotBlockTheTool()
    {
        // Removed with everything in it, the pipes included, when the slot returns, also after a
        // failed check.
        QTemporaryDir dir;
        // Fourteen columns, matched by the age and thirteen constants in each row below. The rates
        // are the same at every age, because this test looks at file handling and not at a figure.
        QByteArray table = "age,SOLID,STOMACH,COLON,LIVER,LUNG,BREAST,PROSTATE,UTERUS,OVARY,BLADDER,OTHER,THYROID,"
                           "LEUKEMIA\n";
        // Ages run from 0 to 100 inclusive, giving 101 rows under the header.
        for (int age = 0; age <= 100; ++age)
            table += QByteArray::number(age) + ",5,1,1,1,1,0,1,0,0,1,1,1,1\n";
        // The one regular file in the directory. It gives the population directory a readable
        // table beside the two pipes.
        QFile csv(dir.filePath(QStringLiteral("usa_mortality_male.csv")));
        // Comparing the byte count with the table's size makes a short write fail here instead of
        // showing up later as an odd result from the tool.
        QVERIFY(csv.open(QIODevice::WriteOnly) && csv.write(table) == table.size());
        // Closing flushes the buffered rows to disk, which has to happen before another process
        // reads the file.
        csv.close();
        // Shares its stem with the regular table above, so it stands where that table's label
        // would be.
        const QString label = dir.filePath(QStringLiteral("usa_mortality_male.label"));
        const QString pipeTable = dir.filePath(QStringLiteral("usa_mortality_female.csv"));
        const QString cases = dir.filePath(QStringLiteral("cases.csv"));
        // Opening a pipe for plain reading waits until some process opens it for writing. Nothing
        // here ever does, so a tool that simply opened one of these would hang.
        for (const QString &fifo : {label, pipeTable, cases})
            QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);

        // calc() is not used because this test needs its own shorter limit and has to know whether
        // the process ended at all.
        QProcess process;
        process.start(QStringLiteral(QM_CALC_PATH), {"beir", "--population", dir.path(), "--get", "Age"});
        // The outcome is kept in a variable so that the process can be killed first. A failing
        // QVERIFY2 returns from the slot at once and would skip any clean-up placed after it.
        const bool finished = process.waitForFinished(20000);
        if (!finished)
            process.kill();
        QVERIFY2(finished, "quillometry-calc blocked on a named pipe");
        // Refusing both pipes still counts as success, since the directory is only a source of
        // tables and the request itself can be answered.
        QCOMPARE(process.exitCode(), 0);
        const QString err = QString::fromUtf8(process.readAllStandardError());
        // Each pipe must be named by its full path, so a single general message would not satisfy
        // this check and the next one.
        QVERIFY2(err.contains(label + QStringLiteral(": is a named pipe (FIFO), not a regular file")), qPrintable(err));
        QVERIFY2(err.contains(pipeTable + QStringLiteral(": is a named pipe (FIFO), not a regular file")),
                 qPrintable(err));

        // The same QProcess can be started again because the first run is known to have finished
        // by this point.
        process.start(QStringLiteral(QM_CALC_PATH), {"lql", "--batch", cases});
        const bool batchFinished = process.waitForFinished(20000);
        if (!batchFinished)
            process.kill();
        QVERIFY2(batchFinished, "quillometry-calc blocked on a named pipe as its batch");
        // Here the pipe is the request itself, so the run is refused with 2, unlike the population
        // directory, where a pipe costs only a note.
        QCOMPARE(process.exitCode(), 2);
        QVERIFY(process.readAllStandardOutput().isEmpty());
        const QString batchErr = QString::fromUtf8(process.readAllStandardError());
        // startsWith requires this message to come first on standard error, with the program and
        // the option named before the path.
        QVERIFY2(batchErr.startsWith(QStringLiteral("quillometry-calc: --batch ") + cases
                                     + QStringLiteral(": is a named pipe (FIFO), not a regular file")),
                 qPrintable(batchErr));
    }

    void everyObjectPrintsItsDefaultsAsJson()
    {
        // The names come from the tool's own list, so an object added to it is covered here
        // without a change to this test.
        const Result list = calc({"--list"});
        QCOMPARE(list.status, 0);
        // Without trimmed() the final newline would yield an empty last name, which the loop would
        // then pass to the tool as an object.
        const QList<QByteArray> names = list.out.trimmed().split('\n');
        // Splitting empty output still gives one empty name, so this check also catches a list
        // that printed nothing.
        QVERIFY(names.contains("theme"));
        for (const QByteArray &name : names) {
            // A fresh process for each object, so no state carries over from one to the next. With
            // no further arguments the tool prints the whole object.
            const Result r = calc({QString::fromLatin1(name)});
            QCOMPARE(r.status, 0);
            QJsonParseError error;
            const QJsonDocument doc = QJsonDocument::fromJson(r.out, &error);
            QVERIFY2(error.error == QJsonParseError::NoError, name + ": " + error.errorString().toUtf8());
            // object() is also empty when the document holds an array, so this rejects valid JSON
            // of the wrong shape as well as an object without properties.
            QVERIFY2(!doc.object().isEmpty(), name.constData());
        }
    }

    void badArgumentExitsWithTwoAndOneLine()
    {
        const Result r = calc({"theme", "App=#000000"});
        QCOMPARE(r.status, 2);
        QVERIFY(r.out.isEmpty());
        // The whole stream is compared, so any extra line, such as a usage text, would fail.
        QCOMPARE(r.err, QByteArray("quillometry-calc: App is read-only\n"));
    }

    void getPrintsOnlyTheNamedProperties()
    {
        const Result r = calc({"theme", "--get", "App"});
        QCOMPARE(r.status, 0);
        // Compared byte for byte, which fixes the two-space indent and the closing newline as well
        // as the value. Parsing the JSON would hide a change in layout.
        QCOMPARE(r.out, QByteArray("{\n  \"App\": \"#1D232A\"\n}\n"));
    }

    // The tool offers the registry's objects, by context name without the
    // underscore, in start-up order; every calculator among them.
    void listIsTheRegistry()
    {
        QList<QByteArray> expected;
        for (const qm::Registered &entry : qm::registry()) {
            // Reads as an implication: an entry in the catalogue must also be in the tool. Entries
            // outside the catalogue may be left out of the tool, and the next check skips those.
            QVERIFY2(entry.inTool || !entry.catalogue, entry.contextName);
            // The + 1 moves the character pointer past the leading underscore before the
            // QByteArray is built; it appends nothing.
            if (entry.inTool)
                expected << QByteArray(entry.contextName + 1);
        }
        // Lists are compared element by element, so a different order fails just as a missing name
        // does.
        QCOMPARE(calc({QStringLiteral("--list")}).out.trimmed().split('\n'), expected);
    }

    // --describe prints what the window's tiles read: each declared result of
    // the object's model, with its label, unit and decimals; every calculator
    // declares some, and a refused form prints the usage alone.
    void describeIsTheResultDeclarations()
    {
        for (const qm::Registered &entry : qm::registry()) {
            if (!entry.inTool)
                continue;
            const Result r = calc({QString::fromLatin1(entry.contextName + 1), QStringLiteral("--describe")});
            // Objects outside the catalogue are asked too: --describe must succeed for them even
            // when they declare no results.
            QCOMPARE(r.status, 0);
            QVERIFY(r.err.isEmpty());
            QByteArray expected;
            // The qm:: prefix matters, since plain Result inside this class means the struct that
            // calc() returns. The tab after each field keeps neighbours apart, so "ab" and "c"
            // cannot pass for "a" and "bc".
            for (const qm::Result &result : qm::declaredResults(entry.metaObject))
                expected += QByteArray(result.name) + '\t' + result.label + '\t' + result.unit + '\t';
            QList<QByteArray> lines = r.out.split('\n');
            // Output ending in a newline splits into its lines plus one empty piece, which is
            // taken off here. An object with no results prints nothing, splits into a single empty
            // piece and leaves no lines at all.
            QCOMPARE(lines.takeLast(), QByteArray());
            QByteArray shown;
            for (const QByteArray &line : lines) {
                const QList<QByteArray> fields = line.split('\t');
                // Five fields per line, of which the first three are compared with the
                // declarations. The size check also guards the at() calls below, which need those
                // indexes to exist.
                QCOMPARE(fields.size(), 5);
                shown += fields.at(0) + '\t' + fields.at(1) + '\t' + fields.at(2) + '\t';
            }
            // Both sides are joined in order, so this one comparison covers the number of results
            // and their sequence as well as their text.
            QCOMPARE(shown, expected);
            if (entry.catalogue)
                QVERIFY2(!lines.isEmpty(), entry.contextName);
        }
        const Result lql = calc({QStringLiteral("lql"), QStringLiteral("--describe")});
        // The leading newline ties the name to the start of a line, so a longer name ending in
        // Fractions would not match. The decimals field is text: 0 here, "up to 3" in the next
        // check.
        QVERIFY(lql.out.contains("\nFractions\t# Fractions\tF\t0\t"));
        QVERIFY(lql.out.startsWith("NormBed\tBED (OAR)\tGy_{$NormAlphaBeta}\tup to 3\t"));
        // A valid assignment is used on purpose: it is the combination with --describe that is
        // refused.
        const Result more = calc({QStringLiteral("lql"), QStringLiteral("--describe"), QStringLiteral("Fractions=3")});
        QCOMPARE(more.status, 2);
        QVERIFY(more.out.isEmpty());
        QVERIFY(more.err.startsWith("usage: quillometry-calc"));
    }

    void oralCavityDefaults()
    {
        const Result r = calc({QStringLiteral("vizoPostRtOral")});
        QCOMPARE(r.status, 0);
        QVERIFY(r.err.isEmpty());
        const QJsonObject json = QJsonDocument::fromJson(r.out).object();
        QCOMPARE(json.value(QStringLiteral("MedianSurvivalSurgeryAlone")).toDouble(), 32.0);
        QCOMPARE(json.value(QStringLiteral("MedianSurvivalSurgeryRadiation")).toDouble(), 44.0);
        // The months chart, 0 to its largest End of 60.
        QCOMPARE(json.value(QStringLiteral("End")).toInt(), 60);
        // toArray() gives an empty array for anything that is not one, so a chart printed in
        // another form fails here too.
        QCOMPARE(json.value(QStringLiteral("ChartData1")).toArray().size(), 8);
    }

    void enumWrittenByNameRunsTheWiring()
    {
        const Result r = calc({QStringLiteral("vizoCondSurvNeck"), QStringLiteral("RaceCombo=OTHER"),
                               QStringLiteral("--get"), QStringLiteral("RaceCombo,ConditionalSurvival")});
        QCOMPARE(r.status, 0);
        const QJsonObject json = QJsonDocument::fromJson(r.out).object();
        // The name is accepted on input, but the value is printed as the enumerator's number, here
        // 4 for OTHER.
        QCOMPARE(json.value(QStringLiteral("RaceCombo")).toInt(), 4);
        // OTHER, not WHITE's 71.12807 or ASIAN's 74.66151.
        QCOMPARE(json.value(QStringLiteral("ConditionalSurvival")).toDouble(), 93.114784);
    }

    void modelErrorLinesReachStandardError()
    {
        // The Swiss target population holds no cancer-mortality table: the
        // model says so on standard error and the figure is NaN.
        const Result r = calc({QStringLiteral("beir"), QStringLiteral("Country=SWISS"), QStringLiteral("--get"),
                               QStringLiteral("RiskOrRatePoint")});
        // A figure that cannot be computed is not a refused request: the message goes to standard
        // error and the exit status stays 0.
        QCOMPARE(r.status, 0);
        QVERIFY2(r.err.startsWith("risk(): target-population mortality not available\n"), r.err.constData());
        // JSON has no NaN, so the tool writes the string "nan". toString() on a real number gives
        // an empty string, so a figure here would fail.
        QCOMPARE(QJsonDocument::fromJson(r.out).object().value(QStringLiteral("RiskOrRatePoint")).toString(),
                 QStringLiteral("nan"));
    }

    // A value the model would only complain about is refused before it gets there.
    void anEnumOutsideItsListIsRefused()
    {
        const Result r = calc({QStringLiteral("vizoPostRtOral"), QStringLiteral("SmokerCombo=7")});
        QCOMPARE(r.status, 2);
        QVERIFY(r.out.isEmpty());
        // The message names the object, the property and the rejected number, then the accepted
        // names, so a change to that enum's list needs a change here.
        QCOMPARE(r.err, QByteArray("quillometry-calc: vizoPostRtOral: SmokerCombo 7 is not one of YES, NO, UNKNOWN\n"));
    }

    void breastFibrosisDefaults()
    {
        const Result r = calc({QStringLiteral("breastFibrosis"), QStringLiteral("--get"),
                               QStringLiteral("RiskBoost,RiskNoBoost")});
        QCOMPARE(r.status, 0);
        const QJsonObject json = QJsonDocument::fromJson(r.out).object();
        // The expected figures are given to two decimals, so the margin is one unit in the last of
        // them: any value between 31.63 and 31.65 passes.
        QVERIFY(qAbs(json.value(QStringLiteral("RiskBoost")).toDouble() - 31.64) < 0.01);
        QVERIFY(qAbs(json.value(QStringLiteral("RiskNoBoost")).toDouble() - 6.11) < 0.01);
    }

    // ERR and EAR need no population table, so at the defaults they are figures, never
    // "nan"; the default lifetime risk of solid cancer needs the unshipped mortality table.
    void beirModelsWithoutPopulationTables_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<double>("point");
        // Worked in single precision and then widened: 0.23 x 0.015 / 1.5 = 0.0023 for ERR, and 11
        // x 0.015 / 1.5 = 0.11 for EAR in the next row.
        QTest::newRow("ERR") << QStringLiteral("ERR") << double(0.23f * 0.015f / 1.5f);
        QTest::newRow("EAR") << QStringLiteral("EAR") << double(11 * 0.015f / 1.5f);
    }

    void beirModelsWithoutPopulationTables()
    {
        // Runs once for each row of the _data slot. The names fetched must match the columns added
        // there.
        QFETCH(QString, method);
        QFETCH(double, point);
        const Result r = calc({QStringLiteral("beir"), QStringLiteral("Method=") + method, QStringLiteral("--get"),
                               QStringLiteral("Dose,RiskOrRateLow,RiskOrRatePoint,RiskOrRateHigh,RiskOrRateLowList,"
                                              "RiskOrRatePointList,RiskOrRateHighList")});
        QCOMPARE(r.status, 0);
        const QJsonObject json = QJsonDocument::fromJson(r.out).object();
        // Fixes the default dose that the expected points were worked out with, so a changed
        // default fails here first and explains the later mismatch.
        QCOMPARE(json.value(QStringLiteral("Dose")).toDouble(), 0.015);
        for (const char *bound : {"Low", "Point", "High"}) {
            // The property name is put together from the bound: "Low" gives RiskOrRateLow and,
            // with the suffix added below, RiskOrRateLowList.
            const QJsonValue value = json.value(QStringLiteral("RiskOrRate") + QLatin1String(bound));
            // isDouble() is what turns away the string "nan"; the sign check then rules out zero
            // and negative figures.
            QVERIFY2(value.isDouble() && value.toDouble() > 0, bound);
            const QJsonArray list = json.value(QStringLiteral("RiskOrRate") + QLatin1String(bound) + QStringLiteral("List")).toArray();
            // Needed before the loop, which would pass without checking anything on an empty list.
            QVERIFY(!list.isEmpty());
            for (const QJsonValue &v : list)
                QVERIFY2(v.isDouble(), bound);
        }
        // The margin is relative, one part in a million of the expected point: about 2.3e-9 for
        // ERR and 1.1e-7 for EAR. That leaves room for single-precision rounding.
        QVERIFY(qAbs(json.value(QStringLiteral("RiskOrRatePoint")).toDouble() - point) <= 1e-6 * point);

        // The counterpart: the same property with the method left at its default, which does need
        // the table, so the answer turns into "nan" with a reason on standard error.
        const Result lar = calc({QStringLiteral("beir"), QStringLiteral("Country=SWISS"), QStringLiteral("--get"),
                                 QStringLiteral("RiskOrRatePoint")});
        QCOMPARE(QJsonDocument::fromJson(lar.out).object().value(QStringLiteral("RiskOrRatePoint")).toString(),
                 QStringLiteral("nan"));
        QVERIFY(lar.err.contains("risk(): target-population mortality not available\n"));
    }

    // The US tables carry cancer mortality: the default solid-cancer lifetime risk is a
    // number there, inside its limits, and so is its chart; the Swiss tables say why not.
    void beirSolidLifetimeRiskOnUsTables_data()
    {
        // Both sexes are run because each has a mortality table of its own.
        QTest::addColumn<QString>("sex");
        QTest::newRow("male") << QStringLiteral("MALE");
        QTest::newRow("female") << QStringLiteral("FEMALE");
    }

    void beirSolidLifetimeRiskOnUsTables()
    {
        QFETCH(QString, sex);
        const Result r = calc({QStringLiteral("beir"), QStringLiteral("Country=USA"), QStringLiteral("Sex=") + sex,
                               QStringLiteral("--get"),
                               QStringLiteral("Cancer,Method,RiskOrRateLow,RiskOrRatePoint,RiskOrRateHigh,"
                                              "RiskOrRatePointList,RiskOrRateNote")});
        QCOMPARE(r.status, 0);
        const QJsonObject json = QJsonDocument::fromJson(r.out).object();
        // The fallback of -1 keeps a missing property from passing as an enumerator with the value
        // 0. This check and the next confirm that the defaults are the case the test is about.
        QCOMPARE(json.value(QStringLiteral("Cancer")).toInt(-1), int(BeirEnum::SOLID));
        QCOMPARE(json.value(QStringLiteral("Method")).toInt(-1), int(BeirEnum::LAR));
        const QJsonValue low = json.value(QStringLiteral("RiskOrRateLow"));
        const QJsonValue point = json.value(QStringLiteral("RiskOrRatePoint"));
        const QJsonValue high = json.value(QStringLiteral("RiskOrRateHigh"));
        QVERIFY2(low.isDouble() && point.isDouble() && high.isDouble(), r.out.constData());
        QVERIFY(point.toDouble() > 0);
        QVERIFY(low.toDouble() <= point.toDouble() && point.toDouble() <= high.toDouble());
        for (const QJsonValue &v : json.value(QStringLiteral("RiskOrRatePointList")).toArray())
            QVERIFY(v.isDouble());
        QCOMPARE(json.value(QStringLiteral("RiskOrRateNote")).toString(), QString());

        // The same request for the Swiss population, where the reason has to reach the note
        // property and not just standard error.
        const Result swiss = calc({QStringLiteral("beir"), QStringLiteral("Country=SWISS"), QStringLiteral("Sex=") + sex,
                                   QStringLiteral("--get"),
                                   QStringLiteral("RiskOrRateNote,RiskOrRateUsaComputes")});
        const QJsonObject note = QJsonDocument::fromJson(swiss.out).object();
        QVERIFY(note.value(QStringLiteral("RiskOrRateNote")).toString().contains(QStringLiteral("cancer-mortality table")));
        // toBool() gives false for a missing key, so true has to have been printed.
        QCOMPARE(note.value(QStringLiteral("RiskOrRateUsaComputes")).toBool(), true);
    }

    // Ten fractions of 3 Gy from Monday 5 January 2026: every readable
    // property, with the course and the prescription's BEDs worked out by hand.
    void lqlPrintsEveryProperty()
    {
        const Result r = calc({QStringLiteral("lql"), QStringLiteral("DosePerFraction=3"), QStringLiteral("Fractions=10"),
                               QStringLiteral("StartDate=2026-01-05")});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QJsonParseError error;
        const QJsonObject json = QJsonDocument::fromJson(r.out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        // Subtracting propertyOffset() leaves the properties Lql declares itself, without
        // inherited ones such as objectName. A property added to the class must therefore be
        // printed too, with no number to update here.
        QCOMPARE(json.size(), Lql::staticMetaObject.propertyCount() - Lql::staticMetaObject.propertyOffset());
        QCOMPARE(json.value(QStringLiteral("NormalModel")).toString(), QStringLiteral("NormalModel"));
        // Ten weekdays from Monday the 5th end on Friday the 16th. Counting both ends and the
        // weekend between gives 12 days, of which 10 are irradiated.
        QCOMPARE(json.value(QStringLiteral("EndDate")).toString(), QStringLiteral("2026-01-16"));
        QCOMPARE(json.value(QStringLiteral("Days")).toInt(), 12);
        QCOMPARE(json.value(QStringLiteral("IrradiationDays")).toInt(), 10);
        QCOMPARE(json.value(QStringLiteral("Dates")).toArray().size(), 14);
        // 10 x 3 (1 + 3/2) less 0.3 Gy/d over 12 days; the tumour has not reached its kick-off.
        QVERIFY(qAbs(json.value(QStringLiteral("NormBed")).toDouble() - 71.4) < 1e-6);
        // 10 x 3 Gy for alpha/beta 10: 30 (1 + 3/10) = 39, with nothing taken off for time.
        QCOMPARE(json.value(QStringLiteral("TumBed")).toDouble(), 39.0);
        QCOMPARE(json.value(QStringLiteral("VolumeCombo")).toInt(), 2);
        QCOMPARE(json.value(QStringLiteral("ChartData1")).toArray().size(), 9);
    }

    void lqlAcceptsEnumeratorNames()
    {
        const Result r = calc({QStringLiteral("lql"), QStringLiteral("VolumeCombo=ONE_THIRD"),
                               QStringLiteral("--get"), QStringLiteral("VolumeCombo,NtcpTD50")});
        QCOMPARE(r.status, 0);
        const QJsonObject json = QJsonDocument::fromJson(r.out).object();
        // The number printed for ONE_THIRD. The run above, which leaves this property alone,
        // prints 2, so the write did take effect.
        QCOMPARE(json.value(QStringLiteral("VolumeCombo")).toInt(), 0);
        // Exactly the two requested properties; it also rules out a missing VolumeCombo, which
        // would read as 0 in the check above.
        QCOMPARE(json.size(), 2);
        const Result readOnly = calc({QStringLiteral("lql"), QStringLiteral("NormalModel=1")});
        QCOMPARE(readOnly.status, 2);
        QVERIFY(readOnly.out.isEmpty());
    }

    // Both programs answer --help and --version on standard output, the window
    // program without a display (a terminal may have none).
    void helpAndVersion_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        // A piece of text to be found in the output, not the whole of it. The version rows carry
        // the full line and must follow a change of version.
        QTest::addColumn<QByteArray>("expected");
        // This local name hides the static calc() inside the slot; here it is the path of the
        // tool.
        const QString calc = QStringLiteral(QM_CALC_PATH);
        const QString app = QStringLiteral(QM_APP_PATH);
        QTest::newRow("calc --version") << calc << QStringList{"--version"} << 0 << QByteArray("quillometry-calc 1.2.0\n");
        QTest::newRow("calc -h") << calc << QStringList{"-h"} << 0 << QByteArray("--get <P1,P2>");
        QTest::newRow("calc --help after an object") << calc << QStringList{"lql", "--help"} << 0
                                                     << QByteArray("Property=value");
        QTest::newRow("program --version") << app << QStringList{"--version"} << 0 << QByteArray("quillometry 1.2.0\n");
        QTest::newRow("program --help") << app << QStringList{"--help"} << 0 << QByteArray("-v, --version");
        // The window program rejects its arguments with 1, where the calculator tool uses 2.
        QTest::newRow("program, unknown option") << app << QStringList{"--frobnicate"} << 1
                                                 << QByteArray("Unknown option 'frobnicate'");
        // The empty list is also the signal helpAndVersion() uses to withhold a platform plugin
        // from the child.
        QTest::newRow("program without a display") << app << QStringList{} << 1
                                                   << QByteArray("quillometry: no display");
        QTest::newRow("program, stray argument") << app << QStringList{"patient.txt"} << 1
                                                 << QByteArray("unexpected argument 'patient.txt'");
    }

    void helpAndVersion()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QByteArray, expected);
        // Starts from a copy of the surrounding environment, because the child may need its other
        // variables to run. calc() sets no environment, so this slot starts the process itself.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With both display variables gone, the result does not depend on whether the tests are
        // run from a desktop session.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // Only the rejections get as far as opening a display: a virtual one; a
        // plain start has none at all.
        if (status == 0 || args.isEmpty())
            env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        else
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program, args);
        QVERIFY(process.waitForFinished(60000));
        const QByteArray out = process.readAllStandardOutput();
        const QByteArray err = process.readAllStandardError();
        QCOMPARE(process.exitCode(), status);
        // An answer belongs on standard output and a rejection on standard error, so the status
        // picks the stream to search. Both are shown on failure, as the text may have gone to the
        // wrong one.
        QVERIFY2((status == 0 ? out : err).contains(expected), (out + err).constData());
        if (status == 0) {
            QVERIFY2(err.isEmpty(), err.constData());
        }
    }

    // The dose-fractionation requests follow the model's rules, whatever the
    // order of their writes: schedule 2 given by the one field a request
    // writes (both: the object's own choice), the weekday count a result of
    // the flags, a week with no day refused in one line, and a hidden
    // fractions-per-day choice changing nothing.
    void doseFractionationRequestsFollowTheModelsRules()
    {
        // Gives only the parsed object and drops the status and messages. A refused request prints
        // nothing and so comes back as an empty object, which is why the refusals below call
        // calc() directly.
        const auto json = [](const QStringList &args) {
            const Result r = calc(QStringList{QStringLiteral("lql")} << args);
            return QJsonDocument::fromJson(r.out).object();
        };
        // Both requests write the same values and end with a dose of 2; only the place of
        // Fractions2 differs. The passing 3 must leave no trace.
        const QJsonObject first = json({"DosePerFraction2=3", "DosePerFraction2=2", "Fractions2=20"});
        const QJsonObject second = json({"Fractions2=20", "DosePerFraction2=3", "DosePerFraction2=2"});
        for (const char *result : {"NormEQD", "TumEQD", "NtcpTD50", "NtcpTD5", "EquieffectiveFrom"})
            QCOMPARE(first.value(QLatin1String(result)), second.value(QLatin1String(result)));
        QCOMPARE(first.value(QStringLiteral("EquieffectiveFrom")).toInt(), 0);
        const QJsonObject byCount = json({"Fractions2=20"});
        // With the number of fractions as the only field written, schedule 2 is taken from it, and
        // the choice reads 1 instead of 0.
        QCOMPARE(byCount.value(QStringLiteral("EquieffectiveFrom")).toInt(), 1);
        // The two keys differ only in the case of the last letter: the total NormEQD must be 20
        // times NormEQd.
        QCOMPARE(byCount.value(QStringLiteral("NormEQD")).toDouble(),
                 byCount.value(QStringLiteral("NormEQd")).toDouble() * 20);
        // An explicit choice wins over the one inferred from Fractions2. Matching the first
        // request also relies on the untouched dose giving the same result as the 2 written there.
        QCOMPARE(json({"Fractions2=20", "EquieffectiveFrom=FROM_DOSE_PER_FRACTION"}).value(QStringLiteral("NormEQD")),
                 first.value(QStringLiteral("NormEQD")));

        // Five weekdays are on by default, so switching two off leaves 3. The count follows from
        // the flags, and writing it directly is the first refusal below.
        QCOMPARE(json({"Monday2=false", "Tuesday2=false"}).value(QStringLiteral("DaysToggled2")).toInt(), 3);
        // The second request clears Monday to Friday only; that is enough for an empty week, as
        // the weekend days are off by default.
        for (const QStringList &refused :
             {QStringList{"DaysToggled2=1"},
              QStringList{"Monday=false", "Tuesday=false", "Wednesday=false", "Thursday=false", "Friday=false"}}) {
            const Result r = calc(QStringList{QStringLiteral("lql")} << refused);
            QCOMPARE(r.status, 2);
            QVERIFY(r.out.isEmpty());
            QCOMPARE(r.err.count('\n'), 1);
        }
        // 15 Gy per fraction is above the organ's transition dose: two a day is
        // hidden and counts as one, 5 x 15 Gy for alpha/beta 10: 75 (1 + 1.5).
        QCOMPARE(json({"DosePerFraction=15", "FractionsPerDayCombo=TWO"}).value(QStringLiteral("TumBed")).toDouble(), 187.5);
    }
};

// Supplies a main() with a QCoreApplication, so the test itself needs no display. The .moc include
// after it is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
