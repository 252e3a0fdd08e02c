// SPDX-License-Identifier: GPL-3.0-or-later
// The DVH computed from an RT Dose grid and an RT Structure Set in the real
// window: the dose alone is refused for want of the contours, the structure
// set opened after it gives the computed histograms, the page says so, and a
// second RT Dose of the plan is summed; the tiles agree with quillometry-calc
// given the same files. Pictures at 1280 x 800 and 800 x 600.

#include "tests/gui/windowtest.h"
#include "tests/support/rtphantom.h"

#include "core/utils.h"
#include "models/dvh/dvh.h"

#include <QQmlContext>

using namespace windowtest;

class DvhGridWindowTest : public QObject, public CalculatorWindow
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_dose, m_second, m_structures;

    QString save(const char *name, const QByteArray &bytes)
    {
        QFile file(m_dir.filePath(QString::fromLatin1(name)));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return file.fileName();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A prostate-like plan: a 2 mm grid with a dose rising along z, a
        // cylinder "PTV" and a sphere "Bladder" partly beyond the grid.
        phantom::Grid g;
        g.nx = g.ny = 41;
        g.nz = 31;
        g.x0 = g.y0 = -40;
        g.z0 = -30;
        g.dx = g.dy = g.dz = 2;
        g.dose = [](double x, double, double z) { return 60 + 0.2 * z - 0.1 * std::abs(x); };
        m_dose = save("RD.dcm", phantom::doseFile(g));
        g.uid = QStringLiteral("1.2.826.0.1.3680043.2.1143.77.5");
        g.dose = [](double, double, double) { return 2.0; };
        m_second = save("RD-boost.dcm", phantom::doseFile(g));
        phantom::Structure ptv{1, QStringLiteral("PTV"), {}, {}};
        phantom::Structure bladder{2, QStringLiteral("Bladder"), {}, {}};
        for (int k = -10; k <= 10; ++k)
            ptv.contours.push_back({2.0 * k, phantom::circle(0, 0, 15)});
        for (int k = -7; k <= 7; ++k)
            bladder.contours.push_back({2.0 * k, phantom::circle(30, 0, std::sqrt(225.0 - 4.0 * k * k))});
        m_structures = save("RS.dcm", phantom::structureSetFile({ptv, bladder}));
        startWindow();
    }

    void cleanup()
    {
        const QStringList messages = MessageLog::take();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase() { m_session.reset(); }

    void computedFromTheGrid()
    {
        QObject *dvh = qvariant_cast<QObject *>(m_view->rootContext()->contextProperty(QStringLiteral("_dvh")));
        QVERIFY(dvh);
        openFromList("text", QStringLiteral("DVH Evaluation"));
        QVERIFY(QMetaObject::invokeMethod(dvh, "openFile", Q_ARG(QString, m_dose)));
        QVERIFY(waitFor([&] { return prop(control("fileError"), "text").toString().contains("RT Structure Set is needed"); }));
        QVERIFY(isShown(control("fileError")));
        shoot(QStringLiteral("dvh-grid-needs-contours"));

        QVERIFY(QMetaObject::invokeMethod(dvh, "openStructureSet", Q_ARG(QString, m_structures)));
        QVERIFY(waitFor([&] { return prop(control("dvhSource"), "text").toString() == "computed from the dose grid"; }));
        QVERIFY(isShown(control("dvhSource")));
        QCOMPARE(dvh->property("Structures").toStringList(), (QStringList{"PTV", "Bladder"}));
        QVERIFY(isShown(control("planNotes")));
        QVERIFY(prop(control("planNotes"), "text").toString().contains("Bladder: "));
        shoot(QStringLiteral("dvh-grid-computed"));

        const QStringList names{"MeanDose", "MaxDose", "D2", "D98"};
        const auto compare = [&](const QStringList &files) {
            const QJsonObject expected = calcResults(
                QStringLiteral(QM_CALC_PATH), QStringLiteral("dvh"),
                {QStringLiteral("File=") + files.join(QLatin1Char(',')), QStringLiteral("StructureSetFile=") + m_structures},
                names);
            QCOMPARE(expected.size(), names.size());
            for (int i = 0; i < names.size(); ++i) {
                const QJsonValue value = expected.value(names.at(i));
                QVERIFY2(value.isDouble(), qPrintable(names.at(i)));
                QCOMPARE(dvh->property(qPrintable(names.at(i))).toDouble(), value.toDouble());
            }
        };
        compare({m_dose});

        QVERIFY(QMetaObject::invokeMethod(dvh, "addFile", Q_ARG(QString, m_second)));
        QVERIFY(waitFor([&] { return prop(control("planNotes"), "text").toString().contains("2 RT Dose files summed"); }));
        compare({m_dose, m_second});

        m_view->resize(800, 600);
        QTest::qWait(200);
        shoot(QStringLiteral("dvh-grid-800x600"));
        m_view->resize(1280, 800);
        QTest::qWait(200);
    }

    // Two RT Dose files and the structure set dropped at once are one plan,
    // read off the window's thread: meanwhile the page says so and no figure
    // of the plan shown before stays; then the tiles equal the tool's.
    void severalFilesDroppedAreOnePlan()
    {
        QObject *dvh = qvariant_cast<QObject *>(m_view->rootContext()->contextProperty(QStringLiteral("_dvh")));
        QVERIFY(dvh);
        openFromList("text", QStringLiteral("DVH Evaluation"));
        QVERIFY(QMetaObject::invokeMethod(dvh, "openFile", Q_ARG(QString, m_dose)));
        QVERIFY(QMetaObject::invokeMethod(dvh, "openStructureSet", Q_ARG(QString, m_structures)));
        QVERIFY(std::isfinite(dvh->property("MeanDose").toDouble()));
        Dvh::setReadsInBackground(true);
        struct Restore { ~Restore() { Dvh::setReadsInBackground(false); } } restore;
        const QVariantList urls{QUrl::fromLocalFile(m_second), QUrl::fromLocalFile(m_structures),
                                QUrl::fromLocalFile(m_dose)};
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("fileDrop")), "openDropped",
                                          Q_ARG(QVariant, QVariant(urls))));
        QVERIFY(dvh->property("FileReading").toBool());
        QVERIFY(std::isnan(dvh->property("MeanDose").toDouble()));
        QVERIFY(dvh->property("Structures").toStringList().isEmpty());
        QVERIFY(prop(control("fileError"), "text").toString().startsWith(QStringLiteral("Reading RD-boost.dcm, RD.dcm")));
        // A case saved now would record the figures of no file: refused until read.
        QObject *cases = m_view->rootContext()->contextProperty(QStringLiteral("_cases")).value<QObject *>();
        QVERIFY(cases);
        const QString casePath = m_dir.filePath(QStringLiteral("plan.qmcase"));
        QString saved;
        QVERIFY(QMetaObject::invokeMethod(cases, "saveTo", Q_RETURN_ARG(QString, saved), Q_ARG(QString, casePath),
                                          Q_ARG(QVariantMap, QVariantMap())));
        QVERIFY2(saved.contains(QStringLiteral("still being read")), qPrintable(saved));
        QVERIFY(!QFile::exists(casePath));
        // The page as it is while reading (no wait: the read would be delivered).
        QVERIFY(screenshot(m_view, m_artifacts, QStringLiteral("dvh-grid-reading")));
        QVERIFY(waitFor([&] { return !dvh->property("FileReading").toBool(); }));
        QCOMPARE(dvh->property("File").toStringList(), (QStringList{m_second, m_dose}));
        QCOMPARE(dvh->property("StructureSetFile").toString(), m_structures);
        QCOMPARE(dvh->property("Structures").toStringList(), (QStringList{"PTV", "Bladder"}));
        QVERIFY(waitFor([&] { return prop(control("planNotes"), "text").toString().contains("2 RT Dose files summed"); }));
        const QStringList names{"MeanDose", "MaxDose", "D2", "D98"};
        const QJsonObject expected = calcResults(
            QStringLiteral(QM_CALC_PATH), QStringLiteral("dvh"),
            {QStringLiteral("File=") + m_second + QLatin1Char(',') + m_dose, QStringLiteral("StructureSetFile=") + m_structures},
            names);
        QCOMPARE(expected.size(), names.size());
        for (const QString &name : names)
            QCOMPARE(dvh->property(qPrintable(name)).toDouble(), expected.value(name).toDouble());
        QVERIFY(QMetaObject::invokeMethod(cases, "saveTo", Q_RETURN_ARG(QString, saved), Q_ARG(QString, casePath),
                                          Q_ARG(QVariantMap, QVariantMap())));
        QVERIFY2(QFile::exists(casePath), qPrintable(saved));
    }
};

QM_WINDOW_TEST_MAIN(DvhGridWindowTest)

#include "tst_dvhgridwindow.moc"
