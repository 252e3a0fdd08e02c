#include "startup.h"

#include "chart.h"
#include "identity.h"
#include "pagemodel.h"
#include "sortfilterproxymodel.h"
#include "theme.h"
#include "units.h"
#include "utils.h"

#include "models/lql/lql.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QQmlContext>
#include <QQuickView>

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
}

Session::Session()
{
    // The window first, so it is released last but one (the application is last).
    m_view = add(std::make_unique<QQuickView>());
    m_view->setMinimumWidth(320);
    m_view->setMinimumHeight(480);
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    QQmlContext *context = m_view->rootContext();
    context->setObjectName(QStringLiteral("QQmlContext"));

    // Each object is created immediately before it is published, in this order.
    context->setContextProperty(QStringLiteral("_chart"), add(std::make_unique<Chart>()));
    Theme *theme = add(std::make_unique<Theme>());
    theme->assignPalette();
    context->setContextProperty(QStringLiteral("_theme"), theme);
    context->setContextProperty(QStringLiteral("_units"), add(std::make_unique<Units>()));
    context->setContextProperty(QStringLiteral("_utils"), add(std::make_unique<Utils>()));
    context->setContextProperty(QStringLiteral("_lql"), add(std::make_unique<Lql>()));

    PageModel *pageModel = add(std::make_unique<PageModel>());
    context->setContextProperty(QStringLiteral("_pageModel"), pageModel);
    auto *pageProxy = add(std::make_unique<SortFilterProxyModel>());
    pageProxy->setFilterRegExp(QStringLiteral("^\\S+$"));
    pageProxy->setSourceModel(pageModel);
    pageProxy->setFilterRole(PageModel::DescriptionRole);
    pageProxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    context->setContextProperty(QStringLiteral("_pageProxy"), pageProxy);

    m_view->setColor(theme->App());
    m_view->setIcon(QIcon(QStringLiteral(":/qml/img/icon.ico")));
    m_view->setSource(QUrl(QStringLiteral("qrc:/qml/main.qml")));
}

Session::~Session()
{
    while (!m_objects.empty())
        m_objects.pop_back();
}

} // namespace qm
