// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/property.h"
#include "core/wire.h"
#include "tests/support/stderrcapture.h"

#include <QDate>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>

class Probe : public QObject
{
    Q_OBJECT
    QM_PROPERTY(double, Value)
    QM_PROPERTY(QList<qreal>, Series)
    QM_PROPERTY(QDate, Day)
    QM_CONSTANT(int, Fixed)

public:
    Probe() { m_Fixed = 7; }
};

// A chart's wiring in small: Start and End give the Step, and the Series reads all
// three (as a model's chart reads its range and the step that follows it); the
// Series' own change makes a Label, another deferred routine.
class Chart : public QObject
{
    Q_OBJECT
    QM_PROPERTY(int, Start)
    QM_PROPERTY(int, End)
    QM_PROPERTY(int, Step)
    QM_PROPERTY(QList<int>, Series)
    QM_PROPERTY(int, Label)

public:
    Chart()
    {
        m_End = 10;
        qm::wire(this, &Chart::UpdateStep, &Chart::StartChanged, &Chart::EndChanged);
        qm::wire(this, &Chart::UpdateSeries, &Chart::StartChanged, &Chart::EndChanged, &Chart::StepChanged);
        qm::wire(this, &Chart::UpdateLabel, &Chart::SeriesChanged);
        UpdateStep();
        UpdateSeries();
    }

    // Start, End and Step as each run of UpdateSeries saw them.
    QList<QList<int>> runs;
    int labelRuns = 0;

    void UpdateStep() { SetStep((m_End - m_Start) / 5); }

    void UpdateSeries()
    {
        if (qm::deferredWhileWriting<&Chart::UpdateSeries>(this))
            return;
        runs << QList<int>{m_Start, m_End, m_Step};
        SetSeries({m_Start, m_End, m_Step});
    }

    void UpdateLabel()
    {
        if (qm::deferredWhileWriting<&Chart::UpdateLabel>(this))
            return;
        ++labelRuns;
        SetLabel(m_Series.size());
    }
};

// The store-if-different rule every model property follows.
class TestProperty : public QObject
{
    Q_OBJECT

private slots:
    void storesOnlyWhenDifferent()
    {
        Probe probe;
        QSignalSpy spy(&probe, &Probe::ValueChanged);
        QVERIFY(probe.SetValue(2.5));
        QVERIFY(!probe.SetValue(2.5));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toDouble(), 2.5);
        QCOMPARE(probe.Value(), 2.5);
    }

    void nanAlwaysCountsAsAChange()
    {
        Probe probe;
        QSignalSpy spy(&probe, &Probe::ValueChanged);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QVERIFY(probe.SetValue(nan));
        QVERIFY(probe.SetValue(nan));
        QCOMPARE(spy.count(), 2);
        QVERIFY(std::isnan(probe.Value()));
    }

    void listsCompareByLengthAndElement()
    {
        Probe probe;
        QSignalSpy spy(&probe, &Probe::SeriesChanged);
        QVERIFY(probe.SetSeries({1, 2}));
        QVERIFY(!probe.SetSeries({1, 2}));
        QVERIFY(probe.SetSeries({1, 2, 3}));
        QVERIFY(probe.SetSeries({1, 2, 4}));
        QCOMPARE(spy.count(), 3);
    }

    // A routine put off during a write runs once, after the write, from the final
    // inputs: a range write that also changes the step draws the series once, with
    // the new step; a write that changes nothing draws nothing; outside any write
    // the routine runs at once.
    void deferredRoutineRunsOnceAfterTheWrite()
    {
        Chart chart;
        QCOMPARE(chart.Series(), (QList<int>{0, 10, 2}));
        chart.runs.clear();
        chart.labelRuns = 0;
        QSignalSpy series(&chart, &Chart::SeriesChanged);

        QVERIFY(chart.setProperty("End", 20));
        QCOMPARE(chart.runs, (QList<QList<int>>{{0, 20, 4}}));
        QCOMPARE(series.count(), 1);
        // The series' own change, during the flush, reaches the label once.
        QCOMPARE(chart.labelRuns, 1);
        QCOMPARE(chart.Label(), 3);

        QVERIFY(!chart.SetEnd(20));
        QCOMPARE(chart.runs.size(), 1);

        chart.UpdateSeries();
        QCOMPARE(chart.runs.size(), 2);
    }

    // A write made by a routine of another write belongs to the outer one: the
    // deferred routine waits for the outermost write to end.
    void nestedWritesWaitForTheOutermost()
    {
        Chart chart;
        chart.runs.clear();
        QObject::connect(&chart, &Chart::EndChanged, &chart, [&] { chart.SetStart(5); });
        QVERIFY(chart.SetEnd(30));
        QCOMPARE(chart.runs, (QList<QList<int>>{{5, 30, 5}}));
    }

    // While an ErrorLinesOnce lives each distinct line is printed once; a line
    // about one value is printed at every call; outside the scope every call prints.
    void errorLinesOnceWhileTheScopeLives()
    {
        const QStringList printed = qmtest::stderrLines([] {
            {
                const qm::ErrorLinesOnce once;
                for (int i = 0; i < 3; ++i) {
                    qm::errorLine("a is invalid");
                    qm::errorLine("b is invalid");
                    qm::errorLineEachTime("no value at this age");
                }
                const qm::ErrorLinesOnce inner;
                qm::errorLine("a is invalid");
            }
            qm::errorLine("a is invalid");
            qm::errorLine("a is invalid");
        });
        QCOMPARE(printed, (QStringList{"a is invalid", "b is invalid", "no value at this age", "no value at this age",
                                       "no value at this age", "a is invalid", "a is invalid"}));
    }

    void propertySystemUsesTheSetter()
    {
        Probe probe;
        QSignalSpy spy(&probe, &Probe::DayChanged);
        QVERIFY(probe.setProperty("Day", QDate(2026, 1, 5)));
        QCOMPARE(spy.count(), 1);
        const QMetaProperty fixed = probe.metaObject()->property(probe.metaObject()->indexOfProperty("Fixed"));
        QVERIFY(fixed.isConstant());
        QVERIFY(!fixed.isWritable());
        QCOMPARE(probe.property("Fixed").toInt(), 7);
    }
};

QTEST_GUILESS_MAIN(TestProperty)
#include "tst_property.moc"
