/*
 * Turns a byte stream into CSV records and fields back into CSV text. Reading pulls 64 KiB chunks
 * and walks them a byte at a time with one byte of lookahead, which is how CRLF and doubled quotes
 * are recognised even across a chunk boundary. The read position lives in the reader, so each call
 * to next() resumes where the last one stopped.
 */
#include "cli/csv.h"

namespace csv {

Reader::Reader(QIODevice *device, qint64 maxRecordBytes) : m_device(device), m_max(maxRecordBytes) {}

bool Reader::fill()
{
    if (m_eof)
        return false;
    if (m_pos >= m_buffer.size()) {
        m_buffer = m_device ? m_device->read(64 * 1024) : QByteArray();
        m_pos = 0;
        // An empty read, or a null device, ends the input for good: the device is not asked again.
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
    // The cast keeps bytes from 0x80 up positive, so none of them can pass for the -1 that means
    // the end.
    return static_cast<unsigned char>(m_buffer.at(m_pos));
}

int Reader::get()
{
    const int c = peek();
    if (c >= 0) {
        ++m_pos;
        ++m_consumed;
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

Reader::Status Reader::next(QStringList *fields)
{
    fields->clear();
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

    // Raw bytes are gathered and decoded only once the field is complete, so a UTF-8 character
    // split between two chunks stays whole.
    QByteArray current;
    qint64 size = 0;
    bool quoted = false; // inside quotes
    bool fieldStart = true;
    for (;;) {
        const int c = get();
        if (c < 0) {
            *fields << QString::fromUtf8(current.constData(), current.size());
            return quoted ? Unterminated : Record;
        }
        // The closing line break counts too: with a limit of 5, "abcd" and its LF pass, but
        // "abcde" and its LF are too long.
        if (++size > m_max) {
            // Resume at the next line break (a quote may never close).
            if (quoted || (c != '\n' && c != '\r'))
                skipLine();
            fields->clear();
            return TooLong;
        }
        if (quoted) {
            if (c == '"') {
                if (peek() == '"') {
                    get();
                    current += '"';
                } else {
                    // fieldStart stays false here, so a later quote in the same field is literal:
                    // "a"b"c reads as ab"c.
                    quoted = false;
                }
            } else {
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
        if (c == '\n' || c == '\r') {
            if (c == '\r' && peek() == '\n')
                get();
            *fields << QString::fromUtf8(current.constData(), current.size());
            return Record;
        }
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
    // Searching bytes is enough, as UTF-8 never uses ASCII values inside a multi-byte character.
    // For example, a"b becomes "a""b".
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
