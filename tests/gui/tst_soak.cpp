// SPDX-License-Identifier: GPL-3.0-or-later
// A soak of the real window: every calculator opened from the list and its
// visible controls driven with random values for a bounded time (seconds from
// QM_SOAK_SECONDS, 40 by default). Fails on any QML warning, on memory that keeps
// growing after the first pass, on a result that differs from quillometry-calc
// given the model's final inputs, or on a tile that a fresh strip shows otherwise.
//
// And a walk: every entry of every drop-down and radio group on every page,
// and both ends of every number field typed beyond them. Fails, besides, on an
// action that writes one property more than a few times (a write-back loop), on
// a limited entry without its notice, and on a field that leaves its range.

#include "tests/gui/windowtest.h"

#include "cli/registry.h"
#include "models/catalogue/registry.h"
#include "tests/fuzz/propertywrites.h"
#include "tests/support/samevalue.h"

#include <QDate>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonValue>
#include <QQmlContext>
#include <QQuickView>
#include <QRandomGenerator>
#include <QSignalSpy>

#include <cmath>

using namespace windowtest;

namespace {

// Resident memory of this process in kB (Linux), 0 where unknown.
qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// A property value as quillometry-calc reads it.
QString writeText(const QVariant &value)
{
    switch (int(value.userType())) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Float:
        return QString::number(double(value.toFloat()), 'g', 9);
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QStringList: // paths, which may hold commas
        return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(value.toStringList())).toJson(QJsonDocument::Compact));
    default:
        return QString::number(value.toLongLong()); // ints and enums
    }
}

// A list input whose elements are table rows (maps), which the tool takes as JSON.
bool isTable(const QMetaObject &meta, const QMetaProperty &property)
{
    const int info = meta.indexOfClassInfo(QByteArray(property.name()).append(" elements").constData());
    return info >= 0 && qstrcmp(meta.classInfo(info).value(), "QVariantMap") == 0;
}

} // namespace

class SoakTest : public QObject, public CalculatorWindow
{
    Q_OBJECT

    QRandomGenerator m_random{20261215};
    qint64 m_afterFirstPass = 0;

    int randomBelow(int n) { return n > 0 ? int(m_random.bounded(quint32(n))) : 0; }

    // The page's shown controls, in tab order.
    QList<QQuickItem *> controls()
    {
        QList<QQuickItem *> found;
        QList<QQuickItem *> queue{page()};
        while (!queue.isEmpty()) {
            QQuickItem *node = queue.takeFirst();
            if (!node->isVisible())
                continue;
            const bool spin = node->property("shownText").isValid() && node->property("min").isValid();
            const bool combo = node->property("currentText").isValid() && findItem(node, QStringLiteral("combo"));
            const bool toggle = node->property("isSwitchChecked").isValid();
            const bool radio = node->property("array").isValid() && node->property("currentIndex").isValid();
            if (spin || combo || toggle || radio)
                found << node;
            else
                queue << node->childItems();
        }
        return found;
    }

    // One random user action on a control, through the control's own signals.
    void drive(QQuickItem *control)
    {
        if (control->property("shownText").isValid()) {
            const double low = prop(control, "min").toDouble();
            const double high = prop(control, "max").toDouble();
            control->setProperty("number", low + (high - low) * m_random.generateDouble());
            QMetaObject::invokeMethod(control, "edited");
        } else if (control->property("currentText").isValid()) {
            const int count = prop(findItem(control, QStringLiteral("combo")), "count").toInt();
            QMetaObject::invokeMethod(control, "activated", Q_ARG(int, randomBelow(count)));
        } else if (control->property("isSwitchChecked").isValid()) {
            control->setProperty("isSwitchChecked", !prop(control, "isSwitchChecked").toBool());
        } else {
            control->setProperty("currentIndex", randomBelow(prop(control, "array").toList().size()));
        }
    }

    // Every shown model-bound number field reads its property in the field's format.
    void checkFields(const qm::Registered &entry)
    {
        QObject *model = qvariant_cast<QObject *>(m_view->rootContext()->contextProperty(QString::fromLatin1(entry.contextName)));
        checkBoundFields(model, entry.catalogue->title);
    }

