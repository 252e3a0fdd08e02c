// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sortfilterproxymodel.h"
#include "models/beir/beir.h"
#include "models/beir/dosemodel.h"

#include <QtTest>

#include <cstdlib>

// The reference doses and the protocol of the two dose combo boxes, over a proxy
// configured as start-up configures it.
class TestDoseModel : public QObject
{
    Q_OBJECT

    struct Page
    {
        // Declared before the proxy, so it is destroyed after it: the proxy's source model comes
        // from this object.
        Beir beir;
        SortFilterProxyModel proxy;
        QString category;

        Page()
        {
            // Matches only an empty category. Every row of the model has one, so the proxy shows
            // no rows until a category is chosen.
            proxy.setFilterRegExp(QStringLiteral("^$"));
            proxy.setSourceModel(beir.doseModel());
            proxy.setFilterRole(DoseModel::CategoryRole);
        }

        // A study is taken only when the category has it; its dose is entered in Sv.
        void selectStudy(int index)
        {
            // The index is a row of the filtered proxy, not of the whole model, so the filter must
            // already be set for the category.
            const QVariant dose = proxy.get(index).value(QStringLiteral("dose"));
            if (category != QLatin1String("None") && dose.isValid()) {
                beir.SetDoseChildCombo(std::abs(index));
                // The model's figures are a thousand times the entered dose: 15 becomes 0.015 Sv.
                beir.SetDose(dose.toFloat() / 1000);
            }
        }

        void selectCategory(int index)
        {
            // Choosing the current category again keeps the chosen study and its dose instead of
            // going back to the first study.
            if (index == beir.DoseCombo())
                return;
            // The category and the filter are set before selectStudy() runs, because it reads
            // both.
            category = beir.doseModel()->getCategories().at(index);
            // A fixed string, so the parentheses in "Plain Film (X-Rays)" are matched literally
            // and not as a regular expression group.
            proxy.setFilterFixedString(category);
            beir.SetDoseCombo(index);
            selectStudy(0);
        }

        // The row holds only under the current filter; -1 means that the category has no study of
        // that name.
        int rowNamed(const QString &name) const
        {
            for (int row = 0; row < proxy.rowCount(); ++row)
                if (proxy.get(row).value(QStringLiteral("name")).toString() == name)
                    return row;
            return -1;
        }
    };

private slots:
    void shape()
    {
        DoseModel model;
        QCOMPARE(model.rowCount(), 62);
        QCOMPARE(model.rowCount(model.index(5, 0)), 62);
        // Custom roles start above Qt::UserRole, which is 256.
        const QHash<int, QByteArray> roles{{257, "category"}, {258, "name"}, {259, "dose"}};
        QCOMPARE(model.roleNames(), roles);
        QCOMPARE(model.getCategories(),
                 QStringList({QStringLiteral("None"), QStringLiteral("Comparison Doses"), QStringLiteral("CT Scan"),
                              QStringLiteral("Fluoroscopy"), QStringLiteral("Interventional Procedure"),
                              QStringLiteral("Nuclear Medicine"), QStringLiteral("Plain Film (X-Rays)")}));
        // One past the last row, 61: the map keeps its three keys, in QVariantMap's sorted order,
        // but with invalid values.
        const QVariantMap outside = model.get(62);
        QCOMPARE(outside.keys(), QStringList({QStringLiteral("category"), QStringLiteral("dose"), QStringLiteral("name")}));
        for (const QVariant &v : outside)
            QVERIFY(!v.isValid());
    }

    // Every row carries a real category, and the rows run in category order.
    void rowsAreGroupedInCategoryOrder()
    {
        DoseModel model;
        const QStringList categories = model.getCategories();
        // Starting at 1 rejects "None" (index 0) as well as an unknown category, for which
        // indexOf() gives -1.
        int previous = 1;
        for (int row = 0; row < model.rowCount(); ++row) {
            const int category = categories.indexOf(model.get(row).value(QStringLiteral("category")).toString());
            QVERIFY2(category >= previous, qPrintable(QString::number(row)));
            previous = category;
        }
        QCOMPARE(model.get(0).value(QStringLiteral("name")).toString(), QStringLiteral("7 Hour Airline Flight"));
        QCOMPARE(model.get(61).value(QStringLiteral("dose")), QVariant(1.f));
        QCOMPARE(model.get(47).value(QStringLiteral("dose")), QVariant(0.003f));
    }

    void studySelection()
    {
        Page page;
        QCOMPARE(page.proxy.rowCount(), 0);

        // The page opens on "CT Scan" and its first study.
        page.category = QStringLiteral("CT Scan");
        page.proxy.setFilterFixedString(page.category);
        page.selectStudy(page.beir.DoseChildCombo());
        QCOMPARE(page.proxy.get(0).value(QStringLiteral("name")).toString(), QStringLiteral("Abdomen CT (Dedicated Liver)"));
        QCOMPARE(page.beir.Dose(), 0.015f);

        // The category change alone enters the dose of its first study, 6.3 / 1000, with no
        // separate selectStudy() call.
        page.selectCategory(5);
        QCOMPARE(page.proxy.rowCount(), 15);
        QCOMPARE(page.proxy.get(0).value(QStringLiteral("name")).toString(), QStringLiteral("Bone Scan"));
        QCOMPARE(page.beir.Dose(), 6.3f / 1000);

        page.selectCategory(4);
        const int tips = page.rowNamed(QStringLiteral("TIPS"));
        QCOMPARE(tips, 8);
        page.selectStudy(tips);
        QCOMPARE(page.beir.DoseChildCombo(), 8);
        QCOMPARE(page.beir.Dose(), 0.07f);

        // "None" leaves the proxy empty, so selectStudy(0) finds no dose and the 0.07 Sv of the
        // TIPS study stays entered.
        page.selectCategory(0);
        QCOMPARE(page.proxy.rowCount(), 0);
        QVERIFY(!page.proxy.get(0).value(QStringLiteral("dose")).isValid());
        QCOMPARE(page.beir.Dose(), 0.07f);
    }
};

QTEST_GUILESS_MAIN(TestDoseModel)
#include "tst_dosemodel.moc"
