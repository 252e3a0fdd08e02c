// SPDX-License-Identifier: GPL-3.0-or-later
// The window's shortcuts, from the window's own table (main.qml's
// `shortcuts`): each pressed in the real window does its action, and the
// README's key table lists each, with the table's words, and no other.

#include "tests/gui/windowtest.h"

#include <QFile>
#include <QFileDialog>
#include <QKeySequence>
#include <QPrintPreviewDialog>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace windowtest;

// Drives the window from its own shortcut table: the rows are read from the root object, turned
// into test data, and each key sequence is sent to the window and judged by what changes there.
// One window, started in initTestCase(), serves every row, so state carries over from one row to
// the next. openOne() therefore brings back an open calculator before each press, and the row that
// closes the window has to be last. The final test compares the same table with the README as text
// and presses nothing.
class ShortcutsTest : public QObject, public CalculatorWindow
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QVariantList table() { return prop(m_root, "shortcuts").toList(); }

    // A row gives its keys either as text, such as "Ctrl+R", or as the number of a
    // QKeySequence::StandardKey, which Qt resolves to the platform's own binding.
    static QKeySequence keysOf(const QVariant &sequence)
    {
        if (sequence.userType() == QMetaType::QString)
            return QKeySequence(sequence.toString());
        return QKeySequence(QKeySequence::StandardKey(sequence.toInt()));
    }

    int depth() { return prop(item(QStringLiteral("pageStack")), "depth").toInt(); }
    // Waited for together with depth(), so that a check does not go on while the stack still
    // reports itself busy.
    bool settled() { return !prop(item(QStringLiteral("pageStack")), "busy").toBool(); }

    // The first calculator of the catalogue, open and settled.
    void openOne()
    {
        // A calculator left open by the row before is used as it is.
        if (depth() > 1)
            return;
        // The "find" row ends on the list with the search active; Escape leaves it before a
        // calculator is looked up.
        if (prop(m_root, "searchActive").toBool())
            QTest::keyClick(m_view, Qt::Key_Escape);
        const qm::CatalogueRow &first = qm::catalogueRows().front();
        openCalculator(first.title, first.description);
    }

    // A file dialog of this title shows on the keys, and is cancelled.
    bool asksForAFile(const QKeySequence &keys, const QString &title, QFileDialog::AcceptMode mode)
    {
        // Stays false unless the callback ran and both title and mode matched.
        bool right = false;
        const bool shown = answerDialog<QFileDialog>([&] { QTest::keySequence(m_view, keys); },
                                                     [&](QFileDialog *dialog) {
                                                         // The mode tells a dialog that saves from one that
                                                         // opens, whatever its title.
                                                         right = dialog->windowTitle() == title
                                                                 && dialog->acceptMode() == mode;
                                                         // Cancelling names no file, so the case is still
                                                         // unsaved when the next save row runs.
                                                         dialog->reject();
                                                     });
        return shown && right;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Nothing a test does reaches the user's own settings.
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
        // Comes after qputenv(), so that configuration paths looked up from here on lie in the
        // temporary directory.
        startWindow();
        // An empty table would leave the data-driven test with nothing to press.
        QVERIFY(!table().isEmpty());
    }

    // Qt Test calls this after each data row too, so a message is charged to the shortcut that
    // caused it.
    void cleanup()
    {
        const QStringList messages = MessageLog::take();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    // Quitting closes the window: its row comes last.
    void everyShortcutDoesItsAction_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QKeySequence>("keys");
        QVariantList rows = table();
        // The predicate is true for all but "quit"; being stable, the partition keeps the other
        // rows in table order.
        std::stable_partition(rows.begin(), rows.end(), [](const QVariant &row) {
            return row.toMap().value(QStringLiteral("action")).toString() != QLatin1String("quit");
        });
        for (const QVariant &entry : rows) {
            const QVariantMap row = entry.toMap();
            const QKeySequence keys = keysOf(row.value(QStringLiteral("sequence")));
            QTest::newRow(qPrintable(keys.toString(QKeySequence::PortableText)))
                << row.value(QStringLiteral("action")).toString() << keys;
        }
    }

    void everyShortcutDoesItsAction()
    {
        QFETCH(QString, action);
        QFETCH(QKeySequence, keys);
        QVERIFY(!keys.isEmpty());
        openOne();
        QQuickItem *notice = item(QStringLiteral("notice"));
        // A notice from an earlier row should not be taken for this row's.
        QMetaObject::invokeMethod(notice, "close");
        const auto press = [&] { activateView(); QTest::keySequence(m_view, keys); };
        if (action == QLatin1String("find")) {
            press();
            QVERIFY(waitFor([&] { return depth() == 1 && settled(); }));
            QVERIFY(prop(m_root, "searchActive").toBool());
            QQuickItem *input = item(QStringLiteral("input"), item(QStringLiteral("searchField")));
            QVERIFY(waitFor([&] { return input && input->hasActiveFocus(); }));
        } else if (action == QLatin1String("close")) {
            press();
            QVERIFY(waitFor([&] { return depth() == 1 && settled(); }));
            // "find" also ends at depth 1; the inactive search tells the two apart.
            QVERIFY(!prop(m_root, "searchActive").toBool());
        } else if (action == QLatin1String("information")) {
            QQuickItem *bibliography = item(QStringLiteral("bibliography"));
            QCOMPARE(prop(bibliography, "state").toString(), QStringLiteral("closed"));
            press();
            QVERIFY(waitFor([&] { return prop(bibliography, "state").toString() == QLatin1String("opened"); }));
            // The same keys close the panel again, which leaves it closed as the check above
            // expects.
            press();
            QVERIFY(waitFor([&] { return prop(bibliography, "state").toString() == QLatin1String("closed"); }));
        } else if (action == QLatin1String("reset")) {
            press();
            QVERIFY(waitFor([&] {
                return prop(notice, "text").toString() == QLatin1String("Calculator reset to its defaults");
            }));
            QVERIFY(waitFor([&] { return depth() == 2 && settled(); }));
        } else if (action == QLatin1String("export")) {
            QVERIFY(asksForAFile(keys, QStringLiteral("Export report"), QFileDialog::AcceptSave));
        } else if (action == QLatin1String("openCase")) {
            QVERIFY(asksForAFile(keys, QStringLiteral("Open case"), QFileDialog::AcceptOpen));
        } else if (action == QLatin1String("saveCase") || action == QLatin1String("saveCaseAs")) {
            // No case is saved yet: "Save case" asks for the file as "Save case as…" does.
            QVERIFY(asksForAFile(keys, QStringLiteral("Save case"), QFileDialog::AcceptSave));
        } else if (action == QLatin1String("print")) {
            // Copied out in the callback, to be compared once the dialog has been dismissed.
            QString title;
            QVERIFY(answerDialog<QPrintPreviewDialog>(press, [&](QPrintPreviewDialog *dialog) {
                title = dialog->windowTitle();
                dialog->reject();
            }));
            QCOMPARE(title, QStringLiteral("Print report"));
        } else if (action == QLatin1String("quit")) {
            press();
            QVERIFY(waitFor([&] { return !m_view->isVisible(); }));
        } else {
            // An action added to the table without a branch here fails instead of passing
            // unchecked.
            QFAIL(qPrintable(QStringLiteral("no check for the action %1: add one here").arg(action)));
        }
    }

    // The README's key table lists every shortcut in the table's words, and no
    // shortcut the window does not have.
    void theReadmeListsEveryShortcut()
    {
        QFile readme(QStringLiteral(QM_SOURCE_DIR "/README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString text = QString::fromUtf8(readme.readAll());
        QStringList listed;
        // Takes only table lines whose first cell begins with a modifier or a function key, which
        // passes over headings and rules. "| Ctrl+R | Reset |" yields "Ctrl+R" and "Reset".
        // Multiline mode lets ^ and $ match at each line.
        static const QRegularExpression shortcutRow(QStringLiteral("^\\| ((?:Ctrl|Alt|Shift|F[0-9])[^|]*) \\| (.*) \\|$"),
                                                    QRegularExpression::MultilineOption);
        for (auto rows = shortcutRow.globalMatch(text); rows.hasNext();) {
            const QRegularExpressionMatch row = rows.next();
            listed << row.captured(1) + QStringLiteral(" | ") + row.captured(2);
        }
        QStringList shortcuts;
        for (const QVariant &entry : table()) {
            const QVariantMap row = entry.toMap();
            shortcuts << keysOf(row.value(QStringLiteral("sequence"))).toString(QKeySequence::PortableText)
                             + QStringLiteral(" | ") + row.value(QStringLiteral("description")).toString();
        }
        // Lists are compared in order, so the README's rows must also follow the table's sequence,
        // with no row repeated or left out.
        QCOMPARE(listed, shortcuts);
    }
};

QM_WINDOW_TEST_MAIN(ShortcutsTest)
#include "tst_shortcuts.moc"
