/*
 * Turns the bytes of a histogram file into structures that hold both a cumulative curve (points)
 * and dose bins, deriving whichever of the two the file does not state. Loading comes first, then
 * the content, not the file extension, picks the DICOM, CSV or text reader. The two text readers
 * gather rows per structure, check them and build the structure with shared helpers, while the
 * DICOM reader checks bin by bin so that its messages can name the bin and tag. The first fault
 * ends the reading with a message and no structures, so callers never get half a file. DICOM
 * structures start out named by ROI number, and names from a separate structure set are applied
 * afterwards.
 */
#include "models/dvh/dvhfile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcistrmb.h>
#include <dcmtk/dcmdata/dcitem.h>
#include <dcmtk/dcmdata/dcsequen.h>
#include <dcmtk/dcmdata/dcvrds.h>
#include <dcmtk/oflog/oflog.h>

#include <cmath>

namespace dvh {

namespace {

Read refused(const QString &fileName, const QString &where, const QString &why)
{
    Read r;
    r.refusal = where.isEmpty() ? QStringLiteral("%1: %2").arg(fileName, why)
                                : QStringLiteral("%1: %2: %3").arg(fileName, where, why);
    return r;
}

QString lineAt(int line)
{
    return QStringLiteral("line %1").arg(line);
}

// Ten significant digits in the C locale, enough for a message to show two close values as
// different, for example a volume that rises slightly.
QString number(double value)
{
    return QString::number(value, 'g', 10);
}

// The lines of a text file, without a byte-order mark and line ends.
QStringList linesOf(const QByteArray &bytes)
{
    // Blank lines stay in the list, since the readers take index + 1 as the line number of their
    // messages. They skip such lines themselves.
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

// A number written with a decimal point or comma; NaN when it is none.
double parseNumber(QString text)
{
    // "0,35" gives 0.35. Thousands separators are not understood: "1,234.5" becomes "1.234.5" and
    // so NaN.
    text = text.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : std::numeric_limits<double>::quiet_NaN();
}

// The rows of one structure as read, checked: doses not negative and rising,
// volumes not negative, a cumulative volume never rising. `line` gives each
// row's line for the message. Empty when good.
struct Row
{
    // In Gy: the text export's cGy are scaled before a row is stored.
    double dose;
    // Percent or cm³ as the file states it; for a differential text export it is a density until
    // readTextExport multiplies it by the dose width.
    double volume;
    // Counted from 1; the DICOM reader, which has no lines, stores 0.
    int line;
};

// Stops at the first bad row and returns the reason. `badLine` is set before the tests of each
// row, so it names the failing row on return; after a good pass it holds the last row's line and
// means nothing. The values must already be finite, which the readers see to while parsing.
QString checkRows(const QString &structure, const std::vector<Row> &rows, bool cumulative, bool percent,
                  int *badLine)
{
    for (size_t k = 0; k < rows.size(); ++k) {
        const Row &r = rows[k];
        *badLine = r.line;
        if (r.dose < 0)
            return QStringLiteral("negative dose %1 Gy in structure \"%2\"").arg(number(r.dose), structure);
        if (r.volume < 0)
            return QStringLiteral("negative volume %1 in structure \"%2\"").arg(number(r.volume), structure);
        // The small margin lets a total of 100 % pass when rounding has pushed it slightly above.
        if (percent && cumulative && r.volume > 100.0001)
            return QStringLiteral("volume %1 % above 100 % in structure \"%2\"").arg(number(r.volume), structure);
        // Equal doses are refused too, so doses rise strictly and two rows never claim different
        // volumes at one dose.
        if (k > 0 && !(r.dose > rows[k - 1].dose))
            return QStringLiteral("dose %1 Gy not above the previous %2 Gy in structure \"%3\"")
                .arg(number(r.dose), number(rows[k - 1].dose), structure);
        // A cumulative volume is what receives at least the dose, so it can stay level or fall but
        // not rise. A differential volume may do either and is exempt.
        if (k > 0 && cumulative && r.volume > rows[k - 1].volume)
            return QStringLiteral("non-monotonic cumulative volume in structure \"%1\": %2 after %3")
                .arg(structure, number(r.volume), number(rows[k - 1].volume));
    }
    return QString();
}

// Fills both forms of the histogram from one, so later code can use points or bins regardless of
// the file's kind. The rows must have passed checkRows first, as nothing is tested here.
Structure structureOf(const QString &name, const std::vector<Row> &rows, bool cumulative, bool percent)
{
    Structure s;
    s.name = name;
    s.percent = percent;
    if (cumulative) {
        for (const Row &r : rows)
            s.points.push_back({r.dose, r.volume});
        s.bins = binsFromCumulative(s.points);
    } else {
        // A differential row names one dose and no width, so its bin begins and ends at that dose.
        for (const Row &r : rows)
            s.bins.push_back({r.dose, r.dose, r.volume});
        s.points = cumulativeFromBins(s.bins);
    }
    // The cumulative curve begins at its lowest dose, where the volume is the largest, so its
    // first point stands for the structure's volume. For percentages no absolute volume can be had
    // from the curve and the field keeps its default.
    if (!percent && !s.points.empty())
        s.volumeCc = s.points.front().volume;
    return s;
}

// One CSV record's fields; a field may be quoted ("a, b" and "" for a quote).
QStringList csvFields(const QString &line)
{
    // Example: the line "Lung, left",10,95 with its quotes gives three fields, the first being
    // Lung, left without them. Records cannot span lines, because the text is split into lines
    // before it comes here.
    QStringList fields;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            // A doubled quote inside a quoted field stands for one quote; the second is skipped so
            // that it does not close the field.
            if (c == QLatin1Char('"') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field has no comma after it and is added here. A line ending in a comma therefore
    // yields an empty last field, which readCsv refuses as no number.
    fields << field;
    return fields;
}

} // namespace

// Reads in two passes: the first collects rows by structure name, the second checks and builds
// each structure. Rows of one structure may therefore be scattered among others, but their doses
// must still rise in file order.
Read readCsv(const QByteArray &bytes, const QString &fileName)
{
    const QStringList lines = linesOf(bytes);
    bool cumulative = true;
    bool firstComment = true;
    bool percent = false;
    int header = 0; // the header's line, once read
    // QMap sorts by name, so the order in which the structures first appear is kept separately.
    QStringList order;
    QMap<QString, std::vector<Row>> rows;
    for (int i = 0; i < lines.size(); ++i) {
        const int line = i + 1;
        const QString text = lines.at(i).trimmed();
        if (text.isEmpty())
            continue;
        if (text.startsWith(QLatin1Char('#'))) {
            // The first comment line decides the kind, and only if it stands before the header: "#
            // Differential" makes the volumes differential. With another text, or no comment, they
            // are taken as cumulative.
            if (header == 0 && firstComment) {
                const QString word = text.mid(1).trimmed().toLower();
                if (word == QLatin1String("differential"))
                    cumulative = false;
            }
            firstComment = false;
            continue;
        }
        const QStringList fields = csvFields(text);
        if (header == 0) {
            header = line;
            QStringList names;
            for (const QString &f : fields)
                names << f.trimmed().toLower();
            // Compared in lower case and without outer blanks. The third column's name carries the
            // unit, which then holds for the whole file.
            if (names.size() != 3 || names.at(0) != QLatin1String("structure")
                || names.at(1) != QLatin1String("dose_gy"))
                return refused(fileName, lineAt(line),
                               QStringLiteral("the header must be structure,dose_gy,volume_percent or "
                                              "structure,dose_gy,volume_cc"));
            if (names.at(2) == QLatin1String("volume_percent"))
                percent = true;
            else if (names.at(2) != QLatin1String("volume_cc"))
                return refused(fileName, lineAt(line),
                               QStringLiteral("unknown volume unit \"%1\" (volume_percent or volume_cc)")
                                   .arg(fields.at(2).trimmed()));
            continue;
        }
        if (fields.size() != 3)
            return refused(fileName, lineAt(line),
                           QStringLiteral("%1 fields where the header names 3").arg(fields.size()));
        const QString name = fields.at(0).trimmed();
        if (name.isEmpty())
            return refused(fileName, lineAt(line), QStringLiteral("no structure name"));
        Row row{0, 0, line};
        for (int f = 1; f < 3; ++f) {
            bool ok = false;
            // Unlike parseNumber this takes no decimal comma: a bare comma separates fields, so
            // "1,5" would make four fields of three, and a quoted one is refused as no number.
            const double value = fields.at(f).trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(value))
                return refused(fileName, lineAt(line),
                               QStringLiteral("\"%1\" is not a number").arg(fields.at(f).trimmed()));
            (f == 1 ? row.dose : row.volume) = value;
        }
        // Must come before the row is stored, because rows[name] creates the entry and the name
        // would then never reach `order`.
        if (!rows.contains(name))
            order << name;
        rows[name].push_back(row);
    }
    if (header == 0)
        return refused(fileName, QString(), QStringLiteral("empty file: no header and no structure"));
    if (order.isEmpty())
        return refused(fileName, lineAt(header), QStringLiteral("empty structure list: no row after the header"));
    Read read;
    read.contents.format = QStringLiteral("CSV");
    for (const QString &name : order) {
        int bad = 0;
        const QString why = checkRows(name, rows[name], cumulative, percent, &bad);
        if (!why.isEmpty())
            return refused(fileName, lineAt(bad), why);
        read.contents.structures.push_back(structureOf(name, rows[name], cumulative, percent));
    }
    return read;
}

namespace {

// A "Key: value" line of the text export (a key has letters; a table row has none).
bool keyValue(const QString &line, QString *key, QString *value)
{
    // A colon in first place leaves no key, so such a line is not a pair. Splitting at the first
    // colon keeps further colons in the value: "Structure: PTV: boost" names "PTV: boost".
    const int colon = line.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return false;
    *key = line.left(colon).trimmed();
    *value = line.mid(colon + 1).trimmed();
    // `key` and `value` are written before this test, so they hold text even when the answer is
    // false; use them only after true.
    return key->contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
}

struct Column
{
    QString name;
    QString unit;
};

// "Dose [cGy]" -> {"Dose", "cGy"}.
Column columnOf(const QString &header)
{
    // The name part is matched lazily and the bracket must close the text. Without a bracket the
    // whole text is the name and the unit is empty, which the callers then refuse or ignore.
    static const QRegularExpression unit(QStringLiteral("^(.*?)\\s*\\[(.*)\\]$"));
    const QRegularExpressionMatch m = unit.match(header.trimmed());
    if (!m.hasMatch())
        return {header.trimmed(), QString()};
    return {m.captured(1).trimmed(), m.captured(2).simplified()};
}

bool isVolumeUnitCc(const QString &unit)
{
    // The superscript form needs QStringLiteral, since QLatin1String would take the bytes of "³"
    // in UTF-8 as two characters and never match.
    const QString u = unit.toLower();
    return u == QStringLiteral("cm³") || u == QLatin1String("cm3") || u == QLatin1String("cc");
}

} // namespace

// Walks the lines with the current structure as state. A "Structure:" line closes the previous
// structure through `finish` and starts a new one, a line beginning with a letter sets the
// columns, and other lines without a key are rows. The last structure has no successor to close
// it, so `finish` runs once more after the loop.
Read readTextExport(const QByteArray &bytes, const QString &fileName)
{
    const QStringList lines = linesOf(bytes);
    Read read;
    read.contents.format = QStringLiteral("Text export");

    // The structure being read: its table's columns and rows.
    QString name;
    // Null means that no structure has begun yet. It differs from an empty name, which is refused.
    int nameLine = 0;
    int doseColumn = -1;
    int volumeColumn = -1;
    int columnCount = 0;
    double doseScale = 1;
    bool percent = false;
    bool differential = false; // a density: volume per dose
    // The absolute volume from a "Volume [cm³]:" line; NaN while the structure has stated none.
    double volumeCc = std::numeric_limits<double>::quiet_NaN();
    std::vector<Row> rows;

    // Closes the current structure and returns why it is bad, or an empty string, also when none
    // has begun. The reason already carries its line number, so the callers pass refused() an
    // empty place.
    auto finish = [&]() -> QString {
        if (name.isNull())
            return QString();
        if (rows.empty())
            return QStringLiteral("%1: empty structure \"%2\": no histogram rows").arg(lineAt(nameLine), name);
        // Works on a copy: the widths and densities are read from `rows`, which checkRows still
        // needs unchanged for its messages.
        std::vector<Row> volumes = rows;
        if (differential) {
            // Volume per dose times each row's dose width (the last row's is its predecessor's).
            for (size_t k = 0; k < volumes.size(); ++k) {
                // Example: densities 20, 30 and 10 per Gy at 0, 0.5 and 1.5 Gy have widths 0.5, 1
                // and 1 Gy and become volumes 10, 30 and 10. A single row has no neighbour, so its
                // width and volume are 0.
                const size_t a = k + 1 < volumes.size() ? k : (k > 0 ? k - 1 : k);
                const double width = a + 1 < rows.size() ? rows[a + 1].dose - rows[a].dose : 0.0;
                volumes[k].volume = rows[k].volume * width;
            }
        }
        int bad = 0;
        // The rows as written are checked rather than the products, so a message quotes the row's
        // own figure. It also catches falling doses, which would have given negative widths above,
        // before a structure is built.
        const QString why = checkRows(name, rows, !differential, percent, &bad);
        if (!why.isEmpty())
            return QStringLiteral("%1: %2").arg(lineAt(bad), why);
        Structure s = structureOf(name, volumes, !differential, percent);
        // The stated volume wins over the one structureOf took from the curve, and for a curve in
        // percent it is the only source of cm³.
        if (std::isfinite(volumeCc))
            s.volumeCc = volumeCc;
        read.contents.structures.push_back(s);
        return QString();
    };

    // Header names contain single blanks ("Relative dose [%]"), so only a tab or at least two
    // blanks end a column. Number rows hold no such names and are split at any blank.
    static const QRegularExpression columnGap(QStringLiteral("\\t+|\\s{2,}"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (int i = 0; i < lines.size(); ++i) {
        const int line = i + 1;
        const QString text = lines.at(i).trimmed();
        if (text.isEmpty())
            continue;
        QString key;
        QString value;
        if (keyValue(text, &key, &value)) {
            if (key.compare(QLatin1String("Structure"), Qt::CaseInsensitive) == 0) {
                const QString why = finish();
                if (!why.isEmpty())
                    return refused(fileName, QString(), why);
                name = value;
                nameLine = line;
                if (name.isEmpty())
                    return refused(fileName, lineAt(line), QStringLiteral("no structure name"));
                // Forgets the previous table, so each structure must bring its own header before
                // its rows; otherwise its first row is refused.
                doseColumn = volumeColumn = -1;
                columnCount = 0;
                rows.clear();
                volumeCc = std::numeric_limits<double>::quiet_NaN();
            } else if (!name.isNull()) {
                const Column c = columnOf(key);
                // The unit decides, so a volume in percent or another unit is passed over. An
                // unreadable number gives NaN and counts as not stated.
                if (c.name.compare(QLatin1String("Volume"), Qt::CaseInsensitive) == 0 && isVolumeUnitCc(c.unit))
                    volumeCc = parseNumber(value);
            }
            continue;
        }
        if (name.isNull())
            continue; // the plan's header block: nothing of it enters a figure
        if (text.at(0).isLetter()) {
            // A table header, named column by column.
            const QStringList headers = text.split(columnGap, Qt::SkipEmptyParts);
            doseColumn = volumeColumn = -1;
            columnCount = headers.size();
            for (int c = 0; c < headers.size(); ++c) {
                const Column col = columnOf(headers.at(c));
                const QString lower = col.name.toLower();
                // An exact match, so a column such as "Relative dose [%]" is not mistaken for the
                // absolute dose.
                if (lower == QLatin1String("dose")) {
                    if (col.unit == QLatin1String("cGy"))
                        doseScale = 0.01;
                    else if (col.unit == QLatin1String("Gy"))
                        doseScale = 1;
                    else
                        return refused(fileName, lineAt(line),
                                       QStringLiteral("unknown unit \"%1\" of column \"%2\" (cGy or Gy)")
                                           .arg(col.unit, headers.at(c)));
                    doseColumn = c;
                } else if (volumeColumn < 0 && lower.contains(QLatin1String("volume"))) {
                    // The first column naming a volume is used and later ones are ignored, so a
                    // table with both cm³ and percent is read in whichever comes first.
                    differential = lower.contains(QLatin1String("dvolume/ddose"));
                    QString unit = col.unit;
                    if (differential) {
                        // "cm³ / cGy": the volume's unit over the dose's.
                        const QStringList parts = unit.split(QLatin1Char('/'));
                        const QString per = parts.value(1).trimmed();
                        // From here `unit` is the volume's part alone, so the tests below serve
                        // both kinds of column. parts.value() yields an empty string for a missing
                        // part, which lets the size be tested afterwards.
                        unit = parts.value(0).trimmed();
                        if (parts.size() != 2 || (per != QLatin1String("cGy") && per != QLatin1String("Gy")))
                            return refused(fileName, lineAt(line),
                                           QStringLiteral("unknown unit \"%1\" of column \"%2\" (cm³ / cGy, "
                                                          "cm³ / Gy, % / cGy or % / Gy)")
                                               .arg(col.unit, headers.at(c)));
                    }
                    if (unit == QLatin1String("%"))
                        percent = true;
                    else if (isVolumeUnitCc(unit))
                        percent = false;
                    else
                        return refused(fileName, lineAt(line),
                                       QStringLiteral("unknown unit \"%1\" of column \"%2\" (%, cm³)")
                                           .arg(col.unit, headers.at(c)));
                    volumeColumn = c;
                }
            }
            if (doseColumn < 0)
                return refused(fileName, lineAt(line), QStringLiteral("no dose column (Dose [cGy] or Dose [Gy])"));
            if (volumeColumn < 0)
                return refused(fileName, lineAt(line), QStringLiteral("no volume column"));
            continue;
        }
        if (doseColumn < 0)
            return refused(fileName, lineAt(line),
                           QStringLiteral("histogram row before a column header in structure \"%1\"").arg(name));
        const QStringList cells = text.split(blanks, Qt::SkipEmptyParts);
        // A missing or extra value would shift the columns, so the row is refused rather than read
        // from the wrong cell. It also keeps the two column indexes within `cells`.
        if (cells.size() != columnCount)
            return refused(fileName, lineAt(line),
                           QStringLiteral("%1 values where the header names %2").arg(cells.size()).arg(columnCount));
        const double dose = parseNumber(cells.at(doseColumn));
        const double volume = parseNumber(cells.at(volumeColumn));
        if (std::isnan(dose) || std::isnan(volume))
            return refused(fileName, lineAt(line),
                           QStringLiteral("\"%1\" is not a number")
                               .arg(std::isnan(dose) ? cells.at(doseColumn) : cells.at(volumeColumn)));
        rows.push_back({dose * doseScale, volume, line});
        if (differential)
            rows.back().volume = volume / doseScale; // per Gy
    }
    const QString why = finish();
    if (!why.isEmpty())
        return refused(fileName, QString(), why);
    if (read.contents.structures.empty())
        return refused(fileName, QString(), QStringLiteral("no structure (a \"Structure:\" line and its table)"));
    return read;
}

namespace {

// Gives the form used in DICOM tables, four upper-case hex digits each: group 0x3004 and element
// 0x50 become "(3004,0050)", followed by the name.
QString tagText(const DcmTagKey &tag, const char *name)
{
    auto hex = [](unsigned v) { return QString::number(v, 16).rightJustified(4, QLatin1Char('0')).toUpper(); };
    return QStringLiteral("(%1,%2) %3").arg(hex(tag.getGroup()), hex(tag.getElement()), QLatin1String(name));
}

// A DICOM file from memory; null with the reason when it is none.
std::unique_ptr<DcmFileFormat> dicomOf(const QByteArray &bytes, QString *why)
{
    // A DICOM file begins with a 128-byte preamble and the four letters DICM, hence at least 132
    // bytes.
    if (bytes.size() < 132 || bytes.mid(128, 4) != "DICM") {
        *why = QStringLiteral("not a DICOM file (no DICM preamble)");
        return nullptr;
    }
    // DCMTK's own log lines would reach standard error, where only this
    // program's error lines belong: a refusal says what is wrong instead.
    static const bool quiet = [] {
        // Acts on DCMTK's logging for the whole process; the static makes it happen once, at the
        // first DICOM file.
        OFLog::configure(OFLogger::OFF_LOG_LEVEL);
        return true;
    }();
    (void)quiet;
    auto file = std::make_unique<DcmFileFormat>();
    DcmInputBufferStream stream;
    // The stream reads from `bytes` without owning them, so they must live until the read is over.
    // setEos then says that no more data will follow, as the whole file is already in the buffer.
    stream.setBuffer(bytes.constData(), offile_off_t(bytes.size()));
    stream.setEos();
    file->transferInit();
    const OFCondition status = file->read(stream, EXS_Unknown, EGL_noChange, DCM_MaxReadLength);
    // Read to its end, or stopped where the data ran out.
    const bool complete = file->transferState() == ERW_ready;
    // The transfer state has to be taken before this call, which resets it.
    file->transferEnd();
    if (status.bad()) {
        *why = QStringLiteral("unreadable DICOM data (%1)").arg(QString::fromLatin1(status.text()));
        return nullptr;
    }
    if (!complete) {
        *why = QStringLiteral("the DICOM data ends early (a truncated file)");
        return nullptr;
    }
    return file;
}

// A missing or unreadable element gives an empty string, so callers handle absence and an empty
// value alike. DICOM pads text with blanks to an even length, which the trimming removes before
// comparisons.
QString stringOf(DcmItem *item, const DcmTagKey &tag)
{
    OFString value;
    if (item->findAndGetOFString(tag, value).bad())
        return QString();
    return QString::fromLatin1(value.c_str()).trimmed();
}

} // namespace

// Reads each item of the DVH Sequence as one structure. DVH Data holds pairs of bin width and
// volume, so the doses are the running sum of the scaled widths. An item with an unknown type or
// unit refuses the whole file instead of being skipped.
Read readRtDose(const QByteArray &bytes, const QString &fileName)
{
    QString why;
    const std::unique_ptr<DcmFileFormat> file = dicomOf(bytes, &why);
    if (!file)
        return refused(fileName, QString(), why);
    DcmDataset *data = file->getDataset();
    DcmSequenceOfItems *sequence = nullptr;
    if (data->findAndGetSequence(DCM_DVHSequence, sequence).bad() || !sequence || sequence->card() == 0) {
        // A structure set is easily opened in place of the dose file, so its own sequence is
        // looked for to give a more helpful message.
        if (data->tagExists(DCM_StructureSetROISequence))
            return refused(fileName, tagText(DCM_DVHSequence, "DVH Sequence"),
                           QStringLiteral("none: this is an RT Structure Set (open it as the structure set)"));
        return refused(fileName, tagText(DCM_DVHSequence, "DVH Sequence"),
                       QStringLiteral("none in this file (a histogram from the dose grid and contours is not "
                                      "computed)"));
    }
    Read read;
    read.contents.format = QStringLiteral("DICOM RT Dose");
    for (unsigned long i = 0; i < sequence->card(); ++i) {
        DcmItem *item = sequence->getItem(i);
        const QString where = QStringLiteral("%1 item %2").arg(tagText(DCM_DVHSequence, "DVH Sequence")).arg(i + 1);
        auto refuse = [&](const DcmTagKey &tag, const char *name, const QString &reason) {
            return refused(fileName, QStringLiteral("%1, %2").arg(where, tagText(tag, name)), reason);
        };
        const QString type = stringOf(item, DCM_DVHType);
        if (type != QLatin1String("CUMULATIVE") && type != QLatin1String("DIFFERENTIAL"))
            return refuse(DCM_DVHType, "DVH Type",
                          QStringLiteral("\"%1\" is not CUMULATIVE or DIFFERENTIAL").arg(type));
        const QString doseUnits = stringOf(item, DCM_DoseUnits);
        if (doseUnits != QLatin1String("GY"))
            return refuse(DCM_DoseUnits, "Dose Units", QStringLiteral("unknown unit \"%1\" (GY)").arg(doseUnits));
        const QString volumeUnits = stringOf(item, DCM_DVHVolumeUnits);
        if (volumeUnits != QLatin1String("CM3") && volumeUnits != QLatin1String("PERCENT"))
            return refuse(DCM_DVHVolumeUnits, "DVH Volume Units",
                          QStringLiteral("unknown unit \"%1\" (CM3 or PERCENT)").arg(volumeUnits));
        Float64 scaling = 0;
        // Written as !(scaling > 0) so that NaN is refused together with zero and negative values.
        if (item->findAndGetFloat64(DCM_DVHDoseScaling, scaling).bad() || !(scaling > 0) || !std::isfinite(scaling))
            return refuse(DCM_DVHDoseScaling, "DVH Dose Scaling", QStringLiteral("missing or not a positive number"));
        DcmElement *element = nullptr;
        OFVector<Float64> values;
        // The cast below is unchecked, so the element's type must be tested first; the order of
        // these conditions matters.
        if (item->findAndGetElement(DCM_DVHData, element).bad() || element->ident() != EVR_DS
            || static_cast<DcmDecimalString *>(element)->getFloat64Vector(values).bad())
            return refuse(DCM_DVHData, "DVH Data", QStringLiteral("missing or not decimal numbers"));
        if (values.empty() || values.size() % 2 != 0)
            return refuse(DCM_DVHData, "DVH Data",
                          QStringLiteral("%1 values, not pairs of dose bin width and volume").arg(values.size()));
        Sint32 bins = 0;
        // The count is a cross-check only: a file without a readable one is still accepted. Two
        // values make a bin, so 3 bins need 6 values.
        if (item->findAndGetSint32(DCM_DVHNumberOfBins, bins).good() && size_t(bins) * 2 != values.size())
            return refuse(DCM_DVHData, "DVH Data",
                          QStringLiteral("%1 pairs where DVH Number of Bins (3004,0056) says %2")
                              .arg(values.size() / 2)
                              .arg(bins));
        Sint32 roi = 0;
        DcmItem *reference = nullptr;
        // Only the first referenced ROI is used. Its number is what later ties the histogram to a
        // name in the structure set.
        if (item->findAndGetSequenceItem(DCM_DVHReferencedROISequence, reference, 0).bad() || !reference
            || reference->findAndGetSint32(DCM_ReferencedROINumber, roi).bad())
            return refuse(DCM_DVHReferencedROISequence, "DVH Referenced ROI Sequence",
                          QStringLiteral("no Referenced ROI Number (3006,0084)"));
        const bool cumulative = type == QLatin1String("CUMULATIVE");
        const bool percent = volumeUnits == QLatin1String("PERCENT");
        std::vector<Row> rows;
        // The lower dose edge of the current bin in Gy. Scaled widths 0.5, 0.5 and 1 give edges 0,
        // 0.5 and 1, so bins need not be equally wide.
        double lower = 0;
        Structure s;
        for (size_t k = 0; k + 1 < values.size(); k += 2) {
            const double width = values[k] * scaling;
            const double volume = values[k + 1];
            // The sum is tested as well, because finite widths can still add up to an infinite
            // dose.
            if (!std::isfinite(width) || !std::isfinite(volume) || width < 0 || !std::isfinite(lower + width))
                return refuse(DCM_DVHData, "DVH Data",
                              QStringLiteral("bin %1: width %2 Gy, volume %3").arg(k / 2 + 1).arg(number(width),
                                                                                                 number(volume)));
            if (volume < 0)
                return refuse(DCM_DVHData, "DVH Data",
                              QStringLiteral("bin %1: negative volume %2").arg(k / 2 + 1).arg(number(volume)));
            if (cumulative) {
                if (!rows.empty() && volume > rows.back().volume)
                    return refuse(DCM_DVHData, "DVH Data",
                                  QStringLiteral("non-monotonic cumulative volume at bin %1: %2 after %3")
                                      .arg(k / 2 + 1)
                                      .arg(number(volume), number(rows.back().volume)));
                // A cumulative volume belongs to its bin's lower edge. Example: pairs (1, 100),
                // (0, 80), (1, 40) with scaling 1 first give points 0:100 and 1:80; the third bin
                // also starts at 1 Gy and replaces 80 by 40. The doses of the points thus rise
                // strictly, as checkRows demands of the text formats.
                if (rows.empty() || lower > rows.back().dose)
                    rows.push_back({lower, volume, 0});
                else
                    rows.back().volume = volume; // a bin of no width: the later volume holds at that dose
            } else if (width > 0) {
                s.bins.push_back({lower, lower + width, volume});
            } else if (volume > 0) {
                // A volume at no dose width cannot be placed among the others.
                return refuse(DCM_DVHData, "DVH Data",
                              QStringLiteral("bin %1: volume %2 in a bin of no dose width")
                                  .arg(k / 2 + 1)
                                  .arg(number(volume)));
            }
            lower += width;
        }
        // Without this test a histogram of nothing but dropped bins would reach the code below,
        // which takes the first point of the curve.
        if (!cumulative && s.bins.empty())
            return refuse(DCM_DVHData, "DVH Data", QStringLiteral("no bin of any dose width"));
        // A dose file gives numbers, not names, so this stands until applyNames finds the number
        // in a structure set.
        s.name = QStringLiteral("ROI %1").arg(roi);
        s.roiNumber = roi;
        s.percent = percent;
        if (cumulative) {
            for (const Row &r : rows)
                s.points.push_back({r.dose, r.volume});
            s.bins = binsFromCumulative(s.points);
        } else {
            s.points = cumulativeFromBins(s.bins);
        }
        if (!percent)
            s.volumeCc = s.points.front().volume;
        read.contents.structures.push_back(s);
    }
    return read;
}

// Collects ROI numbers and names. A sequence without items is no error and simply gives no names.
Names readStructureSet(const QByteArray &bytes, const QString &fileName)
{
    Names names;
    QString why;
    const std::unique_ptr<DcmFileFormat> file = dicomOf(bytes, &why);
    if (!file) {
        names.refusal = QStringLiteral("%1: %2").arg(fileName, why);
        return names;
    }
    DcmSequenceOfItems *sequence = nullptr;
    if (file->getDataset()->findAndGetSequence(DCM_StructureSetROISequence, sequence).bad() || !sequence) {
        names.refusal = QStringLiteral("%1: %2: none (not an RT Structure Set)")
                            .arg(fileName, tagText(DCM_StructureSetROISequence, "Structure Set ROI Sequence"));
        return names;
    }
    for (unsigned long i = 0; i < sequence->card(); ++i) {
        DcmItem *item = sequence->getItem(i);
        Sint32 number = 0;
        if (item->findAndGetSint32(DCM_ROINumber, number).bad()) {
            // Clears what was gathered, so a refusal never comes with part of the names.
            names.byNumber.clear();
            names.refusal = QStringLiteral("%1: %2 item %3, %4: missing")
                                .arg(fileName, tagText(DCM_StructureSetROISequence, "Structure Set ROI Sequence"))
                                .arg(i + 1)
                                .arg(tagText(DCM_ROINumber, "ROI Number"));
            return names;
        }
        const QString name = stringOf(item, DCM_ROIName);
        // An unnamed ROI is left out, so its structure keeps "ROI n" instead of getting an empty
        // name.
        if (!name.isEmpty())
            names.byNumber.insert(number, name);
    }
    return names;
}

namespace {

// The whole file, or why not: missing, unreadable or too large.
QByteArray contentOf(const QString &path, QString *why)
{
    // The messages show the bare file name; the full path serves where there is none, as with a
    // path ending in a slash.
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("%1: cannot be read (%2)").arg(name.isEmpty() ? path : name,
                                                            QFileInfo::exists(path) ? QStringLiteral("not a readable file")
                                                                                    : QStringLiteral("no such file"));
        return QByteArray();
    }
    // Tested before reading, so that an oversized file is not loaded into memory.
    if (file.size() > kMaxFileBytes) {
        *why = QStringLiteral("%1: %2 MiB, over the 100 MiB a histogram file may have")
                   .arg(name)
                   .arg(double(file.size()) / (1024.0 * 1024.0), 0, 'f', 1);
        return QByteArray();
    }
    return file.readAll();
}

} // namespace

Read readFile(const QString &path)
{
    QString why;
    const QByteArray bytes = contentOf(path, &why);
    // The reason decides and not the bytes: an empty file also gives no bytes, but goes on to the
    // readers and gets their own message.
    if (!why.isEmpty()) {
        Read r;
        r.refusal = why;
        return r;
    }
    const QString name = QFileInfo(path).fileName();
    Read read = [&] {
        if (bytes.size() >= 132 && bytes.mid(128, 4) == "DICM")
            return readRtDose(bytes, name);
        // The CSV's header (after its comment lines) begins with its first column's name.
        for (const QString &line : linesOf(bytes.left(4096))) {
            const QString text = line.trimmed();
            if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
                continue;
            if (text.startsWith(QLatin1String("structure,"), Qt::CaseInsensitive))
                return readCsv(bytes, name);
            // The first line with content settles the matter; anything but a CSV header means the
            // text export, whose reader refuses what it cannot use.
            break;
        }
        return readTextExport(bytes, name);
    }();
    // The checksum covers the bytes exactly as read from disk, before any decoding, and is left
    // empty for a refused file.
    if (read.ok())
        read.sha256 = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    return read;
}

// Does not look for other formats: what is not DICOM is refused by the DICOM check itself.
Names readStructureSetFile(const QString &path)
{
    QString why;
    const QByteArray bytes = contentOf(path, &why);
    if (!why.isEmpty()) {
        Names n;
        n.refusal = why;
        return n;
    }
    return readStructureSet(bytes, QFileInfo(path).fileName());
}

// Changes names in place and nothing else. Structures with ROI number 0, or with a number the set
// does not list, keep the name they have.
void applyNames(Contents &contents, const Names &names)
{
    for (Structure &s : contents.structures)
        if (s.roiNumber != 0 && names.byNumber.contains(s.roiNumber))
            s.name = names.byNumber.value(s.roiNumber);
}

} // namespace dvh
