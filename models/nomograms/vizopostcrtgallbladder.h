// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "models/nomograms/vizo.h"

#include <QStringList>

// Adjuvant therapy after resection of gallbladder cancer: median and overall
// survival with surgery alone, followed by chemotherapy, or followed by
// chemoradiation, by a log-normal survival model.
class VizoPostCrtGallbladder : public Vizo
{
    Q_OBJECT
    // The inputs that define the answer: page 1 of the report repeats them.
    Q_CLASSINFO("Key inputs", "RaceCombo,TumorStageCombo,NodeStageCombo")

public:
    enum class Race { WHITE = 0, BLACK = 1, ASIAN = 2 };
    Q_ENUM(Race)
    enum class TumorStage { T1 = 0, T2 = 1, T3 = 2, T4 = 3 };
    Q_ENUM(TumorStage)
    enum class NodeStage { N0 = 0, N1 = 1, N2 = 2, UNKNOWN = 3 };
    Q_ENUM(NodeStage)
    enum class Dep { MEDIAN_SURVIVAL = 0, OVERALL_SURVIVAL = 1 };
    Q_ENUM(Dep)
    enum class Indep { AGE = 0, MONTHS = 1 };
    Q_ENUM(Indep)

    QM_PROPERTY(VizoPostCrtGallbladder::Race, RaceCombo)
    QM_PROPERTY(VizoPostCrtGallbladder::TumorStage, TumorStageCombo)
    QM_PROPERTY(VizoPostCrtGallbladder::NodeStage, NodeStageCombo)
    QM_PROPERTY(VizoPostCrtGallbladder::Dep, DepCombo)
    QM_PROPERTY(VizoPostCrtGallbladder::Indep, IndepCombo)
    QM_RESULT(float, MedianSurvivalSurgeryAlone)
    QM_RESULT(float, MedianSurvivalSurgeryChemoradiation)
    QM_RESULT(float, MedianSurvivalSurgeryChemotherapy)
    QM_RESULT(float, OverallSurvivalSurgeryAlone)
    QM_RESULT(float, OverallSurvivalSurgeryChemoradiation)
    QM_RESULT(float, OverallSurvivalSurgeryChemotherapy)

public:
    explicit VizoPostCrtGallbladder(QObject *parent = nullptr);


    // mu for an arm (at most one flag set) and an age; ages below 65 count as 65.
    float XBeta(bool chemotherapy, bool chemoradiation, int age) const;
    float Scale() const { return m_Scale; }

private:
    void UpdateResults();
    void UpdateChartData();

    float m_Scale;
};
