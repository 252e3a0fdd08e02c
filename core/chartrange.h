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

// The step of a range whose inputs are Prefix##Start, Prefix##End and
// Prefix##Width (Prefix empty for the plain names): Chart::getStepSize of the
// three, converted to the step's type.
#define QM_DETAIL_CHART_STEP(Prefix)                                                   \
    Set##Prefix##StepSize(static_cast<decltype(m_##Prefix##StepSize)>(                 \
        Chart::getStepSize(m_##Prefix##Start, m_##Prefix##End, m_##Prefix##Width)))

// wire...StepSize(): connects the range's StartChanged, EndChanged and
// WidthChanged to Update...StepSize. Each signal gets one connection, so their
// order here does not matter; where the call stands in the constructor decides,
// per signal, which routines run before the step.
#define QM_DETAIL_WIRE_CHART_STEP(Prefix)                                              \
    void wire##Prefix##StepSize()                                                      \
    {                                                                                  \
        using Self = std::remove_pointer_t<decltype(this)>;                            \
        qm::wire(this, &Self::Update##Prefix##StepSize, &Self::Prefix##StartChanged,   \
                 &Self::Prefix##EndChanged, &Self::Prefix##WidthChanged);              \
    }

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
    void UpdateStepSize() { QM_DETAIL_CHART_STEP(); }                                  \
    QM_DETAIL_WIRE_CHART_STEP()                                                        \
                                                                                       \
private:

// QM_CHART_RANGE_SLOT() is QM_CHART_RANGE() for a model whose wiring is a table
// of routines found by name (Lql::wiring()): the same four properties in the
// same order, with UpdateStepSize() a public slot and no wireStepSize(); the
// table connects it.
#define QM_CHART_RANGE_SLOT()                                                          \
    QM_PROPERTY(int, Start)                                                            \
    QM_PROPERTY(int, End)                                                              \
    QM_PROPERTY(int, StepSize)                                                         \
    QM_CHECKED_PROPERTY(float, Width)                                                  \
public:                                                                                \
    Q_SLOT void UpdateStepSize() { QM_DETAIL_CHART_STEP(); }                           \
                                                                                       \
private:

// For a model with more than one range, or whose step is not where its inputs
// are in the property order (Beir: StepSize and TargetStepSize, of type float,
// among its results), the range in two parts, each named with a prefix
// (Target gives TargetStart, ...; QM_CHART_RANGE_INPUTS() and QM_CHART_STEP(Type)
// the plain names):
//   - QM_CHART_RANGE_INPUTS_OF(Prefix): the properties Start, End (int) and
//     the checked Width (float), in that order;
//   - QM_CHART_STEP_OF(Type, Prefix): the property StepSize of Type, the public
//     slot UpdateStepSize() and wireStepSize(), as in QM_CHART_RANGE().
#define QM_CHART_RANGE_INPUTS_OF(Prefix)                                               \
    QM_PROPERTY(int, Prefix##Start)                                                    \
    QM_PROPERTY(int, Prefix##End)                                                      \
    QM_CHECKED_PROPERTY(float, Prefix##Width)

#define QM_CHART_STEP_OF(Type, Prefix)                                                 \
    QM_PROPERTY(Type, Prefix##StepSize)                                                \
public:                                                                                \
    Q_SLOT void Update##Prefix##StepSize() { QM_DETAIL_CHART_STEP(Prefix); }           \
                                                                                       \
protected:                                                                             \
    QM_DETAIL_WIRE_CHART_STEP(Prefix)                                                  \
                                                                                       \
private:

#define QM_CHART_RANGE_INPUTS() QM_CHART_RANGE_INPUTS_OF()
#define QM_CHART_STEP(Type) QM_CHART_STEP_OF(Type, )
