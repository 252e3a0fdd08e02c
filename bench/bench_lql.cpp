// SPDX-License-Identifier: GPL-3.0-or-later
// The heaviest single writes of the LQ-L calculator: each timed iteration is
// one property write with its whole recompute chain, as a slider step or a
// combo-box choice makes it. Report medians:
//   bench_lql --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include "models/lql/lql.h"

#include <benchmark/benchmark.h>

namespace {

const QDate kMonday(2026, 1, 5);

// Alternates between two values so that every write is a change.
template <typename T>
void alternate(benchmark::State &state, Lql &lql, bool (Lql::*set)(T), T a, T b)
{
    bool flip = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize((lql.*set)(flip ? a : b));
        flip = !flip;
    }
}

// One write alternating between two values, on the default course from a Monday
// (and, where given, a wider chart range first).
template <typename T>
void registerWrite(const char *name, bool (Lql::*set)(T), T a, T b, int end = 0)
{
    benchmark::RegisterBenchmark(name, [=](benchmark::State &state) {
        Lql lql;
        lql.SetStartDate(kMonday);
        if (end)
            lql.SetEnd(end);
        alternate(state, lql, set, a, b);
    })->Unit(benchmark::kMicrosecond);
}

// One choice of the dependent variable over fractions or doses 1 to 150; the
// write back to another choice is not timed.
void DepCombo(benchmark::State &state)
{
    Lql lql;
    lql.SetStartDate(kMonday);
    lql.SetEnd(150);
    const auto dep = Lql::Dep(state.range(0));
    const auto other = Lql::Dep((state.range(0) + 1) % 5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(lql.SetDepCombo(dep));
        state.PauseTiming();
        lql.SetDepCombo(other);
        state.ResumeTiming();
    }
}

void Construction(benchmark::State &state)
{
    for (auto _ : state) {
        Lql lql;
        benchmark::DoNotOptimize(lql.NormEQD());
    }
}

} // namespace

BENCHMARK(DepCombo)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(Construction)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    registerWrite("DosePerFraction", &Lql::SetDosePerFraction, 5.0f, 5.01f);
    registerWrite("DosePerFraction2", &Lql::SetDosePerFraction2, 2.0f, 2.01f);
    registerWrite("Fractions", &Lql::SetFractions, 5, 6);
    registerWrite("Fractions2", &Lql::SetFractions2, 17, 18);
    registerWrite("NormAlphaBeta", &Lql::SetNormAlphaBeta, 2.0f, 2.01f);
    registerWrite("TumAlphaBeta", &Lql::SetTumAlphaBeta, 10.0f, 10.01f);
    registerWrite("FractionsPerDayCombo2", &Lql::SetFractionsPerDayCombo2, Lql::ONE, Lql::TWO);
    registerWrite("Friday2", &Lql::SetFriday2, true, false);
    registerWrite("NormRepopulationEnabled", &Lql::SetNormRepopulationEnabled, false, true);
    registerWrite("StartDate", &Lql::SetStartDate, kMonday.addDays(7), kMonday.addDays(11));
    registerWrite("Width", &Lql::SetWidth, 480.0f, 900.0f, 150);
    registerWrite("End", &Lql::SetEnd, 50, 150);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
