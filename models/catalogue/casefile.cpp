// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/catalogue/casefile.h"

#include "core/declared.h"
#include "core/identity.h"
#include "core/property.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qm {

namespace {

// Turns a calculator object into a JSON case file and back. Writing runs from saveCase through
// caseJson, which orders the inputs by what InputHistory recorded, so a history has to be attached
// before the inputs change. Reading runs from readCase through parseCase, which matches the
// entries with the registered class, and then applyCase replays the values in file order;
// checkedOnScratch does that on a fresh object first. propertyJson and propertyValue are the two
// halves of one value encoding and must be changed together. Files are compared by checksum and
// reported as warnings, not refused.
const QString kProgram = QStringLiteral(QM_APPLICATION_NAME);

// The case fields, in the order the report prints them.
const char *const kCaseFieldKeys[] = {"patient", "birthDate", "physician", "comment"};

// ---------------------------------------------------------------- values as JSON

int elementTypeOf(const QMetaProperty &property)
{
    // A QVariantList does not say what its items are, so the class states it in a class info named
    // after the property, followed by " elements". The value is a type name: "QDate" there makes
    // propertyValue read the items as dates. Without such an entry, or with a name Qt does not
    // know, the result is UnknownType and the items are taken as the JSON gives them.
    const QMetaObject *meta = property.enclosingMetaObject();
    if (!meta)
        return QMetaType::UnknownType;
    const int info = meta->indexOfClassInfo(QByteArray(property.name()).append(" elements").constData());
    return info >= 0 ? QMetaType::type(meta->classInfo(info).value()) : QMetaType::UnknownType;
}

// Decides through caseInputs which properties a case holds at all. A type added here also needs a
// branch in propertyValue, or cases would be written that are then refused on reading.
// Enumerations are tested first because their type ids are not among the cases of the switch.
bool supported(const QMetaProperty &property)
{
    if (property.isEnumType())
        return true;
    const int type = property.userType();
    switch (type) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QDate:
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
        return true;
    default:
        // These two list types get their ids when the program runs, so they cannot be case labels
        // and are compared here.
        return type == qMetaTypeId<QList<int>>() || type == qMetaTypeId<QList<qreal>>();
    }
}

// JSON has no NaN and no infinity, so these are written as the texts "nan", "inf" and "-inf".
// realOf turns the same four texts, with "-0", back into numbers; a spelling changed here must be
// changed there too.
QJsonValue realJson(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    // JSON numbers lose the sign of a zero, which a formula may divide by.
    if (value == 0 && std::signbit(value))
        return QStringLiteral("-0");
    return value;
}

// The shortest decimal that reads back as the same float, so 2.1 is written
// "2.1", not the widened double's digits.
QJsonValue floatJson(float value)
{
    // Zero is sent along with the values that are not finite because realJson is what keeps the
    // sign of a negative zero.
    if (!std::isfinite(value) || value == 0)
        return realJson(double(value));
    // Tries one significant digit, then two, and so on. For 2.1f the first try gives "2", which
    // reads back as another float; the second gives "2.1", which reads back as the same one, so
    // 2.1 is stored and not 2.0999999046. Nine digits are enough to identify any float, so the
    // loop finds a match at the latest there.
    for (int precision = 1; precision < 10; ++precision) {
        const QString text = QString::number(double(value), 'g', precision);
        if (text.toFloat() == value)
            return text.toDouble();
    }
    return double(value);
}

// Encodes by the type the variant really holds, which is why float and double have separate cases:
// a float that had been widened to double would be written with all its extra digits. Maps and
// lists call this function again for their items, so a list of maps of dates is encoded to the
// bottom.
QJsonValue variantJson(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::Float:
        return floatJson(value.toFloat());
    case QMetaType::Double:
        return realJson(value.toDouble());
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        // An unset date becomes null. dateOf reads null back as an invalid QDate, so a date left
        // empty survives saving and opening.
        return date.isValid() ? QJsonValue(date.toString(Qt::ISODate)) : QJsonValue();
    }
    case QMetaType::QVariantMap: {
        QJsonObject object;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            object.insert(it.key(), variantJson(it.value()));
        return object;
    }
    case QMetaType::QVariantList: {
        QJsonArray array;
        for (const QVariant &item : value.toList())
            array.append(variantJson(item));
        return array;
    }
    default:
        break;
    }
    if (value.userType() == qMetaTypeId<QList<int>>()) {
        QJsonArray array;
        for (int item : value.value<QList<int>>())
            array.append(item);
        return array;
    }
    if (value.userType() == qMetaTypeId<QList<qreal>>()) {
        QJsonArray array;
        for (qreal item : value.value<QList<qreal>>())
            array.append(realJson(item));
        return array;
    }
    // A pointer to an object has no meaning outside the running program, so null is written for
    // one nested in a list or map.
    if (QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject)
        return QJsonValue();
    // What is left, such as bool, int, QString and QStringList, has a direct JSON form that Qt
    // supplies.
    return QJsonValue::fromVariant(value);
}

// Enumerations are written by name, so Grade::HIGH is stored as "HIGH" and a case still opens if
// the enumerators are renumbered. Renaming one, however, makes older cases with that name
// unreadable.
QJsonValue propertyJson(const QMetaProperty &property, const QVariant &value)
{
    if (property.isEnumType()) {
        const int number = value.toInt();
        // A value that matches no enumerator has no name; its number is written, and propertyValue
        // accepts a number for that reason.
        if (const char *key = property.enumerator().valueToKey(number))
            return QString::fromLatin1(key);
        return number;
    }
    return variantJson(value);
}

