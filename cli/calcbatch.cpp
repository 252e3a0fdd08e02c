// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/calcbatch.h"
#include "cli/csv.h"
#include "cli/listcolumns.h"
#include "cli/oneline.h"
#include "cli/personstream.h"
#include "cli/shard.h"
#include "cli/summary.h"
#include "core/identity.h"
#include "core/property.h"
#include "core/regularfile.h"
#include "models/beir/beir.h"

#include <QBuffer>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <thread>

namespace calc {
namespace {

// ---------------------------------------------------------------- batch

// A value as a CSV cell: as in the JSON output, without the quotes of a text.
QString cellText(const QVariant &value)
{
    const QString json = jsonValue(value);
    if (json == QLatin1String("null")) // an unset date
        return QString();
    if (!json.startsWith(QLatin1Char('"')))
        return json;
    const QJsonArray array = QJsonDocument::fromJson((QLatin1Char('[') + json + QLatin1Char(']')).toUtf8()).array();
    return array.isEmpty() ? json : array.first().toString();
}

bool isListOrObject(const QMetaProperty &property)
{
    const int type = property.userType();
    return type == QMetaType::QVariantList || type == QMetaType::QStringList || type == qMetaTypeId<QList<int>>()
           || type == qMetaTypeId<QList<qreal>>() || (QMetaType::typeFlags(type) & QMetaType::PointerToQObject);
}

// Progress on a terminal: count, share of the input read and rate, at most five
// times a second, on one line that ends when the batch does.
class Progress
{
public:
    Progress(QIODevice *err, qint64 total) : m_err(err), m_total(total) { m_clock.start(); }

    void update(int rows, qint64 position, bool last = false)
    {
        if (!m_err)
            return;
        const qint64 elapsed = m_clock.elapsed();
        if (!last && elapsed - m_shown < 200)
            return;
        m_shown = elapsed;
        QString line = QStringLiteral("\r%1 rows").arg(rows);
        if (m_total > 0)
            line += QStringLiteral(", %1%").arg(qMin<qint64>(100, position * 100 / m_total));
        if (elapsed > 0)
            line += QStringLiteral(", %1 rows/s").arg(qRound64(rows * 1000.0 / double(elapsed)));
        line += QStringLiteral("\x1b[K"); // clear what a longer line left
        if (last)
            line += QLatin1Char('\n');
        m_err->write(line.toUtf8());
    }

private:
    QIODevice *m_err;
    qint64 m_total;
    QElapsedTimer m_clock;
    qint64 m_shown = -1000;
};

// One row of a batch: its cells as read, its writes, then its results or why not.
struct Case
{
    int row = 0;
    QStringList cells;
    QList<Write> writes;
    QString error;
    QStringList values;
};

constexpr size_t kChunk = 256;

// The cohort summary's view of the cases a batch computes (--summary).
struct SummaryTap
{
    summary::Collector *collector = nullptr;
    int groupAt = -1, realisationAt = -1; // in a case's cells
} g_summaryTap;

QString cellOf(const QStringList &cells, int at)
{
    return at >= 0 && at < cells.size() ? cells.at(at).trimmed() : QString();
}

// Computes one case that has no error yet, on the calling thread.
void computeCase(const CalcObject &object, const QList<QMetaProperty> &results, Format format, Case &c)
{
    if (!c.error.isEmpty())
        return;
    try {
        const std::unique_ptr<QObject> instance = object.create();
        apply(object, *instance, c.writes);
        for (const QMetaProperty &property : results) {
            const QVariant value = property.read(instance.get());
            c.values << (format == Format::Csv ? cellText(value) : jsonValue(value));
        }
        if (g_summaryTap.collector)
            g_summaryTap.collector->add(*instance, cellOf(c.cells, g_summaryTap.groupAt),
                                        cellOf(c.cells, g_summaryTap.realisationAt), c.row);
    } catch (const Failure &failure) {
        c.error = QStringLiteral("row %1: %2").arg(QString::number(c.row), failure.message.mid(kPrefix.size()));
        c.values.clear();
    } catch (const std::bad_alloc &) {
        // One case too large for the memory left (a huge file named in a row):
        // that row fails, the others go on.
        c.error = QStringLiteral("row %1: not enough memory to compute this case").arg(c.row);
        c.values.clear();
    } catch (const std::exception &e) {
        // Whatever else a case throws ends that row, never the batch.
        c.error = QStringLiteral("row %1: %2").arg(QString::number(c.row), QString::fromLocal8Bit(e.what()));
        c.values.clear();
    }
}

// Computes the cases that have no error yet, on as many threads as there are
// cores: each case is its own object, so the order does not matter, and every
// thread takes the next case left.
void compute(const CalcObject &object, const QList<QMetaProperty> &results, Format format, std::vector<Case> &cases)
{
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < cases.size(); i = next++)
            computeCase(object, results, format, cases[i]);
    };
    const size_t cores = size_t(shard::workerThreads());
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < std::min(cores, cases.size()); ++t)
        helpers.emplace_back(work);
    work();
    for (std::thread &helper : helpers)
        helper.join();
}

