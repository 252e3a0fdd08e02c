// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/chart.h"
#include "core/chartrange.h"
#include "core/declared.h"
#include "models/breast/breastfibrosis.h"
#include "tests/support/modelchecks.h"
#include "tests/support/stderrcapture.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Turns UTF-8 literals into the QStringList type the model returns, so a comparison runs on whole
// lists: a label that is missing, added or in another place fails the test, not just a changed
// word.
QStringList texts(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list << QString::fromUtf8(item);
    return list;
}

} // namespace

// Breast fibrosis risk with and without boost.
class TestBreastFibrosis : public QObject
{
    Q_OBJECT

    using F = BreastFibrosis;

private slots:
    // Pins the results of a freshly built model. The direct GetXbeta and GetRisk calls pass age
    // 60, maximum dose 50 Gy and beam 8, and agree with the stored risks only while these stay the
    // defaults; several other tests here pass the same three numbers.
    void defaults()
    {
        F f;
        QVERIFY(qAbs(f.GetXbetaBoost(60, 50, 8) - 0.2293f) < 1e-4f);
        // By hand, with the terms spelled out in unknownMaximumDose(): -10.47718 + 0.006302125 *
        // 60 + 0.2185303 * 50 = 0.8275, and less 1.560377 for a known maximum dose that is
        // -0.7329.
        QVERIFY(qAbs(f.GetXbetaNoBoost(60, 50) - -0.7329f) < 1e-4f);
        QVERIFY(qAbs(f.RiskBoost() - 31.6f) < 0.05f);
        QVERIFY(qAbs(f.RiskNoBoost() - 6.1f) < 0.05f);
        QCOMPARE(f.StepSize(), 10);
        // Eight points, because the chart ends at 80: 4 + 7 * 10 = 74 still fits and 84 does not.
        QCOMPARE(f.ChartData1().size(), 8);
        QCOMPARE(f.ChartData2().size(), 8);
        // Over maximum doses 4, 14, ..., 74 Gy.
        for (int i = 0; i < 8; ++i) {
            // The comparison is exact. GetRisk() gives a float and the series holds qreal, and
            // widening a float loses nothing, so a point computed in another way or precision
            // would show.
            QCOMPARE(f.ChartData1().at(i), qreal(f.GetRisk(true, 60, 4.0f + 10 * i, 8)));
            QCOMPARE(f.ChartData2().at(i), qreal(f.GetRisk(false, 60, 4.0f + 10 * i, 8)));
        }
        QCOMPARE(f.IndepLabels(), (texts({"Age [y]", "Maximum dose [Gy]", "Electron beam [MeV]"})));
    }

    void labelLists()
    {
        F f;
        // The labels are looked up by property name, and their position is the number the property
        // takes: "Electron beam" is third, hence 2 in independentVariables_data().
        QCOMPARE(qm::Declared().choices(&f, QStringLiteral("MenopauseCombo")), (texts({"Pre-menopausal", "Post-menopausal"})));
        QCOMPARE(qm::Declared().choices(&f, QStringLiteral("RadiationQualityCombo")), (texts({"Cobalt-60", "X-ray < 6MV", "X-ray = 6MV", "X-ray > 6MV"})));
        QCOMPARE(qm::Declared().choices(&f, QStringLiteral("BoostTypeCombo")), (texts({"Cobalt-60", "X-ray", "Electron beam", "Interstitial"})));
        // The enums are looked up by name at run time, so an enum that is no longer registered
        // would still compile. The name is also the failure message, to tell which of the four it
        // was.
        for (const char *name : {"BreastFibrosis::Menopause", "BreastFibrosis::RadiationQuality",
                                 "BreastFibrosis::BoostType", "BreastFibrosis::Indep"})
            QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
    }

