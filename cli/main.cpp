// SPDX-License-Identifier: GPL-3.0-or-later
// quillometry-calc OBJECT [Property=value ...] [--get P1,P2] [--batch FILE [--format csv|jsonl]]
//                  [--population DIR] [--save-case FILE] | --case FILE [...] | OBJECT --describe | OBJECT --inputs | --list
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
#include <QFile>

#include <algorithm>
#include <cstdio>

#include <unistd.h>

namespace {

// --help and --version, in the conventions of Debian's tools; every other
// argument keeps the calculator's own syntax (writes are positional, in order).
void answerHelpOrVersion(const QStringList &args)
{
    // Compared with whole arguments, so `Name=-v` is no match, but a flag is found at any
    // position, also after an object and its writes.
    const QStringList flags{QStringLiteral("-h"), QStringLiteral("--help"), QStringLiteral("-?"), QStringLiteral("-v"),
                            QStringLiteral("--version")};
    // An ordinary run leaves here, before the parser is built; its arguments are interpreted by
    // runCalc.
    if (std::none_of(args.begin(), args.end(), [&](const QString &arg) { return flags.contains(arg); }))
        return;
    // This parser only produces the help and version texts. The options below are declared so that
    // they are listed, and nothing but the help flag is asked of it, so adding an option here does
    // not make the calculator accept it.
    QCommandLineParser parser;
    // The description is put together from three pieces, with the text of choicesHelp() in the
    // middle. The piece before it ends in a colon and a line feed, so the choices start on a line
    // of their own.
    parser.setApplicationDescription(QStringLiteral(
        "Runs one Quillometry calculator without a window: creates OBJECT as the program\n"
        "does, applies the writes in order through its properties, and prints its readable\n"
        "properties as one JSON object. For research and teaching only.\n"
        "\n"
        "Besides properties, the writes may name what the pages choose from their lists,\n"
        "running the same routine as the page (names in any letter case; a name that is\n"
        "not in the list is an error):\n")
        + choicesHelp() + QStringLiteral("\n"
        "--batch FILE (- for standard input) reads a CSV file whose header names the\n"
        "writes; each row is one case on a fresh object and gives one output row: the\n"
        "input cells, the results (--get, or every value that is not a list) and an error\n"
        "column; with a column person, the rows sharing a person are its exposure history\n"
        "and give one output row. --population DIR uses the population tables of DIR\n"
        "(see quillometry-calc(1)).\n"
        "\n"
        "Exit status: 0 on success; 1 when a batch row failed; 2 on an unknown object or\n"
        "property, a read-only property, a value that does not convert, or a batch file\n"
        "that cannot be read or has a bad header (nothing is printed then).\n"
        "See quillometry-calc(1) for the value and output formats."));
    // These two register the names that are tested after parsing and give them their own lines in
    // the help.
    parser.addHelpOption();
    parser.addVersionOption();
    // With no value name given, the parser treats this as a plain switch and shows it without an
    // argument.
    parser.addOption({QStringLiteral("list"), QStringLiteral("Print the names of the objects, one a line.")});
    parser.addOption({QStringLiteral("describe"),
                      QStringLiteral("quillometry-calc OBJECT --describe: print every result OBJECT declares, one a "
                                     "line, tab-separated: name, label, unit, decimals, description (as its tiles "
                                     "show them).")});
    parser.addOption({QStringLiteral("inputs"),
                      QStringLiteral("OBJECT --inputs: print each declared input of OBJECT, one a line, its fields "
                                     "separated by tabs: name, label, unit, range, default, description.")});
    // The third text is the value's name. It appears in the help and also makes the parser take
    // the next argument as the value, so in `--get P1,P2` the list is not counted as a positional
    // argument.
    parser.addOption({QStringLiteral("get"), QStringLiteral("Print only these properties, in this order."),
                      QStringLiteral("P1,P2")});
    parser.addOption({QStringLiteral("batch"), QStringLiteral("Run every case of a CSV file (- for standard input)."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("format"), QStringLiteral("Batch output: csv (default) or jsonl."),
                      QStringLiteral("csv|jsonl")});
    parser.addOption({QStringLiteral("case"),
                      QStringLiteral("Start from a saved case (.qmcase): its calculator and inputs, then the writes."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("save-case"),
                      QStringLiteral("After the writes, save the object's case (.qmcase) to FILE."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("population"),
                      QStringLiteral("Use the population tables of this folder instead of the shipped ones."),
                      QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("shard"),
                      QStringLiteral("Compute only shard K of N of the batch (every row or person in exactly one shard) "
                                     "and write a shard file for --merge."),
                      QStringLiteral("K/N")});
    parser.addOption({QStringLiteral("threads"),
                      QStringLiteral("Worker threads of a batch (default: the CPUs the process may use, by its "
                                     "affinity and cgroup quota)."),
                      QStringLiteral("N")});
    parser.addOption({QStringLiteral("merge"),
                      QStringLiteral("quillometry-calc --merge OUT SHARD...: write the file the whole batch would "
                                     "have written from all its shard files (- for standard output)."),
                      QStringLiteral("OUT")});
    parser.addOption({QStringLiteral("summary"),
                      QStringLiteral("With a BEIR batch: the cohort's expected excess cases per site, with the Monte "
                                     "Carlo interval of the per-sample sums (coefficients shared by every person) and "
                                     "the independent-persons one."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("group"), QStringLiteral("With --summary: a row per value of this column."),
                      QStringLiteral("COLUMN")});
    parser.addOption({QStringLiteral("realisation"),
                      QStringLiteral("With --summary: this column names a person's dose realisation; their spread "
                                     "is given."),
                      QStringLiteral("COLUMN")});
    // Positional arguments appear in the usage line in the order they are added, so OBJECT has to
    // come before the writes.
    parser.addPositionalArgument(QStringLiteral("OBJECT"), QStringLiteral("The object to create (see --list)."));
    parser.addPositionalArgument(QStringLiteral("Property=value"),
                                 QStringLiteral("A write or a choice, applied in the order given."),
                                 QStringLiteral("[Property=value ...]"));
    // parse is used because process would stop with an error at an option it does not know; here
    // the result is ignored, so `--help --other` still prints the help. It expects the program
    // name as the first entry, hence the full argument list and not `args`.
    parser.parse(QCoreApplication::arguments());
    // Help is tested first, so it wins when both flags are given. showHelp ends the process with
    // status 0.
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    // Ends the process as well, so this function returns only when no flag was found.
    parser.showVersion();
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to exist before arguments() is called, which reads the command line through the
    // application object.
    QCoreApplication app(argc, argv);
    // The name and version must be set before answerHelpOrVersion, since showVersion prints both.
    QCoreApplication::setApplicationName(QStringLiteral("quillometry-calc"));
    // The macro must expand to a string literal, because QStringLiteral works on the literal
    // itself at compile time.
    QCoreApplication::setApplicationVersion(QStringLiteral(QM_APPLICATION_VERSION));
    QStringList args = QCoreApplication::arguments();
    // Drops the program name, so for `quillometry-calc OBJECT --inputs` the list handed on starts
    // with OBJECT.
    args.removeFirst();
    // Called before the streams are opened, because it may end the process, and the parser prints
    // by its own means.
    answerHelpOrVersion(args);
    // The error stream unbuffered, so its lines interleave with the models' own.
    QFile in;
    // Unlike the error stream, this one is buffered, so output reaches its destination in larger
    // blocks and has to be flushed before the end.
    QFile out;
    QFile err;
    // Opened on the C library's handles, which QFile does not own: closing these objects flushes
    // them but leaves stdin, stdout and stderr open.
    in.open(stdin, QIODevice::ReadOnly);
    out.open(stdout, QIODevice::WriteOnly);
    err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    // The last member tells runCalc whether standard error is a terminal; with `2>log` it is
    // false. isatty returns an int, and the comparison makes it a bool. The pointers refer to
    // locals of main, so they are good only as long as main runs.
    const int status = runCalc(calcObjects(), args, CalcStreams{&in, &out, &err, isatty(STDERR_FILENO) == 1});
    // Flushed after runCalc has returned and before the status is handed back, so what is still
    // buffered is written out whatever the status is.
    out.flush();
    err.flush();
    return status;
}
