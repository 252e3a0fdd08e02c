// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/beir/populationtables.h"

#include "core/regularfile.h"
#include "models/beir/beirenum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace beir {

// Averages one column of a row-major table over the rows around `age`. The column is not checked
// here, so the caller must pass one below `columns`. A NaN cell inside the window makes the whole
// mean NaN, which is how a site without data stays n/a after averaging.
float windowMean(const float *table, int rows, int columns, int column, int age, int avgYears)
{
    // A null table is an expected input: table() returns null where no table exists, and the
    // caller then gets NaN, not 0.
    if (!table || age < 0 || age >= rows)
        return std::numeric_limits<float>::quiet_NaN();
    if (avgYears <= 1)
        return table[age * columns + column];
    // 64-bit bounds: a window of INT_MAX years must neither overflow nor read past the table.
    const long long below = static_cast<long long>(avgYears / 2.0 - 0.5);
    // `last` is exclusive, so `above` is one more than the years taken after `age`. For 5 years,
    // below = 2 and above = 3, which at age 40 takes rows 38 to 42.
    const long long above = static_cast<long long>(avgYears / 2.0 + 0.5);
    const long long first = std::max(0LL, age - below);
    const long long last = std::min<long long>(age + above, rows);
    double sum = 0;
    for (long long row = first; row < last; ++row)
        sum += table[row * columns + column];
    // Divides by the rows really summed, not by avgYears, so a window cut off at an end of the
    // table is still a mean: 5 years at age 0 sums rows 0 to 2 and divides by 3. The window holds
    // at least the row of `age`, so the divisor is never 0.
    return static_cast<float>(sum / static_cast<double>(last - first));
}

