// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cpus.h"

#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>
#include <thread>

#include <sched.h>

namespace qm {

int cpusOfCpuMax(const QByteArray &text)
{
    // simplified() also drops the trailing newline. Empty text splits into one empty part, which
    // fails to parse below and so counts as no quota.
    const QList<QByteArray> parts = text.simplified().split(' ');
    if (parts.isEmpty() || parts.at(0) == "max")
        return 0;
    bool okQ = false, okP = true;
    const long long quota = parts.at(0).toLongLong(&okQ);
    // A text with the quota alone takes a period of 100000: "250000" gives (250000 + 99999) /
    // 100000 = 3, as "250000 100000" does.
    const long long period = parts.size() > 1 ? parts.at(1).toLongLong(&okP) : 100000;
    if (!okQ || !okP)
        return 0;
    return cpusOfCfs(quota, period);
}

int cpusOfCfs(long long quotaMicros, long long periodMicros)
{
    if (quotaMicros <= 0 || periodMicros <= 0)
        return 0;
    // Rounds up, so half a CPU (50000 of 100000) still counts as 1: 149999 / 100000 = 1.
    return int(std::max<long long>(1, (quotaMicros + periodMicros - 1) / periodMicros));
}

namespace {

QByteArray readSmall(const QString &path)
{
    // A file that is missing or cannot be opened reads as empty, which the callers take as no
    // quota on that level.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(4096);
}

// The tightest quota of the process's cgroup and its parents (a limit may be
// set on any level), or 0 for none.
int cgroupCpus()
{
    int best = 0;
    // 0 means no quota, so it must not win the minimum.
    const auto take = [&best](int cpus) {
        if (cpus > 0 && (best == 0 || cpus < best))
            best = cpus;
    };
    for (const QByteArray &line : readSmall(QStringLiteral("/proc/self/cgroup")).split('\n')) {
        // "0::/path" (v2), "4:cpu,cpuacct:/path" (v1).
        const QList<QByteArray> fields = line.split(':');
        if (fields.size() < 3)
            continue;
        // The path may itself contain colons, so everything after the second one is joined again.
        QString path = QString::fromUtf8(fields.mid(2).join(':'));
        const QList<QByteArray> controllers = fields.at(1).split(',');
        for (;;) {
            if (fields.at(1).isEmpty()) {
                take(cpusOfCpuMax(readSmall(QStringLiteral("/sys/fs/cgroup") + path + QStringLiteral("/cpu.max"))));
            } else if (controllers.contains("cpu")) {
                for (const QString &root : {QStringLiteral("/sys/fs/cgroup/cpu,cpuacct"), QStringLiteral("/sys/fs/cgroup/cpu")}) {
                    const QByteArray quota = readSmall(root + path + QStringLiteral("/cpu.cfs_quota_us")).trimmed();
                    const QByteArray period = readSmall(root + path + QStringLiteral("/cpu.cfs_period_us")).trimmed();
                    if (!quota.isEmpty() && !period.isEmpty()) {
                        take(cpusOfCfs(quota.toLongLong(), period.toLongLong()));
                        // Leaves only the loop over the two mount points; the walk to the parent
                        // cgroups goes on.
                        break;
                    }
                }
            }
            if (path.isEmpty() || path == QLatin1String("/"))
                break;
            // "/a/b" becomes "/a", then the empty path, which stands for the root and is tried
            // once before the loop ends.
            path = path.left(std::max(0, int(path.lastIndexOf(QLatin1Char('/')))));
        }
    }
    return best;
}

} // namespace

int usableCpus()
{
    int cpus = int(std::max(1u, std::thread::hardware_concurrency()));
    cpu_set_t set;
    CPU_ZERO(&set);
    // If the mask cannot be read, the hardware count stands.
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        cpus = std::max(1, CPU_COUNT(&set));
    const int quota = cgroupCpus();
    if (quota > 0)
        cpus = std::min(cpus, quota);
    return cpus;
}

} // namespace qm
