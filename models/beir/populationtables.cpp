#include "models/beir/populationtables.h"

#include "models/beir/beirenum.h"

#include <algorithm>
#include <limits>

namespace beir {

float windowMean(const float *table, int rows, int columns, int column, int age, int avgYears)
{
    if (!table || age < 0 || age >= rows)
        return std::numeric_limits<float>::quiet_NaN();
    if (avgYears <= 1)
        return table[age * columns + column];
    // 64-bit bounds: a window of INT_MAX years must neither overflow nor read past the table.
    const long long below = static_cast<long long>(avgYears / 2.0 - 0.5);
    const long long above = static_cast<long long>(avgYears / 2.0 + 0.5);
    const long long first = std::max(0LL, age - below);
    const long long last = std::min<long long>(age + above, rows);
    double sum = 0;
    for (long long row = first; row < last; ++row)
        sum += table[row * columns + column];
    return static_cast<float>(sum / static_cast<double>(last - first));
}

// The chart labels of the shipped tables, as data/population/tables/PROVENANCE.md gives them.
// They are substitutes for the originally intended publications, so titles must name
// these and not those. Male and female tables share their source. Change a label
// together with its CSV files.
QString tableLabel(int rate, int country)
{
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
        return {}; // no cancer-mortality table is shipped
    case BeirEnum::SURVIVAL:
    case BeirEnum::EXPECTED:
        // Every Swiss choice shares the Swiss life table.
        return country == BeirEnum::USA ? QStringLiteral("NCHS 2006 q(x)") : QStringLiteral("HMD 1998-2003");
    default:
        return {};
    }
}

} // namespace beir
