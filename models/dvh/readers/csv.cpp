// SPDX-License-Identifier: GPL-3.0-or-later
// This program's own CSV: a header structure,dose_gy,volume_percent (or
// volume_cc), one row per point, cumulative unless the first comment line is
// "# differential" (each row then the volume of the bin centred on its dose).

#include "models/dvh/readers/common.h"

#include <QHash>

#include <string>

namespace dvh {

using namespace detail;

// Reads this program's CSV into one Structure per distinct name. The overload on bytes wraps them
// in a Lines and hands over to the one in detail, which works in a single pass: a comment may set
// the bin kind, the first line that is neither blank nor a comment must be the header, and each
// later row goes to the Builder of its structure. Builders stay open until the last line, so the
// rows of one structure may be scattered through the file. The first bad line refuses the whole
// file, and no structure read before it is returned.
Read readCsv(const QByteArray &bytes, const QString &fileName)
{
    Lines lines(bytes);
    return detail::readCsv(lines, fileName);
}

// Expects `lines` at its start. Kind and volume unit are settled before the first Builder is made
// and hold for every structure of the file.
Read detail::readCsv(Lines &lines, const QString &fileName)
{
    // The line number comes from the pass made before parsing, so a binary file is refused before
    // a single row is looked at.
    if (lines.nulLine() > 0)
        return refusedRead(fileName, lineAt(lines.nulLine()),
                           QStringLiteral("a NUL byte, which no text file holds (a damaged or binary file)"));
    Kind kind = Kind::CUMULATIVE;
    bool firstComment = true;
    bool percent = false;
    int header = 0;
    std::vector<Builder> builders;
    QHash<QString, size_t> byName;
    std::string lastName; // the previous row's name, as bytes: most rows repeat it
    size_t last = 0;
    double maxDose = 0;
    std::vector<std::string_view> cells;
    std::vector<std::string> storage;
    std::string_view raw;
    while (lines.next(raw)) {
        const int line = lines.number();
        const std::string_view text = trimmed(raw);
        if (text.empty())
            continue;
        if (text.front() == '#') {
            // Only the first comment counts, and only ahead of the header. The length test makes
            // the match whole: "# Differential" is taken, "# differential dvh" is not.
            if (header == 0 && firstComment) {
                const std::string_view word = trimmed(text.substr(1));
                if (word.size() == 12 && startsWithNoCase(word, "differential"))
                    kind = Kind::PER_BIN;
            }
            firstComment = false;
            continue;
        }
        splitSeparated(text, ',', cells, storage);
        if (header == 0) {
            header = line;
            QStringList names;
            for (std::string_view f : cells)
                names << lines.decode(trimmed(f)).toLower();
            if (names.size() != 3 || names.at(0) != QLatin1String("structure")
                || names.at(1) != QLatin1String("dose_gy"))
                return refusedRead(fileName, lineAt(line),
                                   QStringLiteral("the header must be structure,dose_gy,volume_percent or "
                                                  "structure,dose_gy,volume_cc"));
            if (names.at(2) == QLatin1String("volume_percent"))
                percent = true;
            else if (names.at(2) != QLatin1String("volume_cc"))
                return refusedRead(fileName, lineAt(line),
                                   QStringLiteral("unknown volume unit \"%1\" (volume_percent or volume_cc)")
                                       .arg(lines.decode(trimmed(cells.at(2)))));
            continue;
        }
        if (cells.size() != 3)
            return refusedRead(fileName, lineAt(line),
                               QStringLiteral("%1 fields where the header names 3").arg(cells.size()));
        const std::string_view nameBytes = trimmed(cells[0]);
        if (nameBytes.empty())
            return refusedRead(fileName, lineAt(line), QStringLiteral("no structure name"));
        double values[2];
        // Cell 1 is the dose, cell 2 the volume. A decimal comma is not accepted, even inside
        // quotes.
        for (int f = 0; f < 2; ++f)
            if (!parseNumber(cells[size_t(f) + 1], values[f]))
                return refusedRead(
                    fileName, lineAt(line),
                    QStringLiteral("\"%1\" is not a number").arg(lines.decode(trimmed(cells[size_t(f) + 1]))));
        if (builders.empty() || nameBytes != lastName) {
            const QString name = lines.decode(nameBytes);
            // The hash holds an index, not a pointer, because emplace_back may move the builders.
            // For rows A, A, B, A the index `last` goes 0, 0, 1, 0, and the second A skips the
            // lookup.
            auto found = byName.constFind(name);
            if (found == byName.constEnd()) {
                found = byName.insert(name, builders.size());
                builders.emplace_back(name, line, kind, percent);
            }
            last = found.value();
            // Copied, because the view points into the current line or `storage`, which the next
            // row reuses.
            lastName.assign(nameBytes.data(), nameBytes.size());
        }
        Builder &b = builders[last];
        b.setLine(line);
        const QString why = b.add(values[0], values[1]);
        if (!why.isEmpty())
            return refusedRead(fileName, lineAt(line), why);
        maxDose = std::max(maxDose, values[0]);
    }
    if (header == 0)
        return refusedRead(fileName, QString(), QStringLiteral("empty file: no header and no structure"));
    if (builders.empty())
        return refusedRead(fileName, lineAt(header), QStringLiteral("empty structure list: no row after the header"));
    Read read;
    read.contents.format = QStringLiteral("CSV");
    // A structure can be judged as a whole only once no more rows can come. The refusal carries
    // its own line, hence the empty place given below.
    for (Builder &b : builders) {
        QString why;
        Structure s = b.finish(&why);
        if (!why.isEmpty())
            return refusedRead(fileName, QString(), why);
        read.contents.structures.push_back(std::move(s));
    }
    // Judged on the highest dose of the whole file, so the warning comes once and not per
    // structure.
    const QString warning = gyLooksLikeCGy(QStringLiteral("dose_gy"), maxDose);
    if (!warning.isEmpty())
        read.contents.warnings << warning;
    return read;
}

} // namespace dvh
