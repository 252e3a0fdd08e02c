// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/csv.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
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

// Worker threads fed through a bounded queue: the reader pushes cases, each
// worker takes the next one left, and the caller's thread writes them in the
// order pushed as soon as the earliest is done. At most `capacity` cases live
// at a time; push() waits (writing what is done) while the queue is full.
template <class Item>
class OrderedPool
{
public:
    OrderedPool(int threads, size_t capacity, std::function<void(Item &)> work, std::function<void(Item &)> write)
        : m_capacity(std::max<size_t>(capacity, 1)), m_work(std::move(work)), m_write(std::move(write))
    {
        for (int t = 0; t < std::max(threads, 1); ++t)
            m_threads.emplace_back([this] { run(); });
    }
    ~OrderedPool() { stop(); }
    OrderedPool(const OrderedPool &) = delete;
    OrderedPool &operator=(const OrderedPool &) = delete;

    void push(Item &&item)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            writeDone(lock);
            if (m_slots.size() < m_capacity)
                break;
            m_doneChanged.wait(lock);
        }
        m_slots.push_back(Slot{std::move(item), false});
        m_workAdded.notify_one();
    }
    // Waits for every case and writes the rest.
    void finish()
    {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            for (;;) {
                writeDone(lock);
                if (m_slots.empty())
                    break;
                m_doneChanged.wait(lock);
            }
        }
        stop();
    }

private:
    struct Slot
    {
        Item item;
        bool done;
    };
    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_workAdded.wait(lock, [this] { return m_stop || m_next < m_base + m_slots.size(); });
            if (m_stop)
                return;
            Slot &slot = m_slots[size_t(m_next++ - m_base)]; // a deque keeps it where it is
            lock.unlock();
            m_work(slot.item);
            lock.lock();
            slot.done = true;
            m_doneChanged.notify_one();
        }
    }
    // Writes the done cases at the front, without the lock.
    void writeDone(std::unique_lock<std::mutex> &lock)
    {
        while (!m_slots.empty() && m_slots.front().done) {
            Item item = std::move(m_slots.front().item);
            m_slots.pop_front();
            ++m_base;
            lock.unlock();
            m_write(item);
            lock.lock();
        }
    }
    void stop()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_workAdded.notify_all();
        for (std::thread &thread : m_threads)
            if (thread.joinable())
                thread.join();
    }

    const size_t m_capacity;
    std::function<void(Item &)> m_work, m_write;
    std::mutex m_mutex;
    std::condition_variable m_workAdded, m_doneChanged;
    std::deque<Slot> m_slots; // pushed, not written yet
    size_t m_base = 0;        // the number of the first slot
    size_t m_next = 0;        // the next slot to compute
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};

} // namespace personstream
