// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Values of a property's type that a model must survive: out-of-range enums,
// negative and huge counts, NaN and infinities, invalid dates, empty and long lists.

#include <QDate>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QVariant>

#include <limits>

namespace qmtest {

// Chooses hostile values from the property's declared type alone, without reading any object:
// enums first, then built-in type ids, then two numeric list types. survivesAnyValue writes each
// value into a fresh object, so entries do not build on one another.
inline QVariantList extremeValues(const QMetaProperty &property)
{
    QVariantList values;
    if (property.isEnumType()) {
        const QMetaEnum e = property.enumerator();
        // Starting at 0 keeps the probe below positive even when no key exceeds 0; keys 0, 1 and 2
        // give a highest of 2 and a probe of 3.
        int highest = 0;
        for (int i = 0; i < e.keyCount(); ++i)
            highest = std::max(highest, e.value(i));
        for (int v : {-1, highest + 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
            values << v;
        return values;
    }
    switch (property.userType()) {
    case QMetaType::Bool:
        return {true, false};
    case QMetaType::Int:
        for (int v : {0, -1, -1000000, 1000000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
            values << v;
        return values;
    case QMetaType::Float:
        // Squaring shows why both magnitudes are here: 1e30f overflows a float to infinity, and
        // 1e-30f underflows to zero, a possible divisor.
        for (float v : {0.0f, -1.0f, 1e-30f, 1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN(),
                        std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()})
            values << QVariant(v);
        return values;
    case QMetaType::Double:
        for (double v : {0.0, -1.0, 1e-300, 1e300, -1e300, std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
            values << QVariant(v);
        return values;
    case QMetaType::QString:
        return {QString(), QStringLiteral("\u00e9\"<b>&amp;"), QString(10000, QLatin1Char('x'))};
    case QMetaType::QDate:
        return {QDate(), QDate(1, 1, 1), QDate(9999, 12, 31), QDate(-4000, 1, 1)};
    case QMetaType::QVariantList:
        // The mixed list checks that a model copes with elements that are invalid dates or no
        // dates at all.
        return {QVariantList(), QVariantList{QDate(), QDate(2026, 1, 5), QStringLiteral("x"), 3}};
    default:
        break;
    }
    // These list types get their ids at run time, so they cannot be case labels above.
    if (property.userType() == qMetaTypeId<QList<int>>()) {
        return {QVariant::fromValue(QList<int>()), QVariant::fromValue(QList<int>{-1, 0, 8, 1000000,
                                                                                 std::numeric_limits<int>::min()})};
    }
    if (property.userType() == qMetaTypeId<QList<qreal>>()) {
        return {QVariant::fromValue(QList<qreal>()),
                QVariant::fromValue(QList<qreal>{std::numeric_limits<qreal>::quiet_NaN(), 1e300, -1})};
    }
    // Still empty here for a type not handled above, so survivesAnyValue writes nothing to that
    // property.
    return values;
}

} // namespace qmtest
