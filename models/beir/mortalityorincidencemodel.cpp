// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/beir/mortalityorincidencemodel.h"

#include "core/enum.h"
#include "core/property.h"
#include "models/beir/beirenum.h"
#include "models/beir/populationtables.h"

#include <limits>

// The order of the checks decides the result: age 120 with an invalid country gives NaN and prints
// nothing.
float MortalityOrIncidenceModel::GetValue(int rate, int country, int sex, int age, int cancer, int avgYears) const
{
    // No row, no value, whatever else is asked.
    if (age < 0 || age >= beir::kTableRows)
        return std::numeric_limits<float>::quiet_NaN();
    if (country < BeirEnum::USA || country > BeirEnum::SWISS_GERMAN) {
        qm::errorLine("MortalityOrIncidenceModel.GetValue() country is invalid");
        return 0;
    }
    // windowMean() does not check its column, so a value outside the enum would read a
    // neighbouring cell.
    if (cancer < BeirEnum::SOLID || cancer > BeirEnum::LEUKEMIA) {
        qm::errorLine("MortalityOrIncidenceModel.GetValue() cancer is invalid");
        return 0;
    }
    // table() takes an unknown rate for a life table, which has fewer columns, hence the folding
    // to two rates.
    const float *table = beir::table(rate == BeirEnum::INCIDENCE ? BeirEnum::INCIDENCE : BeirEnum::MORTALITY, country,
                                     sex == Enum::FEMALE ? 0 : 1);
    return beir::windowMean(table, beir::kTableRows, beir::kSiteColumns, cancer, age, avgYears);
}
