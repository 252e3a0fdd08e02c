// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/calcvalue.h"
#include "cli/registry.h"
#include "cli/shard.h"

#include <QByteArray>
#include <QList>
#include <QMetaProperty>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

// One command line as a request: its arguments parsed and checked, its writes
// applied to an object, the inputs refused that the model does not keep, and the
// JSON of the result.
namespace calc {

inline const QString kPrefix = QStringLiteral("quillometry-calc: ");

// What a write or a batch column writes to: a property, or a page's choice.
struct Target
{
    QMetaProperty property;
    const CalcChoice *choice = nullptr;
    QString name;
};

struct Write
{
    Target target;
    QVariant value; // for a property
    int index = -1; // for a choice: the entry chosen
};

enum class Format { Csv, Jsonl };

// A command line, checked in full before any object exists, so a bad argument
// applies nothing.
struct Request
{
    const CalcObject *object = nullptr;
    QList<Write> writes;
    std::optional<QList<QMetaProperty>> selection; // --get; all readable properties without it
    std::optional<QString> batch;                  // --batch FILE
    Format format = Format::Csv;
    std::optional<QString> population; // --population DIR
    std::optional<shard::Split> shard;  // --shard K/N
    QStringList options;               // the command line but --shard and --threads: what a shard records
    int threads = 0;                   // --threads N; 0: the CPUs the process may use
    std::optional<QString> summary;    // --summary FILE
    QString group, realisation;        // --group COLUMN, --realisation COLUMN
};

// The index of an object's first own property (after QObject's).
int firstOwnProperty();

// The objects' names, one a line (--list).
QByteArray listNames(const std::vector<CalcObject> &objects);

// A writable property or a choice of the object, by name; throws Failure.
Target findTarget(const CalcObject &object, const QString &name);

// A write of `text` to `target`, checked against the fixed ranges; throws Failure.
Write makeWrite(const CalcObject &object, const Target &target, const QString &text);

// The command line (without the program name); throws Failure.
Request parse(const std::vector<CalcObject> &objects, const QStringList &args);

// The writes in order through the object's setters and routines.
void writeAll(QObject &instance, const QList<Write> &writes);

// Applies the writes, then checks the inputs as they end up; throws Failure.
void apply(const CalcObject &object, QObject &instance, const QList<Write> &writes);

// Every readable property of the object but QObject's.
QList<QMetaProperty> readable(const CalcObject &object);

// The single case's output: the selected (or all readable) properties as JSON.
QByteArray print(const QObject &instance, const Request &request);

} // namespace calc