namespace {

// The chart labels of the shipped tables, as data/population/tables/PROVENANCE.md gives them.
// They are substitutes for the originally intended publications, so titles must name
// these and not those. Male and female tables share their source. Change a label
// together with its CSV files.
QString shippedLabel(int rate, int country)
{
    // An empty label means that nothing is shipped for the pair. The callers ask only after
    // shippedTable() has returned a table, so these cases must agree with the data tables.
    switch (rate) {
    case BeirEnum::INCIDENCE:
        switch (country) {
        case BeirEnum::USA:
            return QStringLiteral("SEER 18 2003-07 (CI5-X)");
        case BeirEnum::SWISS:
            return QStringLiteral("CH registries 2008-12 (CI5-XI)");
        case BeirEnum::SWISS_FRENCH:
            return QStringLiteral("CH French/Italian registries 2008-12 (CI5-XI)");
        case BeirEnum::SWISS_GERMAN:
            return QStringLiteral("CH German registries 2008-12 (CI5-XI)");
        default:
            return {};
        }
    case BeirEnum::MORTALITY:
        // United States only: no Swiss cancer-mortality table is shipped.
        return country == BeirEnum::USA ? QStringLiteral("HCD/NCHS 2000-05") : QString();
    case BeirEnum::SURVIVAL:
    case BeirEnum::EXPECTED:
        // Every Swiss choice shares the Swiss life table.
        return country == BeirEnum::USA ? QStringLiteral("NCHS 2006 q(x)") : QStringLiteral("HMD 1998-2003");
    default:
        return {};
    }
}

// ---------------------------------------------------------------- the table slots

bool isLifeTable(int rate)
{
    // Tests for the two site rates, so every other value, even an unknown one, counts as a life
    // table. Callers that take a rate from outside must check it first, as tableLabel() does.
    return rate != BeirEnum::INCIDENCE && rate != BeirEnum::MORTALITY;
}

// Slots 0-7 incidence, 8-15 mortality ([country][sex]), 16-19 life tables ([usa|ch][sex]).
constexpr int kSlots = 20;

// Maps a request to its slot number, the key shared by the shipped tables, the user tables and the
// file names. Mortality, country 2, male gives 8 + 2 * 2 + 1 = 13, which slotStem() names
// ch_french_mortality_male. slotRate() and slotCountry() undo this mapping and must change with
// it.
int slot(int rate, int country, int sex)
{
    const int s = sex == 0 ? 0 : 1;
    // Life tables exist for two populations only: a country other than USA lands on slot 18 or 19.
    if (isLifeTable(rate))
        return 16 + (country == BeirEnum::USA ? 0 : 2) + s;
    // The clamp keeps the index inside the slots, but it also turns an invalid country into a
    // valid one, so a caller that must refuse it has to check before.
    const int c = std::clamp(country, 0, 3);
    return (rate == BeirEnum::INCIDENCE ? 0 : 8) + c * 2 + s;
}

// The built-in table of a slot, or null when none is shipped. Even slots are female and odd ones
// male, and the integer division drops that bit: slot 13 is mortality, (13 - 8) / 2 = 2, male.
const float *shippedTable(int slotIndex)
{
    const int s = slotIndex % 2;
    if (slotIndex < 8)
        return data::kIncidence[slotIndex / 2][s];
    if (slotIndex < 16)
        return data::kMortality[(slotIndex - 8) / 2][s];
    return data::kLifeTable[(slotIndex - 16) / 2][s];
}

// The file name, without its extension, that a user table must have to replace this slot. Loading,
// import, removal and the table list all go through these names, so a changed word here would
// leave existing user files unrecognised.
QString slotStem(int slotIndex)
{
    static const char *const populations[] = {"usa", "ch", "ch_french", "ch_german"};
    const char *sex = slotIndex % 2 == 0 ? "female" : "male";
    if (slotIndex < 16)
        return QStringLiteral("%1_%2_%3").arg(QLatin1String(populations[(slotIndex % 8) / 2]),
                                             QLatin1String(slotIndex < 8 ? "incidence" : "mortality"),
                                             QLatin1String(sex));
    return QStringLiteral("%1_survival_%2").arg(QLatin1String(slotIndex < 18 ? "usa" : "ch"), QLatin1String(sex));
}

// One replaced slot. Whether `values` is empty is the test used throughout for "the user has a
// table here"; label and file mean something only when it is not.
struct UserTable
{
    std::vector<float> values; // empty: none loaded
    QString label;
    QString file;
};

// The whole result of the last loadUserTables(): the accepted tables, a note for each problem met,
// and the folder they came from. It is replaced as a unit, so the three always describe the same
// load.
struct UserTables
{
    std::array<UserTable, kSlots> tables;
    QStringList notes;
    QString folder;
};

// Built on first use, so it does not depend on the order in which static objects are initialised.
// g_user points into the vectors held here, so a change to a table must update both.
UserTables &userTables()
{
    static UserTables tables;
    return tables;
}

// The loaded user tables' values by slot, null where none: what every lookup reads
// first, kept apart so the lifetime sums' inner loops pay one load for it.
const float *g_user[kSlots] = {};

// ---------------------------------------------------------------- validation

const char *const kSiteHeader = "age,SOLID,STOMACH,COLON,LIVER,LUNG,BREAST,PROSTATE,UTERUS,OVARY,BLADDER,OTHER,THYROID,"
                                "LEUKEMIA";
// The header is also the column count: parseUserTable() derives the stride from it, 13 values for
// a site table and 2 for a life table. These must equal kSiteColumns and kLifeTableColumns, which
// the lookups and tableTemplate() use.
const char *const kLifeHeader = "age,survivors,expected";

// A quoted excerpt of untrusted text for a note: short, on one line.
QString excerpt(const QString &text)
{
    QString shown = text.left(40);
    for (QChar &c : shown)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph)
            c = QChar(0xFFFD);
    // Tests the length of the original text, as `shown` has already been cut to 40.
    if (text.size() > 40)
        shown += QStringLiteral("...");
    return QLatin1Char('\'') + shown + QLatin1Char('\'');
}

