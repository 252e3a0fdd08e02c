// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Checks every model object must pass, driven through the property system.

#include "tests/support/extremes.h"
#include "tests/support/stderrcapture.h"

#include <QMetaProperty>
#include <QObject>
#include <QtTest>

#include <functional>
#include <memory>

namespace qmtest {

using Factory = std::function<std::unique_ptr<QObject>()>;

// A value that QVariant compares element by element: series as lists of
// doubles, enums as their integers, a missing figure (NaN) as the text "nan"
// (it equals itself, as the same n/a on two objects should).
inline QVariant comparable(const QVariant &value)
{
    const auto number = [](qreal item) { return item != item ? QVariant(QStringLiteral("nan")) : QVariant(item); };
    if (value.userType() == qMetaTypeId<QList<qreal>>()) {
        QVariantList list;
        for (qreal item : value.value<QList<qreal>>())
            list << number(item);
        return list;
    }
    if (value.userType() == QMetaType::Double)
        return number(value.toDouble());
    if (QMetaType::typeFlags(value.userType()) & QMetaType::IsEnumeration)
        return value.toInt();
    return value;
}

inline QVariantMap readableValues(const QObject &object)
{
    QVariantMap values;
    const QMetaObject *meta = object.metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i)
        values.insert(QString::fromLatin1(meta->property(i).name()), comparable(meta->property(i).read(&object)));
    return values;
}

// Writes each property with each hostile value of its type into a fresh object,
// then writes the start value back: the write must return (no crash, hang or
// exhausted memory) and the object must then show exactly what a new one shows.
inline void survivesAnyValue(const Factory &make)
{
    const std::unique_ptr<QObject> reference = make();
    const QVariantMap expected = readableValues(*reference);
    const QMetaObject *meta = reference->metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isWritable())
            continue;
        for (const QVariant &value : extremeValues(property)) {
            const std::unique_ptr<QObject> object = make();
            const QVariant start = property.read(object.get());
            stderrLines([&] {
                property.write(object.get(), value);
                property.write(object.get(), start);
            });
            const QVariantMap after = readableValues(*object);
            for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
                if (after.value(it.key()) != it.value())
                    QFAIL(qPrintable(QStringLiteral("%1 differs after writing %2 = %3")
                                         .arg(it.key(), QString::fromLatin1(property.name()),
                                              value.toString())));
            }
        }
    }
}

} // namespace qmtest
