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
namespace csv {

class Reader
{
public:
    enum Status {
        Record,       // *fields holds the next record
        End,          // no more records
        TooLong,      // a record longer than the limit: skipped up to the next line break
        Unterminated, // the input ended inside quotes: *fields holds what was read
    };

    // Reads from `device` as it goes, so a record never needs more than
    // `maxRecordBytes` of memory, whatever the input is.
    explicit Reader(QIODevice *device, qint64 maxRecordBytes = 1 << 20);

    Status next(QStringList *fields);
    // Bytes consumed so far, for progress.
    qint64 position() const { return m_consumed; }

private:
    int get();  // the next byte, or -1 at the end
    int peek(); // the next byte without consuming it, or -1
    bool fill();
    void skipLine();

    QIODevice *m_device;
    qint64 m_max;
    QByteArray m_buffer;
    int m_pos = 0;
    qint64 m_consumed = 0;
    bool m_eof = false;
    bool m_started = false;
};

// One field, quoted when it holds a comma, a quote, CR or LF.
QByteArray field(const QString &text);
// One record and its LF.
QByteArray record(const QStringList &fields);

} // namespace csv