// The first line of a label file: printable, trimmed, at most 120 characters.
// Empty, with *why set, when the file is there but is no regular file (a named
// pipe would block the start-up for ever) or cannot be read.
QString readLabel(const QString &path, QString *why)
{
    why->clear();
    QByteArray bytes;
    const QString refused = qm::readRegularFile(path, 4095, &bytes);
    if (!refused.isEmpty()) {
        // A missing label is normal and gives no reason, so the caller quietly uses its default.
        // The test compares the message text of readRegularFile(), so the two wordings must stay
        // the same.
        if (refused != QLatin1String("does not exist"))
            *why = refused;
        return {};
    }
    bytes = bytes.left(4096);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QString line = QString::fromUtf8(bytes).section(QLatin1Char('\n'), 0, 0);
    // This also turns the '\r' of a Windows line end into a space, which trimmed() then removes.
    for (QChar &c : line)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return line.trimmed().left(120);
}

// A table file's bytes, or why it cannot be used.
QString readTableFile(const QString &path, QByteArray *content)
{
    // The size is tested here, before any parsing, so an oversized file is refused with its size
    // as the reason.
    const QString refused = qm::readRegularFile(path, kUserTableMaxBytes, content);
    if (!refused.isEmpty())
        return refused;
    if (content->size() > kUserTableMaxBytes)
        return QStringLiteral("larger than ") + QString::number(kUserTableMaxBytes) + QStringLiteral(" bytes");
    return {};
}

} // namespace

