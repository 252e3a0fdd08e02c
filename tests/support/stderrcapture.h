#pragma once

// Captures what a model prints on standard error (its one-line error reports)
// while a piece of code runs, as the lines printed.

#include <QByteArray>
#include <QStringList>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

namespace qmtest {

template <typename Action>
QStringList stderrLines(Action action)
{
    QTemporaryFile file;
    if (!file.open())
        qFatal("cannot open a temporary file for standard error");
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(file.handle(), STDERR_FILENO);
    action();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    file.seek(0);
    const QString text = QString::fromUtf8(file.readAll());
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace qmtest
