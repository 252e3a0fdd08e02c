#include "app/startup.h"
#include "core/messagelimiter.h"

#include <QApplication>
#include <QQuickView>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    qm::configureApplication();
    // The terminal shows each distinct model message at most once a minute.
    qm::MessageLimiter::installForModels();
    qm::Session session;
    session.view()->showMaximized();
    // The session then releases its objects in reverse order, the application last.
    return app.exec();
}
