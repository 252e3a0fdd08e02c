// SPDX-License-Identifier: GPL-3.0-or-later
// The LQ-L calculator in the real window: opened from the catalogue, its four
// pages walked, inputs changed through the controls, and every tile and result
// box compared with what quillometry-calc computes for the same writes.

#include "tests/gui/windowtest.h"

#include "core/utils.h"
#include "models/lql/formulas.h"
#include "models/lql/normalmodel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickView>

#include <memory>

using namespace windowtest;

namespace {

// A float as the calculator reads it back: the shortest text of its value.
QString floatText(float value)
{
    // Nine significant digits are enough for any float to survive the trip through text: 5.01f
    // becomes 5.01000023, which reads back as the same float.
    return QString::number(double(value), 'g', 9);
}

// What a LabelBox shows for a number with `decimals` fixed decimals.
QString fixed(double value, int decimals)
{
    // Trailing zeros stay, as the comparisons are between texts: 37.6 with two decimals gives
    // 37.60.
    return QString::number(value, 'f', decimals);
}

} // namespace

// Drives one window through the LQ-L page and keeps a parallel list of writes that should have the
// same effect. Inputs change through the controls, the list goes to the calculator, and the texts
// shown are compared with its answers. The functions run in the order they are declared and build
// on each other: the page must be opened first, the charts expect the organ chosen by the inputs
// test, and the last function expects the chart left by the last table row. Running one of them
// alone therefore starts from a different state.
class LqlWindowTest : public QObject, public CalculatorWindow
{
    Q_OBJECT

private:
    // The model behind the page, borrowed from the QML context and not owned here. The tests only
    // read its properties, so a changed value proves that the control reached the model.
    QObject *m_lql = nullptr;
    // The writes the user's actions amount to, in order, as calc arguments.
    QStringList m_writes;

    QQuickItem *viewer() { return item(QStringLiteral("viewer")); }

    // Runs the calculator on the recorded writes and reads the named results.
    QJsonObject calc(const QStringList &names)
    {
        // Passes the whole list so far, so the results belong to the inputs at the time of the
        // call. An input changed in the window but not recorded makes the two disagree.
        return calcResults(QStringLiteral(QM_CALC_PATH), QStringLiteral("lql"), m_writes, names);
    }

    // Reads the number of a result box by default; plain labels are read by passing "text" or
    // "caption".
    QString shown(const QString &name, const char *property = "valueText")
    {
        return prop(item(name), property).toString();
    }

private slots:
    void initTestCase()
    {
        startWindow();
        // The cast gives null when the context has no such object. Failing here makes Qt Test skip
        // the test functions, which would otherwise use the null pointer.
        m_lql = qvariant_cast<QObject *>(m_view->rootContext()->contextProperty(QStringLiteral("_lql")));
        QVERIFY(m_lql);
        // The course starts on the same day for the window and the calculator.
        m_writes << QStringLiteral("StartDate=") + m_lql->property("StartDate").toDate().toString(Qt::ISODate);
    }

