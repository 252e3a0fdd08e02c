// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/chartrange.h"
#include "core/property.h"

#include <QList>
#include <QObject>
#include <QStringList>

// 10-year probability of remaining free of ipsilateral breast relapse after
// breast-conserving therapy, with and without a tumour-bed boost (NKI/AvL
// nomogram from the EORTC boost versus no boost trial). RiskBoost and
// RiskNoBoost hold relapse-free probabilities in percent.
class BreastRelapse : public QObject
{
    Q_OBJECT
    // The inputs that define the answer: page 1 of the report repeats them.
    Q_CLASSINFO("Key inputs", "Age,Diameter,Tamoxifen,Chemotherapy,Dcis,GradeCombo")

public:
    enum class Grade { LOW = 0, HIGH = 1 };
    Q_ENUM(Grade)
    enum class Indep { AGE = 0, DIAMETER = 1 };
    Q_ENUM(Indep)

    QM_PROPERTY(int, Age)
    QM_PROPERTY(float, Diameter)
    QM_PROPERTY(bool, Tamoxifen)
    QM_PROPERTY(bool, Chemotherapy)
    QM_PROPERTY(bool, Dcis)
    QM_PROPERTY(BreastRelapse::Grade, GradeCombo)
    QM_CHART_RANGE()
    QM_PROPERTY(BreastRelapse::Indep, IndepCombo)
    QM_RESULT(float, RiskBoost)
    QM_RESULT(float, RiskNoBoost)
    QM_RESULT(QList<qreal>, ChartData1)
    QM_RESULT(QList<qreal>, ChartData2)

public:
    explicit BreastRelapse(QObject *parent = nullptr);


    // Linear predictor and relapse-free probability for a boost flag, an age and
    // a diameter; the other factors are read from the properties.
    float GetXbeta(bool withBoost, int age, float diameter) const;
    float GetRisk(bool withBoost, int age, float diameter) const;

private:
    // The predictor from its diameter term and its age terms (the linear term and
    // the four spline terms), each in extended precision: a chart computes the
    // terms of the input it does not vary once.
    struct AgeTerms
    {
        long double linear;
        long double spline[4];
    };
    static long double diameterTerm(float diameter);
    static AgeTerms ageTerms(int age);
    long double xbeta(bool withBoost, long double diameter, const AgeTerms &age) const;
    static float riskOf(long double xbeta);
    QList<qreal> chartSeries(bool withBoost) const;

    void UpdateRisk();
    void UpdateChartData();

};
