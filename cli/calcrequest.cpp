// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/calcrequest.h"
#include "core/declared.h"
#include "core/property.h"

#include <QMetaEnum>

#include <algorithm>

namespace calc {

int firstOwnProperty()
{
    return QObject::staticMetaObject.propertyCount();
}

QByteArray listNames(const std::vector<CalcObject> &objects)
{
    QByteArray names;
    for (const CalcObject &object : objects)
        names += QByteArray(object.name) + '\n';
    return names;
}

namespace {

QMetaProperty findProperty(const CalcObject &object, const QString &name)
{
    const QMetaObject *meta = object.metaObject;
    const int index = meta->indexOfProperty(name.toLatin1().constData());
    // Latin-1 conversion maps unknown characters to '?': never a property name either.
    if (index < firstOwnProperty())
        throw Failure{kPrefix + QStringLiteral("%1 has no property '%2'").arg(QLatin1String(object.name), name)};
    return meta->property(index);
}

} // namespace

// A writable property or a choice of the object, by name.
Target findTarget(const CalcObject &object, const QString &name)
{
    for (const CalcChoice &choice : object.choices)
        if (name == QLatin1String(choice.name))
            return Target{QMetaProperty(), &choice, name};
    for (const CalcChoice &choice : object.choices)
        if (choice.replaces && name == QLatin1String(choice.replaces))
            return Target{QMetaProperty(), &choice, name};
    const QMetaProperty property = findProperty(object, name);
    if (qm::isResult(property))
        throw Failure{kPrefix + QStringLiteral("%1: %2 is a result, not an input")
                                    .arg(QLatin1String(object.name), QString::fromLatin1(property.name()))};
    if (!property.isWritable())
        throw Failure{kPrefix + QStringLiteral("%1 is read-only").arg(QString::fromLatin1(property.name()))};
    return Target{property, nullptr, name};
}

namespace {

// The entry a text names: its name or alias in any letter case, or, when only one
// entry fits, the name without its parenthesised part ("Lung" for "Lung (C34)").
int findEntry(const CalcChoice &choice, const QString &text)
{
    const QString wanted = text.trimmed();
    for (const QStringList *list : {&choice.names, &choice.aliases})
        for (int i = 0; i < list->size(); ++i)
            if (list->at(i).compare(wanted, Qt::CaseInsensitive) == 0)
                return i;
    int found = -1;
    for (int i = 0; i < choice.names.size(); ++i) {
        const QString name = choice.names.at(i);
        const int bracket = name.indexOf(QStringLiteral(" ("));
        if (bracket > 0 && name.left(bracket).compare(wanted, Qt::CaseInsensitive) == 0) {
            if (found >= 0)
                return -1;
            found = i;
        }
    }
    return found;
}

// The entry a write of the property a choice replaces names: by the enum's name
// or value, the entry of that value; -1 when none.
int replacedEntry(const CalcObject &object, const CalcChoice &choice, const QString &text)
{
    const QMetaObject &meta = *object.metaObject;
    const QMetaProperty property = meta.property(meta.indexOfProperty(choice.replaces));
    bool ok = false;
    int value = text.trimmed().toInt(&ok);
    if (!ok && property.isEnumType())
        value = property.enumerator().keyToValue(text.trimmed().toLatin1().constData(), &ok);
    return ok && value >= 0 && value < choice.names.size() ? value : -1;
}

} // namespace

Write makeWrite(const CalcObject &object, const Target &target, const QString &text)
{
    if (target.choice && target.choice->applyNumber) {
        bool ok = false;
        const double number = text.trimmed().toDouble(&ok);
        if (!ok)
            throw Failure{kPrefix + QStringLiteral("%1=%2 is not a number").arg(target.name, text)};
        // Checked as a write of the model's property of that name would be.
        const QMetaObject &meta = *object.metaObject;
        const int index = meta.indexOfProperty(target.choice->name);
        const QString refused = index < 0 ? QString() : qm::refusal(meta, meta.property(index), number);
        if (!refused.isEmpty())
            throw Failure{kPrefix + QLatin1String(object.name) + QStringLiteral(": ") + refused};
        return Write{target, QVariant(number), -1};
    }
    if (target.choice && target.choice->readText) {
        QString value;
        const QString refused = target.choice->readText(text, &value);
        if (!refused.isEmpty())
            throw Failure{kPrefix + QLatin1String(object.name) + QStringLiteral(": ") + refused};
        return Write{target, QVariant(value), -1};
    }
    if (target.choice) {
        int index = findEntry(*target.choice, text);
        if (index < 0 && target.choice->replaces)
            index = replacedEntry(object, *target.choice, text);
        if (index < 0)
            throw Failure{kPrefix + QStringLiteral("%1=%2 is not %3 (one of: %4)")
                                        .arg(target.name, text, QLatin1String(target.choice->what),
                                             target.choice->names.join(QStringLiteral(", ")))};
        return Write{target, QVariant(), index};
    }
    const QVariant value = convert(object, target.property, text);
    // Fixed ranges and enum lists are checked before anything is applied, so a
    // refused value never reaches the model (nor its error lines).
    const QString refused = qm::refusal(*object.metaObject, target.property, value);
    if (!refused.isEmpty())
        throw Failure{kPrefix + QLatin1String(object.name) + QStringLiteral(": ") + refused};
    return Write{target, value, -1};
}

namespace {

QString optionValue(const QStringList &args, int *i, const QString &option)
{
    const QString &arg = args.at(*i);
    if (arg.startsWith(option + QLatin1Char('=')))
        return arg.mid(option.size() + 1);
    if (++*i >= args.size())
        throw Failure{kPrefix + QStringLiteral("%1 needs a value").arg(option)};
    return args.at(*i);
}

// --shard K/N and --threads N (cli/shard.h).
void parseClusterOption(Request &request, const QStringList &args, int *i)
{
    for (const char *name : {"--summary", "--group", "--realisation"}) {
        const QString option = QLatin1String(name);
        if (args.at(*i) != option && !args.at(*i).startsWith(option + QLatin1Char('=')))
            continue;
        const QString value = optionValue(args, i, option);
        if (value.trimmed().isEmpty())
            throw Failure{kPrefix + QStringLiteral("%1 needs a value").arg(option)};
        if (option == QLatin1String("--summary"))
            request.summary = value;
        else
            (option == QLatin1String("--group") ? request.group : request.realisation) = value.trimmed();
        return;
    }
    if (args.at(*i).startsWith(QLatin1String("--shard"))) {
        QString problem;
        request.shard = shard::parseSplit(optionValue(args, i, QStringLiteral("--shard")), &problem);
        if (!request.shard)
            throw Failure{kPrefix + problem};
        return;
    }
    const QString text = optionValue(args, i, QStringLiteral("--threads"));
    bool ok = false;
    const int threads = text.toInt(&ok);
    if (!ok || threads < 1 || threads > 4096)
        throw Failure{kPrefix + QStringLiteral("--threads is a number of threads from 1 to 4096, not '%1'").arg(text)};
    request.threads = threads;
}

} // namespace

namespace {

// The request's options may come before the object as well ("[options] OBJECT",
// as --help writes it): they are read as if given after it. Only the options a
// request takes move; anything else stays first and is refused as an object.
QStringList objectFirst(const QStringList &args)
{
    static const QStringList valued{
        QStringLiteral("--get"),     QStringLiteral("--batch"), QStringLiteral("--format"),
        QStringLiteral("--population"), QStringLiteral("--shard"), QStringLiteral("--threads"),
        QStringLiteral("--summary"), QStringLiteral("--group"), QStringLiteral("--realisation")};
    int i = 0;
    while (i < args.size()) {
        const QString &arg = args.at(i);
        if (valued.contains(arg))
            i += 2;
        else if (arg.startsWith(QLatin1String("--")) && valued.contains(arg.section(QLatin1Char('='), 0, 0)))
            i += 1;
        else
            break;
    }
    if (i == 0 || i >= args.size())
        return args;
    return args.mid(i) + args.mid(0, i);
}

} // namespace

Request parse(const std::vector<CalcObject> &objects, const QStringList &given)
{
    const QStringList args = objectFirst(given);
    Request request;
    for (const CalcObject &candidate : objects)
        if (args.first() == QLatin1String(candidate.name))
            request.object = &candidate;
    if (!request.object)
        throw Failure{kPrefix + QStringLiteral("unknown object '%1' (--list names them)").arg(args.first())};
    const CalcObject &object = *request.object;

    bool formatGiven = false;
    const auto isOption = [](const QString &arg, const char *name) {
        return arg == QLatin1String(name) || arg.startsWith(QLatin1String(name) + QLatin1Char('='));
    };
    for (int i = 1; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (isOption(arg, "--get")) {
            if (arg == QLatin1String("--get") && i + 1 >= args.size())
                throw Failure{kPrefix + QStringLiteral("--get needs a list of properties")};
            const QString names = optionValue(args, &i, QStringLiteral("--get"));
            QList<QMetaProperty> chosen = request.selection.value_or(QList<QMetaProperty>());
            // A property named twice is printed once, where it was first named.
            for (const QString &name : names.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const QMetaProperty property = findProperty(object, name.trimmed());
                if (std::none_of(chosen.cbegin(), chosen.cend(), [&](const QMetaProperty &known) {
                        return known.propertyIndex() == property.propertyIndex();
                    }))
                    chosen << property;
            }
            if (chosen.isEmpty())
                throw Failure{kPrefix + QStringLiteral("--get needs a list of properties")};
            request.selection = chosen;
            continue;
        }
        if (isOption(arg, "--batch")) {
            request.batch = optionValue(args, &i, QStringLiteral("--batch"));
            continue;
        }
        if (isOption(arg, "--format")) {
            formatGiven = true;
            const QString format = optionValue(args, &i, QStringLiteral("--format"));
            if (format == QLatin1String("csv"))
                request.format = Format::Csv;
            else if (format == QLatin1String("jsonl"))
                request.format = Format::Jsonl;
            else
                throw Failure{kPrefix + QStringLiteral("--format is csv or jsonl, not '%1'").arg(format)};
            continue;
        }
        if (isOption(arg, "--population")) {
            request.population = optionValue(args, &i, QStringLiteral("--population"));
            continue;
        }
        if (isOption(arg, "--shard") || isOption(arg, "--threads") || isOption(arg, "--summary")
            || isOption(arg, "--group") || isOption(arg, "--realisation")) {
            parseClusterOption(request, args, &i);
            continue;
        }
        const int equals = arg.indexOf(QLatin1Char('='));
        if (equals <= 0 || arg.startsWith(QLatin1String("--")))
            throw Failure{kPrefix + QStringLiteral("'%1' is not Property=value").arg(arg)};
        request.writes << makeWrite(object, findTarget(object, arg.left(equals)), arg.mid(equals + 1));
    }
    if (formatGiven && !request.batch)
        throw Failure{kPrefix + QStringLiteral("--format applies to --batch only")};
    if (request.shard && !request.batch)
        throw Failure{kPrefix + QStringLiteral("--shard applies to --batch only")};
    if (!request.batch && std::any_of(args.begin(), args.end(), [&](const QString &arg) { return isOption(arg, "--threads"); }))
        throw Failure{kPrefix + QStringLiteral("--threads applies to --batch only")};
    if (request.summary && (!request.batch || object.metaObject->indexOfProperty("SiteLars") < 0))
        throw Failure{kPrefix + QStringLiteral("--summary applies to a --batch of beir (a cohort's lifetime risks)")};
    if ((!request.group.isEmpty() || !request.realisation.isEmpty()) && !request.summary)
        throw Failure{kPrefix + QStringLiteral("--group and --realisation apply to --summary")};
    for (int i = 0; i < args.size(); ++i) {
        if (isOption(args.at(i), "--shard") || isOption(args.at(i), "--threads")) {
            i += args.at(i).contains(QLatin1Char('=')) ? 0 : 1;
            continue;
        }
        request.options << args.at(i);
    }
    return request;
}

// Writes in order through the object's setters and routines, so the same wiring
// runs as when a person uses the window. The routines that only feed the output
// (chart series, the Monte Carlo) run once, after the last write, from the final
// inputs.
void writeAll(QObject &instance, const QList<Write> &writes)
{
    const qm::WriteScope scope;
    for (const Write &write : writes) {
        if (write.target.choice && write.target.choice->applyNumber) {
            write.target.choice->applyNumber(instance, write.value.toDouble());
            continue;
        }
        if (write.target.choice && write.target.choice->applyText) {
            write.target.choice->applyText(instance, write.value.toString());
            continue;
        }
        if (write.target.choice) {
            write.target.choice->apply(instance, write.index);
            continue;
        }
        if (!write.target.property.write(&instance, write.value))
            throw Failure{kPrefix + QStringLiteral("%1 could not be written").arg(write.target.name)};
    }
}

namespace {

// Whether a write names a file for the model to read (Q_CLASSINFO("<Property>
// path", "file")).
bool namesFile(const QMetaObject &meta, const Write &write)
{
    if (write.target.choice)
        return false;
    const QByteArray info = QByteArray(write.target.property.name()).append(" path");
    if (meta.indexOfClassInfo(info.constData()) < 0)
        return false;
    return write.value.userType() == QMetaType::QStringList ? !write.value.toStringList().isEmpty()
                                                            : !write.value.toString().isEmpty();
}

// A model that reads files names the result saying why they cannot be used
// (Q_CLASSINFO("Refusal", "<Result>")): a file given that it refuses refuses
// the command, as a value out of range does.
void checkRefusal(const CalcObject &object, const QObject &instance, const QList<Write> &writes)
{
    const QMetaObject &meta = *object.metaObject;
    const int info = meta.indexOfClassInfo("Refusal");
    if (info < 0)
        return;
    // A model that reads files refuses only the files it is given: without one
    // it is a blank form (the DVH's "No file opened"), not a refused request.
    bool readsFiles = false;
    for (int i = 0; i < meta.classInfoCount(); ++i)
        readsFiles = readsFiles || QByteArray(meta.classInfo(i).name()).endsWith(" path");
    if (readsFiles && std::none_of(writes.begin(), writes.end(), [&](const Write &w) { return namesFile(meta, w); }))
        return;
    const int index = meta.indexOfProperty(meta.classInfo(info).value());
    const QString why = index < 0 ? QString() : meta.property(index).read(&instance).toString();
    if (!why.isEmpty())
        throw Failure{kPrefix + QLatin1String(object.name) + QStringLiteral(": ") + why};
}

// An input the writes gave that the model holds otherwise once they are done (a
// sex-specific site keeps its sex whatever Sex says): computed as the tool was
// not told, so refused. The model may say why (changedInputReason).
void refuseChangedInputs(const CalcObject &object, QObject &instance, const QList<Write> &writes)
{
    // An input the model cannot compute as given (a history that does not read).
    if (instance.metaObject()->indexOfMethod("inputProblem()") >= 0) {
        QString problem;
        QMetaObject::invokeMethod(&instance, "inputProblem", Q_RETURN_ARG(QString, problem));
        if (!problem.isEmpty())
            throw Failure{kPrefix + QLatin1String(object.name) + QStringLiteral(": ") + problem};
    }
    for (int i = 0; i < writes.size(); ++i) {
        const Write &write = writes.at(i);
        if (write.target.choice)
            continue;
        bool later = false;
        for (int j = i + 1; j < writes.size() && !later; ++j)
            later = !writes.at(j).target.choice && writes.at(j).target.property.propertyIndex()
                                                          == write.target.property.propertyIndex();
        const QMetaProperty &property = write.target.property;
        if (later || !property.isEnumType())
            continue;
        const int held = property.read(&instance).toInt();
        if (held == write.value.toInt())
            continue;
        QString reason;
        if (instance.metaObject()->indexOfMethod("changedInputReason(QString)") >= 0)
            QMetaObject::invokeMethod(&instance, "changedInputReason", Q_RETURN_ARG(QString, reason),
                                      Q_ARG(QString, QString::fromLatin1(property.name())));
        const QMetaEnum e = property.enumerator();
        throw Failure{kPrefix + QLatin1String(object.name)
                      + QStringLiteral(": %1=%2 is not kept: %3")
                            .arg(QString::fromLatin1(property.name()),
                                 QString::fromLatin1(e.valueToKey(write.value.toInt())),
                                 reason.isEmpty() ? QStringLiteral("the model holds %1")
                                                        .arg(QString::fromLatin1(e.valueToKey(held)))
                                                  : reason)};
    }
}

// A model may say which value of a choice a request implies by the fields it
// writes: Q_CLASSINFO("Implied P", "Field=ENUMERATOR,...") sets P to the
// enumerator of the one listed field the writes give, when they give exactly
// one and do not write P themselves (Lql: schedule 2 given by its dose per
// fraction or by its fraction count). The implied write goes first, so the
// request's own writes meet it as a page's edits would.
QList<Write> withImplied(const QObject &instance, const QList<Write> &writes)
{
    QList<Write> all = writes;
    const QMetaObject *meta = instance.metaObject();
    const auto written = [&](const QString &name) {
        for (const Write &write : writes)
            if (!write.target.choice && QLatin1String(write.target.property.name()) == name)
                return true;
        return false;
    };
    for (int i = meta->classInfoOffset(); i < meta->classInfoCount(); ++i) {
        const QString key = QString::fromLatin1(meta->classInfo(i).name());
        if (!key.startsWith(QLatin1String("Implied ")))
            continue;
        const QString name = key.mid(8);
        const int index = meta->indexOfProperty(name.toLatin1().constData());
        if (index < 0 || written(name))
            continue;
        QString implied;
        int given = 0;
        for (const QString &rule : QString::fromLatin1(meta->classInfo(i).value()).split(QLatin1Char(','))) {
            const QString field = rule.section(QLatin1Char('='), 0, 0);
            if (written(field)) {
                ++given;
                implied = rule.section(QLatin1Char('='), 1);
            }
        }
        if (given != 1)
            continue;
        const QMetaProperty property = meta->property(index);
        bool ok = false;
        const int value = property.enumerator().keyToValue(implied.toLatin1().constData(), &ok);
        if (ok)
            all.prepend(Write{Target{property, nullptr, name}, QVariant(value), -1});
    }
    return all;
}

} // namespace

// Applies the writes, then checks the inputs as they end up.
void apply(const CalcObject &object, QObject &instance, const QList<Write> &writes)
{
    writeAll(instance, withImplied(instance, writes));
    checkRefusal(object, instance, writes);
    refuseChangedInputs(object, instance, writes);
    // A bound that follows another input (an exposure age below the attained
    // age) holds for the inputs as they end up, whatever the order of the writes.
    // The last write is checked first: of two inputs that disagree, the one
    // written later is the one that broke the rule, and its message says so.
    for (auto it = writes.crbegin(); it != writes.crend(); ++it) {
        const Write &write = *it;
        if (write.target.choice)
            continue;
        const QMetaProperty &property = write.target.property;
        const QString refused = qm::refusal(instance, property, property.read(&instance));
        if (!refused.isEmpty())
            throw Failure{kPrefix + QLatin1String(object.name) + QStringLiteral(": ") + refused};
    }
}

QList<QMetaProperty> readable(const CalcObject &object)
{
    QList<QMetaProperty> shown;
    const QMetaObject *meta = object.metaObject;
    for (int i = firstOwnProperty(); i < meta->propertyCount(); ++i)
        if (meta->property(i).isReadable())
            shown << meta->property(i);
    return shown;
}

QByteArray print(const QObject &instance, const Request &request)
{
    const QList<QMetaProperty> shown = request.selection.value_or(readable(*request.object));
    QStringList fields;
    for (const QMetaProperty &property : shown)
        fields << QStringLiteral("  ") + jsonString(QString::fromLatin1(property.name())) + QStringLiteral(": ")
                      + jsonValue(property.read(&instance));
    return (QStringLiteral("{\n") + fields.join(QStringLiteral(",\n")) + QStringLiteral("\n}\n")).toUtf8();
}

} // namespace calc
