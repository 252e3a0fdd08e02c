// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/breast/breastfibrosis.h"
#include "models/nomograms/survival.h"
#include "models/nomograms/vizopostcrtgallbladder.h"
#include "models/nomograms/vizoprecrtesophagus.h"

#include <benchmark/benchmark.h>

// The median search for a typical predictor and for one whose median is
// beyond any month count (the month-by-month scan would not finish).
static void BM_LogNormalMedian(benchmark::State &state)
{
    const float mu = float(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(vizo::LogNormalMedian(mu, 1.122659f));
}
BENCHMARK(BM_LogNormalMedian)->Arg(3)->Arg(8)->Arg(40);

// One input change of a three-arm nomogram: results and three series of medians.
static void BM_GallbladderMedianChart(benchmark::State &state)
{
    VizoPostCrtGallbladder model;
    model.SetDepCombo(VizoPostCrtGallbladder::Dep::MEDIAN_SURVIVAL);
    model.SetIndepCombo(VizoPostCrtGallbladder::Indep::AGE);
    int age = 60;
    for (auto _ : state)
        model.SetAge(age = age == 60 ? 61 : 60);
}
BENCHMARK(BM_GallbladderMedianChart);

static void BM_EsophagusNodesChart(benchmark::State &state)
{
    VizoPreCrtEsophagus model;
    int nodes = 10;
    for (auto _ : state)
        model.SetNodes(nodes = nodes == 10 ? 11 : 10);
}
BENCHMARK(BM_EsophagusNodesChart);

static void BM_BreastFibrosisAge(benchmark::State &state)
{
    BreastFibrosis model;
    int age = 60;
    for (auto _ : state)
        model.SetAge(age = age == 60 ? 61 : 60);
}
BENCHMARK(BM_BreastFibrosisAge);

BENCHMARK_MAIN();
