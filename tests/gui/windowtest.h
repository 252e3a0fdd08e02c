// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers for tests that drive the real program in a real window: finding
// items by objectName, clicking them, reading QML properties, saving
// screenshots, and failing on any QML warning.

#include "app/startup.h"
#include "models/catalogue/registry.h"
#include "models/catalogue/search.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QWidget>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QProcess>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <QPointer>
#include <QQuickView>
#include <QQuickWindow>
#include <QStringList>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QVariant>

#include <cstdio>
#include <functional>
#include <memory>

namespace windowtest {

// The catalogue as the registry makes it, so no test holds a count or a row
// position that adding a calculator would move.
inline int calculatorCount()
{
    return int(qm::catalogueRows().size());
}

// The catalogue row of the calculator shown by `viewer` ("Lql/LqlViewer"); -1 if none.
inline int catalogueIndex(const QString &viewer)
{
    const std::vector<qm::CatalogueRow> &rows = qm::catalogueRows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].viewer == viewer)
            return int(i);
    return -1;
}

// The catalogue rows the window's search for `query` lists, as the
// catalogue's own search finds them.
inline std::vector<const qm::CatalogueRow *> searchedRows(const QString &query)
{
    std::vector<const qm::CatalogueRow *> found;
    const QStringList words = qm::searchWords(query);
    for (const qm::CatalogueRow &row : qm::catalogueRows())
        if (qm::matchesSearch(row, words))
            found.push_back(&row);
    return found;
}

// How many catalogue rows a search for `text` should show: those whose
// description holds it, in any letter case.
inline int catalogueMatches(const QString &text)
{
    int count = 0;
    for (const qm::CatalogueRow &row : qm::catalogueRows())
        count += row.description.contains(text, Qt::CaseInsensitive) ? 1 : 0;
    return count;
}

// Every warning, critical or fatal message since the last take(); messages are
// still printed. Install once, before the application object exists.
class MessageLog
{
public:
    static void install()
    {
        previous() = qInstallMessageHandler(&MessageLog::handle);
    }

    // The test library installs its own handler when the run starts, without
    // passing messages on; chain() puts the log in front of it for the run,
    // unchain() gives it back before the library restores its predecessor.
    static void chain()
    {
        QtMessageHandler testHandler = qInstallMessageHandler(&MessageLog::handle);
        beforeRun() = previous();
        previous() = testHandler;
    }

    static void unchain()
    {
        qInstallMessageHandler(previous());
        previous() = beforeRun();
    }

    static QStringList take()
    {
        QMutexLocker lock(&mutex());
        QStringList out = messages();
        messages().clear();
        return out;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg) {
            QMutexLocker lock(&mutex());
            messages().append(text);
        }
        if (previous())
            previous()(type, context, text);
    }

    static QtMessageHandler &previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static QtMessageHandler &beforeRun()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static QStringList &messages()
    {
        static QStringList list;
        return list;
    }
    static QMutex &mutex()
    {
        static QMutex m;
        return m;
    }
};

// Breadth first over visual children and object children (pop-ups leave their
// object parent when they move onto an overlay layer).
inline QQuickItem *findItem(QQuickItem *root, const QString &objectName)
{
    if (!root)
        return nullptr;
    QList<QObject *> queue{root};
    QSet<QObject *> seen;
    while (!queue.isEmpty()) {
        QObject *node = queue.takeFirst();
        if (seen.contains(node))
            continue;
        seen.insert(node);
        if (auto *item = qobject_cast<QQuickItem *>(node)) {
            if (item->objectName() == objectName)
                return item;
            for (QQuickItem *child : item->childItems())
                queue.append(child);
        }
        for (QObject *child : node->children())
            queue.append(child);
    }
    return nullptr;
}

inline QVariant prop(QObject *object, const char *name)
{
    return object ? object->property(name) : QVariant();
}

inline bool isShown(QQuickItem *item)
{
    return item && item->isVisible() && item->opacity() > 0 && item->width() > 0 && item->height() > 0;
}

inline QPoint centerOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

inline void click(QQuickWindow *window, QQuickItem *item)
{
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centerOf(item));
}

inline void clickAt(QQuickWindow *window, QPoint point)
{
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, point);
}

// Polls until the condition holds or the timeout passes.
inline bool waitFor(const std::function<bool()> &condition, int timeoutMs = 3000)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

