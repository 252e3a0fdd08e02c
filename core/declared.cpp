// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/declared.h"
#include "core/defaults.h"
#include "core/property.h"

#include <QDate>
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
    // A static inside the function is built on first use, so a model's source may declare before
    // this file's own globals are initialised.
    static QHash<const QMetaObject *, std::vector<Input>> declarations;
    return declarations;
}

// One table for each kind of declaration, Choices and Result here; inputs are kept apart in
// table(). Like that one it is created on first use, so the order in which sources initialise does
// not matter.
template <typename Declaration>
QHash<const QMetaObject *, std::vector<Declaration>> &tableOf()
{
    static QHash<const QMetaObject *, std::vector<Declaration>> declarations;
    return declarations;
}

// Adds declarations to a class's own list, keyed by name. A name declared again overwrites the
// earlier entry where it stands, so the list keeps the order of first declaration and holds each
// name once.
template <typename Declaration, typename List>
void add(const QMetaObject &meta, const List &declarations)
{
    std::vector<Declaration> &own = tableOf<Declaration>()[&meta];
    for (const Declaration &declaration : declarations) {
        const auto same = std::find_if(own.begin(), own.end(), [&](const Declaration &known) {
            return std::strcmp(known.name, declaration.name) == 0;
        });
        if (same != own.end())
            *same = declaration;
        else
            own.push_back(declaration);
    }
}

// Looks from the class towards its bases and stops at the first match, so a derived class's
// declaration hides its base's. The pointer aims into the stored vector: a later declaration for
// that class may move it, so look up only once the declarations are complete.
template <typename Declaration>
const Declaration *find(const QMetaObject *meta, const char *name)
{
    for (; meta; meta = meta->superClass()) {
        const auto found = tableOf<Declaration>().constFind(meta);
        if (found == tableOf<Declaration>().constEnd())
            continue;
        for (const Declaration &declaration : *found)
            if (std::strcmp(declaration.name, name) == 0)
                return &declaration;
    }
    return nullptr;
}

// The chart contract every model with a chart shares (Start, End, StepSize,
// Width): the width the chart draws in, in pixels, and the step between its
// points. Declared once here for every model that has them, so a width or a
// step of nan, inf or below one is refused wherever it is written.
const Input kChartInputs[] = {
    {"Width", 1, 100000, 1, 0, "px", kPageWorded, {}, {}, "The width the chart is drawn in."},
    {"TargetWidth", 1, 100000, 1, 0, "px", kPageWorded, {}, {}, "The width the second chart is drawn in."},
    {"StepSize", 1, 2147483647, 1, 0, "", kPageWorded, {}, {}, "The step between the chart's points."},
    {"TargetStepSize", 1, 2147483647, 1, 0, "", kPageWorded, {}, {}, "The step between the second chart's points."},
};

// The value a moving bound has now: the followed property plus the offset, so a property holding
// 30 with offset 1 gives 31. A property that is absent or not a number gives NaN, which
// currentMin() and currentMax() read as "no moving bound".
double boundValue(const QObject &object, const BoundFrom &from)
{
    const QVariant value = object.property(from.property);
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number + from.offset : std::nan("");
}

// The declaration a class (or a class it derives from) makes itself.
const Input *declaredOwn(const QMetaObject *meta, const char *name)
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

} // namespace

// Records a class's inputs with the same replace-by-name rule as add(). The constant return value
// lets the call initialise a variable at namespace scope, which is how it runs before main().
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

bool declareChoices(const QMetaObject &meta, std::initializer_list<Choices> choices)
{
    add<Choices>(meta, choices);
    return true;
}

bool declareResults(const QMetaObject &meta, std::initializer_list<Result> results)
{
    add<Result>(meta, results);
    return true;
}

// The same for a list put together at run time, which an initializer_list cannot hold.
bool declareResults(const QMetaObject &meta, const std::vector<Result> &results)
{
    add<Result>(meta, results);
    return true;
}