// Reads a user's CSV file all or nothing: any fault gives an empty vector and a reason naming the
// line. On success the reason is cleared and the values are row-major without the age column, the
// cell of `column` at values[age * valueColumns + column - 1], the layout that windowMean()
// indexes. `reason` is written on each path, so it must not be null. The checks run from the whole
// file down to single cells, and later ones rely on earlier ones.
std::vector<float> parseUserTable(const QByteArray &content, bool lifeTable, QString *reason)
{
    auto fail = [&](const QString &why) {
        *reason = why;
        return std::vector<float>();
    };
    if (content.size() > kUserTableMaxBytes)
        return fail(QStringLiteral("larger than %1 bytes").arg(kUserTableMaxBytes));
    // A spreadsheet saved as UTF-16 has a zero byte in each plain character, and is caught here
    // rather than as a puzzling header fault.
    if (content.contains('\0'))
        return fail(QStringLiteral("not a text file"));
    QByteArray bytes = content;
    if (bytes.startsWith("\xEF\xBB\xBF")) // a spreadsheet's byte-order mark
        bytes.remove(0, 3);
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    // Runs after the '\r' are cut, so blank lines with Windows ends go too. Only blank lines at
    // the end are dropped: one between two rows still counts as a row and makes the file fail.
    while (!lines.isEmpty() && lines.last().isEmpty()) // the final line break
        lines.removeLast();

    const QString header = QLatin1String(lifeTable ? kLifeHeader : kSiteHeader);
    const QStringList columns = header.split(QLatin1Char(','));
    if (lines.isEmpty())
        return fail(QStringLiteral("line 1: empty file; the header must be '%1'").arg(header));
    // The match is exact, including case, spaces and column order, because the cells are stored by
    // position and never looked up by name.
    if (QString::fromUtf8(lines.first()) != header)
        return fail(QStringLiteral("line 1: the header must be '%1', found %2")
                        .arg(header, excerpt(QString::fromUtf8(lines.first()))));
    if (lines.size() - 1 < kTableRows)
        return fail(QStringLiteral("line %1: the file ends after %2 rows; ages 0 to 100 need %3")
                        .arg(lines.size() + 1)
                        .arg(lines.size() - 1)
                        .arg(kTableRows));
    if (lines.size() - 1 > kTableRows)
        return fail(QStringLiteral("line %1: more than %2 rows (ages 0 to 100)").arg(kTableRows + 2).arg(kTableRows));

    const int valueColumns = columns.size() - 1;
    std::vector<float> values;
    values.reserve(size_t(kTableRows * valueColumns));
    for (int age = 0; age < kTableRows; ++age) {
        const int lineNumber = age + 2;
        const QList<QByteArray> cells = lines.at(age + 1).split(',');
        // The split knows no quoting, so a quoted number with a comma in it shows up here as one
        // cell too many. Equal counts also make cells.at() and columns.at() valid for the same
        // index below.
        if (cells.size() != columns.size())
            return fail(QStringLiteral("line %1: %2 cells, the header has %3")
                            .arg(lineNumber)
                            .arg(cells.size())
                            .arg(columns.size()));
        const auto where = [&](int column) {
            return QStringLiteral("line %1, column %2: ").arg(lineNumber).arg(columns.at(column));
        };
        // The age must be written as plain digits: "7" or " 7" passes for age 7, "07" and "7.0" do
        // not. With the row count fixed above, this leaves no room for a gap, a duplicate or a
        // swapped row.
        if (cells.first().trimmed() != QByteArray::number(age))
            return fail(where(0) + QStringLiteral("%1 where age %2 belongs (ages 0 to 100 in order)")
                                       .arg(excerpt(QString::fromUtf8(cells.first())), QString::number(age)));
        for (int column = 1; column < cells.size(); ++column) {
            const QString text = QString::fromUtf8(cells.at(column)).trimmed();
            // A site the table's source cannot give (as the shipped US mortality tables'
            // THYROID): not a number, so every figure that needs it reads n/a, never 0.
            if (!lifeTable && text == QLatin1String("NA")) {
                values.push_back(std::numeric_limits<float>::quiet_NaN());
                continue;
            }
            // The C locale reads a decimal point whatever the system's language. The finite test
            // is made on the float, the type that is stored: 1e39 is finite as a double but
            // infinite as a float, so it is refused.
            bool ok = false;
            const double number = QLocale::c().toDouble(text, &ok);
            const float value = float(number);
            // "nan" and "inf" read as numbers: refused with the negatives.
            if (!ok || !std::isfinite(value) || !(value >= 0))
                return fail(where(column) + QStringLiteral("%1 is not a finite number >= 0").arg(excerpt(text)));
            values.push_back(value);
        }
    }
    // "NA" is accepted only in site tables, so no NaN can reach these comparisons, where it would
    // make each test false.
    if (lifeTable) {
        // Survivors: 100000 at birth, never more later, and above 0 through age 99,
        // since the lifetime sums divide by them.
        const auto survivors = [&](int age) { return values[size_t(age * valueColumns)]; };
        const auto where = [&](int age) { return QStringLiteral("line %1, column survivors: ").arg(age + 2); };
        if (survivors(0) != 100000.f)
            return fail(where(0) + QStringLiteral("must be 100000 at age 0, found %1").arg(double(survivors(0))));
        // Equal neighbours are allowed, and so is 0 at age 100, the last row.
        for (int age = 1; age < kTableRows; ++age) {
            if (survivors(age) > survivors(age - 1))
                return fail(where(age) + QStringLiteral("rises from %1 to %2; survivors never increase")
                                             .arg(double(survivors(age - 1)))
                                             .arg(double(survivors(age))));
            if (age <= 99 && !(survivors(age) > 0))
                return fail(where(age) + QStringLiteral("must stay above 0 up to age 99"));
        }
    }
    reason->clear();
    return values;
}

