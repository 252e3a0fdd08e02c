// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace qm {

// A chart is drawn over a few dozen labels (one per 55 to 60 pixels, so 256 would
// need a chart 14,000 pixels wide, and the pages' ranges give fewer than 100). Any
// longer series can never be drawn, and computing it would make a single hostile
// write (a huge range or width) cost hundreds of ordinary ones: it is cut off here.
constexpr int kTruncateChartAt = 256;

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
