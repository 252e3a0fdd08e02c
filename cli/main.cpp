// quillometry-calc OBJECT [Property=value ...] [--get P1,P2] | --list
//
// Creates the object start-up would create, applies the writes in order through
// the property system (so the same setters and wiring run as in the window) and
// prints its readable properties as one JSON object. The models' own error lines
// reach standard error unchanged, as they are written.

#include "cli/calc.h"
#include "cli/registry.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    QByteArray out;
    QByteArray err;
    const int status = runCalc(calcObjects(), args, &out, &err);
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fwrite(err.constData(), 1, size_t(err.size()), stderr);
    return status;
}
