// SPDX-License-Identifier: GPL-3.0-or-later
// The program from the keyboard, in the real window: number fields never show
// a value the calculation does not use, whichever way an edit ends (checked
// against quillometry-calc), the list and the search, Escape and the shortcuts.

#include "tests/gui/windowtest.h"

#include "core/utils.h"
#include "models/lql/lql.h"
#include "models/lql/normalmodel.h"

#include <QAccessible>
#include <QQmlContext>
#include <QQuickView>
#include <QStyleHints>

#include <memory>

using namespace windowtest;

class KeyboardWindowTest : public QObject, public CalculatorWindow
{
    Q_OBJECT

private:
    // The calculator object behind the QML name "_lql", looked up once in initTestCase and not
    // owned here. Reading it by property name gives the value held by the model, whatever the
    // field on the page displays.
    QObject *m_lql = nullptr;

    // Null when no item has the focus, so a result that is dereferenced has to be checked first.
    QQuickItem *focused() { return m_view->activeFocusItem(); }

    // Depth 1 is the list alone, depth 2 a calculator on top of it. The depth by itself is not
    // enough: the stack can already report the new depth while it is still busy with the
    // transition, and keys sent then could reach the wrong page. Callers have to check the result,
    // because a timeout only returns false.
    bool stackSettled(int depth)
    {
        QQuickItem *stack = item(QStringLiteral("pageStack"));
        return waitFor([&] { return prop(stack, "depth").toInt() == depth && !prop(stack, "busy").toBool(); });
    }

    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        activateView();
        QTest::keyClick(m_view, Qt::Key(k), modifiers);
        QTest::qWait(20);
    }

    // Every number box names its inner input "field", so the box has to be found first and the
    // input looked up inside it.
    QQuickItem *field(const char *box) { return item(QStringLiteral("field"), item(QString::fromLatin1(box), page())); }

    // Every shown number field equals its property in the field's format, and
    // only the focused one may keep a selection.
    void checkFields(const QString &when) { QVERIFY2(checkBoundFields(m_lql, when) >= 5, qPrintable(when)); }

    // The tiles against quillometry-calc given the calculator's current inputs.
    void checkTiles(const QString &when)
    {
        // The inputs come from the model and not from the fields, so the tiles are judged by what
        // the calculation holds. Nine significant digits are enough to restore any float exactly:
        // 2.3 held as a float is written as 2.29999995 and reads back as the same float. The ISO
        // date does not depend on the locale.
        const QStringList writes{
            QStringLiteral("StartDate=") + m_lql->property("StartDate").toDate().toString(Qt::ISODate),
            QStringLiteral("DosePerFraction=") + QString::number(m_lql->property("DosePerFraction").toDouble(), 'g', 9),
            QStringLiteral("Fractions=") + QString::number(m_lql->property("Fractions").toInt())};
        const QJsonObject expected = calcResults(QStringLiteral(QM_CALC_PATH), QStringLiteral("lql"), writes,
                                                 {QStringLiteral("NormBed"), QStringLiteral("TumBed"),
                                                  QStringLiteral("DosePerFraction"), QStringLiteral("Fractions")});
        // A result that did not come back would read as 0 below, so the count is checked before
        // any value is used.
        QCOMPARE(expected.size(), 4);
        // Dose and fractions are taken from the tool's answer, not from the model, so tiles 5 and
        // 6 also show that the tool worked with the inputs it was given.
        const float dose = float(expected.value(QStringLiteral("DosePerFraction")).toDouble());
        const int fractions = expected.value(QStringLiteral("Fractions")).toInt();
        // The list position is the tile number: NormBed belongs to tile 0, TumBed to tile 1.
        // Narrowing to float comes before the formatting because the tile texts have to match
        // character for character.
        const QStringList tiles{Utils::setPrecision(float(expected.value(QStringLiteral("NormBed")).toDouble())),
                                Utils::setPrecision(float(expected.value(QStringLiteral("TumBed")).toDouble()))};
        for (int i = 0; i < tiles.size(); ++i)
            QVERIFY2(prop(item(QStringLiteral("tileNumber%1").arg(i)), "text").toString() == tiles.at(i),
                     qPrintable(when + QStringLiteral(": tile %1").arg(i)));
        QCOMPARE(prop(item(QStringLiteral("tileNumber5")), "text").toString(), Utils::setPrecision(dose));
        QCOMPARE(prop(item(QStringLiteral("tileNumber6")), "text").toString(), QString::number(fractions));
        // The total is the product with two decimals: 2.5 in 5 fractions has to read 12.50.
        QCOMPARE(prop(item(QStringLiteral("totalDose"), page()), "valueText").toString(),
                 QString::number(double(dose) * fractions, 'f', 2));
    }

    void clickField(const char *box) { focusField(item(QString::fromLatin1(box), page())); }

    static bool isInside(QQuickItem *ancestor, QQuickItem *node)
    {
        // Climbs the parent chain starting with the node itself, so an item counts as inside
        // itself and a null node gives false.
        for (; node; node = node->parentItem())
            if (node == ancestor)
                return true;
        return false;
    }

    // The LQ-L calculator's catalogue row, where the registry puts it.
    static int lqlRow() { return catalogueIndex(QStringLiteral("Lql/LqlViewer")); }
    static const qm::CatalogueRow &lqlEntry() { return qm::catalogueRows().at(size_t(lqlRow())); }

    // Opens catalogue row `row` from the keyboard: back to the list, Down into
    // it, Down to the row, Enter.
    void openFromKeyboard(int row)
    {
        // With a calculator open, Ctrl+W goes back to the list; with the list already showing, the
        // key is left out.
        if (prop(item(QStringLiteral("pageStack")), "depth").toInt() > 1)
            key(Qt::Key_W, Qt::ControlModifier);
        QVERIFY(stackSettled(1));
        // Puts the focus in a known place, so the first Down enters the list wherever an earlier
        // test left the focus.
        m_root->forceActiveFocus();
        QQuickItem *list = item(QStringLiteral("pageList"));
        key(Qt::Key_Down);
        QVERIFY(list->hasActiveFocus());
        // The Down above has already landed on row 0, so `row` more presses are needed: row 9
        // takes ten in all. The numbers fit the catalogue only while the list is unfiltered, which
        // is why the search tests end by clearing the query.
        for (int i = 0; i < row; ++i)
            key(Qt::Key_Down);
        QCOMPARE(prop(list, "currentIndex").toInt(), row);
        key(Qt::Key_Return);
        QVERIFY(stackSettled(2));
    }

    // The open list of a drop-down (its own window).
    QQuickWindow *openList()
    {
        // The open list is a top-level window, not a child of the main view, so it is looked for
        // among the application's windows. Any other visible QQuickWindow is accepted. The result
        // is null if none appears in time, and the caller has to check it.
        QQuickWindow *popup = nullptr;
        waitFor([&] {
            for (QWindow *w : QGuiApplication::topLevelWindows())
                if (w != m_view && w->isVisible() && qobject_cast<QQuickWindow *>(w))
                    popup = qobject_cast<QQuickWindow *>(w);
            return popup != nullptr;
        });
        return popup;
    }

    void typeQuickly(QWindow *window, const char *text)
    {
        // No pause between the characters, unlike key(), so that they arrive within the keyboard
        // input interval and count as one typed word.
        for (const char *c = text; *c; ++c)
            QTest::keyClick(window, *c);
    }

    // Whether a focus outline shows on the current page.
    bool ringShown()
    {
        // isVisible() is also false when a parent is hidden, so an outline inside a hidden part of
        // the page does not count.
        QList<QQuickItem *> queue{page()};
        while (!queue.isEmpty()) {
            QQuickItem *node = queue.takeFirst();
            if (node->objectName() == QLatin1String("focusRing") && node->isVisible())
                return true;
            queue.append(node->childItems());
        }
        return false;
    }

    // Waits until typing starts afresh.
    void pauseTyping() { QTest::qWait(QGuiApplication::styleHints()->keyboardInputInterval() + 100); }