// Null when neither the class nor a base declares choices under this name.
const Choices *declaredChoices(const QMetaObject *meta, const char *name)
{
    return find<Choices>(meta, name);
}

const Result *declaredResult(const QMetaObject *meta, const char *name)
{
    return find<Result>(meta, name);
}

namespace {

// Every declaration of a kind for a class and the classes it derives from, the
// base's first; a derived class's declaration of a name replaces its base's, in place.
template <typename Declaration>
std::vector<Declaration> allOf(const QMetaObject *meta)
{
    // superClass() only leads upwards, so the chain is collected first and then walked backwards
    // to start at the base.
    std::vector<const QMetaObject *> chain;
    for (; meta; meta = meta->superClass())
        chain.push_back(meta);
    std::vector<Declaration> all;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const auto found = tableOf<Declaration>().constFind(*it);
        if (found == tableOf<Declaration>().constEnd())
            continue;
        // Replacing in place keeps the base's position: a base with A, B and a derived class with
        // B, C give A, the derived B, C.
        for (const Declaration &declaration : *found) {
            const auto same = std::find_if(all.begin(), all.end(), [&](const Declaration &known) {
                return std::strcmp(known.name, declaration.name) == 0;
            });
            if (same != all.end())
                *same = declaration;
            else
                all.push_back(declaration);
        }
    }
    return all;
}

} // namespace

std::vector<Result> declaredResults(const QMetaObject *meta)
{
    return allOf<Result>(meta);
}

std::vector<Choices> declaredChoiceLists(const QMetaObject *meta)
{
    return allOf<Choices>(meta);
}

QString digitsName(Digits digits)
{
    switch (digits) {
    case Digits::Fixed:
        return QStringLiteral("fixed");
    case Digits::UpTo:
        return QStringLiteral("up to");
    case Digits::Significant:
        return QStringLiteral("significant");
    }
    // Reached only by a value that is none of the enumerators.
    return QString();
}

// The labels of the whole list, whatever is offered at the moment. A build function takes
// precedence over the entries; an entry with a unit reads "label [unit]". The position in this
// list is the index that choiceValue() and choiceIndex() convert.
QStringList choiceLabels(const Choices &choices)
{
    if (choices.build)
        return choices.build();
    QStringList labels;
    for (const Choice &entry : choices.entries)
        labels << (entry.unit.isEmpty() ? entry.label : entry.label + QStringLiteral(" [") + entry.unit + QLatin1Char(']'));
    return labels;
}

// The value stored for a position in the list, or -1 when there is none. With values {3, 5, 9},
// index 1 gives 5 and index 3 gives -1; without a values list the index is itself the value.
int choiceValue(const Choices &choices, int index)
{
    if (index < 0)
        return -1;
    if (!choices.values.isEmpty())
        return index < choices.values.size() ? choices.values.at(index) : -1;
    return index < choiceLabels(choices).size() ? index : -1;
}

// The inverse of choiceValue(): the position of a value, -1 when the list does not have it. In
// values {3, 5, 9}, 5 gives 1 and 4 gives -1.
int choiceIndex(const Choices &choices, int value)
{
    if (!choices.values.isEmpty())
        return int(choices.values.indexOf(value));
    return value >= 0 && value < choiceLabels(choices).size() ? value : -1;
}

// The values that can be picked for the object in its present state. Without an offered function
// that is the whole list, in its order.
QList<int> offeredValues(const Choices &choices, const QObject &object)
{
    if (choices.offered) {
        QList<int> offered = choices.offered(object);
        // With keepsOthers the value the object holds stays in the list although it is not offered
        // now, provided the full list knows it. Offered {1, 2} with 4 held gives {1, 2, 4}, so the
        // current choice can still be shown.
        if (choices.keepsOthers) {
            const QVariant held = object.property(choices.name);
            if (held.isValid() && !offered.contains(held.toInt()) && choiceIndex(choices, held.toInt()) >= 0)
                offered << held.toInt();
        }
        return offered;
    }
    QList<int> all;
    const int count = int(choiceLabels(choices).size());
    for (int i = 0; i < count; ++i)
        all << choiceValue(choices, i);
    return all;
}

