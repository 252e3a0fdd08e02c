// The DVH evaluation in the real window: a planning-system export opened as a
// dropped file is, two structures given their library tissues on the
// structures page, the tiles compared with what quillometry-calc computes
// from the same file and choices, and pictures of every page, the chart and a
// narrow window.

#include "tests/gui/windowtest.h"

#include "core/utils.h"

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

    QQuickItem *control(const char *name) { return item(QString::fromLatin1(name), page()); }

    void choose(const char *name, int index)
    {
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        CalculatorWindow::choose(control(name), index);
    }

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
        QStringList model;
        QVERIFY(QMetaObject::invokeMethod(dvh, "getTissueModel", Q_RETURN_ARG(QStringList, model)));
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
};

QM_WINDOW_TEST_MAIN(DvhWindowTest)

#include "tst_dvhwindow.moc"
