// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/beir/beirenum.h"
#include "models/beir/mortalityorincidencemodel.h"
#include "models/beir/populationtables.h"
#include "models/beir/survivalorexpectedmodel.h"

#include "core/enum.h"
#include "tests/support/stderrcapture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

// Checks the age-by-column population tables compiled into the program and the ways they are read.
// It starts at windowMean, tried on a small artificial table, goes on to single cells, shipped
// files and chart labels, and ends with the GetValue calls of the two models, which are compared
// with the raw tables. Two kinds of failure are kept apart throughout: data that does not exist
// gives NaN, while an invalid country or cancer gives 0 and a line on stderr. The tests share only
// constant tables, so their order does not matter. The metatype declaration lets a test data
// column carry a table pointer.
Q_DECLARE_METATYPE(const float *)

// The compiled population tables and the two lookups over them.
class TestPopulationTables : public QObject
{
    Q_OBJECT

    // A table of our own: column 1 holds age squared, so every window has its own mean.
    static const float *fixture()
    {
        // Static, because the caller gets a bare pointer that must outlive the call; each call
        // refills it with the same values.
        static float table[beir::kTableRows * 2];
        for (int age = 0; age < beir::kTableRows; ++age) {
            // Column 0 is negative throughout, so a lookup that mixes up column and row offset
            // cannot hit the expected mean by chance.
            table[age * 2] = -1;
            // The largest value, 100 squared, is a whole number that a float holds exactly, so the
            // cells add no rounding error.
            table[age * 2 + 1] = static_cast<float>(age * age);
        }
        return table;
    }

private slots:
    // The expected rows follow a half-width of (n - 1) / 2, rounded down and never below 0: n=4
    // gives 1 and so ages 49 to 51, n=6 gives 2 and so 48 to 52, n=20 gives 9 and so 41 to 59. An
    // even n therefore covers one row fewer than it names.
    void averagingWindow_data()
    {
        QTest::addColumn<int>("age");
        QTest::addColumn<int>("avgYears");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("n=0 is the row") << 50 << 0 << 50 << 50;
        QTest::newRow("n=1 is the row") << 50 << 1 << 50 << 50;
        QTest::newRow("n=2 is the row") << 50 << 2 << 50 << 50;
        QTest::newRow("n=4 is three rows") << 50 << 4 << 49 << 51;
        QTest::newRow("n=5 is five rows") << 50 << 5 << 48 << 52;
        QTest::newRow("n=6 is five rows") << 50 << 6 << 48 << 52;
        QTest::newRow("n=20 is nineteen rows") << 50 << 20 << 41 << 59;
        // A window that runs over an end is shortened, not shifted: age 0 with n=5 would span -2
        // to 2 and keeps rows 0 to 2.
        QTest::newRow("cut at age 0") << 0 << 5 << 0 << 2;
        QTest::newRow("cut at age 100") << 100 << 5 << 98 << 100;
        QTest::newRow("negative n is the row") << 7 << -3 << 7 << 7;
        // The largest int checks that the window limits are worked out without overflow before
        // they are cut to the table.
        QTest::newRow("huge n is the whole table") << 40 << std::numeric_limits<int>::max() << 0 << 100;
    }

    // Recomputes the mean from the row numbers themselves, since column 1 is the row squared. For
    // age 50, n=4 gives (2401 + 2500 + 2601) / 3 = 2500.67 and n=5 gives 2502, far enough apart
    // for QCOMPARE's relative float tolerance to tell a window that is one row too wide.
    void averagingWindow()
    {
        QFETCH(int, age);
        QFETCH(int, avgYears);
        QFETCH(int, first);
        QFETCH(int, last);
        double sum = 0;
        for (int row = first; row <= last; ++row)
            sum += double(row) * row;
        // The divisor is the number of rows really used, not avgYears: at age 0 with n=5 the mean
        // is (0 + 1 + 4) / 3, not 5 / 5.
        const float expected = static_cast<float>(sum / (last - first + 1));
        QCOMPARE(beir::windowMean(fixture(), beir::kTableRows, 2, 1, age, avgYears), expected);
    }

