// SPDX-License-Identifier: GPL-3.0-or-later
// The nine nomograms in the real window: each opened from the catalogue, one
// input changed through its control and the dependent variable chosen where
// there is one, and the tiles and result boxes compared with what
// quillometry-calc computes for the same writes. Pages and charts are saved at
// the default and at a narrow window.

#include "tests/gui/windowtest.h"

#include "core/utils.h"
#include "models/catalogue/registry.h"

#include <QJsonObject>
#include <QQmlContext>

using namespace windowtest;

namespace {

// A tile's or a box's number: medians in whole months, the rest at the
// viewers' precision (tiles) or with two decimals (boxes).
bool isMedian(const QString &property)
{
    return property.startsWith(QLatin1String("MedianSurvival"));
}

QString lowerFirst(QString name)
{
    name[0] = name[0].toLower();
    return name;
}

} // namespace

class VizoWindowTest : public QObject, public CalculatorWindow
{
    Q_OBJECT

private:
    // Clicks the catalogue row with this description and waits for the
    // calculator's viewer and for its page to show `control`.
    void open(const QString &description, const QString &viewerPath, const QString &control)
    {
        openFromList("subText", description);
        QQuickItem *viewer = item(QStringLiteral("viewer"));
        QVERIFY(waitFor([&] {
            return prop(viewer, "source").toString() == viewerPath && page() && findItem(page(), control);
        }));
    }

    void showAll(const QString &name)
    {
        scrollPage(false);
        shoot(name);
        scrollPage(true);
        shoot(name + QStringLiteral("-end"));
        scrollPage(false);
    }

private slots:
    void initTestCase() { startWindow(); }

    void cleanup()
    {
        const QStringList messages = MessageLog::take();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
        m_view->resize(1280, 800);
    }

    void cleanupTestCase() { m_session.reset(); }

    void eachNomogramMatchesTheCalculator_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("opening"); // what the first display writes
        QTest::addColumn<QString>("control");     // a spin box stepped up, or a switch flipped
        QTest::addColumn<QString>("write");
        QTest::addColumn<int>("dep");             // -1: none on the page
        QTest::addColumn<QStringList>("tiles");   // the results the tiles show, in order

