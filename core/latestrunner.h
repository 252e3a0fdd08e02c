// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaObject>
#include <QObject>

#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace qm {

// Runs long computations on threads of their own and delivers the newest one's
// result on the thread of a receiver object (the window's model), as a queued
// call. Starting a run, or supersede(), makes every earlier run stale: its cancel
// flag is set (a computation that polls it stops early) and its result, should
// it still come, is dropped. A run's thread is joined once it has ended, at the
// next start, or by stop() and the destructor, which cancel every run and wait
// for it, so no thread outlives the runner nor delivers to a receiver that went.
//
// Used from the receiver's thread only; the runner belongs to the receiver (a
// member), so a delivery queued before the receiver goes is dropped with it.
class LatestRunner
{
public:
    explicit LatestRunner(QObject *receiver) : m_receiver(receiver) {}
    ~LatestRunner() { stop(); }
    LatestRunner(const LatestRunner &) = delete;
    LatestRunner &operator=(const LatestRunner &) = delete;

    // Makes every run under way stale: cancelled, and never delivered.
    void supersede();

    // Cancels every run and waits for its thread; a result already on its way is
    // dropped.
    void stop();

    // Runs `work(const std::atomic<bool> *cancel)` on a new thread; unless a newer
    // run starts or supersede() is called before its result arrives, calls
    // `deliver(result)` with it on the receiver's thread.
    template <typename Work, typename Deliver>
    void start(Work work, Deliver deliver)
    {
        supersede();
        joinEnded();
        const unsigned long long number = *m_newest;
        std::shared_ptr<unsigned long long> newest = m_newest;
        auto cancel = std::make_shared<std::atomic<bool>>(false);
        auto done = std::make_shared<std::atomic<bool>>(false);
        QObject *receiver = m_receiver;
        std::thread thread([newest, receiver, work = std::move(work), deliver = std::move(deliver), cancel, done,
                            number] {
            auto result = work(static_cast<const std::atomic<bool> *>(cancel.get()));
            if (!cancel->load())
                QMetaObject::invokeMethod(
                    receiver,
                    [newest, deliver, result = std::move(result), number] {
                        if (number == *newest)
                            deliver(result);
                    },
                    Qt::QueuedConnection);
            done->store(true);
        });
        m_runs.push_back({std::move(cancel), std::move(done), std::move(thread)});
    }

    // Runs whose threads have not been joined yet (ended or not).
    int threadCount() const { return int(m_runs.size()); }

private:
    struct Run
    {
        std::shared_ptr<std::atomic<bool>> cancel;
        std::shared_ptr<std::atomic<bool>> done; // the thread has nothing left to do
        std::thread thread;
    };

    // Joins the threads that have ended; a cancelled one still computing stops at
    // its next poll and is joined later, so a new run never waits for a stale one.
    void joinEnded();

    QObject *m_receiver;
    std::vector<Run> m_runs;
    // The number of the newest run (or supersede), shared with the deliveries so
    // that one queued before stop() finds itself stale even after the runner went.
    std::shared_ptr<unsigned long long> m_newest = std::make_shared<unsigned long long>(0);
};

} // namespace qm
