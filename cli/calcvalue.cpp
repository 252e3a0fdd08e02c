// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/calcvalue.h"
#include "core/declared.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMetaEnum>
#include <QStringList>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace calc {

// ---------------------------------------------------------------- output

QString jsonString(const QString &text)
{
    // QJsonDocument escapes control characters and quotes exactly as JSON wants.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // A JSON document holds an array or an object at its top, so the text travels as the single
    // item of an array. Compact output puts exactly one bracket at each end and no line break, so
    // cutting one byte off both ends turns ["a"] into "a".
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

namespace {

// JSON has no literal for these values, so they go out as quoted words. parseReal reads the same
// words back, and listItems strips the quotes when they stand in a list.
QString nonFinite(double value)
{
    // NaN has to be tested first: its comparison with zero is false, so it would otherwise come
    // out as "-inf".
    if (std::isnan(value))
        return QStringLiteral("\"nan\"");
    return value > 0 ? QStringLiteral("\"inf\"") : QStringLiteral("\"-inf\"");
}

QString jsonDouble(double value)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    // Gives the fewest digits that read back as the same double, always with a decimal point
    // whatever the system's language.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The shortest text that reads back as the same float (not the widened double's
// digits), written without an exponent where a double would be.
QString jsonFloat(float value)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    // Tries one digit more each round until the text reads back as the same float. 0.1f widened to
    // double is 0.10000000149011612, but already the first round's "0.1" matches.
    for (int precision = 1; precision < 9; ++precision) {
        const QString text = QString::number(double(value), 'g', precision);
        // The text found is read as a double and printed again, which drops an exponent caused
        // only by the low precision: 100 matches at one digit as "1e+02" and leaves as 100.
        if (text.toFloat() == value)
            return jsonDouble(text.toDouble());
    }
    // Nine significant digits are enough to tell any two floats apart, so this last resort needs
    // no check.
    return jsonDouble(QString::number(double(value), 'g', 9).toDouble());
}

// Calls back into jsonValue for its items, so lists and table rows may nest. An empty list gives
// [].
QString jsonList(const QVariantList &list)
{
    QStringList items;
    for (const QVariant &item : list)
        items << jsonValue(item);
    return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
}

} // namespace

QString jsonValue(const QVariant &value)
{
    const int type = value.userType();
    // A figure that is neither (a risk point's pass or fail).
    if (!value.isValid() || type == QMetaType::Nullptr)
        return QStringLiteral("null");
    // The switch takes the types whose ids are constants. The typed lists get their ids from
    // qMetaTypeId and are compared one by one after it.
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
        // Unsigned types keep a branch of their own, because a value above the signed 64-bit
        // maximum would come out negative through toLongLong.
        return QString::number(value.toULongLong());
    case QMetaType::Float:
        return jsonFloat(value.toFloat());
    case QMetaType::Double:
        return jsonDouble(value.toDouble());
    case QMetaType::QString:
        return jsonString(value.toString());
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        // An unset date prints as null rather than as an empty text.
        return date.isValid() ? jsonString(date.toString(QStringLiteral("yyyy-MM-dd"))) : QStringLiteral("null");
    }
    case QMetaType::QColor: {
        const QColor colour = value.value<QColor>();
        // An opaque colour prints as #RRGGBB. Any other puts its alpha first, so red with alpha
        // 128 is #80FF0000.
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
    // An object is not expanded: it prints as the name of its actual class, which may be derived
    // from the property's declared one.
    if (QMetaType::typeFlags(type) & QMetaType::PointerToQObject) {
        const QObject *object = value.value<QObject *>();
        return object ? jsonString(QString::fromLatin1(object->metaObject()->className())) : QStringLiteral("null");
    }
    // Enums print as their number, a form that enumValue accepts again.
    if (QMetaType::typeFlags(type) & QMetaType::IsEnumeration)
        return QString::number(value.toLongLong());
    return jsonString(value.toString());
}

