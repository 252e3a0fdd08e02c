// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/casefile.h"

namespace {

// Carries a saved case from the command line to the calculator and back. takeCaseOptions strips
// the two options out of the arguments and reads the case, startFromCase applies it to the new
// object, and saveCaseIfAsked writes the object's case at the end. The three share one CaseOptions
// and rely on that order: the first two add to its notes, and savePath decides both whether input
// history is attached and whether a file is written.
const QString kPrefix = QStringLiteral("quillometry-calc: ");

bool isOption(const QString &arg, const char *name)
{
    // The '=' belongs to the test, so a longer word such as `--cases` is not taken for `--case`.
    return arg == QLatin1String(name) || arg.startsWith(QLatin1String(name) + QLatin1Char('='));
}

} // namespace

std::optional<CaseOptions> takeCaseOptions(const QStringList &args, QString *error)
{
    CaseOptions options;
    std::optional<QString> casePath;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        const char *name = isOption(arg, "--case") ? "--case" : isOption(arg, "--save-case") ? "--save-case" : nullptr;
        if (!name) {
            options.args << arg;
            continue;
        }
        const int length = int(qstrlen(name));
        QString value;
        if (arg.size() > length) {
            value = arg.mid(length + 1);
        } else if (i + 1 < args.size()) {
            // Advancing i consumes the value whatever it looks like: in `--case --save-case` the
            // second word becomes the file name.
            value = args.at(++i);
        } else {
            *error = kPrefix + QStringLiteral("%1 needs a file").arg(QLatin1String(name));
            return std::nullopt;
        }
        std::optional<QString> &slot = qstrcmp(name, "--case") == 0 ? casePath : options.savePath;
        // Refuses a repeated option as well as an empty name, as in `--case=`.
        if (slot || value.isEmpty()) {
            *error = kPrefix + QStringLiteral("%1 names one file").arg(QLatin1String(name));
            return std::nullopt;
        }
        slot = value;
    }
    if (!casePath)
        return options;
    QString why;
    options.opened = qm::readCase(*casePath, &why);
    if (!options.opened) {
        *error = kPrefix + why;
        return std::nullopt;
    }
    // The calculator is the case's; naming it again is allowed, naming another is not.
    const QString name = options.opened->calculator->toolName();
    // Only a first argument that is neither an option nor a write can name a calculator; `--get`
    // or `Dose=2` stays where it is and the case's name goes in front of it.
    if (!options.args.isEmpty() && !options.args.first().startsWith(QLatin1String("--"))
        && !options.args.first().contains(QLatin1Char('='))) {
        if (options.args.first() != name) {
            *error = kPrefix + QStringLiteral("%1 is a case of %2, not of %3").arg(*casePath, name, options.args.first());
            return std::nullopt;
        }
        options.args.removeFirst();
    }
    options.args.prepend(name);
    for (const QString &warning : options.opened->fileWarnings())
        options.notes << kPrefix + QStringLiteral("warning: %1").arg(warning);
    return options;
}

QString startFromCase(QObject &instance, CaseOptions &options)
{
    // Attached before the case is applied, so the history is already there when applyCase changes
    // the object.
    if (options.savePath)
        qm::InputHistory::attach(&instance);
    if (!options.opened)
        return QString();
    const QString refused = qm::applyCase(instance, *options.opened);
    if (!refused.isEmpty())
        return kPrefix + refused;
    for (const QString &line : qm::differingResults(instance, *options.opened))
        options.notes << kPrefix + QStringLiteral("warning: recomputed %1").arg(line);
    return QString();
}

QString saveCaseIfAsked(const QObject &instance, const CaseOptions &options)
{
    if (!options.savePath)
        return QString();
    const QString failed = qm::saveCase(instance, *options.savePath);
    return failed.isEmpty() ? QString() : kPrefix + failed;
}
