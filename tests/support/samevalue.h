// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether two model values are the same as the stale-result checks mean it: a
// NaN equals a NaN, series compare element by element, enums by number, and
// otherwise the types must agree.

#include <QList>
#include <QMetaType>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <cmath>

namespace qmtest {

inline bool sameNumber(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

inline bool sameValue(const QVariant &a, const QVariant &b)
{
    const int type = a.userType();
    if (type != b.userType())
        return false;
    if (type == QMetaType::Float || type == QMetaType::Double)
        return sameNumber(a.toDouble(), b.toDouble());
    if (type == qMetaTypeId<QList<qreal>>()) {
        const auto x = a.value<QList<qreal>>();
        const auto y = b.value<QList<qreal>>();
        if (x.size() != y.size())
            return false;
        for (int i = 0; i < x.size(); ++i)
            if (!sameNumber(x.at(i), y.at(i)))
                return false;
        return true;
    }
    if (type == qMetaTypeId<QList<int>>())
        return a.value<QList<int>>() == b.value<QList<int>>();
    if (QMetaType::typeFlags(type) & QMetaType::IsEnumeration)
        return a.toInt() == b.toInt();
    // Lists and maps of figures (a table of results): element by element, so a
    // NaN inside equals a NaN.
    if (type == QMetaType::QVariantList) {
        const QVariantList x = a.toList();
        const QVariantList y = b.toList();
        if (x.size() != y.size())
            return false;
        for (int i = 0; i < x.size(); ++i)
            if (!sameValue(x.at(i), y.at(i)))
                return false;
        return true;
    }
    if (type == QMetaType::QVariantMap) {
        const QVariantMap x = a.toMap();
        const QVariantMap y = b.toMap();
        if (x.keys() != y.keys())
            return false;
        for (auto it = x.cbegin(); it != x.cend(); ++it)
            if (!sameValue(it.value(), y.value(it.key())))
                return false;
        return true;
    }
    return a == b;
}

} // namespace qmtest
