// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>

#include <functional>

namespace qm {

// Lets each distinct message through at most once per interval. The window
// routes the models' error lines through it: a recomputation may print the
// same line dozens of times, which would drown a real warning in the terminal.
class MessageLimiter
{
public:
    using Clock = std::function<qint64()>; // milliseconds, monotonic

    explicit MessageLimiter(qint64 intervalMs = 60000, Clock clock = {});

    // Whether text should be printed now; records it when it is.
    bool admit(const QString &text);

    // Routes every model error line through one shared limiter to standard error.
    static void installForModels();

private:
    qint64 m_interval;
    Clock m_clock;
    QHash<QString, qint64> m_lastShown;
};

} // namespace qm
