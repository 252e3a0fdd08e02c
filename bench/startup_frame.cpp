// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up to the first frame of the main window, as the program does it:
// prints the time from entering main() and from the process's creation (the
// kernel's clock, 10 ms resolution) to the first swapped frame, and the processor
// time used until then, then quits.
// The window fills the screen (its available geometry, set explicitly: under a
// display without a window manager, as Xvfb is, showMaximized() leaves the
// window at its own small size), or has the size --size WxH gives, or with
// --first-window the size the program opens at the first time (1280 x 800 on a
// large desk, centred). The size the window has at its first frame is printed
// (window_size WxH), so every figure says what it was measured at.
// With --memory it then reports the resident memory right after that frame,
// opens every calculator of the list in turn as the list does (each with its
// first page, viewer and chart drawn), and reports it again.
// Run by scripts/bench_startup.sh and scripts/bench_memory.sh.

#include "app/startup.h"
#include "app/windowplacement.h"
#include "core/messagelimiter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QThread>

#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Seconds since this process was created, or -1 where /proc is unavailable.
double secondsSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile uptime(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly))
        return -1;
    // Fields after the command name (which may hold blanks) start at field 3.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return -1;
    const double startTicks = fields.at(19).toDouble(); // field 22: starttime
    const double now = uptime.readAll().split(' ').value(0).toDouble();
    return now - startTicks / double(sysconf(_SC_CLK_TCK));
}

// Processor time this process has used so far, every thread, user and system, in ms:
// unlike the wall clock, hardly changed by other work on the machine.
double cpuMs()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// A field of /proc/self/status in kB (VmRSS: resident now, VmHWM: the most ever), or -1.
long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Runs the event loop until `done` holds or `ms` pass; whether it held.
bool waitFor(const std::function<bool()> &done, int ms = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// Lets the window draw for `ms`.
void settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    waitFor([&] { return clock.elapsed() >= ms; }, ms + 1000);
}

// Opens each calculator of the list in turn through the window's own routine.
int openEveryCalculator(QQuickView *view)
{
    QQuickItem *root = view->rootObject();
    auto *stack = root->findChild<QQuickItem *>(QStringLiteral("pageStack"));
    auto *list = root->findChild<QQuickItem *>(QStringLiteral("pageList"));
    if (!stack || !list)
        return -1;
    auto depth = [&] { return stack->property("depth").toInt(); };
    auto idle = [&] { return !stack->property("busy").toBool(); };
    const int count = list->property("count").toInt();
    for (int row = 0; row < count; ++row) {
        QMetaObject::invokeMethod(root, "openCalculator", Q_ARG(QVariant, row));
        if (!waitFor([&] { return depth() == 2 && idle(); }))
            return -1;
        settle(300);
        QMetaObject::invokeMethod(root, "closeCalculator");
        if (!waitFor([&] { return depth() == 1 && idle(); }))
            return -1;
    }
    return count;
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication app(argc, argv);
    const bool memory = app.arguments().contains(QStringLiteral("--memory"));
    const bool firstWindow = app.arguments().contains(QStringLiteral("--first-window"));
    QSize size = QGuiApplication::primaryScreen()->availableGeometry().size();
    const int sizeAt = app.arguments().indexOf(QStringLiteral("--size"));
    if (sizeAt > 0 && sizeAt + 1 < app.arguments().size()) {
        const QStringList parts = app.arguments().at(sizeAt + 1).split(QLatin1Char('x'));
        if (parts.size() == 2 && parts.at(0).toInt() > 0 && parts.at(1).toInt() > 0)
            size = QSize(parts.at(0).toInt(), parts.at(1).toInt());
    }
    qm::configureApplication();
    qm::MessageLimiter::installForModels();
    qm::Session session;
    QQuickView *view = session.view();
    bool reported = false;
    QObject::connect(view, &QQuickWindow::frameSwapped, &app, [&] {
        if (reported)
            return;
        reported = true;
        std::printf("main_to_first_frame_ms %.1f\nprocess_to_first_frame_ms %.0f\ncpu_to_first_frame_ms %.0f\n"
                    "window_size %dx%d\n",
                    sinceMain.nsecsElapsed() / 1e6, secondsSinceProcessStart() * 1e3, cpuMs(), view->width(),
                    view->height());
        std::fflush(stdout);
        QMetaObject::invokeMethod(&app, &QApplication::quit, Qt::QueuedConnection);
    });
    if (firstWindow) {
        // The first start's geometry without the remembered one: the bench keeps no settings.
        view->setGeometry(qm::WindowPlacement::firstStart(QGuiApplication::primaryScreen()->availableGeometry(),
                                                          view->minimumSize()));
        view->show();
    } else {
        view->setGeometry(QRect(QGuiApplication::primaryScreen()->availableGeometry().topLeft(), size));
        view->show();
    }
    const int status = app.exec();
    if (!memory || status != 0)
        return status;
    // What start-up left resident, once the first frame's work has finished.
    settle(500);
    std::printf("resident_after_start_kb %ld\n", statusKb("VmRSS"));
    std::fflush(stdout);
    const int opened = openEveryCalculator(view);
    if (opened < 0) {
        std::fprintf(stderr, "a calculator did not open\n");
        return 1;
    }
    std::printf("calculators_opened %d\nresident_after_all_kb %ld\nresident_peak_kb %ld\n", opened,
                statusKb("VmRSS"), statusKb("VmHWM"));
    return 0;
}
