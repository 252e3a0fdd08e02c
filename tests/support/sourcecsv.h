// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's shipped data tables read straight from the source tree, by a plain
// RFC 4180 reader of the tests' own, so the program's tables are checked against
// the files and not against themselves.

#include <QFile>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cmath>

namespace {

// The rows of data/<relative> as maps from the header's names to the trimmed cells.
inline QList<QMap<QString, QString>> readSourceCsv(const char *relative)
{
    QFile file(QStringLiteral(QM_SOURCE_DIR "/data/") + QString::fromLatin1(relative));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    QList<QStringList> records{{}};
    QString field;
    bool inQuotes = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else if (c == '"')
                inQuotes = false;
            else
                field += c;
        } else if (c == '"') {
            inQuotes = true;
        } else if (c == ',') {
            records.last() << field;
            field.clear();
        } else if (c == '\n') {
            records.last() << field;
            field.clear();
            records << QStringList();
        } else if (c != '\r') {
            field += c;
        }
    }
    if (!field.isEmpty() || !records.last().isEmpty())
        records.last() << field;
    else
        records.removeLast();
    QList<QMap<QString, QString>> rows;
    for (int k = 1; k < records.size(); ++k) {
        QMap<QString, QString> row;
        for (int c = 0; c < records[0].size() && c < records[k].size(); ++c)
            row[records[0][c]] = records[k][c].trimmed();
        rows << row;
    }
    return rows;
}

// A cell as a number; NaN for an empty one.
inline double sourceNumber(const QMap<QString, QString> &row, const char *name)
{
    const QString t = row.value(QString::fromLatin1(name));
    return t.isEmpty() ? std::nan("") : t.toDouble();
}

} // namespace