std::optional<double> realOf(const QJsonValue &json)
{
    if (json.isDouble())
        return json.toDouble();
    // toString() gives an empty text for any JSON value that is not a string, so null, true, a
    // list or an object matches none of the four names and ends as no value.
    const QString text = json.toString();
    if (text == QLatin1String("nan"))
        return std::numeric_limits<double>::quiet_NaN();
    if (text == QLatin1String("inf"))
        return std::numeric_limits<double>::infinity();
    if (text == QLatin1String("-inf"))
        return -std::numeric_limits<double>::infinity();
    if (text == QLatin1String("-0"))
        return -0.0;
    return std::nullopt;
}

std::optional<int> intOf(const QJsonValue &json)
{
    if (!json.isDouble())
        return std::nullopt;
    const double number = json.toDouble();
    // JSON numbers arrive as doubles. 3.0 passes as 3, while 3.5 fails the floor test and 1e10 the
    // range test. The range has to be tested before the cast, because converting a double outside
    // the range of int is undefined.
    if (number != std::floor(number) || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(number);
}

std::optional<QDate> dateOf(const QJsonValue &json)
{
    // An invalid QDate inside the optional means "no date was set" and is a proper value. An empty
    // optional means the text could not be read as a date and leads to a refusal.
    if (json.isNull())
        return QDate();
    const QDate date = QDate::fromString(json.toString(), Qt::ISODate);
    if (!json.isString() || !date.isValid())
        return std::nullopt;
    return date;
}

// The value of `property` a JSON value gives, or why it gives none.
std::optional<QVariant> propertyValue(const QMetaProperty &property, const QJsonValue &json, QString *why)
{
    // The texts complete the sentence "<value> is ..." that parseCase builds, which is why they
    // begin with "not" or "of". The pointer must not be null, as a failure writes through it.
    auto fail = [why](const char *expected) {
        *why = QString::fromLatin1(expected);
        return std::nullopt;
    };
    if (property.isEnumType()) {
        const QMetaEnum meta = property.enumerator();
        if (json.isString()) {
            bool ok = false;
            // keyToValue reports an unknown name through the flag. Its return value alone would
            // not do, since -1 may also be a real enumerator.
            const int value = meta.keyToValue(json.toString().toLatin1().constData(), &ok);
            if (!ok) {
                QStringList names;
                for (int i = 0; i < meta.keyCount(); ++i)
                    names << QString::fromLatin1(meta.key(i));
                *why = QStringLiteral("not one of %1").arg(names.join(QStringLiteral(", ")));
                return std::nullopt;
            }
            return QVariant(value);
        }
        if (const auto number = intOf(json))
            return QVariant(*number);
        return fail("not an enumerator name");
    }
    const int type = property.userType();
    switch (type) {
    case QMetaType::Bool:
        if (!json.isBool())
            return fail("not true or false");
        return QVariant(json.toBool());
    case QMetaType::Int:
        if (const auto number = intOf(json))
            return QVariant(*number);
        return fail("not an integer");
    case QMetaType::Float:
    case QMetaType::Double: {
        const auto number = realOf(json);
        if (!number)
            return fail("not a number");
        // The variant has to carry the property's own type. variantJson looks at that type to
        // choose the short decimal form, so a float held as a double would be quoted in messages
        // with the digits of the widened number.
        return type == QMetaType::Float ? QVariant(float(*number)) : QVariant(*number);
    }
    case QMetaType::QString:
        if (!json.isString())
            return fail("not a text");
        return QVariant(json.toString());
    case QMetaType::QDate:
        if (const auto date = dateOf(json))
            return QVariant(*date);
        return fail("not a date (yyyy-MM-dd)");
    case QMetaType::QStringList: {
        if (!json.isArray())
            return fail("not a list of texts");
        QStringList list;
        for (const QJsonValue &item : json.toArray()) {
            if (!item.isString())
                return fail("not a list of texts");
            list << item.toString();
        }
        return QVariant(list);
    }
    case QMetaType::QVariantList: {
        if (!json.isArray())
            return fail("not a list");
        // The declared item type picks one of three readings. Dates and objects are checked item
        // by item, and one bad item refuses the whole list; with any other item type the JSON
        // values are taken as Qt converts them, so their numbers may come back as doubles.
        const int element = elementTypeOf(property);
        QVariantList list;
        for (const QJsonValue &item : json.toArray()) {
            if (element == QMetaType::QDate) {
                const auto date = dateOf(item);
                if (!date)
                    return fail("not a list of dates (yyyy-MM-dd)");
                list << *date;
            } else if (element == QMetaType::QVariantMap) {
                if (!item.isObject())
                    return fail("not a list of objects");
                list << item.toObject().toVariantMap();
            } else {
                list << item.toVariant();
            }
        }
        return QVariant(list);
    }
    default:
        break;
    }
    // Both number lists share one loop, with just one of the two result lists being filled. Real
    // items may be the texts "nan" or "inf", as realJson writes them; whole-number items may not.
    if (type == qMetaTypeId<QList<int>>() || type == qMetaTypeId<QList<qreal>>()) {
        const bool whole = type == qMetaTypeId<QList<int>>();
        if (!json.isArray())
            return fail(whole ? "not a list of integers" : "not a list of numbers");
        QList<int> ints;
        QList<qreal> reals;
        for (const QJsonValue &item : json.toArray()) {
            if (whole) {
                const auto number = intOf(item);
                if (!number)
                    return fail("not a list of integers");
                ints << *number;
            } else {
                const auto number = realOf(item);
                if (!number)
                    return fail("not a list of numbers");
                reals << *number;
            }
        }
        return whole ? QVariant::fromValue(ints) : QVariant::fromValue(reals);
    }
    // Reached when supported() admits a type that has no branch above.
    return fail("of a kind a case cannot hold");
}

// Tells whether the model holds the value the case asks for. applyCase relies on it three times:
// to see if a write would change nothing, to see if another write replaced a value, and to check
// what the model kept.
bool sameInput(const QMetaProperty &property, const QVariant &a, const QVariant &b)
{
    if (property.isEnumType())
        return a.toInt() == b.toInt();
    const int type = property.userType();
    if (type == QMetaType::Float || type == QMetaType::Double) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        // NaN differs from itself in C++. Without the second test an input holding NaN would be
        // written again in each pass of applyCase and then refused as not kept.
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    // Other types are compared in the form the file would hold, so two values count as equal when
    // they would be saved alike. In a list of reals this treats NaN as equal to NaN, but 0 and -0
    // as different.
    return propertyJson(property, a) == propertyJson(property, b);
}

// Another value of the property's type, near `value`; invalid where none is
// taken (texts, lists and paths, whose routines read files or look names up).
QVariant nudged(const QMetaProperty &property, const QVariant &value)
{
    // applyCase writes this value first so that the real one then counts as a change. For an
    // enumeration it is the first enumerator with another value; one with a single value has no
    // alternative, and the caller then skips the step.
    if (property.isEnumType()) {
        const QMetaEnum meta = property.enumerator();
        for (int i = 0; i < meta.keyCount(); ++i)
            if (meta.value(i) != value.toInt())
                return meta.value(i);
        return QVariant();
    }
    switch (property.userType()) {
    case QMetaType::Bool:
        return !value.toBool();
    case QMetaType::Int:
        // The largest int steps down, since adding 1 to it would overflow.
        return value.toInt() < std::numeric_limits<int>::max() ? value.toInt() + 1 : value.toInt() - 1;
    case QMetaType::Float:
        // Adding 1 to NaN or infinity would not give a different finite value, so 0 is used for
        // these.
        return std::isfinite(value.toFloat()) ? QVariant(value.toFloat() + 1.0f) : QVariant(0.0f);
    case QMetaType::Double:
        return std::isfinite(value.toDouble()) ? QVariant(value.toDouble() + 1.0) : QVariant(0.0);
    case QMetaType::QDate:
        return value.toDate().isValid() ? QVariant(value.toDate().addDays(1)) : QVariant();
    default:
        return QVariant();
    }
}

// Whether two recorded values are the same figure: numbers by value (a zero's
// sign aside, NaN equal to NaN), lists and tables entry by entry.
bool sameJson(const QJsonValue &a, const QJsonValue &b)
{
    // Texts go through realOf as well, so that "nan" and "-0" are compared as numbers. An ordinary
    // text such as "HIGH" gives no number and falls through to the plain comparison at the end.
    const std::optional<double> x = a.isDouble() || a.isString() ? realOf(a) : std::nullopt;
    const std::optional<double> y = b.isDouble() || b.isString() ? realOf(b) : std::nullopt;
    if (x && y)
        return *x == *y || (std::isnan(*x) && std::isnan(*y));
    if (a.isArray() && b.isArray()) {
        const QJsonArray p = a.toArray();
        const QJsonArray q = b.toArray();
        if (p.size() != q.size())
            return false;
        for (int i = 0; i < p.size(); ++i)
            if (!sameJson(p.at(i), q.at(i)))
                return false;
        return true;
    }
    if (a.isObject() && b.isObject()) {
        const QJsonObject p = a.toObject();
        const QJsonObject q = b.toObject();
        // QJsonObject returns its keys sorted, so this compares the sets of names whatever order
        // the file had them in. Once they agree, looking up each key of one object in the other
        // cannot miss.
        if (p.keys() != q.keys())
            return false;
        for (auto it = p.constBegin(); it != p.constEnd(); ++it)
            if (!sameJson(it.value(), q.value(it.key())))
                return false;
        return true;
    }
    return a == b;
}

QString jsonText(const QJsonValue &value)
{
    // QJsonDocument takes a list or an object, not a single value, so the value is wrapped in a
    // list of one and the two brackets are cut off again: ["a"] becomes "a" with its quotes.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// A text of the file, as a refusal quotes it: in JSON's quotes and escapes, so a
// newline or a control character in it cannot break the message's one line;
// a long one cut.
QString quotedText(const QString &text)
{
    constexpr int kLongest = 64;
    return jsonText(QJsonValue(text.size() > kLongest ? text.left(kLongest) + QStringLiteral("\u2026") : text));
}

// A path of the file on one line: its control characters escaped.
QString oneLine(const QString &text)
{
    QString out;
    for (const QChar c : text)
        out += c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator
                   ? QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))
                   : QString(c);
    return out;
}

