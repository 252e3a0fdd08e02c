// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/csv.h"

namespace csv {

// Splits a byte stream into CSV records and quotes fields for output. Reader::next is a state
// machine fed one byte at a time by get, from a buffer that fill renews; while m_keep is set, get
// also copies each byte to m_raw. If a quoted cell then proves broken, restartAfterFirstLine puts
// the copied bytes after the first line back in front of the unread ones, and the following call
// of next reads them again as ordinary records. field and record work the other way and share no
// state with Reader.
Reader::Reader(QIODevice *device, qint64 maxRecordBytes) : m_device(device), m_max(maxRecordBytes) {}

bool Reader::fill()
{
    if (m_eof)
        return false;
    if (m_pos >= m_buffer.size()) {
        // A null device reads as an empty one. An empty read sets m_eof for good, so the device is
        // not asked again.
        m_buffer = m_device ? m_device->read(64 * 1024) : QByteArray();
        m_pos = 0;
        if (m_buffer.isEmpty()) {
            m_eof = true;
            return false;
        }
    }
    return true;
}

int Reader::peek()
{
    if (m_pos >= m_buffer.size() && !fill())
        return -1;
    // The cast keeps byte 0xFF at 255; as a signed char it would be -1 and look like the end of
    // the input.
    return static_cast<unsigned char>(m_buffer.at(m_pos));
}

int Reader::get()
{
    const int c = peek();
    if (c >= 0) {
        ++m_pos;
        ++m_consumed;
        if (m_keep)
            m_raw += char(c);
        // A CRLF counts as one line, at its LF; a CR counts only when no LF follows.
        if (c == '\n' || (c == '\r' && peek() != '\n'))
            ++m_line;
    }
    return c;
}

void Reader::skipLine()
{
    for (int c = get(); c >= 0; c = get()) {
        if (c == '\n')
            return;
        if (c == '\r') {
            if (peek() == '\n')
                get();
            return;
        }
    }
}

void Reader::restartAfterFirstLine()
{
    m_keep = false;
    int end = 0;
    while (end < m_raw.size() && m_raw.at(end) != '\n' && m_raw.at(end) != '\r')
        ++end;
    if (end == m_raw.size()) {
        m_raw.clear();
        return;
    }
    const bool cr = m_raw.at(end) == '\r';
    ++end;
    if (cr && end < m_raw.size() && m_raw.at(end) == '\n')
        ++end;
    const QByteArray rest = m_raw.mid(end);
    m_raw.clear();
    // A CR whose LF has not been read yet: the LF belongs to the first line.
    if (cr && rest.isEmpty() && peek() == '\n') {
        ++m_pos;
        ++m_consumed;
    }
    // The bytes put back pass through get a second time, so they are taken off the count here;
    // otherwise position() would count them twice.
    m_consumed -= rest.size();
    // If m_raw was `"a`, LF, `b,c` and the buffer still holds `,d`, the next record is read from
    // `b,c,d`.
    m_buffer = rest + m_buffer.mid(m_pos);
    m_pos = 0;
    m_line = m_recordLine + 1;
}

Reader::Status Reader::next(QStringList *fields)
{
    fields->clear();
    m_keep = false;
    if (!m_started) {
        m_started = true;
        // A byte-order mark is dropped only when all three bytes are there.
        if (peek() == 0xEF && m_buffer.mid(m_pos, 3) == QByteArray("\xEF\xBB\xBF")) {
            get();
            get();
            get();
        }
    }
    // Empty lines hold no record.
    while (peek() == '\n' || peek() == '\r')
        get();
    if (peek() < 0)
        return End;

    m_recordLine = m_line;
    m_raw.clear();
    m_keep = true;
    QByteArray current;
    qint64 size = 0;
    bool quoted = false;    // inside quotes
    bool fieldStart = true;
    bool multiLine = false; // a quoted cell has taken a line break
    for (;;) {
        const int c = get();
        if (c < 0) {
            m_recordLastLine = m_line;
            if (quoted) {
                fields->clear();
                restartAfterFirstLine();
                return Unterminated;
            }
            m_keep = false;
            *fields << QString::fromUtf8(current.constData(), current.size());
            return Record;
        }
        const bool lineBreak = c == '\n' || c == '\r';
        // Commas, quotes and the line break count too: with a limit of 5, `ab,cd` fits, but the
        // line break after it is the sixth byte and makes the record too long.
        if (++size > m_max) {
            fields->clear();
            m_recordLastLine = m_line;
            if (multiLine) {
                // The quote most likely never closes: read again from the next line.
                restartAfterFirstLine();
                // The quote may have closed since the line break was taken; then the record is
                // simply too long, but reading still resumes at its second line.
                return quoted ? Unterminated : TooLong;
            }
            m_keep = false;
            // When the byte over the limit is itself the line break, the line is already used up
            // and skipLine would drop the next record.
            if (!lineBreak)
                skipLine();
            else if (c == '\r' && peek() == '\n')
                get();
            m_raw.clear();
            return TooLong;
        }
        if (quoted) {
            if (c == '"') {
                if (peek() == '"') {
                    get();
                    current += '"';
                } else {
                    quoted = false;
                }
            } else {
                multiLine = multiLine || lineBreak;
                current += char(c);
            }
            continue;
        }
        if (c == ',') {
            *fields << QString::fromUtf8(current.constData(), current.size());
            current.clear();
            fieldStart = true;
            continue;
        }
        if (lineBreak) {
            if (c == '\r' && peek() == '\n')
                get();
            m_keep = false;
            m_raw.clear();
            // get has already moved m_line past the line break, so the record's last line is one
            // less.
            m_recordLastLine = m_line - 1;
            *fields << QString::fromUtf8(current.constData(), current.size());
            return Record;
        }
        // A quote opens a quoted part only as the first byte of a field. Since fieldStart stays
        // false after the closing quote, `"a"b"` reads as `ab"`.
        if (c == '"' && fieldStart) {
            quoted = true;
            fieldStart = false;
            continue;
        }
        fieldStart = false;
        current += char(c);
    }
}

QByteArray field(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    // Searching the UTF-8 bytes is enough, because no byte of a multi-byte character equals one of
    // these ASCII characters.
    if (bytes.contains(',') || bytes.contains('"') || bytes.contains('\r') || bytes.contains('\n'))
        return '"' + bytes.replace("\"", "\"\"") + '"';
    return bytes;
}

QByteArray record(const QStringList &fields)
{
    QByteArray line;
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ',';
        line += field(fields.at(i));
    }
    return line + '\n';
}

} // namespace csv
