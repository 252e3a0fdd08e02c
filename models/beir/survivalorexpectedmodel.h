// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// All-cause survival (survivors of 100,000 born alive) and expected years of life
// remaining of a target population. Stateless.
class SurvivalOrExpectedModel
{
public:
    // column EXPECTED reads the expected years, any other value the survivors; country
    // USA reads the United States tables, any other value the Swiss ones; sex FEMALE
    // reads the female table, any other value the male one; averaged over avgYears
    // (see beir::windowMean). An age outside 0 to 100 gives NaN.
    float GetValue(int column, int country, int sex, int age, int avgYears) const;
};
