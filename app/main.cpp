// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"
#include "app/startup.h"
#include "app/windowplacement.h"
#include "core/messagelimiter.h"
#include "models/beir/beir.h"
#include "models/dvh/dvh.h"

#include <QApplication>
#include <QQuickItem>
#include <QQuickView>

int main(int argc, char *argv[])
{
    const int answered = qm::answerHelpOrVersion(argc, argv);
    if (answered >= 0)
        return answered;
    qm::exitWithoutDisplay(argc, argv);
    QApplication app(argc, argv);
    qm::configureApplication();
    // The terminal shows each distinct model message at most once a minute.
    qm::MessageLimiter::installForModels();
    // Ties the window to the installed desktop entry (its name and icon on Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quillometry.Quillometry"));
    const QString caseFile = qm::checkOptions(app);
    // The window stays responsive while a BEIR Monte Carlo run draws its samples.
    Beir::setRunsInBackground(true);
    // And while a DVH's files are read and its histograms computed from a dose grid.
    Dvh::setReadsInBackground(true);
    qm::Session session;
    qm::WindowPlacement placement(session.view());
    placement.show();
    // A case named on the command line (the desktop opening a .qmcase file), once the window shows.
    if (!caseFile.isEmpty())
        QMetaObject::invokeMethod(session.view()->rootObject(), "openCase", Qt::QueuedConnection,
                                  Q_ARG(QVariant, QVariant(caseFile)));
    // The session then releases its objects in reverse order, the application last.
    return app.exec();
}