QString fileName(const QString &path)
{
    // A path that ends in a slash has no last part; the whole path is then shown so that a message
    // still names something.
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

QStringList pathsOf(const QMetaProperty &property, const QVariant &value)
{
    QStringList paths = property.userType() == QMetaType::QStringList ? value.toStringList()
                                                                       : QStringList{value.toString()};
    // An input left empty names no file, so it must not appear in the list as one that is missing.
    paths.removeAll(QString());
    return paths;
}

// The files a model's figures read beyond its inputs, by name: getDataFiles().
QList<QPair<QString, QString>> dataFiles(const QObject &model)
{
    QList<QPair<QString, QString>> files;
    // Models without this method read no extra files and need not declare anything. The signature
    // is looked up as text, so the method must be known to the meta-object, as a slot or an
    // invokable method.
    if (model.metaObject()->indexOfMethod("getDataFiles()") < 0)
        return files;
    QVariantList list;
    // The call needs a non-const object although the model is received as const, so the method
    // itself must not change the model. A direct connection runs it at once, which makes the list
    // available on the next line. Its declared return type has to be QVariantList for the call to
    // succeed.
    QMetaObject::invokeMethod(const_cast<QObject *>(&model), "getDataFiles", Qt::DirectConnection,
                              Q_RETURN_ARG(QVariantList, list));
    for (const QVariant &entry : list) {
        const QVariantMap map = entry.toMap();
        files.append({map.value(QStringLiteral("name")).toString(), map.value(QStringLiteral("path")).toString()});
    }
    return files;
}

} // namespace

