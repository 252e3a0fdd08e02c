// SPDX-License-Identifier: GPL-3.0-or-later
// The Varian Eclipse (ARIA) text export, as real exports show it: "Key: value"
// lines (the file header's keys padded to column 22, a Description that goes on
// over unkeyed lines), one "Structure:" block per structure with its own Plan,
// Course, Volume and statistics, then a column header whose labels end in a
// bracketed unit ("Dose [cGy]", "Relative dose [%]", "Ratio of Total Structure
// Volume [%]", "Structure Volume [cm³]", the unit byte 0xB3 in Latin-1 files) and
// right-aligned rows separated by one or more blanks. Labels are cut after each
// "]", since only one blank may part two of them. Differential exports
// ("dVolume / dDose [cm³ / cGy]", volume per unit dose), plan sums ("Plan sum:",
// "Total dose", "not defined"), relative-dose-only tables and uncertainty plans
// are known from the published parsers only, not from real files.

#include "models/dvh/readers/common.h"

#include <QHash>
#include <QSet>

namespace dvh {

using namespace detail;

namespace {

// One column or key label cut into the parts that are compared and the part that is shown.
// Matching uses the lower-case name and the unit; messages quote the text as the file printed it.
struct Label
{
    QString text; // as printed, for messages
    QString name; // lower case, before the bracket
    QString unit; // inside the brackets, blanks simplified
};

// "Dose [cGy]   Relative dose [%] Ratio of ..." -> one label per "...]".
std::vector<Label> labelsOf(const QString &header)
{
    // Each piece runs up to and including the next "]". Text after the last bracket becomes a
    // label with an empty unit, so it still counts as a column. "Dose [cGy] Volume" gives "dose"
    // with unit "cGy", then "volume" with no unit.
    std::vector<Label> labels;
    int start = 0;
    while (start < header.size()) {
        const int close = header.indexOf(QLatin1Char(']'), start);
        const QString piece = (close < 0 ? header.mid(start) : header.mid(start, close + 1 - start)).trimmed();
        start = close < 0 ? header.size() : close + 1;
        if (piece.isEmpty())
            continue;
        Label l;
        l.text = piece;
        // The last "[" opens the unit, so an earlier bracket stays part of the name.
        const int open = piece.lastIndexOf(QLatin1Char('['));
        l.name = (open < 0 ? piece : piece.left(open)).simplified().toLower();
        if (open >= 0 && piece.endsWith(QLatin1Char(']')))
            l.unit = piece.mid(open + 1, piece.size() - open - 2).simplified();
        labels.push_back(l);
    }
    return labels;
}

// True for the spellings of cubic centimetre accepted here, in any letter case. Column units and
// the stated "Volume" key both go through it.
bool isCc(const QString &unit)
{
    const QString u = unit.toLower();
    return u == QStringLiteral("cm³") || u == QLatin1String("cm3") || u == QLatin1String("cc")
        || u == QLatin1String("ccm");
}

// Gy per unit; NaN where the unit is none of cGy and Gy.
double doseScale(const QString &unit)
{
    if (unit.compare(QLatin1String("cGy"), Qt::CaseInsensitive) == 0)
        return 0.01;
    if (unit.compare(QLatin1String("Gy"), Qt::CaseInsensitive) == 0)
        return 1;
    return kNaN;
}

// The dose that belongs to percentFor percent, so one percent is doseGy / percentFor. With 50 Gy
// and 90, a relative dose of 90 is 50 Gy and 100 is about 55.6 Gy. A NaN dose means no usable
// prescription was read.
struct Prescription
{
    double doseGy = kNaN; // 100 % of "% for dose"
    double percentFor = 100;
};

} // namespace

Read readTextExport(const QByteArray &bytes, const QString &fileName)
{
    Lines lines(bytes);
    return readEclipse(lines, fileName);
}

// A single pass over the lines with one open block at a time. Header keys fill the plan and
// prescription tables, "Structure:" opens a block, its column header fixes columns and scales, its
// rows feed the Builder, and finish() stores the result. Any refusal returns at once, so
// structures read before it are not delivered.
Read detail::readEclipse(Lines &lines, const QString &fileName)
{
    if (lines.nulLine() > 0)
        return refusedRead(fileName, lineAt(lines.nulLine()),
                           QStringLiteral("a NUL byte, which no text file holds (a damaged or binary file)"));
    Read read;
    read.contents.format = QStringLiteral("Eclipse text export");

    bool fileDifferential = false;
    QString headerPlan;
    // Keyed by the header plan in force when the dose was read. The latest one is also kept apart,
    // for blocks whose plan name has no entry of its own.
    QHash<QString, Prescription> prescriptions;
    Prescription lastPrescription;
    QString uncertainty; // "Uncertainty plan:" of the next block

    // The block being read.
    std::unique_ptr<Builder> block;
    QString plan;
    QString course;
    double statedVolume = kNaN;
    double statedStep = 0;
    double statedMax = kNaN;
    QString statedMaxPercent; // a maximum given in percent, converted once the plan is known
    // The column indexes are -1 until a column header has been read for the current block. Rows
    // are refused while they are, so the scales below are never used before that header sets them.
    int doseColumn = -1;
    int volumeColumn = -1;
    size_t columnCount = 0;
    double rowDoseScale = 1; // Gy per value of the dose column
    double rowVolumeScale = 1; // per Gy per value, for a density
    // These flags tell which unit the current block's absolute dose column has, while the maxima
    // and labels run on over all structures of the file for the unit check at the end.
    bool gyColumn = false;
    double maxGyColumn = 0;
    QString gyLabel;
    bool cGyColumn = false;
    double maxCGyColumn = 0; // in Gy
    QString cGyLabel;
    std::vector<QString> plans;
    std::vector<QString> courses;

    // Falls back to the prescription read last, which has a NaN dose if the header gave none.
    // Callers must therefore test the dose before relying on it.
    auto prescriptionOf = [&](const QString &p) {
        auto found = prescriptions.constFind(p);
        return found != prescriptions.constEnd() ? found.value() : lastPrescription;
    };

    int blockLine = 0;
    // Closes the open block and appends its structure; does nothing when no block is open. A
    // non-empty return is the reason to refuse the file. It reads the block's variables as they
    // stand, so it has to run before they are reset for the next block.
    auto finish = [&]() -> QString {
        if (!block)
            return QString();
        // A block with neither a column header nor rows gets this message of its own, with the
        // line of its "Structure:" key. Other checks are left to the Builder.
        if (doseColumn < 0 && block->size() == 0)
            return QStringLiteral("%1: empty structure \"%2\": no histogram rows")
                .arg(lineAt(blockLine), block->name());
        block->setStatedVolume(statedVolume, statedStep);
        block->setStatedMaxDose(statedMax);
        QString why;
        Structure s = block->finish(&why);
        if (!why.isEmpty())
            return why;
        // Taken at the end of the block, so "Plan" and "Course" lines count wherever they stand in
        // it.
        s.plan = plan;
        s.course = course;
        plans.push_back(plan);
        courses.push_back(course);
        read.contents.structures.push_back(std::move(s));
        block.reset();
        return QString();
    };

    std::vector<std::string_view> cells;
    std::string_view raw;
    while (lines.next(raw)) {
        const int line = lines.number();
        const std::string_view text = trimmed(raw);
        if (text.empty())
            continue;
        const char c0 = text.front();
        // The first character alone decides that a line is a row, before any search for a colon.
        // "% for dose" starts with a percent sign and so still reaches the key handling.
        if ((c0 >= '0' && c0 <= '9') || c0 == '-' || c0 == '+' || c0 == '.') {
            if (!block)
                continue; // numbers in the file header belong to no figure
            if (doseColumn < 0)
                return refusedRead(
                    fileName, lineAt(line),
                    QStringLiteral("histogram row before a column header in structure \"%1\"").arg(block->name()));
            splitBlanks(text, cells);
            // Columns are found by position, so a missing or extra value would shift the others.
            // The equal count also keeps both column indexes inside the cells.
            if (cells.size() != columnCount)
                return refusedRead(
                    fileName, lineAt(line),
                    QStringLiteral("%1 values where the header names %2").arg(cells.size()).arg(columnCount));
            double dose = 0;
            double volume = 0;
            // The dose is parsed again for the message only to find out which of the two cells
            // failed, so that the right one is quoted.
            if (!parseNumber(cells[size_t(doseColumn)], dose, true)
                || !parseNumber(cells[size_t(volumeColumn)], volume, true))
                return refusedRead(fileName, lineAt(line),
                                   QStringLiteral("\"%1\" is not a number")
                                       .arg(lines.decode(parseNumber(cells[size_t(doseColumn)], dose, true)
                                                             ? cells[size_t(volumeColumn)]
                                                             : cells[size_t(doseColumn)])));
            block->setLine(line);
            // The Builder gets Gy, and for a density volume per Gy: a dose of 250 in a cGy column
            // goes in as 2.5.
            const QString why = block->add(dose * rowDoseScale, volume * rowVolumeScale);
            if (!why.isEmpty())
                return refusedRead(fileName, lineAt(line), why);
            if (gyColumn)
                maxGyColumn = std::max(maxGyColumn, dose);
            if (cGyColumn)
                maxCGyColumn = std::max(maxCGyColumn, dose * rowDoseScale);
            continue;
        }
        // Only the first colon parts key from value, so a value may hold more of them. A line
        // without one falls through to the column header below.
        const size_t colon = text.find(':');
        if (colon != std::string_view::npos) {
            const QString key = lines.decode(trimmed(text.substr(0, colon))).simplified();
            const std::string_view valueBytes = trimmed(text.substr(colon + 1));
            const QString value = lines.decode(valueBytes);
            const QString lower = key.toLower();
            if (lower == QLatin1String("structure")) {
                // The previous structure must be stored first, because the lines below overwrite
                // the plan, course, statistics and columns that finish() reads.
                const QString why = finish();
                if (!why.isEmpty())
                    return refusedRead(fileName, QString(), why);
                QString name = value;
                if (name.isEmpty())
                    return refusedRead(fileName, lineAt(line), QStringLiteral("no structure name"));
                blockLine = line;
                // A provisional Builder that holds the name and takes no rows. The column header
                // replaces it once the kind of curve and the volume unit are known.
                block =
                    std::make_unique<Builder>(name, line, fileDifferential ? Kind::PER_GY : Kind::CUMULATIVE, false);
                // The header's plan, or the pending uncertainty plan, stands until a "Plan" line
                // of the block replaces it.
                plan = headerPlan;
                if (!uncertainty.isEmpty())
                    plan = QStringLiteral("uncertainty: %1").arg(uncertainty);
                uncertainty.clear();
                course.clear();
                statedVolume = statedMax = kNaN;
                statedStep = 0;
                statedMaxPercent.clear();
                doseColumn = volumeColumn = -1;
                columnCount = 0;
                continue;
            }
            // Ends the current structure, so lines up to the next "Structure:" are treated as
            // header lines again. The name is used for one block and then cleared.
            if (lower == QLatin1String("uncertainty plan")) {
                const QString why = finish();
                if (!why.isEmpty())
                    return refusedRead(fileName, QString(), why);
                uncertainty = value;
                continue;
            }
            // Read only while no block is open; inside a block a "Type" line changes nothing.
            if (lower == QLatin1String("type") && !block) {
                fileDifferential = value.startsWith(QLatin1String("Differential"), Qt::CaseInsensitive);
                continue;
            }
            // In the header this also selects the prescription entry that the following dose lines
            // fill, so a plan's name has to come before its dose.
            if (lower == QLatin1String("plan") || lower == QLatin1String("plan sum")) {
                if (block)
                    plan = value;
                else
                    headerPlan = value;
                continue;
            }
            if (lower == QLatin1String("course")) {
                if (block)
                    course = value;
                continue;
            }
            // Keys carry their unit in brackets just as columns do, hence the same cutting. An
            // empty key yields no label at all, so front() must not be called on it.
            const Label label = labelsOf(key).empty() ? Label{} : labelsOf(key).front();
            if (!block
                && (label.name == QLatin1String("prescribed dose") || label.name == QLatin1String("total dose"))) {
                // Starts from the entry already there, so the dose and its percentage may come in
                // either order without wiping each other.
                Prescription p = prescriptions.value(headerPlan, Prescription{});
                double v = kNaN;
                // Text such as "not defined" fails to parse and leaves NaN; 5000 with unit cGy
                // becomes 50.
                p.doseGy = parseNumber(valueBytes, v, true) ? v * doseScale(label.unit) : kNaN;
                prescriptions.insert(headerPlan, p);
                lastPrescription = p;
                continue;
            }
            if (!block && lower.startsWith(QLatin1String("% for dose"))) {
                Prescription p = prescriptions.value(headerPlan, Prescription{});
                double v = kNaN;
                // Used as a divisor later, so zero, negative or unreadable values become 100.
                p.percentFor = parseNumber(valueBytes, v, true) && v > 0 ? v : 100;
                prescriptions.insert(headerPlan, p);
                lastPrescription = p;
                continue;
            }
            // The name must match exactly, so other keys that merely contain "volume" are passed
            // over. An unreadable value leaves the volume unstated.
            if (block && label.name == QLatin1String("volume") && isCc(label.unit)) {
                double v = kNaN;
                if (parseNumber(valueBytes, v, true)) {
                    statedVolume = v;
                    statedStep = printedStep(valueBytes);
                }
                continue;
            }
            if (block && label.name == QLatin1String("max dose")) {
                double v = kNaN;
                if (parseNumber(valueBytes, v, true)) {
                    if (label.unit == QLatin1String("%")) {
                        const Prescription p = prescriptionOf(plan);
                        // With 50 Gy at 100 %, a maximum of 110 % gives 55 Gy. Without a
                        // prescription the result is NaN, the same as no stated maximum.
                        statedMax = v * p.doseGy / p.percentFor;
                    } else {
                        statedMax = v * doseScale(label.unit);
                    }
                }
                continue;
            }
            continue; // other keys enter no figure
        }
        if (!block)
            continue; // the Description's further lines
        // The block's column header.
        const std::vector<Label> labels = labelsOf(lines.decode(text));
        int absoluteDose = -1;
        int relativeDose = -1;
        doseColumn = volumeColumn = -1;
        Kind kind = Kind::CUMULATIVE;
        bool percent = false;
        for (size_t k = 0; k < labels.size(); ++k) {
            const Label &l = labels[k];
            const int col = int(k);
            if (l.name == QLatin1String("dose")) {
                if (l.unit == QLatin1String("%")) {
                    relativeDose = col;
                } else if (std::isnan(doseScale(l.unit))) {
                    return refusedRead(
                        fileName, lineAt(line),
                        QStringLiteral("unknown unit \"%1\" of column \"%2\" (cGy or Gy)").arg(l.unit, l.text));
                } else {
                    absoluteDose = col;
                    rowDoseScale = doseScale(l.unit);
                    // The exact comparison holds because doseScale returns the literal 1 for Gy.
                    gyColumn = rowDoseScale == 1;
                    cGyColumn = !gyColumn;
                    (gyColumn ? gyLabel : cGyLabel) = l.text;
                }
            } else if (l.name == QLatin1String("relative dose")) {
                if (l.unit != QLatin1String("%"))
                    return refusedRead(fileName, lineAt(line),
                                       QStringLiteral("unknown unit \"%1\" of column \"%2\" (%)").arg(l.unit, l.text));
                relativeDose = col;
            } else if (QString(l.name).remove(QLatin1Char(' ')).startsWith(QLatin1String("dvolume/ddose"))) {
                // "cm³ / cGy": the volume's unit per the dose's.
                const QStringList parts = l.unit.split(QLatin1Char('/'));
                const double per = parts.size() == 2 ? doseScale(parts.at(1).trimmed()) : kNaN;
                const QString vol = parts.value(0).trimmed();
                if (std::isnan(per) || !(vol == QLatin1String("%") || isCc(vol)))
                    return refusedRead(
                        fileName, lineAt(line),
                        QStringLiteral("unknown unit \"%1\" of column \"%2\" (cm³ / cGy, cm³ / Gy, % / cGy "
                                       "or % / Gy)")
                            .arg(l.unit, l.text));
                percent = vol == QLatin1String("%");
                kind = Kind::PER_GY;
                // Turns volume per printed dose unit into volume per Gy: 0.5 cm³ / cGy is 0.5 /
                // 0.01 = 50 cm³ / Gy.
                rowVolumeScale = 1.0 / per;
                volumeColumn = col;
            } else if (l.name.contains(QLatin1String("volume"))) {
                if (l.unit == QLatin1String("%"))
                    percent = true;
                else if (isCc(l.unit))
                    percent = false;
                else
                    return refusedRead(
                        fileName, lineAt(line),
                        QStringLiteral("unknown unit \"%1\" of column \"%2\" (%, cm³)").arg(l.unit, l.text));
                // Where a table has both a ratio and an absolute volume column, the rightmost one
                // is used, together with its own unit.
                volumeColumn = col;
                rowVolumeScale = 1;
            }
        }
        // Labels that matched no branch count as well, since their values still fill a cell in
        // each row.
        columnCount = labels.size();
        // An absolute dose column wins over a relative one, which needs a prescription to be
        // turned into Gy.
        if (absoluteDose >= 0) {
            doseColumn = absoluteDose;
        } else if (relativeDose >= 0) {
            const Prescription p = prescriptionOf(plan);
            // Written as a negation so that NaN is refused along with zero and negative doses.
            if (!(p.doseGy > 0))
                return refusedRead(
                    fileName, lineAt(line),
                    QStringLiteral("doses only in percent (\"%1\") and no prescribed dose for plan \"%2\"")
                        .arg(labels[size_t(relativeDose)].text, plan));
            doseColumn = relativeDose;
            // Gy per percent: 50 Gy at 90 % gives about 0.556, so a row at 45 % lies at 25 Gy. The
            // unit flags are cleared below because the column's numbers are percentages.
            rowDoseScale = p.doseGy / p.percentFor;
            gyColumn = cGyColumn = false;
        }
        if (doseColumn < 0)
            return refusedRead(fileName, lineAt(line), QStringLiteral("no dose column (Dose [cGy] or Dose [Gy])"));
        if (volumeColumn < 0)
            return refusedRead(fileName, lineAt(line), QStringLiteral("no volume column"));
        if (fileDifferential && kind != Kind::PER_GY)
            return refusedRead(fileName, lineAt(line),
                               QStringLiteral("a differential export whose volume column is not dVolume / dDose"));
        // Replacing the Builder below would drop rows already added, so a header is accepted only
        // before the first row.
        if (block->size() > 0)
            return refusedRead(fileName, lineAt(line),
                               QStringLiteral("a second column header in structure \"%1\"").arg(block->name()));
        auto fresh = std::make_unique<Builder>(block->name(), blockLine, kind, percent);
        block = std::move(fresh);
    }
    // No further "Structure:" line follows the last block, so it is closed here.
    const QString why = finish();
    if (!why.isEmpty())
        return refusedRead(fileName, QString(), why);
    if (read.contents.structures.empty())
        return refusedRead(fileName, QString(), QStringLiteral("no structure (a \"Structure:\" line and its table)"));
    // Several plans or courses in one file: each name says which.
    const bool manyPlans = QSet<QString>(plans.begin(), plans.end()).size() > 1;
    // Counted over distinct values, so many structures of one plan and course keep their plain
    // names. With two plans and one course, "PTV" of plan "A" becomes "PTV (A)"; with two courses
    // as well, "PTV (A / C1)".
    const bool manyCourses = QSet<QString>(courses.begin(), courses.end()).size() > 1;
    if (manyPlans || manyCourses)
        for (Structure &s : read.contents.structures) {
            QStringList where;
            if (manyPlans)
                where << s.plan;
            if (manyCourses)
                where << s.course;
            // Both values go into one arg() call, which fills the places in a single pass, so a
            // "%2" inside a structure's name is left alone.
            s.name = QStringLiteral("%1 (%2)").arg(s.name, where.join(QStringLiteral(" / ")));
        }
    // Runs after the suffixes are added, so it works on the final names.
    distinctNames(read.contents.structures);
    // Judged on the largest dose of the whole file for each unit. A suspicion only adds a warning;
    // the doses stay as read.
    for (const QString &warning : {gyLooksLikeCGy(gyLabel, maxGyColumn), cGyLooksLikeGy(cGyLabel, maxCGyColumn)})
        if (!warning.isEmpty())
            read.contents.warnings << warning;
    return read;
}

} // namespace dvh
