// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/chart.h"

#include "core/chartrange.h"
#include "core/utils.h"

#include <cmath>
#include <limits>

Chart::Chart(QObject *parent) : QObject(parent) {}

int Chart::getStepSize(int start, int end, float width)
{
    // Labels 55 to 60 pixels apart: the spacing that wastes the fewest pixels.
    // Non-finite or out-of-range widths saturate rather than invoke undefined casts.
    double w = std::isnan(width) ? 0.0 : double(width);
    const int W = w >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                  : w <= double(std::numeric_limits<int>::min()) ? std::numeric_limits<int>::min()
                                                                 : int(w);
    int best = 55;
    int bestRemainder = W % 55;
    for (int b = 56; b <= 60; ++b) {
        const int r = W % b;
        if (r < bestRemainder) {
            bestRemainder = r;
            best = b;
        }
    }
    const double labels = double(width) / best;
    const double step = std::round((double(end) - double(start)) / labels);
    // A NaN or an overflowing step (zero or negative width) falls back to the minimum.
    if (!(step >= 2.0))
        return 2;
    if (step >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(step);
}

QStringList Chart::getLabels(int step, int start, int end, bool isGrouped)
{
    // The labels are the chart points: none for a non-positive step, never past
    // the point cap, no int overflow near INT_MAX.
    QStringList labels;
    if (!isGrouped || step == 1) {
        qm::forEachChartPoint(start, end, step, [&](int v) { labels << QString::number(v); });
    } else {
        // A group that would run past the end is not labelled.
        const qint64 lastStart = qint64(end) - step;
        qm::forEachChartPoint(start, int(std::max<qint64>(lastStart, std::numeric_limits<int>::min())), step,
                              [&](int v) {
                                  if (v <= lastStart)
                                      labels << QString::number(v) + QLatin1Char('-')
                                                    + QString::number(qint64(v) + step - 1);
                              });
    }
    return labels;
}

static float scaleStep(int scaleSteps, std::initializer_list<const QList<qreal> *> series)
{
    float maximum = 0;
    float minimum = 0;
    bool first = true;
    for (const QList<qreal> *data : series) {
        if (data->isEmpty())
            continue;
        const float mx = Utils::getMaxItemOfArray(*data);
        const float mn = Utils::getMinItemOfArray(*data);
        if (first || mx > maximum)
            maximum = mx;
        if (first || mn < minimum)
            minimum = mn;
        first = false;
    }
    const float result = std::max(maximum / scaleSteps, minimum / scaleSteps);
    // NaN (no steps, or NaN values) would make the axis undrawable: use the floor.
    return result >= 0.001f ? result : 0.001f;
}

float Chart::getScaleStepSize(int scaleSteps, const QList<qreal> &data1)
{
    return scaleStep(scaleSteps, {&data1});
}

float Chart::getScaleStepSize(int scaleSteps, const QList<qreal> &data1, const QList<qreal> &data2)
{
    return scaleStep(scaleSteps, {&data1, &data2});
}

float Chart::getScaleStepSize(int scaleSteps, const QList<qreal> &data1, const QList<qreal> &data2,
                              const QList<qreal> &data3)
{
    return scaleStep(scaleSteps, {&data1, &data2, &data3});
}
