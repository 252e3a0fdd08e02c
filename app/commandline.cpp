#include "app/commandline.h"

#include "core/identity.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qm {

namespace {

void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Radiation-oncology and radiobiology calculators: BEIR VII cancer risk, LQ-L dose\n"
        "fractionation, breast fibrosis and relapse, and survival nomograms.\n"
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
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    parser.showVersion();
}

QString checkOptions(QCoreApplication &app)
{
    QCommandLineParser parser;
    describe(parser);
    parser.process(app);
    const QStringList given = parser.positionalArguments();
    for (const QString &argument : given) {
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
    return given.value(0);
}

} // namespace qm
