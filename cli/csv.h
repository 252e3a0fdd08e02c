// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QStringList>

// CSV as RFC 4180 has it (Qt has no reader or writer): fields separated by commas,
// records by CRLF or LF; a field in double quotes may hold commas, line breaks and
// doubled quotes. Read leniently, as spreadsheets write it: a lone CR also ends a
// record, a quote inside an unquoted field is kept as it is, text after a closing
// quote is added to the field, a UTF-8 byte-order mark at the start is skipped and
// empty lines are no records. Written with LF and quotes only where needed.
//
// Broken input never swallows the lines after it. A quote that is still open at
// the end of the input, or after more than the limit, is not closed: that record
// is reported (Unterminated, naming the line the record started on) and reading
// starts again at the next line, so every later line is read as if the broken
// one were not there. A record longer than the limit that is still on its first
// line is reported (TooLong) and reading goes on at the next line.
namespace csv {

class Reader
{
public:
    enum Status {
        Record,       // *fields holds the next record
        End,          // no more records
        TooLong,      // a record longer than the limit: not read; reading goes on at the next line
        Unterminated, // a quote not closed: not read; reading goes on at the line after line()
    };

    // Reads from `device` as it goes, so a record never needs more than
    // `maxRecordBytes` of memory (twice that at most), whatever the input is.
    explicit Reader(QIODevice *device, qint64 maxRecordBytes = 1 << 20);

    Status next(QStringList *fields);
    // Bytes consumed so far, for progress.
    qint64 position() const { return m_consumed; }
    // The lines (counted from 1, CRLF, LF or a lone CR ending one) the last
    // record started and ended on.
    int line() const { return m_recordLine; }
    int lastLine() const { return m_recordLastLine; }

private:
    int get();  // the next byte, or -1 at the end
    int peek(); // the next byte without consuming it, or -1
    bool fill();
    void skipLine();
    // Puts back what the current record read after its first line.
    void restartAfterFirstLine();

    QIODevice *m_device;
    qint64 m_max;
    QByteArray m_buffer;
    int m_pos = 0;
    qint64 m_consumed = 0;
    bool m_eof = false;
    bool m_started = false;
    int m_line = 1;         // the line of the next byte
    int m_recordLine = 0;   // where the last record started
    int m_recordLastLine = 0;
    bool m_keep = false;    // keeping the record's bytes
    QByteArray m_raw;       // the current record's bytes as read
};

// One field, quoted when it holds a comma, a quote, CR or LF.
QByteArray field(const QString &text);
// One record and its LF.
QByteArray record(const QStringList &fields);

} // namespace csv
