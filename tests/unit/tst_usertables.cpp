// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/enum.h"
#include "models/beir/beir.h"
#include "models/beir/beirenum.h"
#include "models/beir/mortalityorincidencemodel.h"
#include "models/beir/populationtables.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Population tables supplied by the user: a valid file replaces (or fills) the
// shipped table of its name and names its source; a broken one is refused with
// the file, line and column, and changes nothing.
class TestUserTables : public QObject
{
    Q_OBJECT

    static QByteArray siteTable(const std::function<QByteArray(int age)> &row)
    {
        // The header has to match to the letter: a row below is refused for writing Lung in place
        // of LUNG. After the age come thirteen site columns, so the callback must return thirteen
        // cells.
        QByteArray text = "age,SOLID,STOMACH,COLON,LIVER,LUNG,BREAST,PROSTATE,UTERUS,OVARY,BLADDER,OTHER,THYROID,LEUKEMIA\n";
        for (int age = 0; age <= 100; ++age)
            text += QByteArray::number(age) + ',' + row(age) + '\n';
        return text;
    }

    static QByteArray constantRow(const QByteArray &value)
    {
        QByteArray row = value;
        // Starts at 1 because the first cell is already there: one and twelve more make the
        // thirteen site columns.
        for (int i = 1; i < 13; ++i)
            row += ',' + value;
        return row;
    }

    static QByteArray lifeTable(const std::function<QByteArray(int age)> &survivors)
    {
        QByteArray text = "age,survivors,expected\n";
        // The third column falls evenly from 80 at age 0 to 2 at age 100; the rows that are to be
        // refused break the survivors column and leave this one as it is.
        for (int age = 0; age <= 100; ++age)
            text += QByteArray::number(age) + ',' + survivors(age) + ',' + QByteArray::number(80 - age * 0.78) + '\n';
        return text;
    }

    // Starts at the required 100000 and loses 990 a year: 1990 are left at age 99 and 1000 at 100,
    // so it falls throughout and stays above 0.
    static QByteArray survivorsFalling(int age) { return QByteArray::number(100000 - age * 990); }

    static bool write(const QString &path, const QByteArray &content)
    {
        // The file is closed when the function returns, so its content is on disk before the
        // loader looks for it. A short write counts as a failure.
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }

private slots:
    // QtTest calls this after each test function and after each data row. User tables belong to
    // the process, not to a Beir object, so without it one test's tables would still be in use in
    // the next.
    void cleanup() { beir::clearUserTables(); }

    void validTablesReplaceAndFill()
    {
        QTemporaryDir dir;
        QVERIFY(write(dir.filePath("usa_incidence_male.csv"), siteTable([](int) { return constantRow("250.5"); })));
        // A spreadsheet's export: byte-order mark and CRLF; with a label beside it.
        QByteArray mortality = siteTable([](int age) { return constantRow(QByteArray::number(age)); });
        // The line ends are changed throughout, so the last cell of each row has a carriage return
        // behind it that must not spoil the number.
        mortality.replace("\n", "\r\n");
        QVERIFY(write(dir.filePath("ch_mortality_male.csv"), "\xEF\xBB\xBF" + mortality));
        // The second line is there to be ignored: the source checked below is the first line
        // alone.
        QVERIFY(write(dir.filePath("ch_mortality_male.label"), "BFS mortality 2007-11\nsecond line\n"));

        Beir shipped;
        shipped.SetCountry(BeirEnum::SWISS);
        QVERIFY(std::isnan(shipped.Mortality()));
        QVERIFY(std::isnan(shipped.RiskOrRatePoint()));
        const float shippedIncidence =
            MortalityOrIncidenceModel().GetValue(BeirEnum::INCIDENCE, BeirEnum::USA, Enum::MALE, 60, BeirEnum::LUNG, 5);
        // An empty list means that each file found was taken; a refused one would leave a note.
        QCOMPARE(beir::loadUserTables(dir.path()), QStringList());

        Beir beir;
        beir.SetCountry(BeirEnum::SWISS);
        beir.SetSex(Enum::MALE);
        // Each row of the Swiss table holds its own age, so the value read shows which rows were
        // used: (58 + 59 + 60 + 61 + 62) / 5 = 60.
        beir.SetAge(60);
        // The missing Swiss table is filled: the default solid-cancer LAR is a number.
        QCOMPARE(beir.Mortality(), 60.f); // the mean of ages 58 to 62
        QVERIFY(std::isfinite(beir.RiskOrRatePoint()));
        QCOMPARE(beir.RiskOrRateNote(), QString());
        QCOMPARE(beir.getPopulationSource(BeirEnum::MORTALITY, BeirEnum::SWISS), QStringLiteral("BFS mortality 2007-11"));
        // The shipped US table is replaced.
        beir.SetCountry(BeirEnum::USA);
        beir.selectSite(BeirEnum::LUNG);
        QCOMPARE(beir.Incidence(), 250.5f);
        // The shipped value was read before the load. Had it been 250.5 as well, the check above
        // would not show that the table was replaced.
        QVERIFY(shippedIncidence != 250.5f);
        // No label file lies beside this table, so its source is given by the file's name, after
        // the name of the shipped table.
        QCOMPARE(beir.getPopulationSource(BeirEnum::INCIDENCE, BeirEnum::USA),
                 QStringLiteral("SEER 18 2003-07 (CI5-X) / user table usa_incidence_male.csv"));
        QVERIFY(beir.getPopulationNotes().isEmpty());
        // The female tables stay as shipped.
        beir.SetSex(Enum::FEMALE);
        beir.SetCountry(BeirEnum::SWISS);
        QVERIFY(std::isnan(beir.Mortality()));

        beir::clearUserTables();
        QCOMPARE(Beir().getPopulationSource(BeirEnum::MORTALITY, BeirEnum::SWISS), QString());
        // Compares addresses, not numbers: once the user tables are cleared, table() must point at
        // the built-in array again.
        QCOMPARE(beir::table(BeirEnum::INCIDENCE, BeirEnum::USA, 1), beir::data::kIncidence[BeirEnum::USA][1]);
    }

