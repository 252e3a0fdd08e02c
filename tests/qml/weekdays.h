#pragma once

#include "property.h"

#include <QObject>

// Stand-in for the LQ-L calculator's weekday flags and their counts, the only
// part of it that Week uses. Published to the tests as _lql.
class WeekDays : public QObject
{
    Q_OBJECT
    QM_PROPERTY(bool, Monday)
    QM_PROPERTY(bool, Tuesday)
    QM_PROPERTY(bool, Wednesday)
    QM_PROPERTY(bool, Thursday)
    QM_PROPERTY(bool, Friday)
    QM_PROPERTY(bool, Saturday)
    QM_PROPERTY(bool, Sunday)
    QM_PROPERTY(int, DaysToggled)
    QM_PROPERTY(bool, Monday2)
    QM_PROPERTY(bool, Tuesday2)
    QM_PROPERTY(bool, Wednesday2)
    QM_PROPERTY(bool, Thursday2)
    QM_PROPERTY(bool, Friday2)
    QM_PROPERTY(bool, Saturday2)
    QM_PROPERTY(bool, Sunday2)
    QM_PROPERTY(int, DaysToggled2)
};
