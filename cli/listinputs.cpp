// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/listinputs.h"
#include "core/declared.h"
#include "core/defaults.h"

#include <QDate>
#include <QMetaProperty>
#include <QStringList>

namespace calc {

namespace {

// Turns the input declarations of a calculator into a tab-separated listing. listInputs walks the
// declared inputs, looks each one up in the meta-object for its type and joins six fields to a
// line. valueText and boundText word the range, and field keeps free text from breaking the line
// apart.
QString valueText(const QMetaProperty &property, double value)
{
    // Bounds are held as doubles, and for a date property they are Julian day numbers: 2451545
    // reads 2000-01-01.
    if (property.userType() == QMetaType::QDate)
        return QDate::fromJulianDay(qint64(value)).toString(QStringLiteral("yyyy-MM-dd"));
    return qm::numberText(value);
}

QString boundText(const char *which, const qm::BoundFrom &from)
{
    QString text = QString::fromLatin1(which) + QLatin1Char(' ') + QString::fromLatin1(from.property);
    // The sign becomes the operator and the number is written without it; a zero offset leaves the
    // property name alone.
    if (from.offset > 0)
        text += QStringLiteral(" + ") + qm::numberText(from.offset);
    else if (from.offset < 0)
        text += QStringLiteral(" - ") + qm::numberText(-from.offset);
    return text;
}

// A field of the line: a tab or a line feed inside would split it.
QString field(QString text)
{
    return text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

QByteArray listInputs(const CalcObject &object)
{
    const QMetaObject *meta = object.metaObject;
    QByteArray out;
    for (const qm::Input *input : qm::declaredInputs(meta)) {
        const int index = meta->indexOfProperty(input->name);
        // A declaration with no matching property is left out, since its type decides how the
        // bounds are written.
        if (index < 0)
            continue;
        const QMetaProperty property = meta->property(index);
        // The fixed limits come first even when a bound follows another input; that bound is added
        // after them.
        QString range = valueText(property, input->min) + QStringLiteral("..") + valueText(property, input->max);
        if (input->minFrom.property)
            range += QStringLiteral(", ") + boundText("at least", input->minFrom);
        if (input->maxFrom.property)
            range += QStringLiteral(", ") + boundText("at most", input->maxFrom);
        // An empty field still gets its tab, so the columns keep their positions.
        const QStringList fields{QString::fromLatin1(input->name),
                                 field(qm::plainLabel(input->label)),
                                 field(QString::fromUtf8(input->unit)),
                                 range,
                                 field(qm::defaultText(meta, input->name)),
                                 field(QString::fromUtf8(input->description))};
        out += fields.join(QLatin1Char('\t')).toUtf8() + '\n';
    }
    return out;
}

} // namespace calc
