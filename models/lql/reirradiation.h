// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/chartrange.h"
#include "core/property.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// Re-irradiation: the cumulative biologically effective dose and EQD2 to one
// organ over two to five courses, each given as the dose per fraction and the
// number of fractions that organ received, with an optional allowance for
// recovery between courses; what remains before the organ's cumulative limit;
// and for the spinal cord the published rule of Nieder et al. (cumulative BED
// at most 135.5 Gy2, no course above 98 Gy2, every interval at least 6 months).
//
// Each course's BED follows the LQ-L calculator: linear-quadratic below the
// organ's transition dose, its linear tail from there on, complete repair
// between fractions. EQD2 divides a BED by the BED of one Gy in 2 Gy fractions.
class Reirradiation : public QObject
{
    Q_OBJECT

public:
    enum Indep : int { DOSE_PER_FRACTION = 0, FRACTIONS = 1 };
    Q_ENUM(Indep)

    static constexpr int kMaxCourses = 5;

    // The organ: a row of the normal-tissue library, whose values selectOrgan
    // writes; its parameters can then be typed.
    QM_PROPERTY(int, OrganCombo)
    QM_RESULT(QString, Organ)
    QM_PROPERTY(float, AlphaBeta)
    QM_PROPERTY(float, TransitionDose)
    QM_PROPERTY(float, GammaAlpha)
    QM_PROPERTY(int, Courses)
    QM_PROPERTY(float, DosePerFraction1)
    QM_PROPERTY(float, DosePerFraction2)
    QM_PROPERTY(float, DosePerFraction3)
    QM_PROPERTY(float, DosePerFraction4)
    QM_PROPERTY(float, DosePerFraction5)
    QM_PROPERTY(int, Fractions1)
    QM_PROPERTY(int, Fractions2)
    QM_PROPERTY(int, Fractions3)
    QM_PROPERTY(int, Fractions4)
    QM_PROPERTY(int, Fractions5)
    // Months since the course before.
    QM_PROPERTY(float, IntervalMonths2)
    QM_PROPERTY(float, IntervalMonths3)
    QM_PROPERTY(float, IntervalMonths4)
    QM_PROPERTY(float, IntervalMonths5)
    // The share of each earlier course's BED taken as recovered by the last course.
    QM_PROPERTY(float, RecoveryPercent)
    // The organ's published cumulative limit where one exists, else LimitEqd2.
    QM_PROPERTY(bool, UsePublishedLimit)
    QM_PROPERTY(float, LimitEqd2)
    // The fraction count in which the remaining EQD2 would be given.
    QM_PROPERTY(int, RemainingFractions)
    QM_PROPERTY(Reirradiation::Indep, IndepCombo)
    QM_CHART_RANGE()

    // Each course's BED and EQD2 (n/a for a course beyond Courses).
    QM_RESULT(double, Bed1)
    QM_RESULT(double, Bed2)
    QM_RESULT(double, Bed3)
    QM_RESULT(double, Bed4)
    QM_RESULT(double, Bed5)
    QM_RESULT(double, Eqd2_1)
    QM_RESULT(double, Eqd2_2)
    QM_RESULT(double, Eqd2_3)
    QM_RESULT(double, Eqd2_4)
    QM_RESULT(double, Eqd2_5)
    // Which relation each course used (LQ or LQ-L), in words.
    QM_RESULT(QString, ModelInUse)
    // Sums without the recovery allowance, and with it on the earlier courses.
    QM_RESULT(double, CumulativeBed)
    QM_RESULT(double, CumulativeEqd2)
    QM_RESULT(double, CumulativeBedRecovered)
    QM_RESULT(double, CumulativeEqd2Recovered)
    // The limit in use (EQD2 in Gy at the organ's alpha/beta) and where it comes from.
    QM_RESULT(double, LimitEqd2InUse)
    QM_RESULT(QString, LimitSource)
    QM_RESULT(bool, PublishedLimitExists)
    // The limit less the cumulative EQD2 with the allowance (negative: over it),
    // and the dose per fraction giving it in RemainingFractions fractions.
    QM_RESULT(double, RemainingEqd2)
    QM_RESULT(double, RemainingDosePerFraction)
    QM_RESULT(QString, RemainingNote)
    // The largest dose per fraction of the last course, at its fraction count,
    // that keeps the cumulative EQD2 with the allowance within the limit.
    QM_RESULT(double, LastCourseMaxDosePerFraction)
    QM_RESULT(QString, LastCourseNote)
    // The spinal cord rule of Nieder et al., at alpha/beta 2 Gy by the plain LQ
    // relation as published, without any recovery allowance.
    QM_RESULT(bool, CordRuleApplies)
    QM_RESULT(double, CordCumulativeBed)
    QM_RESULT(double, CordMaxCourseBed)
    QM_RESULT(double, CordShortestIntervalMonths)
    QM_RESULT(bool, CordCumulativeMet)
    QM_RESULT(bool, CordCourseMet)
    QM_RESULT(bool, CordIntervalMet)
    QM_RESULT(QString, CordRuleNote)
    // The three conditions and whether each is met, in one line.
    QM_RESULT(QString, CordRuleSummary)
    QM_RESULT(int, EndMax)
    // Cumulative EQD2 with the allowance against the last course's dose per
    // fraction (or fraction count), and the limit.
    QM_RESULT(QList<qreal>, ChartData1)
    QM_RESULT(QList<qreal>, ChartData2)

public:
    explicit Reirradiation(QObject *parent = nullptr);

    // Loads a normal-tissue library row: its name, alpha/beta and transition
    // dose, and the LQ-L calculator's gamma/alpha. A row outside the library,
    // or the one chosen, writes nothing.
    Q_INVOKABLE void selectOrgan(int index);
    // The chart's variable: its range starts afresh.
    Q_INVOKABLE void selectIndep(int index);
    // Takes a schedule from another calculator as course `course` (1 to 5),
    // adding courses up to it.
    Q_INVOKABLE void setCourse(int course, double dosePerFraction, int fractions);
    // The LQ-L calculator's link "Sum with an earlier course": its organ at risk
    // (library row and typed LQ-L values) and its prescription as the last
    // course, to be summed with the earlier ones entered here. Anything but an
    // LQ-L calculator writes nothing.
    Q_INVOKABLE void takeLqlSchedule(QObject *lql);

    // The published rule's constants (Nieder et al. 2005, 2006).
    static constexpr double kCordAlphaBeta = 2.0;
    static constexpr double kCordCumulativeBed = 135.5;
    static constexpr double kCordCourseBed = 98.0;
    static constexpr double kCordIntervalMonths = 6.0;
    static const char *cordReference();
    static QStringList cordReferences();

    // The library row of the spinal cord.
    static int spinalCordRow();
    static int endMaximum(int indep);

    // The published limit of an organ (a library name) as EQD2 in Gy at
    // `alphaBeta`, with its source in words: the spinal cord's re-irradiation
    // rule, else the constraint tables' lowest conventional maximum dose; false
    // when neither has one. The one place the limit is looked up.
    static bool publishedLimit(const QString &organ, double alphaBeta, double *eqd2, QString *source);

private:
    float dosePerFraction(int course) const;
    int fractions(int course) const;
    float interval(int course) const;

    void UpdateOrgan();
    void UpdateCourses();
    void UpdateEndMax();
    void UpdateChartData();

    // Cumulative EQD2 with the allowance when the last course is (d, n).
    double cumulativeWithLast(double d, double n) const;
};
