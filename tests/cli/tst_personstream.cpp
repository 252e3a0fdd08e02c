// SPDX-License-Identifier: GPL-3.0-or-later
// A batch of persons read as a stream: a person whose rows are together is
// handed on at the row after its last (or at the end), a person whose rows are
// apart at its own last row, always in the order of the persons' first rows and
// with the same rows and histories as when every person is held to the end. In
// the tool, a file (streamed) and the same text on standard input (held whole)
// give the same bytes.
#include "cli/calc.h"
#include "cli/personstream.h"
#include "cli/registry.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

namespace {

personstream::Layout layoutOf(int columns)
{
    // person,Sex,age_at_exposure,dose
    personstream::Layout layout;
    layout.columns = columns;
    layout.personAt = 0;
    layout.exposureAt = {2, 3, -1, -1, -1, -1, -1};
    layout.otherAt = {1};
    layout.otherNames = QStringList{QStringLiteral("Sex")};
    layout.historyHeader = QStringLiteral("age_at_exposure,dose");
    return layout;
}

struct Handed
{
    personstream::Person person;
    int rowsRead; // when it was handed on
};

// Runs the stream over `text` (after its header), planned (two passes) or holding
// every person to the end.
std::vector<Handed> run(const QByteArray &text, bool planned)
{
    const personstream::Layout layout = layoutOf(4);
    int rowsRead = 0;
    const personstream::Taken taken = [&rowsRead](int row, const QString &) {
        rowsRead = row;
        return true;
    };
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    personstream::Plan plan;
    if (planned) {
        csv::Reader first(&buffer);
        QStringList header;
        first.next(&header);
        plan = personstream::scan(first, layout, taken);
        buffer.seek(0);
    }
    csv::Reader reader(&buffer);
    QStringList header;
    reader.next(&header);
    std::vector<Handed> handed;
    personstream::stream(
        reader, layout, taken, planned ? &plan : nullptr,
        [&](personstream::Person &&p) { handed.push_back({std::move(p), rowsRead}); });
    return handed;
}

} // namespace