QStringList offeredLabels(const Choices &choices, const QObject &object)
{
    const QStringList labels = choiceLabels(choices);
    if (!choices.offered)
        return labels;
    QStringList shown;
    // Goes through the values, not the positions, since an offered list may be shorter than the
    // full one or ordered differently. A value without a position in the full list gets no label.
    for (int value : offeredValues(choices, object)) {
        const int index = choiceIndex(choices, value);
        if (index >= 0 && index < labels.size())
            shown << labels.at(index);
    }
    return shown;
}

const Input *declared(const QMetaObject *meta, const char *name)
{
    // The shared chart inputs apply only to a class that really has the property and only when
    // neither it nor a base declares that name itself; a model's own declaration wins.
    if (meta && meta->indexOfProperty(name) >= 0)
        for (const Input &chart : kChartInputs)
            if (std::strcmp(chart.name, name) == 0 && !declaredOwn(meta, name))
                return &chart;
    return declaredOwn(meta, name);
}

QList<const Input *> declaredInputs(const QMetaObject *meta)
{
    QList<const Input *> inputs;
    if (!meta)
        return inputs;
    // Starts after QObject's own properties, which skips objectName. This pass gives the inputs in
    // property order, the shared chart inputs among them.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i)
        if (const Input *input = declared(meta, meta->property(i).name()))
            inputs.append(input);
    // Then the declared names that are no property of the class. checkEntries() can refer to such
    // inputs for the numbers inside a list's entries.
    for (const QMetaObject *own = meta; own; own = own->superClass()) {
        const auto found = table().constFind(own);
        if (found == table().constEnd())
            continue;
        for (const Input &input : *found)
            if (meta->indexOfProperty(input.name) < 0)
                inputs.append(&input);
    }
    return inputs;
}

// The check for a setter, against the fixed range only: bounds that follow another property are
// left to refusal(), because one input may have to be written before the other. A refused value is
// reported on the error line and false is returned.
bool acceptsDeclared(const QMetaObject &meta, const char *name, double value)
{
    const Input *input = declared(&meta, name);
    // An undeclared name accepts everything. NaN fails both comparisons, so it is refused wherever
    // a range is declared.
    if (!input || (value >= input->min && value <= input->max))
        return true;
    const QByteArray line = QByteArray(meta.className()) + "::Set" + name + "(): " + name + ' '
                            + numberText(value).toUtf8() + " is outside " + numberText(input->min).toUtf8() + ".."
                            + numberText(input->max).toUtf8() + ", not taken";
    errorLine(line.constData());
    return false;
}


bool isResult(const QMetaProperty &property)
{
    // A property declared STORED false counts as a result, all others as inputs; check() relies on
    // this to tell which kind a moving bound follows.
    return !property.isStored();
}

double currentMin(const QObject &object, const Input &input)
{
    // The moving bound can only narrow the fixed range. With a fixed minimum of 0, a followed
    // value of 30 and offset 1 give 31, while a followed value of -5 leaves 0.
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
    // The mirror of currentMin(): the smaller of the fixed and the moving limit, so the result
    // never exceeds the declared maximum.
    return std::isnan(moved) ? input.max : std::min(input.max, moved);
}


namespace {

// Calls text(run) for each run between subscripts and subscript(run) for each
// subscript of a declared label.
template <typename Text, typename Subscript>
void eachRun(const QString &label, Text text, Subscript subscript)
{
    int position = 0;
    while (position < label.size()) {
        // For "H_{2}O" open is 1 and close is 4, so the calls are text "H", subscript "2", text
        // "O". A "_{" that is never closed is passed on as ordinary text with the rest of the
        // label. The text run is empty when a label starts with a subscript.
        const int open = label.indexOf(QStringLiteral("_{"), position);
        const int close = open < 0 ? -1 : label.indexOf(QLatin1Char('}'), open + 2);
        if (close < 0) {
            text(label.mid(position));
            return;
        }
        text(label.mid(position, open - position));
        subscript(label.mid(open + 2, close - open - 2));
        position = close + 1;
    }
}

} // namespace

