#pragma once

// What each input of a model accepts and how it is shown, said once, in the
// model: the field's range, step, decimals, unit and label. The window's
// fields, quillometry-calc's checks, the fuzzer, the report and the tests all
// read these declarations, so none of them keeps its own copy of a range.
//
// A model declares its numeric inputs in its source file:
//
//   const bool declared = qm::declare(Lql::staticMetaObject, {
//       {"DosePerFraction", 0.01, 30, 0.01, 2, "Gy/F", "Dose/fraction (d)"},
//       {"Start", 1, 100, 1, 0, "", "", {}, {"End", -2}},
//   });
//
// A bound that follows another input is a rule of the model: `{"End", -2}`
// makes the current maximum End - 2 (never above the fixed maximum). The
// bound's property notifies, so a field bound to it follows.
//
// Results are declared with QM_RESULT (core/property.h): readable, notifying,
// never written from outside; their meta-property is not STORED.

#include <QMetaProperty>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <initializer_list>

namespace qm {

// A bound taken from another property of the same object, plus an offset.
struct BoundFrom
{
    const char *property = nullptr;
    double offset = 0;
};

struct Input
{
    const char *name;
    double min;
    double max;
    double step;
    int decimals;
    const char *unit;  // as the field shows it, "" for none
    const char *label; // the field's label without the unit; "" where the page words it
    BoundFrom minFrom = {};
    BoundFrom maxFrom = {};
};

// Declares the inputs of a class (replacing an earlier declaration of the same
// name); returns true so a namespace-scope constant can run it at start-up.
bool declare(const QMetaObject &meta, std::initializer_list<Input> inputs);

// The declaration of an input of `meta` or of a class it derives from; null
// for an undeclared name. The class's own declaration wins over its base's.
const Input *declared(const QMetaObject *meta, const char *name);

// The chart contract's Width, TargetWidth, StepSize and TargetStepSize are
// declared once for every model that has them (1..100000 pixels, a step of at
// least 1); a model's own declaration of the name wins.

// Whether a property is a result: computed by the model, never written from outside.
bool isResult(const QMetaProperty &property);

// The bounds in force now for a declared input of `object`.
double currentMin(const QObject &object, const Input &input);
double currentMax(const QObject &object, const Input &input);

// Why `object` does not accept `value` for `property`: a value outside the
// declared range now in force, or an enum value that is none of its names
// (an enum with a declared range is checked against the range instead).
// Empty when the value is accepted (or nothing is declared about it).
QString refusal(const QObject &object, const QMetaProperty &property, const QVariant &value);
// The same against the fixed range alone, before any object exists.
QString refusal(const QMetaObject &meta, const QMetaProperty &property, const QVariant &value);

// The declarations as the window's fields read them (published to documents
// as the singleton Declared): Declared.input(_lql, "Fractions") gives
// {min, max, step, decimals, unit, label, minFrom, minOffset, maxFrom,
// maxOffset}, or an empty map for an undeclared name.
class Declared : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    Q_INVOKABLE QVariantMap input(QObject *target, const QString &name) const;
    // Whether the input is one of those that define the answer, which page 1
    // of the report repeats beside it (keyInputs).
    Q_INVOKABLE bool isKeyInput(QObject *target, const QString &name) const;
};

// The inputs a model names as defining its answer, in its class information
// "Key inputs" (comma-separated property names; a derived class adds to its base's).
QStringList keyInputs(const QMetaObject *meta);

// A number as messages write it: no trailing zeros, no exponent for field values.
QString numberText(double value);

} // namespace qm
