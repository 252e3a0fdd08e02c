// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/dvh/dvh.h"
#include "models/lql/normalmodel.h"
#include "tests/support/sourcecsv.h"

#include <QtTest>

#include <cmath>

namespace {

// A parotid of 10 cm³ as a differential histogram: 20 % at 10 Gy, 40 % at 25 Gy and
// 40 % at 40 Gy (mean 28 Gy), in 35 fractions.
const char kParotid[] = "# differential\n"
                        "structure,dose_gy,volume_cc\n"
                        "Parotid_L,10,2\nParotid_L,25,4\nParotid_L,40,4\n";

const QString kNoN = QStringLiteral("no published volume-effect parameter for this organ; type n to compute");

} // namespace

// The DVH calculator's tissues take their LKB parameters from the published fits, as
// the shipped table holds them; figures computed by hand from those parameters.
class TestDvhLkb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_plan = m_dir.filePath(QStringLiteral("parotid.csv"));
        QFile file(m_plan);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kParotid);
    }

    // Every library row: Burman's n, m and TD50 from the data file, each later fit of
    // its organ as a further choice, and for an organ without a published n, gEUD and
    // NTCP n/a with the reason. The library's own slope is Burman's wherever he gives one.
    void everyLibraryRowAgainstTheData()
    {
        const auto rows = readSourceCsv("tissues/lkb_parameters.csv");
        QVERIFY(!rows.isEmpty());
        Dvh dvh;
        dvh.openFile(m_plan);
        dvh.SetConversionCombo(Dvh::Conversion::PHYSICAL);
        const QStringList tissues = Dvh::tissueNames();
        NormalModel library;
        for (int row = 1; row < tissues.size(); ++row) {
            const QString organ = tissues.at(row);
            dvh.selectTissue(row);
            QList<QMap<QString, QString>> fits;
            for (const auto &r : rows)
                if (r["organ"] == organ && r["source"].startsWith("Burman"))
                    fits.prepend(r);
                else if (r["organ"] == organ)
                    fits.append(r);
            if (fits.isEmpty() || !fits.first()["source"].startsWith("Burman")) {
                QVERIFY2(fits.isEmpty(), qPrintable(organ)); // every later fit's organ has Burman's too
                QVERIFY2(std::isnan(dvh.VolumeEffect()), qPrintable(organ));
                QVERIFY(std::isnan(dvh.GEud()));
                QVERIFY(std::isnan(dvh.Ntcp()));
                QCOMPARE(dvh.GEudNote(), kNoN);
                QCOMPARE(dvh.Results().at(0).toMap().value("note").toString(), kNoN);
                continue;
            }
            const float libraryM = library.get(row - 1).value("m").toFloat();
            QVERIFY2(libraryM == float(sourceNumber(fits.first(), "m")), qPrintable(organ));
            QCOMPARE(dvh.Fits().size(), fits.size());
            for (int k = 0; k < fits.size(); ++k) {
                dvh.selectFit(k);
                QCOMPARE(dvh.FitRow(), k);
                QVERIFY2(dvh.VolumeEffect() == sourceNumber(fits[k], "n"), qPrintable(organ));
                QVERIFY2(dvh.Slope() == sourceNumber(fits[k], "m"), qPrintable(organ));
                QVERIFY2(dvh.TD50() == sourceNumber(fits[k], "TD50_Gy"), qPrintable(organ));
                QCOMPARE(dvh.FitSource(), fits[k]["source"]);
                QVERIFY(std::isfinite(dvh.GEud()) && std::isfinite(dvh.Ntcp()));
                QCOMPARE(dvh.GEudNote(), QString());
            }
        }
    }

    // gEUD = (sum v_i D_i^(1/n))^n and NTCP = Phi((gEUD - TD50) / (m TD50)), by hand:
    // Burman parotid (n 0.7, m 0.18, TD50 46 Gy), physical dose:
    //   (0.2 10^(1/0.7) + 0.4 25^(1/0.7) + 0.4 40^(1/0.7))^0.7 = 29.0107 Gy,
    //   Phi((29.0107 - 46) / 8.28) = Phi(-2.05185) = 2.0092 %.
    // Dijkema 2010 (n 1, m 0.40, TD50 39.9 Gy): gEUD = mean = 28 Gy,
    //   Phi((28 - 39.9) / 15.96) = Phi(-0.745614) = 22.795 %.
    // In EQD2 at alpha/beta 3, 35 fractions (D (D/35 + 3) / 5, below the transition
    // dose): 6.571429, 18.571429 and 33.142857 Gy, so
    //   Burman: gEUD 23.0353 Gy, NTCP 0.27727 %; Dijkema: gEUD 22 Gy, NTCP 13.1026 %.
    void parotidByHand_data()
    {
        QTest::addColumn<int>("conversion");
        QTest::addColumn<int>("fit");
        QTest::addColumn<double>("gEud");
        QTest::addColumn<double>("ntcp");
        QTest::newRow("Burman, physical") << int(Dvh::Conversion::PHYSICAL) << 0 << 29.0107 << 2.0092;
        QTest::newRow("Dijkema, physical") << int(Dvh::Conversion::PHYSICAL) << 2 << 28.0 << 22.795;
        QTest::newRow("Burman, EQD2") << int(Dvh::Conversion::EQD) << 0 << 23.0353 << 0.27727;
        QTest::newRow("Dijkema, EQD2") << int(Dvh::Conversion::EQD) << 2 << 22.0 << 13.1026;
    }
    void parotidByHand()
    {
        QFETCH(int, conversion);
        QFETCH(int, fit);
        QFETCH(double, gEud);
        QFETCH(double, ntcp);
        Dvh dvh;
        dvh.openFile(m_plan);
        dvh.SetFractions(35);
        dvh.SetConversionCombo(Dvh::Conversion(conversion));
        dvh.selectTissue(Dvh::tissueNames().indexOf(QStringLiteral("Parotid")));
        QCOMPARE(dvh.AlphaBeta(), 3.0);
        // Burman, Eisbruch 1999, Dijkema 2010, Semenenko 2008.
        QVERIFY(dvh.Fits().value(fit).startsWith(fit == 0 ? "Burman 1991" : "Dijkema 2010"));
        dvh.selectFit(fit);
        QVERIFY2(qAbs(dvh.GEud() - gEud) < 5e-4, qPrintable(QString::number(dvh.GEud(), 'g', 8)));
        QVERIFY2(qAbs(dvh.Ntcp() - ntcp) < 5e-4 * ntcp, qPrintable(QString::number(dvh.Ntcp(), 'g', 8)));
        // The table names the fit it used.
        QCOMPARE(dvh.Results().at(0).toMap().value("fit").toString(),
                 fit == 0 ? QString("Burman 1991") : QString("Dijkema 2010"));
    }

    // An organ with no published n still computes with n typed, and says so.
    void typedValuesForAnOrganWithoutFit()
    {
        Dvh dvh;
        dvh.openFile(m_plan);
        dvh.SetConversionCombo(Dvh::Conversion::PHYSICAL);
        dvh.selectTissue(Dvh::tissueNames().indexOf(QStringLiteral("Testicle")));
        QVERIFY(std::isnan(dvh.GEud()));
        QCOMPARE(dvh.TD50(), 10.0); // the library's tolerance dose stays shown
        dvh.setTissueValue(QStringLiteral("VolumeEffect"), 1);
        QCOMPARE(dvh.GEud(), 28.0);
        QVERIFY(std::isfinite(dvh.Ntcp()));
        QCOMPARE(dvh.Tissue(), QStringLiteral("Testicle (typed values)"));
        QCOMPARE(dvh.VolumeEffectNote(), QStringLiteral("TD50, m and n as typed."));
    }

    // Entries that bypass the declarations are never used: no EQD2 from alpha/beta -5,
    // no probability from TD50 "abc", no gEUD 0 from doses that are no number.
    void entriesOutsideTheirDeclarationsAreNotUsed()
    {
        Dvh dvh;
        dvh.openFile(m_plan);
        dvh.SetTissues({QVariantMap{{"structure", "Parotid_L"}, {"tissue", "Custom"}, {"alphaBeta", -5},
                                    {"transitionDose", 6}, {"gammaAlpha", 5}, {"td50", "abc"}, {"m", 0.18},
                                    {"n", 1}}});
        QVERIFY(std::isnan(dvh.AlphaBeta()));
        QVERIFY(std::isnan(dvh.MeanDose())); // EQD2 needs alpha/beta
        QVERIFY(std::isnan(dvh.GEud()));
        QVERIFY(std::isnan(dvh.TD50()));
        QVERIFY(std::isnan(dvh.Ntcp()));
        QCOMPARE(dvh.Results().at(0).toMap().value("meanDosePhysical").toDouble(), 28.0);
        dvh.SetTissues({QVariantMap{{"structure", "Parotid_L"}, {"td50", -10}, {"m", 0.18}, {"n", 1}}});
        QVERIFY(std::isnan(dvh.TD50()));
        QCOMPARE(dvh.GEudNote(), QStringLiteral("TD50 -10 is outside its range"));
    }

private:
    QTemporaryDir m_dir;
    QString m_plan;
};

QTEST_GUILESS_MAIN(TestDvhLkb)
#include "tst_dvhlkb.moc"
