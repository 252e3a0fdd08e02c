#pragma once

#include "enum.h"
#include "property.h"

#include <QList>
#include <QObject>

// Base of the nine survival nomograms: the inputs they all share (age, sex, a
// horizon in years) and the chart's range, width, step and up to three series.
// The step follows Start, End and Width; each subclass wires its own results
// and series.
class Vizo : public QObject
{
    Q_OBJECT

    QM_PROPERTY(int, Age)
    QM_PROPERTY(Enum::Sex, Sex)
    QM_PROPERTY(int, Years)
    QM_PROPERTY(int, Start)
    QM_PROPERTY(int, End)
    QM_PROPERTY(int, StepSize)
    QM_PROPERTY(float, Width)
    QM_PROPERTY(QList<qreal>, ChartData1)
    QM_PROPERTY(QList<qreal>, ChartData2)
    QM_PROPERTY(QList<qreal>, ChartData3)

public:
    explicit Vizo(QObject *parent = nullptr);

protected:
    void UpdateStepSize();

    // 12 x Years whole months, without int overflow.
    qint64 HorizonMonths() const { return 12 * qint64(m_Years); }
};
