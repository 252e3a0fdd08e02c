// The cost of one property write per model: the heaviest ordinary write (with the
// chart 1920 pixels wide, another choice of a combo box or an input nudged from its
// default as a page would, the heaviest found by timing them all)
// beside the slowest write the property fuzzer has found (tests/fuzz/slowest/,
// kept by scripts/fuzz.sh), replayed after the writes that preceded it.

#include "tests/fuzz/propertywrites.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>

namespace {

// The value a page would write next: another choice, one more, a little more.
QVariant nudged(const QMetaProperty &p, const QVariant &v)
{
    if (p.isEnumType()) {
        const QMetaEnum e = p.enumerator();
        for (int i = 0; i < e.keyCount(); ++i)
            if (e.value(i) != v.toInt())
                return e.value(i);
        return {};
    }
    switch (p.userType()) {
    case QMetaType::Bool:
        return !v.toBool();
    case QMetaType::Int:
        return v.toInt() + 1;
    case QMetaType::Float:
        return v.toFloat() == 0 ? 1.f : v.toFloat() * 1.1f;
    case QMetaType::Double:
        return v.toDouble() == 0 ? 1.0 : v.toDouble() * 1.1;
    case QMetaType::QDate:
        return v.toDate().addDays(1);
    default:
        return {};
    }
}

double secondsOf(QObject *object, const QMetaProperty &p, const QVariant &value)
{
    const auto start = std::chrono::steady_clock::now();
    p.write(object, value);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A chart as wide as a full-HD window: the most points an ordinary page draws.
std::unique_ptr<QObject> ordinaryObject(const CalcObject &object)
{
    std::unique_ptr<QObject> model = object.create();
    for (const char *width : {"Width", "TargetWidth"})
        if (model->metaObject()->indexOfProperty(width) >= 0)
            model->setProperty(width, 1920.f);
    return model;
}

void registerOrdinary(const CalcObject &object)
{
    const std::unique_ptr<QObject> probe = ordinaryObject(object);
    QMetaProperty heaviest;
    QVariant heaviestValue;
    double most = -1;
    for (const QMetaProperty &p : qmfuzz::inputs(object)) {
        const QVariant start = p.read(probe.get());
        // Every other choice of a combo box, or the input nudged.
        QVariantList candidates;
        if (p.isEnumType()) {
            for (int i = 0; i < p.enumerator().keyCount(); ++i)
                if (p.enumerator().value(i) != start.toInt())
                    candidates << p.enumerator().value(i);
        } else if (nudged(p, start).isValid()) {
            candidates << nudged(p, start);
        }
        for (const QVariant &next : candidates) {
            double best = 1e9; // the least of a few, so one interruption does not choose
            for (int i = 0; i < 5; ++i) {
                best = std::min(best, secondsOf(probe.get(), p, next));
                p.write(probe.get(), start);
            }
            if (best > most) {
                most = best;
                heaviest = p;
                heaviestValue = next;
            }
        }
    }
    if (most < 0)
        return;
    const std::string name = std::string(object.name) + "/ordinary "
                             + qmfuzz::describe({heaviest, heaviestValue}).toStdString();
    benchmark::RegisterBenchmark(name.c_str(), [&object, heaviest, heaviestValue](benchmark::State &state) {
        const std::unique_ptr<QObject> model = ordinaryObject(object);
        const QVariant values[2] = {heaviest.read(model.get()), heaviestValue};
        int i = 0;
        for (auto _ : state)
            heaviest.write(model.get(), values[i ^= 1]);
    });
}

void registerHostile(const CalcObject &object)
{
    const auto kept =
        qmfuzz::readKeptCase(QStringLiteral(QM_SLOWEST_DIR "/%1.bin").arg(qmfuzz::fileStem(object.name)), object);
    if (!kept)
        return;
    const std::vector<qmfuzz::Write> writes = kept->writes;
    const size_t index = kept->index;
    const std::string name =
        std::string(object.name) + "/hostile " + qmfuzz::describe(writes[index]).toStdString();
    benchmark::RegisterBenchmark(name.c_str(), [&object, writes, index](benchmark::State &state) {
        for (auto _ : state) {
            state.PauseTiming();
            std::unique_ptr<QObject> model = object.create();
            for (uint32_t i = 0; i < index; ++i)
                writes[i].property.write(model.get(), writes[i].value);
            state.ResumeTiming();
            writes[index].property.write(model.get(), writes[index].value);
            state.PauseTiming();
            model.reset();
            state.ResumeTiming();
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The models' error lines (hostile values are invalid ones) would bury the table.
    if (!std::freopen("/dev/null", "w", stderr))
        return 1;
    for (const CalcObject &object : calcObjects()) {
        registerOrdinary(object);
        registerHostile(object);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
