// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/dvh/constrainttable.h"
#include "models/dvh/lkbtable.h"

#include "tests/support/sourcecsv.h"

#include <QtTest>

#include <cmath>

namespace {

// Checks the parsed constraint and LKB tables against the CSV files, which are read a second time
// as plain text. Rows are paired by position, so the tables have to keep the file's order as well
// as its values. Numeric cells pass through one helper that turns an empty cell into NaN, the mark
// for a value not given. Further checks cover the written form of a few constraints and the order
// in which an organ's fits are handed out.
double cell(const QMap<QString, QString> &row, const char *name)
{
    const QString t = row.value(QString::fromLatin1(name));
    // An absent column also reads as empty, so a mistyped column name gives NaN here, not an
    // error.
    return t.isEmpty() ? std::nan("") : t.toDouble();
}

// NaN never equals itself, so two missing values need their own test; numbers have to match
// exactly, with no tolerance.
bool same(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

} // namespace

// The shipped constraint and LKB tables, as the program reads them, against the files.
class TestDvhTables : public QObject
{
    Q_OBJECT

private slots:
    void constraintTableIsTheFile()
    {
        // Checked first so that a table that failed to load reports its own message, not just a
        // wrong row count.
        QVERIFY2(dvh::constraintTableError().isEmpty(), qPrintable(dvh::constraintTableError()));
        const auto rows = readSourceCsv("constraints/constraints.csv");
        const auto &table = dvh::constraintTable();
        // QCOMPARE leaves the test on a mismatch, which keeps table[k] in range below.
        QCOMPARE(int(table.size()), rows.size());
        QSet<QString> ids;
        for (int k = 0; k < rows.size(); ++k) {
            const auto &r = rows[k];
            const dvh::Constraint &c = table[size_t(k)];
            QCOMPARE(c.id, r["id"]);
            // Ids have to be unique: constraintTexts() stops at the first row with the id it looks
            // for.
            QVERIFY2(!ids.contains(c.id), qPrintable(c.id));
            ids.insert(c.id);
            QCOMPARE(c.set, r["set"]);
            QCOMPARE(c.organ, r["organ_tg263"]);
            QCOMPARE(c.metric, r["metric"]);
            QCOMPARE(c.comparator, r["comparator"]);
            QVERIFY2(same(c.limit, cell(r, "limit_value")), qPrintable(c.id));
            QVERIFY2(same(c.limitHigh, cell(r, "limit_value_high")), qPrintable(c.id));
            QVERIFY2(same(c.alphaBeta, cell(r, "alpha_beta_gy")), qPrintable(c.id));
            QCOMPARE(c.unit, r["limit_unit"]);
            QCOMPARE(c.citation, r["citation"]);
            QCOMPARE(c.table, r["table"]);
            QCOMPARE(c.verification, r["verification"]);
            const QString f = r["fractions"];
            if (f == "conventional") {
                QVERIFY(c.isConventional());
            } else {
                // A single count has no dash and splits into one part, so "5" expects 5 and 5,
                // while "3-5" expects 3 and 5.
                const QStringList range = f.split('-');
                QCOMPARE(c.fractions, range.first().toInt());
                QCOMPARE(c.fractionsHigh, range.last().toInt());
            }
            QCOMPARE(c.isRiskPoint(), r["comparator"] == "=" || r["comparator"] == ">");
        }
    }

    // A few rows read whole, the way a physicist reads them in the sources.
    void constraintTexts_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("text");
        QTest::newRow("QUANTEC brain limit") << "Q01" << "Dmax < 60 Gy";
        QTest::newRow("QUANTEC brain risk point") << "Q02" << "Dmax = 72 Gy → 5%";
        QTest::newRow("QUANTEC brain SRS range") << "Q04" << "V12Gy < 5-10 cc";
    }
    void constraintTexts()
    {
        QFETCH(QString, id);
        QFETCH(QString, text);
        // The return after the match means QFAIL is reached only when no row has the id.
        for (const dvh::Constraint &c : dvh::constraintTable())
            if (c.id == id) {
                QCOMPARE(c.text(), text);
                return;
            }
        QFAIL("no such row");
    }

    void lkbTableIsTheFile()
    {
        QVERIFY2(dvh::lkbTableError().isEmpty(), qPrintable(dvh::lkbTableError()));
        const auto rows = readSourceCsv("tissues/lkb_parameters.csv");
        const auto &table = dvh::lkbTable();
        QCOMPARE(int(table.size()), rows.size());
        for (int k = 0; k < rows.size(); ++k) {
            const dvh::LkbFit &f = table[size_t(k)];
            QCOMPARE(f.organ, rows[k]["organ"]);
            QCOMPARE(f.endpoint, rows[k]["endpoint"]);
            // QCOMPARE is fuzzy for doubles, so these three are held less strictly than the
            // constraint limits under same().
            QCOMPARE(f.n, cell(rows[k], "n"));
            QCOMPARE(f.m, cell(rows[k], "m"));
            QCOMPARE(f.td50, cell(rows[k], "TD50_Gy"));
            QCOMPARE(f.source, rows[k]["source"]);
        }
        // Burman's own row first for an organ with later fits; named by author and year.
        const auto parotid = dvh::lkbFits("Parotid");
        // Also guards the front() calls that follow.
        QVERIFY(parotid.size() >= 2);
        QVERIFY(parotid.front()->isBurman());
        QCOMPARE(parotid.front()->shortSource(), QString("Burman 1991"));
        const auto rectum = dvh::lkbFits("Rectum");
        QCOMPARE(rectum.back()->shortSource(), QString("Michalski 2010 (QUANTEC)"));
        // tst_dvhlkb.cpp uses this organ as its example of one without a fit.
        QVERIFY(!dvh::burmanFit("Testicle"));
    }
};

// No application object is created, so both tables have to load without one.
QTEST_APPLESS_MAIN(TestDvhTables)
#include "tst_dvhtables.moc"
