// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "models/catalogue/casefile.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

// The tool's case options: `--case FILE` starts from a saved case (its
// calculator, then its inputs, then the writes given after it) and
// `--save-case FILE` writes the object's case once the writes are applied.
struct CaseOptions
{
    // The command line without the case options, the case's calculator first.
    QStringList args;
    std::optional<qm::Case> opened;
    std::optional<QString> savePath;
    // Lines for the error stream once the run is accepted: files changed since
    // the case was saved, recorded figures that now differ.
    QStringList notes;
};

// Takes the case options out of `args` and reads the case; on a bad option or
// a refused case returns nothing and sets `error` (one line).
std::optional<CaseOptions> takeCaseOptions(const QStringList &args, QString *error);

// Applies the opened case, if any, to a fresh `instance` and notes what
// differs from its record; returns why the case is refused, or an empty text.
QString startFromCase(QObject &instance, CaseOptions &options);

// Writes the case when asked; returns why it failed, or an empty text.
QString saveCaseIfAsked(const QObject &instance, const CaseOptions &options);
