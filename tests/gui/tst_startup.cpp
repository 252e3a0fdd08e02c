#include "models/beir/beir.h"
#include "startup.h"
#include "windowtest.h"
#include "sortfilterproxymodel.h"
#include "theme.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QQmlContext>
#include <QQuickView>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

// Start-up as the program runs it: identity, published objects and their
// order, the window's settings, and the exit path.
class TestStartup : public QObject
{
    Q_OBJECT

    static const QStringList &published()
    {
        static const QStringList names{"_chart",
                                       "_theme",
                                       "_units",
                                       "_utils",
                                       "_beir",
                                       "_beirDoseChildProxy",
                                       "_lql",
                                       "_breastFibrosis",
                                       "_breastRelapse",
                                       "_vizoCondSurvNeck",
                                       "_vizoCondSurvRectum",
                                       "_vizoPostCrtGallbladder",
                                       "_vizoPostCrtPancreas",
                                       "_vizoPostRtEhcc",
                                       "_vizoPostRtNscl",
                                       "_vizoPostRtOral",
                                       "_vizoPreCrtEsophagus",
                                       "_vizoSpecMortThyroid",
                                       "_pageModel",
                                       "_pageProxy"};
        return names;
    }

private slots:
    void cleanup()
    {
        const QStringList messages = windowtest::MessageLog::take();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    void identityAndFont()
    {
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Quillometry"));
        QCOMPARE(QApplication::applicationVersion(), QStringLiteral("1.1.9"));
        QVERIFY(!QApplication::organizationDomain().isEmpty());
        QVERIFY(QApplication::testAttribute(Qt::AA_UseHighDpiPixmaps));
        QVERIFY(!QApplication::windowIcon().isNull());
        QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Roboto"));
    }

    void windowAndObjects()
    {
        qm::Session session;
        QQuickView *view = session.view();
        QCOMPARE(view->status(), QQuickView::Ready);
        QCOMPARE(view->minimumSize(), QSize(320, 480));
        QCOMPARE(view->resizeMode(), QQuickView::SizeRootObjectToView);
        QCOMPARE(view->rootContext()->objectName(), QStringLiteral("QQmlContext"));
        QCOMPARE(view->color(), QColor(QStringLiteral("#1D232A")));
        for (const QString &name : published())
            QVERIFY2(view->rootContext()->contextProperty(name).value<QObject *>(), qPrintable(name));

        auto *proxy = qobject_cast<SortFilterProxyModel *>(
            view->rootContext()->contextProperty(QStringLiteral("_pageProxy")).value<QObject *>());
        QCOMPARE(proxy->filterRole(), 259);
        QCOMPARE(proxy->filterCaseSensitivity(), Qt::CaseInsensitive);
        QCOMPARE(proxy->sourceModel(),
                 view->rootContext()->contextProperty(QStringLiteral("_pageModel")).value<QObject *>());

        view->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QTRY_VERIFY(view->windowStates() & Qt::WindowMaximized);
        const QImage shot = view->grabWindow();
        shot.save(windowtest::artifactsDir(QStringLiteral(QM_DEFAULT_ARTIFACTS)) + QStringLiteral("/startup.png"));
    }

    // The BEIR object, and over its dose list a proxy that shows no study until the
    // page picks a category.
    void beirDoseProxy()
    {
        qm::Session session;
        QQmlContext *context = session.view()->rootContext();
        auto *beir = qobject_cast<Beir *>(context->contextProperty(QStringLiteral("_beir")).value<QObject *>());
        auto *proxy = qobject_cast<SortFilterProxyModel *>(
            context->contextProperty(QStringLiteral("_beirDoseChildProxy")).value<QObject *>());
        QVERIFY(beir && proxy);
        QCOMPARE(proxy->sourceModel(), beir->doseModel());
        QCOMPARE(proxy->filterRole(), int(DoseModel::CategoryRole));
        QCOMPARE(proxy->filterRegExp().pattern(), QStringLiteral("^$"));
        QCOMPARE(proxy->filterCaseSensitivity(), Qt::CaseSensitive);
        QCOMPARE(proxy->rowCount(), 0);
        proxy->setFilterFixedString(QStringLiteral("ct scan"));
        QCOMPARE(proxy->rowCount(), 0);
        proxy->setFilterFixedString(QStringLiteral("CT Scan"));
        QCOMPARE(proxy->rowCount(), 16);
    }

    // Creation order is the reverse of this.
    void objectsAreReleasedInReverseOrder()
    {
        QStringList released;
        {
            qm::Session session;
            QQmlContext *context = session.view()->rootContext();
            for (const QString &name : published()) {
                QObject *object = context->contextProperty(name).value<QObject *>();
                connect(object, &QObject::destroyed, this, [&released, name] { released << name; });
            }
            connect(session.view(), &QObject::destroyed, this, [&released] { released << "window"; });
        }
        QStringList expected = published();
        std::reverse(expected.begin(), expected.end());
        expected << "window";
        QCOMPARE(released, expected);
    }

    void closingTheWindowEndsTheLoop()
    {
        qm::Session session;
        session.view()->show();
        QVERIFY(QTest::qWaitForWindowExposed(session.view()));
        QTimer::singleShot(0, session.view(), &QWindow::close);
        QCOMPARE(QApplication::exec(), 0);
    }
};

QM_WINDOW_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
