// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "models/nomograms/vizo.h"

#include <QStringList>

#include <array>

// Conditional survival of head and neck cancer: the probability, in percent,
// of surviving Years more years after MonthsSurvived months, by a
// proportional-hazards model over a monthly baseline survival table. Months
// outside the table read its nearest entry; months survived past its end
// leave no survival to condition on, so the result is 0/0, not a number.
class VizoCondSurvNeck : public Vizo
{
    Q_OBJECT
    // The inputs that define the answer: page 1 of the report repeats them.
    Q_CLASSINFO("Key inputs", "RaceCombo,SiteCombo,StageCombo,GradeCombo,MonthsSurvived")

public:
    enum class Race { WHITE = 0, BLACK = 1, ASIAN = 2, AMERICAN_INDIAN = 3, OTHER = 4 };
    Q_ENUM(Race)
    enum class Site {
        FLOOR_MOUTH = 0,
        OTHER_MOUTH = 1,
        HYPOPHARYNX = 2,
        LIP = 3,
        NASOPHARYNX = 4,
        OROPHARYNX = 5,
        SALIVARY_GLAND = 6,
        TONGUE = 7,
        TONSIL = 8
    };
    Q_ENUM(Site)
    enum class Stage { LOCALIZED = 0, REGIONAL_DIRECT = 1, REGIONAL_LYMPH_NODES = 2, REGIONAL_BOTH = 3, DISTANT = 4 };
    Q_ENUM(Stage)
    enum class Grade { G1 = 0, G2 = 1, G3 = 2, G4 = 3 };
    Q_ENUM(Grade)
    enum class Indep { AGE = 0, MONTHS_SURVIVED = 1, MONTHS = 2 };
    Q_ENUM(Indep)

    QM_PROPERTY(VizoCondSurvNeck::Race, RaceCombo)
    QM_PROPERTY(VizoCondSurvNeck::Site, SiteCombo)
    QM_PROPERTY(VizoCondSurvNeck::Stage, StageCombo)
    QM_PROPERTY(VizoCondSurvNeck::Grade, GradeCombo)
    QM_PROPERTY(int, MonthsSurvived)
    QM_PROPERTY(VizoCondSurvNeck::Indep, IndepCombo)
    QM_RESULT(float, ConditionalSurvival)

public:
    explicit VizoCondSurvNeck(QObject *parent = nullptr);

    // The label of the current IndepCombo; an empty text for a value outside the enum.

    float XBeta(int age) const;

    // Baseline survival by month 0 to 121; the final 0 ends the table.
    static const std::array<float, 122> kBaselineSurvival;

private:
    float Conditional(qint64 monthsSurvived, qint64 further, float e) const;
    void UpdateResults();
    void UpdateChartData();

};
