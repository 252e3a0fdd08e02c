// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "models/nomograms/vizo.h"

#include <QStringList>

// Adjuvant therapy after resection of pancreatic cancer: median and overall
// survival with surgery alone, followed by chemotherapy, or followed by
// chemoradiation, by a log-normal survival model. Age and sex do not enter it.
class VizoPostCrtPancreas : public Vizo
{
    Q_OBJECT
    // The inputs that define the answer: page 1 of the report repeats them.
    Q_CLASSINFO("Key inputs", "IsMarginsPositive,IsNodePositive")

public:
    enum class Dep { MEDIAN_SURVIVAL = 0, OVERALL_SURVIVAL = 1 };
    Q_ENUM(Dep)

    QM_PROPERTY(VizoPostCrtPancreas::Dep, DepCombo)
    QM_PROPERTY(bool, IsMarginsPositive)
    QM_PROPERTY(bool, IsNodePositive)
    QM_RESULT(float, MedianSurvivalSurgeryAlone)
    QM_RESULT(float, MedianSurvivalSurgeryChemoradiation)
    QM_RESULT(float, MedianSurvivalSurgeryChemotherapy)
    QM_RESULT(float, OverallSurvivalSurgeryAlone)
    QM_RESULT(float, OverallSurvivalSurgeryChemoradiation)
    QM_RESULT(float, OverallSurvivalSurgeryChemotherapy)

public:
    explicit VizoPostCrtPancreas(QObject *parent = nullptr);


    float XBeta(bool chemotherapy, bool chemoradiation) const;
    float Scale() const { return m_Scale; }

private:
    void UpdateResults();
    void UpdateChartData();

    float m_Scale;
};
