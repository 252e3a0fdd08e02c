// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "models/nomograms/vizo.h"

#include <QStringList>

// Treatment of extrahepatic cholangiocarcinoma: median and overall survival of
// six arms (no treatment, radiation, subtotal or total resection each alone or
// followed by radiation) by a log-normal survival model. The viewer draws the
// six results as bars, so there is no chart series.
class VizoPostRtEhcc : public Vizo
{
    Q_OBJECT
    // The inputs that define the answer: page 1 of the report repeats them.
    Q_CLASSINFO("Key inputs", "Older65,RaceCombo,StageCombo,GradeCombo")
    // Its enumerations share names (III, UNKNOWN): documents write them scoped,
    // VizoPostRtEhcc.Dep.MEDIAN_SURVIVAL.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

public:
    enum class Race { WHITE = 0, BLACK = 1, OTHER = 2, UNKNOWN = 3 };
    Q_ENUM(Race)
    enum class Stage { IA = 0, IB = 1, IIA = 2, IIB = 3, III = 4 };
    Q_ENUM(Stage)
    enum class Grade { I = 0, II = 1, III = 2, IV = 3, UNKNOWN = 4 };
    Q_ENUM(Grade)
    enum class Dep { MEDIAN_SURVIVAL = 0, OVERALL_SURVIVAL = 1 };
    Q_ENUM(Dep)
    enum class Treatment { NONE = 0, RT = 1, STR = 2, STR_RT = 3, TR = 4, TR_RT = 5 };
    Q_ENUM(Treatment)

    QM_PROPERTY(bool, Older65)
    QM_PROPERTY(VizoPostRtEhcc::Race, RaceCombo)
    QM_PROPERTY(VizoPostRtEhcc::Stage, StageCombo)
    QM_PROPERTY(VizoPostRtEhcc::Grade, GradeCombo)
    QM_PROPERTY(VizoPostRtEhcc::Dep, DepCombo)
    QM_RESULT(float, MedianSurvivalNoTreatment)
    QM_RESULT(float, MedianSurvivalRadiationAlone)
    QM_RESULT(float, MedianSurvivalSubtotalResectionAlone)
    QM_RESULT(float, MedianSurvivalSubtotalResectionRadiation)
    QM_RESULT(float, MedianSurvivalTotalResectionAlone)
    QM_RESULT(float, MedianSurvivalTotalResectionRadiation)
    QM_RESULT(float, OverallSurvivalNoTreatment)
    QM_RESULT(float, OverallSurvivalRadiationAlone)
    QM_RESULT(float, OverallSurvivalSubtotalResectionAlone)
    QM_RESULT(float, OverallSurvivalSubtotalResectionRadiation)
    QM_RESULT(float, OverallSurvivalTotalResectionAlone)
    QM_RESULT(float, OverallSurvivalTotalResectionRadiation)

public:
    explicit VizoPostRtEhcc(QObject *parent = nullptr);


    float XBeta(Treatment treatmentCombo) const;
    float Scale() const { return m_Scale; }

private:
    void UpdateResults();

    float m_Scale;
};
