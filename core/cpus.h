// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace qm {

// The CPUs this process may use: its affinity mask, cut to its cgroup's CPU
// quota (cgroup v2 cpu.max, or v1 cpu.cfs_quota_us / cpu.cfs_period_us), at least 1.
// A Slurm task given 4 CPUs gets 4, whatever the machine has.
int usableCpus();
// The quota a cgroup v2 cpu.max text allows ("max 100000": none, 0; "250000
// 100000": 3, rounded up), and a v1 pair's (quota -1: none, 0).
int cpusOfCpuMax(const QByteArray &text);
int cpusOfCfs(long long quotaMicros, long long periodMicros);

} // namespace qm
