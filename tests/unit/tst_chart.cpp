// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/chart.h"
#include "core/chartrange.h"

#include <QtTest>

#include <limits>

// Axis arithmetic: label step, label texts and the vertical step value.
class TestChart : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the axis range, the width in pixels and the step expected from them. The
    // width 600 divides evenly by 60 px, so it holds 10 labels, and a range of 100 over 10 labels
    // gives a step of 10.
    void stepSize_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<float>("width");
        QTest::addColumn<int>("expected");
        QTest::newRow("60 px labels") << 0 << 100 << 600.0f << 10;
        // 10 units over 10 labels would be a step of 1, but the expected step has a floor of 2.
        // The reversed, empty, zero-width, NaN and negative-width rows expect that same floor.
        QTest::newRow("never below 2") << 0 << 10 << 600.0f << 2;
        // Remainders 45, 34, 23, 12, 1, 50: 59 px, 650 / 59 labels, 100 / 11.02 = 9.08.
        QTest::newRow("width 650") << 0 << 100 << 650.0f << 9;
        // 25 over 10 labels is 2.5, which has to become 3 and not the even neighbour 2.
        QTest::newRow("half rounds away from zero") << 0 << 25 << 600.0f << 3;
        QTest::newRow("fractional width") << 0 << 100 << 600.9f << 10;
        QTest::newRow("reversed range") << 100 << 0 << 600.0f << 2;
        QTest::newRow("empty range") << 5 << 5 << 600.0f << 2;
        QTest::newRow("zero width") << 0 << 0 << 0.0f << 2;
        QTest::newRow("nan width") << 0 << 100 << std::numeric_limits<float>::quiet_NaN() << 2;
        QTest::newRow("negative width") << 0 << 100 << -600.0f << 2;
        // The span is 2^32 - 1, which does not fit an int, so the subtraction needs a wider type
        // and the result has to saturate at the largest int.
        QTest::newRow("huge range") << std::numeric_limits<int>::min() << std::numeric_limits<int>::max() << 1.0f
                                    << std::numeric_limits<int>::max();
    }
    void stepSize()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(float, width);
        QFETCH(int, expected);
        QCOMPARE(Chart::getStepSize(start, end, width), expected);
    }

    void labels_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("plain") << 25 << 0 << 100 << false << QStringList{"0", "25", "50", "75", "100"};
        // A group is expected only if its start plus the step does not pass the end: 15 + 5 = 20
        // fits here, while the next row ends at 19 and so loses "15-19".
        QTest::newRow("grouped") << 5 << 0 << 20 << true << QStringList{"0-4", "5-9", "10-14", "15-19"};
        QTest::newRow("grouped, no partial range") << 5 << 0 << 19 << true << QStringList{"0-4", "5-9", "10-14"};
        QTest::newRow("grouped by one is plain") << 1 << 0 << 3 << true << QStringList{"0", "1", "2", "3"};
        QTest::newRow("grouped, range too short") << 5 << 0 << 4 << true << QStringList{};
        QTest::newRow("start after end") << 2 << 10 << 0 << false << QStringList{};
        QTest::newRow("zero step") << 0 << 0 << 10 << false << QStringList{};
        QTest::newRow("negative step") << -2 << 0 << 10 << true << QStringList{};
        // Adding the step to the last label would overflow an int, so the loop has to end without
        // computing that next value.
        QTest::newRow("ends at the largest int") << 1 << std::numeric_limits<int>::max() - 1
                                                 << std::numeric_limits<int>::max() << false
                                                 << QStringList{"2147483646", "2147483647"};
    }
    void labels()
    {
        QFETCH(int, step);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(bool, grouped);
        QFETCH(QStringList, expected);
        QCOMPARE(Chart::getLabels(step, start, end, grouped), expected);
    }

    // Uncapped, the plain call would produce about 2^31 labels and the grouped one about 2^30.
    // Both forms must stop at the same limit.
    void labelsStopAtThePointCap()
    {
        const QStringList labels =
            Chart::getLabels(2, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), false);
        QCOMPARE(labels.size(), qm::kTruncateChartAt);
        QCOMPARE(Chart::getLabels(2, 0, std::numeric_limits<int>::max(), true).size(), qm::kTruncateChartAt);
    }

    // Both ends of the axis are labelled, so ten steps need eleven labels.
    void elevenLabelsForTenSteps()
    {
        const QStringList labels = Chart::getLabels(10, 0, 100, false);
        QCOMPARE(labels.size(), 11);
        QCOMPARE(labels.last(), QStringLiteral("100"));
    }

    // The expected step is the largest value across the given lists divided by the number of
    // steps, with a floor of 0.001: 50 / 10 = 5, and 30 / 5 = 6 with the 30 in the third list.
    // QCOMPARE compares floats with a relative tolerance.
    void scaleStepSize()
    {
        QCOMPARE(Chart::getScaleStepSize(10, {0, 0, 0}), 0.001f);
        QCOMPARE(Chart::getScaleStepSize(10, {1, 50}), 5.0f);
        QCOMPARE(Chart::getScaleStepSize(10, {1, 2}, {100}), 10.0f);
        QCOMPARE(Chart::getScaleStepSize(5, {1}, {2}, {0.5, 30}), 6.0f);
        // All below zero: the larger of M / n and m / n is still under the floor.
        QCOMPARE(Chart::getScaleStepSize(10, {-50, -1}), 0.001f);
        // Extremes are taken in single precision.
        QCOMPARE(Chart::getScaleStepSize(1, {0.1}), 0.1f);
    }
};

QTEST_GUILESS_MAIN(TestChart)
#include "tst_chart.moc"