    // No row outside the table is read: an age without a row, or a missing table, has no value.
    void noValueOutsideTheTable_data()
    {
        QTest::addColumn<bool>("missingTable");
        QTest::addColumn<int>("age");
        QTest::addColumn<int>("avgYears");
        // The window of age -1 with n=5 would still touch rows 0 and 1, yet the result must be
        // NaN: the age itself needs a row, an overlapping window is not enough.
        QTest::newRow("age -1") << false << -1 << 5;
        QTest::newRow("age 101") << false << 101 << 1;
        // At both int limits, adding or subtracting the half-width before checking the age would
        // overflow.
        QTest::newRow("age INT_MIN") << false << std::numeric_limits<int>::min() << 20;
        QTest::newRow("age INT_MAX") << false << std::numeric_limits<int>::max() << 20;
        QTest::newRow("missing table") << true << 60 << 5;
    }

    // NaN compares unequal to everything, itself included, so the result is tested with isnan.
    void noValueOutsideTheTable()
    {
        QFETCH(bool, missingTable);
        QFETCH(int, age);
        QFETCH(int, avgYears);
        QVERIFY(std::isnan(beir::windowMean(missingTable ? nullptr : fixture(), beir::kTableRows, 2, 1, age, avgYears)));
    }

    // A few cells of every file, typed from the CSV text: the build converted them unchanged.
    void compiledTablesEqualTheirFiles_data()
    {
        // The pointer travels in the data row, so one test body serves tables of different widths.
        QTest::addColumn<const float *>("table");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("age");
        QTest::addColumn<int>("column");
        QTest::addColumn<float>("value");
        using namespace beir::data;
        // The site tables are indexed by country, then sex, and the BeirEnum cancer value is
        // directly the column number. The life tables have just 0 for the USA and 1 for
        // Switzerland as first index, with survivors in column 0 and expected years in column 1.
        const int M = Enum::MALE, F = Enum::FEMALE, S = beir::kSiteColumns, L = beir::kLifeTableColumns;
        struct Cell { const char *name; const float *table; int columns; int age; int column; float value; };
        // Ages 0, 60 and 100 reach the first row, the middle and the last row, so a lost header
        // line, a shifted row or a swapped file shows up as a wrong cell.
        const Cell cells[] = {
            {"usa_incidence_male 0 SOLID", kIncidence[BeirEnum::USA][M], S, 0, BeirEnum::SOLID, 22.5900f},
            {"usa_incidence_male 60 PROSTATE", kIncidence[BeirEnum::USA][M], S, 60, BeirEnum::PROSTATE, 571.0783f},
            {"usa_incidence_male 100 LEUKEMIA", kIncidence[BeirEnum::USA][M], S, 100, BeirEnum::LEUKEMIA, 122.7131f},
            {"usa_incidence_female 0 UTERUS", kIncidence[BeirEnum::USA][F], S, 0, BeirEnum::UTERUS, 0.0069f},
            {"usa_incidence_female 60 BREAST", kIncidence[BeirEnum::USA][F], S, 60, BeirEnum::BREAST, 338.8608f},
            {"usa_incidence_female 100 SOLID", kIncidence[BeirEnum::USA][F], S, 100, BeirEnum::SOLID, 1866.6298f},
            {"ch_incidence_male 0 OTHER", kIncidence[BeirEnum::SWISS][M], S, 0, BeirEnum::OTHER, 9.9136f},
            {"ch_incidence_male 60 SOLID", kIncidence[BeirEnum::SWISS][M], S, 60, BeirEnum::SOLID, 937.2276f},
            {"ch_incidence_male 100 BREAST", kIncidence[BeirEnum::SWISS][M], S, 100, BeirEnum::BREAST, 7.2698f},
            {"ch_incidence_female 60 OVARY", kIncidence[BeirEnum::SWISS][F], S, 60, BeirEnum::OVARY, 30.0712f},
            {"ch_incidence_female 100 LEUKEMIA", kIncidence[BeirEnum::SWISS][F], S, 100, BeirEnum::LEUKEMIA, 45.0562f},
            {"ch_french_incidence_male 60 PROSTATE", kIncidence[BeirEnum::SWISS_FRENCH][M], S, 60, BeirEnum::PROSTATE, 449.7823f},
            {"ch_french_incidence_male 100 THYROID", kIncidence[BeirEnum::SWISS_FRENCH][M], S, 100, BeirEnum::THYROID, 5.1191f},
            {"ch_french_incidence_female 0 LEUKEMIA", kIncidence[BeirEnum::SWISS_FRENCH][F], S, 0, BeirEnum::LEUKEMIA, 11.3356f},
            {"ch_french_incidence_female 60 LUNG", kIncidence[BeirEnum::SWISS_FRENCH][F], S, 60, BeirEnum::LUNG, 109.9794f},
            {"ch_german_incidence_male 60 SOLID", kIncidence[BeirEnum::SWISS_GERMAN][M], S, 60, BeirEnum::SOLID, 915.7497f},
            {"ch_german_incidence_male 100 LEUKEMIA", kIncidence[BeirEnum::SWISS_GERMAN][M], S, 100, BeirEnum::LEUKEMIA, 102.4968f},
            {"ch_german_incidence_female 0 SOLID", kIncidence[BeirEnum::SWISS_GERMAN][F], S, 0, BeirEnum::SOLID, 1.5336f},
            {"ch_german_incidence_female 60 COLON", kIncidence[BeirEnum::SWISS_GERMAN][F], S, 60, BeirEnum::COLON, 70.6376f},
            {"usa_mortality_male 0 SOLID", kMortality[BeirEnum::USA][M], S, 0, BeirEnum::SOLID, 2.0536f},
            {"usa_mortality_male 60 COLON", kMortality[BeirEnum::USA][M], S, 60, BeirEnum::COLON, 47.4502f},
            {"usa_mortality_male 100 PROSTATE", kMortality[BeirEnum::USA][M], S, 100, BeirEnum::PROSTATE, 731.0082f},
            {"usa_mortality_female 60 BREAST", kMortality[BeirEnum::USA][F], S, 60, BeirEnum::BREAST, 64.2764f},
            {"usa_mortality_female 100 OTHER", kMortality[BeirEnum::USA][F], S, 100, BeirEnum::OTHER, 528.0529f},
            {"usa_survival_male 0", kLifeTable[0][M], L, 0, 1, 75.1268f},
            {"usa_survival_male 60", kLifeTable[0][M], L, 60, 0, 85054.337f},
            {"usa_survival_male 100", kLifeTable[0][M], L, 100, 1, 2.0f},
            {"usa_survival_female 60", kLifeTable[0][F], L, 60, 1, 23.7640f},
            {"usa_survival_female 100", kLifeTable[0][F], L, 100, 0, 2459.999f},
            {"ch_survival_male 60", kLifeTable[1][M], L, 60, 0, 89674.081f},
            {"ch_survival_male 100", kLifeTable[1][M], L, 100, 1, 1.7800f},
            {"ch_survival_female 0", kLifeTable[1][F], L, 0, 1, 82.7338f},
            {"ch_survival_female 60", kLifeTable[1][F], L, 60, 0, 94158.678f},
        };
        for (const Cell &c : cells)
            QTest::newRow(c.name) << c.table << c.columns << c.age << c.column << c.value;
    }