    void cleanup()
    {
        // Runs after each test function and each data row, so a logged message is charged to the
        // row that caused it.
        const QStringList messages = MessageLog::take();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase() { m_session.reset(); }

    void opensFromTheCatalogue()
    {
        QQuickItem *list = item(QStringLiteral("pageList"));
        // The row index is of use only once the list holds the whole catalogue.
        QVERIFY(waitFor([&] { return prop(list, "count").toInt() == calculatorCount(); }));
        const int lql = catalogueIndex(QStringLiteral("Lql/LqlViewer"));
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, lql), Q_ARG(int, 2 /* Contain */));
        QQuickItem *row = nullptr;
        // The assignment inside the condition is intended: it ends the wait when the row exists
        // and keeps the pointer for the click below.
        QVERIFY(waitFor([&] { return (row = findItem(list, QStringLiteral("pageRow%1").arg(lql))); }));
        QCOMPARE(prop(row, "text").toString(), QStringLiteral("Dose Fractionation"));
        click(m_view, row);
        QQuickItem *stack = item(QStringLiteral("pageStack"));
        // Depth 2 means the calculator lies on top of the catalogue; not busy means the transition
        // is over and items have stopped moving.
        QVERIFY(waitFor([&] { return prop(stack, "depth").toInt() == 2 && !prop(stack, "busy").toBool(); }));
        QVERIFY(findItem(page(), QStringLiteral("dosePerFraction")));
        // The page can be there before its chart and tabs are, so both are awaited before the body
        // is used.
        QVERIFY(waitFor([&] { return prop(viewer(), "body").value<QObject *>() && prop(viewer(), "tabs").value<QObject *>(); }));
        QCOMPARE(prop(viewer(), "body").value<QObject *>()->objectName(), QStringLiteral("lqlChart"));
    }

    // Each row names a tab and one control on it, whose being shown proves that the tab was really
    // switched.
    void walksEveryPage_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("control");
        QTest::newRow("dose") << 0 << "dose" << "dosePerFraction";
        QTest::newRow("normal") << 1 << "normal" << "organ";
        QTest::newRow("tumor") << 2 << "tumor" << "site";
        QTest::newRow("results") << 3 << "results" << "dependent";
    }

    void walksEveryPage()
    {
        QFETCH(int, tab);
        QFETCH(QString, name);
        QFETCH(QString, control);
        showTab(tab);
        QVERIFY(isShown(findItem(page(), control)));
        shoot(QStringLiteral("lql-") + name);
        // Takes a second picture from the bottom of the page, then scrolls back so that the next
        // row starts at the top.
        scrollPage(true);
        shoot(QStringLiteral("lql-") + name + QStringLiteral("-end"));
        scrollPage(false);
    }

    // Opens the folding panels and equations of three tabs for screenshots. The checks are the
    // waits for the opened state; what the panels look like is left to the pictures.
    void panelsOpen()
    {
        auto openPanel = [&](const char *name) {
            QQuickItem *panel = item(QString::fromLatin1(name), page());
            reveal(panel);
            // Relies on the header being the panel's first child; putting another item before it
            // would send the click elsewhere.
            click(m_view, panel->childItems().first()); // the header
            QVERIFY(waitFor([&] { return prop(panel, "state").toString() == QStringLiteral("opened"); }));
            // The state reads opened while the panel is still growing, so the wait goes 50 ms past
            // the animation.
            QTest::qWait(450); // the panel grows for 400 ms
        };
        // Here the item clicked and the item that opens are different: the click goes near the
        // title's right edge, and the equation panel named by the second argument is watched.
        auto openEquation = [&](const char *title, const char *equation) {
            QQuickItem *heading = item(QString::fromLatin1(title), page());
            reveal(heading);
            clickAt(m_view, heading->mapToScene(QPointF(heading->width() - 18, heading->height() / 2)).toPoint());
            QQuickItem *panel = item(QString::fromLatin1(equation), page());
            QVERIFY(waitFor([&] { return prop(panel, "state").toString() == QStringLiteral("opened"); }));
            QTest::qWait(350);
            // Scrolled to only after it has grown, when its final height is known.
            reveal(panel);
        };

        showTab(0);
        openEquation("prescriptionTitle", "lqlEquation");
        scrollPage(false);
        shoot(QStringLiteral("lql-dose-equation"));
        scrollPage(true);
        shoot(QStringLiteral("lql-dose-equation-end"));
        openPanel("equieffectivePanel");
        scrollPage(true);
        shoot(QStringLiteral("lql-dose-equieffective"));

        showTab(1);
        openPanel("ntcpPanel");
        scrollPage(true);
        shoot(QStringLiteral("lql-normal-ntcp"));

        showTab(3);
        openEquation("isodoseTitle", "isodoseEquation");
        shoot(QStringLiteral("lql-results-isodose"));
        openEquation("ntcpTitle", "ntcpEquation");
        shoot(QStringLiteral("lql-results-ntcp"));
        scrollPage(false);
    }

    // Makes two changes through the controls, a dose step and a choice of organ, records the
    // matching writes, then compares the tiles, the results page and the endpoint BED with the
    // calculator. An added change needs its write recorded before the next calc call.
    void inputsThroughTheControlsMatchTheCalculator()
    {
        // One step up on the dose per fraction.
        showTab(0);
        QQuickItem *dose = item(QStringLiteral("dosePerFraction"), page());
        reveal(dose);
        click(m_view, item(QStringLiteral("plus"), dose));
        // The fuzzy comparison of floats allows about one part in 100000, here 0.00005, so a
        // neighbouring 5.00 or 5.02 does not pass.
        QVERIFY(waitFor([&] { return qFuzzyCompare(m_lql->property("DosePerFraction").toFloat(), 5.01f); }));
        m_writes << QStringLiteral("DosePerFraction=5.01");

        // The spinal cord as organ at risk: the library row, in the page's order.
        showTab(1);
        // Used both as the index in the list and as the row of the library. If the order changes,
        // the check of the name below fails before any numbers are compared.
        const int cord = 31;
        choose(item(QStringLiteral("organ"), page()), cord, QStringLiteral("lql-organ-list"));
        QCOMPARE(m_lql->property("Normal").toString(), QStringLiteral("Spinal Cord"));
        NormalModel library;
        // Read straight from the library, not from the window, so the expected values do not
        // depend on what the page did with the choice.
        const QVariantMap row = library.get(cord);
        // A key the row lacks yields "0", not an error, so a misspelt key shows up only as
        // differing results further down.
        auto field = [&](const char *key) { return floatText(row.value(QString::fromLatin1(key)).toFloat()); };
        // Spells out what choosing the organ has to set. NormGammaAlpha is written as a fixed 5,
        // while the tolerance doses, slope and times come from the row.
        m_writes << QStringLiteral("NormCombo=%1").arg(cord) << QStringLiteral("Normal=Spinal Cord")
                 << QStringLiteral("NtcpEndPoint=") + row.value(QStringLiteral("endpoint")).toString()
                 << QStringLiteral("NormAlphaBeta=") + field("ab")
                 << QStringLiteral("NormTransitionDosePerFraction=") + field("dt")
                 << QStringLiteral("NormGammaAlpha=5") << QStringLiteral("NormRepairHalfTime=") + field("t12")
                 << QStringLiteral("IsodoseEndpointRisk=") + row.value(QStringLiteral("endpointRisk")).toString()
                 << QStringLiteral("IsodoseEndpointDosePerFraction=") + field("endpointDosePerFraction")
                 << QStringLiteral("IsodoseEndpointFractions=") + field("endpointFractions")
                 << QStringLiteral("NormTD5_1=") + field("td5_1") << QStringLiteral("NormTD5_2=") + field("td5_2")
                 << QStringLiteral("NormTD5_3=") + field("td5_3") << QStringLiteral("NormTD50_1=") + field("td50_1")
                 << QStringLiteral("NormTD50_2=") + field("td50_2") << QStringLiteral("NormTD50_3=") + field("td50_3")
                 << QStringLiteral("NormSlope=") + field("m")
                 << QStringLiteral("NormPotentialDoublingTime=") + field("tp")
                 << QStringLiteral("NormKickOffTime=") + field("tk")
                 << QStringLiteral("NormDoseRecoveredPerDay=") + field("dprol");
        shoot(QStringLiteral("lql-normal-spinal-cord"));

        const QJsonObject expected = calc({QStringLiteral("NormBed"), QStringLiteral("TumBed"), QStringLiteral("NormEQD"),
                                           QStringLiteral("TumEQD"), QStringLiteral("IsodoseResult"),
                                           QStringLiteral("IsodoseResultDosePerFraction"),
                                           QStringLiteral("IsodoseResultFractions"), QStringLiteral("NtcpTD5"),
                                           QStringLiteral("NtcpTD50"), QStringLiteral("IsodoseEndpointNormBed")});
        // A missing result would read as 0 below, so the count of the ten names asked for is
        // checked first.
        QCOMPARE(expected.size(), 10);
        auto value = [&](const char *key) { return expected.value(QString::fromLatin1(key)).toDouble(); };

        // The tiles.
        const QStringList tiles{Utils::setPrecision(float(value("NormBed"))), Utils::setPrecision(float(value("TumBed"))),
                                Utils::setPrecision(float(value("NormEQD"))), Utils::setPrecision(float(value("TumEQD"))),
                                Utils::setPrecision(float(double(5.01f) * 5)), Utils::setPrecision(5.01f),
                                QStringLiteral("5")};
        // The order follows tileNumber0 to tileNumber6: four BED and EQD figures, then total dose,
        // dose per fraction and fractions. The total is 5.01 x 5 = 25.05, worked out from the
        // float value and formatted by the shared helper.
        for (int i = 0; i < tiles.size(); ++i)
            QCOMPARE(shown(QStringLiteral("tileNumber%1").arg(i), "text"), tiles.at(i));

        // The results page.
        showTab(3);
        QCOMPARE(shown(QStringLiteral("normBed")), fixed(value("NormBed"), 2));
        QCOMPARE(shown(QStringLiteral("tumBed")), fixed(value("TumBed"), 2));
        QCOMPARE(shown(QStringLiteral("normEQD")), fixed(value("NormEQD"), 2));
        QCOMPARE(shown(QStringLiteral("tumEQD")), fixed(value("TumEQD"), 2));
        // The plain LQ figures of both schedules, as the tool gives them; the
        // prescription's by the textbook formula too (5 x 5.01 Gy, alpha/beta
        // 10 for the tumour: 25.05 (1 + 0.501) = 37.60, EQD2 37.60 / 1.2 = 31.33).
        const QStringList plain{QStringLiteral("NormBedLq"), QStringLiteral("NormEqd2Lq"), QStringLiteral("TumBedLq"),
                                QStringLiteral("TumEqd2Lq"), QStringLiteral("NormBedLq2"), QStringLiteral("NormEqd2Lq2"),
                                QStringLiteral("TumBedLq2"), QStringLiteral("TumEqd2Lq2")};
        // No write was added since the first call, so these figures belong to the same inputs.
        const QJsonObject plainExpected = calc(plain);
        for (const QString &name : plain) {
            QString objectName = name;
            // The item's name is the result's name with a small first letter: NormBedLq is shown
            // by normBedLq.
            objectName[0] = objectName.at(0).toLower();
            QCOMPARE(shown(objectName), fixed(plainExpected.value(name).toDouble(), 2));
        }
        // Fixed texts, so an error that the window and the calculator had in common would still be
        // noticed.
        QCOMPARE(shown(QStringLiteral("tumBedLq")), QStringLiteral("37.60"));
        QCOMPARE(shown(QStringLiteral("tumEqd2Lq")), QStringLiteral("31.33"));
        reveal(item(QStringLiteral("tumEqd2Lq2")));
        shoot(QStringLiteral("lql-results-plain-lq"));
        QCOMPARE(shown(QStringLiteral("isodoseResult")), fixed(value("IsodoseResult"), 2));
        // Kept as rounded text because the two checks that follow work from the rounded number.
        const QString perFraction = fixed(value("IsodoseResultDosePerFraction"), 2);
        // The warning depends on the rounded dose: 2.996 becomes 3.00 and gets the suffix, while
        // 2.994 becomes 2.99 and does not.
        QCOMPARE(shown(QStringLiteral("isodoseDosePerFraction")),
                 perFraction + (perFraction.toDouble() >= 3 ? QStringLiteral(" (too large)") : QString()));
        QCOMPARE(shown(QStringLiteral("isodoseFractions")), fixed(value("IsodoseResultFractions"), 0));
        // The rounded dose times the unrounded fractions: 1.234 Gy and 20.4 fractions give 1.23 x
        // 20.4 = 25.09, where the unrounded dose would give 25.17.
        QCOMPARE(shown(QStringLiteral("isodoseTotalDose")),
                 fixed(perFraction.toDouble() * value("IsodoseResultFractions"), 2));
        QCOMPARE(shown(QStringLiteral("isodoseEndpoint")), QStringLiteral("<3% Myelopathy"));
        // Four decimals here, unlike the two of the dose boxes.
        QCOMPARE(shown(QStringLiteral("ntcpTD5")), fixed(value("NtcpTD5"), 4));
        QCOMPARE(shown(QStringLiteral("ntcpTD50")), fixed(value("NtcpTD50"), 4));
        QCOMPARE(shown(QStringLiteral("ntcpEndpoint")), QStringLiteral("Myelitis and Necrosis"));
        shoot(QStringLiteral("lql-results-spinal-cord"));

        // The model in use and the time factor, in the model's words, on the
        // results page and in the tissue tiles' captions; the TD5/5 figure says
        // what it is.
        const QJsonObject words = calc({QStringLiteral("ModelInUse"), QStringLiteral("NormRepopulationNote"),
                                        QStringLiteral("TumRepopulationNote"), QStringLiteral("NormRepopulationMark"),
                                        QStringLiteral("TumRepopulationMark")});
        auto word = [&](const char *key) { return words.value(QString::fromLatin1(key)).toString(); };
        // Checked against a fixed beginning first, since an empty answer would match an empty
        // label in the next comparison.
        QVERIFY(word("ModelInUse").startsWith(QStringLiteral("LQ")));
        QCOMPARE(shown(QStringLiteral("modelInUse"), "text"), word("ModelInUse"));
        QCOMPARE(shown(QStringLiteral("repopulationNotes"), "text"),
                 QStringLiteral("Prescription BED, Spinal Cord (OAR): ") + word("NormRepopulationNote")
                     + QStringLiteral("<br>Prescription BED, Standard Tumor: ") + word("TumRepopulationNote"));
        QVERIFY(word("TumRepopulationNote").startsWith(QStringLiteral("no repopulation term"))); // 7 days, Tk 21
        // The normal tissue tiles. With a mark the caption ends in a comma and the mark; without
        // one it ends at the bracket closing the unit.
        for (int tile : {0, 2})
            QVERIFY(shown(QStringLiteral("tileCaption%1").arg(tile), "text").endsWith(
                word("NormRepopulationMark").isEmpty() ? QStringLiteral("</font>]")
                                                       : QStringLiteral(", ") + word("NormRepopulationMark")));
        // The tumour tiles end at the unit, which fits the note above saying that no repopulation
        // term applies.
        for (int tile : {1, 3})
            QVERIFY(shown(QStringLiteral("tileCaption%1").arg(tile), "text").endsWith(QStringLiteral("</font>]")));
        QVERIFY(shown(QStringLiteral("ntcpTD5"), "caption").startsWith(QStringLiteral("Probit at TD")));
        QVERIFY(shown(QStringLiteral("ntcpTD5Note"), "text").contains(QStringLiteral("reads 50 % at an EUD equal to")));

        // The organ page's endpoint BED.
        showTab(1);
        // Compared last because the box is on another tab; the value was computed with the first
        // set of results.
        QCOMPARE(shown(QStringLiteral("endpointBed")), fixed(value("IsodoseEndpointNormBed"), 2));
    }

    // Tiles that do not fit one row wrap onto the next: at 800 px every tile
    // is inside the window; wide enough for all, one row and the filler takes
    // the rest of it.
    void tileStripWrapsToShowEveryTile()
    {
        QQuickItem *strip = item(QStringLiteral("tileStrip"));
        QQuickItem *filler = item(QStringLiteral("tileFiller"));
        // Looks the tiles up and maps them afresh on each call, so it can be polled while the
        // strip is being laid out again.
        const auto everyTileInside = [&] {
            for (int i = 0; i < 7; ++i) {
                QQuickItem *tile = item(QStringLiteral("tile%1").arg(i));
                const QRectF box = tile->mapRectToScene(QRectF(0, 0, tile->width(), tile->height()));
                // Half a pixel is allowed on the right for fractional layout: in a window of 800
                // px an edge at 800.3 passes and one at 801 does not.
                if (!tile->isVisible() || box.right() > m_view->width() + 0.5 || box.left() < 0)
                    return false;
            }
            return true;
        };
        m_view->resize(800, 600);
        // One and a half tile heights separates one row from two: with tiles of 60 px the limit is
        // 90, between 60 and 120.
        QVERIFY(waitFor([&] { return strip->height() > item(QStringLiteral("tile0"))->height() * 1.5; }));
        // Polled too, as the strip may reach its height before the tiles reach their places.
        QVERIFY(waitFor(everyTileInside));
        shoot(QStringLiteral("lql-narrow"));
        m_view->resize(1900, 800);
        // The filler must have a width as well, otherwise the row would merely fit without leaving
        // space to fill.
        QVERIFY(waitFor([&] { return strip->height() < item(QStringLiteral("tile0"))->height() * 1.5 && filler->width() > 0; }));
        QVERIFY(everyTileInside());
        // The filler's right edge has to meet the strip's, so no gap is left at the end of the
        // row.
        QCOMPARE(filler->x() + filler->width(), strip->width());
        shoot(QStringLiteral("lql-wide"));
        // Gives the charts that follow a window of known size; a failed check above returns before
        // this line.
        m_view->resize(1280, 800);
    }

    // For each choice of the dependent variable: how many curves, whether they are filled, the
    // axis title and the end of the range. The dose and BED charts have two plain curves up to 50,
    // the two probability charts three filled ones up to 150.
    void chartForEachDependentVariable_data()
    {
        QTest::addColumn<int>("dep");
        QTest::addColumn<int>("series");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QString>("vertical");
        QTest::addColumn<int>("end");
        QTest::newRow("0 equieffective dose per fraction") << 0 << 2 << false << "Dose per Fraction [Gy]" << 50;
        QTest::newRow("1 constant dose per fraction") << 1 << 2 << false << "Biologically Effective Dose (BED) [Gy]" << 50;
        QTest::newRow("2 constant total dose") << 2 << 2 << false << "Biologically Effective Dose (BED) [Gy]" << 50;
        // The endpoint in this title and the next belongs to the spinal cord, so these rows hold
        // only after the inputs test has chosen that organ.
        QTest::newRow("3 TD5/5") << 3 << 3 << true
                                 << "LKB Probit at TD<font size='2'>5/5</font> (50% at EUD = TD<font size='2'>5/5</font>), "
                                    "Myelitis and Necrosis [%]"
                                 << 150;
        QTest::newRow("4 TD50/5") << 4 << 3 << true
                                  << "50% Incidence of Myelitis and Necrosis within 5 Years [%]" << 150;
    }

    // Follows one choice from the list to the model and on to the chart: first the model's index
    // and range, then the chart's curves and labels, then the size of the data itself.
    void chartForEachDependentVariable()
    {
        QFETCH(int, dep);
        QFETCH(int, series);
        QFETCH(bool, filled);
        QFETCH(QString, vertical);
        QFETCH(int, end);
        showTab(3);
        QQuickItem *combo = item(QStringLiteral("dependent"), page());
        // The wanted entry may already be the current one, and then there is nothing to choose.
        if (prop(combo, "currentIndex").toInt() != dep)
            choose(combo, dep);
        QCOMPARE(m_lql->property("DepCombo").toInt(), dep);
        QCOMPARE(m_lql->property("Start").toInt(), 1);
        QCOMPARE(m_lql->property("End").toInt(), end);

        QQuickItem *chart = item(QStringLiteral("lqlChart"));
        QCOMPARE(prop(chart, "numberOfDatasets").toInt(), series);
        QCOMPARE(prop(chart, "solid").toBool(), filled);
        QCOMPARE(prop(chart, "verticalAxisLabel").toString(), vertical);
        // One legend entry for each curve, or a curve would go unnamed.
        QCOMPARE(prop(chart, "legend").toStringList().size(), series);
        QQuickItem *canvas = item(QStringLiteral("chartCanvas"), chart);
        // The model has to know the width of the canvas that draws its data. Both sides are
        // compared as float, the type the property is read in.
        QCOMPARE(m_lql->property("Width").toFloat(), float(canvas->width()));
        const int labels = prop(chart, "labels").toStringList().size();
        // Without this, an empty chart with no labels and no data would satisfy the comparison
        // that follows.
        QVERIFY(labels > 1);
        // One value for each label, so that points and axis positions stay in step.
        QCOMPARE(m_lql->property("ChartData1").value<QList<qreal>>().size(), labels);
        // Brings the list back into view so that the picture shows which choice made the chart.
        reveal(combo);
        shoot(QStringLiteral("lql-chart-dep%1").arg(dep));
    }

    // An organ of low tolerance: its probabilities rise within the first
    // doses, under the legend's corner.
    void lowToleranceChart()
    {
        showTab(1);
        // As with the spinal cord, the row number is confirmed by the name on the next line.
        choose(item(QStringLiteral("organ"), page()), 34);
        QCOMPARE(m_lql->property("Normal").toString(), QStringLiteral("Testicle"));
        showTab(3);
        // Nothing is chosen here: 4 is left from the last row of the chart table, and changing the
        // organ must not reset it.
        QCOMPARE(m_lql->property("DepCombo").toInt(), 4);
        QQuickItem *chart = item(QStringLiteral("lqlChart"));
        // The title has to follow the new organ's endpoint although the kind of chart stayed the
        // same.
        QCOMPARE(prop(chart, "verticalAxisLabel").toString(), QStringLiteral("50% Incidence of Sterility within 5 Years [%]"));
        shoot(QStringLiteral("lql-chart-dep4-testicle"));
    }
};

QM_WINDOW_TEST_MAIN(LqlWindowTest)

#include "tst_lql.moc"
