// A soak of the real window: every calculator opened from the list and its
// visible controls driven with random values for a bounded time (seconds from
// QM_SOAK_SECONDS, 40 by default). Fails on any QML warning, on memory that keeps
// growing after the first pass, on a result that differs from quillometry-calc
// given the model's final inputs, or on a tile that a fresh strip shows otherwise.

#include "tests/gui/windowtest.h"

#include "cli/registry.h"
#include "models/catalogue/registry.h"
#include "tests/fuzz/propertywrites.h"
#include "tests/support/samevalue.h"

#include <QDate>
#include <QElapsedTimer>
#include <QJsonValue>
#include <QQmlContext>
#include <QQuickView>
#include <QRandomGenerator>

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
    default:
        return QString::number(value.toLongLong()); // ints and enums
    }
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
        for (QQuickItem *control : controls()) {
            const QString property = prop(control, "propertyName").toString();
            if (property.isEmpty() || !control->property("shownText").isValid()
                || qvariant_cast<QObject *>(prop(control, "target")) != model)
                continue;
            const QString expected = QString::number(model->property(property.toLatin1()).toDouble(), 'f',
                                                     prop(control, "decimalsSpinbox").toInt());
            const QString shown = prop(findItem(control, QStringLiteral("field")), "text").toString();
            QVERIFY2(shown == expected, qPrintable(entry.catalogue->title + QLatin1Char(' ') + property + QStringLiteral(": field ")
                                                   + shown + QStringLiteral(", model ") + expected));
        }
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
        for (const QMetaProperty &input : qmfuzz::inputs(*object))
            if (input.userType() != QMetaType::QVariantList)
                writes << QString::fromLatin1(input.name()) + QLatin1Char('=') + writeText(input.read(model));
        QStringList results;
        const QMetaObject *meta = model->metaObject();
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            const QByteArray result = p.name();
            // The designed last-writer rule: either equieffective writer may hold these.
            if (name == "lql" && (result.contains("EQD") || result.startsWith("NtcpTD")))
                continue;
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
            QVERIFY2(same, qPrintable(QString::fromLatin1(name) + QLatin1Char('.') + result
                                                         + QStringLiteral(": window %1, calc %2").arg(shown).arg(calc)));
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

private slots:
    void initTestCase() { startWindow(); }

    void cleanup()
    {
        const QStringList messages = MessageLog::take();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase() { m_session.reset(); }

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
