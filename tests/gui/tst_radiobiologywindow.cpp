// SPDX-License-Identifier: GPL-3.0-or-later
// Re-irradiation and treatment gaps in the real window: opened from the
// catalogue, inputs changed through the controls and a library choice, the
// result boxes and tiles compared with what quillometry-calc computes for the
// same writes, and pictures of both pages, at the default size and narrow.

#include "tests/gui/windowtest.h"

#include "core/utils.h"

#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickView>
#include <QStyleHints>

using namespace windowtest;

// Drives one real window through two calculators and checks what it shows against a separate
// calculation tool. One window session serves the whole run: it starts before the first test and
// is released after the last. The first two tests compare the tiles with the starting values,
// change inputs through the controls, wait for the model to follow, then compare again with the
// same changes given to the tool. The last test sets values on a third calculator's model and
// follows its two links, checking that the values arrive in the target models. Each test closes
// what it opened, and a message logged on the way fails it.
class RadiobiologyWindowTest : public QObject, public CalculatorWindow
{
    Q_OBJECT

private:
    // The button is looked up inside the named spin box, because several spin boxes on a page have
    // a button of the same name.
    void step(const char *spinBox, const char *button)
    {
        clickControl(item(QString::fromLatin1(button), control(spinBox)));
    }

    // The tiles (adaptive decimals) against quillometry-calc given the same writes.
    void compareTiles(const char *object, const QStringList &writes, const QStringList &results)
    {
        const QJsonObject expected = calcResults(QStringLiteral(QM_CALC_PATH), QString::fromLatin1(object), writes,
                                                 results);
        // A result the tool did not return would read as 0 below, so the number of results is
        // checked first.
        QCOMPARE(expected.size(), results.size());
        // Tile i is matched with name i of the list, so the list has to follow the order of the
        // tiles on the page.
        for (int i = 0; i < results.size(); ++i) {
            const double value = expected.value(results.at(i)).toDouble();
            // A count is shown as it is.
            const QString shown = results.at(i) == QLatin1String("ExtraFractions") ? QString::number(int(value))
                                                                                   : Utils::setPrecision(float(value));
            QCOMPARE(prop(item(QStringLiteral("tileNumber%1").arg(i)), "text").toString(), shown);
        }
    }

    void shootNarrow(const QString &prefix)
    {
        m_view->resize(800, 600);
        scrollPage(false);
        shoot(prefix + QStringLiteral("-800x600"));
        scrollPage(true);
        shoot(prefix + QStringLiteral("-800x600-end"));
        // Back to the usual size and the top of the page, since the window is shared with the
        // tests that follow.
        m_view->resize(1280, 800);
        scrollPage(false);
    }

private slots:
    void initTestCase() { startWindow(); }

