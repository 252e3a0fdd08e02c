// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/chart.h"
#include "core/property.h"
#include "core/wire.h"

#include <QtGlobal>

#include <type_traits>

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

// QM_CHART_RANGE() declares, in a model's class body, the range of a chart over one
// input, as every such model names and types it: the properties Start, End and
// StepSize (int) and the checked Width (float, the chart's pixel width), in that
// order, then
//   - UpdateStepSize(): StepSize from Start, End and Width (Chart::getStepSize),
//   - wireStepSize(): connects StartChanged, EndChanged and WidthChanged, in that
//     order, to UpdateStepSize.
// Each is declared where the macro stands, so the property order the tool and the
// pages see is the model's own. The model still sets the defaults, declares the
// ranges (qm::declare) and chooses where in its constructor the step is wired and
// first computed: connection order decides which routine runs first.
#define QM_CHART_RANGE()                                                               \
    QM_PROPERTY(int, Start)                                                            \
    QM_PROPERTY(int, End)                                                              \
    QM_PROPERTY(int, StepSize)                                                         \
    QM_CHECKED_PROPERTY(float, Width)                                                  \
protected:                                                                             \
    void UpdateStepSize() { SetStepSize(Chart::getStepSize(m_Start, m_End, m_Width)); } \
    void wireStepSize()                                                                \
    {                                                                                  \
        using Self = std::remove_pointer_t<decltype(this)>;                            \
        qm::wire(this, &Self::UpdateStepSize, &Self::StartChanged, &Self::EndChanged,  \
                 &Self::WidthChanged);                                                 \
    }                                                                                  \
                                                                                       \
private:
