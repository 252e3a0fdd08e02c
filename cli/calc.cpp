#include "cli/calc.h"
#include "cli/oneline.h"

#include <QColor>
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QStringList>

#include <cmath>
#include <limits>
#include <optional>

namespace {

QString usage()
{
    return QStringLiteral("usage: quillometry-calc OBJECT [Property=value ...] [--get P1,P2] | --list");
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
    case QMetaType::Double:
        return list ? "a list of numbers" : "a number";
    case QMetaType::QDate:
        return list ? "a list of dates (yyyy-MM-dd)" : "a date (yyyy-MM-dd)";
    default:
        return list ? "a list of texts" : "a text";
    }
}

QVariant convert(const QMetaObject &meta, const QMetaProperty &property, const QString &text)
{
    const QString name = QString::fromLatin1(property.name());
    auto bad = [&](const char *what) {
        return Failure{QStringLiteral("quillometry-calc: %1=%2 is not %3").arg(name, text, QLatin1String(what))};
    };
    if (property.isEnumType()) {
        bool ok = false;
        const int number = text.toInt(&ok);
        if (ok)
            return QVariant(number);
        const QMetaEnum meta = property.enumerator();
        const int value = meta.keyToValue(text.toLatin1().constData(), &ok);
        if (!ok)
            throw bad("an enumerator name or integer");
        return QVariant(value);
    }
    const int type = property.userType();
    if (const int element = elementType(meta, property); element != QMetaType::UnknownType) {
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
    if (isScalar(type)) {
        const auto value = convertScalar(type, text);
        if (!value)
            throw bad(expected(type, false));
        return *value;
    }
    throw Failure{QStringLiteral("quillometry-calc: %1 cannot be written from the command line").arg(name)};
}

// ---------------------------------------------------------------- parse, apply, print

struct Write
{
    QMetaProperty property;
    QVariant value;
};

// A command line, checked in full before any object exists, so a bad argument
// applies nothing.
struct Request
{
    const CalcObject *object = nullptr;
    QList<Write> writes;
    std::optional<QList<QMetaProperty>> selection; // --get; all readable properties without it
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

Request parse(const std::vector<CalcObject> &objects, const QStringList &args)
{
    Request request;
    for (const CalcObject &candidate : objects)
        if (args.first() == QLatin1String(candidate.name))
            request.object = &candidate;
    if (!request.object)
        throw Failure{QStringLiteral("quillometry-calc: unknown object '%1' (--list names them)").arg(args.first())};

    const QMetaObject *meta = request.object->metaObject;
    auto find = [&](const QString &name) {
        const int index = meta->indexOfProperty(name.toLatin1().constData());
        if (index < firstOwnProperty())
            throw Failure{QStringLiteral("quillometry-calc: %1 has no property '%2'").arg(args.first(), name)};
        return meta->property(index);
    };

    for (int i = 1; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--get") || arg.startsWith(QLatin1String("--get="))) {
            QString names;
            if (arg == QLatin1String("--get")) {
                if (++i >= args.size())
                    throw Failure{QStringLiteral("quillometry-calc: --get needs a list of properties")};
                names = args.at(i);
            } else {
                names = arg.mid(6);
            }
            QList<QMetaProperty> chosen = request.selection.value_or(QList<QMetaProperty>());
            for (const QString &name : names.split(QLatin1Char(','), Qt::SkipEmptyParts))
                chosen << find(name.trimmed());
            if (chosen.isEmpty())
                throw Failure{QStringLiteral("quillometry-calc: --get needs a list of properties")};
            request.selection = chosen;
            continue;
        }
        const int equals = arg.indexOf(QLatin1Char('='));
        if (equals <= 0)
            throw Failure{QStringLiteral("quillometry-calc: '%1' is not Property=value").arg(arg)};
        const QMetaProperty property = find(arg.left(equals));
        if (!property.isWritable())
            throw Failure{QStringLiteral("quillometry-calc: %1 is read-only").arg(QString::fromLatin1(property.name()))};
        request.writes << Write{property, convert(*meta, property, arg.mid(equals + 1))};
    }
    return request;
}

// Creates the object and applies the writes in order through its setters, so
// the same wiring runs as when a person uses the window.
std::unique_ptr<QObject> apply(const Request &request)
{
    std::unique_ptr<QObject> instance = request.object->create();
    for (const Write &write : request.writes) {
        if (!write.property.write(instance.get(), write.value))
            throw Failure{QStringLiteral("quillometry-calc: %1 could not be written")
                              .arg(QString::fromLatin1(write.property.name()))};
    }
    return instance;
}

QByteArray print(const QObject &instance, const Request &request)
{
    const QMetaObject *meta = request.object->metaObject;
    QList<QMetaProperty> shown;
    if (request.selection) {
        shown = *request.selection;
    } else {
        for (int i = firstOwnProperty(); i < meta->propertyCount(); ++i)
            if (meta->property(i).isReadable())
                shown << meta->property(i);
    }
    QStringList fields;
    for (const QMetaProperty &property : shown)
        fields << QStringLiteral("  ") + jsonString(QString::fromLatin1(property.name())) + QStringLiteral(": ")
                      + jsonValue(property.read(&instance));
    return (QStringLiteral("{\n") + fields.join(QStringLiteral(",\n")) + QStringLiteral("\n}\n")).toUtf8();
}

QByteArray run(const std::vector<CalcObject> &objects, const QStringList &args)
{
    if (args.isEmpty())
        throw Failure{usage()};
    if (args.first() == QLatin1String("--list")) {
        if (args.size() > 1)
            throw Failure{usage()};
        return listNames(objects);
    }
    const Request request = parse(objects, args);
    const std::unique_ptr<QObject> instance = apply(request);
    return print(*instance, request);
}

} // namespace

int runCalc(const std::vector<CalcObject> &objects, const QStringList &args, QByteArray *out, QByteArray *err)
{
    try {
        *out = run(objects, args);
        return 0;
    } catch (const Failure &failure) {
        *err = oneLine(failure.message).toUtf8() + '\n';
        return 2;
    }
}
