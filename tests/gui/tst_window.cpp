// SPDX-License-Identifier: GPL-3.0-or-later
// The program's real start-up in a real window: catalogue, search, sidebar
// collapse, overflow menu, About dialog, opening calculators, and the links.

#include "tests/gui/windowtest.h"

#include "app/startup.h"
#include "core/utils.h"
#include "models/catalogue/pagemodel.h"
#include "models/catalogue/search.h"

#include <QApplication>
#include <QDesktopServices>
#include <QQuickView>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <memory>

using namespace windowtest;

// Receives the links the program hands to the desktop.
class UrlSink : public QObject
{
    Q_OBJECT

public:
    // Links in the order they arrived. The tests remove each one with takeFirst(), so waiting for
    // a size of 1 means exactly one new link.
    QList<QUrl> urls;

public slots:
    // Called by the name "open" that setUrlHandler() is given, so a renamed or non-slot method
    // would still compile but receive nothing.
    void open(const QUrl &url) { urls.append(url); }
};

// All tests share one window and run in the order of their declaration, and several build on what
// an earlier one left. The search stays active until clearingTheSearchShowsAllRowsAndEndsIt, the
// About dialog must not exist before its own test, and quitKeyClosesTheWindow has to come last. A
// new test should therefore leave the window at 1280 x 800 with the sidebar open, no calculator
// open and no pop-up showing.
class WindowTest : public QObject, public CalculatorWindow
{
    Q_OBJECT

private:
    // Registered as the link handler from initTestCase() to cleanupTestCase(). As a member it
    // outlives both the session and the registration.
    UrlSink m_sink;

    // The list's own count, so it follows the search: all calculators without one, only the
    // matches with one.
    int rowCount() { return prop(item("pageList"), "count").toInt(); }

    // The keys go to the window and reach whichever item has focus, so the search must already be
    // active. Only Latin-1 text can be typed this way. A failed check returns from this helper,
    // not from the test that called it.
    void typeSearch(const QString &text)
    {
        QQuickItem *field = item("searchField");
        // Selecting everything and deleting it makes the text replace what the previous data row
        // typed, instead of being added to it.
        QTest::keyClick(m_view, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(m_view, Qt::Key_Backspace);
        for (const QChar c : text)
            QTest::keyClick(m_view, c.toLatin1());
        QVERIFY(waitFor([&] { return prop(field, "text").toString() == text; }));
    }

    // The backdrop of an overlay layer: a point far from any pop-up.
    void clickBackdrop() { clickAt(m_view, QPoint(m_view->width() / 2, m_view->height() - 10)); }

private slots:
    void initTestCase()
    {
        // The handlers are in place before the window starts, so no link of the run launches a
        // real mail program or browser.
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &m_sink, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_sink, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_sink, "open");

        startWindow();
    }

