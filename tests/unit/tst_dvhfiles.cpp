/*
 * Writes histogram files in three formats (CSV, text export, DICOM), reads them back and compares
 * the outcome as one line of text. The table in readFile_data() pairs the bytes of a file with the
 * expected line; readFile() puts them on disk, calls dvh::readFile() and compares summary() of the
 * result, which is the refusal itself when the file was refused. dicom() makes the DICOM bytes at
 * run time. The remaining tests cover naming ROIs from a structure set and paths refused without
 * their content being read.
 */
#include "models/dvh/dvhfile.h"

#include <QtTest>

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcitem.h>
#include <dcmtk/dcmdata/dcuid.h>

namespace {

// One DVH Sequence item: type, dose units, volume units, scaling, ROI number
// and the (bin width, volume) pairs as DICOM writes them.
struct DvhItem
{
    const char *type;
    const char *doseUnits;
    const char *volumeUnits;
    const char *scaling;
    int roi;
    // A backslash separates the values of a DICOM string, so "20\\20\\40\\10" holds two pairs:
    // width 20 with volume 20, then width 40 with volume 10.
    const char *data;
    // Written as given and not counted from data, so that a row can make the two disagree.
    int bins; // DVH Number of Bins
};

// An RT Dose (SOP class RT Dose Storage) with these histograms, or an RT
// Structure Set with these ROI names: written with DCMTK, no patient data.
QByteArray dicom(const QString &dir, const std::vector<DvhItem> &items, const QStringList &roiNames = {})
{
    DcmFileFormat file;
    // The dataset belongs to file and must not be deleted or used after it.
    DcmDataset *data = file.getDataset();
    // The ROI names alone decide the kind of file: with both lists empty the result is an RT Dose
    // that has no DVH Sequence.
    data->putAndInsertString(DCM_SOPClassUID, roiNames.isEmpty() ? UID_RTDoseStorage : UID_RTStructureSetStorage);
    data->putAndInsertString(DCM_SOPInstanceUID, "1.2.826.0.1.3680043.2.1143.29.1");
    data->putAndInsertString(DCM_Modality, roiNames.isEmpty() ? "RTDOSE" : "RTSTRUCT");
    data->putAndInsertString(DCM_PatientName, "Test^Phantom");
    for (size_t i = 0; i < items.size(); ++i) {
        DcmItem *item = nullptr;
        // Item number -2 makes DCMTK append a new item. With the default of 0 every round would
        // write over the first one.
        data->findOrCreateSequenceItem(DCM_DVHSequence, item, -2);
        const DvhItem &d = items[i];
        // A null type, like a null scaling below, leaves the element out of the item, which
        // differs from writing it empty.
        if (d.type)
            item->putAndInsertString(DCM_DVHType, d.type);
        item->putAndInsertString(DCM_DoseUnits, d.doseUnits);
        item->putAndInsertString(DCM_DoseType, "PHYSICAL");
        item->putAndInsertString(DCM_DVHVolumeUnits, d.volumeUnits);
        if (d.scaling)
            item->putAndInsertString(DCM_DVHDoseScaling, d.scaling);
        item->putAndInsertString(DCM_DVHNumberOfBins, QByteArray::number(d.bins).constData());
        item->putAndInsertString(DCM_DVHData, d.data);
        DcmItem *reference = nullptr;
        // The ROI number sits in a sequence nested in the histogram's item; it is the only link to
        // a name in a structure set.
        item->findOrCreateSequenceItem(DCM_DVHReferencedROISequence, reference, -2);
        reference->putAndInsertString(DCM_ReferencedROINumber, QByteArray::number(d.roi).constData());
    }
    for (int i = 0; i < roiNames.size(); ++i) {
        DcmItem *item = nullptr;
        data->findOrCreateSequenceItem(DCM_StructureSetROISequence, item, -2);
        // ROI numbers follow the list from 1, so the second name given is ROI 2.
        item->putAndInsertString(DCM_ROINumber, QByteArray::number(i + 1).constData());
        item->putAndInsertString(DCM_ROIName, roiNames.at(i).toLatin1().constData());
    }
    // Each call overwrites the same file, so callers work on the returned bytes and never on this
    // path. A failed save returns an empty array.
    const QString path = dir + QStringLiteral("/made.dcm");
    if (file.saveFile(path.toLocal8Bit().constData(), EXS_LittleEndianExplicit).bad())
        return QByteArray();
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// What a read gives, in one line: each structure's name, point count, first
// and last point (dose Gy / volume), and total cm³ where known; or the refusal.
QString summary(const dvh::Read &read)
{
    if (!read.ok())
        return read.refusal;
    QStringList parts{read.contents.format};
    for (const dvh::Structure &s : read.contents.structures) {
        // front() and back() need at least one point, so an accepted structure must not have an
        // empty curve.
        const dvh::Point a = s.points.front();
        const dvh::Point b = s.points.back();
        // Each arg() fills the lowest marker left, so the calls must stay in the order %1 to %8.
        // The total volume is NaN where the file does not tell it, and is then shown as "-".
        parts << QStringLiteral("%1 %2 pts %3/%4..%5/%6%7 %8")
                     .arg(s.name)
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

// The two tables differ on purpose: Rectum has cGy, decimal commas, blanks between columns and an
// empty line inside the table; Bladder has Gy, points, tabs and the last two columns swapped. A
// reader that went by column position would take Bladder's relative dose for its volume. The bytes
// c2 b3 are the raised 3 in UTF-8.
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

} // namespace

// The three readers on files the test writes itself: every form read by its
// column names and units, and every refusal naming file, line or tag and why.
class TestDvhFiles : public QObject
{
    Q_OBJECT

private slots:
    void readFile_data()
    {
        // Checked here because dicom() writes into the directory while the rows are being built,
        // before readFile() first runs.
        QVERIFY(m_dir.isValid());
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");

        // The quotes keep the comma inside the name "PTV, boost". A percent histogram gives no
        // absolute volume, hence the "-" at the end.
        QTest::newRow("csv, cumulative percent, two structures")
            << "plan.csv"
            << QByteArray("structure,dose_gy,volume_percent\nCord,0,100\nCord,20,50\nCord,40,0\n"
                          "\"PTV, boost\",0,100\n\"PTV, boost\",50,100\n\"PTV, boost\",52,0\n")
            << "CSV; Cord 3 pts 0/100..40/0% -; PTV, boost 3 pts 0/100..52/0% -";
        // Differential volumes are summed from the highest dose down: 4 at 30 Gy, then 4 + 4 = 8
        // at 10 Gy, which is also the total. The byte order mark, comment lines and empty line
        // give no points.
        QTest::newRow("csv, differential cc, BOM and CRLF")
            << "diff.csv"
            << QByteArray("\xef\xbb\xbf# differential\r\n# from a test\r\nstructure,dose_gy,volume_cc\r\n"
                          "Lung,10,4\r\n\r\nLung,30,4\r\n")
            << "CSV; Lung 2 pts 10/8..30/4cc 8";
        // Doses in cGy are divided by 100, so 7800 ends the Rectum curve at 78 Gy, and "62,5" is
        // read as 62.5.
        QTest::newRow("text export, cGy and Gy, comma decimals, blank lines")
            << "export.txt" << QByteArray(kTextExport)
            << "Text export; Rectum 4 pts 0/100..78/0% 62.5; Bladder 2 pts 0/100..40/30% 200";
        // Volumes per cGy are multiplied by the bin width: at 100 cGy a bin, 0.02, 0.01 and 0.01
        // give 2, 1 and 1 cm³, so the curve starts at 4 and ends at 1.
        QTest::newRow("text export, differential cm3 per cGy")
            << "diff.txt"
            << QByteArray("Structure: Cord\nDose [cGy]  dVolume/dDose [cm\xc2\xb3 / cGy]\n"
                          "100  0.02\n200  0.01\n300  0.01\n")
            << "Text export; Cord 3 pts 1/4..3/1cc 4";
        // The scaling multiplies the bin widths: 20, 40 and 40 become 10, 20 and 20 Gy. Each
        // volume stands at the lower edge of its bin, which gives 0/20, 10/10 and 30/0; the width
        // of the last bin adds no point.
        QTest::newRow("dicom, cumulative cc, scaled")
            << "dose.dcm"
            << dicom(m_dir.path(), {{"CUMULATIVE", "GY", "CM3", "0.5", 7, "20\\20\\40\\10\\40\\0", 3}})
            << "DICOM RT Dose; ROI 7 3 pts 0/20..30/0cc 20";
        // Both rules at once: the bins start at 0 and 10 Gy, and 50 + 50 % summed from the top
        // gives 100 at the first.
        QTest::newRow("dicom, differential percent")
            << "diff.dcm"
            << dicom(m_dir.path(), {{"DIFFERENTIAL", "GY", "PERCENT", "1", 2, "10\\50\\20\\50", 2}})
            << "DICOM RT Dose; ROI 2 2 pts 0/100..10/50% -";

        // The expected texts contain characters outside ASCII, such as the raised 3, and are
        // therefore decoded as UTF-8.
        const auto refusal = [](const char *row, const char *name, const QByteArray &bytes, const char *why) {
            QTest::newRow(row) << name << bytes << QString::fromUtf8(why);
        };
        refusal("csv negative dose", "a.csv", "structure,dose_gy,volume_cc\nCord,0,5\nCord,-1,4\n",
                "a.csv: line 3: negative dose -1 Gy in structure \"Cord\"");
        refusal("csv non-monotonic cumulative volume", "a.csv",
                "structure,dose_gy,volume_percent\nCord,0,100\nCord,10,50\nCord,20,60\n",
                "a.csv: line 4: non-monotonic cumulative volume in structure \"Cord\": 60 after 50");
        // Doses have to rise strictly; a repeated dose is refused just as a falling one would be.
        refusal("csv dose not rising", "a.csv", "structure,dose_gy,volume_cc\nCord,0,5\nCord,0,4\n",
                "a.csv: line 3: dose 0 Gy not above the previous 0 Gy in structure \"Cord\"");
        refusal("csv unknown unit", "a.csv", "structure,dose_gy,volume_ml\nCord,0,5\n",
                "a.csv: line 1: unknown volume unit \"volume_ml\" (volume_percent or volume_cc)");
        refusal("csv header only", "a.csv", "# differential\nstructure,dose_gy,volume_cc\n",
                "a.csv: line 2: empty structure list: no row after the header");
        // The text has the form of a number but lies beyond the range of a double, so it is
        // refused and no infinity enters the curve.
        refusal("csv not a number", "a.csv", "structure,dose_gy,volume_cc\nCord,1e999,5\n",
                "a.csv: line 2: \"1e999\" is not a number");
        refusal("empty file", "a.csv", "", "a.csv: no structure (a \"Structure:\" line and its table)");
        // Both structures lack a table; the first is reported, at the line that opens it.
        refusal("text, empty structure", "e.txt", "Structure: Cord\nVolume [cm\xc2\xb3]: 3\n\nStructure: PTV\n",
                "e.txt: line 1: empty structure \"Cord\": no histogram rows");
        refusal("text, unknown dose unit", "e.txt", "Structure: Cord\nDose [mGy]  Volume [cm\xc2\xb3]\n0 3\n",
                "e.txt: line 2: unknown unit \"mGy\" of column \"Dose [mGy]\" (cGy or Gy)");
        refusal("text, unknown volume unit", "e.txt", "Structure: Cord\nDose [Gy]  Volume [ml]\n0 3\n",
                "e.txt: line 2: unknown unit \"ml\" of column \"Volume [ml]\" (%, cm³)");
        refusal("text, non-monotonic", "e.txt", "Structure: Cord\nDose [Gy]  Volume [%]\n0 90\n1 100\n",
                "e.txt: line 4: non-monotonic cumulative volume in structure \"Cord\": 100 after 90");
        refusal("text, a cell missing", "e.txt", "Structure: Cord\nDose [Gy]  Volume [%]\n0 90\n1\n",
                "e.txt: line 4: 1 values where the header names 2");
        refusal("dicom without DVH Sequence", "grid.dcm", dicom(m_dir.path(), {}),
                "grid.dcm: (3004,0050) DVH Sequence: none in this file (a histogram from the dose grid and "
                "contours is not computed)");
        // A structure set has no histograms either, but gets its own message telling the user
        // where to open it.
        refusal("dicom structure set opened as dose", "rs.dcm", dicom(m_dir.path(), {}, {"Cord"}),
                "rs.dcm: (3004,0050) DVH Sequence: none: this is an RT Structure Set (open it as the structure "
                "set)");
        refusal("dicom unknown volume unit", "u.dcm",
                dicom(m_dir.path(), {{"CUMULATIVE", "GY", "PER_U", "1", 1, "1\\5", 1}}),
                "u.dcm: (3004,0050) DVH Sequence item 1, (3004,0054) DVH Volume Units: unknown unit \"PER_U\" "
                "(CM3 or PERCENT)");
        refusal("dicom relative dose", "r.dcm",
                dicom(m_dir.path(), {{"CUMULATIVE", "RELATIVE", "CM3", "1", 1, "1\\5", 1}}),
                "r.dcm: (3004,0050) DVH Sequence item 1, (3004,0002) Dose Units: unknown unit \"RELATIVE\" (GY)");
        // Two pairs are written and three announced.
        refusal("dicom bins not as counted", "b.dcm",
                dicom(m_dir.path(), {{"CUMULATIVE", "GY", "CM3", "1", 1, "1\\5\\1\\4", 3}}),
                "b.dcm: (3004,0050) DVH Sequence item 1, (3004,0058) DVH Data: 2 pairs where DVH Number of Bins "
                "(3004,0056) says 3");
        // The first item falls from 5 to 4 and is in order; the second rises from 5 to 6. One bad
        // item refuses the whole file, and items and bins are both counted from 1.
        refusal("dicom non-monotonic, second item", "m.dcm",
                dicom(m_dir.path(), {{"CUMULATIVE", "GY", "CM3", "1", 1, "1\\5\\1\\4", 2},
                                     {"CUMULATIVE", "GY", "CM3", "1", 2, "1\\5\\1\\6", 2}}),
                "m.dcm: (3004,0050) DVH Sequence item 2, (3004,0058) DVH Data: non-monotonic cumulative volume at "
                "bin 2: 6 after 5");
        refusal("dicom without scaling", "s.dcm",
                dicom(m_dir.path(), {{"CUMULATIVE", "GY", "CM3", nullptr, 1, "1\\5", 1}}),
                "s.dcm: (3004,0050) DVH Sequence item 1, (3004,0052) DVH Dose Scaling: missing or not a positive "
                "number");
        // A volume in a differential bin without width has no dose range to belong to. In a
        // cumulative histogram such a bin is accepted, as structureSetNamesTheRois() shows.
        refusal("dicom differential bin of no width", "w.dcm",
                dicom(m_dir.path(), {{"DIFFERENTIAL", "GY", "CM3", "1", 1, "1\\5\\0\\2\\1\\3", 3}}),
                "w.dcm: (3004,0050) DVH Sequence item 1, (3004,0058) DVH Data: bin 2: volume 2 in a bin of no dose "
                "width");
        refusal("dicom natural type", "n.dcm",
                dicom(m_dir.path(), {{"NATURAL", "GY", "CM3", "1", 1, "1\\5", 1}}),
                "n.dcm: (3004,0050) DVH Sequence item 1, (3004,0001) DVH Type: \"NATURAL\" is not CUMULATIVE or "
                "DIFFERENTIAL");
        // Cut inside its last histogram: refused whole, not read up to the cut.
        refusal("dicom cut short", "c.dcm",
                dicom(m_dir.path(), {{"CUMULATIVE", "GY", "CM3", "1", 1, "1\\5", 1},
                                     {"CUMULATIVE", "GY", "CM3", "1", 2, "1\\5", 1}}).chopped(10), "");
        // 200 bytes cover the 128-byte preamble, the "DICM" mark and the start of the file meta
        // information, so the dataset is never reached.
        refusal("dicom preamble only", "p.dcm",
                dicom(m_dir.path(), {{"CUMULATIVE", "GY", "CM3", "1", 1, "1\\5", 1}}).left(200), "");
    }
    void readFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        const QString path = m_dir.filePath(name);
        QFile file(path);
        // Many rows share a name such as a.csv, so the content of the row before has to be cut
        // off.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // Closing flushes the buffered bytes; without it the reader could find a shorter file.
        file.close();
        const dvh::Read read = dvh::readFile(path);
        if (expected.isEmpty()) {
            // A damaged file: refused, naming the file, whatever DCMTK says of it.
            QVERIFY(!read.ok());
            QVERIFY2(read.refusal.startsWith(name + QStringLiteral(": ")), qPrintable(read.refusal));
            // A refused file must hand over no structures, not even those read before the damage.
            QVERIFY(read.contents.structures.empty());
            return;
        }
        QCOMPARE(summary(read), expected);
        // The comparison above saw only the refusal text, so structures left behind would go
        // unnoticed without this check.
        if (!read.ok())
            QVERIFY(read.contents.structures.empty());
    }

    void structureSetNamesTheRois()
    {
        // For ROI 2 the widths 0, 10 and 1 put the bins at 0, 0 and 10 Gy. The first two share a
        // dose and become one point, leaving 0/5 and 10/0.
        const QByteArray dose = dicom(m_dir.path(), {{"CUMULATIVE", "GY", "CM3", "1", 2, "0\\5\\10\\5\\1\\0", 3},
                                                     {"CUMULATIVE", "GY", "CM3", "1", 5, "0\\9", 1}});
        // This reader takes bytes and not a path; the name it is given heads the refusal.
        dvh::Read read = dvh::readRtDose(dose, QStringLiteral("dose.dcm"));
        QVERIFY2(read.ok(), qPrintable(read.refusal));
        const dvh::Names names = dvh::readStructureSet(dicom(m_dir.path(), {}, {"PTV", "Spinal Cord", "Heart"}),
                                                       QStringLiteral("rs.dcm"));
        QVERIFY2(names.refusal.isEmpty(), qPrintable(names.refusal));
        // Names are put into the contents in place and matched by ROI number. By position the
        // first structure would become "PTV" instead of "Spinal Cord".
        dvh::applyNames(read.contents, names);
        // ROI 2 is named; ROI 5 is not in the set and keeps its number.
        QCOMPARE(read.contents.structures.at(0).name, QStringLiteral("Spinal Cord"));
        QCOMPARE(read.contents.structures.at(1).name, QStringLiteral("ROI 5"));
        // A zero-width bin in a cumulative histogram: the later volume holds.
        QCOMPARE(read.contents.structures.at(0).points.size(), size_t(2));

        // The reverse mix-up: the RT Dose bytes from above, given to the reader of structure sets.
        const dvh::Names wrong = dvh::readStructureSet(dose, QStringLiteral("dose.dcm"));
        QCOMPARE(wrong.refusal,
                 QStringLiteral("dose.dcm: (3006,0020) Structure Set ROI Sequence: none (not an RT Structure Set)"));
    }

    // Refused on its size alone, before a byte is read.
    void overLimitUnread()
    {
        const QString path = m_dir.filePath(QStringLiteral("huge.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // resize() sets the length without writing any content, here one byte over the limit,
        // which still rounds to 100.0 MiB in the message.
        QVERIFY(file.resize(dvh::kMaxFileBytes + 1));
        file.close();
        QCOMPARE(dvh::readFile(path).refusal,
                 QStringLiteral("huge.csv: 100.0 MiB, over the 100 MiB a histogram file may have"));
        QCOMPARE(dvh::readFile(m_dir.filePath(QStringLiteral("none.csv"))).refusal,
                 QStringLiteral("none.csv: cannot be read (no such file)"));
        // A directory exists but is not a file, so it gets a different reason from a missing path.
        // Its name changes with each run, so only the text after the first colon is compared.
        QCOMPARE(dvh::readFile(m_dir.path()).refusal.section(QLatin1Char(':'), 1),
                 QStringLiteral(" cannot be read (not a readable file)"));
    }

private:
    // Shared by all the tests and removed, with the files in it, when the test object is
    // destroyed.
    QTemporaryDir m_dir;
};

// Runs on a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestDvhFiles)
#include "tst_dvhfiles.moc"
