// SPDX-License-Identifier: GPL-3.0-or-later
// A cohort through the tool's batch, as a cluster task runs it: persons of 5
// whole-body exposures each (so 5 x 13 site terms), without and with the Monte
// Carlo (10^3 samples), without and with the cohort summary, on 1 and 2 worker
// threads and on every CPU the process may use. The counter is persons per
// second; the output goes to memory, as a file would take it.

#include "cli/calc.h"
#include "cli/registry.h"
#include "cli/shard.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QByteArray cohort(int persons)
{
    QByteArray text = "person,Sex,age_at_exposure,dose,unit\n";
    for (int p = 0; p < persons; ++p)
        for (int e = 0; e < 5; ++e)
            text += "p" + QByteArray::number(p) + ',' + (e == 0 ? (p % 2 ? "FEMALE" : "MALE") : "") + ','
                    + QByteArray::number(5 + (p * 7 + e * 11) % 60) + ',' + QByteArray::number(1 + (p + e) % 25) + ",mSv\n";
    return text;
}

// Arguments: threads (0: every CPU the process may use), samples (0: no Monte
// Carlo), summary (1: --summary by sex), file (1: read from a file, which
// streams the persons; 0: standard input, which holds them all).
void BM_Cohort(benchmark::State &state)
{
    const int threads = int(state.range(0)) > 0 ? int(state.range(0)) : shard::usableCpus();
    const int samples = int(state.range(1));
    const bool summary = state.range(2) != 0;
    const int persons = samples > 0 ? 2000 : 4000;
    const QByteArray input = cohort(persons);
    QTemporaryDir dir;
    QString batch = QStringLiteral("-");
    if (state.range(3) != 0) {
        batch = dir.filePath(QStringLiteral("cohort.csv"));
        QFile file(batch);
        if (!file.open(QIODevice::WriteOnly) || file.write(input) != input.size()) {
            state.SkipWithError("cannot write the cohort file");
            return;
        }
    }
    QStringList args{QStringLiteral("beir"), QStringLiteral("--batch"), batch, QStringLiteral("--threads"),
                     QString::number(threads), QStringLiteral("--get"),
                     QStringLiteral("AllSitesLar,AllSitesLarLow,AllSitesLarHigh")};
    if (samples > 0)
        args << QStringLiteral("UncertaintyEnabled=true") << QStringLiteral("UncertaintySamples=%1").arg(samples);
    if (summary)
        args << QStringLiteral("--summary") << dir.filePath(QStringLiteral("summary.csv")) << QStringLiteral("--group")
             << QStringLiteral("Sex");
    const std::vector<CalcObject> &objects = calcObjects();
    for (auto _ : state) {
        QByteArray out, err;
        const int status = runCalc(objects, args, &out, &err, batch == QLatin1String("-") ? input : QByteArray());
        if (status != 0)
            state.SkipWithError(err.constData());
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["threads"] = threads;
    state.counters["persons/s"] = benchmark::Counter(double(persons) * double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_Cohort)
    ->ArgNames({"threads", "samples", "summary", "file"})
    ->Args({1, 0, 0, 0})
    ->Args({2, 0, 0, 0})
    ->Args({0, 0, 0, 0})
    ->Args({1, 1000, 0, 0})
    ->Args({2, 1000, 0, 0})
    ->Args({0, 1000, 0, 0})
    ->Args({1, 1000, 1, 0})
    ->Args({2, 1000, 1, 0})
    ->Args({0, 1000, 1, 0})
    ->Args({1, 0, 0, 1})
    ->Args({0, 0, 0, 1})
    ->Args({1, 1000, 1, 1})
    ->Args({0, 1000, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
