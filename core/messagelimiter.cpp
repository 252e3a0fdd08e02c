// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/messagelimiter.h"

#include "core/property.h"

#include <QElapsedTimer>

#include <cstdio>

namespace qm {

namespace {

// Limits repeated error lines by remembering when each text was last admitted. installForModels()
// puts limitedErrorLine() into the shared sink, and that function asks one static limiter before
// it writes to standard error.
qint64 monotonicMs()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

void limitedErrorLine(const char *text)
{
    static MessageLimiter limiter;
    if (!limiter.admit(QString::fromUtf8(text)))
        return;
    std::fputs(text, stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

} // namespace

MessageLimiter::MessageLimiter(qint64 intervalMs, Clock clock)
    : m_interval(intervalMs), m_clock(clock ? std::move(clock) : Clock(monotonicMs))
{
}

bool MessageLimiter::admit(const QString &text)
{
    const qint64 now = m_clock();
    const auto it = m_lastShown.constFind(text);
    // A refused repeat leaves the stored time alone: at an interval of 60000 ms, a line shown at 0
    // is refused at 59999 and shown again at 60000, however often it came in between.
    if (it != m_lastShown.constEnd() && now - it.value() < m_interval)
        return false;
    // Bounded: a flood of distinct lines must not grow the table for ever.
    if (m_lastShown.size() >= 1024)
        m_lastShown.clear();
    m_lastShown.insert(text, now);
    return true;
}

void MessageLimiter::installForModels()
{
    errorSink() = limitedErrorLine;
}

} // namespace qm