// ---------------------------------------------------------------- history

InputHistory::InputHistory(QObject *model) : QObject(model)
{
    // of() searches for this name, so the two literals must stay equal; otherwise attach() would
    // create a second history on each call. The model is the parent, so the history is deleted
    // along with it.
    setObjectName(QStringLiteral("qm_inputHistory"));
    const QMetaObject *meta = model->metaObject();
    const int slot = staticMetaObject.indexOfSlot("noteChange()");
    // Listens to the change signals of the inputs that a case holds. The connection is direct so
    // that changes are recorded in the order the signals are emitted. An input without a change
    // signal stays unknown to the history and is saved as one not changed.
    for (const QMetaProperty &property : caseInputs(*meta))
        if (property.hasNotifySignal())
            QMetaObject::connect(model, property.notifySignalIndex(), this, slot, Qt::DirectConnection);
}

// May be called repeatedly for the same model: an existing history is returned and keeps what it
// has recorded. A null model gives null. The caller does not own the result and must not use it
// after the model is gone.
InputHistory *InputHistory::attach(QObject *model)
{
    if (!model)
        return nullptr;
    if (InputHistory *known = of(model))
        return known;
    return new InputHistory(model);
}

InputHistory *InputHistory::of(const QObject *model)
{
    // Searches direct children only, so a history attached to an object nested inside the model is
    // not mistaken for the model's own.
    return model ? model->findChild<InputHistory *>(QStringLiteral("qm_inputHistory"), Qt::FindDirectChildrenOnly)
                 : nullptr;
}

// Works out which input changed from the signal that called it, so it has to be reached through a
// connection. In a plain call there is no sender and nothing is recorded.
void InputHistory::noteChange()
{
    const QObject *model = sender();
    const int signal = senderSignalIndex();
    if (!model)
        return;
    const QMetaObject *meta = model->metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // The first property with this signal is taken and the search ends there. Each input
        // therefore needs a change signal of its own: a later property sharing one would be
        // recorded under the earlier one's name.
        if (property.notifySignalIndex() != signal)
            continue;
        const QString name = QString::fromLatin1(property.name());
        // Removing the name before appending it keeps it in the list once, at the place of its
        // latest change. The changes Age, Diameter, Age leave the order Diameter, Age.
        m_order.removeOne(name);
        m_order << name;
        // Inputs that concern the view are put in the order, and so are replayed, but do not raise
        // the revision or emit changed().
        if (!isViewInput(property.name())) {
            ++m_revision;
            emit changed();
        }
        return;
    }
}

// ---------------------------------------------------------------- what a case holds

bool isViewInput(const char *name)
{
    // Compared by exact name in whatever class the property belongs to, so a new model input given
    // one of these names would stop counting as a change to the case.
    static const QSet<QByteArray> names{"Width", "StepSize", "TargetWidth", "TargetStepSize"};
    return names.contains(QByteArray(name));
}

// The one definition of a case's inputs: the history listens to them, caseJson writes them and
// parseCase accepts no others. They come in declaration order, starting after QObject's own
// properties so that objectName is left out. Results, read-only properties and unsupported types
// are skipped.
QList<QMetaProperty> caseInputs(const QMetaObject &meta)
{
    QList<QMetaProperty> inputs;
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (property.isWritable() && !isResult(property) && supported(property))
            inputs << property;
    }
    return inputs;
}

bool isPathInput(const QMetaProperty &property)
{
    const QMetaObject *meta = property.enclosingMetaObject();
    const int type = property.userType();
    // A text counts as a path when the class has a class info named after the property, followed
    // by " path"; its value is not looked at. A path input without that entry is still saved as
    // text, but gets no checksum and no warning.
    return meta && (type == QMetaType::QString || type == QMetaType::QStringList)
           && meta->indexOfClassInfo(QByteArray(property.name()).append(" path").constData()) >= 0;
}

// Matches by the address of the meta-object, so an object of a subclass is not taken for the
// registered class. Entries not marked for the catalogue are passed over, which makes saveCase
// refuse their objects.
const Registered *registeredCalculator(const QMetaObject &meta)
{
    for (const Registered &entry : registry())
        if (entry.catalogue && entry.metaObject == &meta)
            return &entry;
    return nullptr;
}

// The reading side has just the name from the file, compared exactly. Changing a calculator's tool
// name therefore makes cases saved under the old one unreadable.
const Registered *registeredCalculator(const QString &toolName)
{
    for (const Registered &entry : registry())
        if (entry.catalogue && entry.toolName() == toolName)
            return &entry;
    return nullptr;
}