    // Inputs at and far beyond sensible values, negative ones too. Both risks must stay within 1
    // and 99 percent even where the exponentials behind them would run to zero or overflow.
    void risksStayBetween1And99_data()
    {
        QTest::addColumn<int>("age");
        QTest::addColumn<float>("dose");
        QTest::addColumn<float>("energy");
        QTest::newRow("low") << 0 << 0.0f << 0.0f;
        QTest::newRow("very low") << -1000 << -100.0f << -100.0f;
        QTest::newRow("high") << 100 << 80.0f << 24.0f;
        QTest::newRow("very high") << 1000000 << 1e6f << 1e6f;
        QTest::newRow("infinite dose") << 60 << std::numeric_limits<float>::infinity() << 8.0f;
    }

    void risksStayBetween1And99()
    {
        QFETCH(int, age);
        QFETCH(float, dose);
        QFETCH(float, energy);
        F f;
        for (bool boost : {true, false}) {
            const float risk = f.GetRisk(boost, age, dose, energy);
            // Both comparisons are false for NaN, so this also demands that an infinite dose gives
            // a number.
            QVERIFY(risk >= 1.0f && risk <= 99.0f);
        }
    }

    // Tamoxifen counts only after menopause. The model starts post-menopausal with tamoxifen on,
    // which is why switching it off has to lower the risk.
    void menopauseAndTamoxifen()
    {
        F f;
        const float withTamoxifen = f.RiskBoost();
        f.SetTamoxifen(false);
        QVERIFY(f.RiskBoost() < withTamoxifen);
        f.SetMenopauseCombo(F::Menopause::PREMENOPAUSE);
        // Taken with tamoxifen still off from above, so that switching it on below is a real
        // change of the property and not a write of the same value.
        const float pre = f.RiskBoost();
        // The spy is made after the change of menopause, whose own signal would otherwise be
        // counted.
        QSignalSpy spy(&f, &F::RiskBoostChanged);
        f.SetTamoxifen(true); // ignored before menopause
        QCOMPARE(spy.count(), 0);
        QCOMPARE(f.RiskBoost(), pre);
    }

    // With the maximum dose unknown the model computes with 45 Gy in place of the stored dose and
    // leaves out the term for a known dose in both formulas.
    void unknownMaximumDose()
    {
        F f;
        f.SetMaxDoseKnown(false);
        // 45 Gy, and without the -0.6802292 and -1.560377 terms.
        QCOMPARE(f.RiskNoBoost(), f.GetRisk(false, 60, 45, 8));
        // -10.47718 + 0.3781 + 9.8339 = -0.2652, against -0.7329 for a known 50 Gy.
        QVERIFY(qAbs(f.GetXbetaNoBoost(60, 45) - (-10.47718f + 0.006302125f * 60 + 0.2185303f * 45)) < 1e-5f);
        // Starts from the default result at 50 Gy, goes 5 Gy down at 0.1164913 per Gy and takes
        // back the known-dose term: 0.2293 - 0.5825 + 0.6802 = 0.3270.
        QVERIFY(qAbs(f.GetXbetaBoost(60, 45, 8) - (0.2292597f - 0.1164913f * 5 + 0.6802292f)) < 1e-5f);
        QSignalSpy spy(&f, &F::RiskNoBoostChanged);
        f.SetMaxDose(52); // not used while unknown
        QCOMPARE(spy.count(), 0);
    }

    // The beam energy enters the boost risk for an electron boost only, and never the no-boost
    // risk. The signal counts add up over the whole test, so their order matters: 1 for the
    // energy, 2 after the change of boost type, and still 2 after the second energy.
    void electronEnergyCountsOnlyForAnElectronBoost()
    {
        F f;
        QSignalSpy boost(&f, &F::RiskBoostChanged);
        QSignalSpy noBoost(&f, &F::RiskNoBoostChanged);
        f.SetElectronBeam(12);
        QCOMPARE(boost.count(), 1);
        f.SetBoostTypeCombo(F::BoostType::INTERSTITIAL);
        QCOMPARE(boost.count(), 2);
        f.SetElectronBeam(16);
        QCOMPARE(boost.count(), 2);
        QCOMPARE(noBoost.count(), 0);
        // The chart over electron energy still varies it; the no-boost curve is flat.
        f.SetIndepCombo(F::Indep::ELECTRON_BEAM);
        // Held in a local list so that begin() and end() below belong to the same list.
        const QList<qreal> flat = f.ChartData2();
        // A set keeps equal values once, so size 1 means all points are exactly equal.
        QCOMPARE(QSet<qreal>(flat.begin(), flat.end()).size(), 1);
        QVERIFY(f.ChartData1().first() != f.ChartData1().last());
    }

