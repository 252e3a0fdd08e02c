// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/chartrange.h"
#include "core/property.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// Treatment gaps: a planned course (dose per fraction, fractions, treatment
// days a week from a start date) interrupted after some fractions for some
// planned treatment days, and three ways of making it up, each with the tumour's
// BED (with repopulation after its kick-off time, as the LQ-L calculator takes
// it) and one organ at risk's BED beside the plan's:
//   1. on time: the planned end date and dose per fraction, the missed fractions
//      given on days off (weekend days) or as a second fraction on treatment days
//      at least the chosen number of hours apart;
//   2. higher dose: the planned end date with the treatment days left, at the dose
//      per fraction that gives the tumour the plan's BED;
//   3. extra fractions: the planned dose per fraction, as many more fractions as
//      bring the tumour's BED back to at least the plan's over the longer time.
// Treatment days are the first FractionsPerWeek days of each week from Monday;
// the course starts on the first of them on or after StartDate. Overall times
// count calendar days from the first to the last fraction, both included.
class TreatmentGaps : public QObject
{
    Q_OBJECT

public:
    QM_PROPERTY(float, DosePerFraction)
    QM_PROPERTY(int, Fractions)
    QM_PROPERTY(int, FractionsPerWeek)
    QM_PROPERTY(QDate, StartDate)
    QM_PROPERTY(int, TumourCombo)
    QM_RESULT(QString, Tumour)
    QM_PROPERTY(float, TumourAlphaBeta)
    QM_PROPERTY(float, TumourTransitionDose)
    QM_PROPERTY(float, TumourGammaAlpha)
    QM_PROPERTY(int, TumourKickOffTime)
    QM_PROPERTY(float, TumourDoseRecoveredPerDay)
    QM_PROPERTY(float, TumourRepairHalfTime)
    QM_PROPERTY(int, OrganCombo)
    QM_RESULT(QString, Organ)
    QM_PROPERTY(float, OrganAlphaBeta)
    QM_PROPERTY(float, OrganTransitionDose)
    QM_PROPERTY(float, OrganGammaAlpha)
    QM_PROPERTY(float, OrganRepairHalfTime)
    QM_PROPERTY(int, FractionsDelivered)
    // Planned treatment days missed in a row after FractionsDelivered fractions.
    QM_PROPERTY(int, GapDays)
    // Whether way 1 may treat on days off before turning to two fractions a day.
    QM_PROPERTY(bool, WeekendTreatment)
    QM_PROPERTY(float, InterfractionHours)
    QM_CHART_RANGE()

    QM_RESULT(QDate, PlanStartDate)
    QM_RESULT(QDate, PlanEndDate)
    QM_RESULT(int, PlanOverallDays)
    QM_RESULT(double, PlanTumourBed)
    QM_RESULT(double, PlanOrganBed)
    QM_RESULT(QDate, ResumeDate)
    // The gap not made up: the remaining fractions after it, the course longer.
    QM_RESULT(double, UncompensatedTumourBed)
    QM_RESULT(QDate, UncompensatedEndDate)
    // Way 1.
    QM_RESULT(bool, OnTimeFeasible)
    QM_RESULT(int, OnTimeWeekendFractions)
    QM_RESULT(int, OnTimeTwiceDailyDays)
    QM_RESULT(QDate, OnTimeEndDate)
    QM_RESULT(double, OnTimeTumourBed)
    QM_RESULT(double, OnTimeOrganBed)
    QM_RESULT(QString, OnTimeNote)
    // Way 2.
    QM_RESULT(int, HigherDoseFractions)
    QM_RESULT(double, HigherDosePerFraction)
    QM_RESULT(QDate, HigherDoseEndDate)
    QM_RESULT(double, HigherDoseTumourBed)
    QM_RESULT(double, HigherDoseOrganBed)
    QM_RESULT(QString, HigherDoseNote)
    // Way 3.
    QM_RESULT(int, ExtraFractions)
    QM_RESULT(QDate, ExtraFractionsEndDate)
    QM_RESULT(int, ExtraFractionsOverallDays)
    QM_RESULT(double, ExtraFractionsTumourBed)
    QM_RESULT(double, ExtraFractionsOrganBed)
    QM_RESULT(QString, ExtraFractionsNote)
    // Whether a way raises the organ's BED above the plan's by more than
    // kOrganMargin, and the warning in words (empty when none does).
    QM_RESULT(bool, OnTimeOrganWarning)
    QM_RESULT(bool, HigherDoseOrganWarning)
    QM_RESULT(bool, ExtraFractionsOrganWarning)
    QM_RESULT(QString, OrganWarning)
    // The published guidance, and what the gap means for this tumour, in words.
    QM_RESULT(QString, Guidance)
    QM_RESULT(QString, TumourNote)
    // The tumour's BED with the gap not made up, against the days missed, and the plan's.
    QM_RESULT(QList<qreal>, ChartData1)
    QM_RESULT(QList<qreal>, ChartData2)

public:
    explicit TreatmentGaps(QObject *parent = nullptr);

    // Library rows: a tumour's alpha/beta, transition dose, kick-off time and
    // dose recovered per day (from its alpha and doubling time, as the LQ-L
    // calculator derives it); an organ's alpha/beta, transition dose and repair
    // half time. gamma/alpha is the LQ-L calculator's 5. Out of the library, or
    // the row chosen, writes nothing.
    Q_INVOKABLE void selectTumour(int index);
    Q_INVOKABLE void selectOrgan(int index);
    // Takes a schedule from another calculator: dose per fraction, fractions,
    // treatment days a week and start date.
    Q_INVOKABLE void setPlan(double dosePerFraction, int fractions, int fractionsPerWeek, const QDate &start);
    // The LQ-L calculator's link "Make up a gap": its prescription (dose per
    // fraction, fractions, the number of weekdays treated, start date), its
    // tumour (library row and typed values; no dose recovered per day while its
    // repopulation is off) and its organ at risk. Anything but an LQ-L
    // calculator writes nothing.
    Q_INVOKABLE void takeLqlSchedule(QObject *lql);

    // An organ BED more than this share above the plan's is warned of.
    static constexpr double kOrganMargin = 0.02;
    // The most fractions way 3 adds before it reports that none suffices.
    static constexpr int kMaxExtraFractions = 100;
    static const char *guidanceReference();

private:
    void UpdateTumour();
    void UpdateOrgan();
    void UpdateOptions();
    void UpdateChartData();
};
