#include "models/beir/beir.h"
#include "sortfilterproxymodel.h"
#include "startup.h"

#include <QQmlContext>
#include <QQuickView>
#include <QtTest>

// The objects start-up publishes, built by the real start-up sequence.
class TestSession : public QObject
{
    Q_OBJECT

    template <typename T>
    static T *published(const qm::Session &session, const char *name)
    {
        return qobject_cast<T *>(session.view()->rootContext()->contextProperty(QString::fromLatin1(name)).value<QObject *>());
    }

private slots:
    // The BEIR object, and over its dose list a proxy that shows no study until the page
    // picks a category.
    void beirAndItsDoseProxy()
    {
        qm::Session session;
        Beir *beir = published<Beir>(session, "_beir");
        QVERIFY(beir);
        auto *proxy = published<SortFilterProxyModel>(session, "_beirDoseChildProxy");
        QVERIFY(proxy);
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
};

QTEST_MAIN(TestSession)
#include "tst_session.moc"
