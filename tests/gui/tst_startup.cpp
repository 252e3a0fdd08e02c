// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "tests/gui/windowtest.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QQmlContext>
#include <QQuickView>
#include <QTimer>
#include <QtTest>

// Start-up as the program runs it in a window: identity, the window's settings,
// and the exit path. The published objects and their order are checked
// without a window (tests/unit/tst_startupcontract.cpp).
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function, so messages still in the log fail the test that
    // has just run, with their text as the reason.
    void cleanup()
    {
        const QStringList messages = windowtest::MessageLog::take();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    // Builds no Session, so these values must already be set on the application when the test
    // functions start.
    void identityAndFont()
    {
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Quillometry"));
        QCOMPARE(QApplication::applicationVersion(), QStringLiteral("1.2.0"));
        QVERIFY(!QApplication::organizationDomain().isEmpty());
        QVERIFY(QApplication::testAttribute(Qt::AA_UseHighDpiPixmaps));
        QVERIFY(!QApplication::windowIcon().isNull());
        // QFontInfo gives the family actually matched, not the one requested, so a missing Roboto
        // fails here instead of being silently substituted.
        QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Roboto"));
    }

    void theWindow()
    {
        qm::Session session;
        QQuickView *view = session.view();
        QCOMPARE(view->status(), QQuickView::Ready);
        QCOMPARE(view->minimumSize(), QSize(320, 480));
        QCOMPARE(view->resizeMode(), QQuickView::SizeRootObjectToView);
        QCOMPARE(view->rootContext()->objectName(), QStringLiteral("QQmlContext"));
        QCOMPARE(view->color(), QColor(QStringLiteral("#1D232A")));

        view->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        // The window system may apply the maximized state after the window is exposed, hence the
        // polling.
        QTRY_VERIFY(view->windowStates() & Qt::WindowMaximized);
        const QImage shot = view->grabWindow();
        shot.save(windowtest::artifactsDir(QStringLiteral(QM_DEFAULT_ARTIFACTS)) + QStringLiteral("/startup.png"));
    }

    void closingTheWindowEndsTheLoop()
    {
        qm::Session session;
        session.view()->show();
        QVERIFY(QTest::qWaitForWindowExposed(session.view()));
        // A zero timer fires only once events are processed, so the close happens inside exec().
        // Closing directly here would come before there is a loop to quit.
        QTimer::singleShot(0, session.view(), &QWindow::close);
        QCOMPARE(QApplication::exec(), 0);
    }
};

QM_WINDOW_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
