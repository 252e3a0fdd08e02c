// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/lql/lql.h"
#include "app/startup.h"
#include "app/windowplacement.h"
#include "tests/gui/windowtest.h"

#include <QQmlContext>
#include <QQuickView>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Tests where the program's window opens and what it keeps between runs. Two table-driven tests
// call the static geometry functions of qm::WindowPlacement directly with made-up screens; the
// others open a real session through Run, change it, close it and open another to see what came
// back. The runs share one settings store in a temporary folder, emptied before each test, so a
// test sees only settings that it wrote itself. A first run has to be closed before the second one
// starts, because closing is what stores the geometry.
Q_DECLARE_METATYPE(QList<QRect>)

// Where the window opens and what it remembers between runs, with the
// settings in a throw-away folder.
class TestPlacement : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;

    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // Joins the frame's top-left corner to the size without the frame, the same pair that
    // setFramePosition and resize set, so title bar and borders never enter the compared width or
    // height.
    static QRect frameOf(QWindow *window) { return QRect(window->framePosition(), window->size()); }

    // A session shown as the program shows it; closing it stores the geometry.
    struct Run
    {
        // Must stay declared before placement: members are built in this order, and placement
        // takes the session's view. Destruction runs in reverse, so the view outlives the
        // placement.
        qm::Session session;
        qm::WindowPlacement placement{session.view()};
        Run()
        {
            placement.show();
            QVERIFY(QTest::qWaitForWindowExposed(session.view()));
        }
        QQuickView *view() const { return session.view(); }
    };

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        // Affects only QSettings objects created afterwards, so it has to come before the first
        // one; it also keeps the tests off the user's own settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
    }

    // Runs before each test function and each data row, so that every one begins as a first start.
    void init() { QSettings().clear(); }

    // A message logged during a test and not taken by it fails that test, even when its own checks
    // passed.
    void cleanup()
    {
        const QStringList messages = windowtest::MessageLog::take();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    // A named pipe where the settings file belongs would hold the start-up for
    // ever: the window opens as at a first start instead, and remembers nothing.
    // A watchdog opens the pipe after 20 s, so a fault fails, never hangs.
    void settingsThatAreNoFileDoNotHoldTheStart()
    {
        QTemporaryDir config;
        const QByteArray before = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
        // The native format on Unix keeps its file at organisation/application.conf, so the
        // organisation's folder must exist before the pipe can be made there.
        QVERIFY(QDir(config.path()).mkpath(QCoreApplication::organizationName()));
        const QString pipe = config.filePath(QCoreApplication::organizationName() + QLatin1Char('/')
                                             + QCoreApplication::applicationName() + QStringLiteral(".conf"));
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        std::mutex mutex;
        std::condition_variable done;
        bool started = false;
        bool stuck = false;
        std::thread watchdog([&] {
            std::unique_lock<std::mutex> lock(mutex);
            // The predicate covers a start that finishes before this thread begins to wait: the
            // notification is then missed, but started is already true and the wait returns at
            // once.
            if (done.wait_for(lock, std::chrono::seconds(20), [&] { return started; }))
                return;
            stuck = true;
            // Opening the write end releases a reader blocked on the pipe, and closing it gives
            // that reader end of file. With O_NONBLOCK the open fails instead of blocking when
            // there is no reader, so the watchdog cannot hang itself.
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        });
        {
            // The constructor creates and shows the window, so a start-up that blocks does so
            // here, before started can be set.
            Run run;
            {
                std::lock_guard<std::mutex> lock(mutex);
                started = true;
            }
            done.notify_one();
            // Joined before any check, because a failing QVERIFY2 returns from the function and
            // destroying a thread that is still joinable ends the program. After the join, stuck
            // can be read without the lock.
            watchdog.join();
            QVERIFY2(!stuck, "the window's start waited on a named pipe in place of its settings");
            QVERIFY(run.view()->isVisible());
            run.view()->close();
        }
        // Checked after the window has closed, when geometry would be stored: the pipe must not
        // have been replaced by a regular settings file.
        QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
        // Collected here but checked only after the environment and settings path are put back,
        // since a failing check returns at once and would leave later tests on this test's folder.
        QStringList lines = windowtest::MessageLog::take();
        qputenv("XDG_CONFIG_HOME", before);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
    }

    void firstStart_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        // The expected window is 1280 x 800, centred: x = (1920 - 1280) / 2 = 320 and y = (1080 -
        // 800) / 2 = 140. On the laptop row the height is cut to the available 741, so y stays at
        // the panel's lower edge, 27.
        QTest::newRow("full HD") << QRect(0, 0, 1920, 1080) << QRect(320, 140, 1280, 800);
        QTest::newRow("laptop with a top panel") << QRect(0, 27, 1366, 741) << QRect(43, 27, 1280, 741);
        QTest::newRow("primary right of another") << QRect(1920, 0, 1280, 1024) << QRect(1920, 112, 1280, 800);
        // The minimum size wins over a screen that is smaller still.
        QTest::newRow("below the minimum") << QRect(0, 0, 300, 400) << QRect(-10, -40, 320, 480);
    }

    void firstStart()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        QCOMPARE(qm::WindowPlacement::firstStart(available, QSize(320, 480)), expected);
    }

    void restored_data()
    {
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QRect>("expected");
        const QRect primary(0, 0, 1920, 1080);
        const QRect second(1920, 0, 1280, 1024);
        QTest::newRow("on the primary") << QPoint(100, 120) << QSize(900, 700) << QList<QRect>{primary}
                                        << QRect(100, 120, 900, 700);
        QTest::newRow("on the second screen") << QPoint(2000, 100) << QSize(900, 700)
                                              << QList<QRect>{primary, second} << QRect(2000, 100, 900, 700);
        // With its screen gone the window keeps its size and is centred on the remaining one:
        // (1920 - 900) / 2 = 510 and (1080 - 700) / 2 = 190.
        QTest::newRow("second screen gone") << QPoint(2000, 100) << QSize(900, 700) << QList<QRect>{primary}
                                            << QRect(510, 190, 900, 700);
        // 500 of the 700 rows would still be on the screen, but the top edge, by which the window
        // is dragged, would not, so the position is dropped.
        QTest::newRow("title bar above the screen") << QPoint(100, -200) << QSize(900, 700)
                                                    << QList<QRect>{primary} << QRect(510, 190, 900, 700);
        // Only 1920 - 1880 = 40 columns would show, too few for the position to be kept.
        QTest::newRow("only a corner showing") << QPoint(1880, 500) << QSize(900, 700) << QList<QRect>{primary}
                                               << QRect(510, 190, 900, 700);
        QTest::newRow("larger than the screen now") << QPoint(0, 0) << QSize(2560, 1440)
                                                    << QList<QRect>{primary} << QRect(0, 0, 1920, 1080);
    }

    void restored()
    {
        QFETCH(QPoint, position);
        QFETCH(QSize, size);
        QFETCH(QList<QRect>, screens);
        QFETCH(QRect, expected);
        QCOMPARE(qm::WindowPlacement::restored(position, size, screens, QSize(320, 480)), expected);
    }

    void firstWindowFitsAndIsCentred()
    {
        Run run;
        QCOMPARE(run.view()->minimumSize(), QSize(320, 480));
        // Retried because the window system may apply position and size some time after the window
        // is exposed.
        QTRY_COMPARE(frameOf(run.view()), qm::WindowPlacement::firstStart(available(), QSize(320, 480)));
        QVERIFY(available().contains(frameOf(run.view())));
        QVERIFY(!(run.view()->windowStates() & Qt::WindowMaximized));
    }

    // Size and position come back; the inputs never do, nor is anything but
    // the window's geometry kept.
    void geometryIsRememberedInputsAreNot()
    {
        {
            Run run;
            run.view()->resize(900, 700);
            run.view()->setFramePosition(QPoint(150, 100));
            QTRY_COMPARE(frameOf(run.view()), QRect(150, 100, 900, 700));
            auto *lql = qobject_cast<Lql *>(
                run.view()->rootContext()->contextProperty(QStringLiteral("_lql")).value<QObject *>());
            // A value set only to differ from the model's default, so that a remembered input
            // would show in the second run.
            QVERIFY(lql->setProperty("DosePerFraction", 7.5f));
            run.view()->close();
        }
        for (const QString &key : QSettings().allKeys())
            QVERIFY2(key.startsWith(QLatin1String("window/")), qPrintable(key));
        Run run;
        QTRY_COMPARE(frameOf(run.view()), QRect(150, 100, 900, 700));
        QVERIFY(!(run.view()->windowStates() & Qt::WindowMaximized));
        const QObject *lql = run.view()->rootContext()->contextProperty(QStringLiteral("_lql")).value<QObject *>();
        // Compared with a newly built model rather than a fixed number, so the test still holds if
        // the default changes.
        QCOMPARE(lql->property("DosePerFraction"), Lql().property("DosePerFraction"));
    }

    void maximisedIsRememberedWithItsNormalSize()
    {
        {
            Run run;
            run.view()->resize(1000, 640);
            // The normal size must have taken effect before maximising, or there would be no 1000
            // x 640 to remember.
            QTRY_COMPARE(run.view()->size(), QSize(1000, 640));
            run.view()->showMaximized();
            QTRY_VERIFY(run.view()->windowStates() & Qt::WindowMaximized);
            run.view()->close();
        }
        // The stored size is the one from before maximising, not the screen-filling one, so that
        // leaving the maximised state in a later run has a size to return to.
        QCOMPARE(QSettings().value(QStringLiteral("window/size")).toSize(), QSize(1000, 640));
        Run run;
        QTRY_VERIFY(run.view()->windowStates() & Qt::WindowMaximized);
    }

    void offScreenPositionIsIgnored()
    {
        {
            // The inner block destroys the settings object, which writes its values out, before
            // the window starts and reads them.
            QSettings settings;
            settings.setValue(QStringLiteral("window/position"), QPoint(5000, 5000));
            settings.setValue(QStringLiteral("window/size"), QSize(900, 700));
        }
        Run run;
        QRect expected(QPoint(), QSize(900, 700));
        // The stored size survives although the position is dropped. On an available area of 1920
        // x 1080 at the origin this gives a top-left corner of (510, 190).
        expected.moveCenter(available().center());
        QTRY_COMPARE(frameOf(run.view()), expected);
    }
};

QM_WINDOW_TEST_MAIN(TestPlacement)
#include "tst_placement.moc"