QString plainLabel(const char *label)
{
    // Both kinds of run are appended alike, which merely drops the markers: "H_{2}O" becomes
    // "H2O".
    QString out;
    const auto append = [&](const QString &run) { out += run; };
    eachRun(QString::fromUtf8(label), append, append);
    return out;
}

QString styledLabel(const char *label)
{
    QString out;
    // Each run is escaped on its own, before the font tags go round it; escaping the finished
    // string would turn the tags into visible text.
    eachRun(
        QString::fromUtf8(label), [&](const QString &run) { out += run.toHtmlEscaped(); },
        [&](const QString &run) { out += QStringLiteral("<font size=\"2\">") + run.toHtmlEscaped() + QStringLiteral("</font>"); });
    return out;
}

QString numberText(double value)
{
    // NaN equals nothing, so the search for a matching text below could not recognise it.
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    // The fewest decimals that read back as the value (as a float where the
    // value is one), without an exponent: "30", "0.01", "1e-06" only when tiny.
    for (int decimals = 0; decimals <= 9; ++decimals) {
        // A float 0.01 arrives here as 0.0099999998; with two decimals "0.01" reads back as the
        // same float and is taken. The test back != 0 keeps a tiny value such as 1e-50, which is 0
        // as a float, from being written as "0"; it falls through to the exponent form.
        const QString text = QString::number(value, 'f', decimals);
        const double back = text.toDouble();
        if (back == value || (back != 0 && float(back) == float(value)))
            return text;
    }
    return QString::number(value, 'g', 17);
}

namespace {

bool isDate(const QMetaProperty &property)
{
    return property.userType() == QMetaType::QDate;
}

// A value as the message writes it: a date input's Julian day as its date.
QString valueText(const QMetaProperty &property, double value)
{
    // NaN and infinities have no Julian day and converting them to an integer is undefined, so
    // they are written as numbers.
    if (isDate(property) && std::isfinite(value))
        return QDate::fromJulianDay(qint64(value)).toString(QStringLiteral("yyyy-MM-dd"));
    return numberText(value);
}

QString outside(const QMetaProperty &property, double number, double low, double high)
{
    return QString::fromLatin1(property.name()) + QLatin1Char(' ') + valueText(property, number)
           + QStringLiteral(" is outside ") + valueText(property, low) + QStringLiteral("..")
           + valueText(property, high);
}

// A list of entries whose numbers are declared inputs: Q_CLASSINFO("<Property> keys",
// "key=Input,...") names, for each key of an entry, the input it is checked as.
QString checkEntries(const QMetaObject &meta, const QString &name, const QVariant &value)
{
    // Returns an empty text, meaning no objection, when the property has no such class info or the
    // value is not a list. Otherwise the first offending entry decides the message: with "a=In"
    // and In declared 0..5, a 7 in the second entry of P gives "P[1].a 7 is outside 0..5".
    const int info = meta.indexOfClassInfo(QString(name + QStringLiteral(" keys")).toLatin1().constData());
    if (info < 0 || value.userType() != QMetaType::QVariantList)
        return QString();
    const QStringList pairs = QString::fromLatin1(meta.classInfo(info).value()).split(QLatin1Char(','));
    const QVariantList list = value.toList();
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).userType() != QMetaType::QVariantMap)
            return QStringLiteral("%1[%2] is not an object").arg(name, QString::number(i));
        const QVariantMap entry = list.at(i).toMap();
        for (const QString &pair : pairs) {
            const QString key = pair.section(QLatin1Char('='), 0, 0);
            const QByteArray inputName = pair.section(QLatin1Char('='), 1, 1).toLatin1();
            const QVariant v = entry.value(key);
            // A key left out (or null) is no value: the model reads it as none.
            if (!v.isValid() || v.isNull())
                continue;
            const QString where = QStringLiteral("%1[%2].%3").arg(name, QString::number(i), key);
            bool ok = false;
            // Text is refused even when it spells a number: ok stays false for a string.
            const double number = v.userType() == QMetaType::QString ? 0 : v.toDouble(&ok);
            if (!ok)
                return QStringLiteral("%1 \"%2\" is not a number").arg(where, v.toString());
            // A key whose input has no declaration only has to be a number. The negated range test
            // below also refuses NaN.
            const Input *input = declared(&meta, inputName.constData());
            if (input && !(number >= input->min && number <= input->max))
                return QStringLiteral("%1 %2 is outside %3..%4")
                    .arg(where, numberText(number), numberText(input->min), numberText(input->max));
        }
    }
    return QString();
}

