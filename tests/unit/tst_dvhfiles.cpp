// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/dvh/dvhfile.h"

#include <QCryptographicHash>
#include <QtTest>

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcitem.h>
#include <dcmtk/dcmdata/dcuid.h>

#include <sys/stat.h>

#include <cmath>
#include <limits>

namespace {

// The reference argument of a case that gives no dose for 100 %. readFile_data() passes it for
// every row that does not end in a reference of its own.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// One DVH Sequence item: type, dose units, volume units, scaling, ROI number
// and the (bin width, volume) pairs as DICOM writes them.
struct DvhItem
{
    // Null leaves DVH Type out of the item.
    const char *type;
    // Written without a null check, as volumeUnits is, so both must point to a string.
    const char *doseUnits;
    const char *volumeUnits;
    // A factor as DICOM writes it, a decimal string. Null leaves the element out, which "dicom
    // without scaling" needs; "0.5" turns a stored width of 20 into 10 Gy.
    const char *scaling;
    // The only link between a histogram and its name: the structure is called "ROI 7" until
    // applyNames() finds 7 in a structure set.
    int roi;
    // Values separated by a backslash, DICOM's separator, doubled in the source because C++
    // escapes it: "20\\20\\40\\10" is 20 cm³ in a width of 20, then 10 cm³ in a width of 40,
    // before scaling.
    const char *data;
    // Stated apart from the data and never computed from it, so that a case can make the two
    // disagree: 3 here with two pairs in data gives the "bins not as counted" refusal.
    int bins; // DVH Number of Bins
};

// How a test file is encoded: with preamble and meta header, explicit VR and
// sequences of undefined length (DCMTK's default); or the data set alone from
// byte 0, implicit VR (as Monaco writes its doses); or explicit lengths.
enum class Encoding { FILE_EXPLICIT, DATASET_IMPLICIT, FILE_DEFINED_LENGTHS };

// An RT Dose (SOP class RT Dose Storage) with these histograms, or an RT
// Structure Set with these ROI names (and the referenced-study sequences four
// levels deep that real ones carry): written with DCMTK, no patient data.
QByteArray dicom(const QString &dir, const std::vector<DvhItem> &items, const QStringList &roiNames = {},
                 Encoding encoding = Encoding::FILE_EXPLICIT, const char *normalizationDoseGy = nullptr)
{
    // The file object owns the data set: data is a borrowed pointer and holds only while file
    // lives.
    DcmFileFormat file;
    DcmDataset *data = file.getDataset();
    // Left out unless asked for: a RELATIVE dose without it is refused when no reference is typed
    // either, and the cases check both sides.
    if (normalizationDoseGy)
        data->putAndInsertString(DCM_DVHNormalizationDoseValue, normalizationDoseGy);
    // The ROI names alone decide the kind of object. With none it is an RT Dose, even when items
    // is empty too; with at least one it is an RT Structure Set.
    data->putAndInsertString(DCM_SOPClassUID, roiNames.isEmpty() ? UID_RTDoseStorage : UID_RTStructureSetStorage);
    data->putAndInsertString(DCM_SOPInstanceUID, "1.2.826.0.1.3680043.2.1143.29.1");
    data->putAndInsertString(DCM_Modality, roiNames.isEmpty() ? "RTDOSE" : "RTSTRUCT");
    data->putAndInsertString(DCM_PatientName, "Test^Phantom");
    // With no items the DVH Sequence is not created at all, rather than written empty;
    // doseWithoutHistograms() counts on that.
    for (size_t i = 0; i < items.size(); ++i) {
        DcmItem *item = nullptr;
        // Item number -2 tells DCMTK to append a new item. The default, item 0, would return the
        // first item again, and the second histogram would overwrite the first.
        data->findOrCreateSequenceItem(DCM_DVHSequence, item, -2);
        const DvhItem &d = items[i];
        if (d.type)
            item->putAndInsertString(DCM_DVHType, d.type);
        item->putAndInsertString(DCM_DoseUnits, d.doseUnits);
        item->putAndInsertString(DCM_DoseType, "PHYSICAL");
        item->putAndInsertString(DCM_DVHVolumeUnits, d.volumeUnits);
        // A missing factor and a factor of 1 are different files: the first must be refused, so
        // nothing is written in its place.
        if (d.scaling)
            item->putAndInsertString(DCM_DVHDoseScaling, d.scaling);
        item->putAndInsertString(DCM_DVHNumberOfBins, QByteArray::number(d.bins).constData());
        item->putAndInsertString(DCM_DVHData, d.data);
        // The ROI number sits one sequence deeper, in an item of its own inside each histogram's
        // item.
        DcmItem *reference = nullptr;
        item->findOrCreateSequenceItem(DCM_DVHReferencedROISequence, reference, -2);
        reference->putAndInsertString(DCM_ReferencedROINumber, QByteArray::number(d.roi).constData());
    }
    // Each call works on the item the one before it returned, so the sequences nest frame, study,
    // series, image. This gives the nesting check an ordinary structure set that it has to let
    // through.
    if (!roiNames.isEmpty()) {
        DcmItem *frame = nullptr;
        data->findOrCreateSequenceItem(DCM_ReferencedFrameOfReferenceSequence, frame, -2);
        DcmItem *study = nullptr;
        frame->findOrCreateSequenceItem(DCM_RTReferencedStudySequence, study, -2);
        DcmItem *series = nullptr;
        study->findOrCreateSequenceItem(DCM_RTReferencedSeriesSequence, series, -2);
        DcmItem *image = nullptr;
        series->findOrCreateSequenceItem(DCM_ContourImageSequence, image, -2);
        image->putAndInsertString(DCM_ReferencedSOPInstanceUID, "1.2.826.0.1.3680043.2.1143.29.2");
    }
    // Numbers count from 1 in the order of the list: {"PTV", "Spinal Cord", "Heart"} makes Spinal
    // Cord ROI 2. The numbers in DvhItem::roi have to be chosen to match.
    for (int i = 0; i < roiNames.size(); ++i) {
        DcmItem *item = nullptr;
        data->findOrCreateSequenceItem(DCM_StructureSetROISequence, item, -2);
        item->putAndInsertString(DCM_ROINumber, QByteArray::number(i + 1).constData());
        // No Specific Character Set is written, and DICOM then takes text as plain ASCII, so names
        // passed here should keep to it.
        item->putAndInsertString(DCM_ROIName, roiNames.at(i).toLatin1().constData());
    }
    // The same name on every call: each file replaces the last one. That works because the bytes
    // are read back before the function returns, and no case calls its own file made.dcm.
    const QString path = dir + QStringLiteral("/made.dcm");
    // Saving the data set writes its elements from byte 0, while saving the file object puts the
    // preamble and the meta header in front. The transfer syntax alone would not make that
    // difference. The length encoding is chosen only for the second kind.
    const OFCondition saved = encoding == Encoding::DATASET_IMPLICIT
        ? data->saveFile(path.toLocal8Bit().constData(), EXS_LittleEndianImplicit)
        : file.saveFile(path.toLocal8Bit().constData(), EXS_LittleEndianExplicit,
                        encoding == Encoding::FILE_DEFINED_LENGTHS ? EET_ExplicitLength : EET_UndefinedLength);
    // A failed save comes back as an empty array, so a case that expects contents fails on its
    // comparison.
    if (saved.bad())
        return QByteArray();
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// `levels` sequences of undefined length nested in a private element, each in
// an item of undefined length, implicit VR from byte 0 after an RT Dose's SOP
// class: the bytes a hostile file would hold.
QByteArray deepDicom(int levels, bool closed)
{
    QByteArray bytes;
    // Both helpers write the low byte first whatever the machine, as implicit VR little endian
    // asks: 0x0008 becomes 08 00, and 0xFFFE becomes FE FF.
    auto u16 = [&](quint16 v) { bytes.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto u32 = [&](quint32 v) {
        for (int k = 0; k < 4; ++k)
            bytes.append(char((v >> (8 * k)) & 0xFF));
    };
    const QByteArray uid(UID_RTDoseStorage);
    u16(0x0008);
    u16(0x0016);
    // DICOM values have an even length. The SOP class UID has 29 characters, so 30 is stated and
    // one NUL byte is added below. With 4 bytes of tag and 4 of length the element takes 38 bytes,
    // the figure the expected byte positions in deepDicomRefused() start from.
    u32(quint32(uid.size() + uid.size() % 2));
    bytes.append(uid);
    if (uid.size() % 2)
        bytes.append('\0');
    // One level takes 16 bytes: tag and length of the sequence (0009,1010), then tag and length of
    // its item (FFFE,E000). The length 0xFFFFFFFF means undefined, so only delimiters can end
    // either of them.
    for (int k = 0; k < levels; ++k) {
        u16(0x0009);
        u16(0x1010);
        u32(0xFFFFFFFF);
        u16(0xFFFE);
        u16(0xE000);
        u32(0xFFFFFFFF);
    }
    // Delimiters go from the inside out, so each level ends its item (FFFE,E00D) before its
    // sequence (FFFE,E0DD), both with length 0. With closed false the loop does not run and the
    // data stops right after the innermost opening.
    for (int k = 0; closed && k < levels; ++k) {
        u16(0xFFFE);
        u16(0xE00D);
        u32(0);
        u16(0xFFFE);
        u16(0xE0DD);
        u32(0);
    }
    return bytes;
}

// Takes the length from the array type, because a QByteArray made from a plain pointer stops at
// the first NUL. N counts the terminator the compiler adds, hence N - 1.
template <size_t N> QByteArray bytesOf(const char (&text)[N])
{
    return QByteArray(text, int(N - 1)); // NUL bytes inside kept
}

// What a read gives, in one line: each structure's name, point count, first
// and last point (dose Gy / volume), and total cm³ where known; or the refusal.
QString summary(const dvh::Read &read)
{
    // The refusal is returned word for word, so one expected column serves files that are read and
    // files that are refused.
    if (!read.ok())
        return read.refusal;
    QStringList parts{read.contents.format};
    for (const dvh::Structure &s : read.contents.structures) {
        // front() and back() need a point in each structure: a read that succeeds is taken never
        // to give an empty one.
        const dvh::Point a = s.points.front();
        const dvh::Point b = s.points.back();
        // Each part on its own: a name holding "%1" stays as it is.
        parts << s.name + QLatin1Char(' ')
                     + QStringLiteral("%1 pts %2/%3..%4/%5%6 %7")
                           .arg(s.points.size())
                           .arg(a.dose)
                           .arg(a.volume)
                           .arg(b.dose)
                           .arg(b.volume)
                           .arg(s.percent ? QStringLiteral("%") : QStringLiteral("cc"))
                           .arg(std::isnan(s.volumeCc) ? QStringLiteral("-") : QString::number(s.volumeCc));
    }
    return parts.join(QStringLiteral("; "));
}

// Gathers the warnings in a fixed order, those of the file first, then those of each structure
// with its name in front. The separator is part of what is tested: the RayStation case expects two
// warnings of Cord side by side, joined by " | ".
QString warningsOf(const dvh::Read &read)
{
    QStringList all = read.contents.warnings;
    for (const dvh::Structure &s : read.contents.structures)
        for (const QString &w : s.warnings)
            all << s.name + QStringLiteral(": ") + w;
    return all.join(QStringLiteral(" | "));
}

// Two blocks that disagree on purpose. Rectum has doses in cGy, decimal commas, columns split by
// blanks and an empty line between its rows; Bladder has doses in Gy, tabs, and the volume before
// the relative dose. Units and column order must therefore be taken from each block's own header.
// Bladder stops at 30 %, to draw the warning about a curve that does not reach 0.
const char kTextExport[] =
    "Patient Name         : Phantom, Test\r\n"
    "Plan: Prostate 78\r\n"
    "Prescribed dose [cGy]: 7800,0\r\n"
    "\r\n"
    "Structure: Rectum\r\n"
    "Approval Status: Approved\r\n"
    "Volume [cm\xc2\xb3]: 62,5\r\n"
    "Min Dose [cGy]: 120,0\r\n"
    "\r\n"
    "Dose [cGy]  Relative dose [%]  Ratio of Total Structure Volume [%]\r\n"
    "         0          0         100\r\n"
    "      2000,5       25,6        80\r\n"
    "\r\n"
    "      7000       89,7        10\r\n"
    "      7800      100           0\r\n"
    "\r\n\r\n"
    "Structure: Bladder\r\n"
    "Volume [cm\xc2\xb3]: 200\r\n"
    "Dose [Gy]\tRatio of Total Structure Volume [%]\tRelative dose [%]\r\n"
    "0\t100\t0\r\n"
    "40\t30\t51.3\r\n";

// As Eclipse writes it: Latin-1 (0xB3 for ³), CRLF, header keys padded to
// column 22, a Description over three lines, one blank between two column
// labels, right-aligned rows, a C-runtime exponent, a last row below the
// block's Max Dose.
const char kEclipseRelative[] =
    "Patient Name         : Phantom, Test (0000)\r\n"
    "Patient ID           : 0000\r\n"
    "Comment              : DVHs for one plan\r\n"
    "Date                 : 05.24.2013  00:00:00\r\n"
    "Type                 : Cumulative Dose Volume Histogram\r\n"
    "Description          : The cumulative DVH displays the percentage (relative)\r\n"
    "                       or volume (absolute) of structures that receive a dose\r\n"
    "                       equal to or greater than a given dose.\r\n"
    "\r\n"
    "Plan: PLAN_A\r\n"
    "Prescribed dose [cGy]: 5500.0\r\n"
    "% for dose (%): 100.0\r\n"
    "\r\n"
    "Structure: LIVER\r\n"
    "Approval Status: Unapproved\r\n"
    "Plan: PLAN_A\r\n"
    "Course: C1\r\n"
    "Volume [cm\xb3]: 1635.9\r\n"
    "Dose Cover.[%]: 100.0\r\n"
    "Sampling Cover.[%]: 100.0\r\n"
    "Min Dose [cGy]: 42.7\r\n"
    "Max Dose [cGy]: 5634.2\r\n"
    "Mean Dose [cGy]: 707.0\r\n"
    "Equiv. Sphere Diam. [cm]: N/A\r\n"
    "\r\n"
    "       Dose [cGy]   Relative dose [%] Ratio of Total Structure Volume [%]\r\n"
    "                0                   0                 100\r\n"
    "             2750                  50                  40\r\n"
    "             5500                 100        3.53804e-005\r\n"
    "\r\n";

// Relative dose first, absolute volume, "[cc]" in the first block and "[cm³]"
// (0xB3) after it, as in the second real export.
const char kEclipseAbsolute[] =
    "Patient Name         : Phantom, Test\r\n"
    "Plan: P\r\n"
    "Prescribed dose [cGy]: 5500.0\r\n"
    "% for dose (%): 100.0\r\n"
    "\r\n"
    "Structure: CORD\r\n"
    "Plan: P\r\n"
    "Course: C1\r\n"
    "Volume [cc]: 40.7\r\n"
    "Max Dose [cGy]: 4000.0\r\n"
    "\r\n"
    "Relative dose [%]          Dose [cGy]    Structure Volume [cc]\r\n"
    "                0                   0                 40.6701\r\n"
    "               50                2750                    20.5\r\n"
    "      72.72727273                4000                       0\r\n"
    "\r\n"
    "Structure: SMALL_BOWEL\r\n"
    "Plan: P\r\n"
    "Course: C1\r\n"
    "Volume [cm\xb3]: 206.2\r\n"
    "\r\n"
    "Relative dose [%]          Dose [cGy]    Structure Volume [cm\xb3]\r\n"
    "                0                   0                 206.163\r\n"
    "               10                 550                       0\r\n"
    "\r\n";

} // namespace

// The readers on files the test writes itself, one or more per layout, with
// the headers and quirks the exports are known to have; every number below is
// derived by hand from the rows written. A refusal names the file, the line or
// tag and why.
class TestDvhFiles : public QObject
{
    Q_OBJECT

private slots:
    // Builds the table for readFile(), which Qt Test runs once per row. The values streamed into a
    // row must follow the order of the columns below. Cases that are read come first, through row;
    // cases that are refused follow, through refusal.
    void readFile_data()
    {
        // Checked before anything else because dicom() writes into this folder while the table is
        // being built, before any case runs.
        QVERIFY(m_dir.isValid());
        // The name is part of the test: the file is written under it, and refusals must begin with
        // it.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<double>("reference"); // the dose of 100 % (Gy), NaN for none
        // Either the line summary() makes or the whole refusal. Empty stands for a damaged file,
        // where only the beginning of the refusal is checked.
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("warning"); // a part of the warnings; empty: none at all

        // With warning left at "" the file must give no warning at all. The reference comes last,
        // so a case that needs one has to write the empty warning out, as the Brainlab case does
        // before its 20.0.
        const auto row = [](const char *tag, const char *name, const QByteArray &bytes, const char *expected,
                            const char *warning = "", double reference = kNaN) {
            // The strings are UTF-8 in the source and hold characters such as ³, hence fromUtf8
            // and not a Latin-1 conversion.
            QTest::newRow(tag) << name << bytes << reference << QString::fromUtf8(expected) << QString::fromUtf8(warning);
        };
        // The quotes keep the comma inside the name: "PTV, boost" is one cell. A percent file
        // states no volume in cm³, hence the "-" at the end of each structure.
        row("csv, cumulative percent, two structures", "plan.csv",
            "structure,dose_gy,volume_percent\nCord,0,100\nCord,20,50\nCord,40,0\n"
            "\"PTV, boost\",0,100\n\"PTV, boost\",50,100\n\"PTV, boost\",52,0\n",
            "CSV; Cord 3 pts 0/100..40/0% -; PTV, boost 3 pts 0/100..52/0% -");
        // Rows 20 Gy apart are the centres of bins [0, 20] and [20, 40].
        row("csv, differential cc, BOM and CRLF", "diff.csv",
            "\xef\xbb\xbf# differential\r\n# from a test\r\nstructure,dose_gy,volume_cc\r\nLung,10,4\r\n\r\nLung,30,4\r\n",
            "CSV; Lung 3 pts 0/8..40/0cc 8");
        // The doses are not rescaled: 7800 stays below the 10000 Gy at which a dose is refused, so
        // it is kept as stated and only warned about.
        row("csv, cGy under dose_gy", "cgy.csv", "structure,dose_gy,volume_percent\nPTV,0,100\nPTV,7800,0\n",
            "CSV; PTV 2 pts 0/100..7800/0% -", "reaches 7800 Gy, a dose in cGy rather than Gy");

        // The last row is at 5500 cGy, 55 Gy, while the block's Max Dose is 5634.2 cGy, 56.342 Gy.
        // The points stay as written, with no end added at the maximum, and the gap is reported.
        row("eclipse, as written: Latin-1, one blank between labels", "jane.dvh", kEclipseRelative,
            "Eclipse text export; LIVER 3 pts 0/100..55/3.53804e-05% 1635.9",
            "stops at 55 Gy with 3.53804e-05 % left, below the maximum dose 56.342 Gy");
        // The total comes from the first row, 40.6701 and 206.163, and not from the header's
        // rounded 40.7 and 206.2. The dose is taken from the second column, since the relative
        // dose stands first here.
        row("eclipse, relative dose first, absolute cc and cm³", "john.dvh", kEclipseAbsolute,
            "Eclipse text export; CORD 3 pts 0/40.6701..40/0cc 40.6701; SMALL_BOWEL 2 pts 0/206.163..5.5/0cc 206.163");
        // 7800 cGy under Rectum and 40 Gy under Bladder both come out in Gy, and "62,5" is read as
        // 62.5. The volumes stay in percent, with the header's cm³ as the total.
        row("eclipse, cGy and Gy, comma decimals, blank lines", "export.txt", kTextExport,
            "Eclipse text export; Rectum 4 pts 0/100..78/0% 62.5; Bladder 2 pts 0/100..40/30% 200",
            "Bladder: the cumulative histogram does not reach 0: 30 % left at its last dose 40 Gy");
        // cm³ per cGy over rows 1 Gy apart: 2, 1, 1 cm³ per Gy in bins of 1 Gy
        // centred on the rows, 4 cm³ (read as per Gy it would be 0.04).
        row("eclipse, differential, density per cGy under a Gy dose", "diff.txt",
            "Patient Name         : Phantom, Test\r\n"
            "Type                 : Differential Dose Volume Histogram\r\n\r\n"
            "Structure: Cord\r\nVolume [cm\xb3]: 4.0\r\n\r\n"
            "Dose [Gy] dVolume / dDose [cm\xb3 / cGy]\r\n1   0.02\r\n2   0.01\r\n3   0.01\r\n",
            "Eclipse text export; Cord 4 pts 0.5/4..3.5/0cc 4");
        // A name and a file name holding "%1": every message keeps them as they are.
        row("eclipse, a repeated name holding %1", "a%1b.txt",
            "Structure: PTV%1\nDose [Gy]  Ratio of Total Structure Volume [%]\n0 100\n40 0\n\n"
            "Structure: PTV%1\nDose [Gy]  Ratio of Total Structure Volume [%]\n0 100\n30 0\n",
            "Eclipse text export; PTV%1 2 pts 0/100..40/0% -; PTV%1 (2) 2 pts 0/100..30/0% -",
            "PTV%1 (2): a second structure named \"PTV%1\" in the file: shown as \"PTV%1 (2)\"");
        // Rows 100 cGy apart make bins 100 cGy wide: 0.02 cm³ per cGy is 2 cm³, then 1 and 1, 4 in
        // all. The bins run from 50 to 350 cGy, so three rows give four points, from 0.5 to 3.5
        // Gy. No Volume line is needed, as the total is the sum.
        row("eclipse, differential cm³ per cGy", "diff2.txt",
            "Structure: Cord\nDose [cGy]  dVolume/dDose [cm\xc2\xb3 / cGy]\n100  0.02\n200  0.01\n300  0.01\n",
            "Eclipse text export; Cord 4 pts 0.5/4..3.5/0cc 4");
        // The same structure under a plan and under the sum: each name gets its plan in brackets,
        // as the name alone would not tell them apart. The second block has no Volume line and
        // takes 50 cm³ from its first row. "not defined" as total dose does no harm here because
        // the dose column is in cGy.
        row("eclipse, plan sum and a plan, UTF-8", "sum.txt",
            "Patient Name         : Phantom, Test\nPlan sum: SUM\nTotal dose [cGy]: not defined\n"
            "% for dose (%): not defined\n\n"
            "Structure: Rectum\nPlan: PLAN_A\nCourse: C1\nVolume [cm\xc2\xb3]: 50.0\n\n"
            "Dose [cGy]    Structure Volume [cm\xc2\xb3]\n0 50\n6000 0\n\n"
            "Structure: Rectum\nPlan: SUM\nCourse: C1\n\nDose [cGy]    Structure Volume [cm\xc2\xb3]\n0 50\n7000 0\n",
            "Eclipse text export; Rectum (PLAN_A) 2 pts 0/50..60/0cc 50; Rectum (SUM) 2 pts 0/50..70/0cc 50");
        // Two courses: each name says its course; an uncertainty plan's block its plan.
        row("eclipse, two courses and an uncertainty plan", "courses.txt",
            "Patient Name         : Phantom, Test\n\n"
            "Structure: Cord\nPlan: P1\nCourse: C1\n\nDose [Gy]  Ratio of Total Structure Volume [%]\n0 100\n40 0\n\n"
            "Structure: Cord\nPlan: P1\nCourse: C2\n\nDose [Gy]  Ratio of Total Structure Volume [%]\n0 100\n30 0\n\n"
            "Uncertainty plan: U1 (variation 1)\nStructure: Cord\nCourse: C1\n\n"
            "Dose [Gy]  Ratio of Total Structure Volume [%]\n0 100\n45 0\n",
            "Eclipse text export; Cord (P1 / C1) 2 pts 0/100..40/0% -; Cord (P1 / C2) 2 pts 0/100..30/0% -; "
            "Cord (uncertainty: U1 (variation 1) / C1) 2 pts 0/100..45/0% -");
        // 60 Gy prescribed to the 80 % isodose: 100 % is 75 Gy, 50 % 37.5 Gy. The
        // header's 0.3 cm³ is printed to 0.1.
        row("eclipse, doses in percent only", "rel.txt",
            "Patient Name         : Phantom, Test\nPlan: P\nPrescribed dose [Gy]: 60.0\n% for dose (%): 80.0\n\n"
            "Structure: PTV\nPlan: P\nVolume [cm\xc2\xb3]: 0.3\n\n"
            "Relative dose [%]  Ratio of Total Structure Volume [%]\n0 100\n50 50\n100 0\n",
            "Eclipse text export; PTV 3 pts 0/100..75/0% 0.3", "printed to 0.1 cm³ in the file: up to 16.7 % off");

        // The header's unit is obeyed even when it looks wrong: 78 cGy is read as 0.78 Gy and 40
        // cGy as 0.4 Gy. The doubt goes into a warning and does not change a number.
        row("eclipse, Gy under a cGy column", "gy.txt",
            "Structure: PTV\nDose [cGy]  Ratio of Total Structure Volume [%]\n0 100\n39 50\n78 0\n"
            "Structure: Cord\nDose [cGy]  Ratio of Total Structure Volume [%]\n0 100\n40 0\n",
            "Eclipse text export; PTV 3 pts 0/100..0.78/0% -; Cord 2 pts 0/100..0.4/0% -",
            "the column \"Dose [cGy]\" stays below 78 cGy, a dose in Gy rather than cGy");
        // The unit belongs to the structure, not to the file: 4000 under "#Unit: cGy" is 40 Gy,
        // while 20 under "#Dose unit: Gy (RBE)" stays 20. The last row has an opening quote with
        // no partner and no line end, and must still count. Cord starts at 98 %, which is kept and
        // not scaled up to 100 %.
        row("raystation, two dose-unit spellings, RBE, a stray quote", "rs.txt",
            "#PatientName:Test\n#PatientId:0000\n#Dosename:Plan dose: MC (CT 1)\n"
            "#RoiName:PTV\n#Roi volume fraction outside grid: 0%\n#Unit: cGy\n"
            "0.000\t100.000\n2000.000\t50.000\n4000.000\t0.000\n"
            "#RoiName:Cord\n#Roi volume fraction outside grid: 2%\n#Dose unit: Gy (RBE)\n0\t98.000\n\"20.000\t0.000",
            "RayStation text export; PTV 3 pts 0/100..40/0% -; Cord 2 pts 0/98..20/0% -",
            "Cord: the cumulative histogram starts at 98 %, not at 100 % | Cord: 2 % of it lies outside the dose grid");
        // A "#Dosename:" line holds for the structures after it until the next one. PTV comes
        // twice, so each is told apart by its dose's name and not by a number.
        row("raystation, two doses in one file", "rs2.txt",
            "#PatientName:Test\n#Dosename:Plan A\n#RoiName:PTV\n#Unit: Gy\n0\t100\n60\t0\n"
            "#Dosename:Plan B\n#RoiName:PTV\n#Unit: Gy\n0\t100\n50\t0\n",
            "RayStation text export; PTV (Plan A) 2 pts 0/100..60/0% -; PTV (Plan B) 2 pts 0/100..50/0% -");
        // With blanks both in the name and between the cells, "Small Bowel  20  0" has to be split
        // from the right: the last two cells are dose and volume, the rest is the name. The lines
        // after the table, the program's name and a date, must not be taken for rows.
        row("monaco, long rows, a name with a blank", "monaco.txt",
            "Patient ID: Test~0000 | Plan Name: Prostate | Model: X | Bin Width: 0.1(Gy) | Dose Units: Gy | "
            "Volume Units: %\nDose Volume Histogram\nStructure Dose Volume\n"
            "Rectum  0  100\nRectum  30  50\nRectum  60  0\nSmall Bowel  0  100\nSmall Bowel  20  0\n"
            "\nMonaco\n2024-01-01-Mon 10:00:00\n",
            "Monaco text export; Rectum 3 pts 0/100..60/0% -; Small Bowel 2 pts 0/100..20/0% -");
        // The first cell of a row is the number of the bin: "2 35.0 40.0" is 40 % at 35 Gy, not 35
        // % at 2 Gy.
        row("masterplan, cumulative, a bin column", "mp.txt",
            "Patient: Test\nPatient Id: 0000\nPlan: P1\nCumulative mode\nAbsolute dose - Dose [Gy]\n"
            "Relative volume - Volume [%]\n\nROI: Bladder\nBin Dose Volume\n1 0.0 100.0\n2 35.0 40.0\n3 70.0 0.0\n",
            "Oncentra MasterPlan text export; Bladder 3 pts 0/100..70/0% -");
        // A relative volume without a unit starting at 1 is a fraction; cGy to Gy.
        row("tomotherapy, triplets, Java exponents", "hiart.csv",
            "PTV(STANDARD),Dose (Gy),Relative Volume,Cord(STANDARD),Dose (cGy),Absolute Volume (cc)\n"
            ",0,1,,0,2.5\n,30,4.5E-1,,1500,1.25\n,60,0,,3000,0\n",
            "TomoTherapy CSV; PTV 3 pts 0/100..60/0% -; Cord 3 pts 0/2.5..30/0cc 2.5");
        // One name stands over two columns, so the second name belongs to the third and fourth.
        // The last line has no line end, and its 0.019 cm³ must be read all the same: that is the
        // volume the warning names.
        row("planiq, names over pairs, no final newline", "planiq.txt",
            "BRAINSTEM \t \tPTV70 \nDose (Gy)\tVolume (cc)\tDose (Gy)\tVolume (cc)\n"
            "0\t24.601\t0\t12.5\n0.1\t20\t0.1\t12.5\n57\t0\t57\t0.019",
            "PlanIQ text export; BRAINSTEM 3 pts 0/24.601..57/0cc 24.601; PTV70 3 pts 0/12.5..57/0.019cc 12.5",
            "PTV70: the cumulative histogram does not reach 0: 0.019 cm³ left");
        // The reference makes 100 % equal to 20 Gy, so the last row lies at 20 Gy. The second line
        // holds each structure's volume, 0.331 and 24.549 cm³, under a "[%]" that belongs to the
        // column. The empty warning demands that none is given.
        row("brainlab, percent doses of a 20 Gy reference", "bl.txt",
            "Dose\tPTV_1\tBRAIN STEM\t\n[%] 43.750\t[%] 0.331\t[%] 24.549\t\n"
            "0.000\t100.000\t100.000\t\n50.000\t50.000\t20.000\t\n100.000\t0.000\t0.000 \n",
            "Brainlab text export; PTV_1 3 pts 0/100..20/0% 0.331; BRAIN STEM 3 pts 0/100..20/0% 24.549", "", 20.0);
        // GTV 1's 0.068 cc is printed to 0.001: 0.0005 / 0.068 = 0.7 %.
        row("3d slicer, trailing commas, irregular axis", "slicer.csv",
            "Brain - GTV Dose (GY),Brain - GTV Value (% of 1379.370 cc),GTV 1 Dose (GY),GTV 1 Value (% of 0.068 cc),\n"
            "0.000000,100.000000,0.000000,100.000000,\n0.100000,100.000000,0.100000,100.000000,\n"
            "0.300000,50.000000,0.300000,0.000000,\n25.500000,0.000000,25.500000,0.000000,\n",
            "3D Slicer CSV; Brain - GTV 4 pts 0/100..25.5/0% 1379.37; GTV 1 4 pts 0/100..25.5/0% 0.068",
            "GTV 1: its volume 0.068 cm³ is printed to 0.001 cm³ in the file: up to 0.7 % off");

        // Widths 10, 20, 20 Gy (0.5 x 20, 40, 40) from 0 Gy: edges 0, 10, 30, 50.
        row("dicom, cumulative cc, scaled", "dose.dcm",
            dicom(m_dir.path(), {{"CUMULATIVE", "GY", "CM3", "0.5", 7, "20\\20\\40\\10\\40\\0", 3}}),
            "DICOM RT Dose; ROI 7 3 pts 0/20..30/0cc 20");
        // The last bin's volume reaches 0 at its upper edge, 50 Gy.
        row("dicom, cumulative ending in volume", "end.dcm",
            dicom(m_dir.path(), {{"CUMULATIVE", "GY", "CM3", "1", 7, "10\\20\\20\\10\\20\\5", 3}}),
            "DICOM RT Dose; ROI 7 4 pts 0/20..50/0cc 20");
        // Widths of 10 and 20 Gy give the edges 0, 10 and 30. With 50 % in each bin the curve runs
        // 100, 50, 0, one point more than there are bins.
        row("dicom, differential percent", "diff.dcm",
            dicom(m_dir.path(), {{"DIFFERENTIAL", "GY", "PERCENT", "1", 2, "10\\50\\20\\50", 2}}),
            "DICOM RT Dose; ROI 2 3 pts 0/100..30/0% -");
        // RELATIVE: relative dose 1 is the reference, 40 Gy: bins 0.25 wide are 10 Gy wide.
        row("dicom, relative doses of a 40 Gy reference", "rel.dcm",
            dicom(m_dir.path(), {{"CUMULATIVE", "RELATIVE", "CM3", "1", 3, "0.25\\8\\0.25\\0", 2}}),
            "DICOM RT Dose; ROI 3 2 pts 0/8..10/0cc 8", "", 40.0);
        // The same, the 40 Gy stated by the file (DVH Normalization Dose Value); a
        // reference typed is used over it, and the difference is said.
        row("dicom, relative doses of the file's 40 Gy", "norm.dcm",
            dicom(m_dir.path(), {{"CUMULATIVE", "RELATIVE", "CM3", "1", 3, "0.25\\8\\0.25\\0", 2}}, {},
                  Encoding::FILE_EXPLICIT, "40"),
            "DICOM RT Dose; ROI 3 2 pts 0/8..10/0cc 8",
            "Dose Units RELATIVE: relative dose 1 taken as the file's DVH Normalization Dose Value, 40 Gy");
        // 0.25 of a typed 80 Gy: bins 20 Gy wide.
        row("dicom, typed reference over the file's", "typed.dcm",
            dicom(m_dir.path(), {{"CUMULATIVE", "RELATIVE", "CM3", "1", 3, "0.25\\8\\0.25\\0", 2}}, {},
                  Encoding::FILE_EXPLICIT, "40"),
            "DICOM RT Dose; ROI 3 2 pts 0/8..20/0cc 8",
            "the reference dose 80 Gy is used, not the file's DVH Normalization Dose Value, 40 Gy", 80.0);
        // Without a preamble there is no DICM mark at byte 128 to know the file by. Two bins give
        // only two points here, because the volume is already 0 at the start of the second and no
        // closing point is needed.
        row("dicom, no preamble, implicit VR", "monaco.dcm",
            dicom(m_dir.path(), {{"CUMULATIVE", "GY", "CM3", "1", 3, "10\\8\\10\\0", 2}}, {}, Encoding::DATASET_IMPLICIT),
            "DICOM RT Dose; ROI 3 2 pts 0/8..10/0cc 8");
        // The same histogram as the case before, so the result must be the same: how sequence
        // lengths are written may not matter.
        row("dicom, sequences of explicit length", "len.dcm",
            dicom(m_dir.path(), {{"CUMULATIVE", "GY", "CM3", "1", 3, "10\\8\\10\\0", 2}}, {},
                  Encoding::FILE_DEFINED_LENGTHS),
            "DICOM RT Dose; ROI 3 2 pts 0/8..10/0cc 8");

        // Makes a case that must be refused, with no warning column to fill. An empty reason
        // leaves the wording open, and readFile() then checks only that the message begins with
        // the file's name.
        const auto refusal = [](const char *tag, const char *name, const QByteArray &bytes, const char *why,
                                double reference = kNaN) {
            QTest::newRow(tag) << name << bytes << reference << QString::fromUtf8(why) << QString();
        };
        refusal("csv negative dose", "a.csv", "structure,dose_gy,volume_cc\nCord,0,5\nCord,-1,4\n",
                "a.csv: line 3: negative dose -1 Gy in structure \"Cord\"");
        // Both names hold "%1". If a message were built with chained arg() calls, a name put in
        // early would have its "%1" replaced by the next value.
        refusal("csv negative dose, names holding %1", "a%1b.csv", "structure,dose_gy,volume_cc\nC%1,0,5\nC%1,-1,4\n",
                "a%1b.csv: line 3: negative dose -1 Gy in structure \"C%1\"");
        // Volume may stay level or fall as dose rises, as it does for "PTV, boost" between 0 and
        // 50 Gy above. Only a rise, 60 after 50, is refused.
        refusal("csv non-monotonic cumulative volume", "a.csv",
                "structure,dose_gy,volume_percent\nCord,0,100\nCord,10,50\nCord,20,60\n",
                "a.csv: line 4: non-monotonic cumulative volume in structure \"Cord\": 60 after 50");
        // An equal dose is refused as well as a lower one: each row must lie above the one before
        // it.
        refusal("csv dose not rising", "a.csv", "structure,dose_gy,volume_cc\nCord,0,5\nCord,0,4\n",
                "a.csv: line 3: dose 0 Gy not above the previous 0 Gy in structure \"Cord\"");
        refusal("csv unknown unit", "a.csv", "structure,dose_gy,volume_ml\nCord,0,5\n",
                "a.csv: line 1: unknown volume unit \"volume_ml\" (volume_percent or volume_cc)");
        refusal("csv header only", "a.csv", "# differential\nstructure,dose_gy,volume_cc\n",
                "a.csv: line 2: empty structure list: no row after the header");
        // 1e999 is written like a number but does not fit a double, and is refused instead of
        // becoming infinite.
        refusal("csv not a number", "a.csv", "structure,dose_gy,volume_cc\nCord,1e999,5\n",
                "a.csv: line 2: \"1e999\" is not a number");
        // Number parsers often accept "nan". It must be stopped here, because comparing NaN as
        // less or greater is false every time and the checks on order and range would not catch
        // it.
        refusal("csv nan is no number", "a.csv", "structure,dose_gy,volume_cc\nCord,nan,5\n",
                "a.csv: line 2: \"nan\" is not a number");
        // 1e308 does fit a double, so it gets past the number check and needs the limit on dose.
        refusal("csv absurd dose", "a.csv", "structure,dose_gy,volume_cc\nCord,0,5\nCord,1e308,0\n",
                "a.csv: line 3: dose 1e+308 Gy in structure \"Cord\" is above 10000 Gy, more than any plan gives");
        // Two well-formed rows in falling order can still hold no volume, and a percentage of 0
        // cm³ has no meaning. The structure's first row is the line named.
        refusal("csv empty histogram", "a.csv", "structure,dose_gy,volume_cc\nCord,0,0\nCord,10,0\n",
                "a.csv: line 2: empty histogram: every volume of structure \"Cord\" is 0");
        // bytesOf() is needed here: as a plain literal the file would end after "Cord,1", and
        // another fault would be reported.
        refusal("csv NUL byte", "a.csv", bytesOf("structure,dose_gy,volume_cc\nCord,0,5\nCord,1\0,4\nCord,2,0\n"),
                "a.csv: line 3: a NUL byte, which no text file holds (a damaged or binary file)");
        refusal("text NUL byte", "e.txt", bytesOf("Patient Name : X\n\0Structure: Cord\n"),
                "e.txt: line 2: a NUL byte, which no text file holds (a damaged or binary file)");
        refusal("empty file", "a.csv", "", "a.csv: empty file");
        refusal("no known layout", "x.txt", "hello\nworld\n",
                "x.txt: not a DVH file this program reads (it reads this program's CSV; the text exports of "
                "Eclipse, RayStation, Monaco, Oncentra MasterPlan, PlanIQ and Brainlab; TomoTherapy and 3D Slicer "
                "CSV; a Pinnacle export's Data/Info.csv; DICOM RT Dose)");
        // The layout is recognised well enough to be named, so the message says which export it is
        // and then lists the layouts that are read.
        refusal("cadplan, named and not read", "c.txt",
                "Patient Name       : X\nPLAN   P1\nCumulative Dose Volume Histogram\nHistogram   : Cord\n",
                "c.txt: a Cadplan text export, a layout this program does not read (it reads this program's CSV; "
                "the text exports of Eclipse, RayStation, Monaco, Oncentra MasterPlan, PlanIQ and Brainlab; "
                "TomoTherapy and 3D Slicer CSV; a Pinnacle export's Data/Info.csv; DICOM RT Dose)");
        // PTV is empty as well, but the first fault ends the read. The line given is where Cord
        // begins, not where its missing rows were noticed.
        refusal("text, empty structure", "e.txt", "Structure: Cord\nVolume [cm\xc2\xb3]: 3\n\nStructure: PTV\n",
                "e.txt: line 1: empty structure \"Cord\": no histogram rows");
        refusal("text, unknown dose unit", "e.txt", "Structure: Cord\nDose [mGy]  Volume [cm\xc2\xb3]\n0 3\n",
                "e.txt: line 2: unknown unit \"mGy\" of column \"Dose [mGy]\" (cGy or Gy)");
        refusal("text, unknown volume unit", "e.txt", "Structure: Cord\nDose [Gy]  Volume [ml]\n0 3\n",
                "e.txt: line 2: unknown unit \"ml\" of column \"Volume [ml]\" (%, cm³)");
        refusal("text, non-monotonic", "e.txt", "Structure: Cord\nDose [Gy]  Volume [%]\n0 90\n1 100\n",
                "e.txt: line 4: non-monotonic cumulative volume in structure \"Cord\": 100 after 90");
        // The message compares the cells of the row with the columns of the header, so a short row
        // is neither skipped nor filled with 0.
        refusal("text, a cell missing", "e.txt", "Structure: Cord\nDose [Gy]  Volume [%]\n0 90\n1\n",
                "e.txt: line 4: 1 values where the header names 2");
        // Relative doses become Gy only through the plan's prescription. The block names no plan,
        // so the name between the quotes is empty.
        refusal("text, percent doses without a prescription", "p.txt",
                "Patient Name : X\nStructure: PTV\nRelative dose [%]  Ratio of Total Structure Volume [%]\n0 100\n",
                "p.txt: line 3: doses only in percent (\"Relative dose [%]\") and no prescribed dose for plan \"\"");
        refusal("raystation without a dose unit", "r.txt", "#RoiName:PTV\n0\t100\n",
                "r.txt: line 2: no dose unit line (#Unit: or #Dose unit:) before the rows of structure \"PTV\"");
        // A rise is refused as in the other text layouts, but the message adds that the table may
        // be differential. It is not converted, since per bin and per Gy would give different
        // volumes.
        refusal("raystation volume rising", "r.txt", "#RoiName:PTV\n#Unit: Gy\n0\t10\n1\t20\n",
                "r.txt: line 4: non-monotonic cumulative volume in structure \"PTV\": 20 after 10 (a differential "
                "table? the file does not say whether its volumes are per bin or per Gy)");
        // The same layout as the Brainlab case above that is read with 20.0. Here the reference
        // stays NaN, and the file gives no Gy value to use in its place.
        refusal("brainlab without the reference dose", "bl.txt",
                "Dose\tPTV_1\t\n[%] 43.750\t[%] 0.331\t\n0.000\t100.000\t\n100.000\t0.000\t\n",
                "bl.txt: line 2: doses in percent of a reference dose the file does not state (its \"[%] 43.750\" "
                "under \"Dose\" has no unit): the dose of 100 % in Gy is needed");
        refusal("monaco in percent without the reference dose", "m.txt",
                "Patient ID: T~0 | Plan Name: P | X | Bin Width: 0.1(Gy) | Dose Units: % | Volume Units: %\n\n\nA 0 100\n",
                "m.txt: line 1: doses in percent of a reference dose the file does not state: the dose of 100 % in Gy is "
                "needed");
        // With neither items nor names dicom() writes an RT Dose that has no DVH Sequence. The
        // message says where its histograms could come from.
        refusal("dicom without DVH Sequence", "grid.dcm", dicom(m_dir.path(), {}),
                "grid.dcm: (3004,0050) DVH Sequence: none in this RT Dose: its histograms must be computed from the "
                "dose grid and an RT Structure Set");
        // The sequence is missing here too, but the SOP class is that of a structure set, so the
        // user is told to open it as one.
        refusal("dicom structure set opened as dose", "rs.dcm", dicom(m_dir.path(), {}, {"Cord"}),
                "rs.dcm: (3004,0050) DVH Sequence: none: this is an RT Structure Set (open it as the structure "
                "set)");
        refusal("dicom unknown volume unit", "u.dcm",
                dicom(m_dir.path(), {{"CUMULATIVE", "GY", "PER_U", "1", 1, "1\\5", 1}}),
                "u.dcm: (3004,0050) DVH Sequence item 1, (3004,0054) DVH Volume Units: unknown unit \"PER_U\" "
                "(CM3 or PERCENT)");
        // Neither the file nor the caller gives the dose of 100 %. With either of them the
        // RELATIVE cases above are read.
        refusal("dicom relative dose", "r.dcm",
                dicom(m_dir.path(), {{"CUMULATIVE", "RELATIVE", "CM3", "1", 1, "1\\5", 1}}),
                "r.dcm: (3004,0050) DVH Sequence item 1, (3004,0002) Dose Units: RELATIVE: doses relative to a "
                "reference dose the file does not state: the dose of 100 % in Gy is needed (the reference dose)");
        refusal("dicom bins not as counted", "b.dcm",
                dicom(m_dir.path(), {{"CUMULATIVE", "GY", "CM3", "1", 1, "1\\5\\1\\4", 3}}),
                "b.dcm: (3004,0050) DVH Sequence item 1, (3004,0058) DVH Data: 2 pairs where DVH Number of Bins "
                "(3004,0056) says 3");
        // The first item is sound, yet the whole file is refused: readFile() checks that no
        // structure is kept. Items and bins both count from 1 in the message.
        refusal("dicom non-monotonic, second item", "m.dcm",
                dicom(m_dir.path(), {{"CUMULATIVE", "GY", "CM3", "1", 1, "1\\5\\1\\4", 2},
                                     {"CUMULATIVE", "GY", "CM3", "1", 2, "1\\5\\1\\6", 2}}),
                "m.dcm: (3004,0050) DVH Sequence item 2, (3004,0058) DVH Data: non-monotonic cumulative volume at "
                "bin 2: 6 after 5");
        // A missing factor is not taken as 1, since that would be a guess at the dose scale.
        refusal("dicom without scaling", "s.dcm",
                dicom(m_dir.path(), {{"CUMULATIVE", "GY", "CM3", nullptr, 1, "1\\5", 1}}),
                "s.dcm: (3004,0050) DVH Sequence item 1, (3004,0052) DVH Dose Scaling: missing or not a positive "
                "number");
        // Two cm³ in a bin of width 0 have a volume but no range of dose to spread over. A
        // cumulative histogram may have such a bin, as structureSetNamesTheRois() shows.
        refusal("dicom differential bin of no width", "w.dcm",
                dicom(m_dir.path(), {{"DIFFERENTIAL", "GY", "CM3", "1", 1, "1\\5\\0\\2\\1\\3", 3}}),
                "w.dcm: (3004,0050) DVH Sequence item 1, (3004,0058) DVH Data: bin 2: volume 2 in a bin of no dose "
                "width");
        // The DICOM side of "csv empty histogram": the widths are valid and only the volumes are
        // all 0.
        refusal("dicom empty histogram", "z.dcm",
                dicom(m_dir.path(), {{"DIFFERENTIAL", "GY", "CM3", "1", 1, "1\\0\\1\\0", 2}}),
                "z.dcm: (3004,0050) DVH Sequence item 1, (3004,0058) DVH Data: empty histogram: every volume is 0");
        // One bin alone passes the limit, at its upper edge. The same 10000 Gy holds as for the
        // CSV files.
        refusal("dicom absurd dose", "h.dcm",
                dicom(m_dir.path(), {{"CUMULATIVE", "GY", "CM3", "1", 1, "1e308\\5", 1}}),
                "h.dcm: (3004,0050) DVH Sequence item 1, (3004,0058) DVH Data: bin 1 reaches 1e+308 Gy, above the "
                "10000 Gy any plan gives");
        refusal("dicom natural type", "n.dcm",
                dicom(m_dir.path(), {{"NATURAL", "GY", "CM3", "1", 1, "1\\5", 1}}),
                "n.dcm: (3004,0050) DVH Sequence item 1, (3004,0001) DVH Type: \"NATURAL\" is not CUMULATIVE or "
                "DIFFERENTIAL");
        // Cut inside its last histogram: refused whole, not read up to the cut.
        refusal("dicom cut short", "c.dcm",
                dicom(m_dir.path(), {{"CUMULATIVE", "GY", "CM3", "1", 1, "1\\5", 1},
                                     {"CUMULATIVE", "GY", "CM3", "1", 2, "1\\5", 1}}).chopped(10), "");
        // 200 bytes are the 128 of the preamble, the 4 of the DICM mark and 68 of the meta header,
        // so the file still looks like DICOM but ends before its data set.
        refusal("dicom preamble only", "p.dcm",
                dicom(m_dir.path(), {{"CUMULATIVE", "GY", "CM3", "1", 1, "1\\5", 1}}).left(200), "");
    }
    // Runs one row of the table through a real file, since dvh::readFile() takes a path. There are
    // three ways out: a damaged file, a refusal with its exact text, and a file that is read, for
    // which checksum and warnings are checked as well.
    void readFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(double, reference);
        QFETCH(QString, expected);
        QFETCH(QString, warning);
        const QString path = m_dir.filePath(name);
        QFile file(path);
        // Several rows share a name such as a.csv, so what an earlier row left behind must be cut
        // off first.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // Closed before the read, because bytes still in QFile's buffer would not be on the disk
        // yet.
        file.close();
        const dvh::Read read = dvh::readFile(path, reference);
        if (expected.isEmpty()) {
            // A damaged file: refused, naming the file, whatever DCMTK says of it.
            QVERIFY(!read.ok());
            QVERIFY2(read.refusal.startsWith(name + QStringLiteral(": ")), qPrintable(read.refusal));
            QVERIFY(read.contents.structures.empty());
            return;
        }
        // summary() gives the refusal for a refused file, so this line checks both outcomes. A
        // file that should be refused and is read fails here, and so does the reverse.
        QCOMPARE(summary(read), expected);
        // Nothing may be kept from a refused file, not even the structures before the fault.
        // Checksum and warnings are not compared for it.
        if (!read.ok()) {
            QVERIFY(read.contents.structures.empty());
            return;
        }
        // Taken over the raw bytes as written, with byte order mark and line ends, before any
        // decoding.
        QCOMPARE(read.sha256, QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
        // Strict in one direction only: an empty text demands no warning at all, while a given
        // text must merely occur and others may stand beside it.
        if (warning.isEmpty())
            QCOMPARE(warningsOf(read), QString());
        else
            QVERIFY2(warningsOf(read).contains(warning), qPrintable(warningsOf(read)));
    }

    // One convention for every figure: a differential row is the centre of its
    // bin. Rows 10, 20, 30 Gy holding 2, 2, 0 cm³ are bins [5, 15], [15, 25] and
    // [25, 35]: the last holds nothing, so the maximum is 25 Gy (not 30), the mean
    // 15 Gy, D50% 15 Gy, V20Gy 1 cm³ of 4 (25 %), from the bins and from the
    // cumulative alike.
    void oneBinConvention()
    {
        const dvh::Read read = dvh::readCsv("# differential\nstructure,dose_gy,volume_cc\nA,10,2\nA,20,2\nA,30,0\n",
                                            QStringLiteral("a.csv"));
        // Checked before at(0) below, which would throw on the empty list of a refused read.
        QVERIFY2(read.ok(), qPrintable(read.refusal));
        const dvh::Structure &s = read.contents.structures.at(0);
        // Each figure is taken twice, from the bins as read and from bins rebuilt out of the
        // cumulative curve, so the two forms cannot drift apart unseen.
        QCOMPARE(dvh::maxDose(s.bins), 25.0);
        QCOMPARE(dvh::maxDose(dvh::binsFromCumulative(s.points)), 25.0);
        QCOMPARE(dvh::meanDose(s.bins), 15.0);
        QCOMPARE(dvh::meanDose(dvh::binsFromCumulative(s.points)), 15.0);
        // The second argument is a percentage, as is the result of volumeAtDose() below. Half of 4
        // cm³ is what remains above 15 Gy, where the first bin ends.
        QCOMPARE(dvh::doseAtVolume(s.points, 50), 15.0);
        // 20 Gy lies in the middle of the bin from 15 to 25 Gy, so half of its 2 cm³ is above it:
        // 1 of 4 cm³, by linear interpolation.
        QCOMPARE(dvh::volumeAtDose(s.points, 20), 25.0);
        QCOMPARE(s.volumeCc, 4.0);

        // DICOM: bins of 10 Gy from 0, the last empty: maximum 20 Gy, mean 10 Gy.
        const dvh::Read dose = dvh::readRtDose(
            dicom(m_dir.path(), {{"DIFFERENTIAL", "GY", "CM3", "1", 1, "10\\2\\10\\2\\10\\0", 3}}),
            QStringLiteral("d.dcm"));
        QVERIFY2(dose.ok(), qPrintable(dose.refusal));
        const dvh::Structure &d = dose.contents.structures.at(0);
        // DICOM gives widths and not centres, so the bins are [0, 10], [10, 20] and [20, 30]. The
        // mean is (2 x 5 + 2 x 15) / 4 = 10 Gy.
        QCOMPARE(dvh::maxDose(d.bins), 20.0);
        QCOMPARE(dvh::maxDose(dvh::binsFromCumulative(d.points)), 20.0);
        QCOMPARE(dvh::meanDose(d.bins), 10.0);
        QCOMPARE(dvh::doseAtVolume(d.points, 50), 10.0);
    }

    void structureSetNamesTheRois_data()
    {
        QTest::addColumn<int>("encoding");
        // The encoding travels as an int and is cast back in the test, as an enum class does not
        // convert by itself.
        QTest::newRow("explicit VR, undefined lengths") << int(Encoding::FILE_EXPLICIT);
        QTest::newRow("implicit VR, no preamble") << int(Encoding::DATASET_IMPLICIT);
        QTest::newRow("explicit lengths") << int(Encoding::FILE_DEFINED_LENGTHS);
    }
    // Reads a dose and a structure set in the same encoding and joins them by ROI number. Both
    // readers take bytes and a name to use in messages, so no file is opened under these names.
    void structureSetNamesTheRois()
    {
        QFETCH(int, encoding);
        const auto e = Encoding(encoding);
        const QByteArray dose = dicom(m_dir.path(),
                                      {{"CUMULATIVE", "GY", "CM3", "1", 2, "0\\5\\10\\5\\1\\0", 3},
                                       {"CUMULATIVE", "GY", "CM3", "1", 5, "0\\9\\1\\9", 2}},
                                      {}, e);
        // Not const, because applyNames() writes the names into its contents.
        dvh::Read read = dvh::readRtDose(dose, QStringLiteral("dose.dcm"));
        QVERIFY2(read.ok(), qPrintable(read.refusal));
        QVERIFY(read.isRtDose && read.hasDvhSequence);
        // The names get the numbers 1 to 3, so 2 is found and 5 is not.
        const QByteArray set = dicom(m_dir.path(), {}, {"PTV", "Spinal Cord", "Heart"}, e);
        QCOMPARE(dvh::dicomNestingRefusal(set), QString()); // four levels deep: real files pass
        const dvh::Names names = dvh::readStructureSet(set, QStringLiteral("rs.dcm"));
        QVERIFY2(names.refusal.isEmpty(), qPrintable(names.refusal));
        dvh::applyNames(read.contents, names);
        // ROI 2 is named; ROI 5 is not in the set and keeps its number.
        QCOMPARE(read.contents.structures.at(0).name, QStringLiteral("Spinal Cord"));
        QCOMPARE(read.contents.structures.at(1).name, QStringLiteral("ROI 5"));
        // A zero-width bin in a cumulative histogram: the later volume holds.
        QCOMPARE(read.contents.structures.at(0).points.size(), size_t(2));

        // The dose is a valid file of the wrong kind: it is refused by the sequence it lacks, and
        // the message adds what it is not.
        const dvh::Names wrong = dvh::readStructureSet(dose, QStringLiteral("dose.dcm"));
        QCOMPARE(wrong.refusal,
                 QStringLiteral("dose.dcm: (3006,0020) Structure Set ROI Sequence: none (not an RT Structure Set)"));
    }

    // An RT Dose without histograms says so, for the dose-grid computation.
    void doseWithoutHistograms()
    {
        const dvh::Read read = dvh::readRtDose(dicom(m_dir.path(), {}), QStringLiteral("grid.dcm"));
        // Still a refusal, but the two flags are set in spite of it. They let a caller tell an RT
        // Dose that lacks histograms from a file that is no RT Dose at all.
        QVERIFY(!read.ok());
        QVERIFY(read.isRtDose);
        QVERIFY(!read.hasDvhSequence);
    }

    // 10,000 levels of sequences overflowed the stack inside DCMTK: refused
    // before DCMTK reads a byte, as dose and as structure set, closed or cut.
    void deepDicomRefused()
    {
        for (bool closed : {true, false}) {
            // Closed and cut data must give the same message: the limit is met long before the
            // end, so a missing end must not be what is reported.
            const QByteArray deep = deepDicom(10000, closed);
            // The position is where the 33rd sequence starts: 38 bytes for the SOP class element
            // and 32 x 16 = 512 for the levels allowed, byte 550.
            const QString why = QStringLiteral("deep.dcm: (0009,1010): sequences nested more than 32 deep at byte %1 "
                                               "(no RT object nests more than a few)")
                                    .arg(8 + 30 + 32 * 16); // the SOP class element, 32 levels of 16 bytes
            // Both entry points are tried, as each of them hands the bytes to DCMTK and needs the
            // check first.
            QCOMPARE(dvh::readRtDose(deep, QStringLiteral("deep.dcm")).refusal, why);
            QCOMPARE(dvh::readStructureSet(deep, QStringLiteral("deep.dcm")).refusal, why);
        }
        // The same inside a private element of defined length whose value is an
        // item, which a reader knowing its creator takes for a sequence.
        const QByteArray item = QByteArray("\xfe\xff\x00\xe0\xff\xff\xff\xff", 8)
            + deepDicom(10000, true).mid(38) + QByteArray("\xfe\xff\x0d\xe0\x00\x00\x00\x00", 8);
        // With no levels deepDicom() gives just the SOP class element. The private element
        // (0011,1010) follows, its tag written low byte first.
        QByteArray wrapped = deepDicom(0, false) + QByteArray("\x11\x00\x10\x10", 4);
        // The length is the true size of the item, also low byte first. It makes the element one
        // of defined length, which a scan could skip as plain data without seeing the sequences
        // inside.
        for (int k = 0; k < 4; ++k)
            wrapped.append(char((quint32(item.size()) >> (8 * k)) & 0xFF));
        QVERIFY(dvh::readRtDose(wrapped + item, QStringLiteral("w.dcm"))
                    .refusal.contains(QStringLiteral("sequences nested more than 32 deep")));
        // A length of almost 4 GiB in a file of 50 bytes: DCMTK would allocate it
        // before finding the end.
        QByteArray forged = deepDicom(0, false);
        // The literal is split before "abcd" because a hex escape takes all hex digits after it,
        // and a to d are such digits. The length is 0xF9FFFFFF, 4194303999, just an ordinary large
        // number and not the 0xFFFFFFFF of undefined length. The 12 bytes are tag, length and four
        // bytes of value.
        forged.append("\x09\x00\x10\x10\xff\xff\xff\xf9" "abcd", 12);
        QCOMPARE(dvh::readRtDose(forged, QStringLiteral("f.dcm")).refusal,
                 QStringLiteral("f.dcm: the DICOM data ends early (a truncated file): 4194303999 bytes at byte 38 run "
                                "past its end"));
        // 32 levels are within the limit: read, and refused for what they lack.
        QCOMPARE(dvh::dicomNestingRefusal(deepDicom(32, true)), QString());
        // Exactly 32 levels pass the check, so the limit itself is allowed. The SOP class says RT
        // Dose and the private sequences hold no histogram, hence the ordinary refusal.
        QCOMPARE(dvh::readRtDose(deepDicom(32, true), QStringLiteral("d.dcm")).refusal,
                 QStringLiteral("d.dcm: (3004,0050) DVH Sequence: none in this RT Dose: its histograms must be "
                                "computed from the dose grid and an RT Structure Set"));
    }

    // A file on disk is streamed in pieces of 1 MiB: lines across a piece's
    // edge, and a Latin-1 byte far past the first piece (which makes the whole
    // file Windows-1252), read as from memory.
    void streamedAsFromMemory()
    {
        QByteArray bytes = "Patient Name         : Phantom, Test\r\n\r\n";
        // Only the third structure has a byte outside ASCII, so the encoding cannot be told from
        // the first piece of the file.
        for (int s = 0; s < 3; ++s) {
            bytes += "Structure: " + (s == 2 ? QByteArray("L\xe8vre") : "S" + QByteArray::number(s))
                + "\r\n\r\n       Dose [cGy]   Relative dose [%] Ratio of Total Structure Volume [%]\r\n";
            // Row k is at k cGy and the volume falls evenly from 100 % at k = 0 to exactly 0 at k
            // = 19999, so each curve is complete.
            const int rows = 20000;
            for (int k = 0; k < rows; ++k)
                bytes += "      " + QByteArray::number(k) + "    " + QByteArray::number(k / 100.0) + "     "
                    + QByteArray::number(100.0 * (rows - 1 - k) / (rows - 1), 'g', 8) + "\r\n";
            bytes += "\r\n";
        }
        // Guards the test itself: with shorter rows or fewer of them the file could fit in fewer
        // pieces and no line would cross an edge.
        QVERIFY(bytes.size() > 2 * 1024 * 1024); // three pieces at least
        const QString path = m_dir.filePath(QStringLiteral("big.dvh"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        const dvh::Read streamed = dvh::readFile(path);
        // Given the same name as the file, so that names in messages cannot make the two results
        // differ.
        const dvh::Read memory = dvh::readTextExport(bytes, QStringLiteral("big.dvh"));
        QVERIFY2(streamed.ok(), qPrintable(streamed.refusal));
        // summary() shows only the ends and the number of points. The loop further down compares
        // the points in between.
        QCOMPARE(summary(streamed), summary(memory));
        QCOMPARE(streamed.contents.structures.at(2).name, QStringLiteral("L\u00e8vre"));
        // Every row, each 1 cGy apart: 20,000 points of 0.01 Gy steps.
        const dvh::Structure &s = streamed.contents.structures.at(1);
        // The middle structure is the one to look at, since the edge at 1 MiB falls within it: a
        // line lost or split there would change the number of points.
        QCOMPARE(s.points.size(), size_t(20000));
        for (size_t k = 0; k < s.points.size(); ++k)
            QCOMPARE(s.points[k].dose, memory.contents.structures.at(1).points[k].dose);
        // The checksum is built up over the pieces and must equal one taken over all bytes at
        // once.
        QCOMPARE(streamed.sha256, QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
    }

    // A Pinnacle export: Info.csv names the ROI files and the units; every ROI
    // read at once, the checksum over every file read.
    void pinnacleFolder()
    {
        QDir dir(m_dir.path());
        QVERIFY(dir.mkpath(QStringLiteral("pinnacle/Data")));
        const QString data = m_dir.filePath(QStringLiteral("pinnacle/Data"));
        // The names in the first column have no ending, and roi1 stands for roi1.csv in the same
        // folder. The units, cGy and ccm, are stated only in this header and hold for the ROI
        // files too.
        const QByteArray info = "Filename,RegionOfInterestName,DoseMin cGy,DoseMax cGy,DoseMean cGy,Volume ccm\n"
                                "roi1,Rectum,0,6000,3000,50\nroi2,Bladder,0,4000,2000,100\n";
        const QByteArray roi1 = "NumberOfDimensions = 2;\nNumberOfPoints = 3;\nPoints[] ={\n0,50,\n3000,25,\n6000,0\n};\n";
        // States 3 points and holds 2. That is a warning here, while a DICOM histogram whose count
        // does not fit its data is refused.
        const QByteArray roi2 = "NumberOfDimensions = 2;\nNumberOfPoints = 3;\nPoints[] ={\n0,100,\n4000,0,\n};\n";
        // Each QFile closes at the end of its turn of the loop, so all three files are complete on
        // disk before the read.
        for (const auto &[name, bytes] : {std::pair{"Info.csv", info}, {"roi1.csv", roi1}, {"roi2.csv", roi2}}) {
            QFile f(data + QLatin1Char('/') + QLatin1String(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        const dvh::Read read = dvh::readFile(data + QStringLiteral("/Info.csv"));
        QCOMPARE(summary(read), QStringLiteral("Pinnacle export; Rectum 3 pts 0/50..60/0cc 50; Bladder 2 pts 0/100..40/0cc 100"));
        QCOMPARE(warningsOf(read), QStringLiteral("Bladder: its file says 3 points and holds 2"));
        // The order counts: Info.csv first, then the ROI files in the order it lists them. Another
        // order would give another checksum.
        QCOMPARE(read.sha256, QString::fromLatin1(QCryptographicHash::hash(info + roi1 + roi2, QCryptographicHash::Sha256).toHex()));
        // A ROI file holds bare numbers, with neither name nor unit, so it cannot be read alone
        // and the message points to Info.csv.
        QCOMPARE(dvh::readFile(data + QStringLiteral("/roi1.csv")).refusal,
                 QStringLiteral("roi1.csv: one ROI file of a Pinnacle export: open the Data/Info.csv beside it, which "
                                "names its ROIs and units"));
    }

    // Refused on its size alone, before a byte is read; only regular files opened.
    void overLimitUnread()
    {
        const QString path = m_dir.filePath(QStringLiteral("huge.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Grows the file to one byte over the limit without writing any contents. So small an
        // excess still prints as 100.0 MiB.
        QVERIFY(file.resize(dvh::kMaxFileBytes + 1));
        file.close();
        QCOMPARE(dvh::readFile(path).refusal,
                 QStringLiteral("huge.csv: 100.0 MiB, over the 100 MiB a histogram file may have"));
        QCOMPARE(dvh::readFile(m_dir.filePath(QStringLiteral("none.csv"))).refusal,
                 QStringLiteral("none.csv: cannot be read (no such file)"));
        // For a folder the message gives the whole path, unlike the two above, which give only the
        // file's name.
        QCOMPARE(dvh::readFile(m_dir.path()).refusal,
                 QStringLiteral("%1: cannot be read (a folder, not a regular file)").arg(m_dir.path()));
        // A FIFO would block a read for ever: refused by its kind, unopened.
        const QString fifo = m_dir.filePath(QStringLiteral("plan.fifo"));
        // A POSIX call, which returns 0 on success; without that check a missing FIFO would give
        // the wrong refusal below. encodeName() turns the path into the bytes the file system
        // uses.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString why = QStringLiteral("%1: cannot be read (a FIFO, not a regular file)").arg(fifo);
        QCOMPARE(dvh::readFile(fifo).refusal, why);
        // The structure set has its own way to open a file and must refuse the FIFO as well, or
        // the test would hang here.
        QCOMPARE(dvh::readStructureSetFile(fifo).refusal, why);
    }

private:
    // One folder for all the slots, removed with its contents when the test object goes. Slots
    // must choose file names that do not collide, and made.dcm belongs to dicom().
    QTemporaryDir m_dir;
};

// Needs no display: the main function it makes starts a QCoreApplication. The moc include after it
// is required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDvhFiles)
#include "tst_dvhfiles.moc"
