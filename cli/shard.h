// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/cpus.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// A batch split over several processes (a cluster's job array): `--shard K/N`
// takes every N-th case, the merge puts the shards' rows back in input order.
//
// Which shard a case belongs to depends on the case alone (a row's number, a
// person's id), never on the other rows, so N processes over the same file take
// every case exactly once and each computes it exactly as the whole run would.

namespace shard {

struct Split
{
    int index = 0; // K, 0 ... count - 1
    int count = 1; // N
};

// "K/N" with 0 <= K < N <= 100000, or why not.
std::optional<Split> parseSplit(const QString &text, QString *problem);

// The shard of a plain row (1, 2, ... after the header) and of a person (its id,
// so a person's rows, wherever they are in the file, stay together).
int shardOfRow(int row, int count);
int shardOfPerson(const QString &id, int count);

// The CPUs this process may use (core/cpus.h), for the batch's workers.
using qm::cpusOfCfs;
using qm::cpusOfCpuMax;
using qm::usableCpus;

// The worker threads a batch uses: --threads when given, else usableCpus().
int workerThreads();
void setWorkerThreads(int threads); // 0: the default again

// ---------------------------------------------------------------- the shard file
//
//   quillometry-shard 1
//   version <program version>
//   shard <K> <N>
//   seed <the run's seed, as the object holds it after the command line's writes>
//   options <the command line without --shard and --threads, as a JSON array>
//   head <bytes>            the output's header (0 bytes for jsonl), then its bytes
//   row <row> <bytes>       each case's output, keyed by its input row, ascending
//   summary <bytes>         with --summary: the shard's exact partial sums (cli/summary.h)
//   end <records> <failed>  written last: a shard without it did not finish
//
// Each "<bytes>" line is followed by exactly that many bytes and a line break.

struct Header
{
    QString version;
    Split split;
    QString seed;
    QString options; // JSON array text
};

class Writer
{
public:
    Writer(QIODevice *out, const Header &header);
    void head(const QByteArray &bytes);
    void row(int key, const QByteArray &bytes);
    void summary(const QByteArray &sums);
    void end(bool failed);

private:
    QIODevice *m_out;
    QByteArray m_header;
    long long m_records = 0;
};

// Merges the shard files into `out` (the whole run's output, rows in input
// order). Returns 0, 1 when a shard recorded a failed row (as the whole run
// would), or sets `problem` and writes nothing when the set is not one run's
// shards: a missing or repeated shard, different options, versions or seeds, an
// unfinished or damaged file.
// The shards' summary sums go to `summaryPath`, or, when it is empty, to the
// --summary FILE the shards were run with.
int merge(const QString &outPath, const QStringList &shardPaths, const QString &summaryPath, QIODevice *standardOut,
          QString *problem);

// Writes a whole file or nothing (a temporary file renamed), or says why not.
bool writeFile(const QString &path, const QByteArray &bytes, QString *problem);

} // namespace shard
