// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An oracle for "every result follows its inputs" that does not trust the
// wiring under test: a fresh object is given the final inputs of the object
// checked, and then every routine of it (each parameterless `Update...` slot) is
// run again, pass after pass, until a whole pass changes nothing. What it then
// holds is what the routines compute from those inputs, whichever connections
// exist; a change signal that starts no routine (a missing connection) leaves
// the checked object stale and differing from it. The property fuzzer and
// tst_wiring share it.

#include "tests/support/samevalue.h"

#include <QByteArray>
#include <QList>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace qmtest {

using MakeObject = std::function<std::unique_ptr<QObject>()>;

// Every property of `object` that is neither one of `inputs` nor a list model
// it owns (whose identity differs from object to object).
inline QList<QMetaProperty> resultsBeside(const QMetaObject &meta, const QList<QMetaProperty> &inputs)
{
    QList<int> inputIndices;
    for (const QMetaProperty &p : inputs)
        inputIndices << p.propertyIndex();
    QList<QMetaProperty> results;
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta.propertyCount(); ++i)
        if (!inputIndices.contains(i)
            && !(QMetaType::typeFlags(meta.property(i).userType()) & QMetaType::PointerToQObject))
            results << meta.property(i);
    return results;
}

// "Name=value" of a model value, shortened for a message.
inline QString shown(const QVariant &v)
{
    QString text;
    if (v.userType() == QMetaType::Float)
        text = QString::number(double(v.toFloat()), 'g', 9);
    else if (v.userType() == QMetaType::Double)
        text = QString::number(v.toDouble(), 'g', 17);
    else if (v.userType() == qMetaTypeId<QList<qreal>>())
        text = QStringLiteral("[%1 reals]").arg(v.value<QList<qreal>>().size());
    else if (v.canConvert<QVariantList>() && v.userType() != QMetaType::QString)
        text = QStringLiteral("[%1 items]").arg(v.toList().size());
    else
        text = v.toString();
    return text.size() > 40 ? text.left(20) + QStringLiteral("...") : text;
}

// A new object given the inputs of `source`. A write may change other inputs (a
// tissue choice loads its parameters), so writing repeats until every input
// holds the source's value; empty when it never does.
inline std::unique_ptr<QObject> withInputsOf(const QObject &source, const QList<QMetaProperty> &inputs,
                                             const MakeObject &make)
{
    std::unique_ptr<QObject> fresh = make();
    for (int pass = 0; pass < 5; ++pass) {
        bool differed = false;
        for (const QMetaProperty &p : inputs) {
            const QVariant value = p.read(&source);
            if (!sameValue(p.read(fresh.get()), value)) {
                differed = true;
                p.write(fresh.get(), value);
            }
        }
        if (!differed)
            return fresh;
    }
    return nullptr;
}

// Runs every routine of `object` (but `kept`, one whose result a test wrote
// itself) again until a whole pass changes no readable property; false when
// twenty passes do not settle it.
inline bool rerunRoutines(QObject &object, const QByteArray &kept = QByteArray())
{
    const QMetaObject *meta = object.metaObject();
    QList<QMetaMethod> routines;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.methodType() == QMetaMethod::Slot && m.parameterCount() == 0 && m.name().startsWith("Update")
            && m.name() != kept)
            routines << m;
    }
    auto state = [&] {
        QVariantList values;
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i)
            values << meta->property(i).read(&object);
        return values;
    };
    QVariantList before = state();
    for (int pass = 0; pass < 20; ++pass) {
        for (const QMetaMethod &routine : routines)
            routine.invoke(&object, Qt::DirectConnection);
        const QVariantList after = state();
        bool changed = false;
        for (int i = 0; i < after.size() && !changed; ++i)
            changed = !sameValue(before.at(i), after.at(i));
        if (!changed)
            return true;
        before = after;
    }
    return false;
}

// The oracle: a fresh object with the inputs of `source`, its routines rerun.
inline std::unique_ptr<QObject> recomputed(const QObject &source, const QList<QMetaProperty> &inputs,
                                           const MakeObject &make)
{
    std::unique_ptr<QObject> fresh = withInputsOf(source, inputs, make);
    if (fresh && !rerunRoutines(*fresh))
        return nullptr;
    return fresh;
}

// Compares every result of `object` with the oracle built from its inputs:
// empty when all agree, else what differs.
inline QString differenceFromRecomputed(const QObject &object, const QList<QMetaProperty> &inputs,
                                        const MakeObject &make)
{
    const std::unique_ptr<QObject> oracle = recomputed(object, inputs, make);
    if (!oracle)
        return QStringLiteral("a fresh object cannot be given the same inputs, or its routines never settle");
    for (const QMetaProperty &p : resultsBeside(*object.metaObject(), inputs)) {
        const QVariant held = p.read(&object);
        const QVariant expected = p.read(oracle.get());
        if (!sameValue(held, expected))
            return QStringLiteral("%1 is %2 but recomputed from the inputs it is %3")
                .arg(QString::fromLatin1(p.name()), shown(held), shown(expected));
    }
    return QString();
}

} // namespace qmtest