// Why `object` does not offer the enum value `number` for `property` now (a
// list that follows another input, Choices::offered); empty when it does.
QString notOffered(const QObject &object, const QMetaProperty &property, int number)
{
    // Only a list that follows the object's state and does not keep other values can turn down a
    // named enum value; with keepsOthers every name of the enum passes.
    const Choices *choices = declaredChoices(object.metaObject(), property.name());
    if (!choices || !choices->offered || choices->keepsOthers)
        return QString();
    const QList<int> offered = choices->offered(object);
    if (offered.contains(number))
        return QString();
    const QMetaEnum e = property.enumerator();
    QStringList names;
    for (int value : offered)
        names << QString::fromLatin1(e.valueToKey(value));
    QString with;
    // Names the input that decides the list and its present value, so that the reader sees what to
    // change: "P A is not offered with Q B (offered: C, D)". An enum is written by its key, or by
    // its stored value if that has no key.
    if (choices->follows) {
        const int index = object.metaObject()->indexOfProperty(choices->follows);
        if (index >= 0) {
            const QMetaProperty followed = object.metaObject()->property(index);
            const QVariant held = followed.read(&object);
            const char *key = followed.isEnumType() ? followed.enumerator().valueToKey(held.toInt()) : nullptr;
            with = QStringLiteral(" with %1 %2").arg(QString::fromLatin1(choices->follows),
                                                     key ? QString::fromLatin1(key) : held.toString());
        }
    }
    return QStringLiteral("%1 %2 is not offered%3 (offered: %4)")
        .arg(QString::fromLatin1(property.name()), QString::fromLatin1(e.valueToKey(number)), with,
             names.join(QStringLiteral(", ")));
}

