// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A saved case: one calculator's inputs in a file (.qmcase, JSON), so an
// evaluation can be reopened, handed on for a second check and audited.
//
// The file holds the program and version that wrote it, the calculator's
// registry name, when it was saved, every input of the calculator (by name, in
// the units the model holds, choices by their enumerator names), the case
// fields only when the user asked for them, the path and SHA-256 of every
// outside file an input names, and the results as a record. The results are
// never read back: opening computes them again from the inputs and says which
// recorded figures now differ.
//
// Everything here reads the meta-object and the declarations (core/declared.h),
// never a list of calculators, so an input a model adds is saved and checked
// without further code.
//
// Inputs are listed in the order they last changed (InputHistory), and are
// applied in that order: a result that keeps the value of whichever routine ran
// last (the LQ-L equieffective dose follows either the fraction count or the
// dose per fraction of schedule 2) then comes out as it was saved.

#include "models/catalogue/registry.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMetaProperty>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

namespace qm {

// The newest form of the file this version writes and reads.
constexpr int kCaseFormat = 1;

// The order in which a model's inputs last changed, and a count of the changes
// that make a saved case out of date. Made a child of the model it watches, so
// it lives exactly as long; attach it before the first write to be recorded.
class InputHistory : public QObject
{
    Q_OBJECT

public:
    // The model's history, made on first call.
    static InputHistory *attach(QObject *model);
    // The model's history, or null when none was attached.
    static InputHistory *of(const QObject *model);

    // The names of the inputs that changed, the longest unchanged first.
    QStringList order() const { return m_order; }
    // Counts every change of an input but the chart's own (its width and the
    // step that follows it): resizing the window is no change to the case.
    int revision() const { return m_revision; }

signals:
    void changed();

private:
    explicit InputHistory(QObject *model);
    Q_SLOT void noteChange();

    QStringList m_order;
    int m_revision = 0;
};

// The chart's width, which the viewer writes, and the step the model computes from it.
bool isViewInput(const char *name);

// The inputs a case holds: every property of the model that is written, not
// computed (qm::isResult), in declaration order.
QList<QMetaProperty> caseInputs(const QMetaObject &meta);

// Whether an input names an outside file: Q_CLASSINFO("<Property> path", "file"),
// a text or a list of texts.
bool isPathInput(const QMetaProperty &property);

// The registry row of a model (by its class), or null.
const Registered *registeredCalculator(const QMetaObject &meta);
// The registry row of a tool name ("lql"), or null.
const Registered *registeredCalculator(const QString &toolName);

// SHA-256 of a file, in hexadecimal; empty when it cannot be read.
QString fileChecksum(const QString &path);

// An outside file a case names: one an input names, or one the figures read
// beyond the inputs, which a model lists with an invokable getDataFiles()
// ([{name, path}]: BEIR's population tables of your own).
struct CaseFile
{
    QString input; // the property naming it, or the data file's name
    QString path;
    QString sha256; // as saved
    bool missing = false;
    bool changed = false; // present, with another checksum
    QString note;         // for a data file not read as when saved: what differs
};

// A case as read and checked.
struct Case
{
    QString path;      // the file it was read from
    QString checksum;  // that file's SHA-256
    const Registered *calculator = nullptr;
    QString program;
    QString version;
    QDateTime saved;
    // In the order to apply.
    std::vector<std::pair<QMetaProperty, QVariant>> inputs;
    // The names of the inputs changed before the case was saved ("changed": true).
    QSet<QString> changed;
    QVariantMap caseFields;
    std::vector<CaseFile> files;
    QJsonObject results; // the record
    // Files missing or changed, as one line each (empty when none).
    QStringList fileWarnings() const;
};

// The case of `model` as JSON. caseFields (patient, birthDate, physician,
// comment) are written only when given.
QByteArray caseJson(const QObject &model, const QVariantMap &caseFields = {},
                    const QDateTime &when = QDateTime::currentDateTime());

// Writes the case atomically (a failure leaves an older file as it was). A
// file with case fields holds personal data and is readable by its owner only.
// Returns why it failed, or an empty text.
QString saveCase(const QObject &model, const QString &path, const QVariantMap &caseFields = {});

// Reads and checks a case file in full: its form, the calculator, every input's
// name, type and fixed range, and the files it names (a missing or changed file
// is noted in `files`, not refused). On refusal returns nothing and sets `error`
// to one line naming the file, the entry and the reason.
std::optional<Case> readCase(const QString &path, QString *error);
// The same from text already read; `path` only names it in messages.
std::optional<Case> parseCase(const QByteArray &json, const QString &path, QString *error);

// Applies a checked case to `model` (one of its calculator's class, best a
// fresh one): the inputs in their order, in one write, so the results follow
// the final inputs. Then checks the bounds that follow other inputs; returns why
// the case is refused, or an empty text. A refused case may have changed the
// model: check it on a scratch object first (checkedOnScratch).
QString applyCase(QObject &model, const Case &c);

// Applies the case to a fresh object of its calculator: the model it gives is
// what opening the case makes, and nothing else is touched. Null with `error`
// set when the case is refused.
std::unique_ptr<QObject> checkedOnScratch(const Case &c, QString *error);

// The recorded results that `model` (with the case applied) no longer shows,
// one line each: "NormBed: saved 59.5, now 60".
QStringList differingResults(const QObject &model, const Case &c);

} // namespace qm