    // The boost column holds the raw enum number: 1 is X-ray, 2 electron beam, 3 interstitial. Age
    // is offered in each row, the maximum dose only when it is known, the beam energy only for an
    // electron boost.
    void independentVariables_data()
    {
        QTest::addColumn<int>("boost");
        QTest::addColumn<bool>("known");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("electron, known") << 2 << true
                                         << texts({"Age [y]", "Maximum dose [Gy]", "Electron beam [MeV]"});
        QTest::newRow("electron, unknown") << 2 << false << texts({"Age [y]", "Electron beam [MeV]"});
        QTest::newRow("x-ray, known") << 1 << true << texts({"Age [y]", "Maximum dose [Gy]"});
        QTest::newRow("interstitial, unknown") << 3 << false << texts({"Age [y]"});
    }

    // The list of chart variables follows the boost type and the known-dose switch. When the
    // variable in use drops out of the list, the chart has to move to age.
    void independentVariables()
    {
        QFETCH(int, boost);
        QFETCH(bool, known);
        QFETCH(QStringList, expected);
        F f;
        // In enum order, so that IndepCombo can serve as an index: 0 age, 1 maximum dose, 2
        // electron beam.
        const QStringList all = texts({"Age [y]", "Maximum dose [Gy]", "Electron beam [MeV]"});
        // Worked out before anything changes. The model starts on the maximum dose, so the two
        // rows with a known dose keep it and the two with an unknown dose must switch.
        const bool stays = expected.contains(all.at(int(f.IndepCombo())));
        QSignalSpy indep(&f, &F::IndepComboChanged);
        f.setProperty("BoostTypeCombo", boost);
        f.SetMaxDoseKnown(known);
        QCOMPARE(f.IndepLabels(), expected);
        // A variable no longer offered gives the chart to age, once.
        QCOMPARE(indep.count(), stays ? 0 : 1);
        QVERIFY(expected.contains(all.at(int(f.IndepCombo()))));
    }

