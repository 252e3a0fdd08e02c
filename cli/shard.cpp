// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/shard.h"
#include "cli/summary.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <vector>


namespace shard {

// "2/4" gives shard 2 of 4. "4/4", "-1/4", "1" and "1/2/3" are refused with a message, and
// *problem is left alone on success.
std::optional<Split> parseSplit(const QString &text, QString *problem)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    bool okK = false, okN = false;
    // Unless there are exactly two parts, neither toInt() runs and both flags stay false, which
    // the test below refuses.
    const int k = parts.size() == 2 ? parts.at(0).toInt(&okK) : 0;
    const int n = parts.size() == 2 ? parts.at(1).toInt(&okN) : 0;
    if (!okK || !okN || n < 1 || n > 100000 || k < 0 || k >= n) {
        *problem = QStringLiteral("--shard is K/N with 0 <= K < N <= 100000 (0/4 ... 3/4), not '%1'").arg(text);
        return std::nullopt;
    }
    return Split{k, n};
}

namespace {

// FNV-1a then a 64-bit finaliser (splitmix64's), so that consecutive ids
// ("p0001", "p0002", ...) spread evenly over the shards.
std::uint64_t mix(std::uint64_t x)
{
    // Each step can be undone, so two different hashes never become equal here. The shifts bring
    // high bits down into the low ones, which decide the remainder in shardOfPerson(): with 4
    // shards, only the lowest two bits count.
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    x ^= x >> 31;
    return x;
}

} // namespace

int shardOfRow(int row, int count)
{
    // Rows count from 1 and are dealt in turn: with 4 shards, rows 1 to 5 go to 0, 1, 2, 3, 0. The
    // row and the count must both be at least 1.
    return int((unsigned(row) - 1u) % unsigned(count));
}

// Separate runs must agree on a person's shard without talking to each other, so the hash uses
// fixed constants and the id's UTF-8 bytes, not Qt's seeded qHash. Spaces around the id are cut,
// so "p1 " and "p1" land together.
int shardOfPerson(const QString &id, int count)
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : id.trimmed().toUtf8()) {
        // Plain char is signed on some platforms. Without the cast a byte above 127 would be
        // extended with ones there and send the same id to another shard.
        h ^= std::uint8_t(c);
        h *= 0x100000001b3ull;
    }
    return int(mix(h) % std::uint64_t(count));
}

namespace {
std::atomic<int> g_threads{0}; // --threads; 0: the usable CPUs
} // namespace

int workerThreads()
{
    // A number given by setWorkerThreads() wins. Otherwise the CPUs are counted at the first call
    // that needs them, and that figure is kept.
    const int given = g_threads.load();
    if (given > 0)
        return given;
    static const int usable = usableCpus();
    return usable;
}

void setWorkerThreads(int threads)
{
    // A negative number becomes 0, which brings back the count of usable CPUs.
    g_threads = std::max(0, threads);
}

// ---------------------------------------------------------------- the shard file

Writer::Writer(QIODevice *out, const Header &header) : m_out(out)
{
    // Reader::open() expects these lines in this order. Each value takes one line, so none may
    // contain a line break. The text is only prepared here, and head() writes it.
    QByteArray text = "quillometry-shard 1\n";
    text += "version " + header.version.toUtf8() + '\n';
    text += "shard " + QByteArray::number(header.split.index) + ' ' + QByteArray::number(header.split.count) + '\n';
    text += "seed " + header.seed.toUtf8() + '\n';
    text += "options " + header.options.toUtf8() + '\n';
    m_header = text;
}

// Must come once, before the first row. The length stands before the bytes, so they may hold line
// breaks: "a,b" with its own line end is written as "head 4", the four bytes and one more line
// break that is not counted.
void Writer::head(const QByteArray &bytes)
{
    // Written with the first record: a batch refused before it writes nothing.
    m_out->write(m_header + "head " + QByteArray::number(bytes.size()) + '\n' + bytes + '\n');
}

void Writer::row(int key, const QByteArray &bytes)
{
    // Keys must start at 1 or above and rise from call to call, since Reader::next() refuses a
    // file where they do not. The count goes into the end line.
    ++m_records;
    m_out->write("row " + QByteArray::number(key) + ' ' + QByteArray::number(bytes.size()) + '\n' + bytes + '\n');
}

void Writer::summary(const QByteArray &sums)
{
    // At most one per file, before end(). It does not count as a record.
    m_out->write("summary " + QByteArray::number(sums.size()) + '\n' + sums + '\n');
}

