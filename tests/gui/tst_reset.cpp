// SPDX-License-Identifier: GPL-3.0-or-later
// "Reset calculator" (Ctrl+R) in the real window: every calculator gets a fresh
// model object equal in every property to one built as at start-up, the old one
// goes, and the page and viewer show again exactly what they showed when the
// calculator was first opened, with no QML warning on the way.

#include "tests/gui/windowtest.h"

#include "cli/registry.h"
#include "models/catalogue/registry.h"
#include "tests/fuzz/propertywrites.h"
#include "tests/support/samevalue.h"

#include <QDate>
#include <QMetaEnum>
#include <QQmlContext>
#include <QQuickView>

using namespace windowtest;

class ResetWindowTest : public QObject, public CalculatorWindow
{
    Q_OBJECT

private:
    // Changes a few of the model's inputs as a page would: a switch turned, a
    // number raised, the next entry of a list.
    int changeInputs(QObject *model, const char *toolName)
    {
        const CalcObject *object = nullptr;
        for (const CalcObject &candidate : calcObjects())
            if (qstrcmp(candidate.name, toolName) == 0)
                object = &candidate;
        if (!object)
            return 0;
        int changed = 0;
        for (const QMetaProperty &input : qmfuzz::inputs(*object)) {
            const QByteArray name = input.name();
            if (changed == 4 || name == "Start" || name == "End" || name == "Width")
                continue;
            const QVariant value = input.read(model);
            QVariant next;
            if (input.isEnumType()) {
                const QMetaEnum meta = input.enumerator();
                next = meta.keyCount() > 1 ? QVariant(value.toInt() == meta.value(0) ? meta.value(1) : meta.value(0))
                                           : QVariant();
            } else if (value.userType() == QMetaType::Bool) {
                next = !value.toBool();
            } else if (value.userType() == QMetaType::Int) {
                next = value.toInt() + 1;
            } else if (value.userType() == QMetaType::Float || value.userType() == QMetaType::Double) {
                next = value.toDouble() * 1.1 + 0.5;
            }
            if (next.isValid() && input.write(model, next))
                ++changed;
        }
        return changed;
    }

private slots:
    void initTestCase() { startWindow(); }

    void cleanup()
    {
        const QStringList messages = MessageLog::take();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase() { m_session.reset(); }

    void everyCalculatorStartsAfresh_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("byMenu");
        bool byMenu = true;
        for (const qm::Registered &entry : qm::registry()) {
            if (!entry.catalogue)
                continue;
            QTest::newRow(entry.contextName) << QString::fromLatin1(entry.contextName) << entry.catalogue->title
                                             << entry.catalogue->description << byMenu;
            byMenu = false;
        }
    }

    void everyCalculatorStartsAfresh()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, description);
        QFETCH(bool, byMenu);
        openCalculator(title, description);
        // LQ-L is reset on its last page, which keeps its place; BEIR on its first,
        // whose list of studies the page filters once, when it loads.
        const int tab = name == QLatin1String("_lql") ? prop(m_root, "tabPages").toList().size() - 1 : 0;
        if (tab > 0)
            showTab(tab);
        settle();
        const QStringList atStart = shownTexts();
        const QVariantMap atStartValues = values(published(name));
        // Looking at a calculator's pages is no change to its case.
        QVERIFY(!prop(published(QStringLiteral("_cases")), "modified").toBool());

        QPointer<QObject> old(published(name));
        QVERIFY(old);
        QVERIFY(changeInputs(old, qPrintable(name.mid(1))) > 0);
        // And what the page keeps of its own: an information panel opened.
        QList<QQuickItem *> queue{page()};
        while (!queue.isEmpty()) {
            QQuickItem *node = queue.takeFirst();
            if (node->isVisible() && prop(node, "buttonVisible").toBool()) {
                node->setProperty("iconState", QStringLiteral("opened"));
                break;
            }
            queue.append(node->childItems());
        }
        QTest::qWait(100);
        QVERIFY2(shownTexts() != atStart, "the changes show");

        if (byMenu) {
            click(m_view, item(QStringLiteral("overflowButton")));
            QQuickItem *menu = item(QStringLiteral("menu"));
            QVERIFY(waitFor([&] { return prop(menu, "showing").toBool() && menu->opacity() == 1.0; }));
            QQuickItem *entry = nullptr;
            for (int i = 0; !entry && findItem(menu, QStringLiteral("menuEntry%1").arg(i)); ++i)
                if (prop(findItem(menu, QStringLiteral("menuEntry%1").arg(i)), "text").toString()
                    == QLatin1String("Reset calculator"))
                    entry = findItem(menu, QStringLiteral("menuEntry%1").arg(i));
            QVERIFY(entry);
            click(m_view, entry);
        } else {
            shortcut(Qt::Key_R);
        }
        QVERIFY(waitFor([&] { return published(name) != old.data(); }));
        QVERIFY2(waitFor([&] { return old.isNull(); }), "the old object goes");
        settle();

        // Every property, inputs and results, as when the calculator was first
        // opened (the viewer and pages had written the chart width and their
        // range corrections then as now) ...
        QObject *fresh = published(name);
        const QVariantMap now = values(fresh);
        QCOMPARE(now.keys(), atStartValues.keys());
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            QVERIFY2(qmtest::sameValue(it.value(), atStartValues.value(it.key())), qPrintable(it.key()));
        // ... and every input the window does not write as a newly built object's.
        std::unique_ptr<QObject> reference;
        for (const qm::Registered &entry : qm::registry())
            if (name == QLatin1String(entry.contextName))
                reference = entry.create();
        for (const CalcObject &object : calcObjects()) {
            if (name.mid(1) != QLatin1String(object.name))
                continue;
            for (const QMetaProperty &input : qmfuzz::inputs(object)) {
                const QByteArray property = input.name();
                if (property != "Start" && property != "End" && property != "Width")
                    QVERIFY2(qmtest::sameValue(input.read(fresh), input.read(reference.get())), property.constData());
            }
        }
        QCOMPARE(prop(m_root, "currentTab").toInt(), tab);
        QCOMPARE(shownTexts(), atStart);
        // The page's first control has the keyboard again.
        QQuickItem *focused = m_view->activeFocusItem();
        while (focused && focused != page())
            focused = focused->parentItem();
        QVERIFY(focused);
        if (name == QLatin1String("_lql"))
            shoot(QStringLiteral("reset-lql"));
    }
};

QM_WINDOW_TEST_MAIN(ResetWindowTest)

#include "tst_reset.moc"
