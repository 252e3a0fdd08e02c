// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/defaults.h"
#include "core/declared.h"
#include "core/property.h"

#include <QDate>
#include <QHash>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QMutex>
#include <QMutexLocker>
#include <QVariantMap>

#include <cmath>

namespace qm {

namespace {

// Caches one snapshot of property values per class. A registered factory is only stored; the first
// query for its class runs it, copies the values out and discards the object, and later queries
// read the copy. Text for display is built on top of that lookup, from the declared choices and
// units. One mutex guards both maps.
struct Defaults
{
    QMutex mutex;
    QHash<const QMetaObject *, ObjectFactory> factories;
    QHash<const QMetaObject *, QVariantMap> values;
};

// Built on first call, so a factory can be registered during static initialisation whatever the
// order of the source files.
Defaults &defaults()
{
    static Defaults state;
    return state;
}

// The values of a fresh object; the object itself is not kept,
// so it belongs to no thread and runs nothing after this.
QVariantMap freshValues(ObjectFactory create)
{
    // Declared before the object, hence destroyed after it: the muting spans construction, the
    // reads and destruction.
    const MutedErrorLines muted;
    const std::unique_ptr<QObject> fresh = create();
    QVariantMap values;
    if (!fresh)
        return values;
    const QMetaObject *meta = fresh->metaObject();
    // Starts past QObject's own properties, so objectName is left out.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        // Results too: a few are declared as inputs that a routine writes
        // (Beir::DoseMsv, setDoseMsv); lists are no default anyone shows.
        const QMetaProperty property = meta->property(i);
        const int type = property.userType();
        if (type != QMetaType::QVariantList && type != QMetaType::QStringList && type != QMetaType::QVariantMap)
            values.insert(QString::fromLatin1(property.name()), property.read(fresh.get()));
    }
    return values;
}

} // namespace

void registerFactory(const QMetaObject &meta, ObjectFactory create)
{
    Defaults &state = defaults();
    const QMutexLocker lock(&state.mutex);
    state.factories.insert(&meta, create);
    // Drops the snapshot made by the earlier factory, so the next query runs the new one.
    state.values.remove(&meta);
}

QVariant defaultValue(const QMetaObject *meta, const char *name)
{
    Defaults &state = defaults();
    // Held while the factory runs, so two threads cannot build the same snapshot twice. QMutex is
    // not recursive: a constructor run from here must not call defaultValue or registerFactory, or
    // it deadlocks.
    const QMutexLocker lock(&state.mutex);
    // The nearest class with a factory answers, even when its snapshot lacks the name; the search
    // goes no further up. A property added by a derived class without its own factory therefore
    // gives an invalid value.
    for (; meta; meta = meta->superClass()) {
        const auto factory = state.factories.constFind(meta);
        if (factory == state.factories.constEnd())
            continue;
        auto values = state.values.find(meta);
        if (values == state.values.end())
            values = state.values.insert(meta, freshValues(*factory));
        return values->value(QString::fromLatin1(name));
    }
    return QVariant();
}

QString defaultText(const QMetaObject *meta, const char *name)
{
    const QVariant value = defaultValue(meta, name);
    if (!value.isValid() || !meta)
        return QString();
    const int index = meta->indexOfProperty(name);
    if (index < 0)
        return QString();
    const QMetaProperty property = meta->property(index);
    if (const Choices *choices = declaredChoices(meta, name)) {
        // Matches by value, not position: with values {3, 5}, a default of 5 gives entry 1. A
        // value not listed gives -1 and falls through to the enum key or plain formatting below.
        const int entry = choiceIndex(*choices, value.toInt());
        const QStringList labels = choiceLabels(*choices);
        if (entry >= 0 && entry < labels.size())
            return labels.at(entry);
    }
    if (property.isEnumType()) {
        const char *key = property.enumerator().valueToKey(value.toInt());
        return key ? QString::fromLatin1(key) : QString::number(value.toInt());
    }
    switch (property.userType()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("On") : QStringLiteral("Off");
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double: {
        const Input *input = declared(meta, name);
        const QString unit = input ? QString::fromUtf8(input->unit) : QString();
        // A float's default in its own precision: 0.1f reads 0.1, not 0.100000001.
        const double number = property.userType() == QMetaType::Float ? double(value.toFloat()) : value.toDouble();
        // A value a routine fills in later (a DVH structure's tissue parameter).
        if (std::isnan(number))
            return QStringLiteral("n/a (none until chosen)");
        return numberText(number) + (unit.isEmpty() ? QString() : QLatin1Char(' ') + unit);
    }
    case QMetaType::QString:
        return value.toString();
    default:
        return QString();
    }
}

} // namespace qm
