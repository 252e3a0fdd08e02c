// SPDX-License-Identifier: GPL-3.0-or-later
// The DVH readers beside a plain line parser on the same generated file of about
// 20 MB: the baseline finds each line, cuts it at its separators and converts
// the two numbers with strtod into a vector, nothing more. The readers do that
// and check every row, decode names, and build both forms of each histogram.
// Counter "held" is the bytes of numbers a read keeps, per byte of file; from
// disk (BM_CsvReadFile) a read holds them and a piece of 1 MiB, not the file.

#include "models/dvh/dvhfile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kStructures = 40;

// This program's CSV: 40 structures of cumulative percent rows, 0.01 Gy apart.
QByteArray csvFile()
{
    QByteArray bytes = "structure,dose_gy,volume_percent\n";
    const int rows = 20'000'000 / 30 / kStructures;
    for (int s = 0; s < kStructures; ++s) {
        const QByteArray name = "Structure " + QByteArray::number(s);
        for (int k = 0; k < rows; ++k) {
            bytes += name;
            bytes += ',';
            bytes += QByteArray::number(k * 0.01, 'f', 2);
            bytes += ',';
            bytes += QByteArray::number(100.0 * (rows - 1 - k) / (rows - 1), 'g', 6);
            bytes += '\n';
        }
    }
    return bytes;
}

// An Eclipse export: 40 blocks of right-aligned rows, three columns.
QByteArray eclipseFile()
{
    QByteArray bytes = "Patient Name         : Phantom, Test\r\nPlan: P\r\nPrescribed dose [cGy]: 6000.0\r\n"
                       "% for dose (%): 100.0\r\n\r\n";
    const int rows = 20'000'000 / 65 / kStructures;
    for (int s = 0; s < kStructures; ++s) {
        bytes += "Structure: Structure " + QByteArray::number(s)
            + "\r\nPlan: P\r\nCourse: C1\r\n"
              "Volume [cm\xb3]: 100.0\r\n\r\n"
              "       Dose [cGy]   Relative dose [%] Ratio of Total Structure Volume [%]\r\n";
        for (int k = 0; k < rows; ++k) {
            const QByteArray dose = QByteArray::number(k * 0.5, 'f', 1);
            const QByteArray relative = QByteArray::number(k * 0.5 / 60.0, 'g', 6);
            const QByteArray volume = QByteArray::number(100.0 * (rows - 1 - k) / (rows - 1), 'g', 6);
            bytes += QByteArray(17 - dose.size(), ' ') + dose + QByteArray(20 - relative.size(), ' ') + relative
                + QByteArray(26 - volume.size(), ' ') + volume + "\r\n";
        }
        bytes += "\r\n";
    }
    return bytes;
}

const QByteArray &csv()
{
    static const QByteArray bytes = csvFile();
    return bytes;
}

const QByteArray &eclipse()
{
    static const QByteArray bytes = eclipseFile();
    return bytes;
}

// Lines cut at `separator` (or runs of blanks for ' '); the fields `a` and `b`
// converted with strtod.
std::vector<double> plainParse(const QByteArray &bytes, char separator, int a, int b)
{
    std::vector<double> numbers;
    const char *p = bytes.constData();
    const char *end = p + bytes.size();
    char field[64];
    while (p < end) {
        const char *eol = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        if (!eol)
            eol = end;
        int index = 0;
        const char *q = p;
        while (q < eol) {
            if (separator == ' ')
                while (q < eol && *q == ' ')
                    ++q;
            const char *start = q;
            while (q < eol && *q != separator && *q != '\r')
                ++q;
            if (index == a || index == b) {
                const size_t n = std::min<size_t>(size_t(q - start), sizeof field - 1);
                std::memcpy(field, start, n);
                field[n] = 0;
                numbers.push_back(std::strtod(field, nullptr));
            }
            ++index;
            if (q < eol && *q == separator)
                ++q;
            else
                break;
        }
        p = eol + 1;
    }
    return numbers;
}

double held(const dvh::Read &read)
{
    double bytes = 0;
    for (const dvh::Structure &s : read.contents.structures)
        bytes += double(s.points.capacity() * sizeof(dvh::Point) + s.bins.capacity() * sizeof(dvh::Bin));
    return bytes;
}

void BM_CsvPlainParser(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(plainParse(csv(), ',', 1, 2));
    state.SetBytesProcessed(int64_t(state.iterations()) * csv().size());
}

void BM_CsvReader(benchmark::State &state)
{
    dvh::Read read;
    for (auto _ : state) {
        read = dvh::readCsv(csv(), QStringLiteral("bench.csv"));
        benchmark::DoNotOptimize(read.contents.structures.data());
    }
    if (!read.ok())
        state.SkipWithError(qPrintable(read.refusal));
    state.SetBytesProcessed(int64_t(state.iterations()) * csv().size());
    state.counters["held"] = held(read) / csv().size();
}

// From disk: two streamed passes (checks and checksum, then the parse).
void BM_CsvReadFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.csv"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(csv());
    file.close();
    dvh::Read read;
    for (auto _ : state) {
        read = dvh::readFile(path);
        benchmark::DoNotOptimize(read.contents.structures.data());
    }
    if (!read.ok())
        state.SkipWithError(qPrintable(read.refusal));
    state.SetBytesProcessed(int64_t(state.iterations()) * csv().size());
}

void BM_EclipsePlainParser(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(plainParse(eclipse(), ' ', 0, 2));
    state.SetBytesProcessed(int64_t(state.iterations()) * eclipse().size());
}

void BM_EclipseReader(benchmark::State &state)
{
    dvh::Read read;
    for (auto _ : state) {
        read = dvh::readTextExport(eclipse(), QStringLiteral("bench.txt"));
        benchmark::DoNotOptimize(read.contents.structures.data());
    }
    if (!read.ok())
        state.SkipWithError(qPrintable(read.refusal));
    state.SetBytesProcessed(int64_t(state.iterations()) * eclipse().size());
    state.counters["held"] = held(read) / eclipse().size();
}

} // namespace

BENCHMARK(BM_CsvPlainParser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvReadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EclipsePlainParser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EclipseReader)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
