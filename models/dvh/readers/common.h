// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the DVH readers share: a text file walked line by line in place (no copy
// of the file, no list of lines), numbers parsed from the bytes, and the one
// builder that checks a structure's rows as they come and turns them into the
// histogram by the program's bin convention (README, "DVH files read").

#include "models/dvh/dvhfile.h"

#include <QCryptographicHash>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

namespace dvh::detail {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Doses above this are refused: no plan, external beam or brachytherapy, has a
// histogram bin above 10 kGy (some 70 times a permanent-seed prescription).
constexpr double kMaxDoseGy = 10000;
// A column read as Gy whose doses pass this is said to look like cGy (a
// warning: only brachytherapy comes near it).
constexpr double kGyLooksLikeCGy = 200;
// Volumes above 10 m³ are refused (a whole body is about 0.1 m³).
constexpr double kMaxVolumeCc = 1e7;

QString number(double value);
QString lineAt(int line);

// Whether bytes fed in pieces are UTF-8 throughout (overlong forms and
// surrogates count as valid: they decode to replacement characters, never to
// other text).
class Utf8Check
{
public:
    void feed(const char *data, size_t size);
    bool valid() const { return m_valid && m_need == 0; }

private:
    int m_need = 0;
    bool m_valid = true;
};

// What one pass over a text file finds before it is parsed: its encoding, the
// line of its first NUL byte, its line count, its first bytes and SHA-256.
struct TextPass
{
    bool utf8 = true;
    int nulLine = 0;
    int lines = 0;
    QByteArray head; // the first 64 KiB, to recognise the layout
    QByteArray sha256;
    quint64 quick = 0; // a fast checksum of the same bytes, for the second pass
};
// The fast checksum: of each piece in turn (the passes read the same pieces).
quint64 quickHash(quint64 h, const QByteArray &piece);
TextPass textPass(const QByteArray &bytes);
// The same, piece by piece from a device, hashing what it reads into `hash`
// (and `sha256` its result).
TextPass textPassOf(QIODevice *device, QCryptographicHash *hash);

// A text file's lines, in place: over bytes in memory, or streamed from a
// device in pieces of 1 MiB (a line's view then holds until the next line).
// The encoding is decided once for the file: UTF-8 where every byte sequence
// is valid UTF-8 (a byte-order mark skipped), else Windows-1252 (a superset of
// Latin-1's printable characters: 0xB3 is "³" in both).
class Lines
{
public:
    explicit Lines(const QByteArray &bytes);
    // `pass` from a first pass over the same device; `quick()` is then the
    // fast checksum of the bytes read.
    Lines(QIODevice *device, const TextPass &pass);
    quint64 quick() const { return m_quick; }
    // The next line without its line end; false at the end.
    bool next(std::string_view &line);
    int number() const { return m_line; }
    // Text of the file's bytes, in the file's encoding.
    QString decode(std::string_view bytes) const;
    // The line holding the first NUL byte, 0 where there is none.
    int nulLine() const { return m_pass.nulLine; }
    // The file's lines (a last line without its line end counted).
    int totalLines() const { return m_pass.lines; }
    // Reads what is left (for the checksum of a file read whole).
    void drain();

private:
    bool fill();

