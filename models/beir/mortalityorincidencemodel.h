// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Baseline cancer incidence and mortality of a target population, per 100,000
// persons per year of age. Stateless.
class MortalityOrIncidenceModel
{
public:
    // rate INCIDENCE reads the incidence tables, any other value the mortality tables;
    // sex FEMALE reads the female table, any other value the male one; cancer is the
    // BeirEnum::Cancer column; the value is averaged over avgYears (see beir::windowMean).
    // An age outside 0 to 100 or a table we do not ship gives NaN; an invalid country or
    // cancer prints its line and gives 0.
    float GetValue(int rate, int country, int sex, int age, int cancer, int avgYears) const;
};