class TestPersonStream : public QObject
{
    Q_OBJECT

private slots:
    // Each line of `handed`: the first row, the id (or "!" and the error), and
    // the rows read when it was handed on, as derived from the file by hand.
    void handOn_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("handed");
        const QByteArray head = "person,Sex,age_at_exposure,dose\n";
        // Together: each person at the next person's first row; the last at the end (row 5).
        QTest::newRow("together") << head + "a,MALE,10,1\na,,20,2\nb,FEMALE,30,3\nc,MALE,40,4\nc,,50,5\n"
                                  << QStringList{"1 a 3", "3 b 4", "4 c 5"};
        // b's rows are apart (rows 2 and 5): a goes at row 2, b at its last row (5),
        // c (first row 3, ended at row 5) right behind it, d at the end.
        QTest::newRow("apart") << head + "a,MALE,10,1\nb,FEMALE,20,2\nc,MALE,30,3\nc,,35,3\nb,,40,4\nd,MALE,50,5\n"
                               << QStringList{"1 a 2", "2 b 5", "3 c 5", "6 d 6"};
        // A broken row ends no person: a's rows 1 and 3 are together, and the
        // broken row 2 follows a, as its first row does.
        QTest::newRow("broken row inside") << head + "a,MALE,10,1\nbroken\na,,20,2\nb,MALE,30,3\n"
                                           << QStringList{"1 a 4", "2 ! row 2: 1 cells, the header has 4", "4 b 4"};
        // A row without a person is an error of its own.
        QTest::newRow("no person") << head + "a,MALE,10,1\n,MALE,20,2\na,,30,3\n"
                                   << QStringList{"1 a 3", "2 ! row 2: no person"};
        // Apart twice, and the person apart first in the file.
        QTest::newRow("apart, interleaved")
            << head + "a,MALE,10,1\nb,MALE,20,2\na,,30,3\nb,,40,4\n" << QStringList{"1 a 3", "2 b 4"};
    }
    void handOn()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, handed);
        const std::vector<Handed> streamed = run(text, true);
        const std::vector<Handed> held = run(text, false);
        QStringList got;
        for (const Handed &h : streamed)
            got << QString::number(h.person.row) + QLatin1Char(' ')
                       + (h.person.error.isEmpty() ? h.person.id + QLatin1Char(' ') + QString::number(h.rowsRead)
                                                   : QStringLiteral("! ") + h.person.error);
        QCOMPARE(got, handed);
        // The same cases, in the same order, with the same histories and inputs,
        // as when every person is held to the end.
        QCOMPARE(streamed.size(), held.size());
        for (size_t i = 0; i < held.size(); ++i) {
            QCOMPARE(streamed[i].person.row, held[i].person.row);
            QCOMPARE(streamed[i].person.id, held[i].person.id);
            QCOMPARE(streamed[i].person.history, held[i].person.history);
            QCOMPARE(streamed[i].person.values, held[i].person.values);
            QCOMPARE(streamed[i].person.error, held[i].person.error);
        }
    }

    // A cohort sorted by person is handed on one person behind the reader,
    // however long it is: what is held never grows with the cohort.
    void sortedCohortStaysOnePersonBehind()
    {
        QByteArray text = "person,Sex,age_at_exposure,dose\n";
        int row = 0;
        std::vector<int> lastRow;
        for (int p = 0; p < 3000; ++p) {
            for (int e = 0; e <= p % 3; ++e)
                text += "p" + QByteArray::number(p) + (e ? ",," : ",MALE,") + QByteArray::number(20 + e) + ",1\n", ++row;
            lastRow.push_back(row);
        }
        const std::vector<Handed> handed = run(text, true);
        QCOMPARE(int(handed.size()), 3000);
        for (int p = 0; p < 3000; ++p) {
            QCOMPARE(handed[size_t(p)].person.id, QStringLiteral("p%1").arg(p));
            QCOMPARE(handed[size_t(p)].rowsRead, p + 1 < 3000 ? lastRow[size_t(p)] + 1 : lastRow[size_t(p)]);
        }
        // Held whole, nothing is handed on before the end.
        QCOMPARE(run(text, false).front().rowsRead, row);
    }

    // The worker pool writes in the order pushed, however the work's lengths
    // vary, and never holds more than its capacity.
    void poolKeepsOrderAndBound()
    {
        for (const int threads : {1, 3, 8}) {
            const size_t capacity = size_t(threads) * 4;
            std::vector<int> written;
            size_t pushed = 0, most = 0;
            std::atomic<quint64> sink{0};
            {
                personstream::OrderedPool<int> pool(
                    threads, capacity,
                    [&sink](int &item) {
                        quint64 x = quint64(item);
                        for (int k = 0; k < (item * 7919) % 20000; ++k)
                            x = x * 6364136223846793005ull + 1442695040888963407ull;
                        sink += x;
                    },
                    [&](int &item) { written.push_back(item); });
                for (int i = 0; i < 2000; ++i) {
                    pool.push(int(i));
                    ++pushed;
                    most = std::max(most, pushed - written.size());
                }
                pool.finish();
            }
            QCOMPARE(int(written.size()), 2000);
            for (int i = 0; i < 2000; ++i)
                QCOMPARE(written[size_t(i)], i);
            QVERIFY2(most <= capacity, qPrintable(QString::number(most)));
        }
    }

    // Through the tool: a file (streamed, some persons apart, broken rows,
    // conflicting inputs) gives the bytes the same text gives on standard input
    // (held whole), in CSV and jsonl, with the Monte Carlo, on 1 and 3 threads.
    void fileEqualsStandardInput()
    {
        QByteArray text = "person,Sex,age_at_exposure,dose,unit\n";
        for (int p = 0; p < 600; ++p) {
            const QByteArray id = "p" + QByteArray::number(p);
            for (int e = 0; e < 1 + p % 4; ++e)
                text += id + ',' + (e ? "" : p % 2 ? "FEMALE" : "MALE") + ',' + QByteArray::number(10 + (p * 7 + e) % 50)
                        + ',' + QByteArray::number(1 + (p + e) % 20) + ",mSv\n";
            if (p % 29 == 5) // a later exposure of an earlier person
                text += "p" + QByteArray::number(p / 3) + ",," + QByteArray::number(30) + ",2,mSv\n";
            if (p % 101 == 7)
                text += "broken,row\n";
            if (p == 300)
                text += "p299,MALE,30,1,mSv\n"; // p299 is FEMALE: that person's row is an error
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cohort.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        for (const QString &format : {QStringLiteral("csv"), QStringLiteral("jsonl")})
            for (const QString &threads : {QStringLiteral("1"), QStringLiteral("3")}) {
                const QStringList args{"beir",      "UncertaintyEnabled=true", "UncertaintySamples=100", "--format", format,
                                       "--threads", threads,                   "--batch"};
                QByteArray fromFile, fromInput, err;
                QCOMPARE(runCalc(calcObjects(), args + QStringList{path}, &fromFile, &err), 1); // the error rows
                QCOMPARE(runCalc(calcObjects(), args + QStringList{"-"}, &fromInput, &err, text), 1);
                QVERIFY(fromFile.count('\n') > 600);
                QVERIFY(fromFile.contains("p299 has Sex MALE here and FEMALE before"));
                QCOMPARE(fromFile, fromInput);
            }
    }
};

QTEST_GUILESS_MAIN(TestPersonStream)
#include "tst_personstream.moc"
