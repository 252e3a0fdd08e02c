// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of a write to the DVH calculator with a plan of 40 structures of 10,000
// bins each (the size of a fine export): a tissue chosen for the chosen structure,
// another structure's tissue, the fractions, the dose level, and the first
// evaluation after the file is read. Each part of a structure's figures is cached
// with the inputs it was computed from, so a write recomputes what it changes: the
// chosen structure's tissue touches one structure, the fractions the chosen structure's
// converted figures (the table of every structure is computed when it is read).

#include "models/dvh/dvh.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kStructures = 40;
constexpr int kBins = 10000;

// A cumulative histogram per structure, falling smoothly from 100 % at 0 Gy to 0 at
// a structure's own maximum dose, written once per run.
QString planFile(QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("plan.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QByteArray text = "structure,dose_gy,volume_percent\n";
    text.reserve(kStructures * kBins * 24);
    for (int s = 0; s < kStructures; ++s) {
        const QByteArray name = "Structure_" + QByteArray::number(s);
        const double top = 20.0 + s;
        for (int k = 0; k < kBins; ++k) {
            const double x = double(k) / (kBins - 1);
            text += name + ',' + QByteArray::number(top * x, 'f', 5) + ','
                    + QByteArray::number(100.0 * (1 - x) * (1 - x), 'f', 6) + '\n';
        }
    }
    file.write(text);
    return path;
}

struct Plan
{
    QTemporaryDir dir;
    QString path = planFile(dir);
};

Plan &plan()
{
    static Plan p;
    return p;
}

std::unique_ptr<Dvh> opened()
{
    auto dvh = std::make_unique<Dvh>();
    dvh->openFile(plan().path);
    // Every structure with a library tissue, so each has its gEUD and NTCP.
    const int parotid = int(Dvh::tissueNames().indexOf(QStringLiteral("Parotid")));
    for (const QString &name : dvh->Structures())
        dvh->selectStructureTissue(name, parotid);
    return dvh;
}

void chosenStructureTissue(benchmark::State &state)
{
    const auto dvh = opened();
    const int rows[] = {int(Dvh::tissueNames().indexOf(QStringLiteral("Lung"))),
                        int(Dvh::tissueNames().indexOf(QStringLiteral("Parotid")))};
    int i = 0;
    for (auto _ : state)
        dvh->selectTissue(rows[i++ % 2]);
}
BENCHMARK(chosenStructureTissue)->Unit(benchmark::kMillisecond);

void otherStructureTissue(benchmark::State &state)
{
    const auto dvh = opened();
    const int rows[] = {int(Dvh::tissueNames().indexOf(QStringLiteral("Lung"))),
                        int(Dvh::tissueNames().indexOf(QStringLiteral("Parotid")))};
    int i = 0;
    for (auto _ : state)
        dvh->selectStructureTissue(QStringLiteral("Structure_17"), rows[i++ % 2]);
}
BENCHMARK(otherStructureTissue)->Unit(benchmark::kMillisecond);

void fractions(benchmark::State &state)
{
    const auto dvh = opened();
    int i = 0;
    for (auto _ : state)
        dvh->SetFractions(30 + (i++ % 2));
}
BENCHMARK(fractions)->Unit(benchmark::kMillisecond);

void doseLevel(benchmark::State &state)
{
    const auto dvh = opened();
    int i = 0;
    for (auto _ : state)
        dvh->SetDoseLevel(20.0f + float(i++ % 2));
}
BENCHMARK(doseLevel)->Unit(benchmark::kMillisecond);

void chosenStructure(benchmark::State &state)
{
    const auto dvh = opened();
    int i = 0;
    for (auto _ : state)
        dvh->selectStructure(i++ % kStructures);
}
BENCHMARK(chosenStructure)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
