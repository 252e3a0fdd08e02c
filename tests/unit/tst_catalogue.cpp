#include "app/sortfilterproxymodel.h"
#include "app/startup.h"
#include "core/theme.h"
#include "models/catalogue/pagemodel.h"

#include <QtTest>

// The calculator catalogue, its search proxy and the palette it draws from.
class TestCatalogue : public QObject
{
    Q_OBJECT

    PageModel model;
    SortFilterProxyModel proxy;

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
        QCOMPARE(model.rowCount(), 13);
        const auto roles = model.roleNames();
        QCOMPARE(roles.value(257), QByteArray("category"));
        QCOMPARE(roles.value(264), QByteArray("icon"));
        QCOMPARE(roles.size(), 8);
        const QVariantMap lql = model.get(9);
        QCOMPARE(lql.value("title").toString(), QStringLiteral("Dose Fractionation"));
        QCOMPARE(lql.value("page").toStringList(),
                 (QStringList{"Lql/LqlDose", "Lql/LqlNormal", "Lql/LqlTumor", "Lql/LqlResults"}));
        QCOMPARE(lql.value("viewer").toString(), QStringLiteral("Lql/LqlViewer"));
        QCOMPARE(lql.value("copyright").toString(), QString());
        const QVariantMap thyroid = model.get(12);
        QCOMPARE(thyroid.value("viewer").toString(), QStringLiteral("Vizo/VizoThyroidViewer"));
        QCOMPARE(thyroid.value("icon").toStringList(), QStringList{QString()});
        QCOMPARE(thyroid.value("category").toInt(), int(PageModel::THYROID));
    }

    void rowsAreOrderedByCategory()
    {
        for (int row = 1; row < model.rowCount(); ++row)
            QVERIFY(model.get(row - 1).value("category").toInt() <= model.get(row).value("category").toInt());
    }

    // Each row in catalogue order, with a word its own references must cite: the
    // references travel with the row, so no row can show another's sources.
    void rowsCiteTheirOwnSources_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("cited");
        const QList<QPair<const char *, const char *>> rows{
            {"Breast Cancer", "fibrosis"},
            {"Breast Cancer", "ipsilateral breast relapse"},
            {"Esophageal Cancer", "esophageal cancer"},
            {"Extrahepatic Cholangiocarcinoma", "extrahepatic cholangiocarcinoma"},
            {"Gallbladder Cancer", "gallbladder"},
            {"Head & Neck Cancer", "head and neck"},
            {"Oral Cavity Squamous Cell Cancer", "oral cavity"},
            {"Non-Small Cell Lung Cancer", "lung"},
            {"Pancreas Cancer", "pancreatic"},
            {"Linear-Quadratic-Linear (LQ-L)", "Tolerance of normal tissue"},
            {"Biological Effects of Ionizing Radiation VII", "BEIR VII"},
            {"Rectal Cancer", "rectal cancer"},
            {"Differentiated Thyroid Cancer", "thyroid cancer"}};
        for (int row = 0; row < rows.size(); ++row)
            QTest::addRow("%d", row) << row << QString::fromUtf8(rows.at(row).first)
                                     << QString::fromUtf8(rows.at(row).second);
    }
    void rowsCiteTheirOwnSources()
    {
        QFETCH(int, row);
        QFETCH(QString, description);
        QFETCH(QString, cited);
        QCOMPARE(model.rowCount(), 13);
        QCOMPARE(model.get(row).value("description").toString(), description);
        QVERIFY2(model.get(row).value("bibliography").toString().contains(cited, Qt::CaseInsensitive),
                 qPrintable(model.get(row).value("bibliography").toString()));
    }

    void everyBibliographyStartsWithTheHeading()
    {
        for (int row = 0; row < model.rowCount(); ++row) {
            const QString text = model.get(row).value("bibliography").toString();
            QVERIFY(text.startsWith(QLatin1String("<b><font color='#E8EAED'>References</font></b><br>1. ")));
        }
        QVERIFY(model.get(9).value("bibliography").toString().contains(QLatin1String("<br>4. ")));
    }

    void invalidRowHasEveryKeyEmpty_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("-1") << -1;
        QTest::newRow("13") << 13;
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
        QTest::newRow("empty shows all") << QString() << 13;
        QTest::newRow("cancer") << QString("cancer") << 10;
        QTest::newRow("BREAST any case") << QString("BREAST") << 2;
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
