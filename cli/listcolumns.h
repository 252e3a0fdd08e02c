// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A list-of-objects result (a DVH's Constraints) spread over columns of a CSV
// batch: one column per object and field, named
// `<Result>.<key 1>.<key 2>.<field>` (e.g. `Constraints.T021.SC.passed`). A
// model names such a result and its keys and fields in class information
// "<Result> batch columns" = "id,structure;value,limit,margin,passed,status".
//
// The columns are the same for every row: the objects of all rows, in the order
// they first appear. So the rows are held and the table written when the batch
// ends; a row without one of the objects leaves its cells empty. A field that is
// no figure reads n/a (a number nan, a null).

#include <QIODevice>
#include <QList>
#include <QMetaObject>
#include <QMetaProperty>
#include <QStringList>

#include <vector>

namespace listcolumns {

class Spreader
{
public:
    // `results` as the batch reads them; only those the model names are spread.
    Spreader(const QMetaObject &meta, const QList<QMetaProperty> &results);

    bool active() const { return !m_spread.empty(); }

    // One row: its input cells as read, its result cells as the
    // batch writes them (a spread result's cell is the list's JSON), its error.
    void keep(const QStringList &cells, const QStringList &values, const QString &error);

    // The header and every row kept.
    void write(QIODevice &out, const QStringList &names, const QStringList &resultNames) const;

private:
    struct Spread
    {
        int result;         // index among the results
        QStringList keys;   // fields naming an object
        QStringList fields; // its fields, one column each
        QStringList objects; // keys seen, in order ("T021.SC")
    };
    struct Row
    {
        QStringList cells, values;
        QString error;
    };
    std::vector<Spread> m_spread;
    std::vector<Row> m_rows;
};

} // namespace listcolumns
