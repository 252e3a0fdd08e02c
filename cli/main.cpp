// quillometry-calc OBJECT [Property=value ...] [--get P1,P2] | --list
//
// Creates the object start-up would create, applies the writes in order through
// the property system (so the same setters and wiring run as in the window) and
// prints its readable properties as one JSON object. The models' own error lines
// reach standard error unchanged, as they are written.

#include "cli/calc.h"
#include "cli/registry.h"
#include "core/identity.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

namespace {

// --help and --version, in the conventions of Debian's tools; every other
// argument keeps the calculator's own syntax (writes are positional, in order).
void answerHelpOrVersion(const QStringList &args)
{
    const QStringList flags{QStringLiteral("-h"), QStringLiteral("--help"), QStringLiteral("-?"), QStringLiteral("-v"),
                            QStringLiteral("--version")};
    if (std::none_of(args.begin(), args.end(), [&](const QString &arg) { return flags.contains(arg); }))
        return;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Runs one Quillometry calculator without a window: creates OBJECT as the program\n"
        "does, applies the writes in order through its properties, and prints its readable\n"
        "properties as one JSON object. For research and teaching only.\n"
        "Exit status: 0 on success; 2 on an unknown object or property, a read-only\n"
        "property or a value that does not convert (nothing is printed then).\n"
        "See quillometry-calc(1) for the value and output formats."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({QStringLiteral("list"), QStringLiteral("Print the names of the objects, one a line.")});
    parser.addOption({QStringLiteral("get"), QStringLiteral("Print only these properties, in this order."),
                      QStringLiteral("P1,P2")});
    parser.addPositionalArgument(QStringLiteral("OBJECT"), QStringLiteral("The object to create (see --list)."));
    parser.addPositionalArgument(QStringLiteral("Property=value"), QStringLiteral("A write, applied in the order given."),
                                 QStringLiteral("[Property=value ...]"));
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    parser.showVersion();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillometry-calc"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QM_APPLICATION_VERSION));
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    answerHelpOrVersion(args);
    QByteArray out;
    QByteArray err;
    const int status = runCalc(calcObjects(), args, &out, &err);
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fwrite(err.constData(), 1, size_t(err.size()), stderr);
    return status;
}
