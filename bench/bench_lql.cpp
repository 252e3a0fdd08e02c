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

void DosePerFraction(benchmark::State &state)
{
    Lql lql;
    lql.SetStartDate(kMonday);
    alternate(state, lql, &Lql::SetDosePerFraction, 5.0f, 5.01f);
}

void DosePerFraction2(benchmark::State &state)
{
    Lql lql;
    lql.SetStartDate(kMonday);
    alternate(state, lql, &Lql::SetDosePerFraction2, 2.0f, 2.01f);
}

void Fractions(benchmark::State &state)
{
    Lql lql;
    lql.SetStartDate(kMonday);
    alternate(state, lql, &Lql::SetFractions, 5, 6);
}

void Fractions2(benchmark::State &state)
{
    Lql lql;
    lql.SetStartDate(kMonday);
    alternate(state, lql, &Lql::SetFractions2, 17, 18);
}

void NormAlphaBeta(benchmark::State &state)
{
    Lql lql;
    lql.SetStartDate(kMonday);
    alternate(state, lql, &Lql::SetNormAlphaBeta, 2.0f, 2.01f);
}

void TumAlphaBeta(benchmark::State &state)
{
    Lql lql;
    lql.SetStartDate(kMonday);
    alternate(state, lql, &Lql::SetTumAlphaBeta, 10.0f, 10.01f);
}

void FractionsPerDayCombo2(benchmark::State &state)
{
    Lql lql;
    lql.SetStartDate(kMonday);
    alternate(state, lql, &Lql::SetFractionsPerDayCombo2, Lql::ONE, Lql::TWO);
}

void DaysToggled2(benchmark::State &state)
{
    Lql lql;
    lql.SetStartDate(kMonday);
    alternate(state, lql, &Lql::SetDaysToggled2, 5, 4);
}

void NormRepopulationEnabled(benchmark::State &state)
{
    Lql lql;
    lql.SetStartDate(kMonday);
    alternate(state, lql, &Lql::SetNormRepopulationEnabled, false, true);
}

void StartDate(benchmark::State &state)
{
    Lql lql;
    alternate(state, lql, &Lql::SetStartDate, kMonday, kMonday.addDays(4));
}

void Width(benchmark::State &state)
{
    Lql lql;
    lql.SetStartDate(kMonday);
    lql.SetEnd(150);
    alternate(state, lql, &Lql::SetWidth, 480.0f, 900.0f);
}

void End(benchmark::State &state)
{
    Lql lql;
    lql.SetStartDate(kMonday);
    alternate(state, lql, &Lql::SetEnd, 50, 150);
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

BENCHMARK(DosePerFraction)->Unit(benchmark::kMicrosecond);
BENCHMARK(DosePerFraction2)->Unit(benchmark::kMicrosecond);
BENCHMARK(Fractions)->Unit(benchmark::kMicrosecond);
BENCHMARK(Fractions2)->Unit(benchmark::kMicrosecond);
BENCHMARK(NormAlphaBeta)->Unit(benchmark::kMicrosecond);
BENCHMARK(TumAlphaBeta)->Unit(benchmark::kMicrosecond);
BENCHMARK(FractionsPerDayCombo2)->Unit(benchmark::kMicrosecond);
BENCHMARK(DaysToggled2)->Unit(benchmark::kMicrosecond);
BENCHMARK(NormRepopulationEnabled)->Unit(benchmark::kMicrosecond);
BENCHMARK(StartDate)->Unit(benchmark::kMicrosecond);
BENCHMARK(Width)->Unit(benchmark::kMicrosecond);
BENCHMARK(End)->Unit(benchmark::kMicrosecond);
BENCHMARK(DepCombo)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(Construction)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