        const QStringList chemo{"MedianSurvivalSurgeryAlone", "MedianSurvivalSurgeryChemotherapy",
                                "MedianSurvivalSurgeryChemoradiation"};
        const QStringList radiation{"MedianSurvivalSurgeryAlone", "MedianSurvivalSurgeryRadiation"};
        QTest::newRow("head and neck") << "vizoCondSurvNeck" << "Head & Neck Cancer" << QStringList() << "age"
                                       << "Age=61" << -1 << QStringList{"ConditionalSurvival"};
        QTest::newRow("rectum") << "vizoCondSurvRectum" << "Rectal Cancer" << QStringList() << "monthsSurvived"
                                << "MonthsSurvived=13" << -1 << QStringList{"ConditionalSurvival"};
        QTest::newRow("gallbladder") << "vizoPostCrtGallbladder" << "Gallbladder Cancer" << QStringList() << "age"
                                     << "Age=61" << 0 << chemo;
        QTest::newRow("pancreas") << "vizoPostCrtPancreas" << "Pancreas Cancer" << QStringList()
                                  << "isNodePositive" << "IsNodePositive=false" << 0 << chemo;
        QTest::newRow("bile duct") << "vizoPostRtEhcc" << "Extrahepatic Cholangiocarcinoma" << QStringList()
                                   << "older65" << "Older65=false" << 0
                                   << QStringList{"MedianSurvivalNoTreatment", "MedianSurvivalRadiationAlone",
                                                  "MedianSurvivalSubtotalResectionAlone",
                                                  "MedianSurvivalSubtotalResectionRadiation",
                                                  "MedianSurvivalTotalResectionAlone",
                                                  "MedianSurvivalTotalResectionRadiation"};
        QTest::newRow("lung") << "vizoPostRtNscl" << "Non-Small Cell Lung Cancer" << QStringList() << "age"
                              << "Age=61" << 0 << radiation;
        // It opens at End 80 in months; the page's bound of 60 takes it back.
        QTest::newRow("oral cavity") << "vizoPostRtOral" << "Oral Cavity Squamous Cell Cancer"
                                     << QStringList{"End=60"} << "age" << "Age=61" << 0 << radiation;
        QTest::newRow("esophagus") << "vizoPreCrtEsophagus" << "Esophageal Cancer" << QStringList() << "nodes"
                                   << "Nodes=11" << 0
                                   << QStringList{"MedianSurvivalSurgeryAlone", "MedianSurvivalCrtSurgery",
                                                  "OverallSurvivalSurgeryAlone", "OverallSurvivalCrtSurgery"};
        QTest::newRow("thyroid") << "vizoSpecMortThyroid" << "Differentiated Thyroid Cancer" << QStringList()
                                 << "diameter" << "Diameter=21" << -1 << QStringList{"CauseSpecificMortality"};
    }

    void eachNomogramMatchesTheCalculator()
    {
        QFETCH(QString, object);
        QFETCH(QString, description);
        QFETCH(QStringList, opening);
        QFETCH(QString, control);
        QFETCH(QString, write);
        QFETCH(int, dep);
        QFETCH(QStringList, tiles);
        QObject *model = qvariant_cast<QObject *>(m_view->rootContext()->contextProperty(QLatin1Char('_') + object));
        QVERIFY(model);

        QString viewerPath;
        for (const qm::Registered &entry : qm::registry())
            if (entry.toolName() == object && entry.catalogue)
                viewerPath = entry.catalogue->viewer;
        QVERIFY(!viewerPath.isEmpty());
        open(description, viewerPath, control);
        const QString shot = QStringLiteral("vizo-") + object;
        showAll(shot);

        QStringList writes = opening;
        QQuickItem *input = item(control, page());
        QVERIFY(input);
        reveal(input);
        if (QQuickItem *plus = findItem(input, QStringLiteral("plus")))
            click(m_view, plus);
        else
            click(m_view, item(QStringLiteral("switch"), input));
        const QString property = write.section(QLatin1Char('='), 0, 0);
        QVERIFY(waitFor([&] { return model->property(qPrintable(property)).toString() == write.section('=', 1); }));
        writes << write;
        if (dep >= 0) {
            choose(item(QStringLiteral("dep"), page()), dep);
            writes << QStringLiteral("DepCombo=%1").arg(dep);
        }

        // The arms' tiles show what the chart shows; the results name both.
        QStringList results = tiles;
        if (dep == 0 && isMedian(tiles.first()) && object != QLatin1String("vizoPreCrtEsophagus"))
            for (const QString &median : tiles)
                results << QString(median).replace(QLatin1String("Median"), QLatin1String("Overall"));
        const QJsonObject expected = calcResults(QStringLiteral(QM_CALC_PATH), object, writes, results);
        QCOMPARE(expected.size(), results.size());
        for (int i = 0; i < tiles.size(); ++i) {
            const float value = float(expected.value(tiles.at(i)).toDouble());
            const QString text = isMedian(tiles.at(i)) ? QString::number(double(value), 'f', 0)
                                                       : Utils::setPrecision(value);
            QCOMPARE(prop(item(QStringLiteral("tileNumber%1").arg(i)), "text").toString(), text);
        }
        for (const QString &result : results) {
            const double value = expected.value(result).toDouble();
            QCOMPARE(prop(item(lowerFirst(result), page()), "valueText").toString(),
                     QString::number(value, 'f', isMedian(result) ? 0 : 2));
        }

        // Every page and chart, at the default and a narrow window.
        showAll(shot + QStringLiteral("-changed"));
        m_view->resize(700, 800);
        QTest::qWait(300);
        showAll(shot + QStringLiteral("-narrow"));
    }
};

QM_WINDOW_TEST_MAIN(VizoWindowTest)

#include "tst_vizowindow.moc"
