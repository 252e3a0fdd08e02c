// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/latestrunner.h"

#include <QtTest>

#include <atomic>
#include <memory>

// The background runner of long computations: a result arrives on the receiver's
// thread, only the newest run's, and no thread outlives the runner.
class TestLatestRunner : public QObject
{
    Q_OBJECT

    // A computation that waits until it is released or cancelled, then returns its
    // value; it says when it has returned.
    struct Gate
    {
        std::atomic<bool> open{false};
        std::atomic<bool> returned{false};
        std::atomic<bool> sawCancel{false};
    };

    static auto waitingWork(const std::shared_ptr<Gate> &gate, int value)
    {
        return [gate, value](const std::atomic<bool> *cancel) {
            while (!gate->open.load() && !cancel->load())
                std::this_thread::yield();
            gate->sawCancel = cancel->load();
            gate->returned = true;
            return value;
        };
    }

private slots:
    void deliversTheResultOnTheReceiversThread()
    {
        QObject receiver;
        qm::LatestRunner runner(&receiver);
        QList<int> delivered;
        QThread *deliveredOn = nullptr;
        runner.start([](const std::atomic<bool> *) { return 42; },
                     [&](int value) {
                         delivered << value;
                         deliveredOn = QThread::currentThread();
                     });
        QTRY_COMPARE(delivered, QList<int>{42});
        QCOMPARE(deliveredOn, receiver.thread());
    }

    // A run that finishes after a newer one started is cancelled and its result
    // never stored, whichever of the two ends first.
    void deliversOnlyTheNewestRunsResult()
    {
        QObject receiver;
        qm::LatestRunner runner(&receiver);
        QList<int> delivered;
        const auto record = [&](int value) { delivered << value; };

        auto old = std::make_shared<Gate>();
        runner.start(waitingWork(old, 1), record);
        auto newer = std::make_shared<Gate>();
        runner.start(waitingWork(newer, 2), record);
        QTRY_VERIFY(old->returned.load());
        QVERIFY(old->sawCancel.load());
        newer->open = true;
        QTRY_COMPARE(delivered, QList<int>{2});

        // An old run that does not poll its flag and returns late is dropped too.
        std::atomic<bool> release{false};
        std::atomic<bool> lateReturned{false};
        runner.start(
            [&](const std::atomic<bool> *) {
                while (!release.load())
                    std::this_thread::yield();
                lateReturned = true;
                return 3;
            },
            record);
        runner.start([](const std::atomic<bool> *) { return 4; }, record);
        QTRY_COMPARE(delivered, (QList<int>{2, 4}));
        release = true;
        QTRY_VERIFY(lateReturned.load());
        // Its delivery, had it been queued, would be the next event.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(delivered, (QList<int>{2, 4}));
    }

    // supersede() makes the run under way stale without starting another (the
    // inputs were computed at once, or cannot be).
    void supersedeDropsTheRunUnderWay()
    {
        QObject receiver;
        qm::LatestRunner runner(&receiver);
        QList<int> delivered;
        auto gate = std::make_shared<Gate>();
        runner.start(waitingWork(gate, 1), [&](int value) { delivered << value; });
        runner.supersede();
        QTRY_VERIFY(gate->returned.load());
        QVERIFY(gate->sawCancel.load());
        QCoreApplication::processEvents();
        QVERIFY(delivered.isEmpty());
    }

    // Ended threads are joined at the next start, not kept.
    void endedThreadsAreJoined()
    {
        QObject receiver;
        qm::LatestRunner runner(&receiver);
        int delivered = 0;
        for (int i = 0; i < 5; ++i) {
            runner.start([i](const std::atomic<bool> *) { return i; }, [&](int) { ++delivered; });
            QTRY_VERIFY(delivered == i + 1);
        }
        QTRY_VERIFY(runner.threadCount() <= 2);
    }

    // The destructor cancels the runs and waits for them: when it returns, no
    // computation is left running, and nothing reaches the receiver afterwards.
    void destructorCancelsAndJoins()
    {
        QObject receiver;
        QList<int> delivered;
        auto gates = {std::make_shared<Gate>(), std::make_shared<Gate>()};
        {
            qm::LatestRunner runner(&receiver);
            int value = 0;
            for (const auto &gate : gates)
                runner.start(waitingWork(gate, ++value), [&](int v) { delivered << v; });
        }
        for (const auto &gate : gates) {
            QVERIFY(gate->returned.load());
            QVERIFY(gate->sawCancel.load());
        }
        QCoreApplication::processEvents();
        QVERIFY(delivered.isEmpty());

        // A run that ended with its result queued: the result is dropped with the runner.
        auto ended = std::make_shared<Gate>();
        ended->open = true;
        {
            qm::LatestRunner runner(&receiver);
            runner.start(waitingWork(ended, 7), [&](int v) { delivered << v; });
            // Waited for without handling events, so the result stays queued.
            while (!ended->returned.load())
                std::this_thread::yield();
        }
        QVERIFY(!ended->sawCancel.load());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(delivered.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLatestRunner)
#include "tst_latestrunner.moc"
