// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"

#include "app/calculatorlist.h"

#include "core/identity.h"

#include <QCommandLineParser>
#include <QByteArray>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

namespace qm {

namespace {

// Handles the command line around the window's start: help and version, a missing display, and the
// case file to open. describe() sets up the parser for both users, so the help text and the
// options accepted agree. answerHelpOrVersion() builds its own application object and so has to
// run while no other exists, whereas checkOptions() needs the running one. Each of the three may
// end the process itself instead of returning.
void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Radiation-oncology and radiobiology calculators:\n" QM_CALCULATOR_LIST
        "For research and teaching only, not for the care of patients.\n"
        "The window opens where it was left; quillometry-calc(1) runs the calculators\n"
        "without one."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("case"), QStringLiteral("A saved case (.qmcase) to open."),
                                 QStringLiteral("[case.qmcase]"));
}

} // namespace

int answerHelpOrVersion(int argc, char *argv[])
{
    bool asked = false;
    // The raw arguments are scanned because no application object exists yet. Without one of these
    // flags the result is -1 and nothing has been created.
    for (int i = 1; i < argc; ++i) {
        for (const char *flag : {"-h", "--help", "-?", "-v", "--version"})
            asked = asked || std::strcmp(argv[i], flag) == 0;
    }
    if (!asked)
        return -1;
    // A plain application object: a terminal may have no display.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillometry"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QM_APPLICATION_VERSION));
    QCommandLineParser parser;
    describe(parser);
    // parse() is used because process() would stop with an error on an unknown option standing
    // beside the flag.
    parser.parse(QCoreApplication::arguments());
    // Help wins when both are asked for. showHelp() and showVersion() end the process, which is
    // why no return follows.
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    parser.showVersion();
}

void exitWithoutDisplay(int argc, char *argv[])
{
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // A -platform argument overrides the environment, and the last one given counts. The bound i +
    // 1 keeps the value read inside argv.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0)
            platform = argv[i + 1];
    }
    // Only the X11 plug-in (Qt's default here) is checked: without a display it
    // aborts the process instead of saying why.
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return;
    const QByteArray display = qgetenv("DISPLAY");
    bool usable = false;
    if (!display.isEmpty()) {
        // xcb_connect() returns a connection object even when it fails, so success has to be asked
        // for separately and the object released in both cases.
        xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
        usable = xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
    }
    if (usable)
        return;
    if (display.isEmpty())
        std::fprintf(stderr, "quillometry: no display (DISPLAY is not set); quillometry-calc runs the "
                             "calculators without one\n");
    else
        std::fprintf(stderr, "quillometry: cannot open the display %s; quillometry-calc runs the "
                             "calculators without one\n",
                     display.constData());
    std::exit(1);
}

QString checkOptions(QCoreApplication &app)
{
    QCommandLineParser parser;
    describe(parser);
    // Ends the process itself on an unknown option, so only positional arguments are left to
    // judge.
    parser.process(app);
    const QStringList given = parser.positionalArguments();
    for (const QString &argument : given) {
        // The suffix is compared without regard to case, so "A.QMCASE" passes. All arguments are
        // tested before they are counted, so a wrong one is reported ahead of a surplus one.
        if (!argument.endsWith(QLatin1String(".qmcase"), Qt::CaseInsensitive)) {
            std::fprintf(stderr, "quillometry: unexpected argument '%s' (--help lists the options)\n",
                         qPrintable(argument));
            std::exit(1);
        }
    }
    if (given.size() > 1) {
        std::fprintf(stderr, "quillometry: opens one case at a time, not '%s' as well\n", qPrintable(given.at(1)));
        std::exit(1);
    }
    // Gives an empty string when no case was named.
    return given.value(0);
}

} // namespace qm