private slots:
    void initTestCase()
    {
        // The window has to come first: the context property read next lives in its root context.
        startWindow();
        m_lql = qvariant_cast<QObject *>(m_view->rootContext()->contextProperty(QStringLiteral("_lql")));
        // The cast gives null when the name is missing or holds no QObject. Failing here keeps Qt
        // Test from running the tests, which use the pointer unchecked.
        QVERIFY(m_lql);
    }

    // Runs after every test function and after every row of a data-driven one. A message found in
    // the log fails that test even if its own checks passed.
    void cleanup()
    {
        const QStringList messages = MessageLog::take();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    // Runs once after the last test, so the session outlasts all the tests that share it.
    void cleanupTestCase() { m_session.reset(); }

    // Down enters the list, typing starts the search, Enter opens the match.
    void listAndSearchFromTheKeyboard()
    {
        QQuickItem *list = item(QStringLiteral("pageList"));
        QVERIFY(waitFor([&] { return prop(list, "count").toInt() == calculatorCount(); }));
        key(Qt::Key_Down);
        QVERIFY(list->hasActiveFocus());
        QCOMPARE(prop(list, "currentIndex").toInt(), 0);
        key(Qt::Key_Down);
        QCOMPARE(prop(list, "currentIndex").toInt(), 1);
        QVERIFY(prop(item(QStringLiteral("pageRow1")), "selected").toBool());

        typeKeys(QStringLiteral("zzz"));
        QQuickItem *search = item(QStringLiteral("searchField"));
        QCOMPARE(prop(search, "text").toString(), QStringLiteral("zzz"));
        QVERIFY(waitFor([&] { return prop(list, "count").toInt() == 0; }));
        QVERIFY(waitFor([&] { return isShown(item(QStringLiteral("noMatch"))); }));
        QVERIFY(screenshot(m_view, m_artifacts, QStringLiteral("keyboard-no-match")));
        key(Qt::Key_Escape);
        QCOMPARE(prop(search, "text").toString(), QString());
        QVERIFY(!prop(m_root, "searchActive").toBool());
        QVERIFY(waitFor([&] { return prop(list, "count").toInt() == calculatorCount(); }));

        key(Qt::Key_F, Qt::ControlModifier);
        QVERIFY(prop(m_root, "searchActive").toBool());
        // One calculator answers to its field's name: Enter opens it.
        const auto lql = searchedRows(QStringLiteral("lq-l"));
        QCOMPARE(int(lql.size()), 1);
        typeKeys(QStringLiteral("lq-l"));
        QVERIFY(waitFor([&] { return prop(list, "count").toInt() == 1; }));
        key(Qt::Key_Return);
        QVERIFY(stackSettled(2));
        QCOMPARE(prop(m_root, "title").toString(), lql.front()->title);
    }

    // The reported sequences, with real keys and clicks.
    void fieldsAgreeWithTheCalculation()
    {
        // Needs the calculator opened by the test before; the check gives a clear failure if the
        // list is showing instead.
        QVERIFY(findItem(page(), QStringLiteral("dosePerFraction")));
        clickField("dosePerFraction");
        typeKeys(QStringLiteral("8"));
        key(Qt::Key_Return);
        // Sets a known value of 8, against which the abandoned edit below is measured.
        QCOMPARE(m_lql->property("DosePerFraction").toFloat(), 8.f);

        // Typed, then Escape: nothing taken, the model's value shown again.
        clickField("dosePerFraction");
        typeKeys(QStringLiteral("7"));
        key(Qt::Key_Escape);
        QCOMPARE(m_lql->property("DosePerFraction").toFloat(), 8.f);
        checkFields(QStringLiteral("7, Escape"));
        checkTiles(QStringLiteral("7, Escape"));

        // Typed, then a click on the chart: taken.
        clickField("dosePerFraction");
        typeKeys(QStringLiteral("7"));
        click(m_view, item(QStringLiteral("lqlChart")));
        // Waits for the model and not for the field, which would show the typed 7 even if it had
        // not been taken.
        QVERIFY(waitFor([&] { return m_lql->property("DosePerFraction").toFloat() == 7.f; }));
        checkFields(QStringLiteral("7, click on the chart"));
        checkTiles(QStringLiteral("7, click on the chart"));

        // 2.5 and Enter, then Tab, 3 and Enter: the fractions take the 3.
        clickField("dosePerFraction");
        typeKeys(QStringLiteral("2.5"));
        key(Qt::Key_Return);
        // 12.50 is 2.5 × 5, so the fractions stand at 5 here. It is read before Tab, which shows
        // that Enter alone takes the dose.
        QCOMPARE(prop(item(QStringLiteral("totalDose"), page()), "valueText").toString(), QStringLiteral("12.50"));
        key(Qt::Key_Tab);
        QVERIFY(field("fractions")->hasActiveFocus());
        typeKeys(QStringLiteral("3"));
        key(Qt::Key_Return);
        // The typed 3 has to replace the 5 in the field. If Tab did not select the old number, the
        // result would be something like 53 or 35.
        QCOMPARE(m_lql->property("Fractions").toInt(), 3);
        QCOMPARE(m_lql->property("DosePerFraction").toFloat(), 2.5f);
        checkFields(QStringLiteral("2.5, Tab, 3"));
        checkTiles(QStringLiteral("2.5, Tab, 3"));

        // 60 Gy in 30 fractions, moving on with Tab.
        clickField("dosePerFraction");
        typeKeys(QStringLiteral("2"));
        // No Enter in this sequence: each Tab has to take the value typed and select the next
        // field's number, so that 2 and 30 both arrive.
        key(Qt::Key_Tab);
        typeKeys(QStringLiteral("30"));
        key(Qt::Key_Tab);
        QCOMPARE(m_lql->property("DosePerFraction").toFloat(), 2.f);
        QCOMPARE(m_lql->property("Fractions").toInt(), 30);
        checkFields(QStringLiteral("60 Gy in 30"));
        checkTiles(QStringLiteral("60 Gy in 30"));
        QVERIFY(screenshot(m_view, m_artifacts, QStringLiteral("keyboard-focus-outline")));

        // Typed, then a change of page: taken before the page goes.
        clickField("dosePerFraction");
        typeKeys(QStringLiteral("3"));
        click(m_view, item(QStringLiteral("tab1")));
        QVERIFY(waitFor([&] { return prop(m_root, "currentTab").toInt() == 1; }));
        // Read after the tab has changed, when the field typed into is no longer on the current
        // page. The edit has to have reached the model by itself.
        QCOMPARE(m_lql->property("DosePerFraction").toFloat(), 3.f);
        // The fields compared next belong to the first tab, and checkFields only looks at the
        // current page.
        click(m_view, item(QStringLiteral("tab0")));
        QVERIFY(waitFor([&] { return prop(m_root, "currentTab").toInt() == 0; }));
        QVERIFY(stackSettled(2));
        checkFields(QStringLiteral("page change"));
        checkTiles(QStringLiteral("page change"));
    }

    // Escape closes the top-most thing open, one at a time.
    void escapeClosesInOrder()
    {
        m_root->forceActiveFocus();
        QQuickItem *title = item(QStringLiteral("prescriptionTitle"), page());
        QVERIFY(title);
        clickAt(m_view, title->mapToScene(QPointF(title->width() - 18, title->height() / 2)).toPoint());
        QVERIFY(waitFor([&] { return prop(title, "iconState").toString() == QStringLiteral("opened"); }));
        key(Qt::Key_F1);
        QQuickItem *bibliography = item(QStringLiteral("bibliography"));
        QCOMPARE(prop(bibliography, "state").toString(), QStringLiteral("opened"));
        // A text longer than the panel scrolls inside it (its button's page keys call this).
        QQuickItem *scroller = item(QStringLiteral("bibliographyScroller"));
        QVERIFY(waitFor([&] { return bibliography->height() == prop(bibliography, "contentHeight").toReal(); }));
        QVERIFY(prop(scroller, "contentHeight").toReal() > scroller->height());
        QMetaObject::invokeMethod(bibliography, "scrollBy", Q_ARG(QVariant, 0), Q_ARG(QVariant, 1));
        QVERIFY(prop(scroller, "contentY").toReal() > 0);
        QMetaObject::invokeMethod(bibliography, "scrollBy", Q_ARG(QVariant, 0), Q_ARG(QVariant, -1));
        QCOMPARE(prop(scroller, "contentY").toReal(), 0.0);

        // The overflow menu from the keyboard: its first entry takes the focus.
        QQuickItem *overflow = item(QStringLiteral("overflowButton"));
        overflow->forceActiveFocus();
        key(Qt::Key_Return);
        QQuickItem *menu = item(QStringLiteral("menu"));
        QVERIFY(prop(menu, "showing").toBool());
        QCOMPARE(focused(), item(QStringLiteral("menuEntry0")));
        // About, the last entry, after the report's two, the reset, the feedback and web site.
        for (int i = 0; i < 5; ++i)
            key(Qt::Key_Down);
        QCOMPARE(focused(), item(QStringLiteral("menuEntry5")));
        key(Qt::Key_Return);
        QQuickItem *about = item(QStringLiteral("about"));
        QVERIFY(waitFor([&] { return prop(about, "showing").toBool(); }));
        QVERIFY(!prop(menu, "showing").toBool());
        QCOMPARE(focused(), item(QStringLiteral("aboutClose")));
        QVERIFY(screenshot(m_view, m_artifacts, QStringLiteral("keyboard-about")));

        key(Qt::Key_Escape);
        QVERIFY(!prop(about, "showing").toBool());
        QCOMPARE(prop(bibliography, "state").toString(), QStringLiteral("opened"));
        key(Qt::Key_Escape);
        QCOMPARE(prop(bibliography, "state").toString(), QStringLiteral("closed"));
        QCOMPARE(prop(title, "iconState").toString(), QStringLiteral("opened"));
        key(Qt::Key_Escape);
        QCOMPARE(prop(title, "iconState").toString(), QStringLiteral("closed"));
        // Nothing left open: Escape leaves the calculator alone.
        key(Qt::Key_Escape);
        QCOMPARE(prop(item(QStringLiteral("pageStack")), "depth").toInt(), 2);
    }

    // The About dialog's terms view has a way back, and a close button.
    void aboutDialogButtons()
    {
        QMetaObject::invokeMethod(m_root, "showAbout", Q_ARG(QVariant, QVariant(false)));
        QQuickItem *about = item(QStringLiteral("about"));
        // Full opacity means the dialog has finished fading in, so the clicks below meet it in its
        // final state.
        QVERIFY(waitFor([&] { return prop(about, "showing").toBool() && about->opacity() == 1; }));
        click(m_view, item(QStringLiteral("termsButton")));
        QCOMPARE(prop(about, "view").toString(), QStringLiteral("terms"));
        QVERIFY(isShown(item(QStringLiteral("termsBack"))));
        click(m_view, item(QStringLiteral("termsBack")));
        QCOMPARE(prop(about, "view").toString(), QStringLiteral("main"));
        click(m_view, item(QStringLiteral("aboutClose")));
        QVERIFY(!prop(about, "showing").toBool());
    }

    void shortcutsCloseTheCalculator()
    {
        key(Qt::Key_W, Qt::ControlModifier);
        // The calculator still open from the earlier tests is closed here, and Ctrl+F is then
        // tried from the list.
        QVERIFY(stackSettled(1));
        key(Qt::Key_F, Qt::ControlModifier);
        QVERIFY(prop(m_root, "searchActive").toBool());
        // An active search is not enough: the inner input must have the focus, or typed text would
        // go elsewhere.
        QVERIFY(item(QStringLiteral("input"), item(QStringLiteral("searchField")))->hasActiveFocus());
        key(Qt::Key_Escape);
        QVERIFY(!prop(m_root, "searchActive").toBool());
    }

    // Ctrl+F from an open calculator selects the whole last query: typing replaces it.
    void findReplacesTheLastQuery()
    {
        QQuickItem *list = item(QStringLiteral("pageList"));
        QQuickItem *search = item(QStringLiteral("searchField"));
        key(Qt::Key_F, Qt::ControlModifier);
        const auto cholangio = searchedRows(QStringLiteral("cholangio"));
        QCOMPARE(int(cholangio.size()), 1);
        typeKeys(QStringLiteral("cholangio"));
        QVERIFY(waitFor([&] { return prop(list, "count").toInt() == 1; }));
        key(Qt::Key_Return);
        QVERIFY(stackSettled(2));
        QCOMPARE(prop(m_root, "caption").toString(), cholangio.front()->description);
        key(Qt::Key_F, Qt::ControlModifier);
        QVERIFY(stackSettled(1));
        QCOMPARE(prop(item(QStringLiteral("input"), search), "selectedText").toString(), QStringLiteral("cholangio"));
        typeKeys(QStringLiteral("gallbladder"));
        QCOMPARE(prop(search, "text").toString(), QStringLiteral("gallbladder"));
        QVERIFY(waitFor([&] { return prop(list, "count").toInt() == 1; }));
        key(Qt::Key_Escape);
        QVERIFY(!prop(m_root, "searchActive").toBool());
    }

    // Every calculator opened with Enter has its first control focused, and Tab
    // and Shift+Tab walk its page from there: it can be filled without the mouse.
    void enterOpensWithTheFirstControlFocused_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < calculatorCount(); ++row)
            QTest::addRow("%d", row) << row;
    }
    void enterOpensWithTheFirstControlFocused()
    {
        QFETCH(int, row);
        openFromKeyboard(row);
        QQuickItem *first = nullptr;
        QVERIFY(waitFor([&] { return (first = focused()) && isInside(page(), first); }));
        // The first stop of the page's focus chain (or the item inside it that takes
        // the focus), with its outline.
        QVERIFY(isInside(page()->nextItemInFocusChain(true), first));
        QVERIFY(ringShown());
        key(Qt::Key_Tab);
        QQuickItem *second = focused();
        QVERIFY(second && second != first);
        QVERIFY2(isInside(page(), second), qPrintable(second->objectName()));
        key(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focused(), first);
        if (row == lqlRow())
            QVERIFY(screenshot(m_view, m_artifacts, QStringLiteral("keyboard-opened-lql")));
    }

    // The page tabs say which page they open: an accessible name, a tooltip on
    // hover, and the title shown while a tab has the keyboard focus.
    void tabsAreNamed()
    {
        openFromKeyboard(lqlRow());
        const QStringList titles = lqlEntry().pageTitles;
        QVERIFY(!titles.isEmpty());
        for (int i = 0; i < titles.size(); ++i) {
            QQuickItem *tab = item(QStringLiteral("tab%1").arg(i));
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(tab);
            QVERIFY(accessible);
            QCOMPARE(accessible->text(QAccessible::Name), titles.at(i));
            QCOMPARE(accessible->role(), QAccessible::PageTab);

            QQuickItem *tooltip = item(QStringLiteral("tabTooltip"), tab);
            QVERIFY(!tooltip->isVisible());
            QTest::mouseMove(m_view, centerOf(tab));
            QVERIFY(waitFor([&] { return tooltip->isVisible(); }));
            QCOMPARE(prop(tooltip->childItems().value(0), "text").toString(), titles.at(i));
            if (i == 1)
                QVERIFY(screenshot(m_view, m_artifacts, QStringLiteral("keyboard-tab-tooltip")));
            QTest::mouseMove(m_view, QPoint(m_view->width() - 10, m_view->height() - 10));
            QVERIFY(waitFor([&] { return !tooltip->isVisible(); }));
        }
        // From the keyboard: the focused tab shows its title, the next Tab the next one's.
        item(QStringLiteral("tab0"))->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(item(QStringLiteral("tabTooltip"), item(QStringLiteral("tab0")))->isVisible());
        key(Qt::Key_Tab);
        QCOMPARE(focused(), item(QStringLiteral("tab1")));
        QVERIFY(!item(QStringLiteral("tabTooltip"), item(QStringLiteral("tab0")))->isVisible());
        QVERIFY(item(QStringLiteral("tabTooltip"), item(QStringLiteral("tab1")))->isVisible());
        QVERIFY(screenshot(m_view, m_artifacts, QStringLiteral("keyboard-tab-focus")));
        key(Qt::Key_Return);
        QVERIFY(waitFor([&] { return prop(m_root, "currentTab").toInt() == 1; }));
    }

    // Letters jump through the 37 organs, with the list closed or open.
    void typeAheadInTheOrganList()
    {
        if (prop(m_root, "title").toString() != lqlEntry().title)
            openFromKeyboard(lqlRow());
        if (prop(m_root, "currentTab").toInt() != 1)
            showTab(1);
        const QStringList organs = NormalModel::organs();
        auto organ = [&] { return organs.value(m_lql->property("NormCombo").toInt()); };
        QQuickItem *combo = item(QStringLiteral("organ"), page());
        combo->forceActiveFocus(Qt::TabFocusReason);

        // Closed: the choice follows the letters typed.
        pauseTyping();
        typeQuickly(m_view, "li");
        QCOMPARE(organ(), QStringLiteral("Liver"));
        pauseTyping();
        typeQuickly(m_view, "OPTIC");
        QCOMPARE(organ(), QStringLiteral("Optic Chiasm"));
        // The same letter again steps through the entries that start with it.
        pauseTyping();
        typeQuickly(m_view, "s");
        QCOMPARE(organ(), QStringLiteral("Skin (Acute Effects)"));
        typeQuickly(m_view, "s");
        QCOMPARE(organ(), QStringLiteral("Skin (Late Effects)"));
        typeQuickly(m_view, "s");
        QCOMPARE(organ(), QStringLiteral("Small Intestine"));
        // A letter no organ starts with changes nothing.
        pauseTyping();
        typeQuickly(m_view, "q");
        QCOMPARE(organ(), QStringLiteral("Small Intestine"));
        QCOMPARE(prop(combo, "currentText").toString(), QStringLiteral("Small Intestine"));

        // Open: the highlight moves, Enter chooses.
        key(Qt::Key_Return);
        QQuickWindow *popup = openList();
        QVERIFY(popup);
        QTest::qWait(100);
        pauseTyping();
        typeQuickly(popup, "bra");
        QTest::qWait(50);
        QCOMPARE(organ(), QStringLiteral("Small Intestine"));
        QVERIFY(screenshot(popup, m_artifacts, QStringLiteral("keyboard-typeahead-open")));
        QPointer<QQuickWindow> list(popup);
        QTest::keyPress(popup, Qt::Key_Return);
        QVERIFY(waitFor([&] { return !list || !list->isVisible(); }));
        QCOMPARE(organ(), QStringLiteral("Brachial Plexus"));
        QVERIFY(combo->hasActiveFocus());
    }
};

QM_WINDOW_TEST_MAIN(KeyboardWindowTest)

#include "tst_keyboard.moc"