    TextPass m_pass;
    const char *m_data;
    size_t m_size;
    size_t m_pos = 0;
    int m_line = 0;
    QIODevice *m_device = nullptr;
    quint64 m_quick = 0;
    QByteArray m_buffer;
    bool m_started = false;
};

std::string_view trimmed(std::string_view s);
bool startsWith(std::string_view s, std::string_view prefix);
bool startsWithNoCase(std::string_view s, std::string_view prefix);
bool containsNoCase(std::string_view s, std::string_view part);

// A finite number in the whole of `text` (blanks and one pair of double quotes
// around it allowed; a decimal comma where `comma`); false otherwise.
bool parseNumber(std::string_view text, double &value, bool comma = false);

// Splits at runs of blanks and tabs.
void splitBlanks(std::string_view line, std::vector<std::string_view> &cells);
// Splits at `separator`; a cell may be double-quoted ("a, b"); `storage` holds
// unquoted copies where needed.
void splitSeparated(std::string_view line, char separator, std::vector<std::string_view> &cells,
                    std::vector<std::string> &storage);

enum class Kind { CUMULATIVE, PER_BIN, PER_GY };

// One structure's rows as read: dose in Gy, volume in the file's unit (percent
// or cm³; for PER_GY the density in that unit per Gy). `add` refuses, with the
// reason, what no histogram holds; `finish` makes the Structure.
class Builder
{
public:
    Builder(const QString &name, int line, Kind kind, bool percent);
    // Empty when the row is good, else why not (the caller adds the line).
    QString add(double doseGy, double volume);
    // The structure, or the refusal (with its line) in `why`.
    Structure finish(QString *why);
    const QString &name() const { return m_name; }
    Kind kind() const { return m_kind; }
    bool percent() const { return m_percent; }
    size_t size() const { return m_rows.size(); }
    double lastVolume() const { return m_rows.empty() ? kNaN : m_rows.back().volume; }
    double lastDose() const { return m_rows.empty() ? kNaN : m_rows.back().dose; }
    void setLastVolume(double volume) { m_rows.back().volume = volume; }
    // Where the file gives a structure volume (cm³), and how finely it is printed
    // (the step of its last digit; 0 when exact).
    void setStatedVolume(double cc, double step)
    {
        m_statedVolume = cc;
        m_statedStep = step;
    }
    // The structure's maximum dose as the file states it (Gy).
    void setStatedMaxDose(double gy) { m_statedMax = gy; }
    // A row line for the messages that name one.
    void setLine(int line) { m_lastLine = line; }
    void addWarning(const QString &warning) { m_warnings << warning; }

private:
    QString m_name;
    int m_firstLine;
    int m_lastLine;
    Kind m_kind;
    bool m_percent;
    double m_statedVolume = kNaN;
    double m_statedStep = 0;
    double m_statedMax = kNaN;
    Cumulative m_rows;
    QStringList m_warnings;
};

// The decimals' step of a number as printed ("206.2" -> 0.1, "40" -> 1).
double printedStep(std::string_view text);

// Names made distinct, in file order: a repeated name gets " (2)", " (3)".
void distinctNames(std::vector<Structure> &structures);

// The warning for a file whose Gy column reaches `maxGy`; empty when it does not
// look like cGy.
QString gyLooksLikeCGy(const QString &column, double maxGy);
// The warning for a file whose cGy column stays below 100 cGy (less than any
// course, even one fraction of most); empty otherwise.
QString cGyLooksLikeGy(const QString &column, double maxGy);

Read refusedRead(const QString &fileName, const QString &where, const QString &why);

// The text readers, each on a file already recognised by its first lines;
// `readText` recognises the layout from `head` and reads it from `lines`.
Read readText(const QByteArray &head, Lines &lines, const QString &fileName, double referenceDoseGy);
Read readCsv(Lines &lines, const QString &fileName);
Read readEclipse(Lines &lines, const QString &fileName);
Read readRayStation(Lines &lines, const QString &fileName);
Read readMonaco(Lines &lines, const QString &fileName, double referenceDoseGy);
Read readMasterPlan(Lines &lines, const QString &fileName);
Read readHiArt(Lines &lines, const QString &fileName);
Read readPlanIq(Lines &lines, const QString &fileName);
Read readBrainlab(Lines &lines, const QString &fileName, double referenceDoseGy);
Read readSlicer(Lines &lines, const QString &fileName);
// A Pinnacle ROI file (NumberOfDimensions = 2; ...) with the units and name
// given by the caller, from the folder's Data/Info.csv.
struct PinnacleRoi
{
    QString name;
    double doseScale = kNaN; // Gy per file unit
    bool percent = false;
};
QString readPinnacleRoi(const QByteArray &bytes, const QString &fileName, const PinnacleRoi &roi, Structure *out);

} // namespace dvh::detail