bool writeFile(const QString &path, const QByteArray &bytes, QString *problem)
{
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a failed open, a
    // short write or a failed commit leaves an existing file at the path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *problem = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

void Writer::end(bool failed)
{
    // Must be the last call. A file without this line is taken for a run that did not finish, and
    // its count lets the merge see that rows are lacking.
    m_out->write("end " + QByteArray::number(m_records) + ' ' + QByteArray(failed ? "1" : "0") + '\n');
}

namespace {

// One shard file, read a record at a time.
struct Reader
{
    QString path;
    QFile file;
    Header header;
    QByteArray head;
    // The record read last: its row, its bytes; row -1 once the end line is read.
    int row = -1;
    // Overwritten by each next(), so a merge holds one record per shard in memory and must write
    // it before moving on.
    QByteArray bytes;
    QByteArray summary;
    bool hasSummary = false;
    long long records = 0;
    // Known only from the end line, so it means something once next() has reached it.
    bool failed = false;
    bool ended = false;

    QString fail(const QString &why) const { return QStringLiteral("--merge: %1: %2").arg(path, why); }

    // Gives the line without its line break. At the end of the file it is empty, which next()
    // reports as a file with no end line.
    QByteArray line()
    {
        QByteArray l = file.readLine(1 << 16);
        if (l.endsWith('\n'))
            l.chop(1);
        return l;
    }

    // Reads a body of the announced length and the line break behind it. That break shows that the
    // length fits the data, so the next line() starts at a record.
    bool readBody(long long size, QByteArray *out, QString *problem)
    {
        // Tested before the read, so a damaged length cannot ask for more than 1 GiB of memory.
        if (size < 0 || size > (1ll << 30)) {
            *problem = fail(QStringLiteral("a record's length is not one a shard writes; the file is damaged"));
            return false;
        }
        *out = file.read(size);
        char newline = 0;
        if (out->size() != size || !file.getChar(&newline) || newline != '\n') {
            *problem = fail(QStringLiteral("a record is cut short; the file is damaged or its run did not finish"));
            return false;
        }
        return true;
    }

    // Checks the header and leaves the file at its first record, where next() goes on. No row is
    // loaded yet.
    bool open(QString *problem)
    {
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *problem = fail(file.errorString());
            return false;
        }
        if (line() != "quillometry-shard 1") {
            *problem = fail(QStringLiteral("not a shard file of quillometry-calc --shard"));
            return false;
        }
        // A bare name without the space behind it is accepted as an empty value, since mid() past
        // the end gives an empty array.
        const auto field = [&](const char *name, QByteArray *value) {
            const QByteArray l = line();
            const QByteArray prefix = QByteArray(name) + ' ';
            if (!l.startsWith(prefix) && l != name)
                return false;
            *value = l.mid(prefix.size());
            return true;
        };
        QByteArray version, split, seed, options, headLine;
        // The fields are read from left to right, one line each, so this order must stay that of
        // the Writer's constructor and head().
        if (!field("version", &version) || !field("shard", &split) || !field("seed", &seed) || !field("options", &options)
            || !field("head", &headLine)) {
            *problem = fail(QStringLiteral("its header is damaged"));
            return false;
        }
        header.version = QString::fromUtf8(version);
        header.seed = QString::fromUtf8(seed);
        header.options = QString::fromUtf8(options);
        const QList<QByteArray> ks = split.split(' ');
        bool okK = false, okN = false;
        header.split.index = ks.size() == 2 ? ks.at(0).toInt(&okK) : 0;
        header.split.count = ks.size() == 2 ? ks.at(1).toInt(&okN) : 0;
        if (!okK || !okN || header.split.count < 1 || header.split.index < 0 || header.split.index >= header.split.count) {
            *problem = fail(QStringLiteral("its shard line is damaged"));
            return false;
        }
        bool ok = false;
        const long long size = headLine.toLongLong(&ok);
        if (!ok) {
            *problem = fail(QStringLiteral("its header is damaged"));
            return false;
        }
        return readBody(size, &head, problem);
    }

    // The next record; false with `problem` set on a fault.
    bool next(QString *problem)
    {
        // Loads the next row into row and bytes, or sets row to -1 at the end line. A summary met
        // on the way is stored and passed over.
        const QByteArray l = line();
        if (l.startsWith("row ")) {
            const QList<QByteArray> f = l.split(' ');
            bool okR = false, okS = false;
            const int key = f.size() == 3 ? f.at(1).toInt(&okR) : 0;
            const long long size = f.size() == 3 ? f.at(2).toLongLong(&okS) : 0;
            // Keys must rise strictly: after row 5, another 5 or a 4 is a fault. merge() relies on
            // this order and does not sort.
            if (!okR || !okS || key < 1 || key <= row) {
                *problem = fail(QStringLiteral("a row line is damaged or out of order"));
                return false;
            }
            row = key;
            ++records;
            return readBody(size, &bytes, problem);
        }
        if (l.startsWith("summary ") && !hasSummary) {
            bool ok = false;
            const long long size = l.mid(8).toLongLong(&ok);
            if (!ok) {
                *problem = fail(QStringLiteral("its summary line is damaged"));
                return false;
            }
            hasSummary = true;
            // Goes on to the record behind the summary, so a caller sees only rows and the end.
            // hasSummary is already set, so a second summary is a fault and this call nests once
            // at most.
            return readBody(size, &summary, problem) && next(problem);
        }
        if (l.startsWith("end ")) {
            const QList<QByteArray> f = l.split(' ');
            bool okC = false;
            // With other than three fields okC stays false, which also keeps the test below from
            // reading a third field that is not there.
            const long long count = f.size() == 3 ? f.at(1).toLongLong(&okC) : -1;
            if (!okC || count != records || (f.at(2) != "0" && f.at(2) != "1")) {
                *problem = fail(QStringLiteral("its end line does not match its rows; the file is damaged"));
                return false;
            }
            failed = f.at(2) == "1";
            ended = true;
            // Takes this shard out of merge()'s search for the lowest row.
            row = -1;
            return true;
        }
        *problem = fail(QStringLiteral("it has no end line: its run did not finish (or the file was cut)"));
        return false;
    }
};

} // namespace

