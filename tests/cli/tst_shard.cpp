// SPDX-License-Identifier: GPL-3.0-or-later
// A batch split into shards and merged gives the whole run's file byte for
// byte, whatever the number of shards or threads; a set of shard files that is
// not one run's is refused with the reason; the default number of workers
// follows the process's CPU affinity and cgroup quota.
#include "cli/calc.h"
#include "cli/registry.h"
#include "cli/shard.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sched.h>

namespace {

struct Run
{
    int status = 0;
    QByteArray out, err;
};

Run calc(const QStringList &args, const QByteArray &in = {})
{
    Run r;
    r.status = runCalc(calcObjects(), args, &r.out, &r.err, in);
    return r;
}

// Persons with one to five exposures each, some persons' rows apart from each
// other (a person is its id, wherever its rows are), and one broken row.
QByteArray cohort(int persons)
{
    QByteArray text = "person,Sex,age_at_exposure,dose,unit\n";
    quint32 state = 12345;
    const auto next = [&state](int n) {
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % quint32(n));
    };
    for (int p = 0; p < persons; ++p) {
        const QByteArray id = "p" + QByteArray::number(p);
        const QByteArray sex = next(2) ? "FEMALE" : "MALE";
        const int exposures = 1 + next(5);
        for (int e = 0; e < exposures; ++e)
            text += id + ',' + (e == 0 ? sex : QByteArray()) + ',' + QByteArray::number(1 + next(70)) + ','
                    + QByteArray::number(1 + next(500) / 10.0) + ",mSv\n";
        if (p % 17 == 3) // a later exposure of an earlier person
            text += "p" + QByteArray::number(p / 2) + ",," + QByteArray::number(1 + next(70)) + ",2,mSv\n";
    }
    text += "p9,,40,2,Gx\n"; // a unit that is not one: that person's row is an error
    return text;
}

} // namespace

class TestShard : public QObject
{
    Q_OBJECT

private slots:
    void splits()
    {
        QString problem;
        QCOMPARE(shard::parseSplit("3/4", &problem)->index, 3);
        QCOMPARE(shard::parseSplit("0/1", &problem)->count, 1);
        for (const char *bad : {"4/4", "-1/4", "1/0", "1", "a/b", "1/2/3", ""})
            QVERIFY2(!shard::parseSplit(bad, &problem) && !problem.isEmpty(), bad);
        // Every row and every person in exactly one shard, and the persons spread.
        std::vector<int> counts(7);
        for (int p = 0; p < 7000; ++p)
            ++counts[size_t(shard::shardOfPerson(QStringLiteral("p%1").arg(p), 7))];
        for (int c : counts)
            QVERIFY2(c > 850 && c < 1150, qPrintable(QString::number(c)));
        QCOMPARE(shard::shardOfRow(1, 4), 0);
        QCOMPARE(shard::shardOfRow(6, 4), 1);
    }

    // cpu.max and cfs quotas as the kernel writes them; quotas round up (2.5 CPUs
    // of time keep 3 workers busy at most 83 %).
    void cgroupQuotas_data()
    {
        QTest::addColumn<QByteArray>("cpuMax");
        QTest::addColumn<int>("cpus");
        QTest::newRow("unlimited") << QByteArray("max 100000\n") << 0;
        QTest::newRow("four") << QByteArray("400000 100000\n") << 4;
        QTest::newRow("two and a half") << QByteArray("250000 100000") << 3;
        QTest::newRow("a tenth") << QByteArray("10000 100000") << 1;
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("garbage") << QByteArray("x y") << 0;
    }
    void cgroupQuotas()
    {
        QFETCH(QByteArray, cpuMax);
        QFETCH(int, cpus);
        QCOMPARE(shard::cpusOfCpuMax(cpuMax), cpus);
    }
    void cfsQuotas()
    {
        QCOMPARE(shard::cpusOfCfs(-1, 100000), 0);
        QCOMPARE(shard::cpusOfCfs(200000, 100000), 2);
        QCOMPARE(shard::cpusOfCfs(150000, 100000), 2);
        QCOMPARE(shard::cpusOfCfs(50000, 100000), 1);
    }