// Rebuilds the user tables from a folder and returns the notes. A file that fails gets a note and
// leaves its slot on the shipped table, without stopping the others. Clearing first means that a
// file deleted since the last load stops being used.
QStringList loadUserTables(const QString &folder)
{
    clearUserTables();
    UserTables &user = userTables();
    // Recorded before the folder is known to exist, because importUserTable() creates it on the
    // first import.
    user.folder = folder;
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return {};
    QStringList stems;
    // The position in this list is the slot number, so the index found by name below can be used
    // directly.
    for (int i = 0; i < kSlots; ++i)
        stems << slotStem(i);
    // Sorted by name, so the notes come in a stable order. Folders, named pipes,
    // devices and broken links are listed too: each gets its note, never a silent skip.
    const QFileInfoList entries =
        dir.entryInfoList({QStringLiteral("*.csv")}, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot,
                          QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        const int index = stems.indexOf(entry.completeBaseName());
        // QDir matches name filters without regard to case, so "usa_mortality_male.CSV" is listed
        // too; the exact test of the suffix turns it away with a note. It also means that no two
        // files can claim one slot.
        if (index < 0 || entry.suffix() != QLatin1String("csv")) {
            user.notes << entry.filePath()
                              + QStringLiteral(": not a population table name (such as usa_mortality_male.csv); "
                                               "not used");
            continue;
        }
        QByteArray content;
        QString reason = readTableFile(entry.filePath(), &content);
        std::vector<float> values;
        if (reason.isEmpty())
            values = parseUserTable(content, isLifeTable(index < 16 ? BeirEnum::INCIDENCE : BeirEnum::SURVIVAL),
                                    &reason);
        // An accepted table is never empty, so this one test covers a failed read and a failed
        // parse, and `reason` holds the message of whichever failed.
        if (values.empty()) {
            user.notes << QStringLiteral("%1: %2; the %3 table stays")
                              .arg(entry.filePath(), reason,
                                   shippedTable(index) ? QStringLiteral("shipped") : QStringLiteral("missing"));
            continue;
        }
        const QString labelPath = dir.filePath(entry.completeBaseName() + QStringLiteral(".label"));
        QString labelWhy;
        QString label = readLabel(labelPath, &labelWhy);
        // A table always has a label, so a chart never shows a user's values under the shipped
        // source's name.
        if (label.isEmpty())
            label = QStringLiteral("user table ") + name;
        if (!labelWhy.isEmpty())
            user.notes << QStringLiteral("%1: %2; the label '%3' is used instead").arg(labelPath, labelWhy, label);
        user.tables[size_t(index)] = UserTable{std::move(values), label, entry.filePath()};
        // The pointer is taken only after the vector has moved to its final place, and from there.
        // It stays valid until the tables are cleared.
        g_user[index] = user.tables[size_t(index)].values.data();
    }
    return user.notes;
}

// Returns every slot to its shipped table and forgets the notes and the folder. The pointers are
// set to null before the vectors are freed, so g_user does not refer to released memory.
void clearUserTables()
{
    std::fill(std::begin(g_user), std::end(g_user), nullptr);
    userTables() = UserTables();
}

QStringList userTableNotes()
{
    return userTables().notes;
}

// Returns a copy, and the functions that reload depend on that: loadUserTables() resets the stored
// folder before it uses its argument, so a reference to the stored one would turn empty.
QString userTableFolder()
{
    return userTables().folder;
}

namespace {

// The inverse of slotStem(), by trying each slot. The match is exact and respects case; -1 tells
// the caller that the name is no table's.
int slotOfStem(const QString &stem)
{
    for (int i = 0; i < kSlots; ++i)
        if (slotStem(i) == stem)
            return i;
    return -1;
}

int slotRate(int slotIndex)
{
    return slotIndex < 8 ? BeirEnum::INCIDENCE : slotIndex < 16 ? BeirEnum::MORTALITY : BeirEnum::SURVIVAL;
}

// For slot 13, (13 % 8) / 2 = 2, the country that slot() put in. Slots 18 and 19 serve all the
// Swiss choices, so SWISS stands for them here.
int slotCountry(int slotIndex)
{
    return slotIndex < 16 ? (slotIndex % 8) / 2 : (slotIndex < 18 ? BeirEnum::USA : BeirEnum::SWISS);
}

} // namespace

