// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/beir/survivalorexpectedmodel.h"

#include "core/enum.h"
#include "models/beir/beirenum.h"
#include "models/beir/populationtables.h"

// Reads one life-table figure by age: the table is always requested as SURVIVAL because both
// columns share it, and the column argument then picks index 1 or 0.
float SurvivalOrExpectedModel::GetValue(int column, int country, int sex, int age, int avgYears) const
{
    const float *table = beir::table(BeirEnum::SURVIVAL, country, sex == Enum::FEMALE ? 0 : 1);
    return beir::windowMean(table, beir::kTableRows, beir::kLifeTableColumns, column == BeirEnum::EXPECTED ? 1 : 0,
                            age, avgYears);
}