void writeCase(QIODevice &out, Format format, const QStringList &names, const QStringList &resultNames, Case &c)
{
    const QString error = oneLine(c.error);
    // The input as given, fitted to the header's columns.
    QStringList cells = c.cells.mid(0, names.size());
    while (cells.size() < names.size())
        cells << QString();
    if (format == Format::Csv) {
        QStringList values = c.values;
        while (values.size() < resultNames.size())
            values << QString();
        out.write(csv::record(cells + values + QStringList{error}));
        return;
    }
    QStringList keys = names;
    QStringList members;
    for (const QString &cell : cells)
        members << jsonString(cell);
    for (int i = 0; i < c.values.size(); ++i) {
        const int same = keys.indexOf(resultNames.at(i));
        if (same >= 0) {
            members[same] = c.values.at(i); // the value the object holds
        } else {
            keys << resultNames.at(i);
            members << c.values.at(i);
        }
    }
    if (!error.isEmpty()) {
        keys << QStringLiteral("error");
        members << jsonString(error);
    }
    QString line = QStringLiteral("{");
    for (int i = 0; i < keys.size(); ++i)
        line += (i ? QStringLiteral(",") : QString()) + jsonString(keys.at(i)) + QLatin1Char(':') + members.at(i);
    out.write((line + QStringLiteral("}\n")).toUtf8());
}

// Where a batch's output goes: straight out, or, with --shard, into the shard
// file's records, each case keyed by its input row so the merge can put the
// shards' rows back in order.
class BatchOut
{
public:
    BatchOut(const Request &request, const CalcStreams &streams, const QString &seed)
        : m_out(streams.out), m_request(request)
    {
        if (request.summary) {
            // The summary redraws each person from its own site samples.
            Beir::setKeepsHistorySiteSamples(true);
            m_collector = std::make_unique<summary::Collector>(request.group, !request.realisation.isEmpty());
            g_summaryTap = SummaryTap{m_collector.get(), -1, -1};
        }
        if (!request.shard)
            return;
        shard::Header header;
        header.version = QStringLiteral(QM_APPLICATION_VERSION);
        header.split = *request.shard;
        header.seed = seed;
        header.options = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(request.options)).toJson(QJsonDocument::Compact));
        m_writer.emplace(m_out, header);
        m_split = *request.shard;
    }
    bool rowTaken(int row) const { return !m_writer || shard::shardOfRow(row, m_split.count) == m_split.index; }
    bool personTaken(const QString &id) const
    {
        return !m_writer || shard::shardOfPerson(id, m_split.count) == m_split.index;
    }
    // The device to write one record to, then done() with its key (0: the header).
    QIODevice &device()
    {
        if (!m_writer)
            return *m_out;
        m_bytes.clear();
        m_buffer.close();
        m_buffer.setBuffer(&m_bytes);
        m_buffer.open(QIODevice::WriteOnly);
        return m_buffer;
    }
    ~BatchOut() { g_summaryTap = SummaryTap{}; }
    BatchOut(const BatchOut &) = delete;
    BatchOut &operator=(const BatchOut &) = delete;

    // The summary's group and realisation columns among the output's.
    void summaryColumns(const QStringList &names, const QString &path)
    {
        if (!m_collector)
            return;
        for (const QString *column : {&m_request.group, &m_request.realisation}) {
            if (column->isEmpty())
                continue;
            int at = -1;
            for (int i = 0; i < names.size(); ++i)
                if (names.at(i).compare(*column, Qt::CaseInsensitive) == 0)
                    at = i;
            if (at < 0)
                throw Failure{kPrefix + QStringLiteral("--batch %1: no column %2 (named by --%3)")
                                            .arg(path, *column,
                                                 column == &m_request.group ? QStringLiteral("group")
                                                                            : QStringLiteral("realisation"))};
            (column == &m_request.group ? g_summaryTap.groupAt : g_summaryTap.realisationAt) = at;
        }
    }
    void done(int key, bool computed)
    {
        if (m_collector && !computed)
            m_collector->notCounted();
        if (!m_writer)
            return;
        m_buffer.close();
        if (key != 0 && !m_headWritten) { // jsonl: no header
            m_headWritten = true;
            m_writer->head(QByteArray());
        }
        if (key == 0)
            m_writer->head(m_bytes);
        else
            m_writer->row(key, m_bytes);
    }
    int finish(bool failed)
    {
        if (m_writer) {
            if (!m_headWritten)
                m_writer->head(QByteArray());
            if (m_collector)
                m_writer->summary(m_collector->partial());
            m_writer->end(failed);
        } else if (m_collector) {
            QString problem;
            if (!shard::writeFile(*m_request.summary, m_collector->csv(), &problem))
                throw Failure{kPrefix + QStringLiteral("--summary ") + problem};
        }
        return failed ? 1 : 0;
    }
    void header(const QByteArray &bytes)
    {
        m_headWritten = true;
        device().write(bytes);
        done(0, true);
    }