    // The last row runs 26, 33, 40, 47, 54, 61, 68, 75: eight points, as 82 is past 78. It
    // therefore also fixes the step at 7 for that range.
    void chartRange_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("points");
        QTest::newRow("shorter than the step: one point") << 20 << 21 << 1;
        QTest::newRow("start after end: empty") << 30 << 29 << 0;
        QTest::newRow("age 26 to 78 by 7") << 26 << 78 << 8;
    }

    void chartRange()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, points);
        F f;
        f.SetIndepCombo(F::Indep::AGE);
        // Puts the end far above every start in the table. The real end is then written last, and
        // the step and both series have to follow that write.
        f.SetEnd(1000);
        f.SetStart(start);
        f.SetEnd(end);
        QCOMPARE(f.ChartData1().size(), points);
        QCOMPARE(f.ChartData2().size(), points);
        // The labels are made from the model's own step, so this keeps one label for each point.
        QCOMPARE(points, Chart::getLabels(f.StepSize(), start, end, false).size());
        // An empty series has no first element, and first() must not be called on it.
        if (points)
            QCOMPARE(f.ChartData1().first(), qreal(f.GetRisk(true, start, 50, 8)));
    }

    // A number outside the enums must not stop the calculation: its term counts zero and a message
    // goes to stderr.
    void invalidQualityOrBoostCountsZero()
    {
        F f;
        // The default quality adds -0.8268466, so adding it back leaves 0.2293 + 0.8268 = 1.0561,
        // the value without any quality term.
        const float noTerms = f.GetXbetaBoost(60, 50, 8) + 0.8268466f; // without Q
        // 4 is one past the last of the four qualities. The write recomputes the risks and the
        // chart, so the same message may come many times; comparing as a set ignores how often,
        // yet still rejects any other message.
        QStringList printed = qmtest::stderrLines([&] { f.setProperty("RadiationQualityCombo", 4); });
        QVERIFY(!printed.isEmpty());
        QCOMPARE(QSet<QString>(printed.begin(), printed.end()),
                 QSet<QString>{QStringLiteral("GetXbetaBoost(): m_RadiationQualityCombo is invalid")});
        // A single direct call, so here the message must come exactly once.
        printed = qmtest::stderrLines([&] { QVERIFY(qAbs(f.GetXbetaBoost(60, 50, 8) - noTerms) < 1e-5f); });
        QCOMPARE(printed, texts({"GetXbetaBoost(): m_RadiationQualityCombo is invalid"}));
        // Back to a valid quality first, or its message would mix with the one for the boost type.
        f.setProperty("RadiationQualityCombo", 0);
        printed = qmtest::stderrLines([&] { f.setProperty("BoostTypeCombo", -1); });
        QCOMPARE(QSet<QString>(printed.begin(), printed.end()), QSet<QString>{QStringLiteral("GetXbetaBoost(): m_BoostTypeCombo is invalid")});
        // A boost type outside the enum is not an electron boost: E = 0, and B = 0.
        QCOMPARE(f.RiskNoBoost(), f.GetRisk(false, 60, 50, 0));
    }

    // Each chart point is the risk computed for it alone, also when the dose or
    // energy the chart does not vary is not a number, infinite or subnormal.
    void chartPointsAreTheirRisks_data()
    {
        // Five input pairs for each of the three chart variables, 15 rows. The value in the column
        // being charted should not matter, since the chart replaces it with its own.
        QTest::addColumn<int>("indep");
        QTest::addColumn<float>("dose");
        QTest::addColumn<float>("energy");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        const float tiny = std::numeric_limits<float>::denorm_min();
        for (int indep : {0, 1, 2}) {
            const QByteArray name = QByteArray("indep ") + QByteArray::number(indep);
            QTest::newRow(name + ", page values") << indep << 50.f << 8.f;
            QTest::newRow(name + ", dose NaN") << indep << nan << 8.f;
            QTest::newRow(name + ", energy -inf") << indep << 50.f << -inf;
            QTest::newRow(name + ", dose inf, energy -inf") << indep << inf << -inf;
            QTest::newRow(name + ", subnormal dose and energy") << indep << tiny << -tiny;
        }
    }

    void chartPointsAreTheirRisks()
    {
        QFETCH(int, indep);
        QFETCH(float, dose);
        QFETCH(float, energy);
        F f;
        // With the start at 0, point i stands for the value i * step, which the loop below relies
        // on.
        f.SetStart(0);
        f.SetWidth(1920);
        f.SetMaxDose(dose);
        f.SetElectronBeam(energy);
        f.SetIndepCombo(F::Indep(indep));
        // Read only after the last setter, because the range and the width both go into the step.
        const int step = f.StepSize();
        for (bool boost : {true, false}) {
            const QList<qreal> series = boost ? f.ChartData1() : f.ChartData2();
            // Whole-number division: a step of 10 gives 80 / 10 + 1 = 9 points, 0 and 80 included.
            QCOMPARE(series.size(), 80 / step + 1);
            for (int i = 0; i < series.size(); ++i) {
                const int v = i * step;
                const float risk = indep == 0   ? f.GetRisk(boost, v, dose, energy)
                                   : indep == 1 ? f.GetRisk(boost, f.Age(), float(v), energy)
                                                : f.GetRisk(boost, f.Age(), dose, float(v));
                // NaN is not equal to itself, so a point that should be NaN needs the second half
                // of the test; a NaN on one side only still fails.
                QVERIFY2(series.at(i) == qreal(risk) || (std::isnan(series.at(i)) && std::isnan(risk)),
                         qPrintable(QStringLiteral("%1 at %2: %3 instead of %4").arg(boost).arg(v).arg(series.at(i)).arg(risk)));
            }
        }
    }

    // 3 is one past the last chart variable. The series become empty with a single signal and do
    // not keep the points of the previous variable.
    void invalidIndependentVariableEmptiesTheSeries()
    {
        F f;
        QSignalSpy spy(&f, &F::ChartData1Changed);
        f.setProperty("IndepCombo", 3);
        QCOMPARE(spy.count(), 1);
        QVERIFY(f.ChartData1().isEmpty());
        QVERIFY(f.ChartData2().isEmpty());
    }

    // A setter returns whether it stored a new value. An equal value must emit nothing, and a new
    // one emits each signal once, the risks ahead of the chart.
    void storeIfDifferentAndRisksBeforeChart()
    {
        F f;
        QSignalSpy age(&f, &F::AgeChanged);
        QSignalSpy risk(&f, &F::RiskBoostChanged);
        QSignalSpy chart(&f, &F::ChartData1Changed);
        QVERIFY(!f.SetAge(60));
        QCOMPARE(age.count() + risk.count() + chart.count(), 0);
        int chartAtRisk = -1;
        // Notes how many chart signals had come when the risk signal arrived. It must read 0
        // afterwards; 1 would mean the chart went first, and -1 that the risk signal never came.
        connect(&f, &F::RiskBoostChanged, this, [&] { chartAtRisk = chart.count(); });
        QVERIFY(f.SetAge(70));
        QCOMPARE(age.count(), 1);
        QCOMPARE(risk.count(), 1);
        QCOMPARE(chart.count(), 1);
        QCOMPARE(chartAtRisk, 0);
        QVERIFY(!f.SetWidth(480));
        QCOMPARE(chart.count(), 1);
    }

    // A new start changes the step as well, and the series must be built with the new one. With
    // the old step of 10 it would hold just 60, 70 and 80.
    void startRecomputesTheStepFirst()
    {
        F f;
        QSignalSpy step(&f, &F::StepSizeChanged);
        f.SetStart(60);
        QCOMPARE(step.count(), 1);
        QCOMPARE(f.StepSize(), Chart::getStepSize(60, 80, 480));
        QCOMPARE(f.ChartData1().size(), Chart::getLabels(f.StepSize(), 60, 80, false).size());
    }

    // The helper gets a factory and not an object, so it can make new models as it needs them; the
    // unique_ptr hands over ownership.
    void anyValueOfAnyProperty()
    {
        qmtest::survivesAnyValue([] { return std::unique_ptr<QObject>(new F); });
    }

    void stepOrRangeWrittenFromOutside()
    {
        F f;
        // A step of 0 would never get past the first value, so the series must be empty.
        f.SetStepSize(0);
        QVERIFY(f.ChartData1().isEmpty());
        f.SetStart(std::numeric_limits<int>::min());
        f.SetEnd(std::numeric_limits<int>::max());
        // A width outside the declared pixels is not taken; a step of 2 over
        // the whole range stops at the point cap.
        QVERIFY(!f.SetWidth(std::numeric_limits<float>::max()));
        QVERIFY(!f.SetWidth(std::numeric_limits<float>::quiet_NaN()));
        QCOMPARE(f.Width(), 480.f);
        // Written after the range, as a change of the range computes the step anew. The whole int
        // range by 2 would be 2147483648 points, hence the cap.
        f.SetStepSize(2);
        QCOMPARE(f.ChartData1().size(), qm::kTruncateChartAt);
    }
};

// A core application is enough, as no window is opened. The test class lives in a .cpp file, so
// its moc output has to be included after it.
QTEST_GUILESS_MAIN(TestBreastFibrosis)
#include "tst_breastfibrosis.moc"
