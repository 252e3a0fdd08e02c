// SPDX-License-Identifier: GPL-3.0-or-later
// The heaviest single writes of the BEIR calculator: each write recomputes the three
// risk values and the three risk series synchronously, as the window would.
//
// Setting: a lifetime method, the risk chart over ages 0 to 100 at its densest step,
// both averaging windows at their page maximum of 20 years. The model's own error
// lines (no cancer-mortality table is shipped) go to /dev/null so the terminal does
// not set the pace.

#include "models/beir/beir.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

struct Setting
{
    BeirEnum::Cancer cancer;
    BeirEnum::Country country;
};

// Argument 0: solid cancer in Switzerland, the default (its lifetime risk needs the
// missing mortality table, so it is "not a number" and every evaluation reports it).
// Argument 1: lung in the United States, a fully available calculation.
const Setting kSettings[] = {{BeirEnum::SOLID, BeirEnum::SWISS}, {BeirEnum::LUNG, BeirEnum::USA}};

void prepare(Beir &beir, const benchmark::State &state)
{
    const Setting &s = kSettings[state.range(0)];
    beir.SetCancer(s.cancer);
    beir.SetCountry(s.country);
    beir.SetMethod(BeirEnum::LAR);
    beir.SetStart(0);
    beir.SetEnd(100);
    beir.SetAvgIncidenceYears(20);
    beir.SetAvgSurvivalYears(20);
    beir.SetAgeE(30);
}

// 3000 px gives a step of 2 years (51 points), 2000 px a step of 3: each write changes
// the step, so the series are recomputed twice (through the step and directly).
void BM_WriteWidth(benchmark::State &state)
{
    Beir beir;
    prepare(beir, state);
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        beir.SetWidth(wide ? 3000.f : 2000.f);
    }
}
BENCHMARK(BM_WriteWidth)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// An attained-age write recomputes the scalars, the population lists and all series.
void BM_WriteAge(benchmark::State &state)
{
    Beir beir;
    prepare(beir, state);
    beir.SetWidth(3000.f);
    bool older = false;
    for (auto _ : state) {
        older = !older;
        beir.SetAge(older ? 61 : 60);
    }
}
BENCHMARK(BM_WriteAge)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Exposure age as the abscissa: every point is a lifetime sum from its own age.
void BM_WriteAgeEExposureAxis(benchmark::State &state)
{
    Beir beir;
    prepare(beir, state);
    beir.SetWidth(3000.f);
    beir.SetIndepCombo(Beir::EXPOSURE_AGE);
    bool older = false;
    for (auto _ : state) {
        older = !older;
        beir.SetAgeE(older ? 31 : 30);
    }
}
BENCHMARK(BM_WriteAgeEExposureAxis)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Breast and prostate in turn: each write also sets the other sex first, so everything is
// recomputed twice (once through SexChanged, once through CancerChanged).
void BM_WriteCancerSwitchingSex(benchmark::State &state)
{
    Beir beir;
    prepare(beir, state);
    beir.SetWidth(3000.f);
    bool breast = false;
    for (auto _ : state) {
        breast = !breast;
        beir.SetCancer(breast ? BeirEnum::BREAST : BeirEnum::PROSTATE);
    }
}
BENCHMARK(BM_WriteCancerSwitchingSex)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    std::freopen("/dev/null", "w", stderr);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
