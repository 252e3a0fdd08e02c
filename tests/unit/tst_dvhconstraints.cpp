// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/dvh/dvh.h"
#include "models/dvh/evaluation.h"

#include <QtTest>

#include <cmath>

Q_DECLARE_METATYPE(dvh::Cumulative)

namespace {

const dvh::Constraint *row(const char *id)
{
    for (const dvh::Constraint &c : dvh::constraintTable())
        if (c.id == QLatin1String(id))
            return &c;
    return nullptr;
}

// A cord of 10 cm³ whose volume falls linearly from 0 Gy to `top`: the hottest
// v cm³ receive at least top (1 - v / 10).
dvh::Cumulative cord(double top)
{
    return {{0, 10}, {top, 0}};
}

} // namespace

// Published constraints against histograms built to just meet them, just fail them,
// and to be converted to another fractionation; every expected figure by hand.
class TestDvhConstraints : public QObject
{
    Q_OBJECT

private slots:
    void constraintsByHand_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<dvh::Cumulative>("points");
        QTest::addColumn<double>("totalCc");
        QTest::addColumn<int>("fractions");
        QTest::addColumn<double>("dosePerFraction");
        QTest::addColumn<double>("alphaBeta");
        QTest::addColumn<bool>("convert");
        QTest::addColumn<bool>("applies");
        QTest::addColumn<double>("limit");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("passed"); // 1, 0, -1 none
        QTest::addColumn<QString>("status");

