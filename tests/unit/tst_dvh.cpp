// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/dvh/dvh.h"

#include <QCryptographicHash>
#include <QtTest>

#include <cmath>

namespace {

// Half of each organ at 30 Gy and half at 10 Gy, given as a differential
// histogram in 30 fractions of 1 and 1/3 Gy; the PTV at 60 Gy throughout.
const char kPlan[] = "# differential\n"
                     "structure,dose_gy,volume_cc\n"
                     "Lung,10,400\nLung,30,400\n"
                     "PTV,60,80\n"
                     "Cord,10,10\nCord,30,10\n";

// Equal, a NaN equal to a NaN (QVariant's == says no).
bool same(const QVariant &a, const QVariant &b)
{
    if (a.userType() == QMetaType::Double && b.userType() == QMetaType::Double)
        return a.toDouble() == b.toDouble() || (std::isnan(a.toDouble()) && std::isnan(b.toDouble()));
    if (a.userType() == QMetaType::QVariantMap && b.userType() == QMetaType::QVariantMap) {
        const QVariantMap x = a.toMap(), y = b.toMap();
        if (x.keys() != y.keys())
            return false;
        for (auto it = x.constBegin(); it != x.constEnd(); ++it)
            if (!same(it.value(), y.value(it.key())))
                return false;
        return true;
    }
    if (a.userType() == QMetaType::QVariantList && b.userType() == QMetaType::QVariantList) {
        const QVariantList x = a.toList(), y = b.toList();
        if (x.size() != y.size())
            return false;
        for (int i = 0; i < x.size(); ++i)
            if (!same(x.at(i), y.at(i)))
                return false;
        return true;
    }
    return a == b;
}

} // namespace

