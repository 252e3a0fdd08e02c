#include "commandline.h"
#include "startup.h"
#include "windowplacement.h"

#include <QApplication>
#include <QQuickView>

int main(int argc, char *argv[])
{
    const int answered = qm::answerHelpOrVersion(argc, argv);
    if (answered >= 0)
        return answered;
    QApplication app(argc, argv);
    qm::configureApplication();
    // Ties the window to the installed desktop entry (its name and icon on Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quillometry.Quillometry"));
    qm::checkOptions(app);
    qm::Session session;
    qm::WindowPlacement placement(session.view());
    placement.show();
    // The session then releases its objects in reverse order, the application last.
    return app.exec();
}