// Lists every slot in slot order, including those without a table. It tests the user's table
// before the shipped one, the same precedence as table(), so the list shows what the lookups
// really read.
std::vector<TableEntry> tableEntries()
{
    static const char *const populations[] = {"United States", "Switzerland (Whole Country)",
                                              "Switzerland (French/Italian Regions)", "Switzerland (German Regions)"};
    std::vector<TableEntry> entries;
    for (int i = 0; i < kSlots; ++i) {
        const int rate = slotRate(i);
        const int country = slotCountry(i);
        TableEntry e;
        e.stem = slotStem(i);
        e.population = QLatin1String(i < 16 ? populations[country] : (country == BeirEnum::USA ? populations[0]
                                                                                               : "Switzerland"));
        e.kind = QLatin1String(rate == BeirEnum::INCIDENCE   ? "incidence"
                               : rate == BeirEnum::MORTALITY ? "mortality"
                                                             : "survival");
        e.sex = QLatin1String(i % 2 == 0 ? "female" : "male");
        const UserTable &user = userTables().tables[size_t(i)];
        if (!user.values.empty()) {
            e.status = QStringLiteral("yours");
            e.source = user.label;
            e.file = user.file;
        } else if (shippedTable(i)) {
            // Only the US life tables come from the publication originally named
            // (PROVENANCE.md); every other shipped table stands in for one.
            e.status = rate == BeirEnum::SURVIVAL && country == BeirEnum::USA ? QStringLiteral("shipped")
                                                                              : QStringLiteral("substitute");
            e.source = shippedLabel(rate, country);
        } else {
            e.status = QStringLiteral("missing");
        }
        entries.push_back(e);
    }
    return entries;
}

// Copies a user's file into the folder and reloads; an empty result means success, otherwise it is
// the message to show. The name, folder and content are checked before anything is written, so a
// refused file changes nothing. loadUserTables() must have run before with a folder name, as that
// is where the target comes from.
QString importUserTable(const QString &path)
{
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(path);
    const int index = slotOfStem(info.completeBaseName());
    if (index < 0 || info.suffix() != QLatin1String("csv"))
        return QStringLiteral("%1: not a population table name (such as usa_mortality_male.csv); nothing copied")
            .arg(shown);
    const QString folder = userTableFolder();
    if (folder.isEmpty())
        return QStringLiteral("%1: no folder for your tables; nothing copied").arg(shown);
    QByteArray content;
    QString reason = readTableFile(path, &content);
    // The values are dropped: only the verdict matters here, and the reload at the end parses the
    // copy.
    if (reason.isEmpty())
        parseUserTable(content, isLifeTable(slotRate(index)), &reason);
    if (!reason.isEmpty())
        return QStringLiteral("%1: %2; nothing copied").arg(shown, reason);
    if (!QDir().mkpath(folder))
        return QStringLiteral("%1: the folder %2 cannot be made; nothing copied")
            .arg(shown, QDir::toNativeSeparators(folder));
    const QDir dir(folder);
    const QString target = dir.filePath(info.fileName());
    const QString label = info.dir().filePath(info.completeBaseName() + QStringLiteral(".label"));
    const QString labelTarget = dir.filePath(info.completeBaseName() + QStringLiteral(".label"));
    // A file already in the folder is only reloaded. Without this test its label would be deleted
    // below, since source and target are then the same path.
    if (QFileInfo(target) != info) {
        // The bytes checked are the bytes written (the file is not read twice),
        // written beside the name and renamed when complete: a failed copy leaves
        // the table in use as it was.
        QSaveFile copy(target);
        if (!copy.open(QIODevice::WriteOnly) || copy.write(content) != content.size() || !copy.commit())
            return QStringLiteral("%1: cannot be copied to %2").arg(shown, QDir::toNativeSeparators(folder));
        // The old label goes even when no new one follows, as it would name the source of the
        // replaced table.
        QFile::remove(labelTarget);
        // A label that is no regular file is left behind, as loading would refuse it.
        QByteArray labelBytes;
        if (qm::readRegularFile(label, 4095, &labelBytes).isEmpty()) {
            QSaveFile labelCopy(labelTarget);
            const QByteArray kept = labelBytes.left(4096);
            if (labelCopy.open(QIODevice::WriteOnly) && labelCopy.write(kept) == kept.size())
                labelCopy.commit();
        }
    }
    loadUserTables(folder);
    return {};
}

