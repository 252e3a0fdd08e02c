// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The target-population reference tables, compiled in from data/population/tables/*.csv by
// the build (gentables.cmake), and the averaging rule both population lookups share.
// Every table has one row per year of age, 0 to 100.

namespace beir {

constexpr int kTableRows = 101;
constexpr int kSiteColumns = 13;     // BeirEnum::Cancer order
constexpr int kLifeTableColumns = 2; // survivors of 100,000 born alive; expected years left

namespace data {

// Row-major tables indexed [population][sex], sex 0 female and 1 male. A null pointer
// is a table we do not ship: every lookup in it is "not a number".
extern const float *const kIncidence[4][2]; // BeirEnum::Country order
extern const float *const kMortality[4][2];
extern const float *const kLifeTable[2][2]; // [0] United States, [1] Switzerland

} // namespace data

// The value of `column` at row `age`, averaged over a window of `avgYears` rows centred
// on it: avgYears <= 1 gives the row itself; otherwise rows age - below ... age + above - 1
// with below = trunc(avgYears / 2 - 0.5) and above = trunc(avgYears / 2 + 0.5), cut to
// the table. A missing table, or an age outside the table's rows, has no value: NaN.
float windowMean(const float *table, int rows, int columns, int column, int age, int avgYears);

// The table a lookup reads: the user's table of that name while one is loaded, else the
// shipped one; null when neither exists. rate is INCIDENCE, MORTALITY, or SURVIVAL or
// EXPECTED for the life table (the United States' or, for every Swiss choice, the
// Swiss one); sex 0 is female, any other value male.
const float *table(int rate, int country, int sex);

// The file name of that table without ".csv", as shipped: "usa_mortality_male".
QString tableStem(int rate, int country, int sex);

// Where the tables of one quantity (a BeirEnum::Rate) for one population come from, in
// the words chart titles must use: the shipped tables' label, a user table's own, both
// sexes' joined by " / " when they differ; empty when neither table exists.
QString tableLabel(int rate, int country);

// ---------------------------------------------------------------- user tables
//
// A folder may hold CSV files named and laid out as the shipped tables (the eight
// cancer-mortality tables too). Each valid file replaces the shipped table of its name,
// or fills a missing one, until the next load; a file that fails validation is not used
// and its reason becomes a note. A file's source label is the first line of the file
// beside it named <stem>.label; without one it is "user table <file name>".
// Load before any model reads a table (start-up does): models keep what they computed.

constexpr qint64 kUserTableMaxBytes = 1 << 20; // a table of long decimals is ~30 kB

// Replaces the user tables by the valid files of `folder` (none when it does not exist)
// and returns the notes: one line per refused or unrecognised file, naming the file,
// the line and the column.
QStringList loadUserTables(const QString &folder);
// The folder of the last load (empty before any): where the window's table manager
// copies imported tables and removes them from.
QString userTableFolder();
// Drops every user table and note: the shipped tables alone again.
void clearUserTables();
// The notes of the last load.
QStringList userTableNotes();

// Checks `content` as a table of its kind (lifeTable: age, survivors, expected; else the
// 13 sites) and returns its 101 rows row-major without the age column, or an empty
// vector with the reason in *reason ("line L, column C: ..."). A site table's cell may
// read "NA", a figure its source does not give: it is held as not a number.
std::vector<float> parseUserTable(const QByteArray &content, bool lifeTable, QString *reason);

// ---------------------------------------------------------------- the table manager
//
// Every table the BEIR calculator reads, by its stem ("usa_mortality_male"), with what it
// is now: "yours" (a user table in use), "shipped" or "substitute" (compiled in; a
// substitute stands in for the publication originally named), "missing" (neither).
struct TableEntry
{
    QString stem;
    QString population; // "United States", "Switzerland (Whole Country)", ...
    QString kind;       // "incidence", "mortality", "survival"
    QString sex;        // "female", "male"
    QString status;
    QString source;     // the label chart titles use; empty when missing
    QString file;       // the user file, for "yours"
};
std::vector<TableEntry> tableEntries();

// Copies a table file into userTableFolder() under its own name (and the .label file
// beside it, if any) and loads the folder again. The file must be named as a table and
// pass parseUserTable; otherwise nothing is copied and the reason comes back, naming
// the file and the line. Empty on success.
QString importUserTable(const QString &path);
// Removes the user table of that stem (and its label) from userTableFolder() and loads
// the folder again. Empty on success, else the reason.
QString removeUserTable(const QString &stem);
// The CSV text of a template for that stem: the table in use, or, for a missing one,
// the header and the ages with empty cells. Empty for an unknown stem.
QByteArray tableTemplate(const QString &stem);

} // namespace beir
