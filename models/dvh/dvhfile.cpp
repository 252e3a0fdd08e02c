// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/dvh/dvhfile.h"

#include "models/dvh/readers/common.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace dvh {

using namespace detail;

namespace {

// Recognises which dose-volume histogram layout a file holds from its opening bytes and lines, and
// hands it to the matching reader. readFile first checks the path with stat, then reads DICOM and
// very short files whole, gives a Pinnacle index its own route because it leads to further files,
// and streams other text in two passes. The order of the tests in readText matters, since some
// layouts open with the same words. Failures travel back as message text in `refusal` or `why`,
// where empty means success, and SHA-256 is filled in only for a file that was accepted. Structure
// set names are read separately and put on afterwards by applyNames.
const QString kFormatsRead = QStringLiteral(
    "not a DVH file this program reads (it reads this program's CSV; the text exports of Eclipse, RayStation, "
    "Monaco, Oncentra MasterPlan, PlanIQ and Brainlab; TomoTherapy and 3D Slicer CSV; a Pinnacle export's "
    "Data/Info.csv; DICOM RT Dose)");

// The first few non-empty lines, for recognising the layout.
std::vector<std::string_view> firstLines(const QByteArray &bytes, int count)
{
    Lines lines(bytes);
    std::vector<std::string_view> out;
    std::string_view line;
    // Blank lines are kept only among the first two entries, so out[0] and out[1] stay the file's
    // first two lines while later entries skip blanks: "A", "", "B" gives all three, but "A", "B",
    // "", "C" gives A, B, C. The views point into `bytes`, which must outlive them.
    while (int(out.size()) < count && lines.next(line))
        if (!trimmed(line).empty() || out.size() < 2)
            out.push_back(line);
    return out;
}

} // namespace

Read readText(const QByteArray &bytes, const QString &fileName, double referenceDoseGy)
{
    Lines lines(bytes);
    // Only the first 64 KiB serve to recognise the layout; `lines` still covers the whole content
    // for the reader that is chosen.
    return detail::readText(bytes.left(64 * 1024), lines, fileName, referenceDoseGy);
}