// Deletes a loaded user table and reloads, after which the slot falls back to its shipped table,
// if it has one. A file that was refused at loading is not in a slot, so it cannot be removed this
// way.
QString removeUserTable(const QString &stem)
{
    const int index = slotOfStem(stem);
    if (index < 0 || userTables().tables[size_t(index)].values.empty())
        return QStringLiteral("%1: not one of your tables").arg(stem);
    const QString folder = userTableFolder();
    const QDir dir(folder);
    const QString file = dir.filePath(stem + QStringLiteral(".csv"));
    if (!QFile::remove(file))
        return QStringLiteral("%1: cannot be removed").arg(QDir::toNativeSeparators(file));
    // The label goes only after the table is gone, so a failed removal leaves the pair together.
    QFile::remove(dir.filePath(stem + QStringLiteral(".label")));
    loadUserTables(folder);
    return {};
}

// Writes the table in use as CSV in the form that parseUserTable() reads, as a start for the
// user's own. An unknown name gives empty bytes.
QByteArray tableTemplate(const QString &stem)
{
    const int index = slotOfStem(stem);
    if (index < 0)
        return {};
    const bool life = isLifeTable(slotRate(index));
    const int columns = life ? kLifeTableColumns : kSiteColumns;
    const float *values = g_user[index] ? g_user[index] : shippedTable(index);
    QByteArray text = QByteArray(life ? kLifeHeader : kSiteHeader) + '\n';
    for (int age = 0; age < kTableRows; ++age) {
        text += QByteArray::number(age);
        for (int c = 0; c < columns; ++c) {
            text += ',';
            // Without a table the row keeps its commas but has blank cells, which parseUserTable()
            // refuses until they are filled in.
            if (!values)
                continue;
            const float v = values[age * columns + c];
            if (std::isnan(v)) {
                text += "NA";
                continue;
            }
            // The shortest text that reads back as the same float: the shipped
            // tables' own digits.
            char digits[32];
            // to_chars() writes no closing zero, so the length has to come from the end pointer.
            const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
            text += QByteArray(digits, int(end - digits));
        }
        text += '\n';
    }
    return text;
}

// The one place where a user's table takes precedence over the shipped one. The result can be
// null, which windowMean() accepts. A user's pointer lasts only until the next load or clear, so
// callers should fetch it anew rather than keep it.
const float *table(int rate, int country, int sex)
{
    const int index = slot(rate, country, sex);
    const float *user = g_user[index];
    return user ? user : shippedTable(index);
}

// Gives a name even when the slot has no table, so it can tell the user which file would fill it.
QString tableStem(int rate, int country, int sex)
{
    return slotStem(slot(rate, country, sex));
}

QString tableLabel(int rate, int country)
{
    // Relies on SURVIVAL and MORTALITY being the ends of the enum's range. Without the test,
    // slot() would treat an unknown rate as a life table and label it as one.
    if (rate < BeirEnum::SURVIVAL || rate > BeirEnum::MORTALITY)
        return {};
    // Needed because slot() would clamp the country and return another population's label. Life
    // tables are exempt, as each country other than USA shares the Swiss one.
    if (!isLifeTable(rate) && (country < BeirEnum::USA || country > BeirEnum::SWISS_GERMAN))
        return {};
    QStringList labels;
    // One label covers both sexes, so equal ones are shown once and different ones joined, female
    // first. If only the male US incidence table is the user's, without a label file, the result
    // is "SEER 18 2003-07 (CI5-X) / user table usa_incidence_male.csv".
    for (int sex : {0, 1}) {
        const int index = slot(rate, country, sex);
        const UserTable &user = userTables().tables[size_t(index)];
        const QString label = !user.values.empty() ? user.label
                              : shippedTable(index) ? shippedLabel(rate, country)
                                                    : QString();
        if (!label.isEmpty() && !labels.contains(label))
            labels << label;
    }
    return labels.join(QStringLiteral(" / "));
}

} // namespace beir
