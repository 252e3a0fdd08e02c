// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/latestrunner.h"

#include <algorithm>

namespace qm {

// Ends runs in two stages: supersede() makes them stale by cancel flag and run number, then their
// threads are joined, all of them in stop() but only those already done in joinEnded().
void LatestRunner::supersede()
{
    for (Run &run : m_runs)
        run.cancel->store(true);
    ++*m_newest;
}

void LatestRunner::stop()
{
    supersede();
    for (Run &run : m_runs)
        if (run.thread.joinable())
            run.thread.join();
    m_runs.clear();
}

void LatestRunner::joinEnded()
{
    m_runs.erase(std::remove_if(m_runs.begin(), m_runs.end(),
                                [](Run &run) {
                                    if (!run.done->load())
                                        return false;
                                    // Destroying a std::thread that is still joinable terminates
                                    // the program, so the join has to come before the erase.
                                    run.thread.join();
                                    return true;
                                }),
                 m_runs.end());
}

} // namespace qm