Read detail::readText(const QByteArray &bytes, Lines &lines, const QString &fileName, double referenceDoseGy)
{
    // Line numbers start at 1, so 0 stands for no NUL byte. Testing this before any layout gives a
    // binary file a refusal with its line.
    if (lines.nulLine() > 0)
        return refusedRead(fileName, lineAt(lines.nulLine()),
                           QStringLiteral("a NUL byte, which no text file holds (a damaged or binary file)"));
    // `bytes` may be just the head of a longer file, so 64 KiB of white space does not prove the
    // file empty; only a shorter head does.
    if (bytes.trimmed().isEmpty() && bytes.size() < 64 * 1024)
        return refusedRead(fileName, QString(), QStringLiteral("empty file"));
    const std::vector<std::string_view> head = firstLines(bytes, 40);
    std::string_view first;
    for (std::string_view l : head)
        if (!trimmed(l).empty()) {
            // `first` is the first non-blank line, trimmed. If there is none it stays empty and
            // the prefix tests below fail.
            first = trimmed(l);
            break;
        }
    // This program's CSV: its header after comment lines.
    for (std::string_view l : head) {
        const std::string_view t = trimmed(l);
        if (t.empty() || t.front() == '#')
            continue;
        if (startsWithNoCase(t, "structure,"))
            return readCsv(lines, fileName);
        // Only the first line that is neither blank nor a comment decides. Without this break, a
        // later line starting with "structure," in some other export would be taken for the CSV
        // header.
        break;
    }
    for (std::string_view l : head) {
        const std::string_view t = trimmed(l);
        // The loop above skips lines starting with "#", so a file with these markers gets here
        // unless its first uncommented line is the CSV header.
        if (startsWith(t, "#PatientName") || startsWith(t, "#RoiName") || startsWith(t, "#Dosename")
            || startsWith(t, "#PatientId"))
            return readRayStation(lines, fileName);
    }
    if (startsWith(first, "Patient ID:") && first.find(" | ") != std::string_view::npos
        && first.find("Dose Units:") != std::string_view::npos)
        return readMonaco(lines, fileName, referenceDoseGy);
    // Layouts known from the published parsers that this program does not read:
    // named, so the refusal says what the file is.
    const auto notRead = [&](const char *layout) {
        // The list of readable formats is cut from kFormatsRead at its opening bracket, giving "a
        // PRIMO text export, a layout this program does not read (it reads ...)".
        return refusedRead(fileName, QString(),
                           QStringLiteral("a %1, a layout this program does not read %2")
                               .arg(QLatin1String(layout), kFormatsRead.mid(kFormatsRead.indexOf(QLatin1Char('(')))));
    };
    bool histogramLine = false;
    bool structureLine = false;
    for (std::string_view l : head) {
        const std::string_view t = trimmed(l);
        // Both flags gather over all the head lines and are used only after the loop, because
        // neither line alone tells Cadplan from Eclipse.
        histogramLine = histogramLine || (startsWith(t, "Histogram") && t.find(':') != std::string_view::npos);
        structureLine = structureLine || startsWith(t, "Structure:");
        if (startsWith(t, "# Project:") || startsWith(t, "# Structure:"))
            return notRead("PRIMO text export");
        if (startsWith(t, "Cumulative DVH") || startsWith(t, "Differential DVH"))
            return notRead("ProSoma text export");
    }
    // This must come before the Eclipse test, which accepts any file opening with "Patient Name"
    // and would take these too.
    if (startsWith(first, "Patient Name") && histogramLine && !structureLine)
        return notRead("Cadplan text export");
    if (startsWith(first, "Patient Name") || startsWith(first, "Structure:"))
        return readEclipse(lines, fileName);
    for (std::string_view l : head) {
        const std::string_view t = trimmed(l);
        if (startsWith(t, "Cumulative mode") || startsWith(t, "Differential mode") || startsWith(t, "ROI: "))
            return readMasterPlan(lines, fileName);
    }
    if (startsWith(first, "NumberOfDimensions"))
        return refusedRead(fileName, QString(),
                           QStringLiteral("one ROI file of a Pinnacle export: open the Data/Info.csv beside it, "
                                          "which names its ROIs and units"));
    // The index only lists other files, and bytes alone give no folder to find them in. readFile,
    // which has the path, looks for such a header before it calls readText.
    if (first.find("Filename") != std::string_view::npos && first.find("RegionOfInterestName") != std::string_view::npos)
        return refusedRead(fileName, QString(),
                           QStringLiteral("a Pinnacle export's Info.csv: it is read from its folder (open the file "
                                          "itself, not its bytes)"));
    if (first.find("(STANDARD)") != std::string_view::npos && first.find(',') != std::string_view::npos)
        return readHiArt(lines, fileName);
    if (first.find(" Dose (") != std::string_view::npos && first.find(" Value (") != std::string_view::npos)
        return readSlicer(lines, fileName);
    // These two layouts show themselves on the second line, which firstLines keeps in place even
    // when it is blank.
    if (head.size() >= 2) {
        const std::string_view second = trimmed(head[1]);
        if (startsWith(second, "Dose (") && second.find("\tVolume (") != std::string_view::npos)
            return readPlanIq(lines, fileName);
        if (startsWith(first, "Dose\t") && startsWith(second, "["))
            return readBrainlab(lines, fileName, referenceDoseGy);
    }
    return refusedRead(fileName, QString(), kFormatsRead);
}

namespace {

// Why `path` is not a regular file of at most kMaxFileBytes, or empty. stat
// follows a symbolic link, as open would; a FIFO or device would block a read,
// a folder has no bytes: neither is opened.
QString notReadable(const QString &path)
{
    // QFileInfo gives an empty file name for a path ending in a slash, such as "/data/plan/"; the
    // whole path is then shown instead.
    const QString name = QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName();
    struct stat info;
    const QByteArray local = QFile::encodeName(path);
    // A symbolic link whose target is gone fails stat and does not "exist", so isSymLink is asked
    // too, to avoid reporting "no such file" for a link that is there.
    if (::stat(local.constData(), &info) != 0)
        return QStringLiteral("%1: cannot be read (%2)")
            .arg(name, QFileInfo::exists(path) || QFileInfo(path).isSymLink() ? QStringLiteral("not a readable file")
                                                                              : QStringLiteral("no such file"));
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("%1: cannot be read (%2, not a regular file)")
            .arg(path, S_ISDIR(info.st_mode)    ? QStringLiteral("a folder")
                       : S_ISFIFO(info.st_mode) ? QStringLiteral("a FIFO")
                                                : QStringLiteral("a special file"));
    // Exactly 100 MiB passes. A file of 157286400 bytes is reported as 150.0 MiB.
    if (qint64(info.st_size) > kMaxFileBytes)
        return QStringLiteral("%1: %2 MiB, over the 100 MiB a histogram file may have")
            .arg(name, QString::number(double(info.st_size) / (1024.0 * 1024.0), 'f', 1));
    return QString();
}

} // namespace

// Callers must test `why`, not the returned bytes: an empty regular file gives empty bytes with no
// reason set.
QByteArray fileBytes(const QString &path, QString *why)
{
    *why = notReadable(path);
    if (!why->isEmpty())
        return QByteArray();
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("%1: cannot be read (not a readable file)").arg(name);
        return QByteArray();
    }
    // Asking for one byte beyond the limit reveals a file that is too large while still bounding
    // the memory used.
    QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes) { // grew since stat
        *why = QStringLiteral("%1: over the 100 MiB a histogram file may have").arg(name);
        return QByteArray();
    }
    return bytes;
}

