// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "models/nomograms/vizo.h"

#include <QStringList>

#include <array>

// Post-operative radiotherapy of non-small cell lung cancer: median and overall
// survival with surgery alone and with radiation, and the net benefit, by a
// proportional-hazards model over a monthly baseline survival table.
class VizoPostRtNscl : public Vizo
{
    Q_OBJECT
    // The inputs that define the answer: page 1 of the report repeats them.
    Q_CLASSINFO("Key inputs", "HistologyCombo,NodeStageCombo,TumorStageCombo")

public:
    enum class Histology { ADENOCA = 0, SCC = 1, LARGE_CELL = 2, OTHER = 3 };
    Q_ENUM(Histology)
    enum class TumorStage { T1 = 0, T2 = 1, T3 = 2, T4 = 3 };
    Q_ENUM(TumorStage)
    enum class NodeStage { N0 = 0, N1 = 1, N2 = 2 };
    Q_ENUM(NodeStage)
    enum class Dep { MEDIAN_SURVIVAL = 0, OVERALL_SURVIVAL = 1 };
    Q_ENUM(Dep)
    enum class Indep { AGE = 0, MONTHS = 1 };
    Q_ENUM(Indep)

    QM_PROPERTY(VizoPostRtNscl::Histology, HistologyCombo)
    QM_PROPERTY(VizoPostRtNscl::NodeStage, NodeStageCombo)
    QM_PROPERTY(VizoPostRtNscl::TumorStage, TumorStageCombo)
    QM_PROPERTY(VizoPostRtNscl::Dep, DepCombo)
    QM_PROPERTY(VizoPostRtNscl::Indep, IndepCombo)
    QM_RESULT(float, MedianSurvivalDiff)
    QM_RESULT(float, MedianSurvivalSurgeryAlone)
    QM_RESULT(float, MedianSurvivalSurgeryRadiation)
    QM_RESULT(float, OverallSurvivalDiff)
    QM_RESULT(float, OverallSurvivalSurgeryAlone)
    QM_RESULT(float, OverallSurvivalSurgeryRadiation)

public:
    explicit VizoPostRtNscl(QObject *parent = nullptr);


    float XBeta(bool port, int age) const;

    // Baseline survival by month 0 to 121; the final 0 ends the table.
    static const std::array<float, 122> kBaselineSurvival;

private:
    float HazardRatio(bool port, int age) const;
    float Survival(float e, qint64 month) const;
    void UpdateResults();
    void UpdateChartData();

};
