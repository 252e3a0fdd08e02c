// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/calc.h"
#include "cli/calcrequest.h"

// A --batch request: a CSV of rows (or, with a column `person`, of persons'
// histories) computed case by case on every core and written as CSV or jsonl,
// into a shard file with --shard and fed to the cohort summary with --summary.
namespace calc {

// Returns 0, or 1 when a row failed; throws Failure for what refuses the whole batch.
int runBatch(const Request &request, const CalcStreams &streams);

} // namespace calc
