/*
 * Builds a real session in each test that needs one and checks from outside what start-up leaves
 * behind: application identity, the window's settings, the objects in the QML root context and the
 * order of their release. One table of context names and class names serves as the expected value
 * for presence, for the match with the registry and for the release order. Sessions are locals, so
 * teardown happens when the enclosing scope ends, and the release test records its signals at that
 * point.
 */
#include "app/sortfilterproxymodel.h"
#include "app/startup.h"
#include "core/theme.h"
#include "models/beir/beir.h"
#include "models/catalogue/registry.h"
#include "tests/gui/windowtest.h"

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

    // The contract with every interface document: each context name, the class
    // of the object behind it, in registration order.
    static const QList<QPair<QString, QByteArray>> &published()
    {
        // Order matters here as much as content: the registry test compares it entry by entry and
        // the release test expects its exact reverse. A newly published object therefore goes in
        // at its place in the creation order, not simply at the end.
        static const QList<QPair<QString, QByteArray>> objects{
            {"_chart", "Chart"},
            {"_theme", "Theme"},
            {"_units", "Units"},
            {"_utils", "Utils"},
            {"_beir", "Beir"},
            {"_beirDoseChildProxy", "SortFilterProxyModel"},
            {"_lql", "Lql"},
            {"_breastFibrosis", "BreastFibrosis"},
            {"_breastRelapse", "BreastRelapse"},
            {"_vizoCondSurvNeck", "VizoCondSurvNeck"},
            {"_vizoCondSurvRectum", "VizoCondSurvRectum"},
            {"_vizoPostCrtGallbladder", "VizoPostCrtGallbladder"},
            {"_vizoPostCrtPancreas", "VizoPostCrtPancreas"},
            {"_vizoPostRtEhcc", "VizoPostRtEhcc"},
            {"_vizoPostRtNscl", "VizoPostRtNscl"},
            {"_vizoPostRtOral", "VizoPostRtOral"},
            {"_vizoPreCrtEsophagus", "VizoPreCrtEsophagus"},
            {"_vizoSpecMortThyroid", "VizoSpecMortThyroid"},
            {"_pageModel", "PageModel"},
            {"_pageProxy", "CatalogueProxy"}};
        return objects;
    }

private slots:
    void cleanup()
    {
        // Qt Test calls this after each test function, so a message still in the log fails the
        // test that has just run.
        const QStringList messages = windowtest::MessageLog::take();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    void identityAndFont()
    {
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Quillometry"));
        // A literal, so raising the application's version means changing this line as well.
        QCOMPARE(QApplication::applicationVersion(), QStringLiteral("1.1.9"));
        QVERIFY(!QApplication::organizationDomain().isEmpty());
        QVERIFY(QApplication::testAttribute(Qt::AA_UseHighDpiPixmaps));
        QVERIFY(!QApplication::windowIcon().isNull());
        // QFontInfo reports the font really in use, while QFont::family() would repeat the
        // requested name even if Roboto could not be loaded.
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
        for (const auto &[name, className] : published()) {
            // An unknown name yields an invalid variant and so a null pointer; the check below
            // then names the missing entry before its class is read.
            const QObject *object = view->rootContext()->contextProperty(name).value<QObject *>();
            QVERIFY2(object, qPrintable(name));
            // className() is the most derived class with its own Q_OBJECT, so publishing a
            // subclass under the same name fails too.
            QCOMPARE(object->metaObject()->className(), className.constData());
        }

        auto *proxy = qobject_cast<SortFilterProxyModel *>(
            view->rootContext()->contextProperty(QStringLiteral("_pageProxy")).value<QObject *>());
        QCOMPARE(proxy->filterRole(), 259);
        QCOMPARE(proxy->filterCaseSensitivity(), Qt::CaseInsensitive);
        QCOMPARE(proxy->sourceModel(),
                 view->rootContext()->contextProperty(QStringLiteral("_pageModel")).value<QObject *>());

        view->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        // The window manager may apply the maximized state after the first expose, hence the
        // retrying check instead of a single one.
        QTRY_VERIFY(view->windowStates() & Qt::WindowMaximized);
        // The picture is kept for people to look at; no check compares it.
        const QImage shot = view->grabWindow();
        shot.save(windowtest::artifactsDir(QStringLiteral(QM_DEFAULT_ARTIFACTS)) + QStringLiteral("/startup.png"));
    }

    // The registry that start-up, the tool and the catalogue read holds the same
    // objects in the same order (the window's proxies and catalogue aside).
    void registryMatchesThePublishedObjects()
    {
        QList<QPair<QString, QByteArray>> registered;
        for (const qm::Registered &entry : qm::registry())
            registered.append({QString::fromLatin1(entry.contextName), entry.metaObject->className()});
        // A copy, because the removals below must not reach the static table the other tests read.
        // Of its 20 entries 17 remain, and the list comparison also fails on a changed order.
        QList<QPair<QString, QByteArray>> expected = published();
        expected.removeAll({"_beirDoseChildProxy", "SortFilterProxyModel"});
        expected.removeAll({"_pageModel", "PageModel"});
        expected.removeAll({"_pageProxy", "CatalogueProxy"});
        QCOMPARE(registered, expected);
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
        // This pattern matches only an empty category, so the zero rows below also show that no
        // study lacks one.
        QCOMPARE(proxy->filterRegExp().pattern(), QStringLiteral("^$"));
        QCOMPARE(proxy->filterCaseSensitivity(), Qt::CaseSensitive);
        QCOMPARE(proxy->rowCount(), 0);
        // Setting a fixed string replaces the pattern but keeps the case sensitivity, so the
        // lower-case spelling finds nothing and only the exact one finds the 16 studies.
        proxy->setFilterFixedString(QStringLiteral("ct scan"));
        QCOMPARE(proxy->rowCount(), 0);
        proxy->setFilterFixedString(QStringLiteral("CT Scan"));
        QCOMPARE(proxy->rowCount(), 16);
    }

    // Creation order is the reverse of this.
    void objectsAreReleasedInReverseOrder()
    {
        // Declared outside the block, since the slots below append to it while the session is
        // being destroyed.
        QStringList released;
        {
            qm::Session session;
            QQmlContext *context = session.view()->rootContext();
            for (const auto &entry : published()) {
                const QString name = entry.first;
                QObject *object = context->contextProperty(name).value<QObject *>();
                connect(object, &QObject::destroyed, this, [&released, name] { released << name; });
            }
            connect(session.view(), &QObject::destroyed, this, [&released] { released << "window"; });
        }
        // Prepending turns the table round: the list starts with _pageProxy, _pageModel and ends
        // with _theme, _chart. The window comes last because the view must outlive the objects its
        // documents refer to.
        QStringList expected;
        for (const auto &entry : published())
            expected.prepend(entry.first);
        expected << "window";
        QCOMPARE(released, expected);
    }

    void closingTheWindowEndsTheLoop()
    {
        qm::Session session;
        session.view()->show();
        QVERIFY(QTest::qWaitForWindowExposed(session.view()));
        // A zero timer fires only once exec() is processing events, so the close happens inside
        // the loop. If closing the last window did not quit the application, exec() would not
        // return and the test would hang instead of failing at the comparison.
        QTimer::singleShot(0, session.view(), &QWindow::close);
        QCOMPARE(QApplication::exec(), 0);
    }
};

QM_WINDOW_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