// Returns 0 when merged, 1 when merged but some shard's run had failures, and 2 with *problem set
// when refused. Headers are compared first, then rows are joined by number, then the summary is
// built, and OUT is put in place last.
int merge(const QString &outPath, const QStringList &shardPaths, const QString &summaryPath, QIODevice *standardOut,
          QString *problem)
{
    if (shardPaths.isEmpty()) {
        *problem = QStringLiteral("--merge OUT SHARD...: no shard files named");
        return 2;
    }
    // A Reader holds a QFile, which can be neither copied nor moved, so the vector keeps pointers.
    std::vector<std::unique_ptr<Reader>> readers;
    for (const QString &path : shardPaths) {
        auto reader = std::make_unique<Reader>();
        reader->path = path;
        if (!reader->open(problem))
            return 2;
        readers.push_back(std::move(reader));
    }
    const Header &first = readers.front()->header;
    const int count = first.split.count;
    // The path given for each shard number. An entry already filled is a duplicate, and one still
    // empty after the loop is a shard not given.
    std::vector<QString> seen(static_cast<size_t>(count));
    for (const auto &r : readers) {
        const Header &h = r->header;
        if (h.version != first.version) {
            *problem = QStringLiteral("--merge: %1 was written by quillometry-calc %2, %3 by %4: shards of one run come "
                                      "from one program version")
                           .arg(shardPaths.front(), first.version, r->path, h.version);
            return 2;
        }
        if (h.split.count != count) {
            *problem = QStringLiteral("--merge: %1 is shard %2/%3, %4 shard %5/%6: one run has one number of shards")
                           .arg(shardPaths.front())
                           .arg(first.split.index)
                           .arg(count)
                           .arg(r->path)
                           .arg(h.split.index)
                           .arg(h.split.count);
            return 2;
        }
        if (h.seed != first.seed) {
            *problem = QStringLiteral("--merge: %1 was run with the seed %2, %3 with %4").arg(shardPaths.front(), first.seed, r->path, h.seed);
            return 2;
        }
        if (h.options != first.options) {
            *problem = QStringLiteral("--merge: %1 and %2 were run with different options: %3 and %4")
                           .arg(shardPaths.front(), r->path, first.options, h.options);
            return 2;
        }
        // Just one of the heads is written to OUT, so all must be the same bytes.
        if (r->head != readers.front()->head) {
            *problem = QStringLiteral("--merge: %1 and %2 have different output headers").arg(shardPaths.front(), r->path);
            return 2;
        }
        QString &slot = seen[size_t(h.split.index)];
        if (!slot.isEmpty()) {
            *problem = QStringLiteral("--merge: shard %1/%2 is given twice: %3 and %4").arg(h.split.index).arg(count).arg(slot, r->path);
            return 2;
        }
        slot = r->path;
    }
    QStringList missing;
    for (int k = 0; k < count; ++k)
        if (seen[size_t(k)].isEmpty())
            missing << QStringLiteral("%1/%2").arg(k).arg(count);
    if (!missing.isEmpty()) {
        *problem = QStringLiteral("--merge: no file of shard %1: a merge needs every shard of the run")
                       .arg(missing.join(QStringLiteral(", ")));
        return 2;
    }

    // Written to a temporary file that replaces OUT only when every shard read
    // whole: a damaged shard leaves no half-merged file behind.
    QSaveFile saved;
    QIODevice *out = standardOut;
    // "-" means standard output, which gets the rows as they are read. The temporary file protects
    // a named OUT alone.
    if (outPath != QLatin1String("-")) {
        saved.setFileName(outPath);
        if (!saved.open(QIODevice::WriteOnly)) {
            *problem = QStringLiteral("--merge: %1: %2").arg(outPath, saved.errorString());
            return 2;
        }
        out = &saved;
    }
    out->write(readers.front()->head);
    // Loads every shard's first record before any are compared. A shard without rows reaches its
    // end line here and takes no part below.
    for (const auto &r : readers)
        if (!r->next(problem))
            return 2;
    bool failed = false;
    for (;;) {
        // Each file is in rising order, so the lowest of the loaded rows is the next of the whole:
        // shards holding 1, 5 and 2, 6 give 1, 2, 5, 6. Ended shards have row -1 and are passed
        // over, and when none is left the loop stops.
        Reader *least = nullptr;
        for (const auto &r : readers)
            if (r->row > 0 && (!least || r->row < least->row))
                least = r.get();
        if (!least)
            break;
        // Since rows rise in every file, the same number in two shards is loaded in both when its
        // turn comes, so comparing the loaded rows finds it.
        for (const auto &r : readers)
            if (r.get() != least && r->row == least->row) {
                *problem = QStringLiteral("--merge: row %1 is in both %2 and %3").arg(least->row).arg(least->path, r->path);
                return 2;
            }
        out->write(least->bytes);
        if (!least->next(problem))
            return 2;
    }
    // Every shard has reached its end line by now, so the flags are final.
    for (const auto &r : readers)
        failed = failed || r->failed;
    // The summary: every shard's sums, or none.
    const QJsonArray options = QJsonDocument::fromJson(first.options.toUtf8()).array();
    // The recorded options tell how the shards were run. A summary path given to the merge wins
    // over the recorded one.
    QString summaryFile = summaryPath, group;
    bool realisations = false;
    // Options whose value is the next argument, as in "--group" "sex". The last argument has none
    // behind it, so the loop stops one short.
    for (int i = 0; i + 1 < options.size(); ++i) {
        const QString option = options.at(i).toString();
        if (option == QLatin1String("--summary") && summaryFile.isEmpty())
            summaryFile = options.at(i + 1).toString();
        if (option == QLatin1String("--group"))
            group = options.at(i + 1).toString().trimmed();
        if (option == QLatin1String("--realisation"))
            realisations = true;
    }
    // The same options written with an equals sign, where the value starts behind the prefix: 10
    // characters for "--summary=", 8 for "--group=". A group found here replaces one from the loop
    // above.
    for (int i = 0; i < options.size(); ++i) {
        const QString option = options.at(i).toString();
        if (option.startsWith(QLatin1String("--summary=")) && summaryFile.isEmpty())
            summaryFile = option.mid(10);
        if (option.startsWith(QLatin1String("--group=")))
            group = option.mid(8).trimmed();
        if (option.startsWith(QLatin1String("--realisation=")))
            realisations = true;
    }
    // The first shard decides whether a summary is made. If it carries sums, a later shard without
    // them is refused, as the totals would leave out its cases.
    const bool carried = readers.front()->hasSummary;
    if (!summaryPath.isEmpty() && !carried) {
        *problem = QStringLiteral("--merge --summary %1: the shards were run without --summary").arg(summaryPath);
        return 2;
    }
    if (carried) {
        summary::Collector collector(group, realisations);
        for (const auto &r : readers) {
            QString why;
            if (!r->hasSummary || !collector.addPartial(r->summary, &why)) {
                *problem = r->fail(r->hasSummary ? why : QStringLiteral("it carries no summary sums"));
                return 2;
            }
        }
        // Written before OUT is committed, so a summary that cannot be written leaves OUT
        // untouched.
        if (!writeFile(summaryFile, collector.csv(), problem)) {
            *problem = QStringLiteral("--merge --summary ") + *problem;
            return 2;
        }
    }
    // Until this commit OUT keeps its old contents, and each earlier return drops the temporary
    // file. Standard output needs no commit.
    if (out == &saved && !saved.commit()) {
        *problem = QStringLiteral("--merge: %1: %2").arg(outPath, saved.errorString());
        return 2;
    }
    // Failures within a shard's run do not stop the merge: both files are written, and the result
    // 1 passes the failure on.
    return failed ? 1 : 0;
}

} // namespace shard
