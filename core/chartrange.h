#pragma once

#include <QtGlobal>

namespace qm {

// A chart is drawn over a few dozen labels (one per 55 to 60 pixels); a series
// longer than this can never be drawn, so building one would only exhaust memory.
constexpr int kTruncateChartAt = 10000;

// Calls point(x) for x = start, start + step, ... while x <= end: the points of
// Chart::getLabels(step, start, end, false). A step of 0 or below gives no
// point, as it gives no label; the counter is 64-bit so x + step cannot wrap
// near INT_MAX; at most kTruncateChartAt points are produced.
template <typename Point>
void forEachChartPoint(int start, int end, int step, Point point)
{
    if (step <= 0)
        return;
    int count = 0;
    for (qint64 x = start; x <= end && count < kTruncateChartAt; x += step, ++count)
        point(int(x));
}

} // namespace qm
