// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/dvh/readers/common.h"

#include <QSet>
#include <QTextCodec>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

namespace dvh::detail {

// Holds the common ground for reading dose-volume histograms from text. A first pass over the
// bytes finds the encoding, a NUL byte and the number of lines; Lines then hands out one line
// after the other, from memory or from a device, and decodes text by what that pass found. The
// split functions and parseNumber() take a line apart as views, mostly without copying. Builder
// checks the rows of one structure as they are added, and finish() turns them into cumulative
// points and bins. Builder's checks report as text, where an empty string means that nothing is
// wrong.
QString number(double value)
{
    return QString::number(value, 'g', 10);
}

QString lineAt(int line)
{
    return QStringLiteral("line %1").arg(line);
}

Read refusedRead(const QString &fileName, const QString &where, const QString &why)
{
    Read r;
    r.refusal = where.isEmpty() ? QStringLiteral("%1: %2").arg(fileName, why)
                                : QStringLiteral("%1: %2: %3").arg(fileName, where, why);
    return r;
}

// May be called piece by piece: m_need holds the continuation bytes still due, so a character cut
// by the end of a piece is finished in the next call. After the first bad byte the rest is
// ignored.
void Utf8Check::feed(const char *data, size_t size)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    size_t i = 0;
    while (i < size && m_valid) {
        // The shortcut is barred inside a character, since an ASCII byte there is an error that
        // the mask would pass over.
        if (m_need == 0 && i + 8 <= size) {
            // Eight ASCII bytes at a time: most files are ASCII throughout.
            uint64_t word;
            std::memcpy(&word, p + i, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char c = p[i++];
        if (m_need > 0) {
            m_valid = (c & 0xC0) == 0x80;
            --m_need;
        } else if (c >= 0x80) {
            // The lead byte tells how many bytes follow: 0xC3 asks for one, 0xE2 for two, 0xF0 for
            // three. Anything else, such as a continuation byte without a lead, gives -1 and ends
            // the check as invalid.
            m_need = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
            m_valid = m_need > 0;
        }
    }
}

namespace {

constexpr qint64 kPiece = 1 << 20;
constexpr int kHead = 64 * 1024;

// One piece of the first pass.
void passOver(TextPass &pass, Utf8Check &utf8, const char *data, size_t size, bool first)
{
    if (pass.head.size() < kHead)
        pass.head.append(data, int(std::min<size_t>(size, size_t(kHead - pass.head.size()))));
    size_t from = 0;
    // A byte order mark can stand only at the start of the text, so later pieces are not searched
    // for one.
    if (first && size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0)
        from = 3;
    utf8.feed(data + from, size - from);
    // Must run before this piece is added to pass.lines. With 10 line feeds in earlier pieces and
    // 2 ahead of the NUL in this one, the line is 13; 0 means none was found.
    if (pass.nulLine == 0)
        if (const void *nul = std::memchr(data, 0, size))
            pass.nulLine = pass.lines + 1 + int(std::count(data, static_cast<const char *>(nul), '\n'));
    pass.lines += int(std::count(data, data + size, '\n'));
}

} // namespace

// A fast checksum for telling contents apart, not a cryptographic hash. The length of the piece is
// mixed in at the end, so the result depends on where the data is cut as well as on the bytes;
// textPassOf() and Lines::fill() both ask for kPiece bytes at a time.
quint64 quickHash(quint64 h, const QByteArray &piece)
{
    const char *p = piece.constData();
    const size_t n = size_t(piece.size());
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0x100000001B3ull;
        h ^= h >> 29;
    }
    for (; i < n; ++i)
        h = (h ^ quint64(uchar(p[i]))) * 0x100000001B3ull;
    return h ^ n;
}

TextPass textPass(const QByteArray &bytes)
{
    TextPass pass;
    Utf8Check utf8;
    passOver(pass, utf8, bytes.constData(), size_t(bytes.size()), true);
    pass.utf8 = utf8.valid();
    // Line feeds were counted so far. In "a\nb" the last line has none and is added here; empty
    // input stays at 0 lines.
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        ++pass.lines;
    return pass;
}

// Exposed to the file reader, which makes its first pass piece by piece.
TextPass textPassOf(QIODevice *device, QCryptographicHash *hash)
{
    TextPass pass;
    Utf8Check utf8;
    QByteArray piece;
    bool first = true;
    // Starts as a line feed so that an empty file counts no line.
    char last = '\n';
    while (!(piece = device->read(kPiece)).isEmpty()) {
        hash->addData(piece);
        pass.quick = quickHash(pass.quick, piece);
        passOver(pass, utf8, piece.constData(), size_t(piece.size()), first);
        first = false;
        last = piece.back();
    }
    pass.utf8 = utf8.valid();
    if (last != '\n')
        ++pass.lines;
    pass.sha256 = hash->result();
    return pass;
}

// The data is not copied: bytes has to outlive this object and the views that next() gives out.
Lines::Lines(const QByteArray &bytes) : m_pass(textPass(bytes)), m_data(bytes.constData()), m_size(size_t(bytes.size()))
{
    if (m_size >= 3 && std::memcmp(m_data, "\xEF\xBB\xBF", 3) == 0)
        m_pos = 3;
}

// Nothing is read yet. The first next() reads from the device's present position, so a device used
// for the first pass has to be set back to its start beforehand.
Lines::Lines(QIODevice *device, const TextPass &pass) : m_pass(pass), m_data(nullptr), m_size(0), m_device(device)
{ }

// Keeps the unread rest of the piece and appends the next one; false at the end.
bool Lines::fill()
{
    // Without a device the whole text was there from the beginning, so running out of it is the
    // end.
    if (!m_device)
        return false;
    const QByteArray piece = m_device->read(kPiece);
    if (piece.isEmpty())
        return false;
    m_quick = quickHash(m_quick, piece);
    // This moves the buffer's content, so a line from an earlier next() must not be used after the
    // following call.
    m_buffer.remove(0, int(m_pos));
    m_buffer.append(piece);
    m_pos = 0;
    if (!m_started) {
        m_started = true;
        if (m_buffer.startsWith("\xEF\xBB\xBF"))
            m_pos = 3;
    }
    m_data = m_buffer.constData();
    m_size = size_t(m_buffer.size());
    return true;
}

bool Lines::next(std::string_view &line)
{
    const void *lf = nullptr;
    size_t scanned = 0; // of the line's bytes: a long line is searched once, not per piece
    for (;;) {
        // scanned counts from m_pos, not from the buffer's start, so it still fits after fill()
        // has moved the rest of the line to the front.
        const size_t from = m_pos + scanned;
        lf = from < m_size ? std::memchr(m_data + from, '\n', m_size - from) : nullptr;
        scanned = m_size - m_pos;
        if (lf || !fill())
            break;
    }
    // A text that ends in a line feed gives no extra empty line after it.
    if (m_pos >= m_size)
        return false;
    const char *start = m_data + m_pos;
    size_t length = lf ? size_t(static_cast<const char *>(lf) - start) : m_size - m_pos;
    m_pos += length + (lf ? 1 : 0);
    // Windows line ends are cut here: "ab\r\n" gives "ab".
    if (length > 0 && start[length - 1] == '\r')
        --length;
    line = std::string_view(start, length);
    ++m_line;
    return true;
}

// Reads on to the end so that m_quick covers the whole content even if parsing stopped early.
// Marking the data as used lets fill() throw it away, so the buffer does not grow.
void Lines::drain()
{
    m_pos = m_size;
    while (fill())
        m_pos = m_size;
}

// The encoding is decided once for the whole file, not line by line. In a file that is not UTF-8
// the single byte 0xB3 becomes "³" by Windows-1252; Latin-1 steps in if Qt has no such codec.
QString Lines::decode(std::string_view bytes) const
{
    if (m_pass.utf8)
        return QString::fromUtf8(bytes.data(), int(bytes.size()));
    static QTextCodec *codec = QTextCodec::codecForName("Windows-1252");
    if (!codec)
        return QString::fromLatin1(bytes.data(), int(bytes.size()));
    return codec->toUnicode(bytes.data(), int(bytes.size()));
}

std::string_view trimmed(std::string_view s)
{
    size_t a = 0;
    size_t b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r'))
        ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r'))
        --b;
    return s.substr(a, b - a);
}

bool startsWith(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

namespace {

// ASCII letters only and independent of the locale; other bytes have to match exactly.
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

} // namespace

bool startsWithNoCase(std::string_view s, std::string_view prefix)
{
    if (s.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (lower(s[i]) != lower(prefix[i]))
            return false;
    return true;
}

bool containsNoCase(std::string_view s, std::string_view part)
{
    // The sum on the left avoids an unsigned underflow when part is longer than s. An empty part
    // is found in any text.
    for (size_t i = 0; i + part.size() <= s.size(); ++i)
        if (startsWithNoCase(s.substr(i), part))
            return true;
    return false;
}

// The whole text has to be one finite number, apart from blanks, quotes and a leading plus. With
// comma set, "12,5" is 12.5, while "1,234.5" and "1,2,3" are refused rather than guessed at. Use
// value only if the result is true.
bool parseNumber(std::string_view text, double &value, bool comma)
{
    text = trimmed(text);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = trimmed(text.substr(1, text.size() - 2));
    else if (!text.empty() && text.front() == '"') // a stray quote a spreadsheet left
        text = trimmed(text.substr(1));
    // std::from_chars does not take a leading plus.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // The limit also keeps the copy below within buffer.
    if (text.empty() || text.size() > 64)
        return false;
    // Letters other than an exponent's (inf, nan) are no number.
    char buffer[65];
    const char *begin = text.data();
    size_t n = text.size();
    if (comma && text.find(',') != std::string_view::npos) {
        if (text.find(',') != text.rfind(',') || text.find('.') != std::string_view::npos)
            return false;
        std::memcpy(buffer, text.data(), n);
        buffer[text.find(',')] = '.';
        begin = buffer;
    }
    for (size_t i = 0; i < n; ++i) {
        const char c = begin[i];
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+'))
            return false;
    }
    const auto result = std::from_chars(begin, begin + n, value);
    // Comparing the end pointer refuses a text that is a number only in its beginning, such as
    // "12-3".
    return result.ec == std::errc() && result.ptr == begin + n && std::isfinite(value);
}

// A run of blanks and tabs is one separator, so "  1  2 " gives two cells and a blank line none.
// An empty cell cannot show up here.
void splitBlanks(std::string_view line, std::vector<std::string_view> &cells)
{
    cells.clear();
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i == n)
            break;
        const size_t start = i;
        while (i < n && line[i] != ' ' && line[i] != '\t')
            ++i;
        cells.push_back(line.substr(start, i - start));
    }
}

// A line without quotes is cut into views of the line itself; an empty line gives one empty cell.
// With quotes the fields are rebuilt in storage and the cells point there, so storage has to live
// unchanged as long as the cells are used.
void splitSeparated(std::string_view line, char separator, std::vector<std::string_view> &cells,
                    std::vector<std::string> &storage)
{
    cells.clear();
    if (line.find('"') == std::string_view::npos) {
        size_t start = 0;
        for (;;) {
            const size_t at = line.find(separator, start);
            if (at == std::string_view::npos) {
                cells.push_back(line.substr(start));
                return;
            }
            cells.push_back(line.substr(start, at - start));
            start = at + 1;
        }
    }
    storage.clear();
    storage.reserve(line.size() + 1); // no reallocation: the views stay valid
    std::string field;
    std::vector<std::string> fields;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Two quotes inside a quoted field stand for one. A quote that is not closed takes in
            // the rest of the line, separators included.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += c;
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == separator) {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(field);
    storage = std::move(fields);
    // The views are taken after storage has its final content, because short strings lie inside
    // the string objects and would move with them.
    for (const std::string &f : storage)
        cells.emplace_back(f);
}

// The step of the last printed digit: "12.50" gives 0.01 and "12" gives 1. A decimal number with
// an exponent gives 0, for no known step.
double printedStep(std::string_view text)
{
    text = trimmed(text);
    const size_t point = text.find_first_of(".,");
    if (point == std::string_view::npos || text.find_first_of("eE") != std::string_view::npos)
        return point == std::string_view::npos ? 1.0 : 0.0;
    return std::pow(10.0, -double(text.size() - point - 1));
}

Builder::Builder(const QString &name, int line, Kind kind, bool percent)
    : m_name(name), m_firstLine(line), m_lastLine(line), m_kind(kind), m_percent(percent)
{ }

// Returns an empty string if the row was stored, else the reason, with the rows left as they were.
QString Builder::add(double dose, double volume)
{
    if (dose < 0)
        return QStringLiteral("negative dose %1 Gy in structure \"%2\"").arg(number(dose), m_name);
    // The negated comparison also catches NaN, which passes the test for a negative dose; the
    // volume limit below works in the same way.
    if (!(dose <= kMaxDoseGy))
        return QStringLiteral("dose %1 Gy in structure \"%2\" is above %3 Gy, more than any plan gives")
            .arg(number(dose), m_name, number(kMaxDoseGy));
    if (volume < 0)
        return QStringLiteral("negative volume %1 in structure \"%2\"").arg(number(volume), m_name);
    // A share per Gy may exceed 100: 150 % per Gy over a bin of 0.5 Gy is 75 % of the volume. The
    // other kinds get a small margin for rounding.
    if (m_percent && m_kind != Kind::PER_GY && volume > 100.0001)
        return QStringLiteral("volume %1 % above 100 % in structure \"%2\"").arg(number(volume), m_name);
    if (!(volume <= kMaxVolumeCc))
        return QStringLiteral("volume %1 in structure \"%2\" is above %3 cm³, more than any body holds")
            .arg(number(volume), m_name, number(kMaxVolumeCc));
    // Doses have to rise strictly, since finish() sets the bin edges halfway between neighbouring
    // rows and equal doses would leave no width between them.
    if (!m_rows.empty() && !(dose > m_rows.back().dose))
        return QStringLiteral("dose %1 Gy not above the previous %2 Gy in structure \"%3\"")
            .arg(number(dose), number(m_rows.back().dose), m_name);
    // Equal volumes are fine: a cumulative curve may stay level.
    if (!m_rows.empty() && m_kind == Kind::CUMULATIVE && volume > m_rows.back().volume)
        return QStringLiteral("non-monotonic cumulative volume in structure \"%1\": %2 after %3")
            .arg(m_name, number(volume), number(m_rows.back().volume));
    m_rows.push_back({dose, volume});
    return QString();
}

// On failure why is set and the structure is incomplete; on success why is not touched, so pass it
// in empty. Cumulative rows are moved out, so call this once.
Structure Builder::finish(QString *why)
{
    Structure s;
    s.name = m_name;
    s.percent = m_percent;
    const QString unit = m_percent ? QStringLiteral("%") : QStringLiteral("cm³");
    if (m_rows.empty()) {
        *why = QStringLiteral("%1: empty structure \"%2\": no histogram rows").arg(lineAt(m_firstLine), m_name);
        return s;
    }
    if (m_kind == Kind::CUMULATIVE) {
        s.points = std::move(m_rows);
        s.points.shrink_to_fit();
        s.bins = binsFromCumulative(s.points);
    } else {
        // Each row's dose is its bin's centre: the edges lie halfway between
        // neighbouring rows, the first bin starts as far below its row as the
        // second row lies above (not below 0), the last ends as far above.
        const size_t n = m_rows.size();
        s.bins.reserve(n);
        for (size_t k = 0; k < n; ++k) {
            const double d = m_rows[k].dose;
            // Rows at 1, 2 and 4 Gy give the bins 0.5 to 1.5, 1.5 to 3 and 3 to 5. A single row
            // has no neighbour and gets a bin of no width at its dose.
            double lower = k > 0 ? 0.5 * (m_rows[k - 1].dose + d) : (n > 1 ? d - 0.5 * (m_rows[1].dose - d) : d);
            double upper =
                k + 1 < n ? 0.5 * (d + m_rows[k + 1].dose) : (n > 1 ? d + 0.5 * (d - m_rows[k - 1].dose) : d);
            lower = std::max(0.0, lower);
            // A differential volume per Gy becomes a volume by the bin's width: 20 cm³ per Gy from
            // 1.5 to 3 Gy is 30 cm³.
            const double volume = m_kind == Kind::PER_GY ? m_rows[k].volume * (upper - lower) : m_rows[k].volume;
            s.bins.push_back({lower, upper, volume});
        }
        s.points = cumulativeFromBins(s.bins);
        if (m_percent && s.points.front().volume > 100.05) {
            *why = QStringLiteral("%1: the bins of structure \"%2\" hold %3 %, above 100 %")
                       .arg(lineAt(m_lastLine), m_name, number(s.points.front().volume));
            return s;
        }
    }
    // The first cumulative point holds the whole volume, whichever kind the rows were.
    const double total = s.points.front().volume;
    if (!(total > 0)) {
        *why = QStringLiteral("%1: empty histogram: every volume of structure \"%2\" is 0")
                   .arg(lineAt(m_firstLine), m_name);
        return s;
    }
    if (!std::isfinite(total) || total > (m_percent ? 100.05 : kMaxVolumeCc)) {
        *why = QStringLiteral("%1: the volumes of structure \"%2\" add up to %3 %4, more than it can hold")
                   .arg(lineAt(m_lastLine), m_name, number(total), unit);
        return s;
    }
    if (!m_percent) {
        s.volumeCc = total;
    } else if (std::isfinite(m_statedVolume)) {
        // Percentages do not tell the size, so it comes from the volume the file states. A stated
        // 0 is a small volume rounded away and becomes NaN rather than 0.
        s.volumeCc = m_statedVolume > 0 ? m_statedVolume : kNaN;
        // Half the printed step is the largest rounding error. For 2.3 cm³ printed to 0.1 that is
        // 0.05, about 2.2 %, and is warned of; for 25.0 cm³ it is 0.2 %, below the limit of 0.5 %.
        if (!(m_statedVolume > 0))
            s.warnings << QStringLiteral("the file gives its volume as %1 cm³ (rounded): its volume in cm³ is unknown")
                              .arg(number(m_statedVolume));
        else if (m_statedStep > 0 && 0.5 * m_statedStep / m_statedVolume > 0.005)
            s.warnings << QStringLiteral("its volume %1 cm³ is printed to %2 cm³ in the file: up to %3 % off")
                              .arg(number(m_statedVolume), number(m_statedStep),
                                   QString::number(100.0 * 0.5 * m_statedStep / m_statedVolume, 'f', 1));
    }
    if (m_kind == Kind::CUMULATIVE) {
        if (m_percent && std::fabs(total - 100.0) > 0.05)
            s.warnings << QStringLiteral("the cumulative histogram starts at %1 %, not at 100 %").arg(number(total));
        else if (!m_percent && s.points.front().dose > 0)
            s.warnings << QStringLiteral("the cumulative histogram starts at %1 Gy, not at 0 Gy")
                              .arg(number(s.points.front().dose));
        const Point last = s.points.back();
        // Volume left at the last row has no higher dose to go to. If the file states a higher
        // maximum dose, the warning names it, because the curve is then known to be cut short.
        if (last.volume > 0) {
            if (std::isfinite(m_statedMax) && m_statedMax > last.dose)
                s.warnings << QStringLiteral("the histogram stops at %1 Gy with %2 %3 left, below the maximum "
                                             "dose %4 Gy the file states: that volume is taken at %1 Gy")
                                  .arg(number(last.dose), number(last.volume), unit, number(m_statedMax));
            else
                s.warnings << QStringLiteral("the cumulative histogram does not reach 0: %1 %2 left at its "
                                             "last dose %3 Gy, taken at that dose")
                                  .arg(number(last.volume), unit, number(last.dose));
        }
    } else if (std::isfinite(m_statedMax) && m_statedMax > s.bins.back().upper) {
        s.warnings << QStringLiteral("the histogram stops at %1 Gy, below the maximum dose %2 Gy the file states")
                          .arg(number(s.bins.back().upper), number(m_statedMax));
    }
    s.warnings << m_warnings;
    return s;
}

// The first structure keeps its name and later ones are numbered: three times "PTV" gives "PTV",
// "PTV (2)" and "PTV (3)". A number already taken by an earlier structure is passed over.
void distinctNames(std::vector<Structure> &structures)
{
    QSet<QString> seen;
    for (Structure &s : structures) {
        if (!seen.contains(s.name)) {
            seen.insert(s.name);
            continue;
        }
        for (int k = 2;; ++k) {
            const QString name = QStringLiteral("%1 (%2)").arg(s.name, QString::number(k));
            if (!seen.contains(name)) {
                // The warning is written before the renaming because it quotes the old name.
                s.warnings
                    << QStringLiteral("a second structure named \"%1\" in the file: shown as \"%2\"").arg(s.name, name);
                s.name = name;
                seen.insert(name);
                break;
            }
        }
    }
}

// Gives a warning text, or an empty string if the maximum is plausible; the doses are left as they
// are.
QString gyLooksLikeCGy(const QString &column, double maxGy)
{
    if (!(maxGy > kGyLooksLikeCGy))
        return QString();
    return QStringLiteral("the column \"%1\" reaches %2 Gy, a dose in cGy rather than Gy: if it is cGy, every "
                          "dose is 100 times too high")
        .arg(column, number(maxGy));
}

// maxGy is already converted to Gy, so a maximum of 0.7 is reported as 70 cGy. A column of zeros
// says nothing about its unit and is not warned of.
QString cGyLooksLikeGy(const QString &column, double maxGy)
{
    if (!(maxGy > 0 && maxGy < 1.0))
        return QString();
    return QStringLiteral("the column \"%1\" stays below %2 cGy, a dose in Gy rather than cGy: if it is Gy, every "
                          "dose is 100 times too low")
        .arg(column, number(100.0 * maxGy));
}

} // namespace dvh::detail
