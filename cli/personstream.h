#pragma once

#include "cli/csv.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <future>
#include <utility>
#include <vector>

// A batch of persons read as a stream: each person (the rows sharing the column
// `person`, and the realisation column when one is named) is handed on as soon as
// its last row is read, in the order of the persons' first rows, so a cohort
// sorted or grouped by person needs memory for a few persons, not for the cohort.
//
// A regular file is read twice. The first pass (scan) keeps one 16-byte entry per
// run of rows of one person and finds the persons whose rows are apart (their rows
// form more than one run); it then keeps only those persons and their last rows.
// The second pass (stream) ends a person whose rows are together at the next row
// that names another person; a person whose rows are apart is held until its last
// row, and the persons that start after its first row wait behind it, so memory
// grows with how far apart a person's rows lie, never beyond today's whole file.
// Standard input cannot be read twice: every person is held to the end of it.
namespace personstream {

// Where a person's parts are in a row.
struct Layout
{
    int columns = 0; // the header's
    int personAt = -1;
    int realisationAt = -1;       // -1: none; else each realisation is a case of its own
    std::vector<int> exposureAt;  // per exposure column (-1: absent)
    QList<int> otherAt;           // the person's inputs
    QStringList otherNames;
    QString historyHeader;        // the history's first line
};

// One case: a person (or a broken row, with `error` set and no id).
struct Person
{
    int row = 0; // its first row
    QString id;
    QStringList values; // of the other columns
    QString history;
    QString error;
};

// Whether this run takes a person (id) or a broken row (id empty): false for
// another shard's.
using Taken = std::function<bool(int row, const QString &id)>;

// What the first pass found: the persons whose rows are apart, by hash of their
// key, with the last row of any of them.
struct Plan
{
    QHash<quint64, int> heldUntil;
    int rows = 0;
    quint64 fingerprint = 0; // of the rows' keys, to see the file unchanged
};

Plan scan(csv::Reader &reader, const Layout &layout, const Taken &taken);

// Reads every row and hands each case on, in the order of first rows. Without a
// plan every person is held to the end. Returns the rows read; *fingerprint gets
// the same figure as Plan::fingerprint.
int stream(csv::Reader &reader, const Layout &layout, const Taken &taken, const Plan *plan,
           const std::function<void(Person &&)> &ready, quint64 *fingerprint = nullptr);

// Computes one chunk of cases on the worker threads while the reader fills the
// next, and writes the chunks in order: at most two chunks live at a time.
template <class Chunk>
class Pipeline
{
public:
    Pipeline(std::function<void(Chunk &)> compute, std::function<void(Chunk &)> write)
        : m_compute(std::move(compute)), m_write(std::move(write))
    {
    }
    ~Pipeline()
    {
        if (m_running.valid())
            m_running.wait();
    }
    Pipeline(const Pipeline &) = delete;
    Pipeline &operator=(const Pipeline &) = delete;

    void push(Chunk &&chunk)
    {
        finishRunning();
        m_inFlight = std::move(chunk);
        m_running = std::async(std::launch::async, [this] { m_compute(m_inFlight); });
    }
    void finish() { finishRunning(); }

private:
    void finishRunning()
    {
        if (!m_running.valid())
            return;
        m_running.get();
        m_write(m_inFlight);
        m_inFlight = Chunk();
    }
    std::function<void(Chunk &)> m_compute, m_write;
    Chunk m_inFlight;               // destroyed after the run that uses it
    std::future<void> m_running;
};

} // namespace personstream
