// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "models/nomograms/vizo.h"

#include <QStringList>

// Post-operative radiotherapy of oral cavity squamous cell cancer: median and
// overall survival with surgery alone and with radiation, and the net benefit,
// by a log-normal survival model.
class VizoPostRtOral : public Vizo
{
    Q_OBJECT
    // The inputs that define the answer: page 1 of the report repeats them.
    Q_CLASSINFO("Key inputs", "IsMarginsPositive,IsUndifferentiated,SmokerCombo,SiteCombo,NodeStageCombo,TumorStageCombo")

public:
    // The values index the coefficient tables and match the label lists, so the three must change
    // together.
    enum class Smoker { YES = 0, NO = 1, UNKNOWN = 2 };
    Q_ENUM(Smoker)
    enum class Site { MOUTH_FLOOR = 0, TONGUE = 1, OTHER = 2 };
    Q_ENUM(Site)
    enum class TumorStage { T1 = 0, T2 = 1, T3_T4 = 2 };
    Q_ENUM(TumorStage)
    enum class NodeStage { N0 = 0, N1 = 1, N2_N3 = 2 };
    Q_ENUM(NodeStage)
    enum class Dep { MEDIAN_SURVIVAL = 0, OVERALL_SURVIVAL = 1 };
    Q_ENUM(Dep)
    enum class Indep { AGE = 0, MONTHS = 1 };
    Q_ENUM(Indep)

    QM_PROPERTY(bool, IsMarginsPositive)
    QM_PROPERTY(bool, IsUndifferentiated)
    QM_PROPERTY(VizoPostRtOral::Smoker, SmokerCombo)
    QM_PROPERTY(VizoPostRtOral::Site, SiteCombo)
    QM_PROPERTY(VizoPostRtOral::NodeStage, NodeStageCombo)
    QM_PROPERTY(VizoPostRtOral::TumorStage, TumorStageCombo)
    QM_PROPERTY(VizoPostRtOral::Dep, DepCombo)
    QM_PROPERTY(VizoPostRtOral::Indep, IndepCombo)
    QM_RESULT(float, MedianSurvivalDiff)
    QM_RESULT(float, MedianSurvivalSurgeryAlone)
    QM_RESULT(float, MedianSurvivalSurgeryRadiation)
    QM_RESULT(float, OverallSurvivalDiff)
    QM_RESULT(float, OverallSurvivalSurgeryAlone)
    QM_RESULT(float, OverallSurvivalSurgeryRadiation)

public:
    explicit VizoPostRtOral(QObject *parent = nullptr);


    // Reads the current selections but takes the age and the arm as arguments, and changes no
    // state.
    float XBeta(bool port, int age) const;
    float Scale() const { return m_Scale; }

private:
    void UpdateResults();
    void UpdateChartData();

    float m_Scale;
};
