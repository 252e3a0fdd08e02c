#pragma once

#include "cli/registry.h"

#include <QByteArray>
#include <QStringList>

// Runs one quillometry-calc command line (without the program name) against the
// given objects. On success returns 0 with the JSON (or the --list names) in
// *out; on a bad argument returns 2 with one line in *err and applies nothing.
int runCalc(const std::vector<CalcObject> &objects, const QStringList &args, QByteArray *out, QByteArray *err);