private:
    QIODevice *m_out;
    const Request &m_request;
    std::unique_ptr<summary::Collector> m_collector;
    std::optional<shard::Writer> m_writer;
    shard::Split m_split;
    QByteArray m_bytes;
    QBuffer m_buffer;
    bool m_headWritten = false;
};

// While a batch runs, the models' error lines go to standard error whole (cases run
// on several threads) and each distinct line once: ten thousand cases would
// otherwise repeat the same few lines millions of times.
class BatchErrorLines
{
public:
    BatchErrorLines() : m_previous(qm::errorSink())
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        state().seen.clear();
        ++state().generation;
        qm::errorSink() = &write;
    }
    ~BatchErrorLines() { qm::errorSink() = m_previous; }
    BatchErrorLines(const BatchErrorLines &) = delete;
    BatchErrorLines &operator=(const BatchErrorLines &) = delete;

private:
    struct State
    {
        std::mutex mutex;
        QSet<QByteArray> seen;
        std::atomic<int> generation{0};
    };
    static State &state()
    {
        static State s;
        return s;
    }
    static void write(const char *text)
    {
        // The lines a thread has passed on already, without taking the lock: a
        // case repeats its lines hundreds of times.
        thread_local QSet<QByteArray> passed;
        thread_local int generation = -1;
        if (generation != state().generation) {
            passed.clear();
            generation = state().generation;
        }
        const QByteArray line = QByteArray::fromRawData(text, int(std::strlen(text)));
        if (passed.contains(line))
            return;
        passed.insert(QByteArray(text));
        std::lock_guard<std::mutex> lock(state().mutex);
        if (state().seen.contains(line))
            return;
        state().seen.insert(QByteArray(text));
        std::fwrite(text, 1, std::strlen(text), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }

    qm::ErrorSink m_previous;
};

// A column --group or --realisation names: it need not be an input.
bool isSummaryColumn(const Request &request, const QString &name)
{
    return (!request.group.isEmpty() && name.compare(request.group, Qt::CaseInsensitive) == 0)
           || (!request.realisation.isEmpty() && name.compare(request.realisation, Qt::CaseInsensitive) == 0);
}

// The run's seed as a shard records it: every property named ...Seed, as the
// object holds it after the command line's writes.
QString runSeed(const Request &request)
{
    if (!request.shard)
        return {};
    const std::unique_ptr<QObject> instance = request.object->create();
    // Its lines are the batch's to print, once.
    const qm::ErrorSink previous = qm::errorSink();
    qm::errorSink() = [](const char *) {};
    try {
        writeAll(*instance, request.writes);
    } catch (const Failure &) {
    }
    qm::errorSink() = previous;
    QStringList seeds;
    const QMetaObject *meta = request.object->metaObject;
    for (int i = firstOwnProperty(); i < meta->propertyCount(); ++i)
        if (QByteArray(meta->property(i).name()).endsWith("Seed"))
            seeds << QString::fromLatin1(meta->property(i).name()) + QLatin1Char('=')
                         + cellText(meta->property(i).read(instance.get()));
    return seeds.isEmpty() ? QStringLiteral("none") : seeds.join(QLatin1Char(' '));
}

// ---------------------------------------------------------------- a batch of persons

