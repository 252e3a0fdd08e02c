#pragma once

// Whether two model values are the same as the stale-result checks mean it: a
// NaN equals a NaN, series compare element by element, enums by number, and
// otherwise the types must agree.

#include <QList>
#include <QMetaType>
#include <QVariant>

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
    return a == b;
}

} // namespace qmtest