    void compiledTablesEqualTheirFiles()
    {
        QFETCH(const float *, table);
        QFETCH(int, columns);
        QFETCH(int, age);
        QFETCH(int, column);
        QFETCH(float, value);
        // A table that is not compiled in is a null pointer; stopping here gives a plain failure
        // instead of a crash on the next line.
        QVERIFY(table);
        // Tables are flat and stored row by row, one row per year of age from 0: age 60, column 1
        // of a two-column life table is element 60 * 2 + 1 = 121.
        QCOMPARE(table[age * columns + column], value);
    }

    // Exactly the tables whose files exist are compiled in, each labelled as PROVENANCE.md says.
    void shippedTablesAndLabelsFollowTheFiles()
    {
        // The CSV files are looked up beside PROVENANCE.md, so this test needs the source data at
        // run time and not just the compiled tables.
        const QString dir = QFileInfo(QFINDTESTDATA("../../data/population/tables/PROVENANCE.md")).absolutePath();
        QFile provenance(dir + QStringLiteral("/PROVENANCE.md"));
        QVERIFY(provenance.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(provenance.readAll());
        QHash<QString, QString> labels;
        // Captures the file stem and its bold chart label. The [^#] part crosses line ends but not
        // the next heading, so a section without a label gives no entry instead of borrowing the
        // label of the section after it.
        const QRegularExpression section(QStringLiteral("### `([a-z_]+)\\.csv`[^#]*?- Chart label: \\*\\*([^*]+)\\*\\*"));
        for (auto it = section.globalMatch(text); it.hasNext();) {
            const auto match = it.next();
            labels.insert(match.captured(1), match.captured(2));
        }

        // The position in this list is used as the country index of the tables and of tableLabel,
        // so the order must stay that of the BeirEnum countries.
        const char *populations[] = {"usa", "ch", "ch_french", "ch_german"};
        for (int country = 0; country < 4; ++country) {
            for (const char *kind : {"incidence", "mortality", "survival"}) {
                // SWISS_FRENCH and SWISS_GERMAN have no life table of their own; lifeTableLookup
                // shows them reading the Swiss one at index 1.
                if (std::strcmp(kind, "survival") == 0 && country > 1)
                    continue;
                const int rate = std::strcmp(kind, "incidence") == 0   ? BeirEnum::INCIDENCE
                                 : std::strcmp(kind, "mortality") == 0 ? BeirEnum::MORTALITY
                                                                       : BeirEnum::SURVIVAL;
                // tableLabel takes no sex, so the female and the male file of one rate and country
                // must carry the same label.
                for (int sex : {Enum::FEMALE, Enum::MALE}) {
                    const QString stem = QStringLiteral("%1_%2_%3").arg(QLatin1String(populations[country]),
                                                                        QLatin1String(kind),
                                                                        QLatin1String(sex == Enum::FEMALE ? "female" : "male"));
                    const float *table = rate == BeirEnum::INCIDENCE   ? beir::data::kIncidence[country][sex]
                                         : rate == BeirEnum::MORTALITY ? beir::data::kMortality[country][sex]
                                                                       : beir::data::kLifeTable[country][sex];
                    const bool shipped = QFile::exists(dir + QLatin1Char('/') + stem + QStringLiteral(".csv"));
                    // Checked in both directions: a CSV that was not compiled in fails, and so
                    // does a compiled table whose CSV is gone.
                    QVERIFY2((table != nullptr) == shipped, qPrintable(stem));
                    // Without a table the label must be empty, so no source is named for figures
                    // that do not exist.
                    QCOMPARE(beir::tableLabel(rate, country), shipped ? labels.value(stem) : QString());
                }
            }
        }
    }

    // Compares GetValue with the raw cells. An averaging length of 1 reads a single row, which
    // separates the choice of table, row and column from the averaging.
    void incidenceLookup()
    {
        const MortalityOrIncidenceModel rates;
        const float *usMale = beir::data::kIncidence[BeirEnum::USA][Enum::MALE];
        const float *germanMale = beir::data::kIncidence[BeirEnum::SWISS_GERMAN][Enum::MALE];
        auto cell = [](const float *t, int age, int cancer) { return t[age * beir::kSiteColumns + cancer]; };

        QCOMPARE(rates.GetValue(BeirEnum::INCIDENCE, BeirEnum::USA, Enum::MALE, 60, BeirEnum::SOLID, 1),
                 cell(usMale, 60, BeirEnum::SOLID));
        QCOMPARE(rates.GetValue(BeirEnum::INCIDENCE, BeirEnum::SWISS_GERMAN, Enum::MALE, 60, BeirEnum::PROSTATE, 1),
                 cell(germanMale, 60, BeirEnum::PROSTATE));
        // Any sex but FEMALE reads the male table.
        QCOMPARE(rates.GetValue(BeirEnum::INCIDENCE, BeirEnum::USA, 7, 60, BeirEnum::SOLID, 1),
                 cell(usMale, 60, BeirEnum::SOLID));
        // At age 0 the five-year window is cut to rows 0 to 2, so this also shows that the lookup
        // averages the same way as windowMean.
        QCOMPARE(rates.GetValue(BeirEnum::INCIDENCE, BeirEnum::USA, Enum::MALE, 0, BeirEnum::LEUKEMIA, 5),
                 beir::windowMean(usMale, beir::kTableRows, beir::kSiteColumns, BeirEnum::LEUKEMIA, 0, 5));
        for (int age = 0; age <= 100; ++age) {
            // Male breast is checked for the USA alone, because the Swiss male table holds real
            // figures there, such as 7.2698 at age 100. The tolerance of QCOMPARE shrinks to
            // nothing at 0, so these cells must be exactly 0.
            QCOMPARE(rates.GetValue(BeirEnum::INCIDENCE, BeirEnum::USA, Enum::MALE, age, BeirEnum::BREAST, 5), 0.f);
            for (int country = 0; country < 4; ++country)
                QCOMPARE(rates.GetValue(BeirEnum::INCIDENCE, country, Enum::FEMALE, age, BeirEnum::PROSTATE, 5), 0.f);
        }
    }

    // The US cancer-mortality tables: their age-60 band against the reference rows, the
    // bands read through the averaging window, and what they cannot give.
    void mortalityLookup_data()
    {
        // The values are cast to int in the rows below because QtTest matches a value's type with
        // its column's type, and an enum is not an int there.
        QTest::addColumn<int>("sex");
        QTest::addColumn<int>("cancer");
        QTest::addColumn<float>("reference");
        // The reference rows at age 60; the tables agree within -1 % to +4 %.
        QTest::newRow("male SOLID") << int(Enum::MALE) << int(BeirEnum::SOLID) << 510.3f;
        QTest::newRow("male COLON") << int(Enum::MALE) << int(BeirEnum::COLON) << 47.f;
        QTest::newRow("male LUNG") << int(Enum::MALE) << int(BeirEnum::LUNG) << 188.f;
        QTest::newRow("male OTHER") << int(Enum::MALE) << int(BeirEnum::OTHER) << 193.5f;
        QTest::newRow("male LEUKEMIA") << int(Enum::MALE) << int(BeirEnum::LEUKEMIA) << 16.1f;
        QTest::newRow("female SOLID") << int(Enum::FEMALE) << int(BeirEnum::SOLID) << 379.6f;
        QTest::newRow("female BREAST") << int(Enum::FEMALE) << int(BeirEnum::BREAST) << 63.8f;
        QTest::newRow("female UTERUS") << int(Enum::FEMALE) << int(BeirEnum::UTERUS) << 11.1f;
        QTest::newRow("female OTHER") << int(Enum::FEMALE) << int(BeirEnum::OTHER) << 109.5f;
    }

    void mortalityLookup()
    {
        QFETCH(int, sex);
        QFETCH(int, cancer);
        QFETCH(float, reference);
        const MortalityOrIncidenceModel rates;
        const float *table = beir::data::kMortality[BeirEnum::USA][sex];
        // The table is used directly further down, so its absence has to end the test here.
        QVERIFY(table);
        const float at60 = rates.GetValue(BeirEnum::MORTALITY, BeirEnum::USA, sex, 60, cancer, 1);
        // For male COLON the reference 47 allows 46.53 to 48.88, and the table's 47.4502 lies
        // within. The value found is printed on failure, as QVERIFY2 would otherwise show only the
        // condition.
        QVERIFY2(at60 >= reference * 0.99f && at60 <= reference * 1.04f, qPrintable(QString::number(double(at60))));
        // Constant over the band 60-64, so a window inside it is the band's value; the
        // default window at 62 straddles nothing else.
        QCOMPARE(rates.GetValue(BeirEnum::MORTALITY, BeirEnum::USA, sex, 64, cancer, 1), at60);
        // The window at 62 is rows 60 to 64, exactly the whole band; a window one row wider on
        // either side would pull in a neighbouring band.
        QCOMPARE(rates.GetValue(BeirEnum::MORTALITY, BeirEnum::USA, sex, 62, cancer, 5), at60);
        // At 60 the default window reaches into the band 55-59.
        QCOMPARE(rates.GetValue(BeirEnum::MORTALITY, BeirEnum::USA, sex, 60, cancer, 5),
                 beir::windowMean(table, beir::kTableRows, beir::kSiteColumns, cancer, 60, 5));
        // Shows that the two bands differ. Otherwise the comparison above, whose window covers
        // rows 58 to 62, would pass even if the lookup ignored the averaging length.
        QVERIFY(rates.GetValue(BeirEnum::MORTALITY, BeirEnum::USA, sex, 57, cancer, 1) < at60);
    }

    void mortalityNotAvailable()
    {
        const MortalityOrIncidenceModel rates;
        for (int sex : {int(Enum::FEMALE), int(Enum::MALE)}) {
            // The two end ages also check that a window cut at the edge of the table does not turn
            // a missing figure into a number.
            for (int age : {0, 60, 100}) {
                // Thyroid is not separable in the US cause list: not a number, never 0.
                QVERIFY(std::isnan(rates.GetValue(BeirEnum::MORTALITY, BeirEnum::USA, sex, age, BeirEnum::THYROID, 1)));
                QVERIFY(std::isnan(rates.GetValue(BeirEnum::MORTALITY, BeirEnum::USA, sex, age, BeirEnum::THYROID, 5)));
                // No Swiss cancer-mortality table is shipped.
                for (int country : {int(BeirEnum::SWISS), int(BeirEnum::SWISS_FRENCH), int(BeirEnum::SWISS_GERMAN)})
                    QVERIFY(std::isnan(rates.GetValue(BeirEnum::MORTALITY, country, sex, age, BeirEnum::SOLID, 5)));
            }
        }
        // Sites that do not occur in a sex hold 0, as in the incidence tables; male breast too.
        QCOMPARE(rates.GetValue(BeirEnum::MORTALITY, BeirEnum::USA, Enum::MALE, 60, BeirEnum::BREAST, 5), 0.f);
        // A 0 here means no such deaths, while NaN means no figure; the comparison with 0 would
        // fail on NaN, so the two cannot be confused.
        QCOMPARE(rates.GetValue(BeirEnum::MORTALITY, BeirEnum::USA, Enum::FEMALE, 60, BeirEnum::PROSTATE, 5), 0.f);
        QCOMPARE(rates.GetValue(BeirEnum::MORTALITY, BeirEnum::USA, Enum::MALE, 60, BeirEnum::OVARY, 5), 0.f);
    }

    // SURVIVAL reads column 0 and EXPECTED column 1 of the same row. All Swiss countries tried
    // here share life table 1, and a sex value other than FEMALE, here 3, reads the male table.
    void lifeTableLookup()
    {
        const SurvivalOrExpectedModel life;
        const float *swissMale = beir::data::kLifeTable[1][Enum::MALE];
        QCOMPARE(life.GetValue(BeirEnum::SURVIVAL, BeirEnum::SWISS_GERMAN, Enum::MALE, 60, 1), swissMale[60 * 2]);
        QCOMPARE(life.GetValue(BeirEnum::EXPECTED, BeirEnum::SWISS_FRENCH, 3, 60, 1), swissMale[60 * 2 + 1]);
        QCOMPARE(life.GetValue(BeirEnum::SURVIVAL, BeirEnum::USA, Enum::FEMALE, 30, 1),
                 beir::data::kLifeTable[0][Enum::FEMALE][30 * 2]);
        // An age past the last row gives NaN here too, not the value of the last row.
        QVERIFY(std::isnan(life.GetValue(BeirEnum::SURVIVAL, BeirEnum::USA, Enum::FEMALE, 150, 1)));
    }

    // Country 4 is the first value after the four known ones, and -1 lies just below them. In each
    // row one argument is wrong and the other valid, so the message must name the right one.
    void invalidLookupArgumentsReportAndGiveZero_data()
    {
        QTest::addColumn<int>("country");
        QTest::addColumn<int>("cancer");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("country 4") << 4 << int(BeirEnum::SOLID) << QByteArray("MortalityOrIncidenceModel.GetValue() country is invalid\n");
        QTest::newRow("country -1") << -1 << int(BeirEnum::SOLID) << QByteArray("MortalityOrIncidenceModel.GetValue() country is invalid\n");
        QTest::newRow("cancer 13") << int(BeirEnum::USA) << 13 << QByteArray("MortalityOrIncidenceModel.GetValue() cancer is invalid\n");
        QTest::newRow("cancer -1") << int(BeirEnum::USA) << -1 << QByteArray("MortalityOrIncidenceModel.GetValue() cancer is invalid\n");
    }

    void invalidLookupArgumentsReportAndGiveZero()
    {
        QFETCH(int, country);
        QFETCH(int, cancer);
        QFETCH(QByteArray, line);
        // The capture has to exist before the lookup runs, or the message would go to the real
        // stderr and the captured text would be empty.
        qmtest::StderrCapture capture;
        const float value = MortalityOrIncidenceModel().GetValue(BeirEnum::INCIDENCE, country, Enum::MALE, 60, cancer, 5);
        // The whole captured text is compared, newline included, so a second message or a repeated
        // one fails as well.
        QCOMPARE(capture.text(), line);
        // An invalid argument gives 0, unlike missing data, which gives NaN; the stderr line is
        // what tells this 0 from a real one.
        QCOMPARE(value, 0.f);
    }
};

// Runs under QCoreApplication, so no display is needed. The moc include after it must stay,
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPopulationTables)
#include "tst_populationtables.moc"
