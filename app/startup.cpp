#include "startup.h"

#include "chart.h"
#include "identity.h"
#include "models/beir/beir.h"
#include "models/breast/breastfibrosis.h"
#include "models/breast/breastrelapse.h"
#include "models/lql/lql.h"
#include "models/nomograms/vizocondsurvneck.h"
#include "models/nomograms/vizocondsurvrectum.h"
#include "models/nomograms/vizopostcrtgallbladder.h"
#include "models/nomograms/vizopostcrtpancreas.h"
#include "models/nomograms/vizopostrtehcc.h"
#include "models/nomograms/vizopostrtnscl.h"
#include "models/nomograms/vizopostrtoral.h"
#include "models/nomograms/vizoprecrtesophagus.h"
#include "models/nomograms/vizothyroid.h"
#include "pagemodel.h"
#include "sortfilterproxymodel.h"
#include "theme.h"
#include "units.h"
#include "utils.h"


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

    Beir *beir = add(std::make_unique<Beir>());
    context->setContextProperty(QStringLiteral("_beir"), beir);
    // Shows no study until the BEIR page sets a category.
    auto *beirDoseChildProxy = add(std::make_unique<SortFilterProxyModel>());
    beirDoseChildProxy->configure(QStringLiteral("^$"), beir->doseModel(), DoseModel::CategoryRole, Qt::CaseSensitive);
    context->setContextProperty(QStringLiteral("_beirDoseChildProxy"), beirDoseChildProxy);

    context->setContextProperty(QStringLiteral("_lql"), add(std::make_unique<Lql>()));

    context->setContextProperty(QStringLiteral("_breastFibrosis"), add(std::make_unique<BreastFibrosis>()));
    context->setContextProperty(QStringLiteral("_breastRelapse"), add(std::make_unique<BreastRelapse>()));
    context->setContextProperty(QStringLiteral("_vizoCondSurvNeck"), add(std::make_unique<VizoCondSurvNeck>()));
    context->setContextProperty(QStringLiteral("_vizoCondSurvRectum"), add(std::make_unique<VizoCondSurvRectum>()));
    context->setContextProperty(QStringLiteral("_vizoPostCrtGallbladder"),
                                add(std::make_unique<VizoPostCrtGallbladder>()));
    context->setContextProperty(QStringLiteral("_vizoPostCrtPancreas"), add(std::make_unique<VizoPostCrtPancreas>()));
    context->setContextProperty(QStringLiteral("_vizoPostRtEhcc"), add(std::make_unique<VizoPostRtEhcc>()));
    context->setContextProperty(QStringLiteral("_vizoPostRtNscl"), add(std::make_unique<VizoPostRtNscl>()));
    context->setContextProperty(QStringLiteral("_vizoPostRtOral"), add(std::make_unique<VizoPostRtOral>()));
    context->setContextProperty(QStringLiteral("_vizoPreCrtEsophagus"), add(std::make_unique<VizoPreCrtEsophagus>()));
    context->setContextProperty(QStringLiteral("_vizoSpecMortThyroid"), add(std::make_unique<VizoSpecMortThyroid>()));

    PageModel *pageModel = add(std::make_unique<PageModel>());
    context->setContextProperty(QStringLiteral("_pageModel"), pageModel);
    auto *pageProxy = add(std::make_unique<SortFilterProxyModel>());
    pageProxy->configure(QStringLiteral("^\\S+$"), pageModel, PageModel::DescriptionRole, Qt::CaseInsensitive);
    context->setContextProperty(QStringLiteral("_pageProxy"), pageProxy);

    m_view->setColor(theme->App());
    m_view->setIcon(QIcon(QStringLiteral(":/qml/img/icon.ico")));
    m_view->setSource(QUrl(QStringLiteral("qrc:/qml/main.qml")));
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
