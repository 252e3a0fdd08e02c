// SPDX-License-Identifier: GPL-3.0-or-later
// The cohort summary: its sums are the persons' figures added up, its "shared
// coefficients" interval moves every person with one draw of the coefficients
// (so n identical persons have n times one person's interval) while the
// independent-persons interval narrows as 1 / sqrt(n), and dose realisations
// give their mean and spread.
#include "cli/calc.h"
#include "cli/csv.h"
#include "cli/registry.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

struct Run
{
    int status = 0;
    QByteArray out, err;
    QList<QStringList> summary; // header first
};

Run summarise(const QStringList &args, const QByteArray &in)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("summary.csv");
    Run r;
    r.status = runCalc(calcObjects(), QStringList{"beir", "--batch", "-", "--summary", file} + args, &r.out, &r.err, in);
    QFile f(file);
    if (f.open(QIODevice::ReadOnly)) {
        csv::Reader reader(&f);
        QStringList cells;
        while (reader.next(&cells) == csv::Reader::Record)
            r.summary << cells;
    }
    return r;
}

// A summary cell by group, site and column name.
QString cell(const Run &r, const QString &group, const QString &site, const QString &column)
{
    const int at = r.summary.value(0).indexOf(column);
    for (const QStringList &row : r.summary)
        if (row.value(0) == group && row.value(2) == site)
            return row.value(at);
    return QStringLiteral("missing");
}

double value(const Run &r, const QString &group, const QString &site, const QString &column)
{
    bool ok = false;
    const double v = cell(r, group, site, column).toDouble(&ok);
    return ok ? v : std::nan("");
}

const QString kAll = QStringLiteral("All cancers (sum of sites)");
const QString kSolid = QStringLiteral("All solid cancers (sum of sites)");

// n persons with the same history (two exposures), ids of their own.
QByteArray copies(int n, double scale = 1)
{
    QByteArray text = "person,Sex,age_at_exposure,dose,unit\n";
    for (int p = 0; p < n; ++p)
        text += "q" + QByteArray::number(p) + ",FEMALE,20," + QByteArray::number(10 * scale) + ",mSv\nq"
                + QByteArray::number(p) + ",,35," + QByteArray::number(5 * scale) + ",mSv\n";
    return text;
}

const QStringList kMonteCarlo{"UncertaintyEnabled=true", "UncertaintySamples=2000", "UncertaintySeed=3"};

} // namespace

