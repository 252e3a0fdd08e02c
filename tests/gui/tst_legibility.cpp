// SPDX-License-Identifier: GPL-3.0-or-later
// Legible at every size, in the real window (run at device pixel ratio 1 and,
// as tst_legibility_x2, 2): nothing of the viewer lies under the sidebar's
// collapse button, and a formula opens at full size over the viewer and closes
// with a click, Escape or its button; screenshots of the page, chart and formula.

#include "tests/gui/windowtest.h"

#include <QQuickView>
#include <QScreen>
#include <QStyleHints>

using namespace windowtest;

// Starts one window, opens the LqlViewer page from the catalogue in it, and runs the checks on
// that same page. initTestCase must succeed first, because the later functions look up the chart,
// tiles and formula items that exist only once the page is open. Window size and sidebar state
// carry over from one function to the next, so a check sets the ones it depends on before it
// measures anything.
class LegibilityTest : public QObject, public CalculatorWindow
{
    Q_OBJECT

    QString suffix() const { return QStringLiteral("-x%1").arg(m_view->devicePixelRatio()); }

    // Maps only the item's origin and keeps its own width and height, so the result is right for
    // items that are neither scaled nor rotated.
    QRectF sceneRect(QQuickItem *item) const
    {
        return QRectF(item->mapToScene(QPointF(0, 0)), QSizeF(item->width(), item->height()));
    }

    void setCollapsed(bool collapsed)
    {
        // The button toggles, so it is clicked only when the state differs; a second click would
        // undo the wanted state.
        if (prop(m_root, "isCollapsed").toBool() != collapsed)
            click(m_view, item(QStringLiteral("collapseButton")));
        // Waiting for collapsing to end as well keeps callers from measuring items that are still
        // moving. A failure here returns from this helper only, not from the calling test.
        QVERIFY(waitFor([&] { return prop(m_root, "isCollapsed").toBool() == collapsed
                                     && !prop(m_root, "collapsing").toBool(); }));
        QTest::qWait(100);
    }

private slots:
    void initTestCase()
    {
        startWindow();
        QQuickItem *list = item(QStringLiteral("pageList"));
        QVERIFY(waitFor([&] { return prop(list, "count").toInt() == calculatorCount(); }));
        const int lql = catalogueIndex(QStringLiteral("Lql/LqlViewer"));
        // A list view creates row items only near its visible part, so the row has to be scrolled
        // in before it can be found and clicked.
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, lql), Q_ARG(int, 2 /* Contain */));
        QQuickItem *row = nullptr;
        QVERIFY(waitFor([&] { return (row = findItem(list, QStringLiteral("pageRow%1").arg(lql))); }));
        click(m_view, row);
        QVERIFY(waitFor([&] { return findItem(m_root, QStringLiteral("lqlChart")) != nullptr; }));
    }

    void cleanup()
    {
        // A message logged during a test fails it, even when its own checks passed.
        const QStringList messages = MessageLog::take();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase()
    {
        m_session.reset();
    }

    void collapseButtonCoversNothing_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("480") << 480;
        QTest::newRow("900") << 900;
        QTest::newRow("1920") << 1920;
    }

    void collapseButtonCoversNothing()
    {
        QFETCH(int, width);
        m_view->resize(width, 800);
        QTest::qWait(200);
        setCollapsed(true);
        // Measured after the sidebar has settled, so the rectangle is the button's resting place.
        const QRectF button = sceneRect(item(QStringLiteral("collapseButton")));
        QList<QQuickItem *> shown{item(QStringLiteral("lqlChart")), item(QStringLiteral("tileStrip"))};
        for (int i = 0; i < 7; ++i)
            shown << item(QStringLiteral("tile%1").arg(i));
        for (QQuickItem *part : shown) {
            // A hidden part cannot be covered, and its geometry says nothing about what the user
            // sees.
            if (!isShown(part))
                continue;
            // Rectangles that only share an edge do not intersect: a button ending at x = 40 and a
            // tile starting at x = 40 pass.
            QVERIFY2(!button.intersects(sceneRect(part)), qPrintable(part->objectName()));
        }
        shoot(QStringLiteral("collapsed-%1").arg(width) + suffix());
        setCollapsed(false);
    }

    void formulaAtFullSize()
    {
        m_view->resize(1280, 800);
        QTest::qWait(200);
        QQuickItem *title = item(QStringLiteral("prescriptionTitle"), page());
        // Aims 18 px in from the title's right edge at half height: on a title of 400 x 40 that is
        // (382, 20).
        clickAt(m_view, title->mapToScene(QPointF(title->width() - 18, title->height() / 2)).toPoint());
        QQuickItem *picture = item(QStringLiteral("equationImage"), item(QStringLiteral("lqlEquation"), page()));
        // Visible is not enough: without a height there is no picture yet to click or to compare
        // widths with.
        QVERIFY(waitFor([&] { return isShown(picture) && picture->height() > 0; }));
        shoot(QStringLiteral("formula-page") + suffix());

        QQuickItem *view = item(QStringLiteral("formulaView"));
        QQuickItem *full = item(QStringLiteral("formulaImage"));
        // Each way of closing is paired with the name reported when it fails. The lambdas capture
        // by reference and run later, so the view's rectangle is read while the view is open.
        const QList<QPair<QString, std::function<void()>>> closers{
            {QStringLiteral("a click"), [&] { clickAt(m_view, sceneRect(view).topLeft().toPoint() + QPoint(20, 300)); }},
            {QStringLiteral("Escape"), [&] { QTest::keyClick(m_view, Qt::Key_Escape); }},
            {QStringLiteral("the close button"), [&] { click(m_view, item(QStringLiteral("formulaClose"))); }}};
        for (const auto &closer : closers) {
            // Outlasts the double-click interval, so the click that opens the formula is not
            // joined with the previous closing click into a double click. An interval of 400 ms
            // gives a wait of 450.
            QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
            click(m_view, picture);
            QVERIFY(waitFor([&] { return view->isVisible(); }));
            // Full size: its own size unless the viewer is narrower, wider than in the page.
            const qreal natural = full->property("implicitWidth").toReal();
            QVERIFY(full->width() > picture->width());
            QVERIFY(full->width() <= view->width());
            // Either the natural width or, when that does not fit, the view's width less at most
            // 64 px: in a view of 1000 px a formula of 1400 px must be between 936 and 1000 wide.
            QVERIFY(qFuzzyCompare(full->width(), natural) || full->width() >= view->width() - 64);
            if (closer.first == QStringLiteral("a click"))
                shoot(QStringLiteral("formula-full") + suffix());
            closer.second();
            QVERIFY2(waitFor([&] { return !view->isVisible(); }), qPrintable(closer.first));
        }
        // The equation panel is still open after the formula view closed.
        QCOMPARE(prop(title, "iconState").toString(), QStringLiteral("opened"));
        // The earlier Escape closed just the formula view; with that view gone, the same key
        // closes the panel. The next line does not wait, so the state has to change while the key
        // is being handled.
        QTest::keyClick(m_view, Qt::Key_Escape);
        QCOMPARE(prop(title, "iconState").toString(), QStringLiteral("closed"));
        shoot(QStringLiteral("chart") + suffix());
    }
};

QM_WINDOW_TEST_MAIN(LegibilityTest)

#include "tst_legibility.moc"