    // Runs after each test function and after each data row. Since take() empties the log, a
    // warning is charged to the test during which it appeared. The warning item() logs for a
    // missing name counts too, which is why probes for items that may not exist use findItem().
    void cleanup()
    {
        const QStringList messages = MessageLog::take();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase()
    {
        // Ends the session while the sink still receives links. m_view and m_root must not be used
        // after this.
        m_session.reset();
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }

    // Compares every row on screen with a PageModel made here, which serves as the expected order,
    // titles and categories.
    void catalogueShowsEveryRowUnderItsCategory()
    {
        QQuickItem *list = item("pageList");
        QVERIFY(waitFor([&] { return rowCount() == calculatorCount(); }));
        PageModel model;
        QSet<QString> headers;
        QSet<int> categories;
        for (int row = 0; row < calculatorCount(); ++row) {
            // A list view creates delegates only for rows in or near its visible part, so each row
            // has to be scrolled to before it can be found.
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 2 /* Contain */));
            QQuickItem *delegate = nullptr;
            // The lambda both stores the delegate and reports whether it was found, because the
            // row may be created only some time after the scroll.
            QVERIFY(waitFor([&] { return (delegate = findItem(list, QStringLiteral("pageRow%1").arg(row))); }));
            const int category = model.data(model.index(row), PageModel::CategoryRole).toInt();
            categories.insert(category);
            // The section name is text, so the category number is compared in its decimal form.
            QCOMPARE(prop(delegate, "sectionName").toString(), QString::number(category));
            QCOMPARE(prop(delegate, "text").toString(), model.data(model.index(row), PageModel::TitleRole).toString());
            QQuickItem *header = findItem(list, QStringLiteral("section%1").arg(category));
            QVERIFY2(header, qPrintable(QStringLiteral("no header for category %1").arg(category)));
            QCOMPARE(prop(header, "text").toString(), model.getCategory(PageModel::PageCategory(category)));
            // Sets count a category once however many rows it has: three rows in two categories
            // give two headers.
            headers.insert(header->objectName());
        }
        // One header per category that has rows (no calculator is under prostate).
        QCOMPARE(headers.size(), categories.size());
        // Puts the list back at its top, for the picture and for the tests that follow.
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        shoot("catalogue");
    }

    // Typed into the real field, the window lists what the catalogue's search
    // finds (the full table of queries is the catalogue's unit test).
    void searchFindsByEveryName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("site") << "cancer";
        QTest::newRow("any case") << "BREAST";
        QTest::newRow("title") << "Fibrosis";
        QTest::newRow("field") << "LQ-L";
        QTest::newRow("keyword") << "EQD";
        QTest::newRow("two words narrow") << "breast relapse";
        QTest::newRow("nonsense") << "qwertz";
        // Every calculator is found by its title and by its site or field.
        QSet<QString> queries;
        // Titles and descriptions repeat across calculators, so the set leaves one data row for
        // each distinct query.
        for (const qm::CatalogueRow &row : qm::catalogueRows())
            queries << row.title << row.description;
        // A QSet has no stable order between runs. Sorting keeps the data rows in the same order
        // each time.
        QStringList sorted = queries.values();
        sorted.sort();
        for (const QString &query : sorted)
            QTest::newRow(qPrintable(QStringLiteral("catalogue: ") + query)) << query;
    }

    void searchFindsByEveryName()
    {
        QFETCH(QString, text);
        // The expected number comes from the catalogue's own search, so adding a calculator does
        // not break the test.
        const int rows = int(searchedRows(text).size());
        // Fixed numbers for a few queries keep the comparison from resting on the search alone: a
        // search that matched everything would agree with the window but fail here.
        if (text == QLatin1String("Fibrosis") || text == QLatin1String("breast relapse"))
            QCOMPARE(rows, 1);
        if (text == QLatin1String("qwertz"))
            QCOMPARE(rows, 0);
        else
            QVERIFY(rows > 0);
        // Only the first data row has to open the search, as it stays open for the rest. The check
        // also lets a single data row run by itself.
        if (!prop(m_root, "searchActive").toBool()) {
            click(m_view, item("searchButton"));
            QVERIFY(waitFor([&] { return prop(m_root, "searchActive").toBool(); }));
        }
        typeSearch(text);
        QVERIFY(waitFor([&] { return rowCount() == rows; }));
        if (text == QLatin1String("cancer"))
            shoot("search-cancer");
        // Compares two truth values: the notice must be shown when there are no rows and hidden
        // when there are some. For "qwertz" both sides are true, for "cancer" both are false.
        QVERIFY(waitFor([&] { return isShown(item("noMatch")) == (rows == 0); }));
    }

    // Needs the active search that the last row of searchFindsByEveryName leaves behind.
    void clearingTheSearchShowsAllRowsAndEndsIt()
    {
        QVERIFY(prop(m_root, "searchActive").toBool());
        click(m_view, findItem(item("searchField"), QStringLiteral("clear")));
        QVERIFY(waitFor([&] { return !prop(m_root, "searchActive").toBool(); }));
        // Checked without waiting: the full list has to be back by the time the search reports
        // itself inactive.
        QCOMPARE(rowCount(), calculatorCount());
        QVERIFY(isShown(item("searchButton")));
    }

    void collapseAndExpandTheSidebar()
    {
        QQuickItem *sidebar = item("sidebar");
        // Read before the click, since the collapsed sidebar is expected exactly this far to the
        // left of its open position at x = 0.
        const qreal width = prop(m_root, "sidebarWidth").toReal();
        click(m_view, item("collapseButton"));
        QVERIFY(waitFor([&] { return prop(m_root, "isCollapsed").toBool() && qFuzzyCompare(sidebar->x(), -width); }));
        // The slide must be over before the picture is taken and the button is clicked again.
        QVERIFY(waitFor([&] { return !prop(m_root, "collapsing").toBool(); }));
        shoot("collapsed");
        click(m_view, item("collapseButton"));
        // qFuzzyCompare() is no use against zero, so the return to x = 0 is tested with
        // qFuzzyIsNull().
        QVERIFY(waitFor([&] { return !prop(m_root, "isCollapsed").toBool() && qFuzzyIsNull(sidebar->x()); }));
    }

    void narrowWindowDimsTheViewerUntilCollapsed()
    {
        QQuickItem *mask = item("viewerMask");
        m_view->resize(600, 800);
        QVERIFY(waitFor([&] { return prop(m_root, "isViewerHidden").toBool(); }));
        QVERIFY(waitFor([&] { return qFuzzyCompare(mask->opacity(), 0.54); }));
        // In a narrow window the viewer starts at the left edge, beneath the sidebar, instead of
        // beside it.
        QCOMPARE(item("viewerArea")->x(), 0.0);
        QVERIFY(prop(m_root, "sidebarWidth").toInt() <= 600);
        shoot("narrow");
        // Ten pixels from the right edge of the 600 pixel window and at half its height. The click
        // falls on the dimmed viewer, and that collapses the sidebar.
        clickAt(m_view, QPoint(590, 400));
        QVERIFY(waitFor([&] { return prop(m_root, "isCollapsed").toBool(); }));
        QVERIFY(waitFor([&] { return qFuzzyIsNull(mask->opacity()); }));
        // From here on the test restores the open sidebar and the wide window that the later tests
        // expect, and waits for the movement to end.
        click(m_view, item("collapseButton"));
        QVERIFY(waitFor([&] { return !prop(m_root, "isCollapsed").toBool(); }));
        m_view->resize(1280, 800);
        QVERIFY(waitFor([&] { return !prop(m_root, "isViewerHidden").toBool(); }));
        QVERIFY(waitFor([&] { return !prop(m_root, "collapsing").toBool(); }));
    }

    void menuOpensAndClosesOnTheBackdrop()
    {
        QQuickItem *menu = item("menu");
        click(m_view, item("overflowButton"));
        // The flag tells that the menu was asked to show, the opacity that its fade has finished.
        // Both are needed before the picture.
        QVERIFY(waitFor([&] { return prop(menu, "showing").toBool() && qFuzzyCompare(menu->opacity(), 1.0); }));
        shoot("menu");
        // At 1280 x 800 this clicks at (640, 790).
        clickBackdrop();
        QVERIFY(waitFor([&] { return !prop(menu, "showing").toBool() && !menu->isVisible(); }));
    }

    void aboutDialogShowsMainViewThenTerms()
    {
        QQuickItem *menu = item("menu");
        // Made when first asked for.
        QVERIFY(!findItem(m_root, QStringLiteral("about")));
        click(m_view, item("overflowButton"));
        // The entries are clicked at their centres, so the menu must have its size and have
        // finished fading in first.
        QVERIFY(waitFor([&] { return menu->width() > 0 && menu->opacity() == 1.0; }));
        click(m_view, findItem(menu, QStringLiteral("menuEntry2")));
        QQuickItem *about = nullptr;
        // The dialog is created by the click, so it is searched for repeatedly until it turns up.
        QVERIFY(waitFor([&] { about = findItem(m_root, QStringLiteral("about")); return about; }));
        QVERIFY(waitFor([&] { return prop(about, "showing").toBool() && about->opacity() == 1.0; }));
        // Choosing an entry must also close the menu.
        QVERIFY(!prop(menu, "showing").toBool());
        QQuickItem *version = findItem(about, QStringLiteral("aboutVersion"));
        // The project's version and this build's day.
        const QString built = Utils().getBuildDate();
        // Parsing the text as an ISO date catches an empty or malformed build date, which the
        // comparison of the version line below would accept on both sides.
        QVERIFY2(QDate::fromString(built, Qt::ISODate).isValid(), qPrintable(built));
        QCOMPARE(prop(version, "text").toString(),
                 QStringLiteral("Version %1 (built on %2)").arg(QStringLiteral(QM_PROJECT_VERSION), built));
        QVERIFY(isShown(findItem(about, QStringLiteral("aboutMain"))));
        QVERIFY(prop(findItem(about, QStringLiteral("aboutLicense")), "text").toString().contains(
            QStringLiteral("GNU General Public License, version 3 or later")));
        shoot("about");
        click(m_view, findItem(about, QStringLiteral("termsButton")));
        QVERIFY(waitFor([&] { return isShown(findItem(about, QStringLiteral("aboutTerms"))); }));
        shoot("about-terms");
        clickBackdrop();
        // The dialog is hidden, not destroyed, so the same pointer serves for the reopening below.
        QVERIFY(waitFor([&] { return !prop(about, "showing").toBool() && !about->isVisible(); }));

        // Reopened, it starts on its main view again.
        click(m_view, item("overflowButton"));
        QVERIFY(waitFor([&] { return menu->width() > 0 && menu->opacity() == 1.0; }));
        click(m_view, findItem(menu, QStringLiteral("menuEntry2")));
        QVERIFY(waitFor([&] { return prop(about, "showing").toBool() && about->opacity() == 1.0; }));
        QVERIFY(isShown(findItem(about, QStringLiteral("aboutMain"))));
        clickBackdrop();
        // Waits for the fade to end, so that the next test's clicks do not meet a closing overlay.
        QVERIFY(waitFor([&] { return !about->isVisible(); }));
    }

    void linksReachTheDesktopEncoded()
    {
        // Drops links left from earlier, as the waits below count from an empty list.
        m_sink.urls.clear();
        QQuickItem *menu = item("menu");
        click(m_view, item("overflowButton"));
        QVERIFY(waitFor([&] { return menu->width() > 0 && menu->opacity() == 1.0; }));
        click(m_view, findItem(menu, QStringLiteral("menuEntry0")));
        QVERIFY(waitFor([&] { return m_sink.urls.size() == 1; }));
        const QUrl mail = m_sink.urls.takeFirst();
        QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
        QCOMPARE(mail.path(), QStringLiteral("feedback@quillometry.org"));
        // Full decoding turns the escaped spaces back into plain ones, so the subject can be
        // compared as the user would read it.
        const QString subject = QUrlQuery(mail).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded);
        QCOMPARE(subject, QStringLiteral("Quillometry 1.2.0 (linux)"));
        // The encoded form must carry each space of the subject as an escape, since mail programs
        // receive the link in that form.
        QVERIFY(!mail.toEncoded().contains(' '));

        // Without this wait, the opacity check after the next click could be met by the menu that
        // is still closing.
        QVERIFY(waitFor([&] { return !menu->isVisible(); }));
        click(m_view, item("overflowButton"));
        QVERIFY(waitFor([&] { return menu->width() > 0 && menu->opacity() == 1.0; }));
        click(m_view, findItem(menu, QStringLiteral("menuEntry1")));
        QVERIFY(waitFor([&] { return m_sink.urls.size() == 1; }));
        QCOMPARE(m_sink.urls.takeFirst(), QUrl(QStringLiteral("https://quillometry.org")));

        // From the About dialog the platform name is capitalised.
        QVERIFY(waitFor([&] { return !menu->isVisible(); }));
        click(m_view, item("overflowButton"));
        QVERIFY(waitFor([&] { return menu->width() > 0 && menu->opacity() == 1.0; }));
        click(m_view, findItem(menu, QStringLiteral("menuEntry2")));
        QQuickItem *about = nullptr;
        // The dialog may exist already from its own test or be created now; the lookup inside the
        // wait covers both.
        QVERIFY(waitFor([&] { about = findItem(m_root, QStringLiteral("about")); return about && about->opacity() == 1.0; }));
        click(m_view, findItem(about, QStringLiteral("feedbackButton")));
        QVERIFY(waitFor([&] { return m_sink.urls.size() == 1; }));
        QCOMPARE(QUrlQuery(m_sink.urls.takeFirst()).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 QStringLiteral("Quillometry 1.2.0 (Linux)"));
        clickBackdrop();
        QVERIFY(waitFor([&] { return !about->isVisible(); }));
    }

    void componentsRenderWithTheRealRenderer()
    {
        // A second view on the same engine sees the published objects.
        QQuickView gallery(m_view->engine(), nullptr);
        gallery.setColor(QColor(QStringLiteral("#1D232A")));
        gallery.setSource(QUrl::fromLocalFile(QStringLiteral(QM_GALLERY)));
        // A local file loads synchronously, so the status is final here and any QML error shows as
        // something other than Ready.
        QCOMPARE(gallery.status(), QQuickView::Ready);
        gallery.resize(1280, 800);
        gallery.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gallery));
        // Gives the charts time to draw before the picture, which is also what the colour count
        // below reads.
        QTest::qWait(500);
        const QImage image = gallery.grabWindow();
        QVERIFY(image.save(QDir(m_artifacts).filePath(QStringLiteral("components.png"))));

        // The line chart drew its series: the series' colours (sky blue, yellow)
        // appear in its area.
        QQuickItem *chart = findItem(gallery.rootObject(), QStringLiteral("galleryLineChart"));
        QVERIFY(chart);
        // Scene coordinates are used directly as pixel positions in the image, which presumes a
        // device pixel ratio of 1.
        const QRect area = chart->mapRectToScene(QRectF(0, 0, chart->width(), chart->height())).toRect();
        int blue = 0;
        int yellow = 0;
        // Steps of two in both directions look at about a quarter of the pixels, which is plenty
        // for finding lines.
        for (int y = area.top(); y < area.bottom(); y += 2)
            for (int x = area.left(); x < area.right(); x += 2)
            {
                const QColor c = image.pixelColor(x, y);
                // A true condition adds 1. The limits are wide because smoothing blends line edges
                // with the background: a pixel of (100, 180, 240) counts as blue, one of (240,
                // 220, 60) as yellow.
                blue += c.red() < 130 && c.green() > 140 && c.blue() > 190;
                yellow += c.red() > 200 && c.green() > 190 && c.blue() < 120;
            }
        // More than 30 samples of each colour rule out a few stray pixels; on failure the message
        // gives both counts.
        QVERIFY2(blue > 30 && yellow > 30, qPrintable(QStringLiteral("%1 %2").arg(blue).arg(yellow)));

        // A sideways drag swipes to the next chart; a mostly vertical one does not.
        QQuickItem *swipe = findItem(gallery.rootObject(), QStringLiteral("gallerySwipe"));
        QVERIFY(swipe);
        const QPoint start = centerOf(swipe);
        // Moves in ten steps of 10 ms, as a hand would, because a single jump would not give the
        // swipe a path to judge. For (-120, 5) the pointer goes 12 pixels left at each step.
        auto drag = [&](QPoint delta) {
            QTest::mousePress(&gallery, Qt::LeftButton, Qt::NoModifier, start);
            for (int i = 1; i <= 10; ++i)
                QTest::mouseMove(&gallery, start + delta * i / 10, 10);
            QTest::mouseRelease(&gallery, Qt::LeftButton, Qt::NoModifier, start + delta, 10);
        };
        drag(QPoint(-10, -60));
        // That nothing happens cannot be waited for as a condition, so a fixed pause gives a wrong
        // swipe time to show.
        QTest::qWait(100);
        QCOMPARE(prop(swipe, "currentIndex").toInt(), 0);
        drag(QPoint(-120, 5));
        QVERIFY(waitFor([&] { return prop(swipe, "currentIndex").toInt() == 1; }));
        drag(QPoint(-120, 5)); // no page after the last
        QTest::qWait(100);
        QCOMPARE(prop(swipe, "currentIndex").toInt(), 1);
        drag(QPoint(120, 0));
        QVERIFY(waitFor([&] { return prop(swipe, "currentIndex").toInt() == 0; }));
    }

    void openingACalculatorWithoutPagesShowsAStandIn()
    {
        QQuickItem *stack = item("pageStack");
        // Gives -1 if the catalogue lacks this viewer; no row has that number, so the check of the
        // row below fails.
        const int beir = catalogueIndex(QStringLiteral("Beir/BeirViewer"));
        QMetaObject::invokeMethod(item("pageList"), "positionViewAtIndex", Q_ARG(int, beir), Q_ARG(int, 2 /* Contain */));
        QQuickItem *row = findItem(item("pageList"), QStringLiteral("pageRow%1").arg(beir));
        QVERIFY(row);
        // A double click opens the calculator once.
        QTest::mouseDClick(m_view, Qt::LeftButton, Qt::NoModifier, centerOf(row));
        // A further click straight after the double click: an opening not guarded against repeats
        // would push a second page.
        click(m_view, row);
        QVERIFY(waitFor([&] { return prop(stack, "depth").toInt() == 2 && !prop(stack, "busy").toBool(); }));
        // The wait above can end before a second page arrives. After this pause a depth of 3 would
        // show.
        QTest::qWait(100);
        QCOMPARE(prop(stack, "depth").toInt(), 2);
        QCOMPARE(prop(item("title"), "text").toString(), qm::catalogueRows().at(size_t(beir)).title);
        QCOMPARE(prop(item("caption"), "text").toString(), qm::catalogueRows().at(size_t(beir)).description);
        QCOMPARE(prop(item("viewer"), "source").toString(), QStringLiteral("Beir/BeirViewer"));
        QVERIFY(isShown(item("tab3")));
        QVERIFY(isShown(item("closeButton")));
        QVERIFY(!item("searchButton")->isVisible());

        click(m_view, item("infoButton"));
        QQuickItem *bibliography = item("bibliography");
        QVERIFY(waitFor([&] { return bibliography->opacity() == 1.0; }));
        shoot("calculator-info");
        click(m_view, item("infoButton"));
        // Opening is judged by opacity, closing by height: the closed bibliography must give its
        // space back as well.
        QVERIFY(waitFor([&] { return bibliography->height() == 0.0; }));

        click(m_view, item("tab2"));
        QVERIFY(waitFor([&] { return prop(m_root, "currentTab").toInt() == 2; }));
        // A tab replaces the current page and does not stack another on top, so the depth stays at
        // 2.
        QCOMPARE(prop(stack, "depth").toInt(), 2);

        click(m_view, item("closeButton"));
        QVERIFY(waitFor([&] { return prop(stack, "depth").toInt() == 1; }));
        // The viewer unloads only once it has faded out.
        QCOMPARE(prop(item("viewer"), "source").toString(), QStringLiteral("Beir/BeirViewer"));
        QVERIFY(waitFor([&] { return prop(item("viewer"), "source").toString().isEmpty(); }));
        QVERIFY(isShown(item("searchButton")));
    }

    // Where the desktop has no program for a link, a dialog shows it to copy.
    void linkThatCannotOpenIsShownToCopy()
    {
        // Without the sink, links take the ordinary way to the desktop. The http handler stays, as
        // neither link used here has that scheme.
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        // No browser or mail program to find.
        const QByteArray path = qgetenv("PATH");
        // With a search path that holds no programs, no launcher can be found. The old value is
        // kept to be restored after the loop.
        qputenv("PATH", "/nonexistent");
        // These variables can name a browser directly, so clearing the path alone would not be
        // enough.
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
        QQuickItem *menu = item("menu");
        for (const auto &entry : {std::make_pair("menuEntry0", "Subject: Quillometry " QM_PROJECT_VERSION " (linux)"),
                                  std::make_pair("menuEntry1", "https://quillometry.org")}) {
            click(m_view, item("overflowButton"));
            QVERIFY(waitFor([&] { return menu->width() > 0 && menu->opacity() == 1.0; }));
            click(m_view, findItem(menu, QString::fromLatin1(entry.first)));
            QQuickItem *dialog = nullptr;
            // The second link finds the dialog already there from the first, so its existence
            // proves nothing and the showing flag has to be waited for.
            QVERIFY(waitFor([&] { dialog = findItem(m_root, QStringLiteral("linkDialog")); return dialog && prop(dialog, "showing").toBool(); }));
            const QString shown = prop(findItem(dialog, QStringLiteral("linkText")), "text").toString();
            QVERIFY2(shown.contains(QString::fromLatin1(entry.second)), qPrintable(shown));
            // The text comes up selected, so that the user can copy it at once.
            QCOMPARE(prop(findItem(dialog, QStringLiteral("linkText")), "selectedText").toString().isEmpty(), false);
            QTest::keyClick(m_view, Qt::Key_Escape);
            QVERIFY(waitFor([&] { return !prop(dialog, "showing").toBool(); }));
            QVERIFY(waitFor([&] { return !menu->isVisible(); }));
        }
        qputenv("PATH", path);
        // Qt's own lines that it found no launcher.
        for (const QString &message : MessageLog::take())
            QVERIFY2(message.startsWith(QStringLiteral("Unable to detect a")), qPrintable(message));
        // Registers the sink again for the tests that follow. The loop above has emptied the log,
        // so cleanup() does not fail this test over the messages it expected.
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &m_sink, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_sink, "open");
    }

    // Last: it closes the window.
    void quitKeyClosesTheWindow()
    {
        // Makes sure the window is there to begin with; otherwise the wait below would pass
        // without the shortcut doing anything.
        QVERIFY(m_view->isVisible());
        // The helper adds Ctrl by default, so this presses Ctrl+Q.
        shortcut(Qt::Key_Q);
        QVERIFY(waitFor([&] { return !m_view->isVisible(); }));
    }
};

// The generated main() creates and configures the application before the test object, and returns
// 77 when there is no display.
QM_WINDOW_TEST_MAIN(WindowTest)

#include "tst_window.moc"
