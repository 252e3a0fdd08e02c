#include "chart.h"
#include "identity.h"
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

#include <memory>
#include <vector>

namespace {

// Owns the published objects and releases them in the reverse order of creation.
class Objects
{
public:
    template <typename T>
    T *add(std::unique_ptr<T> object)
    {
        T *raw = object.get();
        m_objects.push_back(std::move(object));
        return raw;
    }
    ~Objects()
    {
        while (!m_objects.empty())
            m_objects.pop_back();
    }

private:
    std::vector<std::unique_ptr<QObject>> m_objects;
};

} // namespace

int main(int argc, char *argv[])
{
    // 1-5: the application, its identity and icon, high-resolution pixmaps.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral(QM_APPLICATION_NAME));
    QApplication::setApplicationVersion(QStringLiteral(QM_APPLICATION_VERSION));
    QApplication::setOrganizationName(QStringLiteral(QM_ORGANIZATION_NAME));
    QApplication::setOrganizationDomain(QStringLiteral(QM_ORGANIZATION_DOMAIN));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/qml/img/icon.ico")));
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);

    // 6: Roboto Regular is the application font.
    QFontDatabase::addApplicationFont(QStringLiteral(":/qml/fonts/roboto/Roboto-Regular.ttf"));
    QApplication::setFont(QFont(QStringLiteral("Roboto")));

    Objects objects;

    // 7: the one window.
    QQuickView *view = objects.add(std::make_unique<QQuickView>());
    view->setMinimumWidth(320);
    view->setMinimumHeight(480);
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    QQmlContext *context = view->rootContext();
    context->setObjectName(QStringLiteral("QQmlContext"));

    // 8-16: the published objects, each created just before it is registered.
    context->setContextProperty(QStringLiteral("_chart"), objects.add(std::make_unique<Chart>()));
    Theme *theme = objects.add(std::make_unique<Theme>());
    theme->assignPalette();
    context->setContextProperty(QStringLiteral("_theme"), theme);
    context->setContextProperty(QStringLiteral("_units"), objects.add(std::make_unique<Units>()));
    context->setContextProperty(QStringLiteral("_utils"), objects.add(std::make_unique<Utils>()));

    PageModel *pageModel = objects.add(std::make_unique<PageModel>());
    context->setContextProperty(QStringLiteral("_pageModel"), pageModel);
    auto *pageProxy = objects.add(std::make_unique<SortFilterProxyModel>());
    pageProxy->setFilterRegExp(QStringLiteral("^\\S+$"));
    pageProxy->setSourceModel(pageModel);
    pageProxy->setFilterRole(PageModel::DescriptionRole);
    pageProxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    context->setContextProperty(QStringLiteral("_pageProxy"), pageProxy);

    // 17-19: colour, icon, the main document, shown maximised.
    view->setColor(theme->App());
    view->setIcon(QIcon(QStringLiteral(":/qml/img/icon.ico")));
    view->setSource(QUrl(QStringLiteral("qrc:/qml/main.qml")));
    view->showMaximized();

    // 20: the loop's exit code; `objects` then releases everything in reverse order.
    return app.exec();
}