// The exposure columns of a person's row, as a history file names them.
const QStringList &exposureColumns()
{
    static const QStringList names{QStringLiteral("age_at_exposure"), QStringLiteral("dose"),
                                   QStringLiteral("unit"),            QStringLiteral("rate"),
                                   QStringLiteral("site"),            QStringLiteral("label"),
                                   QStringLiteral("date")};
    return names;
}

int columnNamed(const QStringList &header, const QString &name)
{
    for (int i = 0; i < header.size(); ++i)
        if (header.at(i).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The rows of a batch grouped by the column `person`: the rows sharing a value
// are one person's history (their exposure columns, in the order of the rows),
// the other columns the person's inputs (alike in every row that gives them).
// One case per person, in the order of their first rows: Person, the other
// columns, and HistoryCsv, the history as the model reads it.
int runPersonBatch(const Request &request, const CalcStreams &streams, csv::Reader &reader, const QStringList &header,
                   const QString &path, qint64 total, QIODevice *input)
{
    const CalcObject &object = *request.object;
    const int personAt = columnNamed(header, QStringLiteral("person"));
    std::vector<int> exposureAt;
    for (const QString &name : exposureColumns())
        exposureAt.push_back(columnNamed(header, name));
    if (exposureAt[0] < 0 && exposureAt[6] < 0)
        throw Failure{kPrefix + QStringLiteral("--batch %1: a batch of persons needs the column age_at_exposure "
                                               "(or date)")
                                    .arg(path)};
    for (int c : {1, 2})
        if (exposureAt[size_t(c)] < 0)
            throw Failure{kPrefix + QStringLiteral("--batch %1: a batch of persons needs the column %2")
                                        .arg(path, exposureColumns().at(c))};
    // The person's inputs: every other column, a property or a choice.
    QList<int> otherAt;
    QList<Target> others;
    QStringList otherNames;
    for (int i = 0; i < header.size(); ++i) {
        const QString name = header.at(i).trimmed();
        if (i == personAt || std::find(exposureAt.begin(), exposureAt.end(), i) != exposureAt.end())
            continue;
        if (name.isEmpty())
            throw Failure{kPrefix + QStringLiteral("--batch %1: column %2 of the header has no name").arg(path).arg(i + 1)};
        if (otherNames.contains(name))
            throw Failure{kPrefix + QStringLiteral("--batch %1: %2 is named twice in the header").arg(path, name)};
        try {
            others << findTarget(object, name);
        } catch (const Failure &failure) {
            if (!isSummaryColumn(request, name))
                throw Failure{failure.message + QStringLiteral(" (--batch %1, header)").arg(path)};
            others << Target{}; // only carried to the output and the summary
        }
        otherAt << i;
        otherNames << name;
    }
    const Target person = findTarget(object, QStringLiteral("Person"));
    BatchOut sink(request, streams, runSeed(request));
    const Target history = findTarget(object, QStringLiteral("HistoryCsv"));

    personstream::Layout layout;
    layout.columns = header.size();
    layout.personAt = personAt;
    layout.exposureAt = exposureAt;
    layout.otherAt = otherAt;
    layout.otherNames = otherNames;
    for (int c = 0; c < int(exposureAt.size()); ++c)
        if (exposureAt[size_t(c)] >= 0)
            layout.historyHeader += (layout.historyHeader.isEmpty() ? QString() : QStringLiteral(",")) + exposureColumns().at(c);
    // With a realisation column, each of a person's dose realisations is a case of its own.
    layout.realisationAt = request.realisation.isEmpty() ? -1 : columnNamed(header, request.realisation);
    const personstream::Taken taken = [&sink](int row, const QString &id) {
        return id.isEmpty() ? sink.rowTaken(row) : sink.personTaken(id);
    };

    QList<QMetaProperty> results;
    const QStringList names = QStringList{QStringLiteral("Person")} + otherNames + QStringList{QStringLiteral("HistoryCsv")};
    if (request.selection) {
        results = *request.selection;
    } else {
        for (const QMetaProperty &property : readable(object))
            if (!isListOrObject(property) && !names.contains(QLatin1String(property.name())))
                results << property;
        // The sites' figures, which a person's row is for.
        for (const char *list : {"SiteLars", "SiteLarsLow", "SiteLarsHigh"}) {
            const int index = object.metaObject->indexOfProperty(list);
            if (index >= 0)
                results << object.metaObject->property(index);
        }
    }
    QStringList resultNames;
    for (const QMetaProperty &property : results)
        resultNames << QString::fromLatin1(property.name());
    sink.summaryColumns(names, path);
    if (request.format == Format::Csv)
        sink.header(csv::record(names + resultNames + QStringList{QStringLiteral("error")}));

    Progress progress(streams.progress ? streams.err : nullptr, total);
    const BatchErrorLines errorLines;
    bool failed = false;
    int row = 0;
    // A few cases per worker in flight: memory for threads x a few persons.
    const int threads = shard::workerThreads();
    personstream::OrderedPool<Case> pool(
        threads, size_t(threads) * 4, [&](Case &c) { computeCase(object, results, request.format, c); },
        [&](Case &c) {
            failed = failed || !c.error.isEmpty();
            writeCase(sink.device(), request.format, names, resultNames, c);
            sink.done(c.row, c.error.isEmpty());
        });
    const csv::Reader *reading = &reader;
    const auto ready = [&](personstream::Person &&p) {
        Case c;
        c.row = p.row;
        c.cells = QStringList{p.id} + p.values + QStringList{p.history};
        c.error = p.error;
        if (c.error.isEmpty()) {
            c.writes = request.writes;
            try {
                c.writes << makeWrite(object, person, p.id);
                for (int k = 0; k < others.size(); ++k)
                    if (!p.values.at(k).isEmpty() && (others.at(k).choice || others.at(k).property.isValid()))
                        c.writes << makeWrite(object, others.at(k), p.values.at(k));
                c.writes << makeWrite(object, history, p.history);
            } catch (const Failure &failure) {
                c.error = QStringLiteral("row %1: person %2: %3").arg(p.row).arg(p.id, failure.message.mid(kPrefix.size()));
            }
        }
        pool.push(std::move(c));
        progress.update(p.row, reading->position());
    };
    // A file is read twice: first to find the persons whose rows are apart, then to
    // hand each person on at its last row. Standard input (which may not start
    // at the file's start, or be a pipe) is held whole.
    std::optional<csv::Reader> again;
    if (input && path != QLatin1String("-") && !input->isSequential()) {
        const QDateTime modified = QFileInfo(path).lastModified();
        const personstream::Plan plan = personstream::scan(reader, layout, taken);
        if (!input->seek(0))
            throw Failure{kPrefix + QStringLiteral("--batch %1: %2").arg(path, input->errorString())};
        again.emplace(input);
        reading = &*again;
        QStringList skipped;
        again->next(&skipped); // the header
        quint64 fingerprint = 0;
        row = personstream::stream(*again, layout, taken, &plan, ready, &fingerprint);
        if (row != plan.rows || fingerprint != plan.fingerprint || QFileInfo(path).lastModified() != modified)
            throw Failure{kPrefix + QStringLiteral("--batch %1: the file changed while it was read").arg(path)};
    } else {
        row = personstream::stream(reader, layout, taken, nullptr, ready);
    }
    pool.finish();
    progress.update(row, reading->position(), row > 0);
    return sink.finish(failed);
}

} // namespace

int runBatch(const Request &request, const CalcStreams &streams)
{
    const CalcObject &object = *request.object;
    const QString &path = *request.batch;
    QFile file;
    QIODevice *input = nullptr;
    qint64 total = 0;
    if (path == QLatin1String("-")) {
        input = streams.in;
        if (!input)
            throw Failure{kPrefix + QStringLiteral("--batch -: no standard input")};
    } else {
        // Only a regular file: a named pipe or a device would block or never end
        // (standard input is "-").
        QString refused;
        const int fd = qm::openRegularFile(path, &refused);
        if (fd < 0)
            throw Failure{kPrefix + QStringLiteral("--batch %1: %2").arg(path, refused)
                          + (refused.contains(QLatin1String("regular file")) ? QStringLiteral("; - reads standard input")
                                                                             : QString())};
        file.setFileName(path);
        if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            throw Failure{kPrefix + QStringLiteral("--batch %1: %2").arg(path, file.errorString())};
        input = &file;
        total = file.isSequential() ? 0 : file.size();
    }

    csv::Reader reader(input);
    QStringList cells;
    if (reader.next(&cells) != csv::Reader::Record)
        throw Failure{kPrefix + QStringLiteral("--batch %1: no header of property names").arg(path)};
    // A column `person` makes the rows persons' histories, one output row per person.
    if (columnNamed(cells, QStringLiteral("person")) >= 0 && object.metaObject->indexOfProperty("HistoryCsv") >= 0)
        return runPersonBatch(request, streams, reader, cells, path, total, input);
    QList<Target> columns;
    QStringList names;
    for (const QString &cell : cells) {
        const QString name = cell.trimmed();
        if (name.isEmpty())
            throw Failure{kPrefix + QStringLiteral("--batch %1: column %2 of the header has no name")
                                        .arg(path, QString::number(columns.size() + 1))};
        if (names.contains(name))
            throw Failure{kPrefix + QStringLiteral("--batch %1: %2 is named twice in the header").arg(path, name)};
        try {
            columns << findTarget(object, name);
        } catch (const Failure &failure) {
            if (!isSummaryColumn(request, name))
                throw Failure{failure.message + QStringLiteral(" (--batch %1, header)").arg(path)};
            columns << Target{}; // only carried to the output and the summary
        }
        names << name;
    }
    // By default every value that is not a list, but the input columns already shown.
    QList<QMetaProperty> results;
    if (request.selection) {
        results = *request.selection;
    } else {
        for (const QMetaProperty &property : readable(object))
            if (!isListOrObject(property) && !names.contains(QLatin1String(property.name())))
                results << property;
    }
    QStringList resultNames;
    for (const QMetaProperty &property : results)
        resultNames << QString::fromLatin1(property.name());

    BatchOut sink(request, streams, runSeed(request));
    sink.summaryColumns(names, path);
    // A list result a model spreads over columns (cli/listcolumns.h): the rows are
    // held and the table written at the end, its columns then known. A shard keeps
    // the one JSON cell, so every shard's columns are the same and merge.
    listcolumns::Spreader spreader(*object.metaObject, request.format == Format::Csv && !request.shard
                                                           ? results : QList<QMetaProperty>());
    if (request.format == Format::Csv && !spreader.active())
        sink.header(csv::record(names + resultNames + QStringList{QStringLiteral("error")}));

    Progress progress(streams.progress ? streams.err : nullptr, total);
    const BatchErrorLines errorLines;
    int row = 0;
    bool failed = false;
    for (bool more = true; more;) {
        // A chunk of cases read and checked here, computed on every core, written in order.
        std::vector<Case> chunk;
        while (chunk.size() < kChunk) {
            const csv::Reader::Status status = reader.next(&cells);
            if (status == csv::Reader::End) {
                more = false;
                break;
            }
            Case c;
            c.row = ++row;
            if (!sink.rowTaken(c.row))
                continue; // another shard's
            c.cells = cells;
            // A broken record is one error row; the reader goes on at the line
            // after the one it started on, so no later line is lost.
            if (status == csv::Reader::TooLong) {
                c.error = QStringLiteral("row %1 (line %2): longer than 1 MiB; not read, reading goes on at line %3")
                              .arg(QString::number(row), QString::number(reader.line()),
                                   QString::number(reader.line() + 1));
            } else if (status == csv::Reader::Unterminated) {
                c.error = QStringLiteral("row %1 (line %2): a quoted cell is not closed; not read, reading goes on "
                                         "at line %3")
                              .arg(QString::number(row), QString::number(reader.line()),
                                   QString::number(reader.line() + 1));
            } else if (cells.size() != columns.size()) {
                c.error = QStringLiteral("row %1: %2 cells, the header has %3")
                              .arg(QString::number(row), QString::number(cells.size()),
                                   QString::number(columns.size()));
            } else {
                c.writes = request.writes;
                for (int column = 0; column < columns.size() && c.error.isEmpty(); ++column) {
                    if (cells.at(column).isEmpty()
                        || (!columns.at(column).choice && !columns.at(column).property.isValid()))
                        continue;
                    try {
                        c.writes << makeWrite(object, columns.at(column), cells.at(column));
                    } catch (const Failure &failure) {
                        c.error = QStringLiteral("row %1, column %2: %3")
                                      .arg(QString::number(row), names.at(column),
                                           failure.message.mid(kPrefix.size()));
                    }
                }
            }
            chunk.push_back(std::move(c));
        }
        compute(object, results, request.format, chunk);
        for (Case &c : chunk) {
            failed = failed || !c.error.isEmpty();
            if (spreader.active())
                spreader.keep(c.cells, c.values, oneLine(c.error));
            else
                writeCase(sink.device(), request.format, names, resultNames, c);
            sink.done(c.row, c.error.isEmpty());
        }
        progress.update(row, reader.position(), !more && row > 0);
    }
    if (spreader.active())
        spreader.write(sink.device(), names, resultNames);
    return sink.finish(failed);
}

} // namespace calc