    // The model's results against the tool given its final inputs, and the
    // tiles against a freshly loaded strip.
    void checkAgainstCalc(const qm::Registered &entry)
    {
        QObject *model = qvariant_cast<QObject *>(m_view->rootContext()->contextProperty(QString::fromLatin1(entry.contextName)));
        QVERIFY(model);
        const QByteArray name = entry.toolName().toLatin1();
        const CalcObject *object = nullptr;
        for (const CalcObject &candidate : calcObjects())
            if (candidate.name == name)
                object = &candidate;
        QVERIFY(object);
        QStringList writes;
        for (const QMetaProperty &input : qmfuzz::inputs(*object)) {
            const QString write = QString::fromLatin1(input.name()) + QLatin1Char('=');
            if (input.userType() != QMetaType::QVariantList)
                writes << write + writeText(input.read(model));
            else if (isTable(*model->metaObject(), input))
                writes << write + QString::fromUtf8(QJsonDocument(QJsonArray::fromVariantList(input.read(model).toList()))
                                                        .toJson(QJsonDocument::Compact));
        }
        QStringList results;
        const QMetaObject *metaObject = model->metaObject();
        for (int i = QObject::staticMetaObject.propertyCount(); i < metaObject->propertyCount(); ++i) {
            const QMetaProperty p = metaObject->property(i);
            const QByteArray result = p.name();
            if (qmfuzz::isResult(name, result) && (p.userType() == QMetaType::Float || p.userType() == QMetaType::Double))
                results << QString::fromLatin1(result);
        }
        const QJsonObject expected = calcResults(QStringLiteral(QM_CALC_PATH), QString::fromLatin1(name), writes, results);
        QCOMPARE(expected.size(), results.size());
        for (const QString &result : results) {
            const QJsonValue value = expected.value(result);
            const double calc = value.isString() ? std::nan("") : value.toDouble();
            const QVariant held = model->property(result.toLatin1());
            const double shown = held.toDouble();
            // The tool prints a float as the shortest text that reads back as it.
            const bool same = held.userType() == QMetaType::Float ? qmtest::sameNumber(double(float(calc)), shown)
                                                                   : qmtest::sameNumber(calc, shown);
            // With the tool's command, so a disagreement can be replayed.
            QVERIFY2(same, qPrintable(QString::fromLatin1(name) + QLatin1Char('.') + result
                                      + QStringLiteral(": window %1, calc %2; quillometry-calc %3 %4")
                                            .arg(QString::number(shown), QString::number(calc), QString::fromLatin1(name),
                                                 writes.join(QLatin1Char(' ')))));
        }

        // A freshly loaded strip shows what the current one shows.
        QQuickItem *viewer = item(QStringLiteral("viewer"));
        QStringList before;
        for (int i = 0; QQuickItem *tile = findItem(viewer, QStringLiteral("tileNumber%1").arg(i)); ++i)
            before << prop(tile, "text").toString();
        const QString source = prop(viewer, "source").toString();
        viewer->setProperty("source", QString());
        viewer->setProperty("source", source);
        QVERIFY(waitFor([&] { return prop(viewer, "tabs").value<QObject *>() != nullptr; }));
        QStringList after;
        for (int i = 0; QQuickItem *tile = findItem(viewer, QStringLiteral("tileNumber%1").arg(i)); ++i)
            after << prop(tile, "text").toString();
        QCOMPARE(before, after);
    }

    // Counts the change signals of every property of a model, per action.
    class Writes
    {
    public:
        explicit Writes(QObject *model)
        {
            const QMetaObject *meta = model->metaObject();
            for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
                const QMetaProperty p = meta->property(i);
                if (p.hasNotifySignal())
                    m_spies.emplace_back(p.name(), std::make_unique<QSignalSpy>(model, p.notifySignal()));
            }
        }
        void clear()
        {
            for (auto &spy : m_spies)
                spy.second->clear();
        }
        // The property written most often since the last clear, with its count.
        QPair<QByteArray, int> most() const
        {
            QPair<QByteArray, int> top{QByteArray(), 0};
            for (const auto &spy : m_spies)
                if (spy.second->count() > top.second)
                    top = {spy.first, int(spy.second->count())};
            return top;
        }

