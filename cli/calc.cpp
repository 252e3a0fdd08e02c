// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/calc.h"
#include "cli/casefile.h"
#include "cli/csv.h"
#include "cli/listcolumns.h"
#include "cli/oneline.h"
#include "cli/personstream.h"
#include "cli/shard.h"
#include "cli/summary.h"
#include "core/declared.h"
#include "core/identity.h"
#include "core/property.h"
#include "core/regularfile.h"
#include "models/beir/beir.h"
#include "models/beir/populationtables.h"

#include <QBuffer>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <mutex>
#include <new>
#include <optional>
#include <thread>

namespace {

QString usage()
{
    return QStringLiteral("usage: quillometry-calc OBJECT [Property=value ...] [--get P1,P2] [--batch FILE "
                          "[--format csv|jsonl] [--shard K/N] [--threads N]] [--population DIR] [--save-case FILE] "
                          "| --case FILE [Property=value ...] [--get P1,P2] [--save-case FILE] | --list"
                          " | --merge OUT SHARD...");
}

struct Failure
{
    QString message;
};

// ---------------------------------------------------------------- output

QString jsonString(const QString &text)
{
    // QJsonDocument escapes control characters and quotes exactly as JSON wants.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString nonFinite(double value)
{
    if (std::isnan(value))
        return QStringLiteral("\"nan\"");
    return value > 0 ? QStringLiteral("\"inf\"") : QStringLiteral("\"-inf\"");
}

QString jsonDouble(double value)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The shortest text that reads back as the same float (not the widened double's
// digits), written without an exponent where a double would be.
QString jsonFloat(float value)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    for (int precision = 1; precision < 9; ++precision) {
        const QString text = QString::number(double(value), 'g', precision);
        if (text.toFloat() == value)
            return jsonDouble(text.toDouble());
    }
    return jsonDouble(QString::number(double(value), 'g', 9).toDouble());
}

QString jsonValue(const QVariant &value);

QString jsonList(const QVariantList &list)
{
    QStringList items;
    for (const QVariant &item : list)
        items << jsonValue(item);
    return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString jsonValue(const QVariant &value)
{
    const int type = value.userType();
    // A figure that is neither (a risk point's pass or fail).
    if (!value.isValid() || type == QMetaType::Nullptr)
        return QStringLiteral("null");
    switch (type) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QString::number(value.toULongLong());
    case QMetaType::Float:
        return jsonFloat(value.toFloat());
    case QMetaType::Double:
        return jsonDouble(value.toDouble());
    case QMetaType::QString:
        return jsonString(value.toString());
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        return date.isValid() ? jsonString(date.toString(QStringLiteral("yyyy-MM-dd"))) : QStringLiteral("null");
    }
    case QMetaType::QColor: {
        const QColor colour = value.value<QColor>();
        return jsonString(colour.name(colour.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb).toUpper());
    }
    case QMetaType::QVariantList:
        return jsonList(value.toList());
    case QMetaType::QStringList: {
        QVariantList list;
        for (const QString &s : value.toStringList())
            list << s;
        return jsonList(list);
    }
    case QMetaType::QVariantMap: {
        // A table row: its fields by name, in name order.
        const QVariantMap map = value.toMap();
        QStringList fields;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            fields << jsonString(it.key()) + QLatin1Char(':') + jsonValue(it.value());
        return QLatin1Char('{') + fields.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    default:
        break;
    }
    if (type == qMetaTypeId<QList<int>>()) {
        QVariantList list;
        for (int i : value.value<QList<int>>())
            list << i;
        return jsonList(list);
    }
    if (type == qMetaTypeId<QList<qreal>>()) {
        QVariantList list;
        for (qreal d : value.value<QList<qreal>>())
            list << d;
        return jsonList(list);
    }
    if (QMetaType::typeFlags(type) & QMetaType::PointerToQObject) {
        const QObject *object = value.value<QObject *>();
        return object ? jsonString(QString::fromLatin1(object->metaObject()->className())) : QStringLiteral("null");
    }
    if (QMetaType::typeFlags(type) & QMetaType::IsEnumeration)
        return QString::number(value.toLongLong());
    return jsonString(value.toString());
}

// ---------------------------------------------------------------- input

std::optional<double> parseReal(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("nan"))
        return std::numeric_limits<double>::quiet_NaN();
    if (t == QLatin1String("inf") || t == QLatin1String("+inf"))
        return std::numeric_limits<double>::infinity();
    if (t == QLatin1String("-inf"))
        return -std::numeric_limits<double>::infinity();
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<QDate> parseDate(const QString &text)
{
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// Lists are written as JSON arrays ("[5,4,3]") or comma-separated ("5,4,3").
QStringList listItems(const QString &text)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        t = t.mid(1, t.size() - 2);
    if (t.trimmed().isEmpty())
        return {};
    QStringList items = t.split(QLatin1Char(','));
    for (QString &item : items) {
        item = item.trimmed();
        if (item.size() >= 2 && item.startsWith(QLatin1Char('"')) && item.endsWith(QLatin1Char('"')))
            item = item.mid(1, item.size() - 2);
    }
    return items;
}

// A list property's element type: fixed for QList<int> and QList<qreal>; a
// QVariantList declares its own with Q_CLASSINFO("<Property> elements", "<Type>").
int elementType(const QMetaObject &meta, const QMetaProperty &property)
{
    const int type = property.userType();
    if (type == qMetaTypeId<QList<int>>())
        return QMetaType::Int;
    if (type == qMetaTypeId<QList<qreal>>())
        return QMetaType::Double;
    if (type == QMetaType::QStringList)
        return QMetaType::QString;
    if (type == QMetaType::QVariantList) {
        const int info = meta.indexOfClassInfo(QByteArray(property.name()).append(" elements").constData());
        if (info >= 0)
            return QMetaType::type(meta.classInfo(info).value());
    }
    return QMetaType::UnknownType;
}

bool isScalar(int type)
{
    return type == QMetaType::Bool || type == QMetaType::Int || type == QMetaType::Float || type == QMetaType::Double
           || type == QMetaType::QString || type == QMetaType::QDate;
}

// One value of `type`, or nothing when the text does not convert.
std::optional<QVariant> convertScalar(int type, const QString &text)
{
    switch (type) {
    case QMetaType::Bool:
        if (text == QLatin1String("true"))
            return QVariant(true);
        if (text == QLatin1String("false"))
            return QVariant(false);
        return std::nullopt;
    case QMetaType::Int: {
        bool ok = false;
        const int value = text.toInt(&ok);
        return ok ? std::optional<QVariant>(QVariant(value)) : std::nullopt;
    }
    case QMetaType::Float:
    case QMetaType::Double: {
        const auto value = parseReal(text);
        if (!value)
            return std::nullopt;
        // A finite number beyond what a float holds would become inf unseen.
        if (type == QMetaType::Float && std::isfinite(*value)
            && std::fabs(*value) > double(std::numeric_limits<float>::max()))
            return std::nullopt;
        return type == QMetaType::Float ? QVariant(float(*value)) : QVariant(*value);
    }
    case QMetaType::QString:
        return QVariant(text);
    case QMetaType::QDate: {
        const auto date = parseDate(text);
        return date ? std::optional<QVariant>(QVariant(*date)) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// What a value of `type` must look like, for the error line.
const char *expected(int type, bool list)
{
    switch (type) {
    case QMetaType::Bool:
        return list ? "a list of true or false" : "true or false";
    case QMetaType::Int:
        return list ? "a list of integers" : "an integer";
    case QMetaType::Float:
        return list ? "a list of numbers" : "a number (at most 3.4e38 in size)";
    case QMetaType::Double:
        return list ? "a list of numbers" : "a number";
    case QMetaType::QDate:
        return list ? "a list of dates (yyyy-MM-dd)" : "a date (yyyy-MM-dd)";
    default:
        return list ? "a list of texts" : "a text";
    }
}

// The entries a page lists for an enum property, indexed by value: those the
// model declares, else the object's get<Name>Model() ("StageCombo" lists
// getStageModel()), or nothing.
QStringList enumLabels(const CalcObject &object, const QMetaProperty &property)
{
    if (const qm::Choices *choices = qm::declaredChoices(object.metaObject, property.name()))
        return qm::choiceLabels(*choices);
    QByteArray stem = property.name();
    if (stem.endsWith("Combo"))
        stem.chop(5);
    const QByteArray method = "get" + stem + "Model()";
    if (object.metaObject->indexOfMethod(method.constData()) < 0)
        return {};
    // Read once per list: a batch may name entries in every row. Rows are read
    // on one thread.
    static QHash<QByteArray, QStringList> known;
    const QByteArray key = QByteArray(object.name) + '.' + method;
    if (const auto found = known.constFind(key); found != known.constEnd())
        return *found;
    const std::unique_ptr<QObject> instance = object.create();
    QStringList labels;
    QMetaObject::invokeMethod(instance.get(), QByteArray("get" + stem + "Model").constData(), Qt::DirectConnection,
                              Q_RETURN_ARG(QStringList, labels));
    known.insert(key, labels);
    return labels;
}

// An enum value by number, enumerator name or the page's label, in any letter case.
int enumValue(const CalcObject &object, const QMetaProperty &property, const QString &text, bool *ok)
{
    const int number = text.toInt(ok);
    if (*ok)
        return number;
    const QMetaEnum meta = property.enumerator();
    const QString wanted = text.trimmed();
    for (int i = 0; i < meta.keyCount(); ++i)
        if (wanted.compare(QLatin1String(meta.key(i)), Qt::CaseInsensitive) == 0) {
            *ok = true;
            return meta.value(i);
        }
    const QStringList labels = enumLabels(object, property);
    const qm::Choices *choices = qm::declaredChoices(object.metaObject, property.name());
    for (int i = 0; i < labels.size(); ++i)
        if (wanted.compare(labels.at(i), Qt::CaseInsensitive) == 0) {
            *ok = true;
            return choices ? qm::choiceValue(*choices, i) : i;
        }
    // An entry with a unit is also named without it ("Age" for "Age [y]").
    if (choices)
        for (int i = 0; i < choices->entries.size(); ++i)
            if (!choices->entries.at(i).unit.isEmpty()
                && wanted.compare(choices->entries.at(i).label, Qt::CaseInsensitive) == 0) {
                *ok = true;
                return qm::choiceValue(*choices, i);
            }
    *ok = false;
    return 0;
}

QVariant convert(const CalcObject &object, const QMetaProperty &property, const QString &text)
{
    const QMetaObject &meta = *object.metaObject;
    const QString name = QString::fromLatin1(property.name());
    auto bad = [&](const char *what) {
        return Failure{QStringLiteral("quillometry-calc: %1=%2 is not %3").arg(name, text, QLatin1String(what))};
    };
    if (property.isEnumType()) {
        bool ok = false;
        const int value = enumValue(object, property, text, &ok);
        if (!ok)
            throw bad("an enumerator name, list entry or integer");
        return QVariant(value);
    }
    const int type = property.userType();
    if (const int element = elementType(meta, property); element == QMetaType::QVariantMap) {
        // A table of rows, written as the tool prints one: a JSON array of objects.
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
        if (!document.isArray())
            throw bad("a JSON array of objects");
        QVariantList rows;
        for (const QJsonValue &row : document.array()) {
            if (!row.isObject())
                throw bad("a JSON array of objects");
            rows << row.toObject().toVariantMap();
        }
        return rows;
    } else if (type == QMetaType::QStringList) {
        // Texts (paths) as a JSON array of strings, which may hold commas, or
        // comma-separated.
        const QJsonDocument document = QJsonDocument::fromJson(text.trimmed().toUtf8());
        QStringList list;
        if (document.isArray()) {
            for (const QJsonValue &item : document.array()) {
                if (!item.isString())
                    throw bad(expected(QMetaType::QString, true));
                list << item.toString();
            }
            return list;
        }
        return listItems(text);
    } else if (element != QMetaType::UnknownType) {
        QVariantList items;
        for (const QString &item : listItems(text)) {
            const auto value = convertScalar(element, item);
            if (!value)
                throw bad(expected(element, true));
            items << *value;
        }
        if (type == qMetaTypeId<QList<int>>()) {
            QList<int> list;
            for (const QVariant &item : items)
                list << item.toInt();
            return QVariant::fromValue(list);
        }
        if (type == qMetaTypeId<QList<qreal>>()) {
            QList<qreal> list;
            for (const QVariant &item : items)
                list << item.toDouble();
            return QVariant::fromValue(list);
        }
        return items;
    }
    // An empty date is no date, as the output writes an unset one.
    if (type == QMetaType::QDate && text.trimmed().isEmpty())
        return QVariant(QDate());
    if (isScalar(type)) {
        const auto value = convertScalar(type, text);
        if (!value)
            throw bad(expected(type, false));
        return *value;
    }
    throw Failure{QStringLiteral("quillometry-calc: %1 cannot be written from the command line").arg(name)};
}

// ---------------------------------------------------------------- parse, apply, print

const QString kPrefix = QStringLiteral("quillometry-calc: ");

// What a write or a batch column writes to: a property, or a page's choice.
struct Target
{
    QMetaProperty property;
    const CalcChoice *choice = nullptr;
    QString name;
};

struct Write
{
    Target target;
    QVariant value; // for a property
    int index = -1; // for a choice: the entry chosen
};

enum class Format { Csv, Jsonl };

// A command line, checked in full before any object exists, so a bad argument
// applies nothing.
struct Request
{
    const CalcObject *object = nullptr;
    QList<Write> writes;
    std::optional<QList<QMetaProperty>> selection; // --get; all readable properties without it
    std::optional<QString> batch;                  // --batch FILE
    Format format = Format::Csv;
    std::optional<QString> population; // --population DIR
    std::optional<shard::Split> shard;  // --shard K/N
    QStringList options;               // the command line but --shard and --threads: what a shard records
    int threads = 0;                   // --threads N; 0: the CPUs the process may use
    std::optional<QString> summary;    // --summary FILE
    QString group, realisation;        // --group COLUMN, --realisation COLUMN
};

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

QMetaProperty findProperty(const CalcObject &object, const QString &name)
{
    const QMetaObject *meta = object.metaObject;
    const int index = meta->indexOfProperty(name.toLatin1().constData());
    // Latin-1 conversion maps unknown characters to '?': never a property name either.
    if (index < firstOwnProperty())
        throw Failure{kPrefix + QStringLiteral("%1 has no property '%2'").arg(QLatin1String(object.name), name)};
    return meta->property(index);
}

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

Request parse(const std::vector<CalcObject> &objects, const QStringList &args)
{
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

// Holds the models' error lines while it lives; prints them when it ends
// normally, drops them when a refusal is thrown through it.
class HeldErrorLines
{
public:
    HeldErrorLines() : m_previous(qm::errorSink())
    {
        lines().clear();
        qm::errorSink() = [](const char *text) { lines() << QByteArray(text); };
    }
    ~HeldErrorLines()
    {
        qm::errorSink() = m_previous;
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
