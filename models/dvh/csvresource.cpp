// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/dvh/csvresource.h"

#include <QFile>

// A static library's resources are registered only when asked for by name.
static void initDataResources()
{
    // The macro declares a function, so it cannot be used inside a namespace; that is why this
    // helper stands outside dvh.
    Q_INIT_RESOURCE(dvhdata);
}

namespace dvh {

QString dataResource(const char *relativePath)
{
    // A local static is set once, on the first call, even with several threads. The comma
    // expression gives the void call a value to store.
    static const bool initialised = (initDataResources(), true);
    Q_UNUSED(initialised);
    return QStringLiteral(":/data/") + QString::fromLatin1(relativePath);
}

namespace {

// Splits the whole text into records of fields; false on an unclosed quote.
bool parse(const QString &text, std::vector<QStringList> &records, int &badLine)
{
    QStringList record;
    QString field;
    bool quoted = false;
    // Tells an opening quote from one inside a field: a"b keeps its quote as text. An opening
    // quote sets it too, so "" as the very last field still counts as a field.
    bool fieldStarted = false;
    int line = 1;
    int recordLine = 1;
    const int size = int(text.size());
    for (int i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote stands for one: "a""b" gives a"b. The second is skipped so that
                // it does not close the field.
                if (i + 1 < size && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Breaks inside quotes advance the line but not recordLine, which stays at the
                // record's start.
                if (c == QLatin1Char('\n'))
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == QLatin1Char(',')) {
            record << field;
            field.clear();
            fieldStarted = false;
        } else if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n')) {
            // Only the CR of a CRLF is dropped; a lone CR falls through and is kept as text.
            continue;
        } else if (c == QLatin1Char('\n')) {
            record << field;
            field.clear();
            fieldStarted = false;
            records.push_back(record);
            record.clear();
            ++line;
            recordLine = line;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted) {
        // The missing quote shows only at the end of the text, so the line where its record began
        // is reported.
        badLine = recordLine;
        return false;
    }
    // The last record may lack a line break. After "a," the field is empty but the record is not,
    // so the empty second field is still added.
    if (fieldStarted || !record.isEmpty()) {
        record << field;
        records.push_back(record);
    }
    return true;
}

} // namespace

CsvTable readCsvResource(const QString &path)
{
    CsvTable table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        table.error = QStringLiteral("%1: cannot be read").arg(path);
        return table;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.contains('\0')) {
        table.error = QStringLiteral("%1: holds a NUL byte").arg(path);
        return table;
    }
    std::vector<QStringList> records;
    int badLine = 0;
    if (!parse(QString::fromUtf8(bytes), records, badLine)) {
        table.error = QStringLiteral("%1: line %2: a quote is not closed").arg(path, QString::number(badLine));
        return table;
    }
    if (records.empty()) {
        table.error = QStringLiteral("%1: empty").arg(path);
        return table;
    }
    table.header = records.front();
    for (size_t k = 1; k < records.size(); ++k) {
        // The parser turns a blank line into one empty field. It is skipped here but still counted
        // by k, so the record number below includes it.
        if (records[k].size() == 1 && records[k].front().isEmpty())
            continue; // a blank line
        if (records[k].size() != table.header.size()) {
            table.error = QStringLiteral("%1: record %2 has %3 fields, the header %4")
                              .arg(path, QString::number(k + 1), QString::number(records[k].size()),
                                   QString::number(table.header.size()));
            // Rows accepted before the bad one are dropped too; the header stays filled, so only
            // the error tells failure.
            table.rows.clear();
            return table;
        }
        table.rows.push_back(records[k]);
    }
    return table;
}

} // namespace dvh
