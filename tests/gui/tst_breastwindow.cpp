// SPDX-License-Identifier: GPL-3.0-or-later
// The two breast calculators in the real window: opened from the catalogue,
// inputs changed through the controls, the result boxes and tiles compared
// with what quillometry-calc computes for the same writes, and pictures of
// both pages and of the chart against every independent variable, at the
// default size and in a narrow window.

#include "tests/gui/windowtest.h"

#include "core/utils.h"

#include <QPointer>
#include <QQmlContext>
#include <QQuickView>
#include <QStyleHints>

#include <memory>

using namespace windowtest;

// Each of the two tests opens its own calculator from the catalogue, works through it and closes
// it, so neither needs the other's state. Within a test the order matters: shootCharts leaves the
// last variable selected, and the writes handed to compareWithCalc must name that variable along
// with every later change. fibrosis keeps one growing list of writes for this, adding to it after
// each group of edits. shootNarrow comes last and restores the window's size before the calculator
// is closed.
class BreastWindowTest : public QObject, public CalculatorWindow
{
    Q_OBJECT

private:
    // The button is looked up inside its spin box, because the same button name occurs in several
    // of them. One call is one click, hence one step of the value.
    void step(const char *spinBox, const char *button) { clickControl(item(QString::fromLatin1(button), control(spinBox))); }
    // Toggles whatever state the switch is in, so the caller has to know the starting state and
    // check the result.
    void flip(const char *switchBox) { clickControl(item(QStringLiteral("switch"), control(switchBox))); }

    // The page's boxes (two decimals) and the strip's tiles (adaptive
    // decimals) against quillometry-calc given the same writes.
    void compareWithCalc(const char *object, const QStringList &writes)
    {
        const QJsonObject expected = calcResults(QStringLiteral(QM_CALC_PATH), QString::fromLatin1(object), writes,
                                                 {QStringLiteral("RiskBoost"), QStringLiteral("RiskNoBoost")});
        // Without both answers a missing one would be read as a risk of 0.
        QCOMPARE(expected.size(), 2);
        const double boost = expected.value(QStringLiteral("RiskBoost")).toDouble();
        const double noBoost = expected.value(QStringLiteral("RiskNoBoost")).toDouble();
        QCOMPARE(prop(control("riskBoost"), "valueText").toString(), QString::number(boost, 'f', 2));
        QCOMPARE(prop(control("riskNoBoost"), "valueText").toString(), QString::number(noBoost, 'f', 2));
        // The tiles format a float, so the tool's double is narrowed first to round in the same
        // way.
        QCOMPARE(prop(item(QStringLiteral("tileNumber0")), "text").toString(), Utils::setPrecision(float(boost)));
        QCOMPARE(prop(item(QStringLiteral("tileNumber1")), "text").toString(), Utils::setPrecision(float(noBoost)));
    }

    // One picture of the chart against each entry of the variable list.
    void shootCharts(const QString &prefix, const QStringList &entries, QObject *model, const QString &chartName)
    {
        QQuickItem *chart = item(chartName);
        for (int i = 0; i < entries.size(); ++i) {
            // The rows are visited in order and the last stays selected: electron energy for
            // fibrosis, tumor diameter for relapse.
            choose("indep", i);
            QCOMPARE(prop(chart, "horizontalAxisLabel").toString(), entries.at(i));
            // The labels belong to the chart and the series to the model; the picture has to wait
            // until both have the same length.
            QVERIFY(waitFor([&] {
                return model->property("ChartData1").value<QList<qreal>>().size()
                    == prop(chart, "labels").toStringList().size();
            }));
            // The model must know the drawn width of the canvas, because fibrosis later hands that
            // width to the tool to obtain the same series.
            QCOMPARE(model->property("Width").toFloat(), float(item(QStringLiteral("chartCanvas"), chart)->width()));
            shoot(prefix + QStringLiteral("-chart%1").arg(i));
        }
    }

    // The page from its top and its end, and collapsed to show the chart.
    void shootNarrow(const QString &prefix)
    {
        m_view->resize(700, 800);
        // The narrow layout is reached when the viewer is reported hidden, so nothing is scrolled
        // or pictured before that.
        QVERIFY(waitFor([&] { return prop(m_root, "isViewerHidden").toBool(); }));
        scrollPage(false);
        shoot(prefix + QStringLiteral("-narrow"));
        scrollPage(true);
        shoot(prefix + QStringLiteral("-narrow-end"));
        click(m_view, item(QStringLiteral("collapseButton")));
        QVERIFY(waitFor([&] { return prop(m_root, "isCollapsed").toBool(); }));
        shoot(prefix + QStringLiteral("-narrow-chart"));
        // The same button expands the page again. The wait covers the "collapsing" flag too, so
        // that the window is not resized in the middle of the change.
        click(m_view, item(QStringLiteral("collapseButton")));
        QVERIFY(waitFor([&] { return !prop(m_root, "isCollapsed").toBool() && !prop(m_root, "collapsing").toBool(); }));
        m_view->resize(1280, 800);
        QVERIFY(waitFor([&] { return !prop(m_root, "isViewerHidden").toBool(); }));
        scrollPage(false);
    }

private slots:
    void initTestCase()
    {
        startWindow();
    }

