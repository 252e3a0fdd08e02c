// Start-up to the first frame of the main window, as the program does it:
// prints the time from entering main() and from the process's creation (the
// kernel's clock, 10 ms resolution) to the first swapped frame, then quits.
// Run by scripts/bench_startup.sh.

#include "app/startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickView>

#include <cstdio>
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

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication app(argc, argv);
    qm::configureApplication();
    qm::Session session;
    QQuickView *view = session.view();
    bool reported = false;
    QObject::connect(view, &QQuickWindow::frameSwapped, &app, [&] {
        if (reported)
            return;
        reported = true;
        std::printf("main_to_first_frame_ms %.1f\nprocess_to_first_frame_ms %.0f\n",
                    sinceMain.nsecsElapsed() / 1e6, secondsSinceProcessStart() * 1e3);
        std::fflush(stdout);
        QMetaObject::invokeMethod(&app, &QApplication::quit, Qt::QueuedConnection);
    });
    view->showMaximized();
    return app.exec();
}
