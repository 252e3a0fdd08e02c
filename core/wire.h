// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaMethod>
#include <QObject>

#include <tuple>
#include <vector>

namespace qm {

// Connects each change signal to one routine of the same object, directly, in the
// order given: the routine then runs inside the emission, after the routines
// connected to that signal before it. A group of signals that several routines
// read is declared once as a tuple (qm::inputs) and passed whole.
template <typename... Signals>
constexpr std::tuple<Signals...> inputs(Signals... changes)
{
    return {changes...};
}

template <typename Object, typename Routine, typename Signal>
void wireOne(Object *object, Routine routine, Signal signal)
{
    QObject::connect(object, signal, object, routine, Qt::DirectConnection);
}

template <typename Object, typename Routine, typename... Signals>
void wireOne(Object *object, Routine routine, const std::tuple<Signals...> &group)
{
    std::apply([&](auto... changes) { (wireOne(object, routine, changes), ...); }, group);
}

template <typename Object, typename Routine, typename... Inputs>
void wire(Object *object, Routine routine, Inputs... inputs)
{
    (wireOne(object, routine, inputs), ...);
}

// Wiring written as data, for a model whose order matters enough to be checked
// against a table: each row is a routine (a slot) and the change signals that
// start it, in connection order.
struct WiringRow
{
    QMetaMethod routine;
    std::vector<QMetaMethod> inputs;
};

// A connection made beyond the listed ones, and why.
struct AddedConnection
{
    QMetaMethod input;
    std::vector<QMetaMethod> routines;
    const char *reason;
};

// The parameterless slot `name` of `meta` (invalid when there is none).
inline QMetaMethod routine(const QMetaObject &meta, const char *name)
{
    return meta.method(meta.indexOfSlot(QByteArray(name).append("()").constData()));
}

// Connects every row's inputs to its routine and then runs the routine once, row
// by row, so a routine's first results already reach the routines wired before it;
// then makes the added connections, after every listed one of the same signal.
inline void wireTable(QObject *object, const std::vector<WiringRow> &rows, const std::vector<AddedConnection> &added)
{
    for (const WiringRow &row : rows) {
        for (const QMetaMethod &input : row.inputs)
            QObject::connect(object, input, object, row.routine, Qt::DirectConnection);
        row.routine.invoke(object, Qt::DirectConnection);
    }
    for (const AddedConnection &connection : added)
        for (const QMetaMethod &routine : connection.routines)
            QObject::connect(object, connection.input, object, routine, Qt::DirectConnection);
}

} // namespace qm