// Gives the SHA-256 in lower-case hex, or an empty text when the file is absent, not a regular
// file or cannot be read. parseCase takes an empty text to mean missing. The file is hashed as a
// stream, so a large one is not held in memory.
QString fileChecksum(const QString &path)
{
    // A regular file only: a device or a pipe would be read for ever.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

QStringList Case::fileWarnings() const
{
    QStringList lines;
    for (const CaseFile &file : files) {
        // One line per file at most: a note is the most specific and wins over missing, which wins
        // over changed. A folder given as a path, for example, is both noted and missing, and only
        // its note is shown.
        if (!file.note.isEmpty())
            lines << file.note;
        else if (file.missing)
            lines << QStringLiteral("%1 (%2) is missing").arg(oneLine(file.path), oneLine(file.input));
        else if (file.changed)
            lines << QStringLiteral("%1 (%2) has changed since the case was saved").arg(oneLine(file.path), oneLine(file.input));
    }
    return lines;
}

// ---------------------------------------------------------------- writing

QByteArray caseJson(const QObject &model, const QVariantMap &caseFields, const QDateTime &when)
{
    const QMetaObject &meta = *model.metaObject();
    const Registered *entry = registeredCalculator(meta);
    QJsonObject root;
    root.insert(QStringLiteral("format"), kCaseFormat);
    root.insert(QStringLiteral("program"), kProgram);
    root.insert(QStringLiteral("version"), QStringLiteral(QM_APPLICATION_VERSION));
    // An object that is not registered is written under its class name. saveCase turns such
    // objects away before it gets here.
    root.insert(QStringLiteral("calculator"), entry ? entry->toolName() : QString::fromLatin1(meta.className()));
    // The conversion puts the offset into the text, such as +02:00. A local time written as it
    // stands would have none, and could not be placed correctly on a computer in another time
    // zone.
    root.insert(QStringLiteral("saved"), when.toOffsetFromUtc(when.offsetFromUtc()).toString(Qt::ISODate));

    // The inputs never changed first, in declaration order, then the others in
    // the order they last changed.
    const QList<QMetaProperty> inputs = caseInputs(meta);
    // Without a history the list is empty, so the inputs are written in declaration order and none
    // is marked as changed.
    const QStringList changed = InputHistory::of(&model) ? InputHistory::of(&model)->order() : QStringList();
    QList<QMetaProperty> ordered;
    for (const QMetaProperty &property : inputs)
        if (!changed.contains(QLatin1String(property.name())))
            ordered << property;
    // The order matters when an input loads others on being written: a value the user set
    // afterwards comes later in the file and so is written over the loaded one. Names in the
    // history that are not case inputs match nothing and drop out.
    for (const QString &name : changed)
        for (const QMetaProperty &property : inputs)
            if (name == QLatin1String(property.name()))
                ordered << property;

    QJsonArray entries;
    QJsonArray files;
    for (const QMetaProperty &property : ordered) {
        const QVariant value = property.read(&model);
        QJsonObject item{{QStringLiteral("name"), QString::fromLatin1(property.name())},
                         {QStringLiteral("value"), propertyJson(property, value)}};
        // applyCase uses this mark to repeat a change even if the value is back at its starting
        // point.
        if (changed.contains(QLatin1String(property.name())))
            item.insert(QStringLiteral("changed"), true);
        // For a person reading the file; parseCase does not look at the unit.
        if (const Input *declared = qm::declared(&meta, property.name()); declared && *declared->unit)
            item.insert(QStringLiteral("unit"), QString::fromUtf8(declared->unit));
        entries.append(item);
        if (isPathInput(property))
            for (const QString &path : pathsOf(property, value))
                files.append(QJsonObject{{QStringLiteral("input"), QString::fromLatin1(property.name())},
                                         {QStringLiteral("path"), path},
                                         {QStringLiteral("sha256"), fileChecksum(path)}});
    }
    // These records carry "data" where those of path inputs carry "input". parseCase tells the two
    // kinds apart by that key.
    for (const auto &[name, path] : dataFiles(model))
        files.append(QJsonObject{{QStringLiteral("data"), name},
                                 {QStringLiteral("path"), path},
                                 {QStringLiteral("sha256"), fileChecksum(path)}});
    root.insert(QStringLiteral("inputs"), entries);
    root.insert(QStringLiteral("files"), files);

    QJsonObject fields;
    for (const char *key : kCaseFieldKeys) {
        // Blank fields are left out, and the whole "case" entry too when none is filled. saveCase
        // applies the same trimmed test when it decides on permissions, so the two must stay in
        // step.
        const QString text = caseFields.value(QLatin1String(key)).toString().trimmed();
        if (!text.isEmpty())
            fields.insert(QLatin1String(key), text);
    }
    if (!fields.isEmpty())
        root.insert(QStringLiteral("case"), fields);

    QJsonObject results;
    // Results are stored for comparison by differingResults and are not written back into a model.
    // Those that are pointers to objects have no form in the file.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (!isResult(property) || (QMetaType::typeFlags(property.userType()) & QMetaType::PointerToQObject))
            continue;
        results.insert(QString::fromLatin1(property.name()), propertyJson(property, property.read(&model)));
    }
    root.insert(QStringLiteral("results"), results);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Returns an empty text on success and otherwise one sentence to show the user. The whole JSON is
// built before the file is opened, so the disk is touched only once there is something to write.
QString saveCase(const QObject &model, const QString &path, const QVariantMap &caseFields)
{
    const QString name = fileName(path);
    if (path.isEmpty())
        return QStringLiteral("Could not save the case: no file was named.");
    if (!registeredCalculator(*model.metaObject()))
        return QStringLiteral("Could not save %1: the object is not a calculator.").arg(name);
    const QByteArray json = caseJson(model, caseFields);
    bool personal = false;
    for (const char *key : kCaseFieldKeys)
        personal = personal || !caseFields.value(QLatin1String(key)).toString().trimmed().isEmpty();
    // Written beside the name and renamed when complete: a failure leaves the
    // old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Could not save %1: %2.").arg(name, file.errorString());
    // Personal data: for its owner's eyes only.
    if (personal && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        // The permissions are set before the first byte is written, so the text does not lie for a
        // moment in a file that others can read. If they cannot be set the save is given up, and
        // the file already under that name stays.
        file.cancelWriting();
        return QStringLiteral("Could not save %1: its permissions could not be limited to its owner.").arg(name);
    }
    if (file.write(json) != json.size()) {
        // The reason is fetched before cancelling, while it still describes the failed write.
        const QString why = file.errorString();
        file.cancelWriting();
        return QStringLiteral("Could not save %1: %2.").arg(name, why);
    }
    // The rename happens here, so success can be reported only after this call.
    if (!file.commit())
        return QStringLiteral("Could not save %1: %2.").arg(name, file.errorString());
    return QString();
}

// ---------------------------------------------------------------- reading

std::optional<Case> readCase(const QString &path, QString *error)
{
    const QString name = fileName(path);
    QFile file(path);
    // Checked apart from opening so that a folder gets a message of its own and not the system's
    // error text.
    if (QFileInfo(path).isDir()) {
        *error = QStringLiteral("%1: is a folder, not a case file").arg(name);
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(name, file.errorString());
        return std::nullopt;
    }
    // A case is a few kilobytes; anything far larger is not one (read up to the
    // limit only: a device or a pipe may never end).
    constexpr qint64 kLargest = 64 * 1024 * 1024;
    // One byte more than the limit is asked for. A file of exactly 64 MiB then passes, while a
    // longer one shows itself by that extra byte without being read to its end.
    const QByteArray json = file.read(kLargest + 1);
    if (json.size() > kLargest) {
        *error = QStringLiteral("%1: larger than 64 MiB, not a case file").arg(name);
        return std::nullopt;
    }
    std::optional<Case> c = parseCase(json, path, error);
    // Taken over the bytes as read and not over a rewritten form, so two files with the same
    // content but different spacing get different checksums.
    if (c)
        c->checksum = QString::fromLatin1(QCryptographicHash::hash(json, QCryptographicHash::Sha256).toHex());
    return c;
}

namespace {

// The first key given twice in one object of a JSON text, or nothing. Such a
// file says two things at once, and Qt 5's parser loses the memory of the
// value it drops, so it is refused before it is parsed. Only the structure is
// followed; a text that is no JSON is left to the parser to name.
std::optional<QString> duplicateKey(const QByteArray &json)
{
    // One level for each open brace or bracket. Keys are kept per object, so "name" may occur in
    // each entry of the input list and is a duplicate only within one entry.
    struct Level
    {
        bool object = false;
        QSet<QString> keys;
    };
    std::vector<Level> levels;
    // Tells a key from a text value: it is true after an opening brace and after a comma inside an
    // object, and false again after a colon or any string.
    bool keyNext = false;
    for (int i = 0; i < json.size(); ++i) {
        const char c = json.at(i);
        if (c == '{' || c == '[') {
            levels.push_back({c == '{', {}});
            keyNext = c == '{';
        } else if (c == '}' || c == ']') {
            // A closing sign with nothing open is malformed JSON; the stack is left alone and the
            // parser reports the error.
            if (!levels.empty())
                levels.pop_back();
            keyNext = false;
        } else if (c == ',') {
            keyNext = !levels.empty() && levels.back().object;
        } else if (c == ':') {
            keyNext = false;
        } else if (c == '"') {
            int end = i + 1;
            bool escaped = false;
            while (end < json.size() && json.at(end) != '"') {
                escaped = escaped || json.at(end) == '\\';
                // A backslash and the character after it are skipped together, so the quote in \"
                // does not end the string.
                end += json.at(end) == '\\' ? 2 : 1;
            }
            if (end >= json.size())
                return std::nullopt;
            if (keyNext && !levels.empty()) {
                const QByteArray raw = json.mid(i, end - i + 1);
                // An escaped key compares by what it means: read as the one text of a list.
                const QString key = escaped ? QJsonDocument::fromJson('[' + raw + ']').array().at(0).toString()
                                            : QString::fromUtf8(raw.mid(1, raw.size() - 2));
                if (levels.back().keys.contains(key))
                    return key;
                levels.back().keys.insert(key);
            }
            keyNext = false;
            // Continues after the closing quote, so braces, commas and colons inside a text are
            // not taken for structure.
            i = end;
        }
    }
    return std::nullopt;
}

} // namespace

// Stops at the first entry that does not fit and returns nothing, with a message that names the
// file and the entry. A Case is returned only when all its inputs have been matched and checked.
// Files that are missing or changed do not refuse it: they are recorded in the Case for
// fileWarnings. The files named by path inputs are read here to compute their checksums, so the
// call may take time.
std::optional<Case> parseCase(const QByteArray &json, const QString &path, QString *error)
{
    const QString name = fileName(path);
    auto refuse = [&](const QString &entry, const QString &reason) {
        *error = entry.isEmpty() ? QStringLiteral("%1: %2").arg(name, reason)
                                 : QStringLiteral("%1, %2: %3").arg(name, entry, reason);
        return std::nullopt;
    };
    if (const std::optional<QString> twice = duplicateKey(json))
        return refuse(QString(), QStringLiteral("not a case file (JSON: the key %1 is given twice in one object)")
                                     .arg(quotedText(*twice)));
    QJsonParseError parsed;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parsed);
    if (parsed.error != QJsonParseError::NoError)
        return refuse(QString(), QStringLiteral("not a case file (JSON: %1 at byte %2)")
                                     .arg(parsed.errorString())
                                     .arg(parsed.offset));
    if (!document.isObject())
        return refuse(QString(), QStringLiteral("not a case file (no JSON object)"));
    const QJsonObject root = document.object();

    Case c;
    c.path = path;
    const QJsonValue format = root.value(QStringLiteral("format"));
    // A missing entry, a text or 1.5 is no whole number and is refused here, which also makes the
    // later uses of the value valid.
    if (!intOf(format) || *intOf(format) < 1)
        return refuse(QStringLiteral("entry \"format\""), QStringLiteral("missing or not a format number"));
    if (*intOf(format) > kCaseFormat)
        return refuse(QStringLiteral("entry \"format\""),
                      QStringLiteral("format %1 is newer than this version reads (%2); open it with a newer version")
                          .arg(*intOf(format))
                          .arg(kCaseFormat));
    c.program = root.value(QStringLiteral("program")).toString();
    if (c.program != kProgram)
        return refuse(QStringLiteral("entry \"program\""),
                      QStringLiteral("written by %1, not %2").arg(quotedText(c.program), kProgram));
    c.version = root.value(QStringLiteral("version")).toString();
    // Not checked: a time that cannot be read leaves an invalid QDateTime, and the case still
    // opens.
    c.saved = QDateTime::fromString(root.value(QStringLiteral("saved")).toString(), Qt::ISODate);

    const QString calculator = root.value(QStringLiteral("calculator")).toString();
    c.calculator = registeredCalculator(calculator);
    if (!c.calculator)
        return refuse(QStringLiteral("entry \"calculator\""),
                      QStringLiteral("no calculator %1 in this version").arg(quotedText(calculator)));
    const QMetaObject &meta = *c.calculator->metaObject;

    const QJsonValue inputs = root.value(QStringLiteral("inputs"));
    if (!inputs.isArray())
        return refuse(QStringLiteral("entry \"inputs\""), QStringLiteral("missing or not a list"));
    const QList<QMetaProperty> known = caseInputs(meta);
    QSet<QString> seen;
    int position = 0;
    for (const QJsonValue &item : inputs.toArray()) {
        ++position;
        const QJsonObject entry = item.toObject();
        const QString inputName = entry.value(QStringLiteral("name")).toString();
        // An item that is no object turns into an empty one and so has no name. Its position,
        // counted from 1, is the one thing left to identify it in the message.
        if (!item.isObject() || inputName.isEmpty())
            return refuse(QStringLiteral("input %1").arg(position), QStringLiteral("not an object with a name"));
        const QString where = QStringLiteral("input %1").arg(quotedText(inputName));
        const auto property = std::find_if(known.begin(), known.end(), [&](const QMetaProperty &p) {
            return inputName == QLatin1String(p.name());
        });
        if (property == known.end())
            return refuse(where, QStringLiteral("%1 has no such input").arg(calculator));
        if (seen.contains(inputName))
            return refuse(where, QStringLiteral("given twice"));
        seen.insert(inputName);
        if (!entry.contains(QStringLiteral("value")))
            return refuse(where, QStringLiteral("has no value"));
        QString why;
        const std::optional<QVariant> value = propertyValue(*property, entry.value(QStringLiteral("value")), &why);
        if (!value)
            return refuse(where, QStringLiteral("%1 is %2").arg(jsonText(entry.value(QStringLiteral("value"))), why));
        // The fixed range, as quillometry-calc checks a write.
        const QString refused = refusal(meta, *property, *value);
        if (!refused.isEmpty())
            return refuse(where, refused);
        // Kept in file order, because applyCase writes the inputs in this order and some writes
        // load other inputs.
        c.inputs.emplace_back(*property, *value);
        if (entry.value(QStringLiteral("changed")).toBool())
            c.changed.insert(inputName);
    }

    const QJsonObject fields = root.value(QStringLiteral("case")).toObject();
    // Fields other than the known ones are ignored, and a field that is not a text becomes an
    // empty one.
    for (const char *key : kCaseFieldKeys)
        if (fields.contains(QLatin1String(key)))
            c.caseFields.insert(QLatin1String(key), fields.value(QLatin1String(key)).toString());

    // The files are judged by the paths the inputs name; the list says what they held.
    const QJsonArray files = root.value(QStringLiteral("files")).toArray();
    for (const auto &[property, value] : c.inputs) {
        if (!isPathInput(property))
            continue;
        for (const QString &filePath : pathsOf(property, value)) {
            CaseFile file;
            file.input = QString::fromLatin1(property.name());
            file.path = filePath;
            for (const QJsonValue &item : files) {
                const QJsonObject recorded = item.toObject();
                // Both the input's name and the path must match, since two inputs may name the
                // same file. With no matching record the checksum stays empty, and a file that
                // exists is then reported as changed.
                if (recorded.value(QStringLiteral("input")).toString() == file.input
                    && recorded.value(QStringLiteral("path")).toString() == filePath)
                    file.sha256 = recorded.value(QStringLiteral("sha256")).toString();
            }
            const QString now = fileChecksum(filePath);
            file.missing = now.isEmpty();
            const QFileInfo info(filePath);
            if (info.exists() && !info.isFile())
                file.note = QStringLiteral("%1 (%2) is not a regular file")
                                .arg(oneLine(filePath), file.input);
            // A missing file is not also called changed. The comparison ignores case because hex
            // digits may be written either way.
            file.changed = !file.missing && now.compare(file.sha256, Qt::CaseInsensitive) != 0;
            c.files.push_back(file);
        }
    }
    // The data files the figures read now, against those read when the case was saved.
    if (meta.indexOfMethod("getDataFiles()") >= 0) {
        // The case has no model of its own yet, so a fresh object is created to ask which data
        // files are in use now. It is dropped at the end of the block.
        const std::unique_ptr<QObject> probe = c.calculator->create();
        const QList<QPair<QString, QString>> now = dataFiles(*probe);
        QSet<QString> recordedNames;
        for (const QJsonValue &item : files) {
            const QJsonObject recorded = item.toObject();
            const QString data = recorded.value(QStringLiteral("data")).toString();
            // Records of path inputs have no "data" and were dealt with above.
            if (data.isEmpty())
                continue;
            recordedNames.insert(data);
            CaseFile file;
            file.input = data;
            file.path = recorded.value(QStringLiteral("path")).toString();
            file.sha256 = recorded.value(QStringLiteral("sha256")).toString();
            // Three differences are told apart below: the data set is no longer used, it is read
            // from another path, or the path is the same but the content differs. A file at the
            // same path that cannot be read has an empty checksum and so counts as changed.
            const auto current = std::find_if(now.begin(), now.end(), [&](const auto &f) { return f.first == data; });
            if (current == now.end())
                file.note = QStringLiteral("%1 was read from %2 when the case was saved; it is not in use now")
                                .arg(oneLine(data), oneLine(file.path));
            else if (current->second != file.path)
                file.note = QStringLiteral("%1 is read from %2 now, from %3 when the case was saved")
                                .arg(oneLine(data), current->second, oneLine(file.path));
            else if (fileChecksum(file.path).compare(file.sha256, Qt::CaseInsensitive) != 0)
                file.changed = true;
            c.files.push_back(file);
        }
        // The opposite direction: data sets in use now that the case does not mention.
        for (const auto &[name, path] : now) {
            if (recordedNames.contains(name))
                continue;
            CaseFile file;
            file.input = name;
            file.path = path;
            file.note = QStringLiteral("%1 is read from %2 now, not when the case was saved").arg(name, path);
            c.files.push_back(file);
        }
    }
    // Kept as JSON and not checked here; differingResults skips the names that do not fit the
    // class.
    c.results = root.value(QStringLiteral("results")).toObject();
    return c;
}

