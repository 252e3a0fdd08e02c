// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: each input is a sequence of property writes to one model
// object (QM_FUZZ_OBJECT names it, as quillometry-calc does). After the writes,
// a freshly built object is given the same final inputs and its routines are run
// again until they settle; every result of the two must agree: any stale result,
// crash, sanitizer report or hang fails.
//
// QM_FUZZ_LIST=1 prints the objects it fuzzes and exits.
//
// QM_FUZZ_SLOWEST=file keeps the input holding the slowest single write seen
// (a 4-byte write index, then the input) for the benchmark to replay; a case
// already there is timed first, so it is replaced only by a slower one. A write's
// time is the least of a few replays on fresh objects, so a write the system
// happened to interrupt (by far the slowest of millions, whatever it computes)
// does not take the place of one that is slow by itself.

#include "tests/fuzz/propertywrites.h"
#include "tests/support/recomputed.h"

#include <QCoreApplication>
#include <QFile>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <utility>

namespace {

const CalcObject *g_object = nullptr;
QList<QMetaProperty> g_inputs;
long long g_writes = 0;
long long g_sequences = 0;
double g_slowest = 0;
QString g_slowestWrite;
QByteArray g_slowestPath;

[[noreturn]] void fail(const std::vector<qmfuzz::Write> &writes, const QString &what)
{
    // Standard output: the fuzz runs close standard error to silence the models' error lines.
    std::printf("\n%s: %s\nafter the writes:\n", g_object->name, qPrintable(what));
    for (const qmfuzz::Write &w : writes)
        std::printf("  %s\n", qPrintable(qmfuzz::describe(w)));
    std::fflush(stdout);
    std::abort();
}

// The object after the writes against what its routines compute from its final
// inputs on a fresh object (tests/support/recomputed.h): not a fresh object filled
// through the same connections, which would share a lost one.
void compare(const QObject &object, const std::vector<qmfuzz::Write> &writes)
{
    const QString difference = qmtest::differenceFromRecomputed(object, g_inputs, g_object->create);
    if (!difference.isEmpty())
        fail(writes, difference);
}

// Applies the writes of one input to a new object, timing each; returns the index
// of the slowest and its time.
std::pair<size_t, double> slowestWrite(const std::vector<qmfuzz::Write> &writes, QObject *object)
{
    std::pair<size_t, double> slowest{0, 0.0};
    for (size_t i = 0; i < writes.size(); ++i) {
        const auto start = std::chrono::steady_clock::now();
        writes[i].property.write(object, writes[i].value);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds > slowest.second)
            slowest = {i, seconds};
    }
    return slowest;
}

// The least time of write `index` over a few replays of the writes before it on
// fresh objects.
double replayedSeconds(const std::vector<qmfuzz::Write> &writes, size_t index)
{
    double least = std::numeric_limits<double>::infinity();
    for (int replay = 0; replay < 3; ++replay) {
        const std::unique_ptr<QObject> object = g_object->create();
        for (size_t i = 0; i < index; ++i)
            writes[i].property.write(object.get(), writes[i].value);
        const auto start = std::chrono::steady_clock::now();
        writes[index].property.write(object.get(), writes[index].value);
        least = std::min(least, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return least;
}

void timeKeptCase()
{
    const auto kept = qmfuzz::readKeptCase(QString::fromLocal8Bit(g_slowestPath), *g_object);
    if (!kept)
        return;
    g_slowest = replayedSeconds(kept->writes, kept->index);
    g_slowestWrite = qmfuzz::describe(kept->writes[kept->index]);
}

void report()
{
    std::printf("%s: %lld writes in %lld sequences; slowest write %.3f ms: %s\n", g_object->name, g_writes,
                g_sequences, g_slowest * 1e3, qPrintable(g_slowestWrite));
    std::fflush(stdout);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    // QM_FUZZ_LIST: the objects worth fuzzing (those with inputs), one a line, for
    // the test list and scripts/fuzz.sh; then out at once, before libFuzzer starts.
    if (qEnvironmentVariableIsSet("QM_FUZZ_LIST")) {
        for (const CalcObject &object : calcObjects())
            if (!qmfuzz::inputs(object).isEmpty())
                std::printf("%s\n", object.name);
        std::fflush(stdout);
        std::_Exit(0);
    }
    const QByteArray name = qgetenv("QM_FUZZ_OBJECT");
    g_object = qmfuzz::findObject(name);
    if (!g_object) {
        std::printf("QM_FUZZ_OBJECT must name an object of quillometry-calc --list, not '%s'\n", name.constData());
        std::exit(2);
    }
    g_inputs = qmfuzz::inputs(*g_object);
    g_slowestPath = qgetenv("QM_FUZZ_SLOWEST");
    if (!g_slowestPath.isEmpty())
        timeKeptCase();
    std::atexit(report);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::vector<qmfuzz::Write> writes = qmfuzz::decode(*g_object, data, size);
    const std::unique_ptr<QObject> object = g_object->create();
    const auto [index, seconds] = slowestWrite(writes, object.get());
    const double replayed = seconds > g_slowest ? replayedSeconds(writes, index) : 0.0;
    if (replayed > g_slowest) {
        g_slowest = replayed;
        g_slowestWrite = qmfuzz::describe(writes[index]);
        if (!g_slowestPath.isEmpty()) {
            if (std::FILE *f = std::fopen(g_slowestPath.constData(), "wb")) {
                const uint32_t i = uint32_t(index);
                std::fwrite(&i, sizeof i, 1, f);
                std::fwrite(data, 1, size, f);
                std::fclose(f);
            }
        }
    }
    g_writes += qint64(writes.size());
    ++g_sequences;
    compare(*object, writes);
    return 0;
}
