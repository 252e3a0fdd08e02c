// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "models/nomograms/vizo.h"

#include <QStringList>

#include <array>

// Cause-specific mortality of differentiated thyroid cancer, in percent, at
// 12 x Years months, by a proportional-hazards model over a monthly baseline
// cumulative hazard table.
class VizoSpecMortThyroid : public Vizo
{
    Q_OBJECT
    // The inputs that define the answer: page 1 of the report repeats them.
    Q_CLASSINFO("Key inputs", "Diameter,IsNodePositive,IsMetastatic,ExtracapsularCombo,HistologyCombo")

public:
    enum class Extracapsular { NONE = 0, MINIMAL = 1, GROSS = 2 };
    Q_ENUM(Extracapsular)
    enum class Histology { PAPILLARY = 0, FOLLICULAR = 1, OTHER = 2 };
    Q_ENUM(Histology)
    enum class Indep { AGE = 0, DIAMETER = 1, MONTHS = 2 };
    Q_ENUM(Indep)

    QM_PROPERTY(int, Diameter)
    QM_PROPERTY(bool, IsNodePositive)
    QM_PROPERTY(bool, IsMetastatic)
    QM_PROPERTY(VizoSpecMortThyroid::Extracapsular, ExtracapsularCombo)
    QM_PROPERTY(VizoSpecMortThyroid::Histology, HistologyCombo)
    QM_PROPERTY(VizoSpecMortThyroid::Indep, IndepCombo)
    QM_RESULT(float, CauseSpecificMortality)

public:
    explicit VizoSpecMortThyroid(QObject *parent = nullptr);


    // Linear predictor for the given age and diameter. Sex, nodes, metastases, extension and
    // histology come from the current properties, so the value changes with them.
    float XBeta(int age, int diameter) const;

    // Baseline cumulative hazard by month 0 to 240.
    static const std::array<float, 241> kBaselineHazard;

private:
    // Risk in percent up to the given month, which is looked up in kBaselineHazard and so belongs
    // within 0 to 240.
    float Mortality(int age, int diameter, qint64 month) const;
    void UpdateResults();
    void UpdateChartData();

};
