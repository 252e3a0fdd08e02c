// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/calc.h"
#include "cli/calcbatch.h"
#include "cli/calcdescribe.h"
#include "cli/calcrequest.h"
#include "cli/casefile.h"
#include "cli/listinputs.h"
#include "cli/oneline.h"
#include "cli/shard.h"
#include "core/property.h"
#include "models/beir/populationtables.h"

#include <QBuffer>
#include <QFileInfo>

#include <exception>
#include <memory>
#include <new>
#include <optional>

// The command line's top: --merge, --list, --describe, a single case (or a saved one) and a
// batch; value conversion and JSON are in calcvalue, the request in calcrequest,
// the batch in calcbatch.
namespace {

using namespace calc;

QString usage()
{
    return QStringLiteral("usage: quillometry-calc OBJECT [Property=value ...] [--get P1,P2] [--batch FILE "
                          "[--format csv|jsonl] [--shard K/N] [--threads N]] [--population DIR] [--save-case FILE] "
                          "| --case FILE [Property=value ...] [--get P1,P2] [--save-case FILE] | OBJECT --describe | OBJECT --inputs | --list"
                          " | --merge OUT SHARD...");
}

// Holds the models' error lines while it lives; prints them when it ends
// normally, drops them when a refusal is thrown through it.
class HeldErrorLines
{
public:
    HeldErrorLines() : m_previous(qm::errorSink())
    {
        // The list is static because the sink cannot capture an object. It has no lock, so this
        // class suits the single-object run, which computes on one thread, and not a batch.
        lines().clear();
        qm::errorSink() = [](const char *text) { lines() << QByteArray(text); };
    }
    ~HeldErrorLines()
    {
        // Restored before the replay, so that nothing reported below can be added to the list
        // being walked.
        qm::errorSink() = m_previous;
        // The count is above zero when the destructor runs because a Failure is unwinding the
        // stack, which is how a refused command is recognised.
        if (std::uncaught_exceptions() > 0)
            return;
        for (const QByteArray &line : std::as_const(lines()))
            qm::errorLineEachTime(line.constData());
    }
    HeldErrorLines(const HeldErrorLines &) = delete;
    HeldErrorLines &operator=(const HeldErrorLines &) = delete;

private:
    static QList<QByteArray> &lines()
    {
        static QList<QByteArray> held;
        return held;
    }
    qm::ErrorSink m_previous;
};

int run(const std::vector<CalcObject> &objects, const QStringList &args, const CalcStreams &streams)
{
    if (args.isEmpty())
        throw Failure{usage()};
    if (args.first() == QLatin1String("--merge")) {
        QStringList shards = args.mid(2);
        QString summaryPath;
        if (shards.size() >= 2 && shards.first() == QLatin1String("--summary")) {
            summaryPath = shards.at(1);
            shards = shards.mid(2);
        }
        if (args.size() < 3 || shards.isEmpty())
            throw Failure{kPrefix + QStringLiteral("--merge OUT [--summary FILE] SHARD...: name the output file (- for "
                                                   "standard output) and the shard files")};
        QString problem;
        const int status = shard::merge(args.at(1), shards, summaryPath, streams.out, &problem);
        if (!problem.isEmpty())
            throw Failure{kPrefix + problem};
        return status;
    }
    if (args.first() == QLatin1String("--list")) {
        if (args.size() > 1)
            throw Failure{usage()};
        streams.out->write(listNames(objects));
        return 0;
    }
    // The results the object declares, as its tiles show them.
    if (args.size() >= 2 && args.at(1) == QLatin1String("--describe")) {
        if (args.size() > 2)
            throw Failure{usage()};
        streams.out->write(describeResults(*parse(objects, {args.first()}).object));
        return 0;
    }
    // The inputs the object declares, with their defaults.
    if (args.size() >= 2 && args.at(1) == QLatin1String("--inputs")) {
        if (args.size() > 2)
            throw Failure{usage()};
        for (const CalcObject &candidate : objects)
            if (args.first() == QLatin1String(candidate.name)) {
                streams.out->write(listInputs(candidate));
                return 0;
            }
        throw Failure{kPrefix + QStringLiteral("unknown object '%1' (--list names them)").arg(args.first())};
    }
    // A saved case names its calculator and gives the starting inputs.
    QString caseError;
    std::optional<CaseOptions> cases = takeCaseOptions(args, &caseError);
    if (!cases)
        throw Failure{caseError};
    const Request request = parse(objects, cases->args);
    if (request.batch && (cases->opened || cases->savePath))
        throw Failure{kPrefix + QStringLiteral("--case and --save-case do not apply to --batch")};
    if (request.population) {
        if (!QFileInfo(*request.population).isDir())
            throw Failure{kPrefix + QStringLiteral("--population %1: no such folder").arg(*request.population)};
        for (const QString &note : beir::loadUserTables(*request.population))
            streams.err->write((kPrefix + oneLine(note) + QLatin1Char('\n')).toUtf8());
    }
    if (request.batch) {
        shard::setWorkerThreads(request.threads);
        return runBatch(request, streams);
    }
    std::unique_ptr<QObject> instance;
    {
        // The model's lines wait until the inputs are accepted: a refused
        // command prints its one line and nothing else.
        const HeldErrorLines held;
        instance = request.object->create();
        if (const QString refused = startFromCase(*instance, *cases); !refused.isEmpty())
            throw Failure{refused};
        apply(*request.object, *instance, request.writes);
    }
    for (const QString &note : std::as_const(cases->notes))
        streams.err->write((oneLine(note) + QLatin1Char('\n')).toUtf8());
    if (const QString failed = saveCaseIfAsked(*instance, *cases); !failed.isEmpty())
        throw Failure{failed};
    streams.out->write(print(*instance, request));
    return 0;
}

} // namespace

int runCalc(const std::vector<CalcObject> &objects, const QStringList &args, const CalcStreams &streams)
{
    try {
        return run(objects, args, streams);
    } catch (const Failure &failure) {
        streams.err->write(oneLine(failure.message).toUtf8() + '\n');
        return 2;
    } catch (const std::bad_alloc &) {
        // Never an end without a word: the memory the unwinding freed is enough for it.
        streams.err->write("quillometry-calc: not enough memory\n");
        return 2;
    }
}

// The same run on memory buffers instead of real streams, with the progress line switched off. The
// input bytes are what "--batch -" reads.
int runCalc(const std::vector<CalcObject> &objects, const QStringList &args, QByteArray *out, QByteArray *err,
            const QByteArray &in)
{
    QBuffer input;
    input.setData(in);
    input.open(QIODevice::ReadOnly);
    QBuffer output(out);
    output.open(QIODevice::WriteOnly);
    QBuffer errors(err);
    errors.open(QIODevice::WriteOnly);
    return runCalc(objects, args, CalcStreams{&input, &output, &errors, false});
}
