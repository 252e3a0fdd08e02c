// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/listcolumns.h"

#include "cli/csv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QHash>
#include <QMetaClassInfo>

#include <cmath>

namespace listcolumns {

namespace {

// The list a result's cell holds (its JSON), as objects.
QJsonArray objectsOf(const QString &cell)
{
    // Text that is not JSON, or is not an array at its top level, gives an empty array, so such a
    // cell adds no columns.
    return QJsonDocument::fromJson(cell.toUtf8()).array();
}

QString keyOf(const QJsonObject &object, const QStringList &keys)
{
    QStringList parts;
    for (const QString &key : keys) {
        const QJsonValue v = object.value(key);
        // toString() on a JSON number gives an empty text, so anything but a string goes through
        // QVariant. With keys id and structure, `T021` and `SC` join to `T021.SC`.
        parts << (v.isString() ? v.toString() : v.toVariant().toString());
    }
    return parts.join(QLatin1Char('.'));
}

// A field as a cell: numbers shortest, booleans true/false, a figure that is none
// (null, the batch's "nan") n/a.
QString cellOf(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        // The shortest form that reads back as the same number, so 0.1 is written as 0.1 and no
        // precision is lost.
        return std::isfinite(v.toDouble()) ? QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest)
                                           : QStringLiteral("n/a");
    case QJsonValue::String: {
        const QString s = v.toString();
        return s == QLatin1String("nan") || s == QLatin1String("inf") || s == QLatin1String("-inf")
                   ? QStringLiteral("n/a")
                   : s;
    }
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return QStringLiteral("n/a");
    default:
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    }
}

} // namespace

// Notes which results are spread, by their index in `results`. keep and write match that index
// against the positions in `values` and `resultNames`, so all three must be in the same order.
Spreader::Spreader(const QMetaObject &meta, const QList<QMetaProperty> &results)
{
    for (int i = 0; i < results.size(); ++i) {
        const QByteArray name = QByteArray(results.at(i).name()) + " batch columns";
        const int info = meta.indexOfClassInfo(name.constData());
        // A result without this class information stays one ordinary column.
        if (info < 0)
            continue;
        // "keys;fields": the entry keys naming a column, then the figures spread.
        const QString layout = QString::fromLatin1(meta.classInfo(info).value());
        const QStringList parts = layout.split(QLatin1Char(';'));
        // The layout needs exactly one semicolon; with any other number of parts the result is not
        // spread.
        if (parts.size() != 2)
            continue;
        m_spread.push_back({i, parts.at(0).split(QLatin1Char(','), Qt::SkipEmptyParts),
                            parts.at(1).split(QLatin1Char(','), Qt::SkipEmptyParts), {}});
    }
}

// Collects the column keys while the rows come in, since the header is not known before the last
// row. If row 1 lists T021.SC and row 2 lists T030.SC and T021.SC, the order is T021.SC, T030.SC.
void Spreader::keep(const QStringList &cells, const QStringList &values, const QString &error)
{
    for (Spread &s : m_spread) {
        // A row may carry fewer values than there are results; it then adds no keys for the ones
        // it lacks.
        if (s.result >= values.size())
            continue;
        for (const QJsonValue &v : objectsOf(values.at(s.result))) {
            const QString key = keyOf(v.toObject(), s.keys);
            if (!s.objects.contains(key))
                s.objects << key;
        }
    }
    // The row is kept even when it has an error or no objects, so the table has one line for each
    // call of keep.
    m_rows.push_back({cells, values, error});
}

void Spreader::write(QIODevice &out, const QStringList &names, const QStringList &resultNames) const
{
    // Each result in its place; a spread one replaced by its columns.
    QStringList header = names;
    // The header loop and the row loop below must walk results, objects and fields in the same
    // order, or cells end up under the wrong names. Two objects with three fields each take six
    // columns in both.
    for (int i = 0; i < resultNames.size(); ++i) {
        const Spread *spread = nullptr;
        for (const Spread &s : m_spread)
            if (s.result == i)
                spread = &s;
        if (!spread) {
            header << resultNames.at(i);
            continue;
        }
        for (const QString &object : spread->objects)
            for (const QString &field : spread->fields)
                header << resultNames.at(i) + QLatin1Char('.') + object + QLatin1Char('.') + field;
    }
    header << QStringLiteral("error");
    out.write(csv::record(header));
    for (const Row &row : m_rows) {
        // The input as given, fitted to the header's columns.
        QStringList cells = row.cells.mid(0, names.size());
        while (cells.size() < names.size())
            cells << QString();
        for (int i = 0; i < resultNames.size(); ++i) {
            // value(i) gives an empty text past the end, so a row with missing results still fills
            // its full number of cells.
            const QString value = row.values.value(i);
            const Spread *spread = nullptr;
            for (const Spread &s : m_spread)
                if (s.result == i)
                    spread = &s;
            if (!spread) {
                cells << value;
                continue;
            }
            // The row's list may be in another order than the columns, so its entries are looked
            // up by key. If two entries share a key, the later one replaces the earlier.
            QHash<QString, QJsonObject> byKey;
            for (const QJsonValue &v : objectsOf(value))
                byKey.insert(keyOf(v.toObject(), spread->keys), v.toObject());
            for (const QString &object : spread->objects) {
                // An object the row lacks leaves its cells empty, while an object that is there
                // but lacks the field gives n/a, because cellOf receives an undefined value.
                const auto found = byKey.constFind(object);
                for (const QString &field : spread->fields)
                    cells << (found == byKey.constEnd() ? QString() : cellOf(found->value(field)));
            }
        }
        out.write(csv::record(cells + QStringList{row.error}));
    }
}

} // namespace listcolumns
