// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sortfilterproxymodel.h"
#include "app/startup.h"
#include "models/beir/beir.h"
#include "models/catalogue/registry.h"

#include <QQmlContext>
#include <QQuickView>
#include <QtTest>

// The contract between start-up and every interface document, checked on the
// offscreen platform so it runs wherever the unit tests run (the window itself
// is tst_startup's): each context name, the class of the object behind it, in
// the order of creation, and the objects released in the reverse order.
class TestStartupContract : public QObject
{
    Q_OBJECT

    // Written out apart from the registry, and the only list of calculators
    // besides it: a registry row that names another class, or moves, fails here.
    static const QList<QPair<QString, QByteArray>> &published()
    {
        static const QList<QPair<QString, QByteArray>> objects{
            {"_chart", "Chart"},
            {"_theme", "Theme"},
            {"_units", "Units"},
            {"_utils", "Utils"},
            {"_beir", "Beir"},
            {"_beirDoseChildProxy", "SortFilterProxyModel"},
            {"_lql", "Lql"},
            {"_dvh", "Dvh"},
            {"_reirradiation", "Reirradiation"},
            {"_treatmentGaps", "TreatmentGaps"},
            {"_breastFibrosis", "BreastFibrosis"},
            {"_breastRelapse", "BreastRelapse"},
            {"_vizoCondSurvNeck", "VizoCondSurvNeck"},
            {"_vizoCondSurvRectum", "VizoCondSurvRectum"},
            {"_vizoPostCrtGallbladder", "VizoPostCrtGallbladder"},
            {"_vizoPostCrtPancreas", "VizoPostCrtPancreas"},
            {"_vizoPostRtEhcc", "VizoPostRtEhcc"},
            {"_vizoPostRtNscl", "VizoPostRtNscl"},
            {"_vizoPostRtOral", "VizoPostRtOral"},
            {"_vizoPreCrtEsophagus", "VizoPreCrtEsophagus"},
            {"_vizoSpecMortThyroid", "VizoSpecMortThyroid"},
            {"_pageModel", "PageModel"},
            {"_pageProxy", "CatalogueProxy"}};
        return objects;
    }

private slots:
    void everyNameHoldsItsClass()
    {
        qm::Session session;
        QQuickView *view = session.view();
        QCOMPARE(view->status(), QQuickView::Ready);
        for (const auto &[name, className] : published()) {
            const QObject *object = view->rootContext()->contextProperty(name).value<QObject *>();
            QVERIFY2(object, qPrintable(name));
            QCOMPARE(object->metaObject()->className(), className.constData());
        }
        auto *proxy = qobject_cast<SortFilterProxyModel *>(
            view->rootContext()->contextProperty(QStringLiteral("_pageProxy")).value<QObject *>());
        QCOMPARE(proxy->filterRole(), 259);
        QCOMPARE(proxy->filterCaseSensitivity(), Qt::CaseInsensitive);
        QCOMPARE(proxy->sourceModel(),
                 view->rootContext()->contextProperty(QStringLiteral("_pageModel")).value<QObject *>());
    }

    // The registry that start-up, the tool and the catalogue read holds the same
    // objects in the same order (the window's proxies and catalogue aside).
    void registryMatchesThePublishedObjects()
    {
        QList<QPair<QString, QByteArray>> registered;
        for (const qm::Registered &entry : qm::registry())
            registered.append({QString::fromLatin1(entry.contextName), entry.metaObject->className()});
        QList<QPair<QString, QByteArray>> expected = published();
        expected.removeAll({"_beirDoseChildProxy", "SortFilterProxyModel"});
        expected.removeAll({"_pageModel", "PageModel"});
        expected.removeAll({"_pageProxy", "CatalogueProxy"});
        QCOMPARE(registered, expected);
    }

    // The BEIR object, and over its dose list a proxy that shows no study until the
    // page picks a category.
    void beirDoseProxy()
    {
        qm::Session session;
        QQmlContext *context = session.view()->rootContext();
        auto *beir = qobject_cast<Beir *>(context->contextProperty(QStringLiteral("_beir")).value<QObject *>());
        auto *proxy = qobject_cast<SortFilterProxyModel *>(
            context->contextProperty(QStringLiteral("_beirDoseChildProxy")).value<QObject *>());
        QVERIFY(beir && proxy);
        QCOMPARE(proxy->sourceModel(), beir->doseModel());
        QCOMPARE(proxy->filterRole(), int(DoseModel::CategoryRole));
        QCOMPARE(proxy->filterRegExp().pattern(), QStringLiteral("^$"));
        QCOMPARE(proxy->filterCaseSensitivity(), Qt::CaseSensitive);
        QCOMPARE(proxy->rowCount(), 0);
        proxy->setFilterFixedString(QStringLiteral("ct scan"));
        QCOMPARE(proxy->rowCount(), 0);
        proxy->setFilterFixedString(QStringLiteral("CT Scan"));
        QCOMPARE(proxy->rowCount(), 16);
    }

    // Creation order is the reverse of this.
    void objectsAreReleasedInReverseOrder()
    {
        QStringList released;
        {
            qm::Session session;
            QQmlContext *context = session.view()->rootContext();
            for (const auto &entry : published()) {
                const QString name = entry.first;
                QObject *object = context->contextProperty(name).value<QObject *>();
                QVERIFY2(object, qPrintable(name));
                connect(object, &QObject::destroyed, this, [&released, name] { released << name; });
            }
            connect(session.view(), &QObject::destroyed, this, [&released] { released << "window"; });
        }
        QStringList expected;
        for (const auto &entry : published())
            expected.prepend(entry.first);
        expected << "window";
        QCOMPARE(released, expected);
    }
};

QTEST_MAIN(TestStartupContract)
#include "tst_startupcontract.moc"