namespace {

// A Pinnacle export (its script's layout, known from one parser only): Info.csv
// names each ROI file (Filename, RegionOfInterestName) and, by the last word
// of its columns' names, the units ("DoseMax cGy", "Volume ccm").
Read readPinnacle(const QString &path, const QByteArray &info, QCryptographicHash *hash)
{
    const QString fileName = QFileInfo(path).fileName();
    Lines lines(info);
    if (lines.nulLine() > 0)
        return refusedRead(fileName, lineAt(lines.nulLine()),
                           QStringLiteral("a NUL byte, which no text file holds (a damaged or binary file)"));
    std::vector<std::string_view> cells;
    std::vector<std::string> storage;
    std::string_view raw;
    lines.next(raw);
    splitSeparated(raw, ',', cells, storage);
    // -1 marks a column not found, which is refused below once the whole header has been seen.
    int fileColumn = -1;
    int nameColumn = -1;
    QString doseUnit;
    QString volumeUnit;
    const int count = int(cells.size());
    for (int k = 0; k < count; ++k) {
        const QString label = lines.decode(trimmed(cells[size_t(k)]));
        // The last word of the label is the unit: "DoseMax cGy" gives "cGy".
        const QString unit = label.section(QLatin1Char(' '), -1);
        if (label == QLatin1String("Filename"))
            fileColumn = k;
        else if (label == QLatin1String("RegionOfInterestName"))
            nameColumn = k;
        else if (label.startsWith(QLatin1String("DoseMax ")))
            doseUnit = unit;
        else if (label.startsWith(QLatin1String("Volume ")))
            volumeUnit = unit;
    }
    PinnacleRoi roi;
    // Factor from the file's dose unit to Gy: 5000 cGy times 0.01 is 50 Gy. NaN marks a missing or
    // unknown unit and needs isnan below, as NaN equals nothing.
    roi.doseScale = doseUnit.compare(QLatin1String("cGy"), Qt::CaseInsensitive) == 0 ? 0.01
        : doseUnit.compare(QLatin1String("Gy"), Qt::CaseInsensitive) == 0            ? 1.0
                                                                                      : kNaN;
    if (fileColumn < 0 || nameColumn < 0)
        return refusedRead(fileName, lineAt(1), QStringLiteral("no Filename or RegionOfInterestName column"));
    if (std::isnan(roi.doseScale))
        return refusedRead(fileName, lineAt(1), QStringLiteral("no dose unit (a column \"DoseMax cGy\" or \"DoseMax Gy\")"));
    const QString vu = volumeUnit.toLower();
    if (vu == QLatin1String("%"))
        roi.percent = true;
    else if (!(vu == QLatin1String("ccm") || vu == QLatin1String("cc") || vu == QLatin1String("cm3")))
        return refusedRead(fileName, lineAt(1), QStringLiteral("no volume unit (a column \"Volume ccm\")"));
    Read read;
    read.contents.format = QStringLiteral("Pinnacle export");
    const QDir dir = QFileInfo(path).dir();
    while (lines.next(raw)) {
        const int line = lines.number();
        if (trimmed(raw).empty())
            continue;
        splitSeparated(raw, ',', cells, storage);
        // A row may be shorter than the header provided it reaches both columns used: with these
        // at 0 and 3, four cells are enough.
        if (int(cells.size()) <= std::max(fileColumn, nameColumn))
            return refusedRead(fileName, lineAt(line), QStringLiteral("%1 cells where the header names %2").arg(cells.size()).arg(count));
        const QString file = lines.decode(trimmed(cells[size_t(fileColumn)]));
        roi.name = lines.decode(trimmed(cells[size_t(nameColumn)]));
        // The cell must be a bare name, since it is joined to the index's folder. Separators and a
        // leading dot are refused, which rules out "../other".
        if (file.isEmpty() || file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\')) || file.startsWith(QLatin1Char('.')))
            return refusedRead(fileName, lineAt(line), QStringLiteral("\"%1\" is no file name of this folder").arg(file));
        QString why;
        const QByteArray bytes = fileBytes(dir.filePath(file + QStringLiteral(".csv")), &why);
        // One ROI file that cannot be read refuses the whole export, reported at the index line
        // that lists it.
        if (!why.isEmpty())
            return refusedRead(fileName, lineAt(line), why);
        // The caller has already added the index, so the digest covers the index and then each ROI
        // file in row order.
        hash->addData(bytes);
        Structure s;
        why = readPinnacleRoi(bytes, file + QStringLiteral(".csv"), roi, &s);
        if (!why.isEmpty())
            return refusedRead(fileName, lineAt(line), why);
        read.contents.structures.push_back(std::move(s));
    }
    if (read.contents.structures.empty())
        return refusedRead(fileName, QString(), QStringLiteral("no ROI listed"));
    distinctNames(read.contents.structures);
    return read;
}

} // namespace

Read readFile(const QString &path)
{
    return readFile(path, kNaN);
}

Read readFile(const QString &path, double referenceDoseGy)
{
    Read refusal;
    refusal.refusal = notReadable(path);
    if (!refusal.ok())
        return refusal;
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        refusal.refusal = QStringLiteral("%1: cannot be read (not a readable file)").arg(name);
        return refusal;
    }
    // DICOM is read whole (DCMTK needs it so); text is streamed twice, piece by
    // piece: once for its encoding, NUL bytes, first lines and SHA-256, once to
    // parse, holding only the numbers. A fast checksum of the second pass must
    // be the first's, or the file changed while it was read.
    const QByteArray start = file.peek(132);
    if (looksLikeDicom(start) || start.size() < 8) {
        QString why;
        const QByteArray bytes = fileBytes(path, &why);
        if (!why.isEmpty()) {
            refusal.refusal = why;
            return refusal;
        }
        // fileBytes opened the path anew, so the test is repeated on the bytes that will be
        // parsed. Files under 8 bytes also come this way and are treated as text if they are not
        // DICOM.
        if (!looksLikeDicom(bytes)) {
            Read read = readText(bytes, name, referenceDoseGy);
            if (read.ok())
                read.sha256 = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
            return read;
        }
        // A refused read is returned as it is, because isRtDose and hasDvhSequence still tell the
        // caller whether the file is an RT Dose lacking its histograms.
        Read read = readRtDose(bytes, name, referenceDoseGy);
        if (read.ok())
            read.sha256 = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        return read;
    }
    QCryptographicHash first(QCryptographicHash::Sha256);
    const TextPass pass = textPassOf(&file, &first);
    // The position after the pass shows how much was read, which catches a file that grew past the
    // limit after notReadable measured it.
    if (file.pos() > kMaxFileBytes) {
        refusal.refusal = QStringLiteral("%1: over the 100 MiB a histogram file may have").arg(name);
        return refusal;
    }
    const QByteArray start4k = pass.head.left(4096); // the views below point into it
    const std::vector<std::string_view> head = firstLines(start4k, 1);
    const std::string_view line = head.empty() ? std::string_view() : head.front();
    // An index with a NUL byte is left to readText, which refuses it with the line number.
    if (pass.nulLine == 0 && line.find("Filename") != std::string_view::npos
        && line.find("RegionOfInterestName") != std::string_view::npos) {
        QString why;
        const QByteArray info = fileBytes(path, &why);
        if (!why.isEmpty()) {
            refusal.refusal = why;
            return refusal;
        }
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(info);
        Read read = readPinnacle(path, info, &hash);
        if (read.ok())
            read.sha256 = QString::fromLatin1(hash.result().toHex());
        return read;
    }
    // The first pass moved the position, and the parse has to start again from byte 0.
    if (!file.seek(0)) {
        refusal.refusal = QStringLiteral("%1: cannot be read again (not a regular file)").arg(name);
        return refusal;
    }
    Lines lines(&file, pass);
    Read read = detail::readText(pass.head, lines, name, referenceDoseGy);
    if (!read.ok())
        return read;
    // A reader may stop before the end of the file. The rest must be consumed so that quick()
    // covers the same bytes as the first pass; otherwise an unchanged file could appear changed.
    lines.drain();
    if (lines.quick() != pass.quick) {
        refusal.refusal = QStringLiteral("%1: the file changed while it was read").arg(name);
        return refusal;
    }
    // This digest comes from the first pass and describes the parsed bytes only because the quick
    // checksums matched above.
    read.sha256 = QString::fromLatin1(pass.sha256.toHex());
    return read;
}

Names readStructureSetFile(const QString &path)
{
    QString why;
    const QByteArray bytes = fileBytes(path, &why);
    if (!why.isEmpty()) {
        Names n;
        n.refusal = why;
        return n;
    }
    return readStructureSet(bytes, QFileInfo(path).fileName());
}

void applyNames(Contents &contents, const Names &names)
{
    // ROI number 0 means none was set. A structure whose number is not in the map keeps its
    // present name, so a refused Names with an empty map changes nothing; structures sharing a
    // number all get the same name.
    for (Structure &s : contents.structures)
        if (s.roiNumber != 0 && names.byNumber.contains(s.roiNumber))
            s.name = names.byNumber.value(s.roiNumber);
}

} // namespace dvh