QString check(const QMetaObject &meta, const QObject *object, const QMetaProperty &property, const QVariant &value,
              int depth = 0)
{
    // Returns why the value is refused, or an empty text. List entries come first, then enum
    // names, then the declared range. Without an object only what the class itself fixes can be
    // checked. depth is 1 when the check is made for the input that another input's bound follows.
    const QString name = QString::fromLatin1(property.name());
    if (const QString refused = checkEntries(meta, name, value); !refused.isEmpty())
        return refused;
    // An enum is one of its names, unless its model declares a range (a list
    // with more entries than the enum has names).
    if (property.isEnumType() && !declared(&meta, property.name())) {
        // Inside this block meta is the enum and hides the class's meta-object of the same name.
        const QMetaEnum meta = property.enumerator();
        const int number = value.toInt();
        // The offered list depends on the state of an object, so with the class alone any named
        // value passes.
        if (meta.valueToKey(number))
            return object ? notOffered(*object, property, number) : QString();
        QStringList names;
        for (int i = 0; i < meta.keyCount(); ++i)
            names << QString::fromLatin1(meta.key(i));
        return name + QLatin1Char(' ') + QString::number(number) + QStringLiteral(" is not one of ")
               + names.join(QStringLiteral(", "));
    }
    const Input *input = declared(&meta, property.name());
    if (!input)
        return QString();
    bool ok = false;
    double number = 0;
    // Dates are compared as Julian days, the unit their ranges are declared in. An invalid date
    // becomes NaN and so is outside every range.
    if (isDate(property)) {
        const QDate date = value.toDate();
        ok = true;
        number = date.isValid() ? double(date.toJulianDay()) : std::nan("");
    } else {
        number = property.isEnumType() ? double(value.toInt(&ok)) : value.toDouble(&ok);
    }
    if (!ok)
        return QString();
    // A float holds 0.01 as 0.0099999998: compare in the property's own precision.
    const bool single = property.userType() == QMetaType::Float;
    // Both sides are rounded alike: a float property holding 0.0099999998 meets a minimum of 0.01,
    // because the minimum becomes the same float.
    const auto held = [single](double x) { return single ? double(float(x)) : x; };
    const auto within = [&](double low, double high) {
        // NaN is outside every range.
        return held(number) >= held(low) && held(number) <= held(high);
    };
    if (!object)
        return within(input->min, input->max) ? QString() : outside(property, number, input->min, input->max);

    // The input's own limits: the fixed range and bounds that follow a result
    // of the model (the largest End of the chart's variable).
    const auto followsInput = [&](const BoundFrom &from) {
        if (!from.property)
            return false;
        // A bound counts as following an input only if the property exists and is not a result.
        const int index = object->metaObject()->indexOfProperty(from.property);
        return index >= 0 && !isResult(object->metaObject()->property(index));
    };
    const bool minFollowsInput = followsInput(input->minFrom);
    const bool maxFollowsInput = followsInput(input->maxFrom);
    // A bound that follows another input is left out in this first step, as the fault may lie with
    // that input; one that follows a result applies at once. A value that fails here is wrong
    // whatever the other inputs hold.
    const double ownLow = minFollowsInput ? input->min : currentMin(*object, *input);
    const double ownHigh = maxFollowsInput ? input->max : currentMax(*object, *input);
    if (!within(ownLow, ownHigh))
        return outside(property, number, ownLow, ownHigh);
    // The second step takes every bound as it stands now, including those that follow other
    // inputs.
    const double low = currentMin(*object, *input);
    const double high = currentMax(*object, *input);
    if (within(low, high))
        return QString();
    // Some value would still fit, so this input is the one to name, together with the range it has
    // at present.
    if (held(low) <= held(high))
        return outside(property, number, low, high);
    // No value would do: the other input breaks the rule (End 100 with Start
    // 140), so the message names that one.
    const BoundFrom &other = held(number) < held(low) ? input->minFrom : input->maxFrom;
    // The value passed its own limits above, so the bound it breaks is one that follows another
    // input and other.property is set. Say End must be at least Start and at most 120: Start 140
    // makes low 140 and high 120, End 100 lies below low, and Start is looked at instead.
    const int index = object->metaObject()->indexOfProperty(other.property);
    // Only one step is taken to the other input. Two inputs whose bounds follow each other would
    // otherwise call this function without end.
    if (depth == 0 && index >= 0) {
        const QMetaProperty partner = object->metaObject()->property(index);
        // The value the other input already holds is checked as if it were being written. If
        // nothing is wrong with it, the message falls back to the input first asked about.
        const QString refused = check(meta, object, partner, partner.read(object), depth + 1);
        if (!refused.isEmpty())
            return refused;
    }
    return outside(property, number, low, high);
}

} // namespace

// Checks a value against the object as it is now, without writing it: moving bounds and offered
// lists are evaluated from its current properties. An empty text means the value is accepted, so
// the result can depend on which inputs were set before.
QString refusal(const QObject &object, const QMetaProperty &property, const QVariant &value)
{
    return check(*object.metaObject(), &object, property, value);
}

