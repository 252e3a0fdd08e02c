// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the tst_*.qml files of this folder and its subfolders with the helper
// objects that start-up publishes (_chart, _theme, _units, _utils, _pageModel)
// and every real calculator (_lql, _beir with _beirDoseChildProxy, the breast
// models and the nomograms). `_testing` gives a test fresh calculators and
// records the order of a calculator's signals. `_answering` is a model of the
// harness alone that answers a write with a value of its own.

#include "app/drawing.h"
#include "app/startup.h"
#include "core/chart.h"
#include "core/messagelimiter.h"
#include "core/theme.h"
#include "core/units.h"
#include "core/utils.h"
#include "models/catalogue/pagemodel.h"
#include "app/sortfilterproxymodel.h"
#include "models/beir/beir.h"
#include "models/catalogue/registry.h"

#include <QMetaMethod>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Warnings do not fail a Qt Quick Test by themselves; here any warning fails
// the run, like a failed check.
int g_warnings = 0;
QtMessageHandler g_previous = nullptr;

void countWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        ++g_warnings;
    g_previous(type, context, text);
}

} // namespace

class Testing : public QObject
{
    Q_OBJECT

public:
    explicit Testing(QQmlContext *context) : m_context(context) { reset(); }

    // Publishes every calculator as built at start-up (with the BEIR dose proxy).
    // Earlier ones stay alive until the engine goes, as documents being destroyed
    // may still read them.
    Q_INVOKABLE void reset()
    {
        m_current.clear();
        for (const qm::Registered &entry : qm::registry()) {
            if (!entry.catalogue)
                continue;
            m_objects.push_back(entry.create());
            QObject *object = m_objects.back().get();
            m_current.insert(QString::fromLatin1(entry.contextName), object);
            // Handed to scripts by object(); never theirs to collect.
            QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
            m_context->setContextProperty(QString::fromLatin1(entry.contextName), object);
            if (auto *beir = qobject_cast<Beir *>(object)) {
                auto proxy = std::make_unique<SortFilterProxyModel>();
                qm::setUpDoseProxy(*proxy, *beir);
                m_context->setContextProperty(QStringLiteral("_beirDoseChildProxy"), proxy.get());
                m_objects.push_back(std::move(proxy));
            }
        }
        m_names.clear();
    }

    // Every calculator of the registry: its context name, its tiles'
    // document and its input pages, relative to the pages folder
    // ("Lql/LqlViewerTabs", ["Lql/LqlDose", ...]).
    Q_INVOKABLE QVariantList calculators() const
    {
        QVariantList rows;
        for (const qm::Registered &entry : qm::registry())
            if (entry.catalogue)
                rows << QVariantMap{{QStringLiteral("name"), QString::fromLatin1(entry.contextName)},
                                    {QStringLiteral("tabs"), entry.catalogue->viewer + QStringLiteral("Tabs")},
                                    {QStringLiteral("pages"), entry.catalogue->pages}};
        return rows;
    }
    // The current calculator published as `name`, for tables of calculators.
    Q_INVOKABLE QObject *object(const QString &name) const { return m_current.value(name); }

    // From now on, the name of every change signal of the current calculator
    // published as `name` (the LQ-L one by default), in the order the emissions
    // complete.
    Q_INVOKABLE void startRecording(const QString &name = QStringLiteral("_lql"))
    {
        m_names.clear();
        QObject *object = m_current.value(name);
        if (!object)
            return;
        const QMetaObject *meta = object->metaObject();
        const QMetaMethod slot = staticMetaObject.method(staticMetaObject.indexOfSlot("record()"));
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                connect(object, meta->method(i), this, slot, Qt::UniqueConnection);
    }

    Q_INVOKABLE QStringList recorded() const { return m_names; }

public slots:
    void record() { m_names << QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name()); }

private:
    QQmlContext *m_context;
    std::vector<std::unique_ptr<QObject>> m_objects;
    QHash<QString, QObject *> m_current;
    QStringList m_names;
};

// A model that does not take every value written to it: it keeps Value within
// 0..8 and on the half grid, and signals only a change of what it holds, as a
// real setter does. The bound controls must then show its answer, also when the
// answer is the value it already held (so no change signal comes).
class AnsweringModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE SetValue NOTIFY ValueChanged)

public:
    double Value() const { return m_value; }
    // How many writes came since the last reset.
    Q_INVOKABLE int writes() const { return m_writes; }

    Q_INVOKABLE void reset(double value)
    {
        m_writes = 0;
        m_value = value;
        emit ValueChanged(m_value);
    }

public slots:
    bool SetValue(double value)
    {
        ++m_writes;
        const double answer = std::round(std::clamp(value, 0.0, 8.0) * 2) / 2;
        if (answer == m_value)
            return false;
        m_value = answer;
        emit ValueChanged(m_value);
        return true;
    }

signals:
    void ValueChanged(double Value);

private:
    double m_value = 0;
    int m_writes = 0;
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    // Called once per test document, each with a fresh engine.
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        qm::registerQmlTypes();
        qm::addImageProviders(*engine);
        m_chart = std::make_unique<Chart>();
        m_theme = std::make_unique<Theme>();
        m_theme->assignPalette();
        m_units = std::make_unique<Units>();
        m_utils = std::make_unique<Utils>();
        m_pageModel = std::make_unique<PageModel>();
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("_chart"), m_chart.get());
        context->setContextProperty(QStringLiteral("_theme"), m_theme.get());
        context->setContextProperty(QStringLiteral("_units"), m_units.get());
        context->setContextProperty(QStringLiteral("_utils"), m_utils.get());
        context->setContextProperty(QStringLiteral("_pageModel"), m_pageModel.get());
        m_testing = std::make_unique<Testing>(context);
        context->setContextProperty(QStringLiteral("_testing"), m_testing.get());
        m_answering = std::make_unique<AnsweringModel>();
        context->setContextProperty(QStringLiteral("_answering"), m_answering.get());
    }

private:
    std::unique_ptr<Chart> m_chart;
    std::unique_ptr<Theme> m_theme;
    std::unique_ptr<Units> m_units;
    std::unique_ptr<Utils> m_utils;
    std::unique_ptr<PageModel> m_pageModel;
    std::unique_ptr<Testing> m_testing;
    std::unique_ptr<AnsweringModel> m_answering;
};

int main(int argc, char **argv)
{
    // Qt warns when this is unset.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    g_previous = qInstallMessageHandler(countWarnings);
    // Every test builds fresh calculators; a model's line once a minute is enough.
    qm::MessageLimiter::installForModels();
    Setup setup;
    const int failed = quick_test_main_with_setup(argc, argv, "qml", QUICK_TEST_SOURCE_DIR, &setup);
    if (failed == 0 && g_warnings > 0) {
        std::fprintf(stderr, "%d warning(s) above: failing the run.\n", g_warnings);
        return 1;
    }
    return failed;
}

#include "tst_qml.moc"
