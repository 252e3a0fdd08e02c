// SPDX-License-Identifier: GPL-3.0-or-later
// The window's limit on repeated model messages: each distinct line at most
// once a minute, others unaffected.

#include "core/messagelimiter.h"

#include <QtTest>

// Drives the limiter with a clock set by hand and checks which lines it lets through. Each data
// row holds parallel lists of lines, times in milliseconds and expected answers, and one limiter
// serves the whole row, so what it remembers carries from step to step.
class TestMessageLimiter : public QObject
{
    Q_OBJECT

private slots:
    void admitsEachLineOncePerInterval_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<qint64>>("times");
        QTest::addColumn<QList<bool>>("admitted");

        const QString a = QStringLiteral("risk(): target-population mortality not available");
        const QString b = QStringLiteral("riskOrRate(): method invalid");
        QTest::newRow("repeats within a minute")
            << QStringList{a, a, a} << QList<qint64>{0, 10, 59999} << QList<bool>{true, false, false};
        // The boundary is inclusive: 60000 is admitted where 59999 above was not, and that
        // admission starts a new interval, which blocks 60001.
        QTest::newRow("again after a minute")
            << QStringList{a, a, a} << QList<qint64>{0, 60000, 60001} << QList<bool>{true, true, false};
        QTest::newRow("distinct lines are independent")
            << QStringList{a, b, a, b} << QList<qint64>{0, 1, 2, 3} << QList<bool>{true, true, false, false};
        // Silence runs from the last admitted line, at 0, not from the refused one at 50000.
        QTest::newRow("a suppressed repeat does not extend the silence")
            << QStringList{a, a, a} << QList<qint64>{0, 50000, 60000} << QList<bool>{true, false, true};
    }

    void admitsEachLineOncePerInterval()
    {
        QFETCH(QStringList, lines);
        QFETCH(QList<qint64>, times);
        QFETCH(QList<bool>, admitted);
        qint64 now = 0;
        // The lambda reads now by reference, so now must be set before each admit() call.
        qm::MessageLimiter limiter(60000, [&now] { return now; });
        for (int i = 0; i < lines.size(); ++i) {
            now = times.at(i);
            QCOMPARE(limiter.admit(lines.at(i)), admitted.at(i));
        }
    }
};

QTEST_GUILESS_MAIN(TestMessageLimiter)
#include "tst_messagelimiter.moc"