// The same without an object: enum names, list entries and fixed ranges only. A value that passes
// here can still be refused for a particular object.
QString refusal(const QMetaObject &meta, const QMetaProperty &property, const QVariant &value)
{
    return check(meta, nullptr, property, value);
}

QStringList keyInputs(const QMetaObject *meta)
{
    QStringList names;
    for (; meta; meta = meta->superClass()) {
        const int index = meta->indexOfClassInfo("Key inputs");
        // indexOfClassInfo() also finds an inherited entry. One below this class's offset belongs
        // to a base and is skipped here, or its names would be listed again when the loop reaches
        // that base.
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
    // Without a target the answer is false; the other lookups of this class likewise return an
    // empty result or NaN for one.
    return target && keyInputs(target->metaObject()).contains(name);
}

QStringList Declared::choices(QObject *target, const QString &name) const
{
    const Choices *choices = target ? declaredChoices(target->metaObject(), name.toLatin1().constData()) : nullptr;
    // The labels offered in the target's present state, so a caller has to ask again when the
    // input named by choicesFollow() changes.
    return choices ? offeredLabels(*choices, *target) : QStringList();
}

QVariantList Declared::choiceValues(QObject *target, const QString &name) const
{
    const Choices *choices = target ? declaredChoices(target->metaObject(), name.toLatin1().constData()) : nullptr;
    QVariantList values;
    // Stays empty for a list that has neither an offered function nor explicit values; there the
    // position of a label is its value.
    if (choices)
        for (int value : choices->offered ? offeredValues(*choices, *target) : choices->values)
            values.append(value);
    return values;
}

QString Declared::choicesFollow(QObject *target, const QString &name) const
{
    const Choices *choices = target ? declaredChoices(target->metaObject(), name.toLatin1().constData()) : nullptr;
    // The input whose value decides what is offered, or an empty text when the declaration names
    // none.
    return choices && choices->follows ? QString::fromLatin1(choices->follows) : QString();
}

QString Declared::choiceLabel(QObject *target, const QString &name, int value) const
{
    const Choices *choices = target ? declaredChoices(target->metaObject(), name.toLatin1().constData()) : nullptr;
    if (!choices)
        return QString();
    // Searches the full list, so a value gets its label even while it is not offered.
    const int index = choiceIndex(*choices, value);
    const QStringList labels = choiceLabels(*choices);
    return index >= 0 && index < labels.size() ? labels.at(index) : QString();
}

QVariantList Declared::choiceEntries(QObject *target, const QString &name) const
{
    const Choices *choices = target ? declaredChoices(target->metaObject(), name.toLatin1().constData()) : nullptr;
    QVariantList entries;
    if (!choices)
        return entries;
    // Entries keep label and unit apart, unlike choiceLabels(), which joins them; labels from a
    // build function are wrapped in a Choice of their own.
    QList<Choice> list = choices->entries;
    if (choices->build)
        for (const QString &label : choices->build())
            list << Choice(label);
    const QList<int> offered = offeredValues(*choices, *target);
    // Walks the full list and filters it, so the entries come in declaration order, whereas
    // offeredLabels() follows the order of the offered values.
    for (int i = 0; i < list.size(); ++i)
        if (offered.contains(choiceValue(*choices, i)))
            entries << QVariantMap{{QStringLiteral("label"), list.at(i).label},
                                   {QStringLiteral("unit"), list.at(i).unit},
                                   {QStringLiteral("value"), choiceValue(*choices, i)}};
    return entries;
}

QVariantMap Declared::result(QObject *target, const QString &name) const
{
    const Result *result = target ? declaredResult(target->metaObject(), name.toLatin1().constData()) : nullptr;
    if (!result)
        return {};
    // Label and unit are given twice, as declared with their subscript markers and as rich text;
    // an undeclared name gives an empty map.
    return {{QStringLiteral("label"), QString::fromUtf8(result->label)},
            {QStringLiteral("unit"), QString::fromUtf8(result->unit)},
            {QStringLiteral("styledLabel"), styledLabel(result->label)},
            {QStringLiteral("styledUnit"), styledLabel(result->unit)},
            {QStringLiteral("decimals"), result->decimals},
            {QStringLiteral("digits"), digitsName(result->digits)},
            {QStringLiteral("description"), QString::fromUtf8(result->description)}};
}

double Declared::currentMin(QObject *target, const QString &name) const
{
    const Input *input = target ? declared(target->metaObject(), name.toLatin1().constData()) : nullptr;
    // The qm:: is needed: inside the class the plain name finds this member, not the free
    // function. NaN tells the caller that nothing is declared.
    return input ? qm::currentMin(*target, *input) : std::nan("");
}

double Declared::currentMax(QObject *target, const QString &name) const
{
    const Input *input = target ? declared(target->metaObject(), name.toLatin1().constData()) : nullptr;
    return input ? qm::currentMax(*target, *input) : std::nan("");
}

QString Declared::fieldLabel(QObject *target, const QString &name) const
{
    const Input *input = target ? declared(target->metaObject(), name.toLatin1().constData()) : nullptr;
    if (!input)
        return QString();
    const QString unit = QString::fromUtf8(input->unit);
    // The label is turned into rich text with its subscripts, while the unit is only escaped, so a
    // "_{" in a unit would appear as written.
    return styledLabel(input->label) + (unit.isEmpty() ? QString() : QStringLiteral(" [") + unit.toHtmlEscaped() + QLatin1Char(']'));
}

QString Declared::tip(QObject *target, const QString &name) const
{
    if (!target)
        return QString();
    const QByteArray key = name.toLatin1();
    const Input *input = declared(target->metaObject(), key.constData());
    const Choices *choices = declaredChoices(target->metaObject(), key.constData());
    if (!input && !choices)
        return QString();
    // The input's description comes first, and the one of the choices is used when the input has
    // none or an empty one.
    QString text = QString::fromUtf8(input && *input->description ? input->description
                                     : choices                     ? choices->description
                                                                   : "");
    const QString shown = defaultText(target->metaObject(), key.constData());
    // The default goes on a line of its own, or stands alone when there is no description.
    if (!shown.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + QStringLiteral("Default: ") + shown;
    return text;
}

QVariantMap Declared::input(QObject *target, const QString &name) const
{
    if (!target)
        return {};
    const Input *input = declared(target->metaObject(), name.toLatin1().constData());
    if (!input)
        return {};
    // min and max are the fixed range. Moving bounds are not worked into them but added below by
    // property name and offset, so a caller can follow the property itself; currentMin() and
    // currentMax() give the combined limits.
    QVariantMap map{{QStringLiteral("min"), input->min},
                    {QStringLiteral("max"), input->max},
                    {QStringLiteral("step"), input->step},
                    {QStringLiteral("decimals"), input->decimals},
                    {QStringLiteral("unit"), QString::fromUtf8(input->unit)},
                    {QStringLiteral("label"), styledLabel(input->label)},
                    {QStringLiteral("plainLabel"), plainLabel(input->label)},
                    {QStringLiteral("description"), QString::fromUtf8(input->description)},
                    {QStringLiteral("default"), defaultValue(target->metaObject(), input->name)},
                    {QStringLiteral("defaultText"), defaultText(target->metaObject(), input->name)}};
    // A date input's range as dates, for a calendar.
    const int index = target->metaObject()->indexOfProperty(input->name);
    // The index is negative for a declared input that is no property; such an input gets no date
    // limits.
    if (index >= 0 && target->metaObject()->property(index).userType() == QMetaType::QDate) {
        map.insert(QStringLiteral("minimumDate"), QDate::fromJulianDay(qint64(input->min)));
        map.insert(QStringLiteral("maximumDate"), QDate::fromJulianDay(qint64(input->max)));
    }
    // These keys exist only when the bound follows a property: minFrom "Start" with minOffset 1
    // means at least Start + 1.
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
