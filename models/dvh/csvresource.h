// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's own data tables, shipped as CSV resource files (RFC 4180: quoted
// fields may hold commas, doubled quotes and line breaks; CRLF or LF). A table is
// read once; a shipped file that does not parse gives no rows and its reason, which
// the tests look at: nothing of a malformed table is used.

#include <QString>
#include <QStringList>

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

} // namespace dvh
