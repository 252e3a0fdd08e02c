// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "models/nomograms/vizo.h"

#include <QStringList>

// Neoadjuvant chemoradiation of esophageal cancer: median and overall survival
// with surgery alone and with chemoradiation followed by surgery, and the net
// benefit, by a log-logistic survival model.
class VizoPreCrtEsophagus : public Vizo
{
    Q_OBJECT
    // The inputs that define the answer: page 1 of the report repeats them.
    Q_CLASSINFO("Key inputs", "HistologyCombo,TumorStageCombo,NodeStageCombo,Nodes")

public:
    enum class Histology { ADENO = 0, SQUAMOUS = 1 };
    Q_ENUM(Histology)
    enum class TumorStage { T1 = 0, T2 = 1, T3 = 2, T4 = 3 };
    Q_ENUM(TumorStage)
    enum class NodeStage { N0 = 0, N1 = 1, N2 = 2, N3 = 3 };
    Q_ENUM(NodeStage)
    enum class Dep { MEDIAN_SURVIVAL = 0, OVERALL_SURVIVAL = 1 };
    Q_ENUM(Dep)
    enum class Indep { AGE = 0, NODES = 1 };
    Q_ENUM(Indep)

    QM_PROPERTY(VizoPreCrtEsophagus::Histology, HistologyCombo)
    QM_PROPERTY(VizoPreCrtEsophagus::TumorStage, TumorStageCombo)
    QM_PROPERTY(VizoPreCrtEsophagus::NodeStage, NodeStageCombo)
    QM_PROPERTY(int, Nodes)
    QM_PROPERTY(VizoPreCrtEsophagus::Dep, DepCombo)
    QM_PROPERTY(VizoPreCrtEsophagus::Indep, IndepCombo)
    QM_RESULT(float, MedianSurvivalCrtSurgery)
    QM_RESULT(float, MedianSurvivalSurgeryAlone)
    QM_RESULT(float, MedianSurvivalDiff)
    QM_RESULT(float, OverallSurvivalCrtSurgery)
    QM_RESULT(float, OverallSurvivalSurgeryAlone)
    QM_RESULT(float, OverallSurvivalDiff)

public:
    explicit VizoPreCrtEsophagus(QObject *parent = nullptr);


    // mu for an arm, an age (below 65 counts as 65) and a number of nodes harvested.
    float XBeta(bool crt, int age, int nodes) const;
    float Scale() const { return m_Scale; }

private:
    // XBeta with the age's spline term given: a chart over the nodes takes it once.
    float XBetaWithAgeTerm(bool crt, float ageTerm, int nodes) const;
    void UpdateResults();
    void UpdateChartData();

    float m_Scale;
};
