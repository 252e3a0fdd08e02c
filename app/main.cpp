#include "app/startup.h"

#include <QApplication>
#include <QQuickView>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    qm::configureApplication();
    qm::Session session;
    session.view()->showMaximized();
    // The session then releases its objects in reverse order, the application last.
    return app.exec();
}