namespace {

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
    // The C locale keeps the decimal point fixed, so a command line means the same under every
    // system language.
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<QDate> parseDate(const QString &text)
{
    // An impossible day such as 2023-02-30 gives an invalid date and is refused, not moved to the
    // next month.
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// Lists are written as JSON arrays ("[5,4,3]") or comma-separated ("5,4,3").
QStringList listItems(const QString &text)
{
    QString t = text.trimmed();
    // The brackets are removed only as a pair; a lone one stays in its item and makes a number
    // fail to convert.
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        t = t.mid(1, t.size() - 2);
    // Splitting an empty text would give one empty item, so "" and "[]" are caught here and both
    // mean an empty list.
    if (t.trimmed().isEmpty())
        return {};
    // Splits at every comma, even one inside quotes. Texts that hold commas therefore depend on
    // convert trying them as JSON first.
    QStringList items = t.split(QLatin1Char(','));
    for (QString &item : items) {
        item = item.trimmed();
        // The length test keeps an item that is a single quote mark from counting as both its
        // opening and its closing one.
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
        // For a property named Rows this looks up the class info "Rows elements", whose value is
        // the name of a type.
        const int info = meta.indexOfClassInfo(QByteArray(property.name()).append(" elements").constData());
        if (info >= 0)
            return QMetaType::type(meta.classInfo(info).value());
    }
    // Tells convert that the property is not a list it can read. A QVariantList without a declared
    // element type ends here too, and its write is refused.
    return QMetaType::UnknownType;
}

// Must name the same types that convertScalar handles. A type missing here is reported as not
// writable, one missing there as a text of the wrong form.
bool isScalar(int type)
{
    return type == QMetaType::Bool || type == QMetaType::Int || type == QMetaType::Float || type == QMetaType::Double
           || type == QMetaType::QString || type == QMetaType::QDate;
}

// One value of `type`, or nothing when the text does not convert.
std::optional<QVariant> convertScalar(int type, const QString &text)
{
    // Only the exact lower-case words pass as a bool; "True" and "1" are refused.
    switch (type) {
    case QMetaType::Bool:
        if (text == QLatin1String("true"))
            return QVariant(true);
        if (text == QLatin1String("false"))
            return QVariant(false);
        return std::nullopt;
    case QMetaType::Int: {
        bool ok = false;
        // The conversion also fails for a number outside the range of int, so nothing wraps round.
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
        // Within the range a float takes the nearest value it can hold. Infinity and NaN pass the
        // size test above on purpose, as they were asked for by name.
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

// The entries a page lists for an enum property, indexed by entry: those the
// model declares (core/declared.h), read without building an object; or nothing.
QStringList enumLabels(const CalcObject &object, const QMetaProperty &property)
{
    if (const qm::Choices *choices = qm::declaredChoices(object.metaObject, property.name()))
        return qm::choiceLabels(*choices);
    return {};
}

// An enum value by number, enumerator name or the page's label, in any letter case.
int enumValue(const CalcObject &object, const QMetaProperty &property, const QString &text, bool *ok)
{
    // An integer wins over names and labels and is taken as it stands, without a check that the
    // enum has such a value.
    const int number = text.toInt(ok);
    if (*ok)
        return number;
    const QMetaEnum meta = property.enumerator();
    const QString wanted = text.trimmed();
    // Enumerator names come before the page's labels, so where a text fits both, the enumerator
    // decides.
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
            // The position in the list is not itself the enum's value; choiceValue translates it.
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
    // The zero is only a filler, as it may also be a real enum value. Callers have to look at ok.
    return 0;
}

} // namespace

QVariant convert(const CalcObject &object, const QMetaProperty &property, const QString &text)
{
    const QMetaObject &meta = *object.metaObject;
    const QString name = QString::fromLatin1(property.name());
    // Builds the failure without throwing it, so each use needs its own throw. All three texts go
    // to arg in one call, so a "%3" typed by the user is not replaced.
    auto bad = [&](const char *what) {
        return Failure{QStringLiteral("quillometry-calc: %1=%2 is not %3").arg(name, text, QLatin1String(what))};
    };
    if (property.isEnumType()) {
        bool ok = false;
        const int value = enumValue(object, property, text, &ok);
        if (!ok)
            throw bad("an enumerator name, list entry or integer");
        // The value is handed on as a plain int, which Qt accepts when writing an enum property.
        return QVariant(value);
    }
    const int type = property.userType();
    if (const int element = elementType(meta, property); element == QMetaType::QVariantMap) {
        // A table of rows, written as the tool prints one: a JSON array of objects.
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
        // Text that is not valid JSON gives a null document and is refused here as well. "[]"
        // passes and gives a table without rows.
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
        // [a, b] is not valid JSON and falls through to listItems, which yields a and b. A valid
        // array must hold strings only: [1,2] is refused, while 1,2 is read as two texts.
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
            // One bad item refuses the whole list, so no shortened list reaches the property.
            if (!value)
                throw bad(expected(element, true));
            items << *value;
        }
        // The items are repacked into the property's own list type; a QVariantList property takes
        // them as they are.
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
    // Reached by types that can be printed but not read, such as a colour or an object pointer.
    throw Failure{QStringLiteral("quillometry-calc: %1 cannot be written from the command line").arg(name)};
}

} // namespace calc