    void cleanup()
    {
        // Runs after each test, so a message logged by the window counts against the calculator
        // that was open.
        const QStringList messages = MessageLog::take();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase() { m_session.reset(); }

    void fibrosis()
    {
        QObject *model = published(QStringLiteral("_breastFibrosis"));
        QVERIFY(model);
        openTitled(QStringLiteral("Breast Fibrosis Risk"), QStringLiteral("breastFibrosisChart"));
        shoot(QStringLiteral("breast-fibrosis"));
        scrollPage(true);
        shoot(QStringLiteral("breast-fibrosis-end"));
        shootCharts(QStringLiteral("breast-fibrosis"),
                    {QStringLiteral("Age [y]"), QStringLiteral("Maximum dose [Gy]"), QStringLiteral("Electron beam [MeV]")},
                    model, QStringLiteral("breastFibrosisChart"));
        // Every other input still has its default on both sides, so only the variable left
        // selected by shootCharts has to be written.
        QStringList writes{QStringLiteral("IndepCombo=ELECTRON_BEAM")};
        compareWithCalc("breastFibrosis", writes);

        step("age", "plus");
        // One click must take the age from 60 to 61. Each edit is waited for before the next, so a
        // failure points to the control that caused it.
        QVERIFY(waitFor([&] { return model->property("Age").toInt() == 61; }));
        flip("haematoma");
        QVERIFY(waitFor([&] { return !model->property("Haematoma").toBool(); }));
        flip("oedema");
        QVERIFY(waitFor([&] { return !model->property("Oedema").toBool(); }));
        // Less than 5 points of risk from the boost: outside the model's validity.
        QCOMPARE(prop(control("riskBoost"), "caption").toString(), QStringLiteral("With boost [%] (invalid)"));
        QVERIFY(prop(item(QStringLiteral("tileCaption0")), "text").toString().endsWith(QStringLiteral(" (invalid)")));
        reveal(control("riskBoost"));
        shoot(QStringLiteral("breast-fibrosis-invalid"));
        choose("menopause", 0);
        // Tamoxifen is not offered for the premenopausal choice in row 0.
        QVERIFY(!control("tamoxifen")->isVisible());
        choose("radiationQuality", 1);
        // The entry is plain text, shown as written (no markup to decode).
        QCOMPARE(prop(item(QStringLiteral("currentText"), control("radiationQuality")), "text").toString(),
                 QStringLiteral("X-ray < 6MV"));
        QCOMPARE(prop(item(QStringLiteral("currentText"), control("radiationQuality")), "textFormat").toInt(),
                 int(Qt::PlainText));
        step("electronBeam", "plus");
        // A step of 0.01 ends on 8.01, which a float cannot hold exactly, hence the fuzzy
        // comparison; the maximum dose below goes from 50 to 49.99 likewise.
        QVERIFY(waitFor([&] { return qFuzzyCompare(model->property("ElectronBeam").toFloat(), 8.01f); }));
        step("maxDose", "minus");
        QVERIFY(waitFor([&] { return qFuzzyCompare(model->property("MaxDose").toFloat(), 49.99f); }));
        // Repeats for the tool, by enumerator name, what was done above with clicks and list rows:
        // menopause row 0 is PREMENOPAUSE and radiation quality row 1 is XRAY_LESS_6MV.
        writes << QStringLiteral("Age=61") << QStringLiteral("Haematoma=false") << QStringLiteral("Oedema=false") << QStringLiteral("MenopauseCombo=PREMENOPAUSE")
               << QStringLiteral("RadiationQualityCombo=XRAY_LESS_6MV") << QStringLiteral("ElectronBeam=8.01")
               << QStringLiteral("MaxDose=49.99");
        compareWithCalc("breastFibrosis", writes);
        shoot(QStringLiteral("breast-fibrosis-edited"));

        // An x-ray boost takes the electron energy off the list and the chart
        // back to age; an unknown maximum dose leaves age alone.
        choose("boostType", 1);
        QVERIFY(!control("electronBeam")->isVisible());
        // Electron energy was the selected variable, so removing it from the list must also move
        // the selection, here to row 0, age.
        QVERIFY(waitFor([&] { return model->property("IndepCombo").toInt() == 0; }));
        QCOMPARE(prop(control("indep"), "model").toStringList(),
                 QStringList({QStringLiteral("Age [y]"), QStringLiteral("Maximum dose [Gy]")}));
        flip("maxDoseKnown");
        QVERIFY(waitFor([&] { return !model->property("MaxDoseKnown").toBool(); }));
        QVERIFY(!control("maxDose")->isVisible());
        // Hiding the maximum dose removes its entry too, which leaves age as the only variable.
        QVERIFY(waitFor([&] { return prop(control("indep"), "model").toStringList().size() == 1; }));
        QCOMPARE(prop(item(QStringLiteral("breastFibrosisChart")), "horizontalAxisLabel").toString(), QStringLiteral("Age [y]"));
        // The list follows the sequence of edits in the window, so IndepCombo=AGE stands after the
        // earlier ELECTRON_BEAM.
        writes << QStringLiteral("BoostTypeCombo=XRAY") << QStringLiteral("IndepCombo=AGE")
               << QStringLiteral("MaxDoseKnown=false");
        compareWithCalc("breastFibrosis", writes);
        // The boost makes enough difference again with these inputs, so the caption has to lose
        // its "(invalid)" mark.
        QCOMPARE(prop(control("riskBoost"), "caption").toString(), QStringLiteral("With boost [%]"));
        // The chart's series are the calc tool's for the same writes and width.
        const QJsonObject series = calcResults(
            QStringLiteral(QM_CALC_PATH), QStringLiteral("breastFibrosis"),
            QStringList(writes) << QStringLiteral("Width=") + QString::number(model->property("Width").toDouble(), 'g', 9),
            {QStringLiteral("ChartData1"), QStringLiteral("ChartData2")});
        for (const char *name : {"ChartData1", "ChartData2"}) {
            QList<qreal> expected;
            // The JSON array is turned into the list type of the model's property, element by
            // element, so the two can be compared directly.
            for (const QVariant &v : series.value(QString::fromLatin1(name)).toVariant().toList())
                expected << v.toDouble();
            // Two empty lists would compare equal, so the tool must have returned points.
            QVERIFY(!expected.isEmpty());
            QCOMPARE(model->property(name).value<QList<qreal>>(), expected);
        }
        shoot(QStringLiteral("breast-fibrosis-xray"));
        shootNarrow(QStringLiteral("breast-fibrosis"));
        // Back to the catalogue, from which relapse opens its own calculator.
        closeOpen();
    }

    void relapse()
    {
        QObject *model = published(QStringLiteral("_breastRelapse"));
        QVERIFY(model);
        openTitled(QStringLiteral("Ipsilateral Breast Relapse"), QStringLiteral("breastRelapseChart"));
        // The chart starts where the range field does: at the model's own 0.
        QCOMPARE(prop(item(QStringLiteral("field"), control("start")), "text").toString(), QStringLiteral("0"));
        QCOMPARE(model->property("Start").toInt(), 0);
        shoot(QStringLiteral("breast-relapse"));
        shootCharts(QStringLiteral("breast-relapse"), {QStringLiteral("Age [y]"), QStringLiteral("Tumor diameter [mm]")},
                    model, QStringLiteral("breastRelapseChart"));

        step("age", "minus");
        QVERIFY(waitFor([&] { return model->property("Age").toInt() == 53; }));
        step("diameter", "plus");
        // 16 is held exactly by a float, so plain equality is enough here.
        QVERIFY(waitFor([&] { return model->property("Diameter").toFloat() == 16.f; }));
        flip("dcis");
        QVERIFY(waitFor([&] { return model->property("Dcis").toBool(); }));
        flip("chemotherapy");
        QVERIFY(waitFor([&] { return model->property("Chemotherapy").toBool(); }));
        // Row 1 of the grade list corresponds to HIGH in the writes below.
        choose("grade", 1);
        compareWithCalc("breastRelapse", {QStringLiteral("Start=4"), QStringLiteral("IndepCombo=DIAMETER"),
                                          QStringLiteral("Age=53"), QStringLiteral("Diameter=16"),
                                          QStringLiteral("Dcis=true"), QStringLiteral("Chemotherapy=true"),
                                          QStringLiteral("GradeCombo=HIGH")});
        shoot(QStringLiteral("breast-relapse-edited"));
        scrollPage(true);
        shoot(QStringLiteral("breast-relapse-end"));
        shootNarrow(QStringLiteral("breast-relapse"));
        closeOpen();
    }
};

// As the class with Q_OBJECT lives in this source file, its moc output is included right after the
// main macro.
QM_WINDOW_TEST_MAIN(BreastWindowTest)

#include "tst_breastwindow.moc"
