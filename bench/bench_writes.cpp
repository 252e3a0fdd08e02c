// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one property write per model: the heaviest ordinary write (with the
// chart 1920 pixels wide, another choice of a combo box or an input nudged as a page
// would, from any of the page states below; the heaviest found by timing them all)
// beside the slowest write the property fuzzer has found (tests/fuzz/slowest/,
// kept by scripts/fuzz.sh), replayed after the writes that preceded it.
//
// The page states: the defaults; every choice of the chart's variables (the combo
// boxes named ...DepCombo and ...IndepCombo), as a page user picks what to chart
// (a median over ages computes more per point than a survival over months); and
// the states listed in kPageStates, each inside its page's ranges, where every
// point of a chart costs more than at the defaults.

#include "tests/fuzz/propertywrites.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct PageState
{
    const char *object;
    std::vector<std::pair<const char *, QVariant>> writes;
};

// Exposure at birth and the risk from age 1, which BeirModels.qml allows (AgeE from
// 0, Age from AgeE + 1): every lifetime sum of a chart point runs over 100 years,
// where the defaults' (exposure at 30, age 60) run over 41.
const PageState kPageStates[] = {
    {"beir", {{"AgeE", 0}, {"Age", 1}}},
};

using Writes = std::vector<std::pair<QMetaProperty, QVariant>>;

// The defaults, each listed page state, and each of them with every choice of the
// chart's variables.
std::vector<Writes> pageStates(const CalcObject &object)
{
    std::vector<Writes> states{{}};
    const QMetaObject *meta = object.metaObject;
    for (const PageState &page : kPageStates) {
        if (qstrcmp(page.object, object.name) != 0)
            continue;
        Writes writes;
        for (const auto &[name, value] : page.writes)
            writes.push_back({meta->property(meta->indexOfProperty(name)), value});
        states.push_back(writes);
    }
    for (const QMetaProperty &p : qmfuzz::inputs(object)) {
        const QByteArray name = p.name();
        if (!p.isEnumType() || !(name.endsWith("DepCombo") || name.endsWith("IndepCombo")))
            continue;
        std::vector<Writes> withChoice;
        for (const Writes &state : states)
            for (int i = 0; i < p.enumerator().keyCount(); ++i) {
                Writes writes = state;
                writes.push_back({p, p.enumerator().value(i)});
                withChoice.push_back(writes);
            }
        states = withChoice;
    }
    return states;
}

QString describeWrites(const Writes &writes)
{
    QStringList parts;
    for (const auto &[p, value] : writes)
        parts << qmfuzz::describe({p, value});
    return parts.join(QLatin1Char(' '));
}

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
std::unique_ptr<QObject> ordinaryObject(const CalcObject &object, const Writes &state)
{
    std::unique_ptr<QObject> model = object.create();
    for (const char *width : {"Width", "TargetWidth"})
        if (model->metaObject()->indexOfProperty(width) >= 0)
            model->setProperty(width, 1920.f);
    for (const auto &[p, value] : state)
        p.write(model.get(), value);
    return model;
}

struct Ordinary
{
    Writes state;
    QMetaProperty property;
    QVariant value;
    double seconds = -1;
};

// The heaviest write from one page state: every other choice of a combo box, or
// each input nudged.
void heaviestFrom(const CalcObject &object, const Writes &state, Ordinary *heaviest)
{
    const std::unique_ptr<QObject> probe = ordinaryObject(object, state);
    for (const QMetaProperty &p : qmfuzz::inputs(object)) {
        const QVariant start = p.read(probe.get());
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
            if (best > heaviest->seconds)
                *heaviest = {state, p, next, best};
        }
    }
}

void registerOrdinary(const CalcObject &object)
{
    Ordinary heaviest;
    for (const Writes &state : pageStates(object))
        heaviestFrom(object, state, &heaviest);
    if (heaviest.seconds < 0)
        return;
    std::string name = std::string(object.name) + "/ordinary "
                       + qmfuzz::describe({heaviest.property, heaviest.value}).toStdString();
    if (!heaviest.state.empty())
        name += " after " + describeWrites(heaviest.state).toStdString();
    benchmark::RegisterBenchmark(name.c_str(), [&object, heaviest](benchmark::State &state) {
        const std::unique_ptr<QObject> model = ordinaryObject(object, heaviest.state);
        const QVariant values[2] = {heaviest.property.read(model.get()), heaviest.value};
        int i = 0;
        for (auto _ : state)
            heaviest.property.write(model.get(), values[i ^= 1]);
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
    // The write replays on a fresh object for every iteration, the rebuild
    // untimed: the write is timed by hand (pausing the library's clock costs
    // more than a write of a microsecond), and the iterations are counted so
    // the rebuilds take about a second in all, not until the timed writes
    // alone add up to the library's minimum time (for an object that takes
    // milliseconds to build and a write of a microsecond, hours).
    const auto prepared = [&object, writes, index] {
        std::unique_ptr<QObject> model = object.create();
        for (uint32_t i = 0; i < index; ++i)
            writes[i].property.write(model.get(), writes[i].value);
        return model;
    };
    const auto start = std::chrono::steady_clock::now();
    prepared();
    const double rebuild = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto iterations = benchmark::IterationCount(std::clamp(1.0 / std::max(rebuild, 1e-6), 10.0, 100000.0));
    benchmark::RegisterBenchmark(name.c_str(), [prepared, writes, index](benchmark::State &state) {
        for (auto _ : state) {
            std::unique_ptr<QObject> model = prepared();
            state.SetIterationTime(secondsOf(model.get(), writes[index].property, writes[index].value));
        }
    })->UseManualTime()->Iterations(iterations);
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
