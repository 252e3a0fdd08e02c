// SPDX-License-Identifier: GPL-3.0-or-later
// The Monte Carlo uncertainty of the BEIR lifetime risk: the draws and the summary
// of one case on one core (10^6 and 10^4 samples), the same through a Beir write as
// the tool runs it (plan, engine evaluations, draws, summary), and one batch case
// (a fresh object, its writes, its results) at 10^4 samples, whose time x 10^4 / 2
// estimates a batch of 10,000 cases on two cores.
//
// Every source is drawn: a lognormal dose, the sex's ERR and EAR betas and the
// DDREF, with the logarithmic ERR/EAR weighting (two powers per sample), the
// dearest plan there is.

#include "bench/solidplan.h"
#include "models/beir/beir.h"
#include "models/beir/uncertainty.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Draws and summarises on the calling thread alone.
void BM_OneCaseOneCore(benchmark::State &state)
{
    const beir::Plan plan = solidPlan(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        beir::Summary s = beir::summarise(beir::draw(plan, nullptr, 1), plan.level, plan.bins);
        benchmark::DoNotOptimize(s.high);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OneCaseOneCore)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

Beir &quiet(Beir &beir)
{
    beir.SetCountry(BeirEnum::USA);
    beir.SetDoseDistribution(Beir::LOGNORMAL);
    beir.SetUncertaintyEnabled(true);
    return beir;
}

// A seed written to the object: the whole recomputation the tool waits for
// (10^6 samples share the machine's cores).
void BM_WriteSeed(benchmark::State &state)
{
    Beir beir;
    quiet(beir).SetUncertaintySamples(static_cast<int>(state.range(0)));
    int seed = 1;
    for (auto _ : state)
        beir.SetUncertaintySeed(++seed);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteSeed)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// One row of a batch: a fresh object, a site, the ages, the dose and the switch.
void BM_BatchCase(benchmark::State &state)
{
    int row = 0;
    for (auto _ : state) {
        Beir beir;
        beir.selectSite(1 + row % 11);
        beir.SetCountry(BeirEnum::USA);
        beir.SetAgeE(row % 80);
        beir.SetAge(row % 80);
        beir.SetDose(0.001f * float(1 + row % 997));
        beir.SetUncertaintyEnabled(true);
        benchmark::DoNotOptimize(beir.UncertaintyHigh());
        ++row;
    }
}
BENCHMARK(BM_BatchCase)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The model's lines about tables it lacks do not set the pace.
    std::freopen("/dev/null", "w", stderr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