// ---------------------------------------------------------------- applying

QString applyCase(QObject &model, const Case &c)
{
    {
        // One write: the routines put off until it ends (chart series, the Monte
        // Carlo) run once, from the final inputs.
        const WriteScope write;
        // The surrounding block ends before the checks below, so the routines that were put off
        // have run by the time the model is read back.
        for (const auto &[property, value] : c.inputs) {
            // An input changed before the save but back at the value a fresh
            // object holds (a switch turned on and off) changed nothing here:
            // it is moved off that value and back, so the routines it started
            // then run now too, in the same order.
            if (c.changed.contains(QLatin1String(property.name())) && sameInput(property, property.read(&model), value))
                if (const QVariant aside = nudged(property, value); aside.isValid())
                    property.write(&model, aside);
            property.write(&model, value);
        }
        // A write that loads other inputs (switching repopulation on loads the
        // organ's parameters) may have replaced one written before it.
        for (int pass = 0; pass < 4; ++pass) {
            bool again = false;
            for (const auto &[property, value] : c.inputs) {
                if (!sameInput(property, property.read(&model), value)) {
                    property.write(&model, value);
                    again = true;
                }
            }
            if (!again)
                break;
        }
    }
    const QString name = fileName(c.path);
    // What a fresh object holds: an input left there was not set by the case.
    const std::unique_ptr<QObject> fresh = c.calculator ? c.calculator->create() : nullptr;
    for (const auto &[property, value] : c.inputs) {
        const QString where = QStringLiteral("%1, input \"%2\"").arg(name, QLatin1String(property.name()));
        // Catches what the writes could not settle, such as a setter that corrects or ignores a
        // value. The message quotes the value from the case, not the one the model holds.
        if (!sameInput(property, property.read(&model), value))
            return QStringLiteral("%1: the calculator does not keep the value %2")
                .arg(where, jsonText(propertyJson(property, value)));
        // The bounds that follow other inputs hold for the inputs the case sets,
        // as they end up; as the tool checks the inputs written, not one left at
        // its default that another write moved the bound past (fewer fractions
        // than the default delivered before a gap), which the saved case holds
        // and must open again.
        if (fresh && sameInput(property, property.read(fresh.get()), value))
            continue;
        const QString refused = refusal(model, property, property.read(&model));
        if (!refused.isEmpty())
            return QStringLiteral("%1: %2").arg(where, refused);
    }
    // An empty text means success. After a refusal the model keeps what was written, since nothing
    // is undone, so a model in use should receive a case that checkedOnScratch has accepted.
    return QString();
}