class TestSummary : public QObject
{
    Q_OBJECT

private slots:
    // The expected cases are the rows' lifetime risks per 100,000 added up and
    // divided by 100,000, per group and in total; a failed row is not counted.
    void sumsOfTheRows()
    {
        const QByteArray table = "person,Sex,hospital,age_at_exposure,dose,unit\n"
                                 "a,FEMALE,north,30,10,mSv\n"
                                 "b,MALE,south,50,20,mSv\n"
                                 "a,,,40,10,mSv\n"
                                 "c,MALE,north,10,3,mSv\n"
                                 "d,MALE,north,10,3,Gx\n";
        const Run r = summarise({"--group", "hospital", "--get", "AllSitesLar,AllSolidSitesLar"}, table);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.summary.size() == 1 + 3 * 15, r.err.constData());
        QHash<QString, double> all, solid;
        QHash<QString, QString> hospital;
        // Person,Sex,hospital,HistoryCsv (a quoted cell over lines),AllSitesLar,AllSolidSitesLar,error
        QBuffer buffer;
        buffer.setData(r.out);
        buffer.open(QIODevice::ReadOnly);
        csv::Reader reader(&buffer);
        QStringList cells;
        reader.next(&cells);
        while (reader.next(&cells) == csv::Reader::Record) {
            if (!cells.last().isEmpty())
                continue;
            all[cells.at(0)] = cells.at(4).toDouble();
            solid[cells.at(0)] = cells.at(5).toDouble();
            hospital[cells.at(0)] = cells.at(2);
        }
        QCOMPARE(all.size(), 3);
        QCOMPARE(value(r, "all", kAll, "excess_cases"), (all["a"] + all["b"] + all["c"]) / 1e5);
        QCOMPARE(value(r, "hospital=north", kAll, "excess_cases"), (all["a"] + all["c"]) / 1e5);
        QCOMPARE(value(r, "hospital=south", kSolid, "excess_cases"), solid["b"] / 1e5);
        QCOMPARE(cell(r, "hospital=north", kAll, "persons"), QStringLiteral("2"));
        QCOMPARE(cell(r, "all", kAll, "not_counted"), QStringLiteral("1"));
        // Without the Monte Carlo the intervals are n/a, with the reason.
        QCOMPARE(cell(r, "all", kAll, "shared_coefficients_low"), QStringLiteral("n/a"));
        QVERIFY(cell(r, "all", kAll, "note").contains("without the Monte Carlo"));
        QCOMPARE(cell(r, "hospital=south", "Prostate", "excess_cases").toDouble() > 0, true);
        QCOMPARE(cell(r, "hospital=south", "Breast", "excess_cases"), QStringLiteral("0")); // no woman there
    }

    // One draw of the coefficients for everyone: n identical persons (fixed
    // doses) are n times one person in every sample, so the shared interval
    // scales by n; drawn independently, the relative spread shrinks by sqrt(n).
    // Persons' histories, and plain rows (no person id: each row is a person of its own).
    void sharedAgainstIndependent_data()
    {
        QTest::addColumn<QByteArray>("one");
        QTest::addColumn<QByteArray>("hundred");
        QTest::newRow("persons") << copies(1) << copies(100);
        QByteArray plain = "Sex,Age,AgeE,Dose\n";
        QByteArray plainOne = plain + "FEMALE,50,30,0.01\n";
        for (int i = 0; i < 100; ++i)
            plain += "FEMALE,50,30,0.01\n";
        QTest::newRow("plain rows") << plainOne << plain;
    }
    void sharedAgainstIndependent()
    {
        QFETCH(QByteArray, one);
        QFETCH(QByteArray, hundred);
        sharedAgainstIndependentOf(one, hundred);
    }
    static void sharedAgainstIndependentOf(const QByteArray &oneInput, const QByteArray &hundredInput)
    {
        const Run one = summarise(kMonteCarlo, oneInput);
        const Run hundred = summarise(kMonteCarlo, hundredInput);
        for (const QString &column : {QStringLiteral("excess_cases"), QStringLiteral("shared_coefficients_low"),
                                      QStringLiteral("shared_coefficients_median"), QStringLiteral("shared_coefficients_high")}) {
            const double a = value(one, "all", kAll, column), b = value(hundred, "all", kAll, column);
            QVERIFY2(std::fabs(b - 100 * a) <= 1e-12 * b, qPrintable(column));
        }
        // One person: both assumptions are the same distribution (their draws differ).
        const auto width = [](const Run &r, const char *which) {
            return (value(r, "all", kAll, QStringLiteral("%1_high").arg(which))
                    - value(r, "all", kAll, QStringLiteral("%1_low").arg(which)))
                   / value(r, "all", kAll, "excess_cases");
        };
        QVERIFY(std::fabs(width(one, "independent_persons") / width(one, "shared_coefficients") - 1) < 0.15);
        const double ratio = width(hundred, "independent_persons") / width(one, "independent_persons");
        QVERIFY2(ratio > 0.07 && ratio < 0.14, qPrintable(QString::number(ratio))); // 1/sqrt(100) = 0.1
        QCOMPARE(value(hundred, "all", kAll, "samples"), 2000.0);
    }

    // Realisations: the figures are the means over them; the spread is over the
    // realisations' totals. Solid cancers' risks are proportional to the dose,
    // so realisations at 1x and 3x the dose average to 2x (to the engine's single
    // precision: 3 x 10 mSv's risk is 30 mSv's to 2e-8).
    void realisations()
    {
        QByteArray table = "person,realisation,Sex,age_at_exposure,dose,unit\n";
        for (int p = 0; p < 20; ++p)
            for (int k : {1, 3})
                table += "q" + QByteArray::number(p) + ',' + QByteArray::number(k) + ",FEMALE,20,"
                         + QByteArray::number(10 * k) + ",mSv\n";
        const Run r = summarise(kMonteCarlo + QStringList{"--realisation", "realisation"}, table);
        QByteArray base = "person,Sex,age_at_exposure,dose,unit\n";
        for (int p = 0; p < 20; ++p)
            base += "q" + QByteArray::number(p) + ",FEMALE,20,10,mSv\n";
        const Run once = summarise(kMonteCarlo, base);
        QCOMPARE(cell(r, "all", kSolid, "persons"), QStringLiteral("20"));
        QCOMPARE(cell(r, "all", kSolid, "realisations"), QStringLiteral("2"));
        const double low = value(once, "all", kSolid, "excess_cases");
        QVERIFY(std::fabs(value(r, "all", kSolid, "excess_cases") - 2 * low) < 1e-6 * low);
        // 90 % of the way between 1x and 3x: 1.1x and 2.9x.
        QVERIFY(std::fabs(value(r, "all", kSolid, "realisations_low") - 1.1 * low) < 1e-6 * low);
        QVERIFY(std::fabs(value(r, "all", kSolid, "realisations_high") - 2.9 * low) < 1e-6 * low);
    }

    void refusals()
    {
        QCOMPARE(summarise({"--group", "ward"}, copies(2)).status, 2);
        QVERIFY(summarise({"--group", "ward"}, copies(2)).err.contains("no column ward"));
        QByteArray out, err;
        QCOMPARE(runCalc(calcObjects(), {"lql", "--batch", "-", "--summary", "x.csv"}, &out, &err, "Dose\n2\n"), 2);
        QCOMPARE(runCalc(calcObjects(), {"beir", "--group", "Sex"}, &out, &err), 2);
    }
};

QTEST_GUILESS_MAIN(TestSummary)
#include "tst_summary.moc"