    private:
        std::vector<std::pair<QByteArray, std::unique_ptr<QSignalSpy>>> m_spies;
    };

    // A user's choice or entry has run through (deferred corrections included)
    // without a loop, a warning, or a field that disagrees with its model.
    // Every number field of the page, shown or not.
    QList<QQuickItem *> allNumberFields()
    {
        QList<QQuickItem *> found;
        QList<QQuickItem *> queue{page()};
        while (!queue.isEmpty()) {
            QQuickItem *node = queue.takeFirst();
            if (node->property("shownText").isValid() && node->property("min").isValid())
                found << node;
            queue << node->childItems();
        }
        return found;
    }

    // Turns of the event loop, as many as given, without waiting on the
    // clock: what an action queued (a field's range correction, a later call
    // of a document, the redraws) runs, and what that queued in turn.
    static void turnEventLoop(int turns)
    {
        for (int i = 0; i < turns; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }

    void settled(const qm::Registered &entry, Writes &writes, const QString &what)
    {
        turnEventLoop(4);
        // Idle afterwards: no field goes on correcting itself (a loop between a
        // field and a model that never takes the correction writes nothing to
        // the model, and keeps a core busy: it asks again on every turn).
        std::vector<std::unique_ptr<QSignalSpy>> edits;
        for (QQuickItem *field : allNumberFields())
            edits.push_back(std::make_unique<QSignalSpy>(field, SIGNAL(edited())));
        turnEventLoop(4);
        for (const auto &spy : edits)
            QVERIFY2(spy->isEmpty(), qPrintable(entry.catalogue->title + QStringLiteral(": ") + what
                                                + QStringLiteral(": a field keeps correcting itself")));
        const QPair<QByteArray, int> most = writes.most();
        // The next action counts afresh, also after a failure here.
        struct Clear
        {
            Writes &writes;
            ~Clear() { writes.clear(); }
        } const clear{writes};
        // A choice that writes a library row changes a result once per input
        // it writes (a dozen), a range correction once more; a write-back loop
        // writes without end.
        QVERIFY2(most.second <= 30, qPrintable(entry.catalogue->title + QStringLiteral(": ") + what + QStringLiteral(" wrote ")
                                              + QString::fromLatin1(most.first) + QStringLiteral(" %1 times").arg(most.second)));
        const QStringList messages = MessageLog::take();
        QVERIFY2(messages.isEmpty(), qPrintable(entry.catalogue->title + QStringLiteral(": ") + what + QStringLiteral(": ")
                                                + messages.join(QLatin1Char('\n'))));
        checkFields(entry);
    }

    QString describe(QQuickItem *control)
    {
        const QString name = control->objectName().isEmpty() ? prop(control, "text").toString() : control->objectName();
        return name.isEmpty() ? QString::fromLatin1(control->metaObject()->className()) : name;
    }

    int comboCount(QQuickItem *control) { return prop(findItem(control, QStringLiteral("combo")), "count").toInt(); }

    // Every entry of a drop-down, as a user's choice; a later list on the page
    // that the choice fills anew (the studies of a dose category) is walked too.
    void walkCombo(const qm::Registered &entry, Writes &writes, QQuickItem *control, bool walkDependents)
    {
        const int count = comboCount(control);
        for (int i = 0; i < count; ++i) {
            QList<QQuickItem *> before = controls();
            QHash<QQuickItem *, QString> lists;
            for (QQuickItem *other : before)
                if (other != control && other->property("currentText").isValid())
                    lists.insert(other, QString::number(comboCount(other)) + prop(other, "currentText").toString());
            QMetaObject::invokeMethod(control, "activated", Q_ARG(int, i));
            settled(entry, writes, describe(control) + QStringLiteral(" entry %1").arg(i));
            if (!walkDependents)
                continue;
            const QList<QQuickItem *> after = controls();
            const int position = after.indexOf(control);
            for (int k = position + 1; k > 0 && k < after.size(); ++k) {
                QQuickItem *other = after.at(k);
                if (other->property("currentText").isValid() && lists.contains(other)
                    && lists.value(other) != QString::number(comboCount(other)) + prop(other, "currentText").toString())
                    walkCombo(entry, writes, other, false);
            }
        }
    }

    // Both ends of a number field, typed beyond them: the field limits the
    // value, says so, and the model holds what the field shows.
    void walkExtremes(const qm::Registered &entry, Writes &writes, QQuickItem *control)
    {
        if (!prop(control, "inputEnabled").toBool())
            return;
        QQuickItem *field = findItem(control, QStringLiteral("field"));
        for (const char *typed : {"-99999", "99999"}) {
            const double low = prop(control, "min").toDouble();
            const double high = prop(control, "max").toDouble();
            field->setProperty("text", QString::fromLatin1(typed));
            QMetaObject::invokeMethod(control, "commit");
            const QString what = describe(control) + QStringLiteral(" typed ") + QString::fromLatin1(typed);
            settled(entry, writes, what);
            const double shown = prop(control, "number").toDouble();
            QVERIFY2(shown >= low - 1e-9 && shown <= high + 1e-9,
                     qPrintable(entry.catalogue->title + QStringLiteral(": ") + what + QStringLiteral(" left %1 in %2..%3")
                                                                                      .arg(shown).arg(low).arg(high)));
            const bool limited = typed[0] == '-' ? low > -99999 : high < 99999;
            QVERIFY2(!limited || !prop(control, "notice").toString().isEmpty(),
                     qPrintable(entry.catalogue->title + QStringLiteral(": ") + what + QStringLiteral(" gave no notice")));
        }
    }

private slots:
    void initTestCase() { startWindow(); }

    void cleanup()
    {
        const QStringList messages = MessageLog::take();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase() { m_session.reset(); }

    void everyChoiceAndEveryExtreme()
    {
        if (qEnvironmentVariableIsSet("QM_SOAK_ONLY"))
            QSKIP("the walk runs as its own test (tst_walk)");
        for (const qm::Registered &entry : qm::registry()) {
            if (!entry.catalogue)
                continue;
            openCalculator(entry.catalogue->title, entry.catalogue->description);
            QObject *model =
                qvariant_cast<QObject *>(m_view->rootContext()->contextProperty(QString::fromLatin1(entry.contextName)));
            QVERIFY(model);
            Writes writes(model);
            const int tabs = entry.catalogue->pages.size();
            for (int tab = 0; tab < tabs; ++tab) {
                showTab(tab);
                writes.clear();
                // The page may change as it is walked (a choice shows other
                // fields): walk what is shown, one control at a time.
                QSet<QString> walked;
                for (bool more = true; more;) {
                    more = false;
                    for (QQuickItem *control : controls()) {
                        const QString key = describe(control);
                        if (walked.contains(key))
                            continue;
                        walked.insert(key);
                        more = true;
                        if (control->property("shownText").isValid()) {
                            walkExtremes(entry, writes, control);
                        } else if (control->property("currentText").isValid()) {
                            walkCombo(entry, writes, control, true);
                        } else if (control->property("array").isValid()) {
                            const int count = prop(control, "array").toList().size();
                            for (int i = 0; i < count; ++i) {
                                control->setProperty("currentIndex", i);
                                settled(entry, writes, key + QStringLiteral(" option %1").arg(i));
                            }
                        } else {
                            for (int flip = 0; flip < 2; ++flip) {
                                control->setProperty("isSwitchChecked", !prop(control, "isSwitchChecked").toBool());
                                settled(entry, writes, key + QStringLiteral(" switched"));
                            }
                        }
                        break; // the page may have changed: look again
                    }
                }
            }
            checkAgainstCalc(entry);
        }
    }

    // Every page of every calculator from the keyboard: fields are typed into
    // (a value inside the range in force) and the edit ended each way a user
    // ends one: Enter, Tab to the next control, Escape (nothing taken) and a
    // click elsewhere. After each, every shown field reads its model's value;
    // after each page, the results are the tool's for the final inputs and
    // the tiles are what a fresh strip shows.
    void everyPageFromTheKeyboard()
    {
        if (qEnvironmentVariableIsSet("QM_SOAK_ONLY"))
            QSKIP("the keyboard walk runs as its own test (tst_keyboardwalk)");
        static const char *const kEnds[] = {"Enter", "Tab", "Escape", "a click elsewhere"};
        static const double kPlaces[] = {0.37, 0.61, 0.23, 0.84};
        int edits = 0;
        for (const qm::Registered &entry : qm::registry()) {
            if (!entry.catalogue)
                continue;
            openCalculator(entry.catalogue->title, entry.catalogue->description);
            QObject *model =
                qvariant_cast<QObject *>(m_view->rootContext()->contextProperty(QString::fromLatin1(entry.contextName)));
            const int tabs = entry.catalogue->pages.size();
            for (int tab = 0; tab < tabs; ++tab) {
                showTab(tab);
                // A few fields a page, each ended another way.
                int onPage = 0;
                for (QQuickItem *control : controls()) {
                    if (onPage == 4)
                        break;
                    const QString property = prop(control, "propertyName").toString();
                    QQuickItem *input = findItem(control, QStringLiteral("field"));
                    if (property.isEmpty() || !control->property("shownText").isValid() || !input || !control->isVisible()
                        || !control->isEnabled() || qvariant_cast<QObject *>(prop(control, "target")) != model)
                        continue;
                    const int decimals = prop(control, "decimalsSpinbox").toInt();
                    const double low = prop(control, "min").toDouble();
                    const double high = prop(control, "max").toDouble();
                    const double before = model->property(property.toLatin1()).toDouble();
                    QString typed = QString::number(low + (high - low) * kPlaces[edits % 4], 'f', decimals);
                    if (typed == QString::number(before, 'f', decimals))
                        typed = QString::number(low, 'f', decimals);
                    const int end = edits++ % 4;
                    const QString what = entry.catalogue->title + QStringLiteral(", ") + property + QStringLiteral(" ")
                                         + typed + QStringLiteral(" then ") + QLatin1String(kEnds[end]);
                    ++onPage;
                    reveal(control);
                    input->forceActiveFocus();
                    QVERIFY2(waitFor([&] { return input->hasActiveFocus(); }), qPrintable(what));
                    activateView();
                    QTest::keyClick(m_view, Qt::Key_A, Qt::ControlModifier);
                    for (const QChar c : typed)
                        QTest::keyClick(m_view, c.toLatin1());
                    if (end == 0)
                        QTest::keyClick(m_view, Qt::Key_Return);
                    else if (end == 1)
                        QTest::keyClick(m_view, Qt::Key_Tab);
                    else if (end == 2)
                        QTest::keyClick(m_view, Qt::Key_Escape);
                    else
                        click(m_view, item(QStringLiteral("viewer")));
                    QTest::qWait(20);
                    const double after = model->property(property.toLatin1()).toDouble();
                    if (end == 2)
                        QVERIFY2(after == before, qPrintable(what + QStringLiteral(": taken")));
                    else
                        QVERIFY2(QString::number(after, 'f', decimals) == typed,
                                 qPrintable(what + QStringLiteral(": the model holds ") + QString::number(after)));
                    checkFields(entry);
                    const QStringList messages = MessageLog::take();
                    QVERIFY2(messages.isEmpty(), qPrintable(what + QStringLiteral(": ") + messages.join(QLatin1Char('\n'))));
                    if (QTest::currentTestFailed())
                        return;
                }
                checkAgainstCalc(entry);
                if (QTest::currentTestFailed())
                    return;
            }
        }
        QVERIFY(edits > 0);
        qInfo("%d fields typed into and ended from the keyboard", edits);
    }

    void everyCalculatorUnderRandomUse()
    {
        const int seconds = qEnvironmentVariableIsSet("QM_SOAK_SECONDS") ? qEnvironmentVariableIntValue("QM_SOAK_SECONDS") : 40;
        QElapsedTimer clock;
        clock.start();
        int actions = 0;
        for (int pass = 0; pass == 0 || clock.elapsed() < seconds * 1000; ++pass) {
            for (const qm::Registered &entry : qm::registry()) {
                if (!entry.catalogue)
                    continue;
                openCalculator(entry.catalogue->title, entry.catalogue->description);
                const int tabs = entry.catalogue->pages.size();
                for (int step = 0; step < 3 * tabs; ++step) {
                    showTab(randomBelow(tabs));
                    const QList<QQuickItem *> shown = controls();
                    for (int k = 0; k < 6 && !shown.isEmpty(); ++k) {
                        drive(shown.at(randomBelow(shown.size())));
                        ++actions;
                    }
                    QTest::qWait(10);
                    checkFields(entry);
                    const QStringList messages = MessageLog::take();
                    QVERIFY2(messages.isEmpty(), qPrintable(entry.catalogue->title + QStringLiteral(": ")
                                                            + messages.join(QLatin1Char('\n'))));
                }
                checkAgainstCalc(entry);
            }
            if (pass == 0)
                m_afterFirstPass = residentKb();
        }
        const qint64 growth = residentKb() - m_afterFirstPass;
        qInfo("%d actions; resident memory grew by %lld kB after the first pass", actions, growth);
        QVERIFY2(growth < 64 * 1024, qPrintable(QStringLiteral("memory grew by %1 kB").arg(growth)));
    }
};

QM_WINDOW_TEST_MAIN(SoakTest)

#include "tst_soak.moc"