    void brokenFilesAreRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        const QByteArray good = siteTable([](int) { return constantRow("1"); });
        QTest::newRow("empty") << "usa_incidence_male.csv" << QByteArray() << "line 1: empty file";
        // The length is given because the bytes include a zero, which would end a C string early.
        // The literal is split after \x7f since the E that follows would be read as another hex
        // digit.
        QTest::newRow("binary") << "usa_incidence_male.csv" << QByteArray("\x7f" "ELF\x00\x01\x02", 7)
                                << "not a text file";
        // One byte more than the limit, the smallest file that is too large.
        QTest::newRow("huge") << "usa_incidence_male.csv" << QByteArray(int(beir::kUserTableMaxBytes) + 1, '1')
                              << "larger than";
        // The table is copied first, because replace changes the array it is called on and good
        // serves the other rows too.
        QTest::newRow("header") << "ch_incidence_female.csv" << QByteArray(good).replace("LUNG", "Lung")
                                << "line 1: the header must be";
        // The file's name decides which kind of table is expected, so a well-formed life table is
        // refused under a mortality name.
        QTest::newRow("life-table header on a site table")
            << "usa_mortality_female.csv" << lifeTable(survivorsFalling) << "line 1: the header must be";
        QTest::newRow("100 rows") << "usa_incidence_male.csv" << good.left(good.lastIndexOf("100,"))
                                  << "line 102: the file ends after 100 rows";
        QTest::newRow("102 rows") << "usa_incidence_male.csv" << good + "101," + constantRow("1") + '\n'
                                  << "line 103: more than 101 rows";
        QTest::newRow("ages out of order") << "usa_incidence_male.csv"
                                           << QByteArray(good).replace("\n5,", "\n6,") << "line 7, column age";
        // Takes one cell from the row of age 3. The leading line break keeps the rows of ages 13,
        // 23 and so on from matching as well.
        QTest::newRow("cells") << "usa_incidence_male.csv" << QByteArray(good).replace("\n3,1,", "\n3,")
                               << "line 5: 13 cells, the header has 14";
        QTest::newRow("negative") << "usa_incidence_male.csv"
                                  << siteTable([](int age) { return age == 40 ? QByteArray("1,1,1,1,-0.5,1,1,1,1,1,1,1,1")
                                                                              : constantRow("1"); })
                                  << "line 42, column LUNG: '-0.5' is not a finite number >= 0";
        // Many number parsers accept the text nan, so it needs a refusal of its own; NA is the
        // spelling for a missing value.
        QTest::newRow("nan") << "usa_incidence_male.csv"
                             << siteTable([](int age) { return age == 0 ? constantRow("nan") : constantRow("1"); })
                             << "line 2, column SOLID: 'nan'";
        // 1e39 is a valid double but lies above the largest float, about 3.4e38, and the tables
        // are held as float.
        QTest::newRow("inf") << "usa_incidence_male.csv"
                             << siteTable([](int age) { return age == 9 ? constantRow("1e39") : constantRow("1"); })
                             << "line 11, column SOLID: '1e39'";
        QTest::newRow("text") << "usa_incidence_male.csv"
                              << siteTable([](int age) { return age == 99 ? QByteArray("1,1,1,1,1,1,1,1,1,1,1,1,n/a")
                                                                          : constantRow("1"); })
                              << "line 101, column LEUKEMIA: 'n/a'";
        // Only the row of age 0 contains the text 100000, so the replacement leaves the other ages
        // alone.
        QTest::newRow("survivors not 100000 at birth")
            << "usa_survival_male.csv" << lifeTable([](int age) { return survivorsFalling(age).replace("100000", "99999"); })
            << "line 2, column survivors: must be 100000 at age 0";
        // Age 50 gets the value of age 48, 100000 - 47520 = 52480, which is more than the 51490 at
        // age 49.
        QTest::newRow("survivors rise") << "ch_survival_female.csv"
                                        << lifeTable([](int age) { return survivorsFalling(age == 50 ? 48 : age); })
                                        << "line 52, column survivors: rises";
        // The rows of ages 99 and 100 are both 0, and the message names the first. At age 100
        // alone a 0 is allowed, as lifeTableAtTheEdges shows.
        QTest::newRow("no survivors at 99")
            << "ch_survival_male.csv" << lifeTable([](int age) { return age >= 99 ? QByteArray("0") : survivorsFalling(age); })
            << "line 101, column survivors: must stay above 0 up to age 99";
        // The name lacks the sex, so it does not say which table is meant, though the content is
        // valid.
        QTest::newRow("not a table name") << "usa_incidence.csv" << good << "not a population table name";
    }

    void brokenFilesAreRefused()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(write(dir.filePath(file), content));
        const Beir before;
        const QStringList notes = beir::loadUserTables(dir.path());
        // The folder holds one file, so a second note would be about something that is not there,
        // or the same refusal twice.
        QCOMPARE(notes.size(), 1);
        QVERIFY2(notes.first().startsWith(dir.filePath(file) + QStringLiteral(": ")), qPrintable(notes.first()));
        QVERIFY2(notes.first().contains(reason), qPrintable(notes.first()));
        // An object made after the load passes on the same notes, which is how a refusal gets
        // beyond the caller of loadUserTables.
        QCOMPARE(Beir().getPopulationNotes(), notes);
        // Nothing changed: every table and label as shipped.
        for (int rate : {BeirEnum::INCIDENCE, BeirEnum::MORTALITY, BeirEnum::SURVIVAL})
            for (int country = 0; country < 4; ++country) {
                QCOMPARE(beir::tableLabel(rate, country), before.getPopulationSource(rate, country));
                for (int sex : {0, 1}) {
                    // The life tables have two entries for the four countries: country 0 has its
                    // own and the other three share the second.
                    const float *shipped = rate == BeirEnum::INCIDENCE   ? beir::data::kIncidence[country][sex]
                                           : rate == BeirEnum::MORTALITY ? beir::data::kMortality[country][sex]
                                                                         : beir::data::kLifeTable[country ? 1 : 0][sex];
                    // The addresses are compared, so a user's copy with equal numbers would not
                    // pass for the shipped table.
                    QCOMPARE(beir::table(rate, country, sex), shipped);
                }
            }
    }

    // "NA" is a site its source cannot give: held as not a number, read as n/a. It is no
    // number a life table may hold.
    void notAvailableCells()
    {
        QString reason;
        const QByteArray withNa = siteTable([](int) { return QByteArray("5,1,1,1,1,0,1,0,0,1,1,NA,1"); });
        // The second argument tells the parser which kind of table to expect: false for a site
        // table, true for a life table.
        const std::vector<float> values = beir::parseUserTable(withNa, false, &reason);
        QCOMPARE(reason, QString());
        // The ages are checked but not stored, which leaves 13 values a row, row after row: a site
        // at age 60 is at 60 * 13 + its column.
        QCOMPARE(values.size(), size_t(101 * 13));
        QVERIFY(std::isnan(values[60 * 13 + BeirEnum::THYROID]));
        QCOMPARE(values[60 * 13 + BeirEnum::SOLID], 5.f);
        // A refused table comes back as an empty vector with the reason filled in, never as the
        // rows read up to that point.
        QVERIFY(beir::parseUserTable(lifeTable([](int age) { return age == 50 ? QByteArray("NA") : survivorsFalling(age); }),
                                     true, &reason)
                    .empty());
        QVERIFY2(reason.startsWith(QStringLiteral("line 52, column survivors: 'NA'")), qPrintable(reason));
    }

    // The manager's routines: a template of a shipped table reads back as that table
    // (its NA cells too), one of a missing table is its header and ages; an import is
    // checked before anything is copied, and a removal leaves the shipped table.
    void managerImportsRemovesAndTemplates()
    {
        QTemporaryDir mine, elsewhere;
        // Even with nothing in it, the folder loaded from becomes the one that imports are copied
        // to and removals are made in.
        QVERIFY(beir::loadUserTables(mine.path()).isEmpty());
        QCOMPARE(beir::userTableFolder(), mine.path());

        QString reason;
        const std::vector<float> usa = beir::parseUserTable(beir::tableTemplate(QStringLiteral("usa_mortality_male")),
                                                           false, &reason);
        QCOMPARE(reason, QString());
        const float *shipped = beir::data::kMortality[BeirEnum::USA][Enum::MALE];
        // NaN is not equal to itself, so a pair of NaN is accepted on its own. The other cells are
        // compared exactly, which asks the template to write enough digits to give back the same
        // float.
        for (int i = 0; i < beir::kTableRows * beir::kSiteColumns; ++i)
            QVERIFY2(usa[size_t(i)] == shipped[i] || (std::isnan(usa[size_t(i)]) && std::isnan(shipped[i])),
                     qPrintable(QString::number(i)));
        const QList<QByteArray> empty = beir::tableTemplate(QStringLiteral("ch_german_mortality_female")).split('\n');
        QCOMPARE(empty.first(), QByteArray("age,SOLID,STOMACH,COLON,LIVER,LUNG,BREAST,PROSTATE,UTERUS,OVARY,BLADDER,"
                                           "OTHER,THYROID,LEUKEMIA"));
        // The last age: index 101 after the header at 0. Each of its thirteen commas stands before
        // a cell left empty to be filled in.
        QCOMPARE(empty.at(101), QByteArray("100,,,,,,,,,,,,,"));
        QVERIFY(beir::tableTemplate(QStringLiteral("usa_mortality")).isEmpty());

        // Refused: nothing copied, the reason names the file.
        const QString badName = elsewhere.filePath(QStringLiteral("mortality.csv"));
        QVERIFY(write(badName, siteTable([](int) { return constantRow("1"); })));
        // importUserTable returns the reason for a refusal and an empty string on success. Here
        // the content is valid and the name alone is at fault.
        QVERIFY(beir::importUserTable(badName).contains(QStringLiteral("not a population table name")));
        const QString broken = elsewhere.filePath(QStringLiteral("ch_mortality_female.csv"));
        QVERIFY(write(broken, siteTable([](int age) { return age == 7 ? constantRow("-1") : constantRow("1"); })));
        const QString refusal = beir::importUserTable(broken);
        QVERIFY2(refusal.contains(QStringLiteral("ch_mortality_female.csv: line 9, column SOLID")), qPrintable(refusal));
        // Neither refused file has left anything behind, so a bad import cannot turn up again at
        // the next load.
        QVERIFY(QDir(mine.path()).entryList(QDir::Files).isEmpty());

        // Imported with its label: in use at once, and listed as yours.
        const QString good = elsewhere.filePath(QStringLiteral("usa_mortality_female.csv"));
        QVERIFY(write(good, siteTable([](int) { return constantRow("7"); })));
        QVERIFY(write(elsewhere.filePath(QStringLiteral("usa_mortality_female.label")), "My registry\n"));
        QCOMPARE(beir::importUserTable(good), QString());
        // Read without another load, which shows that the import itself puts the table in use. The
        // mean of five sevens is 7.
        QCOMPARE(MortalityOrIncidenceModel().GetValue(BeirEnum::MORTALITY, BeirEnum::USA, Enum::FEMALE, 60,
                                                      BeirEnum::SOLID, 5),
                 7.f);
        // Searches the list anew on each call, so the status is the current one. An unknown stem
        // gives a default entry, which then fails the comparison with the status expected.
        const auto entry = [](const QString &stem) {
            for (const beir::TableEntry &e : beir::tableEntries())
                if (e.stem == stem)
                    return e;
            return beir::TableEntry();
        };
        QCOMPARE(entry(QStringLiteral("usa_mortality_female")).status, QStringLiteral("yours"));
        QCOMPARE(entry(QStringLiteral("usa_mortality_female")).source, QStringLiteral("My registry"));
        QCOMPARE(entry(QStringLiteral("usa_mortality_female")).file,
                 QDir(mine.path()).filePath(QStringLiteral("usa_mortality_female.csv")));
        QCOMPARE(entry(QStringLiteral("ch_mortality_female")).status, QStringLiteral("missing"));
        QCOMPARE(entry(QStringLiteral("usa_survival_male")).status, QStringLiteral("shipped"));
        QCOMPARE(entry(QStringLiteral("ch_incidence_male")).status, QStringLiteral("substitute"));

        // A shipped table cannot be removed: the answer is a reason, not the empty string of a
        // success.
        QVERIFY(!beir::removeUserTable(QStringLiteral("usa_mortality_male")).isEmpty()); // not yours
        QCOMPARE(beir::removeUserTable(QStringLiteral("usa_mortality_female")), QString());
        // The folder is empty again, so the removal took the label as well as the table.
        QVERIFY(QDir(mine.path()).entryList(QDir::Files).isEmpty());
        QCOMPARE(beir::table(BeirEnum::MORTALITY, BeirEnum::USA, Enum::FEMALE),
                 beir::data::kMortality[BeirEnum::USA][Enum::FEMALE]);
        // The status goes back to substitute, not shipped, although the table is a built-in array
        // once more.
        QCOMPARE(entry(QStringLiteral("usa_mortality_female")).status, QStringLiteral("substitute"));
    }

    // Files named like tables that are no regular files: a folder, a named pipe
    // (which would block a read for ever), a dangling and a looping link, an
    // unreadable file. Each gets its note naming it; the shipped table stays.
    // A named pipe as a label does not block either: the table is used with
    // the label it has without one. A watchdog opens the pipes for writing if
    // the load is stuck on them after 20 s, so a fault fails, never hangs.
    void specialFilesNamedLikeTablesAreNoted()
    {
        QTemporaryDir dir;
        const auto path = [&](const char *name) { return dir.filePath(QString::fromLatin1(name)); };
        // Makes a named pipe with no process at either end. Opening one to read waits until a
        // writer comes, which is what the loader must avoid.
        const auto fifo = [&](const char *name) {
            return ::mkfifo(QFile::encodeName(path(name)).constData(), 0600) == 0;
        };
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("usa_incidence_male.csv")));
        QVERIFY(fifo("usa_incidence_female.csv"));
        // The first argument is the target, which does not exist, and the second the link. The
        // next one names itself as its target and so forms a loop.
        QVERIFY(QFile::link(path("nowhere.csv.gone"), path("ch_incidence_male.csv")));
        QVERIFY(QFile::link(path("ch_incidence_female.csv"), path("ch_incidence_female.csv")));
        QVERIFY(write(path("ch_german_incidence_male.csv"), siteTable([](int) { return constantRow("3"); })));
        // The content is a valid table, so a note about it can come only from the missing read
        // permission.
        QVERIFY(QFile::setPermissions(path("ch_german_incidence_male.csv"), QFileDevice::WriteOwner));
        // Permissions do not stop root from reading, so under root this file loads and the number
        // of notes expected at the end is one less.
        const bool root = ::geteuid() == 0; // reads any file
        QVERIFY(write(path("usa_mortality_male.csv"), siteTable([](int) { return constantRow("9"); })));
        // The table beside this pipe is valid, so the label alone gives a note and the table is
        // still used.
        QVERIFY(fifo("usa_mortality_male.label"));

        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        bool stuck = false;
        std::thread watchdog([&] {
            std::unique_lock<std::mutex> lock(mutex);
            // The condition is checked before the wait begins too, so a load that ends before this
            // thread gets here is not missed. A false result means that 20 seconds passed with the
            // load still running.
            if (done.wait_for(lock, std::chrono::seconds(20), [&] { return finished; }))
                return;
            stuck = true;
            for (const char *name : {"usa_incidence_female.csv", "usa_mortality_male.label"}) {
                // A writer on the pipe releases a reader stuck in open, and closing it then gives
                // that reader an end of file. With O_NONBLOCK the call fails at once when nobody
                // is reading, where a plain open would block the watchdog itself.
                const int fd = ::open(QFile::encodeName(path(name)).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
        });
        const QStringList notes = beir::loadUserTables(dir.path());
        {
            // The flag is set under the mutex the watchdog waits with. The inner block releases it
            // before the notification, so the thread does not wake only to wait for the lock.
            std::lock_guard<std::mutex> lock(mutex);
            finished = true;
        }
        done.notify_one();
        // The join comes before the first check that could leave the function, since destroying a
        // thread that is still joinable ends the program. After it stuck can be read without the
        // lock.
        watchdog.join();
        QVERIFY2(!stuck, "the load blocked on a named pipe");

        // Finds a note by its full path and the colon after it; if there is none, the empty string
        // fails the contains check that follows.
        const auto noteFor = [&](const char *name) {
            for (const QString &note : notes)
                if (note.startsWith(path(name) + QStringLiteral(": ")))
                    return note;
            return QString();
        };
        QVERIFY2(noteFor("usa_incidence_male.csv").contains(QStringLiteral("is a folder; the shipped table stays")),
                 qPrintable(notes.join(QLatin1Char('\n'))));
        QVERIFY2(noteFor("usa_incidence_female.csv").contains(QStringLiteral("named pipe")),
                 qPrintable(notes.join(QLatin1Char('\n'))));
        QVERIFY2(noteFor("ch_incidence_male.csv").contains(QStringLiteral("dangling symbolic link")),
                 qPrintable(notes.join(QLatin1Char('\n'))));
        QVERIFY2(noteFor("ch_incidence_female.csv").contains(QStringLiteral("symbolic link loop")),
                 qPrintable(notes.join(QLatin1Char('\n'))));
        if (!root)
            QVERIFY2(noteFor("ch_german_incidence_male.csv").contains(QStringLiteral("cannot be read")),
                     qPrintable(notes.join(QLatin1Char('\n'))));
        QVERIFY2(noteFor("usa_mortality_male.label").contains(QStringLiteral("named pipe")),
                 qPrintable(notes.join(QLatin1Char('\n'))));
        // The folder, the pipe, the two links, the unreadable file and the label pipe: six, or
        // five under root. The mortality table itself must add no note.
        QCOMPARE(notes.size(), root ? 5 : 6);
        for (int sex : {0, 1})
            QCOMPARE(beir::table(BeirEnum::INCIDENCE, BeirEnum::USA, sex), beir::data::kIncidence[BeirEnum::USA][sex]);
        QCOMPARE(beir::tableLabel(BeirEnum::MORTALITY, BeirEnum::USA),
                 QStringLiteral("HCD/NCHS 2000-05 / user table usa_mortality_male.csv"));

        // An import of a named pipe is refused the same way, naming the path.
        const QString refusal = beir::importUserTable(path("usa_incidence_female.csv"));
        QVERIFY2(refusal.startsWith(path("usa_incidence_female.csv") + QStringLiteral(": is a named pipe")),
                 qPrintable(refusal));
    }

    // A folder or a cell holding %1, %2 or %3 reaches the note as it is.
    void percentSignsStayAsGiven()
    {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("%1 %2 %3")));
        const QString folder = QDir(root.path()).filePath(QStringLiteral("%1 %2 %3"));
        QByteArray table = siteTable([](int) { return constantRow("1"); });
        table.replace("\n0,", "\n%2,");
        QVERIFY(write(QDir(folder).filePath(QStringLiteral("usa_incidence_male.csv")), table));
        const QStringList notes = beir::loadUserTables(folder);
        // The whole note is compared. Text built by repeated calls of arg would treat a %1 in the
        // path or a %2 in the cell as a place to fill in, and the message would come out changed.
        QCOMPARE(notes, QStringList{QDir(folder).filePath(QStringLiteral("usa_incidence_male.csv"))
                                    + QStringLiteral(": line 2, column age: '%2' where age 0 belongs (ages 0 to 100 "
                                                     "in order); the shipped table stays")});
    }

    // A valid life table passes the survivor rules at their edges: equal
    // neighbours, and none left at 100.
    void lifeTableAtTheEdges()
    {
        QString reason;
        const auto edge = [](int age) {
            // Falls to 11890 at age 89, stays at 5 from 90 to 99 and ends at 0: equal neighbours
            // are no rise, and the 0 comes only after age 99.
            return age == 100 ? QByteArray("0") : age >= 90 ? QByteArray("5") : survivorsFalling(age);
        };
        // A life table keeps two values a row, survivors and expected, since the age is not stored
        // here either.
        QCOMPARE(beir::parseUserTable(lifeTable(edge), true, &reason).size(), size_t(101 * 2));
        QCOMPARE(reason, QString());
    }
};

QTEST_GUILESS_MAIN(TestUserTables)
#include "tst_usertables.moc"