// Applies the case to a new object, so a refused case leaves the caller's model as it was. The
// returned object belongs to the caller and holds the case's inputs and the results computed from
// them, ready for differingResults. Null means refused, with the reason in the error text.
std::unique_ptr<QObject> checkedOnScratch(const Case &c, QString *error)
{
    if (!c.calculator) {
        *error = QStringLiteral("%1: no calculator").arg(fileName(c.path));
        return nullptr;
    }
    std::unique_ptr<QObject> scratch = c.calculator->create();
    const QString refused = applyCase(*scratch, c);
    if (!refused.isEmpty()) {
        *error = refused;
        return nullptr;
    }
    return scratch;
}

// Compares the saved results with those of a model that already has the case's inputs applied.
// Both sides use the encoding of propertyJson, so a float is compared by its short decimal form.
// An empty list means that no compared result differs.
QStringList differingResults(const QObject &model, const Case &c)
{
    QStringList lines;
    const QMetaObject &meta = *model.metaObject();
    for (auto it = c.results.constBegin(); it != c.results.constEnd(); ++it) {
        const int index = meta.indexOfProperty(it.key().toLatin1().constData());
        // A saved name that is no longer a result of the class is skipped without a line, and a
        // result added since the save is not mentioned either, as the loop follows the saved
        // names.
        if (index < 0 || !isResult(meta.property(index)))
            continue;
        const QMetaProperty property = meta.property(index);
        const QJsonValue now = propertyJson(property, property.read(&model));
        if (sameJson(now, it.value()))
            continue;
        // Lists and tables may be long, so the line says that they differ without printing the
        // values.
        if (now.isArray() || it.value().isArray() || now.isObject() || it.value().isObject())
            lines << QStringLiteral("%1: the list differs from the saved one").arg(it.key());
        else
            lines << QStringLiteral("%1: saved %2, now %3").arg(it.key(), jsonText(it.value()), jsonText(now));
    }
    return lines;
}

} // namespace qm
