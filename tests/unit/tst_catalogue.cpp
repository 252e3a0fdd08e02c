#include "app/sortfilterproxymodel.h"
#include "app/startup.h"
#include "core/theme.h"
#include "models/catalogue/pagemodel.h"
#include "models/catalogue/registry.h"

#include <QtTest>

// The calculator catalogue, its search proxy and the palette it draws from.
class TestCatalogue : public QObject
{
    Q_OBJECT

    PageModel model;
    SortFilterProxyModel proxy;

    // The registry's calculators: the rows the catalogue must show.
    static int calculatorCount() { return int(qm::catalogueRows().size()); }

    // The catalogue row with this title and description; -1 if there is none.
    int rowOf(const QString &title, const QString &description) const
    {
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.get(row).value("title").toString() == title
                && model.get(row).value("description").toString() == description)
                return row;
        return -1;
    }

    QStringList visibleDescriptions() const
    {
        QStringList out;
        for (int row = 0; row < proxy.rowCount(); ++row)
            out << proxy.get(row).value(QStringLiteral("description")).toString();
        return out;
    }

private slots:
    void initTestCase()
    {
        qm::setUpCatalogueProxy(proxy, model);
    }

    // As start-up leaves it: no row until the window sets a filter.
    void startUpProxyShowsNoRow()
    {
        PageModel catalogue;
        SortFilterProxyModel fresh;
        qm::setUpCatalogueProxy(fresh, catalogue);
        QCOMPARE(fresh.filterRegExp().pattern(), QStringLiteral("^\\S+$"));
        QCOMPARE(fresh.filterRole(), int(PageModel::DescriptionRole));
        QCOMPARE(fresh.filterCaseSensitivity(), Qt::CaseInsensitive);
        QCOMPARE(fresh.sourceModel(), &catalogue);
        QCOMPARE(fresh.rowCount(), 0);
    }

    void rolesAndRows()
    {
        QCOMPARE(model.rowCount(), calculatorCount());
        const auto roles = model.roleNames();
        QCOMPARE(roles.value(257), QByteArray("category"));
        QCOMPARE(roles.value(264), QByteArray("icon"));
        QCOMPARE(roles.size(), 8);
        const QVariantMap lql = model.get(rowOf("Dose Fractionation", "Linear-Quadratic-Linear (LQ-L)"));
        QCOMPARE(lql.value("title").toString(), QStringLiteral("Dose Fractionation"));
        QCOMPARE(lql.value("page").toStringList(),
                 (QStringList{"Lql/LqlDose", "Lql/LqlNormal", "Lql/LqlTumor", "Lql/LqlResults"}));
        QCOMPARE(lql.value("viewer").toString(), QStringLiteral("Lql/LqlViewer"));
        QCOMPARE(lql.value("copyright").toString(), QString());
        const QVariantMap thyroid = model.get(rowOf("Cause-Specific Mortality", "Differentiated Thyroid Cancer"));
        QCOMPARE(thyroid.value("viewer").toString(), QStringLiteral("Vizo/VizoThyroidViewer"));
        QCOMPARE(thyroid.value("icon").toStringList(), QStringList{QString()});
        QCOMPARE(thyroid.value("category").toInt(), int(PageModel::THYROID));
    }

    // By category; calculators of one category keep their registry order.
    void rowsAreOrderedByCategory()
    {
        QStringList registryOrder;
        for (const qm::Registered &entry : qm::registry())
            if (entry.catalogue)
                registryOrder << entry.catalogue->viewer;
        for (int row = 1; row < model.rowCount(); ++row) {
            const QVariantMap before = model.get(row - 1);
            const QVariantMap after = model.get(row);
            QVERIFY(before.value("category").toInt() <= after.value("category").toInt());
            if (before.value("category") == after.value("category"))
                QVERIFY(registryOrder.indexOf(before.value("viewer").toString())
                        < registryOrder.indexOf(after.value("viewer").toString()));
        }
    }

    // Each calculator with a word its own references must cite: the references
    // travel with the row, so no row can show another's sources.
    void rowsCiteTheirOwnSources_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("cited");
        const struct
        {
            const char *title, *description, *cited;
        } rows[] = {
            {"Breast Fibrosis Risk", "Breast Cancer", "fibrosis"},
            {"Ipsilateral Breast Relapse", "Breast Cancer", "ipsilateral breast relapse"},
            {"Neoadjuvant Chemoradiation", "Esophageal Cancer", "esophageal cancer"},
            {"Post-Operative Chemoradiation", "Extrahepatic Cholangiocarcinoma", "extrahepatic cholangiocarcinoma"},
            {"Post-Operative Chemoradiation", "Gallbladder Cancer", "gallbladder"},
            {"Conditional Survival", "Head & Neck Cancer", "head and neck"},
            {"Post-Operative Radiation", "Oral Cavity Squamous Cell Cancer", "oral cavity"},
            {"Post-Operative Radiation", "Non-Small Cell Lung Cancer", "lung"},
            {"Post-Operative Chemoradiation", "Pancreas Cancer", "pancreatic"},
            {"Dose Fractionation", "Linear-Quadratic-Linear (LQ-L)", "Tolerance of normal tissue"},
            {"Radiation-Induced Cancer", "Biological Effects of Ionizing Radiation VII", "BEIR VII"},
            {"Conditional Survival", "Rectal Cancer", "rectal cancer"},
            {"Cause-Specific Mortality", "Differentiated Thyroid Cancer", "thyroid cancer"}};
        for (const auto &row : rows)
            QTest::newRow(row.description) << QString::fromUtf8(row.title) << QString::fromUtf8(row.description)
                                           << QString::fromUtf8(row.cited);
    }
    void rowsCiteTheirOwnSources()
    {
        QFETCH(QString, title);
        QFETCH(QString, description);
        QFETCH(QString, cited);
        const int row = rowOf(title, description);
        QVERIFY2(row >= 0, qPrintable(title + QStringLiteral(", ") + description));
        QVERIFY2(model.get(row).value("bibliography").toString().contains(cited, Qt::CaseInsensitive),
                 qPrintable(model.get(row).value("bibliography").toString()));
    }

    void everyBibliographyStartsWithTheHeading()
    {
        for (int row = 0; row < model.rowCount(); ++row) {
            const QString text = model.get(row).value("bibliography").toString();
            QVERIFY(text.startsWith(QLatin1String("<b><font color='#E8EAED'>References</font></b><br>1. ")));
        }
        const int lql = rowOf("Dose Fractionation", "Linear-Quadratic-Linear (LQ-L)");
        QVERIFY(model.get(lql).value("bibliography").toString().contains(QLatin1String("<br>4. ")));
    }

    void invalidRowHasEveryKeyEmpty_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("-1") << -1;
        QTest::newRow("one past the last") << calculatorCount();
    }
    void invalidRowHasEveryKeyEmpty()
    {
        QFETCH(int, row);
        const QVariantMap map = model.get(row);
        QCOMPARE(map.size(), 8);
        for (const QVariant &value : map)
            QVERIFY(!value.isValid());
    }

    void categoriesAndColours()
    {
        QCOMPARE(model.getCategory(PageModel::PROSTATE), QStringLiteral("Prostate Cancer"));
        QCOMPARE(model.getCategory(PageModel::HEADNECK), QStringLiteral("Head & Neck Cancer"));
        QCOMPARE(model.getColor(PageModel::PageCategory(13)), QColor(Qt::white));
        QCOMPARE(model.getColor(PageModel::PageCategory(-1)), QColor(Qt::white));
        // #FF80AB is at full value: lightening takes the excess off the saturation.
        const QColor breast = model.getColor(PageModel::BREAST);
        QCOMPARE(breast.value(), 255);
        QCOMPARE(breast.hsvSaturation(), 127 - 38);
        QCOMPARE(breast.hsvHue(), QColor(QStringLiteral("#FF80AB")).hsvHue());
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rows");
        // Counted over the registry's descriptions, in any letter case.
        auto describedBy = [](const QString &text) {
            int count = 0;
            for (const qm::CatalogueRow &row : qm::catalogueRows())
                count += row.description.contains(text, Qt::CaseInsensitive) ? 1 : 0;
            return count;
        };
        QTest::newRow("empty shows all") << QString() << calculatorCount();
        QTest::newRow("cancer") << QString("cancer") << describedBy(QStringLiteral("cancer"));
        QTest::newRow("BREAST any case") << QString("BREAST") << describedBy(QStringLiteral("breast"));
        QTest::newRow("titles are not searched") << QString("Fibrosis") << 0;
        QTest::newRow("LQ-L") << QString("lq-l") << 1;
        QTest::newRow("regex characters are literal") << QString("(LQ-L)") << 1;
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(int, rows);
        proxy.setFilterFixedString(text);
        QCOMPARE(proxy.rowCount(), rows);
    }

    void cancerHidesTheThreeFieldRows()
    {
        proxy.setFilterFixedString(QStringLiteral("cancer"));
        const QStringList shown = visibleDescriptions();
        for (const char *hidden : {"Extrahepatic Cholangiocarcinoma", "Linear-Quadratic-Linear (LQ-L)",
                                   "Biological Effects of Ionizing Radiation VII"})
            QVERIFY(!shown.contains(QLatin1String(hidden)));
    }

    void getCountsVisibleRows()
    {
        proxy.setFilterFixedString(QStringLiteral("lung"));
        QCOMPARE(proxy.rowCount(), 1);
        const QVariantMap row = proxy.get(0);
        QCOMPARE(row.value("description").toString(), QStringLiteral("Non-Small Cell Lung Cancer"));
        QCOMPARE(row.value("page").toStringList(), QStringList{"Vizo/VizoPostRtNscl"});
        QVERIFY(!proxy.get(1).value("title").isValid());
    }

    void paletteInPropertyOrder()
    {
        Theme theme;
        theme.assignPalette();
        const QMetaObject *meta = theme.metaObject();
        const int first = meta->propertyOffset();
        QCOMPARE(meta->propertyCount() - first, 48);
        QCOMPARE(meta->property(first).name(), "White");
        QCOMPARE(meta->property(first + 26).name(), "App");
        QCOMPARE(meta->property(first + 47).name(), "AccentGroove");
        for (int i = first; i < meta->propertyCount(); ++i) {
            QVERIFY(meta->property(i).isConstant());
            QVERIFY(meta->property(i).read(&theme).value<QColor>().isValid());
        }
        QCOMPARE(theme.App(), QColor(0x1D, 0x23, 0x2A));
        QCOMPARE(theme.Black54(), QColor(0, 0, 0, 0x8A));
    }
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
