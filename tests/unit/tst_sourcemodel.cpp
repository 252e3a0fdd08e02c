// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/beir/beirenum.h"
#include "models/beir/sourcemodel.h"

#include <QMetaEnum>
#include <QtTest>

// The library of BEIR VII parameter sets, one row per cancer site.
class TestSourceModel : public QObject
{
    Q_OBJECT

private slots:
    // Role numbers are fixed values that callers may use directly, so they are pinned here. The 49
    // roles run without a break from 257 (Qt::UserRole + 1) to 305; a role inserted in the middle
    // shifts those after it and fails one of the spot checks below.
    void shape()
    {
        SourceModel model;
        QCOMPARE(model.rowCount(), 13);
        // A valid parent gives the same 13: the row count does not depend on the parent index.
        QCOMPARE(model.rowCount(model.index(3, 0)), 13);
        const QHash<int, QByteArray> roles = model.roleNames();
        QCOMPARE(roles.size(), 49);
        QCOMPARE(roles.value(257), QByteArray("name"));
        QCOMPARE(roles.value(258), QByteArray("description"));
        QCOMPARE(roles.value(259), QByteArray("betaMaleErrLow"));
        QCOMPARE(roles.value(262), QByteArray("betaFemaleErrLow"));
        QCOMPARE(roles.value(272), QByteArray("gammaErrPoint"));
        QCOMPARE(roles.value(300), QByteArray("thetaEarHigh"));
        QCOMPARE(roles.value(301), QByteArray("mortalityMale"));
        QCOMPARE(roles.value(304), QByteArray("incidenceFemale"));
        QCOMPARE(roles.value(305), QByteArray("w"));
    }

    // The row number is the Cancer value.
    void rowsFollowTheCancerOrder()
    {
        SourceModel model;
        const QMetaEnum cancer = QMetaEnum::fromType<BeirEnum::Cancer>();
        // Equal counts come first, so that the loop covers each key. valueToKey() finds no key for
        // a value outside the enum, so the names match only if the values are 0 to 12 in row
        // order.
        QCOMPARE(cancer.keyCount(), model.rowCount());
        for (int row = 0; row < model.rowCount(); ++row)
            QCOMPARE(model.get(row).value(QStringLiteral("name")).toString().toUpper(),
                     QString::fromLatin1(cancer.valueToKey(row)));
    }

    // The literal types matter as much as the numbers, since cells() compares both: model
    // parameters are float, while the mortality and incidence figures are int.
    void cells_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("breast name") << 5 << "name" << QVariant(QStringLiteral("Breast"));
        QTest::newRow("breast w") << 5 << "w" << QVariant(0.f);
        QTest::newRow("thyroid w") << 11 << "w" << QVariant(1.f);
        QTest::newRow("lung w") << 4 << "w" << QVariant(0.3f);
        QTest::newRow("leukemia thetaErrHigh") << 12 << "thetaErrHigh" << QVariant(15.f);
        QTest::newRow("leukemia phiEarLow") << 12 << "phiEarLow" << QVariant(0.31f);
        QTest::newRow("leukemia gammaEarHigh") << 12 << "gammaEarHigh" << QVariant(0.62f);
        QTest::newRow("solid deltaErrPoint") << 0 << "deltaErrPoint" << QVariant(0.f);
        QTest::newRow("solid betaMaleErrPoint") << 0 << "betaMaleErrPoint" << QVariant(0.23f);
        QTest::newRow("solid etaEarHigh") << 0 << "etaEarHigh" << QVariant(4.28f);
        QTest::newRow("liver etaEarHigh") << 3 << "etaEarHigh" << QVariant(6.4f);
        QTest::newRow("prostate betaMaleEarHigh") << 6 << "betaMaleEarHigh" << QVariant(1.f);
        QTest::newRow("uterus betaFemaleErrPoint") << 7 << "betaFemaleErrPoint" << QVariant(0.055f);
        QTest::newRow("bladder betaFemaleErrHigh") << 9 << "betaFemaleErrHigh" << QVariant(4.f);
        QTest::newRow("other etaErrLow") << 10 << "etaErrLow" << QVariant(-4.1f);
        QTest::newRow("thyroid gammaErrPoint") << 11 << "gammaErrPoint" << QVariant(-0.83f);
        QTest::newRow("uterus description")
            << 7 << "description" << QVariant(QStringLiteral("Cervix Uteri (C53), Corpus Uteri and NOS (C54-55)"));
        QTest::newRow("solid mortalityMale") << 0 << "mortalityMale" << QVariant(22100);
        QTest::newRow("leukemia incidenceFemale") << 12 << "incidenceFemale" << QVariant(590);
    }

    void cells()
    {
        QFETCH(int, row);
        QFETCH(QString, role);
        QFETCH(QVariant, value);
        // A misspelt role is not in the map and gives an invalid QVariant, which the type check
        // below rejects.
        const QVariant actual = SourceModel().get(row).value(role);
        // QVariant equality converts between numeric types, so an int 0 would pass for 0.f; the
        // stored type therefore needs a check of its own.
        QCOMPARE(actual.userType(), value.userType());
        QCOMPARE(actual, value);
    }

    void outsideTheRows()
    {
        SourceModel model;
        // The nearest rows on either side of the valid 0 to 12. The map keeps its 49 keys even
        // there, and only the values are invalid, so a reader must test the value and not the
        // presence of the key.
        for (int row : {-1, 13}) {
            const QVariantMap map = model.get(row);
            QCOMPARE(map.size(), 49);
            for (const QVariant &v : map)
                QVERIFY(!v.isValid());
        }
        // 306 is one past the last role, and Qt::DisplayRole (0) lies below the first: the model
        // answers its own roles only.
        QVERIFY(!model.data(model.index(0, 0), 306).isValid());
        QVERIFY(!model.data(model.index(0, 0), Qt::DisplayRole).isValid());
    }
};

QTEST_GUILESS_MAIN(TestSourceModel)
#include "tst_sourcemodel.moc"
