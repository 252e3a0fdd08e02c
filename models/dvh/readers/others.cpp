// SPDX-License-Identifier: GPL-3.0-or-later
// The text exports other than Eclipse's. Where a layout is known only from the
// published parsers' documentation and code comments (no real file seen), its
// reader says so; the README's "DVH files read" lists the same.

#include "models/dvh/readers/common.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <string>

namespace dvh {

using namespace detail;

namespace {

// Each reader asks nulLine() before it takes its first line, so a file holding a NUL is refused
// whole, with this reason and the line of the NUL, before a structure is built from it.
const QString kNul = QStringLiteral("a NUL byte, which no text file holds (a damaged or binary file)");

// Gives the factor that turns a dose in `unit` into Gy: 5000 with "cGy" becomes 5000 * 0.01 = 50.
// An empty or unknown unit, "%" included, gives NaN instead of a default, so a caller has to test
// std::isnan before it scales a row. The test cannot be done with ==, as NaN is unequal even to
// itself.
double doseScaleOf(const QString &unit)
{
    const QString u = unit.trimmed();
    if (u.compare(QLatin1String("cGy"), Qt::CaseInsensitive) == 0)
        return 0.01;
    if (u.compare(QLatin1String("Gy"), Qt::CaseInsensitive) == 0)
        return 1;
    return kNaN;
}

// The accepted spellings name one and the same volume (1 ml is 1 cm³), so a match needs no factor
// and volumes go to the builder as printed. Percent is not among them; callers compare with "%"
// themselves.
bool isCc(const QString &unit)
{
    const QString u = unit.trimmed().toLower();
    // The spelling with the superscript is a QStringLiteral because QLatin1String would take the
    // bytes of a non-ASCII character one by one as Latin-1 and never match.
    return u == QStringLiteral("cm³") || u == QLatin1String("cm3") || u == QLatin1String("cc")
        || u == QLatin1String("ccm") || u == QLatin1String("ml");
}

// Finishes every builder into `read`, in order; false with the refusal set.
bool finishAll(Read &read, std::vector<Builder> &builders, const QString &fileName, bool distinct = true)
{
    if (builders.empty()) {
        // A refusal replaces the whole of `read`. Callers may therefore return `read` whatever the
        // result, and those that have nothing left to do ignore the bool.
        read = refusedRead(fileName, QString(), QStringLiteral("no structure in the file"));
        return false;
    }
    // Structures are pushed in the order of the builders, so structures[k] comes from builders[k].
    // readRayStation counts on this when it pairs its dose names by index.
    for (Builder &b : builders) {
        QString why;
        Structure s = b.finish(&why);
        if (!why.isEmpty()) {
            // One structure that cannot be finished refuses the whole file: those already pushed
            // go with the overwritten `read`, so a caller does not get a partial list that looks
            // complete.
            read = refusedRead(fileName, QString(), why);
            return false;
        }
        read.contents.structures.push_back(std::move(s));
    }
    // A caller that passes false still means to change the names, and has to call distinctNames
    // itself once they are final.
    if (distinct)
        distinctNames(read.contents.structures);
    return true;
}

// The reason for a table whose volume rises where the file says nothing of its
// kind: a differential table, which these formats do not say is per bin or per Gy.
QString risingNote(const QString &why)
{
    // Recognises the case by the opening words of the reason that Builder::add returns. If those
    // words are changed there, this test has to follow, or the hint is silently lost. Other
    // reasons pass through unchanged.
    if (!why.startsWith(QLatin1String("non-monotonic")))
        return why;
    return why
        + QStringLiteral(" (a differential table? the file does not say whether its volumes are per bin or "
                         "per Gy)");
}

// "Dose (Gy)" -> "Gy"; empty without brackets.
QString inParentheses(const QString &label)
{
    // Takes the first "(" and the last ")", so nested brackets stay whole: "Dose (a (b))" gives "a
    // (b)". A label with no pair, or with the closing bracket first, gives an empty string, which
    // doseScaleOf and isCc both reject.
    const int open = label.indexOf(QLatin1Char('('));
    const int close = label.lastIndexOf(QLatin1Char(')'));
    return open >= 0 && close > open ? label.mid(open + 1, close - open - 1).trimmed() : QString();
}

} // namespace

// RayStation (from the parsers and users' reports only): "#Key:value" lines, a
// section per "#RoiName:", a dose-unit line in one of three spellings ("#Dose
// unit:", "#Unit:", "#<word> unit:", the unit maybe followed by an RBE mark),
// then rows of dose and percent volume (percent in every source).
Read detail::readRayStation(Lines &lines, const QString &fileName)
{
    if (lines.nulLine() > 0)
        return refusedRead(fileName, lineAt(lines.nulLine()), kNul);
    Read read;
    read.contents.format = QStringLiteral("RayStation text export");
    std::vector<Builder> builders;
    // Runs parallel to `builders`: one entry is pushed for each section, holding the dose name in
    // force when the section began.
    std::vector<QString> doseNames;
    QString doseName;
    // Belongs to the current section only: each #RoiName: line sets it back to NaN, and a row met
    // while it is NaN refuses the file.
    double scale = kNaN;
    // The largest dose is kept apart for sections in Gy and in cGy, since one file may mix them
    // and the two plausibility checks at the end look for opposite mistakes.
    double maxGy = 0;
    double maxCGy = 0; // in Gy
    std::vector<std::string_view> cells;
    std::string_view raw;
    while (lines.next(raw)) {
        const int line = lines.number();
        const std::string_view text = trimmed(raw);
        if (text.empty())
            continue;
        if (text.front() == '#') {
            const size_t colon = text.find(':');
            // For "#Unit: Gy" the colon is at 5, so substr(1, 4) gives "Unit". Without a colon the
            // length is 0 and the key is empty; an empty key matches none of the branches below,
            // so such a line is skipped as a comment. The branches that use `colon` again can thus
            // rely on it being found.
            const QString key = lines.decode(trimmed(text.substr(1, colon == std::string_view::npos ? 0 : colon - 1)));
            const QString value =
                colon == std::string_view::npos ? QString() : lines.decode(trimmed(text.substr(colon + 1)));
            const QString lower = key.toLower();
            if (lower == QLatin1String("roiname")) {
                if (value.isEmpty())
                    return refusedRead(fileName, lineAt(line), QStringLiteral("no structure name"));
                builders.emplace_back(value, line, Kind::CUMULATIVE, true);
                doseNames.push_back(doseName);
                // Forgets the unit of the section before. Otherwise a section without its own unit
                // line would be read with its neighbour's, which may be wrong by a factor of 100.
                scale = kNaN;
            } else if (lower == QLatin1String("dosename")) {
                doseName = value;
            } else if (lower == QLatin1String("unit") || lower.endsWith(QLatin1String(" unit"))) {
                // Only the first word is the unit: "cGy (RBE)" gives "cGy". The refusal quotes the
                // full value, so the reader of the message sees what the file holds.
                const QString unit = value.section(QLatin1Char(' '), 0, 0);
                scale = doseScaleOf(unit);
                if (std::isnan(scale))
                    return refusedRead(fileName, lineAt(line),
                                       QStringLiteral("unknown dose unit \"%1\" (cGy or Gy)").arg(value));
            } else if (lower == QLatin1String("roivolume") && !builders.empty()) {
                double v = kNaN;
                // A volume that does not parse is passed over without refusing the file, as the
                // curve itself is in percent and does not need it. printedStep is given the text,
                // not the number, because a double no longer shows how many digits were printed.
                if (parseNumber(trimmed(text.substr(colon + 1)), v))
                    builders.back().setStatedVolume(v, printedStep(trimmed(text.substr(colon + 1))));
            } else if (lower.startsWith(QLatin1String("roi volume fraction outside grid")) && !builders.empty()) {
                double v = kNaN;
                // The percent sign may stand in the value, so "2%" is cut to "2" before parsing.
                // This local hides the function number(), which is why the call below is written
                // detail::number.
                QString number = value;
                number.remove(QLatin1Char('%'));
                if (parseNumber(number.toStdString(), v) && v > 0)
                    builders.back().addWarning(
                        QStringLiteral("%1 % of it lies outside the dose grid (the file says so)")
                            .arg(detail::number(v)));
            }
            // Header lines with other keys end here too and are ignored; only the keys tested
            // above have an effect.
            continue;
        }
        if (builders.empty())
            return refusedRead(fileName, lineAt(line), QStringLiteral("a row before the first #RoiName: line"));
        Builder &b = builders.back();
        // The unit has to stand between #RoiName: and the first row. Checking here, and not at the
        // section's start, allows the other header lines to come in any order and lets a section
        // without rows pass this point.
        if (std::isnan(scale))
            return refusedRead(fileName, lineAt(line),
                               QStringLiteral("no dose unit line (#Unit: or #Dose unit:) before the rows of structure "
                                              "\"%1\"")
                                   .arg(b.name()));
        splitBlanks(text, cells);
        double dose = 0;
        double volume = 0;
        if (cells.size() != 2)
            return refusedRead(fileName, lineAt(line),
                               QStringLiteral("%1 values where a row holds 2 (dose, volume)").arg(cells.size()));
        // The message parses the first cell once more to find out which of the two failed, and
        // quotes that one: for "12.5 abc" it names "abc".
        if (!parseNumber(cells[0], dose) || !parseNumber(cells[1], volume))
            return refusedRead(fileName, lineAt(line),
                               QStringLiteral("\"%1\" is not a number")
                                   .arg(lines.decode(parseNumber(cells[0], dose) ? cells[1] : cells[0])));
        b.setLine(line);
        // The builder gets Gy whatever the section's unit. Its kind was fixed as cumulative when
        // the section began, so a volume that rises is refused here, and risingNote adds that the
        // table may be a differential one.
        const QString why = b.add(dose * scale, volume);
        if (!why.isEmpty())
            return refusedRead(fileName, lineAt(line), risingNote(why));
        // The exact comparison is sound because doseScaleOf returns the constant 1 for Gy, and no
        // arithmetic has touched it. In the other branch the dose is already converted: 5000 cGy
        // counts as 50.
        if (scale == 1)
            maxGy = std::max(maxGy, dose);
        else
            maxCGy = std::max(maxCGy, dose * scale);
    }
    if (builders.empty())
        return refusedRead(fileName, QString(), QStringLiteral("no structure (a #RoiName: line and its rows)"));
    // Names are not made distinct yet, because the dose names still have to be appended. Doing it
    // first would number structures that the dose name alone tells apart.
    if (!finishAll(read, builders, fileName, false))
        return read;
    // The dose name is added only if the sections carry more than one. With doses "A" and "B", two
    // sections named PTV become "PTV (A)" and "PTV (B)"; with "A" alone the names stay as they
    // are. The index k is valid for both lists because finishAll keeps the order.
    if (QSet<QString>(doseNames.begin(), doseNames.end()).size() > 1)
        for (size_t k = 0; k < read.contents.structures.size(); ++k)
            read.contents.structures[k].name += QStringLiteral(" (%1)").arg(doseNames[k]);
    // Has to come after the suffixes: it settles what is still equal, such as the same structure
    // listed twice under one dose name.
    distinctNames(read.contents.structures);
    // Both checks run since both units may occur in the file. They only add warnings; the doses
    // are kept as read.
    for (const QString &warning :
         {gyLooksLikeCGy(QStringLiteral("Gy"), maxGy), cGyLooksLikeGy(QStringLiteral("cGy"), maxCGy)})
        if (!warning.isEmpty())
            read.contents.warnings << warning;
    return read;
}

// Monaco (from the parsers only): line 1 holds "Patient ID: ... | Plan Name: ...
// | ... | Bin Width: 0.1(Gy) | Dose Units: Gy | Volume Units: %", lines 2 and 3
// more header, then one row per point "<structure> <dose> <volume>" (a name may
// hold blanks), and the last three lines an empty one, one more and the export
// date. Cumulative or differential is not written: a volume that never rises is
// cumulative, else per bin (Monaco's differential values are per bin).
Read detail::readMonaco(Lines &lines, const QString &fileName, double referenceDoseGy)
{
    if (lines.nulLine() > 0)
        return refusedRead(fileName, lineAt(lines.nulLine()), kNul);
    // Needed before the rows are read, since the closing lines can be told from a broken row only
    // by their distance from the end.
    const int total = lines.totalLines();
    Read read;
    read.contents.format = QStringLiteral("Monaco text export");
    std::string_view raw;
    if (!lines.next(raw))
        return refusedRead(fileName, QString(), QStringLiteral("empty file"));
    double scale = kNaN;
    bool percent = false;
    // Kept apart from `percent`, whose false would otherwise mean both "cm³" and "not stated". A
    // file without the field is refused below rather than taken as absolute.
    bool volumeUnit = false;
    QString doseUnit;
    QString binUnit;
    for (const QString &field : lines.decode(raw).split(QLatin1Char('|'))) {
        const QString f = field.trimmed();
        if (f.startsWith(QLatin1String("Dose Units:"), Qt::CaseInsensitive))
            doseUnit = f.mid(11).trimmed();
        else if (f.startsWith(QLatin1String("Bin Width:"), Qt::CaseInsensitive))
            binUnit = inParentheses(f);
        else if (f.startsWith(QLatin1String("Volume Units:"), Qt::CaseInsensitive)) {
            const QString u = f.mid(13).trimmed();
            volumeUnit = true;
            // Percent has to match exactly, while a volume unit passes by its first two letters,
            // so that "cm³", "cm3" and a badly decoded superscript are all accepted as absolute.
            if (u == QLatin1String("%"))
                percent = true;
            else if (!u.startsWith(QLatin1String("cm"), Qt::CaseInsensitive))
                return refusedRead(fileName, lineAt(1), QStringLiteral("unknown volume unit \"%1\" (% or cm³)").arg(u));
        }
    }
    if (doseUnit == QLatin1String("%")) {
        // Written as !(x > 0) so that zero, a negative value and NaN are all refused; x <= 0 would
        // let NaN through.
        if (!(referenceDoseGy > 0))
            return refusedRead(fileName, lineAt(1),
                               QStringLiteral("doses in percent of a reference dose the file does not state: the dose "
                                              "of 100 % in Gy is needed"));
        // Percent to Gy: with a reference dose of 50 Gy the factor is 0.5, so a printed 95 becomes
        // 47.5 Gy.
        scale = referenceDoseGy / 100.0;
    } else {
        scale = doseScaleOf(doseUnit);
    }
    if (std::isnan(scale))
        return refusedRead(fileName, lineAt(1),
                           QStringLiteral("unknown or missing dose unit \"%1\" (Dose Units: Gy or cGy)").arg(doseUnit));
    if (!volumeUnit)
        return refusedRead(fileName, lineAt(1), QStringLiteral("no volume unit (Volume Units:)"));
    // Rows are collected first and built later: the kind of table follows from all the volumes of
    // a structure, and a Builder has to be given its kind when it is made. The line is kept so
    // that a refusal in the second pass can still name it.
    struct Row
    {
        double dose, volume;
        int line;
    };
    // The hash has no dependable order, so the names are listed here as they first appear, and the
    // structures come out in the order of the file.
    std::vector<QString> order;
    QHash<QString, std::vector<Row>> rows;
    std::vector<std::string_view> cells;
    bool seenData = false;
    while (lines.next(raw)) {
        const int line = lines.number();
        if (line <= 3)
            continue;
        const std::string_view text = trimmed(raw);
        splitBlanks(text, cells);
        double dose = 0;
        double volume = 0;
        // Reads from the right, because a name may hold blanks and even numbers: "PTV 60 12.5 100"
        // gives dose 12.5, volume 100 and the name "PTV 60". With fewer than three cells there is
        // no name, and the line is not a row.
        if (cells.size() >= 3 && parseNumber(cells[cells.size() - 2], dose) && parseNumber(cells.back(), volume)) {
            // The name is the text in front of the second cell from the end, found by the distance
            // between the two pointers. This works only while splitBlanks returns views into
            // `text` itself; cells copied elsewhere would make the subtraction meaningless.
            const std::string_view name = trimmed(text.substr(0, size_t(cells[cells.size() - 2].data() - text.data())));
            const QString n = lines.decode(name);
            if (!rows.contains(n))
                order.push_back(n);
            // Rows of one name are gathered even if other structures stand between them. The dose
            // is converted to Gy here, so the second pass must not scale it again.
            rows[n].push_back({dose * scale, volume, line});
            seenData = true;
            continue;
        }
        // The row test comes first, so a proper row among the last three lines is still read. In a
        // file of 100 lines, 98 to 100 may be something else; an unreadable line at 97, even an
        // empty one, is refused once rows have begun.
        if (seenData && line > total - 3)
            continue; // the closing lines and the export date
        if (text.empty() && !seenData)
            continue;
        return refusedRead(fileName, lineAt(line), QStringLiteral("not a row of structure, dose and volume"));
    }
    std::vector<Builder> builders;
    for (const QString &name : order) {
        const std::vector<Row> &r = rows[name];
        // Equal neighbours do not count as rising: 100, 100, 97 is cumulative, while 0, 3, 1 rises
        // once and is taken as per bin. A structure with a single row counts as cumulative. The
        // choice is made for each structure on its own.
        bool rising = false;
        for (size_t k = 1; k < r.size(); ++k)
            rising = rising || r[k].volume > r[k - 1].volume;
        // r.front() exists, because a name enters `order` only together with its first row.
        builders.emplace_back(name, r.front().line, rising ? Kind::PER_BIN : Kind::CUMULATIVE, percent);
        for (const Row &row : r) {
            builders.back().setLine(row.line);
            const QString why = builders.back().add(row.dose, row.volume);
            if (!why.isEmpty())
                return refusedRead(fileName, lineAt(row.line), why);
        }
    }
    if (builders.empty())
        return refusedRead(fileName, QString(), QStringLiteral("no structure (no row of structure, dose and volume)"));
    finishAll(read, builders, fileName);
    return read;
}

// Oncentra MasterPlan (from one parser only): "Cumulative mode" or "Differential
// mode", unit lines "Absolute dose - ... [Gy]" and "Absolute volume - ... [ccm]"
// (or "Relative volume - ... [%]"), a section per "ROI: <name>", a header of
// single words (Bin, Dose, Volume) and rows of numbers. Differential values are
// per unit dose.
Read detail::readMasterPlan(Lines &lines, const QString &fileName)
{
    if (lines.nulLine() > 0)
        return refusedRead(fileName, lineAt(lines.nulLine()), kNul);
    Read read;
    read.contents.format = QStringLiteral("Oncentra MasterPlan text export");
    // Starts as "not stated", like `percent` and the column numbers. The first ROI line is refused
    // while mode or units are missing, so no builder is made on a guess.
    int mode = -1; // 0 cumulative, 1 differential
    // Holds for the ROIs that follow until another unit line replaces it; unlike in
    // readRayStation, a new section does not reset it.
    double scale = kNaN;
    int percent = -1;
    std::vector<Builder> builders;
    int doseColumn = -1;
    int volumeColumn = -1;
    size_t columns = 0;
    std::vector<std::string_view> cells;
    std::string_view raw;
    while (lines.next(raw)) {
        const int line = lines.number();
        const std::string_view text = trimmed(raw);
        if (text.empty())
            continue;
        const char c0 = text.front();
        // Rows are told from text by their first character, before anything is decoded. The mode,
        // unit, ROI and header lines handled below begin with a letter, so they do not land here.
        if ((c0 >= '0' && c0 <= '9') || c0 == '.' || c0 == '-') {
            // Testing the dose column is enough: a header that lacks either column is refused when
            // it is read, so the volume column is known whenever the dose column is.
            if (builders.empty() || doseColumn < 0)
                return refusedRead(fileName, lineAt(line), QStringLiteral("a row before a ROI's column header"));
            splitBlanks(text, cells);
            double dose = 0;
            double volume = 0;
            // The count has to equal that of the header, not just reach the columns needed. A row
            // with a value missing would otherwise shift, and another column would be read as dose
            // or volume.
            if (cells.size() != columns)
                return refusedRead(
                    fileName, lineAt(line),
                    QStringLiteral("%1 values where the header names %2").arg(cells.size()).arg(columns));
            if (!parseNumber(cells[size_t(doseColumn)], dose) || !parseNumber(cells[size_t(volumeColumn)], volume))
                return refusedRead(fileName, lineAt(line), QStringLiteral("not a number in the dose or volume column"));
            builders.back().setLine(line);
            const QString why = builders.back().add(dose * scale, volume);
            if (!why.isEmpty())
                return refusedRead(fileName, lineAt(line), why);
            continue;
        }
        const QString t = lines.decode(text);
        if (t.startsWith(QLatin1String("Cumulative mode"), Qt::CaseInsensitive)) {
            mode = 0;
        } else if (t.startsWith(QLatin1String("Differential mode"), Qt::CaseInsensitive)) {
            mode = 1;
        } else if (t.startsWith(QLatin1String("Absolute dose - "), Qt::CaseInsensitive)
                   || t.startsWith(QLatin1String("Relative dose - "), Qt::CaseInsensitive)) {
            if (t.startsWith(QLatin1String("Relative"), Qt::CaseInsensitive))
                return refusedRead(fileName, lineAt(line),
                                   QStringLiteral("relative doses, of a reference dose the file does not state"));
            const int open = t.lastIndexOf(QLatin1Char('['));
            // Takes what stands in the last brackets, and only if they close the line: "Absolute
            // dose - [Gy]" has "[" at 16 and 20 characters, so mid(17, 2) gives "Gy". Without
            // brackets the result is NaN and the line is refused.
            scale =
                open >= 0 && t.endsWith(QLatin1Char(']')) ? doseScaleOf(t.mid(open + 1, t.size() - open - 2)) : kNaN;
            if (std::isnan(scale))
                return refusedRead(fileName, lineAt(line),
                                   QStringLiteral("unknown dose unit in \"%1\" ([Gy] or [cGy])").arg(t));
        } else if (t.startsWith(QLatin1String("Absolute volume - "), Qt::CaseInsensitive)
                   || t.startsWith(QLatin1String("Relative volume - "), Qt::CaseInsensitive)) {
            // Same cut as for the dose unit. An empty unit matches neither "%" nor isCc and is
            // refused.
            const int open = t.lastIndexOf(QLatin1Char('['));
            const QString unit =
                open >= 0 && t.endsWith(QLatin1Char(']')) ? t.mid(open + 1, t.size() - open - 2) : QString();
            if (unit == QLatin1String("%"))
                percent = 1;
            else if (isCc(unit))
                percent = 0;
            else
                return refusedRead(fileName, lineAt(line),
                                   QStringLiteral("unknown volume unit in \"%1\" ([ccm] or [%])").arg(t));
        } else if (t.startsWith(QLatin1String("ROI:"))) {
            if (mode < 0)
                return refusedRead(
                    fileName, lineAt(line),
                    QStringLiteral("no \"Cumulative mode\" or \"Differential mode\" line before the first ROI"));
            if (std::isnan(scale) || percent < 0)
                return refusedRead(fileName, lineAt(line),
                                   QStringLiteral("no dose or volume unit line before the first ROI"));
            const QString name = t.mid(4).trimmed();
            if (name.isEmpty())
                return refusedRead(fileName, lineAt(line), QStringLiteral("no structure name"));
            // The mode and the volume unit are fixed in the builder at this point, so they have to
            // stand above the ROI line. A later mode or volume line affects only the ROIs after
            // it.
            builders.emplace_back(name, line, mode == 0 ? Kind::CUMULATIVE : Kind::PER_GY, percent == 1);
            // Each ROI needs its own header. Clearing the columns makes a row before that header a
            // refusal, and reopens the header branch below, which is entered only while the dose
            // column is unknown.
            doseColumn = volumeColumn = -1;
        } else if (!builders.empty() && doseColumn < 0 && t.contains(QLatin1String("Dose"), Qt::CaseInsensitive)) {
            const QStringList words = t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            // "Bin Dose Volume" gives dose column 1, volume column 2 and a width of 3, so each row
            // must then hold three values. The names are matched by their beginning, in any letter
            // case, and the columns may stand in either order.
            for (int k = 0; k < words.size(); ++k) {
                if (words.at(k).startsWith(QLatin1String("dose"), Qt::CaseInsensitive))
                    doseColumn = k;
                else if (words.at(k).startsWith(QLatin1String("volume"), Qt::CaseInsensitive))
                    volumeColumn = k;
            }
            columns = size_t(words.size());
            if (doseColumn < 0 || volumeColumn < 0)
                return refusedRead(fileName, lineAt(line), QStringLiteral("a column header without Dose and Volume"));
        }
    }
    if (builders.empty())
        return refusedRead(fileName, QString(), QStringLiteral("no structure (a \"ROI:\" line and its table)"));
    finishAll(read, builders, fileName);
    return read;
}

// TomoTherapy HiArt (from the parsers and one user's report only): comma
// separated, one header line of triplets "<name>(STANDARD)", "Dose (Gy)" or
// "Dose (cGy)", "Relative Volume ..." or "Absolute Volume (cc)", cells maybe
// quoted, Java exponents ("4.3E-4").
Read detail::readHiArt(Lines &lines, const QString &fileName)
{
    if (lines.nulLine() > 0)
        return refusedRead(fileName, lineAt(lines.nulLine()), kNul);
    Read read;
    read.contents.format = QStringLiteral("TomoTherapy CSV");
    std::vector<std::string_view> cells;
    std::vector<std::string> storage;
    std::string_view raw;
    if (!lines.next(raw))
        return refusedRead(fileName, QString(), QStringLiteral("empty file"));
    splitSeparated(raw, ',', cells, storage);
    struct Triplet
    {
        size_t dose, volume;
        double doseScale;
        int scale = 0; // relative without a unit: 100 or 1, from the first row; 0 not yet known
        bool unitKnown;
    };
    std::vector<Triplet> triplets;
    std::vector<Builder> builders;
    QStringList labels;
    // The labels are decoded into strings of their own here, since `cells` and `storage` are
    // filled anew for each row.
    for (std::string_view c : cells)
        labels << lines.decode(trimmed(c));
    // Empty cells at the end, as from a trailing comma, would spoil the test for a multiple of
    // three.
    while (!labels.isEmpty() && labels.back().isEmpty())
        labels.removeLast();
    // Each step takes one triplet. One or two labels left over do not enter the loop; the test
    // after it refuses them, so five labels give one triplet and then a refusal.
    for (int k = 0; k + 2 < labels.size(); k += 3) {
        QString name = labels.at(k);
        if (!name.endsWith(QLatin1String("(STANDARD)")))
            return refusedRead(
                fileName, lineAt(1),
                QStringLiteral("column %1 \"%2\" is not a structure's (NAME(STANDARD))").arg(k + 1).arg(name));
        // Cuts the 10 characters of "(STANDARD)", whose presence was just tested.
        name.chop(10);
        const double ds = doseScaleOf(inParentheses(labels.at(k + 1)));
        if (!labels.at(k + 1).startsWith(QLatin1String("Dose"), Qt::CaseInsensitive) || std::isnan(ds))
            return refusedRead(
                fileName, lineAt(1),
                QStringLiteral("unknown dose column \"%1\" (Dose (Gy) or Dose (cGy))").arg(labels.at(k + 1)));
        const QString v = labels.at(k + 2);
        bool percent = true;
        bool unitKnown = true;
        if (v.startsWith(QLatin1String("Absolute Volume"), Qt::CaseInsensitive)) {
            if (!isCc(inParentheses(v)))
                return refusedRead(fileName, lineAt(1), QStringLiteral("unknown volume unit in \"%1\" (cc)").arg(v));
            percent = false;
        } else if (v.startsWith(QLatin1String("Relative Volume"), Qt::CaseInsensitive)) {
            // "Relative Volume (%)" states its scale. Anything else after "Relative Volume" leaves
            // open whether 1 or 100 is the whole, and the first row has to decide.
            unitKnown = inParentheses(v) == QLatin1String("%");
        } else {
            return refusedRead(fileName, lineAt(1), QStringLiteral("unknown volume column \"%1\"").arg(v));
        }
        // Pushed together with its builder, so triplets[t] and builders[t] stay the same
        // structure. A scale of 0 marks the undecided case and is replaced before it multiplies a
        // volume.
        triplets.push_back({size_t(k + 1), size_t(k + 2), ds, unitKnown ? 1 : 0, unitKnown});
        builders.emplace_back(name.trimmed(), 1, Kind::CUMULATIVE, percent);
    }
    if (triplets.empty() || labels.size() % 3 != 0)
        return refusedRead(fileName, lineAt(1),
                           QStringLiteral("the header is not triplets of structure, dose and volume"));
    while (lines.next(raw)) {
        const int line = lines.number();
        if (trimmed(raw).empty())
            continue;
        splitSeparated(raw, ',', cells, storage);
        for (size_t t = 0; t < triplets.size(); ++t) {
            Triplet &tr = triplets[t];
            // The curves may differ in length, so a short row or two empty cells end one structure
            // and not the file. The size test has to come first; it covers the dose cell too,
            // which stands just before the volume.
            if (tr.volume >= cells.size() || (trimmed(cells[tr.dose]).empty() && trimmed(cells[tr.volume]).empty()))
                continue; // this structure's rows have ended
            double dose = 0;
            double volume = 0;
            if (!parseNumber(cells[tr.dose], dose) || !parseNumber(cells[tr.volume], volume))
                return refusedRead(fileName, lineAt(line),
                                   QStringLiteral("not a number for structure \"%1\"").arg(builders[t].name()));
            // Decided once, from the structure's first row, where a cumulative curve should hold
            // the whole volume: 99.7 is within 0.5 of 100 and gives 1, 0.996 is within 0.005 of 1
            // and gives 100. Later rows reuse the factor, as a small value such as 0.8 could be
            // either. A start like 60 fits neither and is refused rather than guessed.
            if (tr.scale == 0) {
                if (std::fabs(volume - 100) <= 0.5)
                    tr.scale = 1;
                else if (std::fabs(volume - 1) <= 0.005)
                    tr.scale = 100;
                else
                    return refusedRead(fileName, lineAt(line),
                                       QStringLiteral("a relative volume without a unit starting at %1, neither 1 nor "
                                                      "100: its scale is unknown")
                                           .arg(number(volume)));
            }
            builders[t].setLine(line);
            // The builder was told percent for a relative volume, so a fraction has to reach it
            // multiplied: 0.5 with a scale of 100 is added as 50.
            const QString why = builders[t].add(dose * tr.doseScale, volume * tr.scale);
            if (!why.isEmpty())
                return refusedRead(fileName, lineAt(line), risingNote(why));
        }
    }
    finishAll(read, builders, fileName);
    return read;
}

namespace {

// The wide layouts (PlanIQ, 3D Slicer): a dose and a volume column per
// structure, every row holding all of them.
struct Pair
{
    size_t dose, volume;
    double doseScale;
    bool percent;
};

// Reads the rows after the header, which the caller has already taken from `lines`. pairs[p]
// describes the columns of builders[p], so the caller has to push both together and in column
// order. `read` comes in by value with the format name set, and goes back filled or replaced by a
// refusal.
Read readWide(Lines &lines, const QString &fileName, char separator, const std::vector<Pair> &pairs,
              std::vector<Builder> &builders, Read read)
{
    if (pairs.empty())
        return refusedRead(fileName, lineAt(1), QStringLiteral("no structure in the header"));
    std::vector<std::string_view> cells;
    std::vector<std::string> storage;
    std::string_view raw;
    double maxGy = 0;
    while (lines.next(raw)) {
        const int line = lines.number();
        if (trimmed(raw).empty())
            continue;
        if (separator == '\t')
            splitSeparated(trimmed(raw), '\t', cells, storage);
        else
            splitSeparated(raw, separator, cells, storage);
        // Every structure needs a value in each row that is not blank; unlike in readHiArt, no
        // curve may end early. Several pairs may name the same dose column, as readBrainlab's do.
        for (size_t p = 0; p < pairs.size(); ++p) {
            const Pair &pair = pairs[p];
            double dose = 0;
            double volume = 0;
            // Only the cells that are needed are checked, so extra ones, such as the empty cell
            // after a closing comma, do no harm. The last pair holds the highest column, which
            // gives the width named in the message: two pairs in columns 0 to 3 ask for 4 cells.
            if (pair.volume >= cells.size())
                return refusedRead(fileName, lineAt(line),
                                   QStringLiteral("%1 cells where the header names %2")
                                       .arg(cells.size())
                                       .arg(pairs.back().volume + 1));
            if (!parseNumber(cells[pair.dose], dose) || !parseNumber(cells[pair.volume], volume))
                return refusedRead(fileName, lineAt(line),
                                   QStringLiteral("not a number for structure \"%1\"").arg(builders[p].name()));
            builders[p].setLine(line);
            const QString why = builders[p].add(dose * pair.doseScale, volume);
            if (!why.isEmpty())
                return refusedRead(fileName, lineAt(line), risingNote(why));
            // Only doses taken over unscaled feed the check for cGy printed under a Gy label; a
            // column in cGy has the factor 0.01 and is left out.
            if (pair.doseScale == 1)
                maxGy = std::max(maxGy, dose);
        }
    }
    // On failure `read` already holds the refusal, and no warning is added to it.
    if (!finishAll(read, builders, fileName))
        return read;
    const QString warning = gyLooksLikeCGy(QStringLiteral("Dose (Gy)"), maxGy);
    if (!warning.isEmpty())
        read.contents.warnings << warning;
    return read;
}

} // namespace

// PlanIQ (Sun Nuclear, real files): TAB separated; line 1 the names (each
// followed by a cell of one blank), line 2 "Dose (Gy)" TAB "Volume (cc)" per
// structure, then rows of all pairs; cumulative, absolute.
Read detail::readPlanIq(Lines &lines, const QString &fileName)
{
    if (lines.nulLine() > 0)
        return refusedRead(fileName, lineAt(lines.nulLine()), kNul);
    Read read;
    read.contents.format = QStringLiteral("PlanIQ text export");
    std::string_view first;
    std::string_view second;
    if (!lines.next(first))
        return refusedRead(fileName, QString(), QStringLiteral("no header lines"));
    // The names are split untrimmed, so that their positions still match the columns of the second
    // line. Each name is trimmed when it is used.
    const QStringList names = lines.decode(first).split(QLatin1Char('\t'));
    if (!lines.next(second))
        return refusedRead(fileName, QString(), QStringLiteral("no header lines"));
    const QStringList labels = lines.decode(second).trimmed().split(QLatin1Char('\t'));
    std::vector<Pair> pairs;
    std::vector<Builder> builders;
    // Also catches an empty second line: splitting an empty string gives one empty label, and one
    // is odd.
    if (labels.size() % 2 != 0)
        return refusedRead(fileName, lineAt(2), QStringLiteral("the header is not pairs of dose and volume"));
    for (int k = 0; k + 1 < labels.size(); k += 2) {
        const double ds = doseScaleOf(inParentheses(labels.at(k)));
        const QString vu = inParentheses(labels.at(k + 1));
        if (!labels.at(k).startsWith(QLatin1String("Dose")) || std::isnan(ds))
            return refusedRead(
                fileName, lineAt(2),
                QStringLiteral("unknown dose column \"%1\" (Dose (Gy) or Dose (cGy))").arg(labels.at(k)));
        if (!labels.at(k + 1).startsWith(QLatin1String("Volume")) || !(vu == QLatin1String("%") || isCc(vu)))
            return refusedRead(
                fileName, lineAt(2),
                QStringLiteral("unknown volume column \"%1\" (Volume (cc) or Volume (%))").arg(labels.at(k + 1)));
        // The name stands above the dose column of its pair: in "PTV", " ", "Cord", " " the names
        // are at 0 and 2. value() returns an empty string past the end of the list, so a names
        // line that is too short is refused here and does not read out of range.
        const QString name = names.value(k).trimmed();
        if (name.isEmpty())
            return refusedRead(fileName, lineAt(1), QStringLiteral("no structure name above column %1").arg(k + 1));
        pairs.push_back({size_t(k), size_t(k + 1), ds, vu == QLatin1String("%")});
        builders.emplace_back(name, 3, Kind::CUMULATIVE, vu == QLatin1String("%"));
    }
    return readWide(lines, fileName, '\t', pairs, builders, read);
}

// 3D Slicer (SlicerRT, a real file): comma separated, every line ending in a
// comma, header cells "<name> Dose (GY)" and "<name> Value (% of <v> cc)".
Read detail::readSlicer(Lines &lines, const QString &fileName)
{
    if (lines.nulLine() > 0)
        return refusedRead(fileName, lineAt(lines.nulLine()), kNul);
    Read read;
    read.contents.format = QStringLiteral("3D Slicer CSV");
    std::string_view first;
    if (!lines.next(first))
        return refusedRead(fileName, QString(), QStringLiteral("no header"));
    QStringList labels = lines.decode(first).split(QLatin1Char(','));
    // Drops the empty label that the comma at the end of the line leaves, which would make the
    // count odd. If nothing remains, no pair is made and readWide refuses the file.
    while (!labels.isEmpty() && labels.back().trimmed().isEmpty())
        labels.removeLast();
    std::vector<Pair> pairs;
    std::vector<Builder> builders;
    // The first group is greedy and the pattern is tied to the end, so a name that itself holds "
    // Dose (" is cut at the last such place.
    static const QRegularExpression dose(QStringLiteral("^(.*) Dose \\((\\w+)\\)$"));
    // The volume has two forms: group 2 holds the structure's volume of "% of V cc", group 3 the
    // unit of an absolute column. A match fills just one of them, and which one decides percent or
    // absolute below.
    static const QRegularExpression value(QStringLiteral("^(.*) Value \\((?:% of ([0-9.eE+-]+) cc|(cc|cm3))\\)$"));
    if (labels.size() % 2 != 0)
        return refusedRead(fileName, lineAt(1), QStringLiteral("the header is not pairs of dose and value"));
    for (int k = 0; k + 1 < labels.size(); k += 2) {
        const QRegularExpressionMatch d = dose.match(labels.at(k).trimmed());
        const QRegularExpressionMatch v = value.match(labels.at(k + 1).trimmed());
        // doseScaleOf ignores letter case, so the "GY" of these headers is accepted as Gy.
        if (!d.hasMatch() || std::isnan(doseScaleOf(d.captured(2))))
            return refusedRead(fileName, lineAt(1),
                               QStringLiteral("unknown dose column \"%1\" (NAME Dose (GY))").arg(labels.at(k)));
        if (!v.hasMatch())
            return refusedRead(
                fileName, lineAt(1),
                QStringLiteral("unknown volume column \"%1\" (NAME Value (% of V cc))").arg(labels.at(k + 1)));
        const bool percent = v.captured(3).isEmpty();
        pairs.push_back({size_t(k), size_t(k + 1), doseScaleOf(d.captured(2)), percent});
        builders.emplace_back(d.captured(1).trimmed(), 2, Kind::CUMULATIVE, percent);
        // The header's volume is what 100 % stands for: "PTV Value (% of 123.4 cc)" states 123.4
        // cm³. An absolute column states none, so nothing is passed on. If the number does not
        // parse, the curve is read without a stated volume.
        if (percent) {
            const QString cc = v.captured(2);
            double vol = kNaN;
            if (parseNumber(cc.toStdString(), vol))
                builders.back().setStatedVolume(vol, printedStep(cc.toStdString()));
        }
    }
    return readWide(lines, fileName, ',', pairs, builders, read);
}

// Brainlab (one real file): TAB separated; line 1 "Dose" and the names, line 2
// "[%] <number>" under each (a structure's volume in cm³ under a structure;
// under Dose a number the file does not explain), then rows of relative dose and
// relative volumes. The doses need the dose of 100 % in Gy from the user.
Read detail::readBrainlab(Lines &lines, const QString &fileName, double referenceDoseGy)
{
    if (lines.nulLine() > 0)
        return refusedRead(fileName, lineAt(lines.nulLine()), kNul);
    Read read;
    read.contents.format = QStringLiteral("Brainlab text export");
    std::string_view first;
    std::string_view second;
    if (!lines.next(first))
        return refusedRead(fileName, QString(), QStringLiteral("no header lines"));
    QStringList names = lines.decode(first).split(QLatin1Char('\t'));
    if (!lines.next(second))
        return refusedRead(fileName, QString(), QStringLiteral("no header lines"));
    QStringList units = lines.decode(second).split(QLatin1Char('\t'));
    // Both lists are cut at their ends before they are compared, so that trailing TABs on only one
    // of the two lines do not count as a difference.
    while (!names.isEmpty() && names.back().trimmed().isEmpty())
        names.removeLast();
    while (!units.isEmpty() && units.back().trimmed().isEmpty())
        units.removeLast();
    // Two names are the least that can work: the dose column and one structure. The sizes have to
    // agree because a unit is matched to its name by position alone.
    if (names.size() < 2 || units.size() != names.size())
        return refusedRead(fileName, lineAt(2),
                           QStringLiteral("%1 unit cells under %2 names").arg(units.size()).arg(names.size()));
    // Splits "[%] 85.3" into the unit "%" and the text "85.3". The number may be missing; the
    // second group is then empty and the cell still matches.
    static const QRegularExpression cell(QStringLiteral("^\\[([^\\]]*)\\]\\s*(\\S*)$"));
    const QRegularExpressionMatch doseCell = cell.match(units.at(0).trimmed());
    if (!doseCell.hasMatch())
        return refusedRead(fileName, lineAt(2), QStringLiteral("no unit for the dose column"));
    double doseScale = doseScaleOf(doseCell.captured(1));
    // doseScaleOf has given NaN for "%", and this replaces it. With a reference dose of 60 Gy the
    // factor is 0.6, so 95 % is read as 57 Gy. Without a positive reference dose the file is
    // refused, and the message quotes the unexplained number as a help to the user.
    if (doseCell.captured(1) == QLatin1String("%")) {
        if (!(referenceDoseGy > 0))
            return refusedRead(fileName, lineAt(2),
                               QStringLiteral("doses in percent of a reference dose the file does not state (its "
                                              "\"%1\" under \"Dose\" has no unit): the dose of 100 % in Gy is needed")
                                   .arg(units.at(0).trimmed()));
        doseScale = referenceDoseGy / 100.0;
    }
    if (std::isnan(doseScale))
        return refusedRead(fileName, lineAt(2), QStringLiteral("unknown dose unit \"%1\"").arg(doseCell.captured(1)));
    std::vector<Pair> pairs;
    std::vector<Builder> builders;
    // Starts at 1 because column 0 is the dose, which all pairs share. pairs[0] therefore belongs
    // to names.at(1).
    for (int k = 1; k < names.size(); ++k) {
        const QRegularExpressionMatch m = cell.match(units.at(k).trimmed());
        if (!m.hasMatch() || !(m.captured(1) == QLatin1String("%") || isCc(m.captured(1))))
            return refusedRead(fileName, lineAt(2),
                               QStringLiteral("unknown volume unit \"%1\" of \"%2\"").arg(units.at(k), names.at(k)));
        const bool percent = m.captured(1) == QLatin1String("%");
        pairs.push_back({0, size_t(k), doseScale, percent});
        builders.emplace_back(names.at(k).trimmed(), 3, Kind::CUMULATIVE, percent);
        double cc = kNaN;
        // The number is taken as the structure's volume only under a percent unit, where it says
        // what 100 % is. A missing or unreadable one leaves the structure without a stated volume.
        if (percent && parseNumber(m.captured(2).toStdString(), cc))
            builders.back().setStatedVolume(cc, printedStep(m.captured(2).toStdString()));
    }
    return readWide(lines, fileName, '\t', pairs, builders, read);
}

// One ROI file of the Pinnacle export script (from one parser only):
// "NumberOfDimensions = 2;", "NumberOfPoints = n;", "Points[] ={", rows
// "dose,volume," and "};". Its units and name come from Data/Info.csv.
QString detail::readPinnacleRoi(const QByteArray &bytes, const QString &fileName, const PinnacleRoi &roi,
                                Structure *out)
{
    // Returns an empty string on success, else the reason with the file name in front. The returns
    // inside the loop leave *out untouched, but a failure in finish() has already assigned it, so
    // a caller may use *out only when the result is empty.
    Lines lines(bytes);
    if (lines.nulLine() > 0)
        return QStringLiteral("%1: %2: %3").arg(fileName, lineAt(lines.nulLine()), kNul);
    Builder b(roi.name, 1, Kind::CUMULATIVE, roi.percent);
    std::string_view raw;
    bool inPoints = false;
    bool closed = false;
    double stated = kNaN;
    std::vector<std::string_view> cells;
    std::vector<std::string> storage;
    while (lines.next(raw)) {
        const int line = lines.number();
        const std::string_view text = trimmed(raw);
        if (text.empty())
            continue;
        if (!inPoints) {
            if (startsWith(text, "NumberOfPoints")) {
                const size_t eq = text.find('=');
                // "NumberOfPoints = 200;" is cut after "=" to "200;" and then to "200". Without
                // "=" the view is empty, and the test for that protects the call of back().
                std::string_view v = eq == std::string_view::npos ? std::string_view() : trimmed(text.substr(eq + 1));
                if (!v.empty() && v.back() == ';')
                    v.remove_suffix(1);
                parseNumber(v, stated);
            } else if (startsWith(text, "Points[]")) {
                inPoints = true;
            }
            // Up to the line that opens the table, other lines are passed over, whatever they
            // hold. The opening line itself is not read as a row, so a point printed on it would
            // not be seen.
            continue;
        }
        if (startsWith(text, "};")) {
            // The table counts only once its end has been seen. Reading stops here, so whatever
            // follows in the file is ignored.
            closed = true;
            break;
        }
        std::string_view row = text;
        // The comma that closes a row would leave a third, empty cell: "12.5,100," has to become
        // "12.5,100" to pass the test for two cells. back() is allowed, since empty lines were
        // skipped above.
        if (row.back() == ',')
            row.remove_suffix(1);
        splitSeparated(row, ',', cells, storage);
        double dose = 0;
        double volume = 0;
        if (cells.size() != 2 || !parseNumber(cells[0], dose) || !parseNumber(cells[1], volume))
            return QStringLiteral("%1: %2: not a row of dose and volume").arg(fileName, lineAt(line));
        b.setLine(line);
        const QString why = b.add(dose * roi.doseScale, volume);
        if (!why.isEmpty())
            return QStringLiteral("%1: %2: %3").arg(fileName, lineAt(line), risingNote(why));
    }
    // Also covers a file whose table never opens, because `closed` can be set only after
    // "Points[]" was found. Without this test a file cut off in the middle would pass as a shorter
    // curve.
    if (!closed)
        return QStringLiteral("%1: no \"Points[] ={\" ... \"};\" table (the file ends early)").arg(fileName);
    // A differing count is a warning and not a refusal, as the table was read to its closing line.
    // If the file gives no count, `stated` is still NaN, and isfinite keeps the comparison from
    // reporting a difference.
    if (std::isfinite(stated) && stated != double(b.size()))
        b.addWarning(QStringLiteral("its file says %1 points and holds %2").arg(number(stated)).arg(b.size()));
    QString why;
    *out = b.finish(&why);
    // finish() can still refuse the curve as a whole after each row was accepted. That reason
    // concerns no single row, so it is returned with the file name alone.
    return why.isEmpty() ? QString() : QStringLiteral("%1: %2").arg(fileName, why);
}

} // namespace dvh
