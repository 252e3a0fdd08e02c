#pragma once

#include <QString>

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

// Where the tables of one quantity (a BeirEnum::Rate) for one population come from, in
// the words chart titles must use; empty for tables we do not ship.
QString tableLabel(int rate, int country);

} // namespace beir
