#include "core/declared.h"

#include <QHash>
#include <QMetaEnum>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace qm {

namespace {

// Filled while the program starts (each model's source declares at namespace
// scope), read only afterwards, so the batch's threads need no lock.
QHash<const QMetaObject *, std::vector<Input>> &table()
{
    static QHash<const QMetaObject *, std::vector<Input>> declarations;
    return declarations;
}

double boundValue(const QObject &object, const BoundFrom &from)
{
    const QVariant value = object.property(from.property);
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number + from.offset : std::nan("");
}

} // namespace

bool declare(const QMetaObject &meta, std::initializer_list<Input> inputs)
{
    std::vector<Input> &own = table()[&meta];
    for (const Input &input : inputs) {
        const auto same = std::find_if(own.begin(), own.end(),
                                       [&](const Input &known) { return std::strcmp(known.name, input.name) == 0; });
        if (same != own.end())
            *same = input;
        else
            own.push_back(input);
    }
    return true;
}

const Input *declared(const QMetaObject *meta, const char *name)
{
    for (; meta; meta = meta->superClass()) {
        const auto found = table().constFind(meta);
        if (found == table().constEnd())
            continue;
        for (const Input &input : *found)
            if (std::strcmp(input.name, name) == 0)
                return &input;
    }
    return nullptr;
}

bool isResult(const QMetaProperty &property)
{
    return !property.isStored();
}

double currentMin(const QObject &object, const Input &input)
{
    if (!input.minFrom.property)
        return input.min;
    const double moved = boundValue(object, input.minFrom);
    return std::isnan(moved) ? input.min : std::max(input.min, moved);
}

double currentMax(const QObject &object, const Input &input)
{
    if (!input.maxFrom.property)
        return input.max;
    const double moved = boundValue(object, input.maxFrom);
    return std::isnan(moved) ? input.max : std::min(input.max, moved);
}


QString numberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    // The fewest decimals that read back as the value (as a float where the
    // value is one), without an exponent: "30", "0.01", "1e-06" only when tiny.
    for (int decimals = 0; decimals <= 9; ++decimals) {
        const QString text = QString::number(value, 'f', decimals);
        const double back = text.toDouble();
        if (back == value || (back != 0 && float(back) == float(value)))
            return text;
    }
    return QString::number(value, 'g', 17);
}

namespace {

QString check(const QMetaObject &meta, const QObject *object, const QMetaProperty &property, const QVariant &value)
{
    const QString name = QString::fromLatin1(property.name());
    // An enum is one of its names, unless its model declares a range (a list
    // with more entries than the enum has names).
    if (property.isEnumType() && !declared(&meta, property.name())) {
        const QMetaEnum meta = property.enumerator();
        const int number = value.toInt();
        if (meta.valueToKey(number))
            return QString();
        QStringList names;
        for (int i = 0; i < meta.keyCount(); ++i)
            names << QString::fromLatin1(meta.key(i));
        return QStringLiteral("%1 %2 is not one of %3").arg(name).arg(number).arg(names.join(QStringLiteral(", ")));
    }
    const Input *input = declared(&meta, property.name());
    if (!input)
        return QString();
    bool ok = false;
    const double number = property.isEnumType() ? double(value.toInt(&ok)) : value.toDouble(&ok);
    if (!ok)
        return QString();
    const double low = object ? currentMin(*object, *input) : input->min;
    const double high = object ? currentMax(*object, *input) : input->max;
    // A float holds 0.01 as 0.0099999998: compare in the property's own precision.
    const bool single = property.userType() == QMetaType::Float;
    const auto held = [single](double x) { return single ? double(float(x)) : x; };
    // NaN is outside every range.
    if (held(number) >= held(low) && held(number) <= held(high))
        return QString();
    return QStringLiteral("%1 %2 is outside %3..%4").arg(name, numberText(number), numberText(low), numberText(high));
}

} // namespace

QString refusal(const QObject &object, const QMetaProperty &property, const QVariant &value)
{
    return check(*object.metaObject(), &object, property, value);
}

QString refusal(const QMetaObject &meta, const QMetaProperty &property, const QVariant &value)
{
    return check(meta, nullptr, property, value);
}

QStringList keyInputs(const QMetaObject *meta)
{
    QStringList names;
    for (; meta; meta = meta->superClass()) {
        const int index = meta->indexOfClassInfo("Key inputs");
        if (index < 0 || index < meta->classInfoOffset())
            continue;
        for (const QString &name : QString::fromLatin1(meta->classInfo(index).value()).split(QLatin1Char(',')))
            if (!name.trimmed().isEmpty())
                names.append(name.trimmed());
    }
    return names;
}

bool Declared::isKeyInput(QObject *target, const QString &name) const
{
    return target && keyInputs(target->metaObject()).contains(name);
}

QVariantMap Declared::input(QObject *target, const QString &name) const
{
    if (!target)
        return {};
    const Input *input = declared(target->metaObject(), name.toLatin1().constData());
    if (!input)
        return {};
    QVariantMap map{{QStringLiteral("min"), input->min},
                    {QStringLiteral("max"), input->max},
                    {QStringLiteral("step"), input->step},
                    {QStringLiteral("decimals"), input->decimals},
                    {QStringLiteral("unit"), QString::fromUtf8(input->unit)},
                    {QStringLiteral("label"), QString::fromUtf8(input->label)}};
    if (input->minFrom.property) {
        map.insert(QStringLiteral("minFrom"), QString::fromLatin1(input->minFrom.property));
        map.insert(QStringLiteral("minOffset"), input->minFrom.offset);
    }
    if (input->maxFrom.property) {
        map.insert(QStringLiteral("maxFrom"), QString::fromLatin1(input->maxFrom.property));
        map.insert(QStringLiteral("maxOffset"), input->maxFrom.offset);
    }
    return map;
}

} // namespace qm