    // Pinned to one CPU, the process counts one (as a Slurm task given one would).
    void affinity()
    {
        cpu_set_t saved;
        QCOMPARE(sched_getaffinity(0, sizeof saved, &saved), 0);
        QVERIFY(shard::usableCpus() <= CPU_COUNT(&saved));
        int first = 0;
        while (!CPU_ISSET(first, &saved))
            ++first;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        QCOMPARE(sched_setaffinity(0, sizeof one, &one), 0);
        const int pinned = shard::usableCpus();
        sched_setaffinity(0, sizeof saved, &saved);
        QCOMPARE(pinned, 1);
    }

    // Whole, in 4 and in 7 shards (each on its own number of threads), merged:
    // the same bytes and the same exit status, for persons' histories with the
    // Monte Carlo and for plain rows, in CSV and JSON lines.
    void shardsMergeToTheWholeRun_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        const QByteArray persons = cohort(300);
        QTest::newRow("persons, Monte Carlo, csv")
            << QStringList{"beir", "UncertaintyEnabled=true", "UncertaintySamples=500", "UncertaintySeed=7"} << persons;
        QTest::newRow("persons, Monte Carlo, summary by sex")
            << QStringList{"beir", "UncertaintyEnabled=true", "UncertaintySamples=400", "--summary", "SUMMARY",
                           "--group", "Sex"}
            << persons;
        QTest::newRow("persons, jsonl")
            << QStringList{"beir", "--format", "jsonl", "--get", "AllSitesLar,SiteLars"} << persons;
        QByteArray rows = "Age,AgeE,Dose\n";
        for (int i = 0; i < 200; ++i)
            rows += QByteArray::number(40 + i % 50) + ',' + QByteArray::number(5 + i % 30) + ','
                    + QByteArray::number((1 + i % 90) / 1000.0) + '\n';
        rows += "40,50,0.01\n"; // exposure after the attained age: an error row
        QTest::newRow("rows, Monte Carlo") << QStringList{"beir", "UncertaintyEnabled=true", "UncertaintySamples=300",
                                                          "--get", "RiskOrRatePoint,UncertaintyLow,UncertaintyHigh"}
                                           << rows;
    }
    void shardsMergeToTheWholeRun()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QTemporaryDir dir;
        QFile file(dir.filePath("cohort.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(input);
        file.close();
        QStringList batch = args + QStringList{"--batch", file.fileName()};
        const int summaryAt = batch.indexOf("SUMMARY");
        const QString summaryFile = dir.filePath("summary.csv");
        if (summaryAt >= 0)
            batch[summaryAt] = summaryFile;
        const Run whole = calc(batch);
        QByteArray wholeSummary;
        if (summaryAt >= 0) {
            QFile f(summaryFile);
            QVERIFY(f.open(QIODevice::ReadOnly));
            wholeSummary = f.readAll();
            QVERIFY(wholeSummary.count('\n') == 1 + 3 * 15);
            QVERIFY(f.remove());
        }
        QCOMPARE(whole.status, 1); // the error row
        QVERIFY(whole.out.count('\n') > 100);
        for (int count : {4, 7}) {
            QStringList parts;
            for (int k = 0; k < count; ++k) {
                const Run part = calc(batch + QStringList{"--shard", QStringLiteral("%1/%2").arg(k).arg(count), "--threads",
                                                          QString::number(1 + k % 3)});
                QVERIFY2(part.status <= 1, part.err.constData());
                parts << dir.filePath(QStringLiteral("part%1.qms").arg(k));
                QFile out(parts.last());
                QVERIFY(out.open(QIODevice::WriteOnly));
                out.write(part.out);
            }
            std::reverse(parts.begin(), parts.end()); // the order named does not matter
            const QString merged = dir.filePath(QStringLiteral("merged%1").arg(count));
            const Run m = calc(QStringList{"--merge", merged} + parts);
            QCOMPARE(m.status, whole.status);
            QFile result(merged);
            QVERIFY(result.open(QIODevice::ReadOnly));
            const QByteArray bytes = result.readAll();
            QCOMPARE(bytes.size(), whole.out.size());
            QVERIFY(bytes == whole.out);
            if (summaryAt >= 0) {
                // Written by the merge only, to the file the shards named.
                QFile f(summaryFile);
                QVERIFY(f.open(QIODevice::ReadOnly));
                QVERIFY(f.readAll() == wholeSummary);
                QVERIFY(f.remove());
            }
        }
    }

    // A set that is not one run's shards is refused with why, and no file is written.
    void refusals()
    {
        QTemporaryDir dir;
        const QByteArray input = cohort(40);
        const auto shardFile = [&](const QString &name, const QStringList &extra, int k, int n) {
            const Run r = calc(QStringList{"beir", "UncertaintyEnabled=true", "UncertaintySamples=200", "--batch", "-",
                                           "--shard", QStringLiteral("%1/%2").arg(k).arg(n)}
                                   + extra,
                               input);
            QFile f(dir.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write(r.out);
            return f.fileName();
        };
        const QString a = shardFile("a", {}, 0, 2), b = shardFile("b", {}, 1, 2);
        const QString seeded = shardFile("seeded", {"UncertaintySeed=9"}, 1, 2);
        const QString other = shardFile("other", {"Ddref=2"}, 1, 2);
        const QString three = shardFile("three", {}, 1, 3);
        QFile bf(b);
        bf.open(QIODevice::ReadOnly);
        const QByteArray bBytes = bf.readAll();
        const auto variant = [&](const QString &name, const QByteArray &bytes) {
            QFile f(dir.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
            return f.fileName();
        };
        QByteArray newer = bBytes;
        newer.replace("version ", "version 9.");
        const QString version = variant("version", newer);
        const QString cut = variant("cut", bBytes.left(bBytes.lastIndexOf("end ")));
        const QString notShard = variant("plain", "Person,Sex\n");

        const QString out = dir.filePath("out.csv");
        const struct
        {
            QStringList shards;
            const char *reason;
        } cases[] = {
            {{a}, "no file of shard 1/2"},
            {{a, a, b}, "shard 0/2 is given twice"},
            {{a, seeded}, "run with the seed UncertaintySeed=1"},
            {{a, other}, "different options"},
            {{a, three}, "one run has one number of shards"},
            {{a, version}, "one program version"},
            {{a, cut}, "no end line: its run did not finish"},
            {{a, notShard}, "not a shard file"},
            {{a, dir.filePath("none")}, "none"},
        };
        for (const auto &c : cases) {
            const Run r = calc(QStringList{"--merge", out} + c.shards);
            QCOMPARE(r.status, 2);
            QVERIFY2(r.err.contains(c.reason), r.err.constData());
            QCOMPARE(r.err.count('\n'), 1);
            QVERIFY(!QFile::exists(out));
        }
        QCOMPARE(calc({"--merge", out, b, a}).status, 1); // p9's row failed
        QVERIFY(QFile::exists(out));
        // A shard's batch refused as a whole writes nothing, not a shard file's header.
        const Run refused = calc({"beir", "--batch", "-", "--shard", "0/2", "--summary", dir.filePath("s.csv"), "--group",
                                  "ward"},
                                 input);
        QCOMPARE(refused.status, 2);
        QVERIFY(refused.out.isEmpty());
        QCOMPARE(calc({"beir", "--shard", "0/2"}).status, 2); // only with --batch
        QCOMPARE(calc({"beir", "--threads", "2"}).status, 2);
        QCOMPARE(calc({"beir", "--batch", "-", "--threads", "0"}, input).status, 2);
    }
};

QTEST_GUILESS_MAIN(TestShard)
#include "tst_shard.moc"