        // TG-101 cord, 5 fractions, D0.035cc < 30 Gy; D0.035cc = top (1 - 0.0035).
        QTest::newRow("T021 5 fx just met") << "T021" << cord(30.1) << 10.0 << 5 << 6.0 << 2.0 << true << true
                                            << 30.0 << 29.99465 << 1 << "within 5 %";
        QTest::newRow("T021 5 fx just failed") << "T021" << cord(30.2) << 10.0 << 5 << 6.0 << 2.0 << true << true
                                               << 30.0 << 30.0943 << 0 << "failed";
        // In 20 fractions at alpha/beta 2: BED 30 (1 + 30/10) = 120 = D (1 + D/40),
        // D = 20 (sqrt(13) - 1) = 52.111026 Gy.
        QTest::newRow("T021 to 20 fx met") << "T021" << cord(52.29) << 10.0 << 20 << 3.0 << 2.0 << true << true
                                           << 52.111026 << 52.106985 << 1 << "within 5 %";
        QTest::newRow("T021 to 20 fx failed") << "T021" << cord(52.3) << 10.0 << 20 << 3.0 << 2.0 << true << true
                                              << 52.111026 << 52.11695 << 0 << "failed";
        QTest::newRow("T021 own fractionation only") << "T021" << cord(52.3) << 10.0 << 20 << 3.0 << 2.0 << false
                                                     << false << 30.0 << 52.11695 << -1 << "";
        // HyTEC cord, 1 fraction, Dmax <= 12.4-14 Gy: 13 Gy lies within the range.
        QTest::newRow("H01 within the range") << "H01" << cord(13) << 10.0 << 1 << 13.0 << 2.0 << true << true << 12.4
                                              << 13.0 << 0 << "within the published range";
        QTest::newRow("H01 at the limit") << "H01" << cord(12.4) << 10.0 << 1 << 13.0 << 2.0 << true << true << 12.4
                                          << 12.4 << 1 << "within 5 %";
        // QUANTEC cord Dmax = 50 Gy -> 0.2 %: a risk point, neither passed nor failed.
        QTest::newRow("Q13 risk point") << "Q13" << cord(50) << 10.0 << 25 << 2.0 << 2.0 << true << true << 50.0
                                        << 50.0 << -1 << "risk point";
        // QUANTEC lung V20Gy <= 30 %, conventional, a 30-fraction 2 Gy plan: stated for it.
        QTest::newRow("Q28 met at the limit")
            << "Q28" << dvh::Cumulative{{0, 1000}, {20, 300}, {40, 0}} << 1000.0 << 30 << 2.0 << 3.0 << true << true
            << 30.0 << 30.0 << 1 << "within 5 %";
        QTest::newRow("Q28 failed") << "Q28" << dvh::Cumulative{{0, 1000}, {20, 301}, {40, 0}} << 1000.0 << 30 << 2.0
                                    << 3.0 << true << true << 30.0 << 30.1 << 0 << "failed";
        // The same in 20 fractions of 2.75 Gy at alpha/beta 3: 20 Gy in 2 Gy fractions is
        // BED 20 (1 + 2/3) = 33.3333 = D (1 + D/60), D = 30 (sqrt(1 + 4 33.3333/60) - 1)
        // = 23.851648 Gy; V23.85 on 350 cc at 20 Gy, 200 cc at 30 Gy:
        // 350 - 3.851648 / 10 * 150 = 292.2253 cc of 1000, 29.22253 %.
        QTest::newRow("Q28 converted, met")
            << "Q28" << dvh::Cumulative{{0, 1000}, {20, 350}, {30, 200}, {40, 0}} << 1000.0 << 20 << 2.75 << 3.0
            << true << true << 30.0 << 29.22253 << 1 << "within 5 %";
        // 300 cc at 20 Gy, 100 cc at 30 Gy: 300 - 3.851648 / 10 * 200 = 222.967 cc, 22.29670 %.
        QTest::newRow("Q28 converted, well met")
            << "Q28" << dvh::Cumulative{{0, 1000}, {20, 300}, {30, 100}, {40, 0}} << 1000.0 << 20 << 2.75 << 3.0
            << true << true << 30.0 << 22.29670 << 1 << "passed";
        // TG-101 lung, 1 fraction, D(all but 1500cc) < 7 Gy: of 3000 cm³ falling
        // linearly to `top`, the hottest 1500 cm³ receive at least top / 2.
        QTest::newRow("T140 met") << "T140" << dvh::Cumulative{{0, 3000}, {13.9, 0}} << 3000.0 << 1 << 20.0 << 3.0
                                  << true << true << 7.0 << 6.95 << 1 << "within 5 %";
        QTest::newRow("T140 failed") << "T140" << dvh::Cumulative{{0, 3000}, {14.1, 0}} << 3000.0 << 1 << 20.0
                                     << 3.0 << true << true << 7.0 << 7.05 << 0 << "failed";
        QTest::newRow("T140 too small a lung") << "T140" << dvh::Cumulative{{0, 1200}, {14.1, 0}} << 1200.0 << 1
                                               << 20.0 << 3.0 << true << true << 7.0 << qQNaN() << -1 << "n/a";
    }
    void constraintsByHand()
    {
        QFETCH(QString, id);
        QFETCH(dvh::Cumulative, points);
        QFETCH(double, totalCc);
        QFETCH(int, fractions);
        QFETCH(double, dosePerFraction);
        QFETCH(double, alphaBeta);
        QFETCH(bool, convert);
        QFETCH(bool, applies);
        QFETCH(double, limit);
        QFETCH(double, value);
        QFETCH(int, passed);
        QFETCH(QString, status);
        const dvh::Constraint *c = row(id.toLatin1().constData());
        QVERIFY(c);
        dvh::PlanFractionation plan;
        plan.fractions = fractions;
        plan.dosePerFraction = dosePerFraction;
        plan.alphaBeta = alphaBeta;
        plan.convert = convert;
        const dvh::ConstraintResult r =
            dvh::evaluateConstraint(*c, points, dvh::binsFromCumulative(points), totalCc, plan);
        QCOMPARE(r.applies, applies);
        if (!applies)
            return;
        const double checked = c->metric.startsWith('V') ? r.doseLevel : r.limit;
        if (c->metric.startsWith('V'))
            QVERIFY2(qAbs(r.limit - limit) < 1e-9, qPrintable(QString::number(r.limit, 'g', 10)));
        else
            QVERIFY2(qAbs(checked - limit) < 1e-5, qPrintable(QString::number(checked, 'g', 10)));
        if (std::isnan(value)) {
            QVERIFY(std::isnan(r.value));
            QVERIFY(!r.reason.isEmpty());
        } else {
            QVERIFY2(qAbs(r.value - value) < 1e-5, qPrintable(QString::number(r.value, 'g', 10)));
            QVERIFY(qAbs(r.margin - (r.limit - r.value)) < 1e-12);
        }
        QCOMPARE(r.passed, passed);
        QCOMPARE(r.status, status);
    }

    // The conversion is said in words, with the figures it used.
    void conversionInWords()
    {
        dvh::PlanFractionation plan;
        plan.fractions = 20;
        plan.dosePerFraction = 3;
        plan.alphaBeta = 2;
        const dvh::ConstraintResult r = dvh::evaluateConstraint(*row("H03"), cord(20), {}, 10, plan);
        // 25.3 Gy in 5 fractions at alpha/beta 2: BED 25.3 (1 + 25.3/10) = 89.309,
        // D (1 + D/40) = 89.309 gives D = 20 (sqrt(1 + 89.309/10) - 1) = 43.0282 Gy.
        QCOMPARE(r.conversion,
                 QStringLiteral("HyTEC 2021 5-fraction Dmax 25.3 Gy -> 20-fraction equivalent 43.03 Gy at alpha/beta 2"));
        const dvh::ConstraintResult v = dvh::evaluateConstraint(
            *row("Q28"), dvh::Cumulative{{0, 1000}, {40, 0}}, {}, 1000, {20, 2.75, 3, true});
        QCOMPARE(v.conversion, QStringLiteral("QUANTEC 2010 conventional (2 Gy/fraction) V20Gy -> 20-fraction "
                                              "equivalent V23.85Gy at alpha/beta 3"));
    }

    void organsProposedFromNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("organ");
        QTest::newRow("Cord") << "Cord" << "SpinalCord";
        QTest::newRow("SpinalCord") << "SpinalCord" << "SpinalCord";
        QTest::newRow("SC") << "SC" << "SpinalCord";
        QTest::newRow("spinal cord") << "spinal cord" << "SpinalCord";
        QTest::newRow("Lt Parotid") << "Lt Parotid" << "Parotid_L";
        QTest::newRow("Parotid_R") << "Parotid_R" << "Parotid_R";
        QTest::newRow("Lungs") << "Lung Total" << "Lungs";
        QTest::newRow("Oesophagus") << "Oesophagus" << "Esophagus";
        QTest::newRow("Femoral head R") << "Femoral Head R" << "Femur_Head_R";
        QTest::newRow("PTV") << "PTV_70" << "";
        QTest::newRow("a side alone") << "Parotid" << "";
    }
    void organsProposedFromNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, organ);
        QCOMPARE(dvh::proposedOrgan(name, dvh::constraintOrgans()), organ);
    }

    // Through the calculator: an "SC" of 10 cm³ in a 5 x 7 Gy plan gets the cord's
    // constraints, each once, passed or failed, failed first in the summary; a chosen
    // organ replaces the proposed one.
    void planThroughTheCalculator()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sbrt.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A text export. Cord: 10 cm³ falling linearly to 30.2 Gy (D0.035cc 30.0943 Gy:
        // T021 fails); two structures of one name both kept.
        const char *const block = "Dose [cGy]  Relative dose [%]  Ratio of Total Structure Volume [%]\n";
        file.write(QByteArray("Patient Name         : Phantom, Test\nPlan: SBRT\nPrescribed dose [cGy]: 3500\n\n")
                   + "Structure: SC\nVolume [cm\xc2\xb3]: 10\n\n" + block + "0 0 100\n3020 86.3 0\n\n"
                   + "Structure: PTV\nVolume [cm\xc2\xb3]: 20\n\n" + block + "0 0 100\n3600 102.9 0\n\n"
                   + "Structure: PTV\nVolume [cm\xc2\xb3]: 5\n\n" + block + "0 0 100\n3000 85.7 0\n");
        file.close();
        Dvh dvh;
        dvh.openFile(path);
        QCOMPARE(dvh.FileError(), QString());
        QCOMPARE(dvh.Structures(), (QStringList{"SC", "PTV", "PTV (2)"}));
        dvh.selectStructure(2);
        QCOMPARE(dvh.StructureName(), QStringLiteral("PTV (2)"));
        QCOMPARE(dvh.MaxDose(), dvh::eqd(30, 30, 2, {3, 6, 5}));
        dvh.selectStructure(0);
        dvh.SetFractions(5);
        dvh.SetPrescriptionDose(35);
        dvh.SetConstraintCombo(Dvh::ConstraintMode::OWN);
        QCOMPARE(dvh.Organ(), QStringLiteral("SpinalCord"));
        QStringList ids;
        QVariantMap t021;
        for (const QVariant &v : dvh.Constraints()) {
            const QVariantMap c = v.toMap();
            QCOMPARE(c.value("structure").toString(), QStringLiteral("SC"));
            ids << c.value("id").toString();
            if (c.value("id") == "T021")
                t021 = c;
        }
        // The 5-fraction rows of TG-101 and HyTEC for the cord, in table order.
        QCOMPARE(ids, (QStringList{"T018", "T021", "T024", "T027", "H03"}));
        QCOMPARE(t021.value("passed").toBool(), false);
        QVERIFY(qAbs(t021.value("value").toDouble() - 30.0943) < 1e-9);
        QVERIFY(qAbs(t021.value("margin").toDouble() + 0.0943) < 1e-9);
        QVERIFY(dvh.ConstraintSummary().first().startsWith(QStringLiteral("SC T")));
        QVERIFY(dvh.ConstraintSummary().first().endsWith(QStringLiteral("failed")));
        QVERIFY(dvh.ConstraintOverview().startsWith(QStringLiteral("Dose constraints: failed SC T")));
        QVERIFY(dvh.ConstraintOverview().contains(QStringLiteral("SC T021 (D0.035cc < 30 Gy)")));
        QVERIFY(!dvh.ChartMarks().isEmpty());
        // Converted, the conventional and other fractionations join.
        dvh.SetConstraintCombo(Dvh::ConstraintMode::CONVERTED);
        QVERIFY(dvh.Constraints().size() > ids.size());
        // An organ chosen: the cord's rows go, the brainstem's come.
        dvh.selectOrgan(Dvh::organNames().indexOf(QStringLiteral("Brainstem")));
        QCOMPARE(dvh.Organ(), QStringLiteral("Brainstem"));
        QCOMPARE(dvh.OrganNote(), QString());
        for (const QVariant &v : dvh.Constraints())
            QCOMPARE(v.toMap().value("organ").toString(), QStringLiteral("Brainstem"));
        dvh.selectOrgan(0);
        QCOMPARE(dvh.Constraints(), QVariantList());
    }
};

QTEST_GUILESS_MAIN(TestDvhConstraints)
#include "tst_dvhconstraints.moc"
