// SPDX-License-Identifier: GPL-3.0-or-later
// A person's history through the Monte Carlo: 20 exposures x 13 sites x 10^4
// samples (the plan's engine evaluations, the draw on 1 and 2 threads, the whole
// recomputation of a write), the floor of the same random draws and functions
// without the model's bookkeeping beside the draw, and the summary of 10^6
// samples on 1 and 2 threads beside their draw.
//
// Every source is drawn: a lognormal dose per exposure, the ERR and EAR betas
// (one normal each per sample, shared by the sites), the DDREF.

#include "bench/solidplan.h"
#include "models/beir/beir.h"
#include "models/beir/history.h"
#include "models/beir/randomstream.h"
#include "models/beir/uncertainty.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

namespace {

const MortalityOrIncidenceModel kRates;
const SurvivalOrExpectedModel kLife;

// Twenty CT examinations of 5 to 24 mSv from age 30 to 49, a woman, US tables.
std::vector<beir::Exposure> twentyExposures()
{
    std::vector<beir::Exposure> h;
    for (int i = 0; i < 20; ++i) {
        beir::Exposure e;
        e.age = 30 + i;
        e.dose = 5 + i;
        e.unit = beir::MSV;
        h.push_back(e);
    }
    return h;
}

beir::Person woman()
{
    beir::Person p;
    p.sex = Enum::FEMALE;
    p.country = BeirEnum::USA;
    return p;
}

beir::HistoryPlan plan(int samples)
{
    beir::DoseSpread spread;
    spread.kind = beir::LOGNORMAL;
    spread.dose = 0.015;
    spread.gsd = 1.5;
    beir::HistoryPlan p =
        beir::historyPlan(woman(), twentyExposures(), spread, true, true, 1.364, false, kRates, kLife);
    p.samples = samples;
    return p;
}

// The point values of every exposure at every site: the engine's lifetime sums.
void BM_HistoryPlan(benchmark::State &state)
{
    for (auto _ : state) {
        beir::HistoryPlan p = plan(0);
        benchmark::DoNotOptimize(p.terms.data());
    }
}
BENCHMARK(BM_HistoryPlan)->Unit(benchmark::kMillisecond);

// The draw of 10^4 samples, on 1 and 2 threads.
void BM_HistoryDraw(benchmark::State &state)
{
    const beir::HistoryPlan p = plan(10000);
    for (auto _ : state) {
        std::vector<float> s = beir::drawHistorySites(p, nullptr, int(state.range(0)));
        benchmark::DoNotOptimize(s.data());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_HistoryDraw)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of the draw: per sample the same random numbers (two coefficient
// normals, the DDREF's normal, a normal per exposure's lognormal dose) and the
// same functions (an exp per drawn value and per site's two betas, two pows per
// site's weighted combination and per leukaemia term), one multiply-add per term,
// with no plan to read: what the draw costs beyond this is its bookkeeping.
void BM_HistoryDrawFloor(benchmark::State &state)
{
    const beir::HistoryPlan p = plan(10000);
    const int exposures = int(p.doses.size());
    const int terms = int(p.terms.size());
    int leukemiaTerms = 0;
    for (const beir::HistoryTerm &t : p.terms)
        leukemiaTerms += t.site == BeirEnum::LEUKEMIA;
    const int components = int(p.components.size());
    for (auto _ : state) {
        double total = 0;
        for (std::uint64_t block = 0; block * beir::kBlock < 10000; ++block) {
            beir::Stream stream(1, 0, block);
            const int count = int(std::min<std::uint64_t>(beir::kBlock, 10000 - block * beir::kBlock));
            for (int k = 0; k < count; ++k) {
                const double zErr = stream.normal(), zEar = stream.normal();
                double f = std::exp(0.4 * stream.normal());
                for (int j = 0; j < exposures; ++j)
                    f += std::exp(0.405 * stream.normal());
                for (int s = 0; s < beir::kSites; ++s)
                    f += std::exp(0.2 * zErr + 0.01 * s) + std::exp(0.2 * zEar - 0.01 * s);
                for (int c = 0; c < components; ++c)
                    f += std::pow(f * 1e-9 + 1.0 + 1e-3 * c, 0.7) * std::pow(1.0 + 1e-3 * c, 0.3);
                for (int t = 0; t < leukemiaTerms; ++t)
                    f += std::pow(1.0 + 1e-3 * t, 0.7) * std::pow(1.0 + 1e-3 * t, 0.3);
                for (int t = 0; t < terms; ++t)
                    f += 1e-3 * t * f;
                total += f;
            }
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_HistoryDrawFloor)->Unit(benchmark::kMillisecond);

// The whole recomputation a write of the history makes (the window's and the
// tool's): parse, the engine's sums, the draw, the per-site and total percentiles.
void BM_HistoryWrite(benchmark::State &state)
{
    Beir beir;
    beir.SetSex(Enum::FEMALE);
    beir.SetDoseDistribution(Beir::LOGNORMAL);
    beir.SetUncertaintyEnabled(true);
    const QString history = beir::historyCsv(twentyExposures());
    int seed = 1;
    beir.SetHistoryCsv(history);
    for (auto _ : state)
        beir.SetUncertaintySeed(++seed);
}
BENCHMARK(BM_HistoryWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// The single-exposure run of 10^6 samples: its draw and its summary, each on 1
// and 2 threads, so the summary's share of the run shows.
void BM_SingleDraw(benchmark::State &state)
{
    const beir::Plan p = solidPlan(1000000);
    for (auto _ : state) {
        std::vector<double> s = beir::draw(p, nullptr, int(state.range(0)));
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_SingleDraw)->Arg(1)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// The single draw's floor: per sample its random numbers (the dose's, the two
// betas' and the DDREF's normals), their four exps and the two pows of the
// weighted combination, on one thread, without the plan.
void BM_SingleDrawFloor(benchmark::State &state)
{
    for (auto _ : state) {
        double total = 0;
        for (std::uint64_t block = 0; block * beir::kBlock < 1000000; ++block) {
            beir::Stream stream(1, block);
            const int count = int(std::min<std::uint64_t>(beir::kBlock, 1000000 - block * beir::kBlock));
            for (int k = 0; k < count; ++k) {
                const double dose = std::exp(0.405 * stream.normal());
                const double err = std::exp(0.2 * stream.normal());
                const double ear = std::exp(0.2 * stream.normal());
                const double ddref = std::exp(0.31 * stream.normal());
                total += dose / ddref * std::pow(err * dose, 0.7) * std::pow(ear, 0.3);
            }
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_SingleDrawFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Summary(benchmark::State &state)
{
    const std::vector<double> samples = beir::draw(solidPlan(1000000), nullptr, 2);
    for (auto _ : state) {
        beir::Summary s = beir::summarise(samples, 90, 30, int(state.range(0)));
        benchmark::DoNotOptimize(s.high);
    }
}
BENCHMARK(BM_Summary)->Arg(1)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    std::freopen("/dev/null", "w", stderr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
