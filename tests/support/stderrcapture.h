// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Collects what the code under test writes to the standard error stream (the models'
// one-line error reports) while an instance lives.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <unistd.h>

namespace qmtest {

class StderrCapture
{
public:
    StderrCapture()
    {
        std::fflush(stderr);
        m_file = std::tmpfile();
        m_saved = dup(fileno(stderr));
        dup2(fileno(m_file), fileno(stderr));
    }

    ~StderrCapture()
    {
        restore();
        std::fclose(m_file);
    }

    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

    // Everything written so far; stops the capture.
    QByteArray text()
    {
        restore();
        QByteArray out;
        std::rewind(m_file);
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0)
            out.append(buffer, static_cast<int>(n));
        return out;
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, fileno(stderr));
        close(m_saved);
        m_saved = -1;
    }

    std::FILE *m_file = nullptr;
    int m_saved = -1;
};

// The lines a piece of code prints on standard error.
template <typename Action>
QStringList stderrLines(Action action)
{
    StderrCapture capture;
    action();
    return QString::fromUtf8(capture.text()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace qmtest
