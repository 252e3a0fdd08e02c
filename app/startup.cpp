// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "core/declared.h"

#include "app/casesession.h"
#include "app/drawing.h"
#include "app/fieldedit.h"
#include "app/report.h"
#include "app/sortfilterproxymodel.h"
#include "core/enum.h"
#include "core/identity.h"
#include "core/theme.h"
#include "models/beir/beir.h"
#include "models/beir/beirenum.h"
#include "models/beir/populationtables.h"
#include "models/catalogue/pagemodel.h"
#include "models/catalogue/registry.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickView>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QStandardPaths>

#include <algorithm>

namespace qm {

void configureApplication()
{
    QApplication::setApplicationName(QStringLiteral(QM_APPLICATION_NAME));
    QApplication::setApplicationVersion(QStringLiteral(QM_APPLICATION_VERSION));
    QApplication::setOrganizationName(QStringLiteral(QM_ORGANIZATION_NAME));
    QApplication::setOrganizationDomain(QStringLiteral(QM_ORGANIZATION_DOMAIN));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/qml/img/icon.ico")));
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
    QFontDatabase::addApplicationFont(QStringLiteral(":/qml/fonts/roboto/Roboto-Regular.ttf"));
    QApplication::setFont(QFont(QStringLiteral("Roboto")));
    // Qt Quick's own software renderer: the window draws nothing that needs a
    // shader, and it spares loading an OpenGL driver, which is most of the start-up
    // time and memory where that driver is itself software (a virtual display, a
    // machine without a graphics driver). QT_QUICK_BACKEND still chooses another;
    // "opengl" is Qt's default, which has no name of its own.
    const QByteArray chosen = qgetenv("QT_QUICK_BACKEND");
    if (chosen.isEmpty())
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    else if (chosen == "opengl")
        qunsetenv("QT_QUICK_BACKEND");
}

void setUpDoseProxy(SortFilterProxyModel &proxy, Beir &beir)
{
    // "^$" matches only an empty category: no study until the page sets one.
    proxy.configure(QStringLiteral("^$"), beir.doseModel(), DoseModel::CategoryRole, Qt::CaseSensitive);
}

void setUpCatalogueProxy(CatalogueProxy &proxy, PageModel &catalogue)
{
    // Every description holds a blank, so no row shows until the window searches.
    proxy.configure(QStringLiteral("^\\S+$"), &catalogue, PageModel::DescriptionRole, Qt::CaseInsensitive);
}

void registerQmlTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const char *module = "Quillometry";
    const QString reason = QStringLiteral("published by start-up; only its enumerations are for documents");
    auto expose = [&](const QMetaObject &meta) {
        qmlRegisterUncreatableMetaObject(meta, module, 1, 0, meta.className(), reason);
    };
    // What each input accepts: the fields take their range, step and unit from it.
    qmlRegisterSingletonType<qm::Declared>(module, 1, 0, "Declared", [](QQmlEngine *, QJSEngine *) -> QObject * {
        return new qm::Declared;
    });
    qmlRegisterType<RectangularShadow>(module, 1, 0, "RectangularShadow");
    // The edit rules of the number fields (SpinBox.qml).
    qmlRegisterType<qm::FieldEdit>(module, 1, 0, "FieldEdit");
    expose(Enum::staticMetaObject);
    expose(BeirEnum::staticMetaObject);
    for (const Registered &entry : registry())
        if (entry.catalogue)
            expose(*entry.metaObject);
}

Session::Session()
{
    registerQmlTypes();
    // The user's own population tables, before any model reads one; the refused ones
    // are noted on the target page (Beir::getPopulationNotes) and on standard error.
    const QString population =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/population");
    for (const QString &note : beir::loadUserTables(population))
        qm::errorLine(note.toUtf8().constData());
    // The window first, so it is released last but one (the application is last).
    m_view = add(std::make_unique<QQuickView>());
    m_view->setMinimumWidth(320);
    m_view->setMinimumHeight(480);
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    QQmlContext *context = m_view->rootContext();
    context->setObjectName(QStringLiteral("QQmlContext"));

    // Each object is created immediately before it is published, in registry order.
    auto publish = [this, context](const char *name, std::unique_ptr<QObject> object) {
        QObject *raw = add(std::move(object));
        context->setContextProperty(QString::fromLatin1(name), raw);
        return raw;
    };
    const Theme *theme = nullptr;
    for (const Registered &entry : registry()) {
        QObject *object = publish(entry.contextName, entry.create());
        if (auto *palette = qobject_cast<const Theme *>(object))
            theme = palette;
        // The BEIR pages list the reference doses through a proxy published right after it.
        if (auto *beir = qobject_cast<Beir *>(object)) {
            auto doseProxy = std::make_unique<SortFilterProxyModel>();
            setUpDoseProxy(*doseProxy, *beir);
            m_doseProxy = doseProxy.get();
            publish("_beirDoseChildProxy", std::move(doseProxy));
        }
    }

    auto *pageModel = static_cast<PageModel *>(publish("_pageModel", std::make_unique<PageModel>()));
    auto pageProxy = std::make_unique<CatalogueProxy>();
    setUpCatalogueProxy(*pageProxy, *pageModel);
    publish("_pageProxy", std::move(pageProxy));
    publish("_report", std::make_unique<ReportWriter>());
    publish("_calculatorReset", std::make_unique<CalculatorReset>(*this));
    publish("_cases", std::make_unique<CaseSession>(*this, m_view));

    m_view->setColor(theme->App());
    m_view->setIcon(QIcon(QStringLiteral(":/qml/img/icon.ico")));
    addImageProviders(*m_view->engine());
    // Qt.quit() (Ctrl+Q) closes the window as its close button does, so whatever
    // the window asks before closing is asked here too; the last window closed
    // ends the event loop.
    QObject::connect(m_view->engine(), &QQmlEngine::quit, m_view, &QWindow::close, Qt::QueuedConnection);
    m_view->setSource(QUrl(QStringLiteral("qrc:/qml/main.qml")));
}

bool CalculatorReset::reset(const QString &viewer)
{
    return m_session.resetCalculator(viewer);
}

bool Session::resetCalculator(const QString &viewer)
{
    QQmlContext *context = m_view->rootContext();
    for (const Registered &entry : registry()) {
        if (!entry.catalogue || entry.catalogue->viewer != viewer)
            continue;
        const QString name = QString::fromLatin1(entry.contextName);
        QObject *old = context->contextProperty(name).value<QObject *>();
        auto slot = std::find_if(m_objects.begin(), m_objects.end(),
                                 [old](const std::unique_ptr<QObject> &object) { return object.get() == old; });
        if (!old || slot == m_objects.end())
            return false;
        std::unique_ptr<QObject> fresh = entry.create();
        // The dose list the BEIR pages read belongs to the BEIR object: the proxy
        // moves to the fresh one's before the pages see it.
        if (auto *beir = qobject_cast<Beir *>(fresh.get()); beir && m_doseProxy)
            setUpDoseProxy(*m_doseProxy, *beir);
        context->setContextProperty(name, fresh.get());
        slot->swap(fresh);
        fresh.release()->deleteLater();
        return true;
    }
    return false;
}

Session::~Session()
{
    // The interface goes first: its bindings must not see the published
    // objects disappear one by one.
    m_view->setSource(QUrl());
    while (!m_objects.empty())
        m_objects.pop_back();
}

} // namespace qm