// The directory named by QM_ARTIFACTS, else the given default.
inline QString artifactsDir(const QString &fallback)
{
    const QString dir = qEnvironmentVariableIsSet("QM_ARTIFACTS")
        ? QString::fromLocal8Bit(qgetenv("QM_ARTIFACTS")) : fallback;
    QDir().mkpath(dir);
    return dir;
}

inline bool screenshot(QQuickWindow *window, const QString &dir, const QString &name)
{
    const QImage image = window->grabWindow();
    return !image.isNull() && image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Picks entry `index` of a ComboBox from its drop-down list with the keyboard,
// as a user does: a click opens the list, arrows move, Return chooses. A
// non-empty shotPath saves a picture of the open list.
inline bool chooseFromList(QQuickWindow *window, QQuickItem *comboBox, int index, const QString &shotPath = QString())
{
    QQuickItem *combo = findItem(comboBox, QStringLiteral("combo"));
    if (!combo)
        return false;
    click(window, combo);
    QQuickWindow *popup = nullptr;
    if (!waitFor([&] {
            for (QWindow *w : QGuiApplication::topLevelWindows())
                if (w != window && w->isVisible() && qobject_cast<QQuickWindow *>(w))
                    popup = qobject_cast<QQuickWindow *>(w);
            return popup != nullptr;
        }))
        return false;
    QTest::qWait(100);
    const int current = prop(comboBox, "currentIndex").toInt();
    for (int i = current; i != index; i += index > current ? 1 : -1)
        QTest::keyClick(popup, index > current ? Qt::Key_Down : Qt::Key_Up);
    if (!shotPath.isEmpty()) {
        QTest::qWait(200);
        popup->grabWindow().save(shotPath);
    }
    // The list closes and deletes its window on the press: no release follows.
    QPointer<QQuickWindow> list(popup);
    QTest::keyPress(popup, Qt::Key_Return);
    if (!waitFor([&] { return !list || !list->isVisible(); }))
        return false;
    return prop(comboBox, "currentIndex").toInt() == index;
}

// Runs quillometry-calc (at calcPath) for an object with the given writes and
// reads the named results; empty on a failure, which is reported.
inline QJsonObject calcResults(const QString &calcPath, const QString &object, const QStringList &writes,
                               const QStringList &names)
{
    QProcess process;
    process.start(calcPath, QStringList{object} << writes << QStringLiteral("--get") << names.join(QLatin1Char(',')));
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        qWarning("calc failed: %s", process.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

// What a test of a calculator in the window drives: the session's view, its
// root item and the artifacts folder, and the user's moves on the pages (a
// test class derives from it next to QObject and sets the members up).
class CalculatorWindow
{
protected:
    std::unique_ptr<qm::Session> m_session;
    QQuickView *m_view = nullptr;
    QQuickItem *m_root = nullptr;
    QString m_artifacts;

    QQuickItem *item(const QString &name, QQuickItem *under = nullptr)
    {
        QQuickItem *found = findItem(under ? under : m_root, name);
        if (!found)
            qWarning("no item named %s", qPrintable(name));
        return found;
    }

    QQuickItem *page() { return qvariant_cast<QQuickItem *>(prop(item(QStringLiteral("pageStack")), "currentItem")); }

    // A control of the current page by its objectName.
    QQuickItem *control(const char *name) { return item(QString::fromLatin1(name), page()); }

    // An object start-up published under `contextName` ("_lql", "_cases").
    QObject *published(const QString &contextName)
    {
        return m_view->rootContext()->contextProperty(contextName).value<QObject *>();
    }

    // Every property of a model but its object pointers, by name.
    static QVariantMap values(QObject *model)
    {
        QVariantMap out;
        const QMetaObject *meta = model->metaObject();
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            const QVariant value = meta->property(i).read(model);
            if (!(QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject))
                out.insert(QString::fromLatin1(meta->property(i).name()), value);
        }
        return out;
    }

    // Every visible text of the page and the viewer, in item order: what the
    // user reads (labels, fields, tiles, chart settings).
    QStringList shownTexts()
    {
        QStringList out;
        QList<QQuickItem *> queue{page(), item(QStringLiteral("viewer"))};
        while (!queue.isEmpty()) {
            QQuickItem *node = queue.takeFirst();
            if (!node || !node->isVisible())
                continue;
            const QVariant text = node->property("text");
            if (text.userType() == QMetaType::QString && !text.toString().isEmpty())
                out << node->objectName() + QLatin1Char('=') + text.toString();
            queue.append(node->childItems());
        }
        return out;
    }

    // Waits until the page stack is usable and the viewer has its body and
    // tabs, and the chart has redrawn.
    void settle()
    {
        QQuickItem *stack = item(QStringLiteral("pageStack"));
        QVERIFY(waitFor([&] { return prop(stack, "enabled").toBool() && !prop(stack, "busy").toBool(); }));
        QQuickItem *viewer = item(QStringLiteral("viewer"));
        QVERIFY(waitFor([&] { return prop(viewer, "body").value<QObject *>() && prop(viewer, "tabs").value<QObject *>(); }));
        QTest::qWait(100); // the chart's deferred redraw
    }

    // Clicks a control, apart from the last click (two in a row could make a
    // double click).
    void clickControl(QQuickItem *target)
    {
        reveal(target);
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        click(m_view, target);
    }

    // Opens the calculator titled `title` from the catalogue and checks that
    // its viewer shows the chart named `chartName`.
    void openTitled(const QString &title, const QString &chartName)
    {
        openFromList("text", title);
        QCOMPARE(prop(item(QStringLiteral("title")), "text").toString(), title);
        QCOMPARE(prop(item(QStringLiteral("viewer")), "body").value<QObject *>()->objectName(), chartName);
    }

    // Closes the open calculator with its close button.
    void closeOpen()
    {
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        click(m_view, item(QStringLiteral("closeButton")));
        QVERIFY(waitFor([&] { return prop(item(QStringLiteral("viewer")), "source").toString().isEmpty(); }));
    }

    void shoot(const QString &name)
    {
        QTest::qWait(450); // let transitions and the chart's deferred redraw finish
        QVERIFY2(screenshot(m_view, m_artifacts, name), qPrintable(name));
    }

    // Scrolls the current page so that `target` is in view.
    void reveal(QQuickItem *target)
    {
        QQuickItem *flickable = item(QStringLiteral("flickable"), page());
        const qreal y = target->mapToItem(flickable->property("contentItem").value<QQuickItem *>(), QPointF(0, 0)).y();
        const qreal most = qMax(0.0, flickable->property("contentHeight").toReal() - flickable->height());
        flickable->setProperty("contentY", qBound(0.0, y - flickable->height() / 3, most));
        QTest::qWait(50);
    }

    void scrollPage(bool toEnd)
    {
        QQuickItem *flickable = item(QStringLiteral("flickable"), page());
        const qreal most = qMax(0.0, flickable->property("contentHeight").toReal() - flickable->height());
        flickable->setProperty("contentY", toEnd ? most : 0.0);
        QTest::qWait(50);
    }

    // Picks entry `index` of a ComboBox from its drop-down list with the
    // keyboard; `shot` names a picture of the open list.
    void choose(QQuickItem *comboBox, int index, const QString &shot = QString())
    {
        reveal(comboBox);
        QVERIFY(chooseFromList(m_view, comboBox, index,
                               shot.isEmpty() ? QString() : QDir(m_artifacts).filePath(shot + QStringLiteral(".png"))));
    }

    // Picks entry `index` of the current page's ComboBox `name`.
    void choose(const char *name, int index)
    {
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        choose(control(name), index);
    }

    // The first catalogue row that `matches`, scrolled into view; null if there is none.
    QQuickItem *catalogueRowWhere(const std::function<bool(QQuickItem *)> &matches)
    {
        QQuickItem *list = item(QStringLiteral("pageList"));
        if (!waitFor([&] { return prop(list, "count").toInt() == calculatorCount(); }))
            return nullptr;
        for (int i = 0; i < calculatorCount(); ++i) {
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, i), Q_ARG(int, 2 /* Contain */));
            QQuickItem *candidate = nullptr;
            if (waitFor([&] { return (candidate = findItem(list, QStringLiteral("pageRow%1").arg(i))); })
                && matches(candidate))
                return candidate;
        }
        return nullptr;
    }

    // The catalogue row whose `role` ("text" for the title, "subText" for the
    // description) reads `text`, scrolled into view; null if there is none.
    QQuickItem *catalogueRow(const char *role, const QString &text)
    {
        return catalogueRowWhere([&](QQuickItem *row) { return prop(row, role).toString() == text; });
    }

    // Opens a calculator from the catalogue as a user does (closing the open
    // one first) and waits until its pages and viewer are there.
    void openFromList(const char *role, const QString &text)
    {
        openRow([&] { return catalogueRow(role, text); }, text);
    }

    // The same for the calculator of this title and description (titles and
    // descriptions repeat; together they name one calculator).
    void openCalculator(const QString &title, const QString &description)
    {
        openRow([&] {
            return catalogueRowWhere([&](QQuickItem *row) {
                return prop(row, "text").toString() == title && prop(row, "subText").toString() == description;
            });
        }, title + QStringLiteral(" / ") + description);
    }

    void openRow(const std::function<QQuickItem *()> &findRow, const QString &name)
    {
        QQuickItem *stack = item(QStringLiteral("pageStack"));
        if (prop(stack, "depth").toInt() > 1)
            click(m_view, item(QStringLiteral("closeButton")));
        QVERIFY(waitFor([&] { return prop(stack, "depth").toInt() == 1 && !prop(stack, "busy").toBool(); }));
        QQuickItem *row = findRow();
        QVERIFY2(row, qPrintable(name));
        click(m_view, row);
        QVERIFY(waitFor([&] { return prop(stack, "depth").toInt() == 2 && !prop(stack, "busy").toBool(); }));
        QQuickItem *viewer = item(QStringLiteral("viewer"));
        QVERIFY(waitFor([&] { return prop(viewer, "body").value<QObject *>() && prop(viewer, "tabs").value<QObject *>(); }));
    }

    void showTab(int index)
    {
        click(m_view, item(QStringLiteral("tab%1").arg(index)));
        QVERIFY(waitFor([&] { return prop(m_root, "currentTab").toInt() == index; }));
        QVERIFY(waitFor([&] { return page() && !prop(item(QStringLiteral("pageStack")), "busy").toBool(); }));
    }

    // Clicks a number field's text (apart from the last click: two in a row
    // would be a double click) and waits until it takes the keyboard.
    void focusField(QQuickItem *box)
    {
        reveal(box);
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        QQuickItem *field = item(QStringLiteral("field"), box);
        click(m_view, field);
        QVERIFY(waitFor([&] { return field->hasActiveFocus(); }));
    }

    // Types text on the keyboard, a key at a time.
    void typeKeys(const QString &text)
    {
        activateView();
        for (const QChar c : text)
            QTest::keyClick(m_view, c.toLatin1());
        QTest::qWait(20);
    }

    // Runs `act` and, once a modal dialog of type T shows and is active, hands
    // it to `answer` (as a person would, once it is on screen); whether one
    // showed and was answered. A question the test did not expect (a message
    // box over the dialog), or the dialog left open, is closed and makes the
    // answer fail, so a fault fails the test instead of hanging it.
    template <typename T>
    bool answerDialog(const std::function<void()> &act, const std::function<void(T *)> &answer)
    {
        bool seen = false;
        QString unexpected;
        QTimer poll;
        QTimer guard;
        poll.setInterval(50);
        guard.setInterval(200);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && !qobject_cast<T *>(modal)) {
                unexpected = QStringLiteral("unexpected dialog \"%1\"").arg(modal->windowTitle());
                if (auto *box = qobject_cast<QMessageBox *>(modal))
                    unexpected += QStringLiteral(": ") + box->text();
                QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
            }
        });
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
            if (seen || !dialog || !dialog->windowHandle() || !dialog->windowHandle()->isExposed())
                return;
            poll.stop();
            seen = true;
            // Its fields take focus only once it is the active window.
            dialog->activateWindow();
            (void)QTest::qWaitForWindowActive(dialog->windowHandle());
            guard.start();
            QPointer<T> open(dialog);
            answer(dialog);
            guard.stop();
            if (open && open->isVisible()) {
                if (unexpected.isEmpty())
                    unexpected = QStringLiteral("the dialog stayed open");
                open->reject();
            }
        });
        poll.start();
        activateView();
        act();
        poll.stop();
        if (!unexpected.isEmpty())
            qWarning("%s", qPrintable(unexpected));
        return seen && unexpected.isEmpty();
    }

    // Types a file's path into a file dialog's name field as a user does,
    // the field focused, so the name typed is the one chosen and not a file
    // the list selected while the folder was still being read.
    static void chooseFile(QFileDialog *dialog, const QString &path)
    {
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        for (auto *view : dialog->findChildren<QAbstractItemView *>())
            if (view->selectionModel())
                view->selectionModel()->clearSelection();
        name->setFocus();
        name->setText(path);
    }

    // Every shown number field of the page bound to `model` reads its
    // property in the field's format ("n/a" for a missing value, a tissue
    // without a tolerance dose yet), and none but the focused one keeps a
    // selection; how many were checked, or -1 after a failure.
    int checkBoundFields(QObject *model, const QString &when)
    {
        int checked = 0;
        QList<QQuickItem *> queue{page()};
        while (!queue.isEmpty()) {
            QQuickItem *node = queue.takeFirst();
            if (!node->isVisible())
                continue;
            queue << node->childItems();
            const QString property = prop(node, "propertyName").toString();
            if (property.isEmpty() || !node->property("shownText").isValid()
                || qvariant_cast<QObject *>(prop(node, "target")) != model)
                continue;
            QQuickItem *input = item(QStringLiteral("field"), node);
            const double value = model->property(property.toLatin1()).toDouble();
            const QString expected = qIsFinite(value)
                ? QString::number(value, 'f', prop(node, "decimalsSpinbox").toInt())
                : QStringLiteral("n/a");
            const QString shown = prop(input, "text").toString();
            if (shown != expected) {
                QTest::qFail(qPrintable(when + QStringLiteral(": ") + property + QStringLiteral(" shows ") + shown
                                        + QStringLiteral(", model ") + expected),
                             __FILE__, __LINE__);
                return -1;
            }
            if (!input->hasActiveFocus() && !prop(input, "selectedText").toString().isEmpty()) {
                QTest::qFail(qPrintable(when + QStringLiteral(": ") + property + QStringLiteral(" keeps a selection")),
                             __FILE__, __LINE__);
                return -1;
            }
            ++checked;
        }
        return checked;
    }

    // Shortcuts reach only the active window, and a closed dialog does not
    // hand activation back where no window manager runs (Xvfb): ask for it
    // and wait before pressing.
    bool activateView()
    {
        if (!m_view->isActive())
            m_view->requestActivate();
        return QTest::qWaitForWindowActive(m_view);
    }

    void shortcut(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        activateView();
        QTest::keyClick(m_view, key, modifiers);
    }

    // Starts the program's session in a shown, active window of 1280 x 800.
    void startWindow()
    {
        m_artifacts = artifactsDir(QStringLiteral(QM_DEFAULT_ARTIFACTS));
        m_session = std::make_unique<qm::Session>();
        m_view = m_session->view();
        QCOMPARE(m_view->status(), QQuickView::Ready);
        m_root = m_view->rootObject();
        QVERIFY(m_root);
        // Closing a calculator whose inputs changed asks whether to save its
        // case, in a dialog that would wait for a click: the tests drop the
        // changes (tst_casewindow answers otherwise where it checks the question).
        if (QObject *cases = m_view->rootContext()->contextProperty(QStringLiteral("_cases")).value<QObject *>())
            cases->setProperty("scriptedAnswer", QStringLiteral("discard"));
        m_view->resize(1280, 800);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view));
        m_view->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_view));
    }
};

// The main() of a window test: skips (77) without a display, gives Qt a private
// runtime directory (it warns without one, and warnings fail the tests), logs
// messages (also those of the test run itself), and runs the start-up's
// application set-up before the test.
template <typename Test>
int run(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        fprintf(stderr, "No display: the window test needs one (run it under xvfb-run).\n");
        return 77;
    }
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
    MessageLog::install();
    QApplication app(argc, argv);
    qm::configureApplication();
    Test test;
    QTest::qInit(&test, argc, argv);
    MessageLog::chain();
    const int result = QTest::qRun();
    MessageLog::unchain();
    QTest::qCleanup();
    return result;
}

} // namespace windowtest

#define QM_WINDOW_TEST_MAIN(Test)                                                                  \
    int main(int argc, char *argv[]) { return windowtest::run<Test>(argc, argv); }