// The evaluation object: a file opened, structures chosen and given tissues,
// figures that follow, and nothing stale after a refused file.
class TestDvh : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_plan = m_dir.filePath(QStringLiteral("plan.csv"));
        QFile file(m_plan);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kPlan);
    }

    // The example through the object: physical dose, TD50 24.5 Gy,
    // m 0.18, n 0.87 give gEUD 20.3865 Gy and NTCP 17.55 %.
    void typedTissueOnPhysicalDose()
    {
        Dvh dvh;
        dvh.openFile(m_plan);
        QCOMPARE(dvh.FileError(), QString());
        QCOMPARE(dvh.Structures(), (QStringList{"Lung", "PTV", "Cord"}));
        QCOMPARE(dvh.Structure(), QStringLiteral("Lung"));
        QVERIFY(std::isnan(dvh.GEud())); // no n until a tissue is chosen or typed
        dvh.SetConversionCombo(Dvh::Conversion::PHYSICAL);
        dvh.setTissueValue(QStringLiteral("TD50"), 24.5);
        dvh.setTissueValue(QStringLiteral("Slope"), 0.18);
        dvh.setTissueValue(QStringLiteral("VolumeEffect"), 0.87);
        QVERIFY(qAbs(dvh.GEud() - 20.3865) < 5e-5);
        QVERIFY(qAbs(dvh.Ntcp() - 17.547) < 5e-3);
        QCOMPARE(dvh.MeanDose(), 20.0);
        QCOMPARE(dvh.Volume(), 800.0);
        // The table lists every structure; only the typed one has a gEUD.
        QCOMPARE(dvh.Results().size(), 3);
        QCOMPARE(dvh.Results().at(0).toMap().value("gEud").toDouble(), dvh.GEud());
        QVERIFY(std::isnan(dvh.Results().at(1).toMap().value("gEud").toDouble()));
        QVERIFY(!dvh.Results().at(1).toMap().value("note").toString().isEmpty());
    }

    // A library row gives alpha/beta and Burman's published TD50, m and n; the
    // conversion to EQD2 uses the structure's own alpha/beta.
    void libraryRowPerStructure()
    {
        Dvh dvh;
        dvh.openFile(m_plan);
        const int lung = Dvh::tissueNames().indexOf(QStringLiteral("Lung"));
        const int cord = Dvh::tissueNames().indexOf(QStringLiteral("Spinal Cord"));
        dvh.selectStructureTissue(QStringLiteral("Lung"), lung);
        dvh.selectStructureTissue(QStringLiteral("Cord"), cord);
        QCOMPARE(dvh.Tissue(), QStringLiteral("Lung"));
        QCOMPARE(dvh.AlphaBeta(), 5.0);
        QCOMPARE(dvh.TD50(), 24.5);
        QCOMPARE(dvh.VolumeEffect(), 0.87); // Burman 1991, lung
        QVERIFY(dvh.VolumeEffectNote().startsWith(QStringLiteral("Burman 1991: ")));
        QCOMPARE(dvh.Fits().size(), 3); // Burman, Seppenwoolde 2003, Semenenko 2008
        QCOMPARE(dvh.FitRow(), 0);
        // The 30 Gy row is the centre of a bin from 20 to 40 Gy: 40 Gy in 30
        // fractions at alpha/beta 5, EQD2 = 40 (1 + (4/3)/5) / (1 + 2/5).
        QVERIFY(qAbs(dvh.MaxDose() - 40 * (1 + 4.0 / 15) / 1.4) < 1e-9);

        const QVariantList table = dvh.Results();
        QCOMPARE(table.size(), 3);
        QCOMPARE(table.at(0).toMap().value("structure").toString(), QStringLiteral("Lung"));
        QCOMPARE(table.at(2).toMap().value("tissue").toString(), QStringLiteral("Spinal Cord"));
        // Cord at alpha/beta 3: the same physical doses give other EQD2 values.
        QVERIFY(table.at(2).toMap().value("maxDose").toDouble() != dvh.MaxDose());
        // Its rows at 10 and 30 Gy are the centres of bins 0-20 and 20-40 Gy.
        QCOMPARE(table.at(2).toMap().value("maxDosePhysical").toDouble(), 40.0);

        // Choosing the cord shows its row; putting it on the chart beside the lung
        // gives one series per structure, named by structure.
        dvh.SetStructure(QStringLiteral("Cord"));
        QCOMPARE(dvh.Tissue(), QStringLiteral("Spinal Cord"));
        QCOMPARE(dvh.ChartLegend(), (QStringList{"Cord, EQD2", "Cord, physical dose"}));
        dvh.setEvaluated(QStringLiteral("Lung"), true);
        QCOMPARE(dvh.ChartLegend(), (QStringList{"Lung", "Cord"}));
        QCOMPARE(dvh.ChartSeries().size(), 2);
        QCOMPARE(dvh.tissueRow(QStringLiteral("Cord")), cord);
    }

    // The NTCP chart sweeps TD50 at the structure's gEUD and slope: 50 % where
    // TD50 is the gEUD, a falling curve, and nothing without a slope.
    void ntcpChartAgainstTd50()
    {
        Dvh dvh;
        dvh.openFile(m_plan);
        dvh.SetConversionCombo(Dvh::Conversion::PHYSICAL);
        dvh.SetChartCombo(Dvh::ChartKind::NTCP);
        dvh.SetWidth(4000); // a label every Gy or two
        QVERIFY(dvh.ChartData1().isEmpty());
        dvh.setTissueValue(QStringLiteral("VolumeEffect"), 1); // gEUD = mean = 20 Gy
        dvh.setTissueValue(QStringLiteral("Slope"), 0.2);
        dvh.setTissueValue(QStringLiteral("TD50"), 30);
        const int step = dvh.StepSize();
        QVERIFY(step == 1 || step == 2);
        const QList<qreal> series = dvh.ChartData1();
        QCOMPARE(series.size(), (dvh.End() - dvh.Start()) / step + 1);
        QCOMPARE(series.at(0), 100.0);
        QVERIFY(qAbs(series.at(20 / step) - 50.0) < 1e-12);
        for (int i = 1; i < series.size(); ++i)
            QVERIFY(series.at(i) <= series.at(i - 1));
        QVERIFY(std::isfinite(series.last()));
    }

    // A refused file leaves no figure of the file before it.
    void refusedFileLeavesNothingStale()
    {
        Dvh dvh;
        dvh.openFile(m_plan);
        dvh.selectTissue(Dvh::tissueNames().indexOf(QStringLiteral("Lung")));
        QVERIFY(std::isfinite(dvh.Ntcp()));
        const QString bad = m_dir.filePath(QStringLiteral("bad.csv"));
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("structure,dose_gy,volume_percent\nLung,0,100\nLung,-5,50\n");
        file.close();
        dvh.openFile(bad);
        QCOMPARE(dvh.FileError(), QStringLiteral("bad.csv: line 3: negative dose -5 Gy in structure \"Lung\""));
        QCOMPARE(dvh.Structures(), QStringList());
        QCOMPARE(dvh.FileChecksum(), QString());
        for (double figure : {dvh.GEud(), dvh.Ntcp(), dvh.MeanDose(), dvh.MaxDose(), dvh.D2(), dvh.Vx()})
            QVERIFY(std::isnan(figure));
        QCOMPARE(dvh.Results(), QVariantList());
        QVERIFY(dvh.ChartData1().isEmpty());
    }

    // A file in percent of a dose it does not state is refused until the dose
    // of 100 % is typed, then read at it, and follows it: Brainlab rows 0/50/100 %
    // with 100/50/0 % volume are a uniform spread from 0 to the reference, so the
    // maximum is the reference and the mean half of it.
    void percentDosesNeedTheReferenceDose()
    {
        const QString path = m_dir.filePath(QStringLiteral("brainlab.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Dose\tPTV_1\t\n[%] 43.750\t[%] 0.331\t\n0.000\t100.000\t\n50.000\t50.000\t\n100.000\t0.000\t\n");
        file.close();
        Dvh dvh;
        dvh.SetConversionCombo(Dvh::Conversion::PHYSICAL);
        dvh.openFile(path);
        QVERIFY2(dvh.FileError().endsWith(QStringLiteral("the dose of 100 % in Gy is needed")), qPrintable(dvh.FileError()));
        QVERIFY(std::isnan(dvh.MaxDose()));
        dvh.SetReferenceDoseGy(20);
        QCOMPARE(dvh.FileError(), QString());
        QCOMPARE(dvh.Structures(), QStringList{QStringLiteral("PTV_1")});
        QCOMPARE(dvh.MaxDose(), 20.0);
        QCOMPARE(dvh.MeanDose(), 10.0);
        dvh.SetReferenceDoseGy(40);
        QCOMPARE(dvh.MaxDose(), 40.0);
        QCOMPARE(dvh.MeanDose(), 20.0);
        dvh.SetReferenceDoseGy(0);
        QVERIFY(!dvh.FileError().isEmpty());
        QVERIFY(std::isnan(dvh.MaxDose()));
    }

    // Read on another thread (as the window does): until the newest read is
    // delivered the file reads as being read and every figure is n/a, never the
    // figures of the file before; an older read delivered late is dropped.
    void backgroundReadShowsNothingStale()
    {
        const QString other = m_dir.filePath(QStringLiteral("other.csv"));
        QFile file(other);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("structure,dose_gy,volume_percent\nRectum,0,100\nRectum,50,0\n");
        file.close();
        Dvh::setReadsInBackground(true);
        struct Restore { ~Restore() { Dvh::setReadsInBackground(false); } } restore;
        Dvh dvh;
        dvh.SetConversionCombo(Dvh::Conversion::PHYSICAL);
        const auto nothingShown = [&] {
            return dvh.FileReading() && dvh.FileError().startsWith(QStringLiteral("Reading ")) && dvh.Structures().isEmpty()
                   && std::isnan(dvh.MeanDose()) && std::isnan(dvh.MaxDose()) && dvh.Results().isEmpty()
                   && dvh.ChartData1().isEmpty() && dvh.FileChecksum().isEmpty();
        };
        dvh.openFile(m_plan);
        QVERIFY(nothingShown());
        QTRY_VERIFY(!dvh.FileReading());
        QCOMPARE(dvh.FileError(), QString());
        QCOMPARE(dvh.Structures(), (QStringList{"Lung", "PTV", "Cord"}));
        QCOMPARE(dvh.MeanDose(), 20.0); // Lung: half at 10 Gy, half at 30 Gy
        // Another file: nothing of the first meanwhile; a write meanwhile shows nothing either.
        dvh.openFile(other);
        QVERIFY(nothingShown());
        dvh.SetDoseLevel(25);
        QVERIFY(nothingShown());
        QTRY_VERIFY(!dvh.FileReading());
        QCOMPARE(dvh.StructureName(), QStringLiteral("Rectum"));
        QCOMPARE(dvh.MaxDose(), 50.0);
        QCOMPARE(dvh.Vx(), 50.0);
        // Two reads in a row: only the second is shown, however they end.
        dvh.openFile(m_plan);
        dvh.openFile(other);
        QTRY_VERIFY(!dvh.FileReading());
        QCOMPARE(dvh.FileName(), QStringLiteral("other.csv"));
        QCOMPARE(dvh.MaxDose(), 50.0);
        // Gone while reading: the read ends with it, its result dropped.
        auto gone = std::make_unique<Dvh>();
        gone->openFile(m_plan);
        gone.reset();
        QCoreApplication::processEvents();
    }

    // The table and the constraints are computed when read: after any run of
    // writes, read or not in between, they are what a fresh object given the same
    // inputs shows, and each write that changes them says so.
    void tableIsNeverStale()
    {
        Dvh dvh;
        dvh.openFile(m_plan);
        QSignalSpy results(&dvh, &Dvh::ResultsChanged);
        QSignalSpy constraints(&dvh, &Dvh::ConstraintsChanged);
        const int lung = Dvh::tissueNames().indexOf(QStringLiteral("Lung"));
        dvh.selectStructureTissue(QStringLiteral("Cord"), Dvh::tissueNames().indexOf(QStringLiteral("Spinal Cord")));
        const QVariantList before = dvh.Results();
        dvh.SetFractions(20);
        QCOMPARE(results.count(), 2);
        QCOMPARE(constraints.count(), 2);
        dvh.selectTissue(lung);
        dvh.SetDoseLevel(25);
        dvh.selectStructure(2); // the chosen structure: no table input
        QCOMPARE(results.count(), 4);
        dvh.SetConversionCombo(Dvh::Conversion::BED);
        const auto fresh = [&] {
            auto other = std::make_unique<Dvh>();
            other->openFile(m_plan);
            other->SetTissues(dvh.Tissues());
            other->SetFractions(dvh.Fractions());
            other->SetDoseLevel(dvh.DoseLevel());
            other->SetConversionCombo(dvh.ConversionCombo());
            other->SetStructure(dvh.Structure());
            return other;
        };
        const auto expected = fresh();
        QVERIFY(!same(dvh.Results(), before));
        QVERIFY(same(dvh.Results(), expected->Results()));
        QVERIFY(same(dvh.Constraints(), expected->Constraints()));
        QCOMPARE(dvh.ConstraintSummary(), expected->ConstraintSummary());
        QCOMPARE(dvh.ConstraintOverview(), expected->ConstraintOverview());
        // The chosen structure's row is its tiles'.
        const QVariantMap cord = dvh.Results().at(2).toMap();
        QCOMPARE(dvh.StructureName(), QStringLiteral("Cord"));
        QCOMPARE(cord.value("meanDose").toDouble(), dvh.MeanDose());
        QCOMPARE(cord.value("gEud").toDouble(), dvh.GEud());
    }

    // Opening the same file again reads what it holds now, checksum and all.
    void reopenedFileIsReadAgain()
    {
        const QString path = m_dir.filePath(QStringLiteral("again.csv"));
        const auto write = [&](const QByteArray &text) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text);
        };
        write("structure,dose_gy,volume_cc\nCord,0,10\nCord,40,0\n");
        Dvh dvh;
        dvh.openFile(path);
        const QString first = dvh.FileChecksum();
        QCOMPARE(dvh.MaxDose(), dvh::eqd(40, 30, 2, {3, 6, 5}));
        write("structure,dose_gy,volume_cc\nCord,0,10\nCord,50,0\n");
        dvh.openFile(path);
        QVERIFY(dvh.FileChecksum() != first);
        QCOMPARE(dvh.FileChecksum(),
                 QString::fromLatin1(QCryptographicHash::hash("structure,dose_gy,volume_cc\nCord,0,10\nCord,50,0\n",
                                                              QCryptographicHash::Sha256).toHex()));
        QCOMPARE(dvh.MaxDose(), dvh::eqd(50, 30, 2, {3, 6, 5}));
    }

    // The reader's warnings reach the chosen structure's page: a cumulative
    // histogram of the lung that stops at 30 % is the lung's, not the cord's.
    void readerWarningsFollowTheStructure()
    {
        const QString path = m_dir.filePath(QStringLiteral("short.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("structure,dose_gy,volume_percent\nLung,0,100\nLung,40,30\nCord,0,100\nCord,40,0\n");
        file.close();
        Dvh dvh;
        dvh.openFile(path);
        QCOMPARE(dvh.FileError(), QString());
        QCOMPARE(dvh.Warnings().size(), 1);
        QVERIFY2(dvh.Warnings().first().contains(QStringLiteral("does not reach 0")), qPrintable(dvh.Warnings().first()));
        dvh.SetStructure(QStringLiteral("Cord"));
        QCOMPARE(dvh.Warnings(), QStringList());
    }

    // A structure the file lacks is said, not replaced by another.
    void unknownStructureIsNamed()
    {
        Dvh dvh;
        dvh.openFile(m_plan);
        dvh.SetStructure(QStringLiteral("Heart"));
        QCOMPARE(dvh.StructureNote(), QStringLiteral("No structure \"Heart\" in the file (Lung, PTV, Cord)."));
        QVERIFY(std::isnan(dvh.MeanDose()));
    }

private:
    QTemporaryDir m_dir;
    QString m_plan;
};

QTEST_GUILESS_MAIN(TestDvh)
#include "tst_dvh.moc"