    void cleanup()
    {
        const QStringList messages = MessageLog::take();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase() { m_session.reset(); }

    void reirradiation()
    {
        QObject *model = published(QStringLiteral("_reirradiation"));
        QVERIFY(model);
        openTitled(QStringLiteral("Re-irradiation"), QStringLiteral("reirradiationChart"));
        shoot(QStringLiteral("reirradiation"));
        const QStringList tiles{QStringLiteral("CumulativeBed"), QStringLiteral("CumulativeEqd2"),
                                QStringLiteral("CumulativeEqd2Recovered"), QStringLiteral("RemainingEqd2"),
                                QStringLiteral("LimitEqd2InUse")};
        // With no writes the tool answers for its own starting values, so this has to come before
        // any control is touched.
        compareTiles("reirradiation", {}, tiles);

        // A third course and a larger second one, from the controls.
        step("courses", "plus");
        QVERIFY(waitFor([&] { return model->property("Courses").toInt() == 3; }));
        QVERIFY(control("course3")->isVisible());
        step("dosePerFraction2", "plus");
        // Compared with a tolerance, since 3.01 has no exact float form and a stepped value may
        // differ in the last bits; the 1 below is exact.
        QVERIFY(waitFor([&] { return qFuzzyCompare(model->property("DosePerFraction2").toFloat(), 3.01f); }));
        step("recovery", "plus");
        QVERIFY(waitFor([&] { return model->property("RecoveryPercent").toFloat() == 1.f; }));
        QStringList writes{QStringLiteral("Courses=3"), QStringLiteral("DosePerFraction2=3.01"),
                           QStringLiteral("RecoveryPercent=1")};
        // The tool gets every change made so far, not just the latest, which is why the list grows
        // along with the page.
        compareTiles("reirradiation", writes, tiles);
        QCOMPARE(prop(control("bed1"), "valueText").toString(),
                 QString::number(model->property("Bed1").toDouble(), 'f', 2));
        shoot(QStringLiteral("reirradiation-edited"));

        // Another organ from the library: no cord rule, a typed limit.
        choose("organ", 18);
        // The choice is made by position, so entry 18 has to stay Lung; a reordered library makes
        // this wait fail.
        QVERIFY(waitFor([&] { return model->property("Organ").toString() == QStringLiteral("Lung"); }));
        writes << QStringLiteral("Organ=Lung");
        compareTiles("reirradiation", writes, tiles);
        scrollPage(true);
        shoot(QStringLiteral("reirradiation-courses-end"));
        // Needs the calculator still open, so it comes before closeOpen.
        shootNarrow(QStringLiteral("reirradiation"));
        closeOpen();
    }

    void treatmentGaps()
    {
        QObject *model = published(QStringLiteral("_treatmentGaps"));
        QVERIFY(model);
        openTitled(QStringLiteral("Treatment Gaps"), QStringLiteral("treatmentGapsChart"));
        shoot(QStringLiteral("treatment-gaps"));
        const QStringList tiles{QStringLiteral("PlanTumourBed"),       QStringLiteral("PlanOrganBed"),
                                QStringLiteral("UncompensatedTumourBed"), QStringLiteral("OnTimeOrganBed"),
                                QStringLiteral("HigherDosePerFraction"), QStringLiteral("ExtraFractions")};
        // The start date is today's in both.
        compareTiles("treatmentGaps", {}, tiles);
        step("gapDays", "plus");
        // Waiting for the model proves that the click reached it; the tool is given the same 5
        // days below.
        QVERIFY(waitFor([&] { return model->property("GapDays").toInt() == 5; }));
        choose("tumour", 5);
        QVERIFY(waitFor([&] { return model->property("Tumour").toString() == QStringLiteral("Larynx (C32)"); }));
        compareTiles("treatmentGaps", {QStringLiteral("GapDays=5"), QStringLiteral("Tumour=Larynx (C32)")}, tiles);
        shoot(QStringLiteral("treatment-gaps-edited"));
        scrollPage(true);
        shoot(QStringLiteral("treatment-gaps-plan-end"));
        shootNarrow(QStringLiteral("treatment-gaps"));
        closeOpen();
    }

    // The LQ-L calculator's two links carry its schedule and tissues across and
    // open the other calculator in its place.
    void linksFromLql()
    {
        QObject *lql = published(QStringLiteral("_lql"));
        QObject *reirradiation = published(QStringLiteral("_reirradiation"));
        QObject *gaps = published(QStringLiteral("_treatmentGaps"));
        openTitled(QStringLiteral("Dose Fractionation"), QStringLiteral("lqlChart"));
        // setProperty returns true only for a declared property, so a renamed one fails here. 2.5
        // is exact in binary, which allows the plain comparisons after the link.
        QVERIFY(lql->setProperty("DosePerFraction", 2.5));
        QVERIFY(lql->setProperty("Fractions", 12));
        clickControl(control("sumWithEarlierCourse"));
        // Title and viewer source must both have changed before the target model is read.
        QVERIFY(waitFor([&] {
            return prop(item(QStringLiteral("title")), "text").toString() == QStringLiteral("Re-irradiation")
                && prop(item(QStringLiteral("viewer")), "source").toString() == QStringLiteral("Lql/ReirradiationViewer");
        }));
        // The prescription is the last of the courses.
        const QByteArray last = QByteArray::number(reirradiation->property("Courses").toInt());
        // The course number is part of the property name: with Courses at 3, this reads
        // DosePerFraction3 and Fractions3.
        QCOMPARE(reirradiation->property("DosePerFraction" + last).toFloat(), 2.5f);
        QCOMPARE(reirradiation->property("Fractions" + last).toInt(), 12);
        QCOMPARE(reirradiation->property("Organ").toString(), lql->property("Normal").toString());
        QCOMPARE(reirradiation->property("AlphaBeta").toFloat(), lql->property("NormAlphaBeta").toFloat());
        shoot(QStringLiteral("reirradiation-from-lql"));
        closeOpen();

        // The dose and fractions are not set again, so the 2.5 and 12 expected below also require
        // the LQ-L model to keep them through closing and reopening.
        openTitled(QStringLiteral("Dose Fractionation"), QStringLiteral("lqlChart"));
        clickControl(control("makeUpGap"));
        QVERIFY(waitFor([&] {
            return prop(item(QStringLiteral("title")), "text").toString() == QStringLiteral("Treatment Gaps")
                && prop(item(QStringLiteral("viewer")), "source").toString() == QStringLiteral("Lql/TreatmentGapsViewer");
        }));
        QCOMPARE(gaps->property("DosePerFraction").toFloat(), 2.5f);
        QCOMPARE(gaps->property("Fractions").toInt(), 12);
        QCOMPARE(gaps->property("StartDate").toDate(), lql->property("StartDate").toDate());
        // The two models spell the property differently, Tumour here and Tumor in LQ-L; the same
        // holds for the alpha/beta names.
        QCOMPARE(gaps->property("Tumour").toString(), lql->property("Tumor").toString());
        QCOMPARE(gaps->property("TumourAlphaBeta").toFloat(), lql->property("TumAlphaBeta").toFloat());
        QCOMPARE(gaps->property("OrganRepairHalfTime").toFloat(), lql->property("NormRepairHalfTime").toFloat());
        closeOpen();
    }
};

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included at
// the end for the test to link.
QM_WINDOW_TEST_MAIN(RadiobiologyWindowTest)

#include "tst_radiobiologywindow.moc"
