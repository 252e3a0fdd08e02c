// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

// Axis arithmetic shared by the models (step of the independent variable for a
// given chart width) and by the chart drawing (labels and the vertical step).
// Stateless.
class Chart : public QObject
{
    Q_OBJECT

public:
    explicit Chart(QObject *parent = nullptr);

    Q_INVOKABLE static int getStepSize(int start, int end, float width);
    Q_INVOKABLE static QStringList getLabels(int getStepSize, int start, int end, bool isGrouped);
    Q_INVOKABLE static float getScaleStepSize(int scaleSteps, const QList<qreal> &data1);
    Q_INVOKABLE static float getScaleStepSize(int scaleSteps, const QList<qreal> &data1,
                                              const QList<qreal> &data2);
    Q_INVOKABLE static float getScaleStepSize(int scaleSteps, const QList<qreal> &data1,
                                              const QList<qreal> &data2,
                                              const QList<qreal> &data3);
};
