// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/registry.h"

#include <QByteArray>
#include <QIODevice>
#include <QStringList>

// Where a run reads and writes: standard input (for "--batch -"), output and
// error streams, and whether the error stream is a terminal (a batch then shows
// its progress there).
struct CalcStreams
{
    QIODevice *in = nullptr;
    QIODevice *out = nullptr;
    QIODevice *err = nullptr;
    bool progress = false;
};

// Runs one quillometry-calc command line (without the program name) against the
// given objects. A single case returns 0 with its JSON (or the --list names) on
// the output; a bad argument returns 2 with one line on the error stream and
// applies nothing. A batch returns 0, or 1 when a row failed (its output row says
// why), or 2 as above with nothing on the output.
int runCalc(const std::vector<CalcObject> &objects, const QStringList &args, const CalcStreams &streams);

// The same, collecting the streams: for tests.
int runCalc(const std::vector<CalcObject> &objects, const QStringList &args, QByteArray *out, QByteArray *err,
            const QByteArray &in = QByteArray());
