// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "models/nomograms/vizo.h"

#include <QStringList>

#include <array>

// Conditional survival of rectal cancer: the probability, in percent, of
// surviving Years more years after MonthsSurvived months, by a
// proportional-hazards model over a monthly baseline survival table. Months
// outside the table read its nearest entry; months survived past its end
// leave no survival to condition on, so the result is 0/0, not a number.
class VizoCondSurvRectum : public Vizo
{
    Q_OBJECT
    // The inputs that define the answer: page 1 of the report repeats them.
    Q_CLASSINFO("Key inputs", "RaceCombo,StageCombo,MonthsSurvived")

public:
    enum class Race { WHITE = 0, BLACK = 1, ASIAN = 2, AMERICAN_INDIAN = 3, OTHER = 4, UNKNOWN = 5 };
    Q_ENUM(Race)
    enum class Stage { S1 = 0, S2 = 1, S3 = 2, S4 = 3 };
    Q_ENUM(Stage)
    enum class Indep { AGE = 0, MONTHS_SURVIVED = 1, MONTHS = 2 };
    Q_ENUM(Indep)

    QM_PROPERTY(VizoCondSurvRectum::Race, RaceCombo)
    QM_PROPERTY(VizoCondSurvRectum::Stage, StageCombo)
    QM_PROPERTY(int, MonthsSurvived)
    QM_PROPERTY(VizoCondSurvRectum::Indep, IndepCombo)
    QM_RESULT(float, ConditionalSurvival)

public:
    explicit VizoCondSurvRectum(QObject *parent = nullptr);


    float XBeta(int age) const;

    // Baseline survival by month 0 to 121; the final 0 ends the table.
    static const std::array<float, 122> kBaselineSurvival;

private:
    float Conditional(qint64 monthsSurvived, qint64 further, float e) const;
    void UpdateResults();
    void UpdateChartData();

};
