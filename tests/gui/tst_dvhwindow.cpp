// SPDX-License-Identifier: GPL-3.0-or-later
// The DVH evaluation in the real window: a planning-system export opened as a
// dropped file is, two structures given their library tissues on the
// structures page, the tiles compared with what quillometry-calc computes
// from the same file and choices, and pictures of every page, the chart and a
// narrow window.

#include "tests/gui/windowtest.h"

#include "core/declared.h"
#include "core/utils.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlContext>
#include <QStyleHints>
#include <QUrl>

using namespace windowtest;

namespace {

// Two organs of a prostate plan, 78 Gy in cGy, comma decimals and CRLF, as a
// planning system exports them. No patient data.
const char kExport[] =
    "Patient Name         : Phantom, Test\r\n"
    "Plan: Prostate 78 Gy\r\n"
    "Prescribed dose [cGy]: 7800,0\r\n\r\n"
    "Structure: Rectum\r\nVolume [cm\xc2\xb3]: 62,5\r\n\r\n"
    "Dose [cGy]  Relative dose [%]  Ratio of Total Structure Volume [%]\r\n"
    "0 0 100\r\n1000 12,8 95\r\n2000 25,6 80\r\n3000 38,5 62\r\n4000 51,3 45\r\n5000 64,1 33\r\n"
    "6000 76,9 22\r\n7000 89,7 12\r\n7500 96,2 5\r\n7800 100 1\r\n7850 100,6 0\r\n\r\n"
    "Structure: Bladder\r\nVolume [cm\xc2\xb3]: 210\r\n"
    "Dose [cGy]  Relative dose [%]  Ratio of Total Structure Volume [%]\r\n"
    "0 0 100\r\n2000 25,6 60\r\n4000 51,3 35\r\n6000 76,9 20\r\n7000 89,7 10\r\n7800 100 2\r\n7900 101,3 0\r\n";

} // namespace

