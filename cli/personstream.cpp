// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/personstream.h"

#include <QMultiHash>

#include <algorithm>
#include <deque>

namespace personstream {
namespace {

// A row as this run reads it: another shard's (skipped), broken (problem), or a
// person's (key: the person and, with a realisation column, the realisation).
struct RowRead
{
    // When set, the caller ignores the row apart from counting it, even if problem is filled in as
    // well.
    bool skipped = false;
    QString problem;
    // id is the trimmed person cell used in messages; key is what decides whether two rows belong
    // together.
    QString id, key;
};

// Both passes classify rows here, so scan and stream skip and refuse the same ones; the row
// numbers in the plan would not fit the stream otherwise. The cell count is checked before a cell
// is taken by index, so a short row becomes a problem and is not read out of range.
RowRead classify(csv::Reader::Status status, const QStringList &cells, int row, const Layout &layout,
                 const Taken &taken)
{
    RowRead r;
    if (status == csv::Reader::TooLong)
        r.problem = QStringLiteral("row %1: longer than 1 MiB; not read").arg(row);
    else if (status == csv::Reader::Unterminated)
        r.problem = QStringLiteral("row %1: a quoted cell is not closed").arg(row);
    else if (cells.size() != layout.columns)
        r.problem = QStringLiteral("row %1: %2 cells, the header has %3").arg(row).arg(cells.size()).arg(layout.columns);
    if (r.problem.isEmpty())
        r.id = cells.at(layout.personAt).trimmed();
    if (r.problem.isEmpty() && r.id.isEmpty())
        r.problem = QStringLiteral("row %1: no person").arg(row);
    // A broken row has no usable person, so `taken` gets an empty text and can go only by the row
    // number.
    if (!taken(row, r.problem.isEmpty() ? r.id : QString())) {
        r.skipped = true;
        return r;
    }
    // The separator keeps pairs apart that would join to the same text: person `A1` with
    // realisation `2`, and person `A` with `12`.
    if (r.problem.isEmpty())
        r.key = layout.realisationAt < 0 ? r.id : r.id + QChar(0x1f) + cells.at(layout.realisationAt).trimmed();
    return r;
}

// FNV-1a over the key's UTF-16, then a splitmix finaliser.
quint64 hashOf(const QString &key)
{
    quint64 h = 1469598103934665603ull;
    for (const QChar c : key) {
        // Each code unit goes in as two bytes, low byte first. Unlike qHash, which may be seeded
        // per process, this gives the same value in every run.
        h = (h ^ (c.unicode() & 0xff)) * 1099511628211ull;
        h = (h ^ (c.unicode() >> 8)) * 1099511628211ull;
    }
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebull;
    return h ^ (h >> 31);
}

// Takes in the row number as well as the key, and depends on the order of calls, so the same
// persons on other rows give a different fingerprint.
quint64 mix(quint64 fingerprint, int row, quint64 key)
{
    return (fingerprint ^ key) * 1099511628211ull + quint64(row) * 0x9e3779b97f4a7c15ull;
}

// Adds one row to a person: the other columns must agree with earlier rows, the exposure columns
// become a new history line. p.values must already have one entry for each of these other columns,
// which newSlot sees to.
void add(Person &p, int row, const QStringList &cells, const Layout &layout)
{
    for (int i = 0; i < layout.otherAt.size(); ++i) {
        const QString value = cells.at(layout.otherAt.at(i));
        // An empty cell contradicts nothing: `F`, empty, `F` agree, and the first value that is
        // not empty counts for the person.
        if (value.isEmpty())
            continue;
        if (p.values[i].isEmpty())
            p.values[i] = value;
        else if (p.values[i] != value && p.error.isEmpty())
            p.error = QStringLiteral("row %1: person %2 has %3 %4 here and %5 before")
                          .arg(row)
                          .arg(p.id, layout.otherNames.at(i), value, p.values[i]);
    }
    QStringList exposure;
    for (int at : layout.exposureAt)
        if (at >= 0)
            exposure << QString::fromUtf8(csv::field(cells.at(at)));
    p.history += exposure.join(QLatin1Char(',')) + QLatin1Char('\n');
}

} // namespace

// First pass: finds the persons whose rows are not all together. It keeps a hash and a row number
// for each run of equal keys, not the keys themselves. Rows A, A, B, A give the runs A to 2, B to
// 3 and A to 4, so heldUntil holds A with 4 and nothing for B.
Plan scan(csv::Reader &reader, const Layout &layout, const Taken &taken)
{
    struct Run
    {
        quint64 hash;
        int lastRow;
    };
    std::vector<Run> runs;
    Plan plan;
    QString current; // the key of the last run
    QStringList cells;
    int row = 0;
    for (csv::Reader::Status status; (status = reader.next(&cells)) != csv::Reader::End;) {
        ++row;
        const RowRead r = classify(status, cells, row, layout, taken);
        if (r.skipped || !r.problem.isEmpty())
            continue; // a broken row ends no run, as in the stream
        const quint64 hash = hashOf(r.key);
        plan.fingerprint = mix(plan.fingerprint, row, hash);
        if (runs.empty() || r.key != current) {
            runs.push_back({hash, row});
            current = r.key;
        } else {
            runs.back().lastRow = row;
        }
    }
    plan.rows = row;
    // Sorting brings equal hashes together but not in row order, which is why the last row is
    // found with max below.
    std::sort(runs.begin(), runs.end(), [](const Run &a, const Run &b) { return a.hash < b.hash; });
    for (size_t i = 0; i < runs.size();) {
        size_t j = i + 1;
        int last = runs[i].lastRow;
        for (; j < runs.size() && runs[j].hash == runs[i].hash; ++j)
            last = std::max(last, runs[j].lastRow);
        // Different keys with the same hash also land here; they are then held longer than needed,
        // but stream still keeps them apart by key.
        if (j - i > 1)
            plan.heldUntil.insert(runs[i].hash, last);
        i = j;
    }
    return plan;
}

// Second pass: gathers the rows into persons and hands each on once it is complete, in the order
// of first rows. It needs a reader at the start of the same input the plan was made from. Without
// a plan, every person is held until the input ends.
int stream(csv::Reader &reader, const Layout &layout, const Taken &taken, const Plan *plan,
           const std::function<void(Person &&)> &ready, quint64 *fingerprint)
{
    struct Slot
    {
        Person person;
        QString key;
        bool closed = false;
    };
    std::deque<Slot> window; // every case not handed on yet, by first row
    // Slots are known by a running number that stays valid when the front is removed: with base 5,
    // slot 7 is window[2].
    qint64 base = 0;         // the number of the window's first slot
    qint64 open = -1;        // the person whose rows are together and not ended yet
    QHash<QString, qint64> held;          // open persons whose rows are apart
    QMultiHash<quint64, QString> heldKeys; // by hash
    auto slot = [&](qint64 n) -> Slot & { return window[size_t(n - base)]; };
    auto handOn = [&] {
        // Stops at the first open slot. With rows A, B, C, A, B is complete at row 3 but waits
        // until A closes at row 4.
        while (!window.empty() && window.front().closed) {
            ready(std::move(window.front().person));
            window.pop_front();
            ++base;
        }
    };
    auto newSlot = [&](int row, const QString &id, const QString &key) {
        Slot s;
        s.person.row = row;
        s.person.id = id;
        for (int i = 0; i < layout.otherAt.size(); ++i)
            s.person.values << QString();
        s.person.history = layout.historyHeader + QLatin1Char('\n');
        s.key = key;
        window.push_back(std::move(s));
        return base + qint64(window.size()) - 1;
    };
    quint64 print = 0;
    QStringList cells;
    int row = 0;
    for (csv::Reader::Status status; (status = reader.next(&cells)) != csv::Reader::End;) {
        ++row;
        const RowRead r = classify(status, cells, row, layout, taken);
        if (r.skipped)
            continue;
        if (!r.problem.isEmpty()) {
            // A broken row gets a closed slot of its own, so its error comes out in its place
            // among the persons. It does not end the person currently open.
            Slot s;
            s.person.row = row;
            s.person.error = r.problem;
            s.closed = true;
            window.push_back(std::move(s));
            handOn();
            continue;
        }
        const quint64 hash = hashOf(r.key);
        print = mix(print, row, hash);
        // Any other person's row ends the one whose rows are together.
        if (open >= 0 && slot(open).key != r.key) {
            slot(open).closed = true;
            open = -1;
        }
        const bool apart = !plan || plan->heldUntil.contains(hash);
        qint64 at = open;
        if (apart) {
            auto found = held.find(r.key);
            if (found == held.end()) {
                found = held.insert(r.key, newSlot(row, r.id, r.key));
                if (plan) // without one, every person ends with the input
                    heldKeys.insert(hash, r.key);
            }
            // The slot number is looked up by key, so a person who returns after others continues
            // the same history.
            at = found.value();
        } else if (at < 0) {
            at = open = newSlot(row, r.id, r.key);
        }
        add(slot(at).person, row, cells, layout);
        // The last row of the persons apart with this hash (one, but for a collision).
        if (apart && plan && plan->heldUntil.value(hash) <= row) {
            // With a collision, several keys share this hash and the same last row, so all of them
            // close together.
            for (const QString &key : heldKeys.values(hash)) {
                slot(held.take(key)).closed = true;
            }
            heldKeys.remove(hash);
        }
        handOn();
    }
    // What is still open has no more rows to come: the last person, and without a plan every
    // person.
    for (Slot &s : window)
        s.closed = true;
    handOn();
    if (fingerprint)
        *fingerprint = print;
    // Counts skipped and broken rows too, like plan.rows.
    return row;
}

} // namespace personstream
