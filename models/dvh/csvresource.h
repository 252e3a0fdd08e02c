// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's own data tables, shipped as CSV resource files (RFC 4180: quoted
// fields may hold commas, doubled quotes and line breaks; CRLF or LF). A table is
// read once; a shipped file that does not parse gives no rows and its reason, which
// the tests look at: nothing of a malformed table is used.

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <vector>

namespace dvh {

struct CsvTable
{
    QStringList header;
    std::vector<QStringList> rows; // each as long as the header
    QString error;                 // empty when read

    // The column of `name` in the header, -1 if absent.
    int column(const QString &name) const { return int(header.indexOf(name)); }
};

// Reads `:/data/...` (or any path) whole; every row must have the header's length.
CsvTable readCsvResource(const QString &path);

// The resource path of a shipped table (initialises the resource once).
QString dataResource(const char *relativePath);

// A shipped table read into records of T, all or none: the named columns must be
// there, and `parse` fills a record from its cells (given in the order of
// `columns`, trimmed) or says what is wrong with it. The first bad record makes
// the table empty with "<path>: record <line>: <what>" (the header is line 1).
template <typename T>
struct Records
{
    std::vector<T> rows;
    QString error;
};

template <typename T>
Records<T> readRecords(const char *relativePath, std::initializer_list<const char *> columns,
                       const std::function<QString(const QStringList &cells, T &record)> &parse)
{
    Records<T> out;
    const QString path = dataResource(relativePath);
    const CsvTable csv = readCsvResource(path);
    if (!csv.error.isEmpty()) {
        out.error = csv.error;
        return out;
    }
    std::vector<int> at;
    for (const char *name : columns) {
        const int c = csv.column(QString::fromLatin1(name));
        if (c < 0) {
            out.error = QStringLiteral("%1: no column %2").arg(path, QString::fromLatin1(name));
            return out;
        }
        at.push_back(c);
    }
    for (size_t k = 0; k < csv.rows.size(); ++k) {
        QStringList cells;
        cells.reserve(int(at.size()));
        for (int c : at)
            cells.push_back(csv.rows[k].at(c).trimmed());
        T record;
        const QString bad = parse(cells, record);
        if (!bad.isEmpty()) {
            out.error = QStringLiteral("%1: record %2: %3").arg(path, QString::number(k + 2), bad);
            out.rows.clear();
            return out;
        }
        out.rows.push_back(std::move(record));
    }
    return out;
}

} // namespace dvh