class DvhWindowTest : public QObject, public CalculatorWindow
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_file;

    // The six tiles against the tool given the same file and choices.
    void compareTiles(const QStringList &writes)
    {
        const QStringList names{"GEud", "Ntcp", "MeanDose", "MaxDose", "D2", "D98"};
        const QJsonObject expected = calcResults(QStringLiteral(QM_CALC_PATH), QStringLiteral("dvh"),
                                                 QStringList{QStringLiteral("File=") + m_file} + writes, names);
        QCOMPARE(expected.size(), names.size());
        for (int i = 0; i < names.size(); ++i) {
            const QJsonValue value = expected.value(names.at(i));
            QVERIFY2(value.isDouble(), qPrintable(names.at(i))); // a figure, not "nan"
            QCOMPARE(prop(item(QStringLiteral("tileNumber%1").arg(i)), "text").toString(),
                     Utils::setPrecision(float(value.toDouble())));
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("prostate.txt"));
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kExport);
        file.close();
        startWindow();
    }

    void cleanup()
    {
        const QStringList messages = MessageLog::take();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase() { m_session.reset(); }

    void evaluateTwoStructures()
    {
        QObject *dvh = qvariant_cast<QObject *>(m_view->rootContext()->contextProperty(QStringLiteral("_dvh")));
        QVERIFY(dvh);
        openFromList("text", QStringLiteral("DVH Evaluation"));
        QQuickItem *chart = item(QStringLiteral("dvhChart"));
        QVERIFY(chart);
        // Nothing opened: every figure reads n/a.
        QCOMPARE(prop(item(QStringLiteral("tileNumber0")), "text").toString(), QStringLiteral("n/a"));
        shoot(QStringLiteral("dvh-file-empty"));

        // What the window's drop area hands on.
        QVERIFY(QMetaObject::invokeMethod(chart, "openDroppedFile", Q_ARG(QVariant, QUrl::fromLocalFile(m_file))));
        QVERIFY(waitFor([&] { return prop(control("fileName"), "valueText").toString() == "prostate.txt"; }));
        QCOMPARE(dvh->property("Structures").toStringList(), (QStringList{"Rectum", "Bladder"}));
        shoot(QStringLiteral("dvh-file"));

        showTab(1);
        const QStringList model = qm::Declared().choices(dvh, QStringLiteral("TissueRow"));
        choose("tissue", model.indexOf(QStringLiteral("Rectum")));
        QVERIFY(waitFor([&] { return dvh->property("Tissue").toString() == "Rectum"; }));
        compareTiles({QStringLiteral("Tissue=Rectum")});
        shoot(QStringLiteral("dvh-structures-rectum"));

        choose("structure", 1);
        QVERIFY(waitFor([&] { return dvh->property("StructureName").toString() == "Bladder"; }));
        choose("tissue", model.indexOf(QStringLiteral("Bladder")));
        QVERIFY(waitFor([&] { return dvh->property("Tissue").toString() == "Bladder"; }));
        compareTiles({QStringLiteral("Structure=Bladder"), QStringLiteral("Tissue=Bladder")});
        scrollPage(true);
        shoot(QStringLiteral("dvh-structures-bladder"));

        // The schedule: 39 fractions typed, as the plan has them.
        showTab(2);
        focusField(control("fractions"));
        typeKeys(QStringLiteral("\b\b39"));
        QTest::keyClick(m_view, Qt::Key_Return);
        QVERIFY(waitFor([&] { return dvh->property("Fractions").toInt() == 39; }));
        compareTiles({QStringLiteral("Structure=Bladder"), QStringLiteral("Tissue=Bladder"),
                      QStringLiteral("Fractions=39")});
        shoot(QStringLiteral("dvh-schedule"));

        // Both structures in the table, each with its own tissue.
        showTab(3);
        const QVariantList rows = dvh->property("Results").toList();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).toMap().value("tissue").toString(), QStringLiteral("Rectum"));
        QCOMPARE(rows.at(1).toMap().value("tissue").toString(), QStringLiteral("Bladder"));
        shoot(QStringLiteral("dvh-results"));

        showTab(2);
        choose("chart", 1);
        QVERIFY(waitFor([&] { return prop(chart, "verticalAxisLabel").toString() == "NTCP (LKB) [%]"; }));
        shoot(QStringLiteral("dvh-ntcp-chart"));

        m_view->resize(700, 800);
        QVERIFY(waitFor([&] { return prop(m_root, "isViewerHidden").toBool(); }));
        showTab(1);
        shoot(QStringLiteral("dvh-narrow"));
        m_view->resize(1280, 800);
        QVERIFY(waitFor([&] { return !prop(m_root, "isViewerHidden").toBool(); }));
    }

    // The constraints table of the results page against the tool: the plan at
    // 2 Gy per fraction, the rectum's published constraints each with its plan value,
    // limit and result as quillometry-calc gives them.
    void constraintsTableEqualsTheTool()
    {
        QObject *dvh = qvariant_cast<QObject *>(m_view->rootContext()->contextProperty(QStringLiteral("_dvh")));
        QVERIFY(dvh);
        dvh->setProperty("Fractions", 39);
        dvh->setProperty("PrescriptionDose", 78);
        QVERIFY(QMetaObject::invokeMethod(dvh, "selectStructure", Q_ARG(int, 0)));
        showTab(3);
        // The structures' tissues as the window holds them (their alpha/beta converts).
        const QString tissues = QString::fromUtf8(
            QJsonDocument::fromVariant(dvh->property("Tissues")).toJson(QJsonDocument::Compact));
        const QJsonObject tool = calcResults(QStringLiteral(QM_CALC_PATH), QStringLiteral("dvh"),
                                             {QStringLiteral("File=") + m_file, QStringLiteral("Fractions=39"),
                                              QStringLiteral("PrescriptionDose=78"),
                                              QStringLiteral("Tissues=") + tissues},
                                             {QStringLiteral("Constraints")});
        const QJsonArray rows = tool.value(QStringLiteral("Constraints")).toArray();
        QVERIFY(!rows.isEmpty());
        QVERIFY(waitFor([&] { return item(QStringLiteral("constraint%1").arg(rows.size() - 1), page()); }));
        for (int i = 0; i < rows.size(); ++i) {
            const QJsonObject row = rows.at(i).toObject();
            QQuickItem *block = item(QStringLiteral("constraint%1").arg(i), page());
            QVERIFY(block);
            QCOMPARE(prop(item(QStringLiteral("constraintStatus"), block), "value").toString(),
                     row.value(QStringLiteral("status")).toString());
            // A risk point is neither passed nor failed, in the tool too.
            if (row.value(QStringLiteral("status")).toString() == QLatin1String("risk point"))
                QVERIFY(row.value(QStringLiteral("passed")).isNull());
            else if (row.value(QStringLiteral("status")).toString() != QLatin1String("n/a"))
                QVERIFY(row.value(QStringLiteral("passed")).isBool());
        }
        // The rectum's QUANTEC V50Gy < 50 % at 2 Gy per fraction: stated for the plan.
        bool v50 = false;
        for (const QJsonValue &v : rows)
            if (v.toObject().value(QStringLiteral("id")).toString() == QLatin1String("Q59")) {
                v50 = true;
                QCOMPARE(v.toObject().value(QStringLiteral("conversion")).toString(), QString());
                // 45 % at 40 Gy, 33 % at 50 Gy on the export: V50 = 33 %.
                QVERIFY(qAbs(v.toObject().value(QStringLiteral("value")).toDouble() - 33) < 1e-9);
            }
        QVERIFY(v50);
        shoot(QStringLiteral("dvh-constraints"));
    }

    // Forty structures: the list and the pages at 1280 x 800 and 800 x 600, several
    // structures on the chart, two of one name both chosen.
    void fortyStructures()
    {
        QObject *dvh = qvariant_cast<QObject *>(m_view->rootContext()->contextProperty(QStringLiteral("_dvh")));
        QVERIFY(dvh);
        QByteArray csv = "structure,dose_gy,volume_cc\n";
        for (int i = 0; i < 40; ++i) {
            const QByteArray name = i == 39 ? QByteArray("Cord")
                                  : i == 20 ? QByteArray("PTV_70_High_Risk_Primary_And_Nodes_Expanded_5mm_Ring")
                                            : "Structure_" + QByteArray::number(i);
            csv += name + ",0,10\n" + name + "," + QByteArray::number(20 + i) + ",0\n";
        }
        const QString path = m_dir.filePath(QStringLiteral("forty.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(csv);
        file.close();
        QVERIFY(QMetaObject::invokeMethod(dvh, "openFile", Q_ARG(QString, path)));
        QVERIFY(waitFor([&] { return dvh->property("Structures").toStringList().size() == 40; }));
        for (const QSize &size : {QSize(1280, 800), QSize(800, 600)}) {
            m_view->resize(size);
            QTest::qWait(200);
            showTab(1);
            const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
            QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
            CalculatorWindow::choose(control("structure"), 20, QStringLiteral("dvh-forty-list") + suffix);
            // The open list stayed inside the window and the box holds the long name.
            QQuickItem *box = control("structure");
            QVERIFY(box->mapToScene(QPointF(box->width(), 0)).x() <= m_view->width());
            QCOMPARE(dvh->property("StructureName").toString(),
                     QStringLiteral("PTV_70_High_Risk_Primary_And_Nodes_Expanded_5mm_Ring"));
            shoot(QStringLiteral("dvh-forty-structures") + suffix);
            showTab(2);
            shoot(QStringLiteral("dvh-forty-schedule") + suffix);
            showTab(3);
            shoot(QStringLiteral("dvh-forty-results") + suffix);
        }
        m_view->resize(1280, 800);
        dvh->setProperty("ChartCombo", 0);
        for (int i : {0, 1, 2})
            QVERIFY(QMetaObject::invokeMethod(dvh, "setEvaluated",
                                              Q_ARG(QString, QStringLiteral("Structure_%1").arg(i)), Q_ARG(bool, true)));
        QVERIFY(waitFor([&] { return dvh->property("ChartLegend").toStringList().size() == 4; }));
        showTab(3);
        shoot(QStringLiteral("dvh-forty-chart"));
    }
};

QM_WINDOW_TEST_MAIN(DvhWindowTest)

#include "tst_dvhwindow.moc"
