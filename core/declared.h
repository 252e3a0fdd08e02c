// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <initializer_list>
#include <vector>

namespace qm {

// A bound taken from another property of the same object, plus an offset.
struct BoundFrom
{
    const char *property = nullptr;
    double offset = 0;
};

// The label of an input whose page words it from the page's state (a chart's
// Start and End, named after the variable charted) or that has no field:
// `{"Start", 1, 100, 1, 0, "", qm::kPageWorded, ...}`. Every other input has a label.
inline constexpr char kPageWorded[] = "";

struct Input
{
    const char *name;
    double min;
    double max;
    double step;
    int decimals;
    const char *unit;  // as the field shows it, "" for none
    const char *label; // the field's label without the unit, plain (see styledLabel); "" where the page words it
    BoundFrom minFrom = {};
    BoundFrom maxFrom = {};
    const char *description = ""; // one short sentence for a tooltip or the tool's help
};

// One entry of a list: its label and, for a quantity, its unit apart
// ({"Age", "y"} is shown "Age [y]").
struct Choice
{
    Choice(const QString &label, const QString &unit = QString()) : label(label), unit(unit) {}
    QString label;
    QString unit;
};

// The entries a combo lists for an enum input, in the order it lists them:
// each entry's label and the enum value choosing it writes. With no values,
// entry i writes i. A list the model builds from a library table at run time
// gives `build` in place of the entries.
//
// A list that depends on the object's state (the risk models BEIR VII gives
// the chosen site) gives `offered`: the values of the entries offered now, in
// list order, read from the object, and `follows`, the input whose change
// changes them (a combo's binding reads it so it asks again). A value not
// offered now is refused for the object as a value outside a moving bound is;
// with `keepsOthers`, where the model computes with any value (BEIR's
// parameter-limit range: a parameter the site's model lacks leaves both limits
// at the point estimate), the value held is listed after the offered ones and
// kept, never refused.
struct Choices
{
    const char *name;
    QList<Choice> entries;
    QList<int> values = {};
    QStringList (*build)() = nullptr;
    const char *description = "";
    QList<int> (*offered)(const QObject &object) = nullptr;
    const char *follows = nullptr;
    bool keepsOthers = false;
};

// How a result's figure is written: always `decimals` decimals (Fixed); four
// significant digits, at most `decimals` decimals and none from 1000 up
// (UpTo, as Utils::setPrecision writes it); or four significant digits
// whatever the size (Significant, `decimals` unused).
enum class Digits { Fixed, UpTo, Significant };

// How a result is shown, by its tile, the report and the tool's --describe:
// its label without the unit (plain text, subscripts marked as an input's,
// "EQD_{2}"), its unit ("" for none, marked the same way), the decimals and
// a sentence on what it is. Where the words follow an input, "$Name" stands
// for the value of the object's property Name, written with that input's
// declared decimals ("$Years-year overall survival", "Gy_{$NormAlphaBeta}").
// An input a tile repeats beside the results is declared here too, for the
// words and decimals of its tile.
struct Result
{
    const char *name;
    const char *label;
    const char *unit = "";
    int decimals = 3;
    const char *description = "";
    Digits digits = Digits::UpTo;
};

// Declares the inputs of a class (replacing an earlier declaration of the same
// name); returns true so a namespace-scope constant can run it at start-up.
bool declare(const QMetaObject &meta, std::initializer_list<Input> inputs);

// The declaration of an input of `meta` or of a class it derives from; null
// for an undeclared name. The class's own declaration wins over its base's.
const Input *declared(const QMetaObject *meta, const char *name);

// Every input declared for `meta` (or a class it derives from, or the chart
// contract) that is a property of it, in property order, then any declaration
// that names no property of it (a fault the tests look for).
QList<const Input *> declaredInputs(const QMetaObject *meta);

// The same for the entries of enum inputs and for results.
bool declareChoices(const QMetaObject &meta, std::initializer_list<Choices> choices);
bool declareResults(const QMetaObject &meta, std::initializer_list<Result> results);
// The same from a list several classes share.
bool declareResults(const QMetaObject &meta, const std::vector<Result> &results);
const Choices *declaredChoices(const QMetaObject *meta, const char *name);
const Result *declaredResult(const QMetaObject *meta, const char *name);
// Every result `meta` declares (its bases' first), in the order declared.
std::vector<Result> declaredResults(const QMetaObject *meta);
// Every list a class declares (its own and its bases'), in declaration order.
std::vector<Choices> declaredChoiceLists(const QMetaObject *meta);
// "fixed", "up to" or "significant", as the tool and the tiles read Digits.
QString digitsName(Digits digits);

// The labels of a declared list as a combo shows them, the unit in brackets
// after the label (built where the model builds it); the value entry `index`
// writes (-1 past the end).
QStringList choiceLabels(const Choices &choices);
int choiceValue(const Choices &choices, int index);
// The entry that shows `value`, -1 for none.
int choiceIndex(const Choices &choices, int value);
// The values of the entries `object` offers now, in list order (every entry's
// where the list does not depend on the object's state), and their labels.
QList<int> offeredValues(const Choices &choices, const QObject &object);
QStringList offeredLabels(const Choices &choices, const QObject &object);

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
// {min, max, step, decimals, unit, label, plainLabel, description, default,
// defaultText, minFrom, minOffset, maxFrom, maxOffset}, or an empty map for an
// undeclared name. `default` is what a fresh object holds (qm::defaultValue),
// `defaultText` the same as a person reads it ("2 Gy/F").
class Declared : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    Q_INVOKABLE QVariantMap input(QObject *target, const QString &name) const;
    // The bounds of a declared input in force now (its fixed range where no
    // rule moves it); NaN for an undeclared one. A field's binding reads the
    // input its rule follows (minFrom, maxFrom), so it asks again when that moves.
    Q_INVOKABLE double currentMin(QObject *target, const QString &name) const;
    Q_INVOKABLE double currentMax(QObject *target, const QString &name) const;
    // The labels a combo lists for an enum input (empty for an undeclared
    // one), the value each entry writes (empty where entry i writes i), and
    // the label of the entry that shows `value` ("" for none, and found
    // whether or not the target offers it now). A list that depends on the
    // target's state gives the entries it offers now; choicesFollow names the
    // input it follows ("" for none), which a binding reads to ask again.
    Q_INVOKABLE QStringList choices(QObject *target, const QString &name) const;
    Q_INVOKABLE QVariantList choiceValues(QObject *target, const QString &name) const;
    Q_INVOKABLE QString choiceLabel(QObject *target, const QString &name, int value) const;
    Q_INVOKABLE QString choicesFollow(QObject *target, const QString &name) const;
    // Every entry offered now as {label, unit, value}: the label without its unit.
    Q_INVOKABLE QVariantList choiceEntries(QObject *target, const QString &name) const;
    // {label, unit, decimals, description, digits ("fixed", "up to",
    // "significant")} of a declared result, the label and unit as declared,
    // with styledLabel and styledUnit as a tile shows them ("$Name" kept for
    // the tile to fill); an empty map for an undeclared result.
    Q_INVOKABLE QVariantMap result(QObject *target, const QString &name) const;
    // A declared input's label as a field shows it, styled, the unit in
    // brackets after it: "Kick-off time (T<font size=\"2\">k</font>) [d]".
    Q_INVOKABLE QString fieldLabel(QObject *target, const QString &name) const;
    // A field's tooltip: the declared description of the input (or of its
    // list) and its default, "Default: 2 Gy/F", on the next line; empty for an
    // input with neither declaration.
    Q_INVOKABLE QString tip(QObject *target, const QString &name) const;
    // Whether the input is one of those that define the answer, which page 1
    // of the report repeats beside it (keyInputs).
    Q_INVOKABLE bool isKeyInput(QObject *target, const QString &name) const;
};

// The inputs a model names as defining its answer, in its class information
// "Key inputs" (comma-separated property names; a derived class adds to its base's).
QStringList keyInputs(const QMetaObject *meta);

// A declared label is plain text with its subscripts marked: "Repair half
// time (T_{1/2})". The page shows it styled, the subscript in the small font
// ("T<font size=\"2\">1/2</font>"); the search, the catalogue's ranges and the
// tool read it plain ("Repair half time (T1/2)").
QString plainLabel(const char *label);
QString styledLabel(const char *label);

// A number as messages write it: no trailing zeros, no exponent for field values.
QString numberText(double value);

} // namespace qm
