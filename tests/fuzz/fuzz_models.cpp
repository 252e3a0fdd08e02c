// libFuzzer target: each input is a sequence of property writes to one model
// object (QM_FUZZ_OBJECT names it, as quillometry-calc does). After the writes,
// a freshly built object is given the same final inputs, and every result of
// the two must agree: any stale result, crash, sanitizer report or hang fails.
//
// QM_FUZZ_SLOWEST=file keeps the input holding the slowest single write seen
// (a 4-byte write index, then the input) for the benchmark to replay; a case
// already there is timed first, so it is replaced only by a slower one. A write's
// time is the least of a few replays on fresh objects, so a write the system
// happened to interrupt (by far the slowest of millions, whatever it computes)
// does not take the place of one that is slow by itself.

#include "tests/fuzz/propertywrites.h"
#include "tests/support/samevalue.h"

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
QList<QMetaProperty> g_results;
long long g_writes = 0;
long long g_sequences = 0;
double g_slowest = 0;
QString g_slowestWrite;
QByteArray g_slowestPath;

QString text(const QVariant &v)
{
    return qmfuzz::describe({QMetaProperty(), v}).mid(1);
}

[[noreturn]] void fail(const std::vector<qmfuzz::Write> &writes, const QString &what)
{
    // Standard output: the fuzz runs close standard error to silence the models' error lines.
    std::printf("\n%s: %s\nafter the writes:\n", g_object->name, qPrintable(what));
    for (const qmfuzz::Write &w : writes)
        std::printf("  %s\n", qPrintable(qmfuzz::describe(w)));
    std::fflush(stdout);
    std::abort();
}

// A new object given the final inputs of `source`. A write may change other
// inputs (a tissue choice loads its parameters), so writing repeats until every
// input holds the source's value.
std::unique_ptr<QObject> freshCopy(const QObject &source, const std::vector<qmfuzz::Write> &writes)
{
    std::unique_ptr<QObject> fresh = g_object->create();
    for (int pass = 0;; ++pass) {
        bool differed = false;
        for (const QMetaProperty &p : g_inputs) {
            const QVariant value = p.read(&source);
            if (!qmtest::sameValue(p.read(fresh.get()), value)) {
                differed = true;
                p.write(fresh.get(), value);
            }
        }
        if (!differed)
            return fresh;
        if (pass == 4)
            fail(writes, QStringLiteral("a fresh object cannot be given the same inputs"));
    }
}

// Lql's equieffective total doses keep the value of whichever of their two writers
// ran last (and the complication probabilities follow the organ's); a fresh object
// shows either value after running that writer.
struct EitherWriter
{
    const char *routines[2];
    QList<QByteArray> group;
};
const EitherWriter kEitherWriters[] = {
    {{"UpdateNormEQDFromEQd", "UpdateNormEQDFromEQn"}, {"NormEQD", "NtcpTD50", "NtcpTD5"}},
    {{"UpdateTumEQDFromEQd", "UpdateTumEQDFromEQn"}, {"TumEQD"}},
};

void compare(const QObject &object, const std::vector<qmfuzz::Write> &writes)
{
    const std::unique_ptr<QObject> fresh = freshCopy(object, writes);
    QSet<QByteArray> eitherWriter;
    if (qstrcmp(g_object->name, "lql") == 0) {
        for (const EitherWriter &e : kEitherWriters) {
            auto matches = [&](const QObject &other) {
                for (const QByteArray &name : e.group)
                    if (!qmtest::sameValue(object.property(name), other.property(name)))
                        return false;
                return true;
            };
            bool matched = matches(*fresh);
            for (const char *routine : e.routines) {
                if (matched)
                    break;
                const std::unique_ptr<QObject> other = freshCopy(object, writes);
                QMetaObject::invokeMethod(other.get(), routine, Qt::DirectConnection);
                matched = matches(*other);
            }
            if (!matched)
                fail(writes, QStringLiteral("%1 is %2; a fresh object computes %3, with neither writer last")
                                 .arg(QString::fromLatin1(e.group.first()), text(object.property(e.group.first())),
                                      text(fresh->property(e.group.first()))));
            for (const QByteArray &name : e.group)
                eitherWriter.insert(name);
        }
    }
    for (const QMetaProperty &p : g_results) {
        if (eitherWriter.contains(p.name()))
            continue;
        const QVariant held = p.read(&object);
        const QVariant expected = p.read(fresh.get());
        if (!qmtest::sameValue(held, expected))
            fail(writes, QStringLiteral("%1 is %2 but a fresh object computes %3")
                             .arg(QString::fromLatin1(p.name()), text(held), text(expected)));
    }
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
    const QByteArray name = qgetenv("QM_FUZZ_OBJECT");
    g_object = qmfuzz::findObject(name);
    if (!g_object) {
        std::printf("QM_FUZZ_OBJECT must name an object of quillometry-calc --list, not '%s'\n", name.constData());
        std::exit(2);
    }
    g_inputs = qmfuzz::inputs(*g_object);
    const QMetaObject *meta = g_object->metaObject;
    QSet<int> inputIndices;
    for (const QMetaProperty &p : g_inputs)
        inputIndices.insert(p.propertyIndex());
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i)
        // Every other property, except the list models an object owns (their identity differs).
        if (!inputIndices.contains(i) && !(QMetaType::typeFlags(meta->property(i).userType()) & QMetaType::PointerToQObject))
            g_results << meta->property(i);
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
