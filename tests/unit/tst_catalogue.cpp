// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sortfilterproxymodel.h"
#include "app/startup.h"
#include "core/theme.h"
#include "models/catalogue/pagemodel.h"
#include "models/catalogue/registry.h"
#include "models/catalogue/search.h"
#include "models/lql/lql.h"

#include <QtTest>

#include <algorithm>

// The calculator catalogue, its search proxy and the palette it draws from.
class TestCatalogue : public QObject
{
    Q_OBJECT

    PageModel model;
    // Shared by the tests and connected to the model in initTestCase(). It keeps the last search
    // from one test to the next, so a test that uses it must search first. Declared after the
    // model, it is also destroyed before it.
    CatalogueProxy proxy;
    // Filled by search_data(), which QtTest runs before search(); empty until then.
    QStringList m_named; // the rows search_data names

    // The registry's calculators: the rows the catalogue must show.
    static int calculatorCount() { return int(qm::catalogueRows().size()); }

    // The catalogue row with this title and description; -1 if there is none.
    int rowOf(const QString &title, const QString &description) const
    {
        // Both texts are compared because neither is enough: "Conditional Survival" stands for two
        // cancers, and "Breast Cancer" describes two calculators.
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.get(row).value("title").toString() == title
                && model.get(row).value("description").toString() == description)
                return row;
        return -1;
    }

    // The calculators the proxy shows, as "title / description" (either alone repeats).
    QStringList visibleCalculators() const
    {
        // Goes through the rows the filter leaves, in the order shown. The text has the same form
        // as the names in search_data(), so the two lists can be compared directly.
        QStringList out;
        for (int row = 0; row < proxy.rowCount(); ++row) {
            const QVariantMap entry = proxy.get(row);
            out << entry.value(QStringLiteral("title")).toString() + QStringLiteral(" / ")
                    + entry.value(QStringLiteral("description")).toString();
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        // Done once for all tests, with the function the program's start-up uses. After it the
        // shared proxy shows no row.
        qm::setUpCatalogueProxy(proxy, model);
    }

    // As start-up leaves it: no row until the window sets a filter.
    void startUpProxyShowsNoRow()
    {
        // Its own model and proxy, since the shared proxy may already hold a search from another
        // test. The pattern accepts only a description without white space, and the zero rows
        // prove that no calculator has such a description.
        PageModel catalogue;
        CatalogueProxy fresh;
        qm::setUpCatalogueProxy(fresh, catalogue);
        QCOMPARE(fresh.filterRegExp().pattern(), QStringLiteral("^\\S+$"));
        QCOMPARE(fresh.filterRole(), int(PageModel::DescriptionRole));
        QCOMPARE(fresh.filterCaseSensitivity(), Qt::CaseInsensitive);
        QCOMPARE(fresh.sourceModel(), &catalogue);
        QCOMPARE(fresh.rowCount(), 0);
    }

    // Fixes the role numbers as well as the names: they start at 257, which is Qt::UserRole + 1,
    // and the ten run on to 266. A role put in the middle would move the ones after it and fail
    // here.
    void rolesAndRows()
    {
        QCOMPARE(model.rowCount(), calculatorCount());
        const auto roles = model.roleNames();
        QCOMPARE(roles.value(257), QByteArray("category"));
        QCOMPARE(roles.value(264), QByteArray("icon"));
        QCOMPARE(roles.value(265), QByteArray("pageTitle"));
        QCOMPARE(roles.value(266), QByteArray("about"));
        QCOMPARE(roles.size(), 10);
        // A calculator with several pages and its own viewer. The order of the pages is part of
        // the check, because icons and titles are matched to pages by position.
        const QVariantMap lql = model.get(rowOf("Dose Fractionation", "Linear-Quadratic-Linear (LQ-L)"));
        QCOMPARE(lql.value("title").toString(), QStringLiteral("Dose Fractionation"));
        QCOMPARE(lql.value("page").toStringList(),
                 (QStringList{"Lql/LqlDose", "Lql/LqlNormal", "Lql/LqlTumor", "Lql/LqlResults"}));
        QCOMPARE(lql.value("viewer").toString(), QStringLiteral("Lql/LqlViewer"));
        // An empty text, for a calculator that shows no credit.
        QCOMPARE(lql.value("copyright").toString(), QString());
        const QVariantMap thyroid = model.get(rowOf("Cause-Specific Mortality", "Differentiated Thyroid Cancer"));
        QCOMPARE(thyroid.value("viewer").toString(), QStringLiteral("Vizo/VizoThyroidViewer"));
        // One page gives a list with one empty name, not an empty list, so the lists stay equally
        // long.
        QCOMPARE(thyroid.value("icon").toStringList(), QStringList{QString()});
        QCOMPARE(thyroid.value("category").toInt(), int(PageModel::THYROID));
        // The nomograms are credited without personal names.
        QCOMPARE(thyroid.value("copyright").toString(),
                 QStringLiteral("<b><font color='#E8EAED'>Nomogram</font></b><br>(reproduced with permission of the authors)"));
    }

    // A tab per page, each with an icon name (empty for a single page) and a title.
    void everyPageHasATabTitle()
    {
        // Page, icon and title are parallel lists, matched by index. If one were shorter, a tab
        // would lack its icon or title, or take the one of its neighbour.
        for (int row = 0; row < model.rowCount(); ++row) {
            const QVariantMap entry = model.get(row);
            const QStringList titles = entry.value("pageTitle").toStringList();
            QCOMPARE(titles.size(), entry.value("page").toStringList().size());
            QCOMPARE(entry.value("icon").toStringList().size(), titles.size());
            for (const QString &title : titles)
                QVERIFY2(!title.trimmed().isEmpty(), qPrintable(entry.value("title").toString()));
        }
        // Found by title, so a row added before them moves nothing here.
        const auto titlesOf = [&](const QString &title) {
            // Returns the first row with the title, so it suits only titles that occur once, as
            // the three asked for below. An unknown title gives an empty list, which then fails
            // the comparison.
            for (int row = 0; row < model.rowCount(); ++row)
                if (model.get(row).value("title").toString() == title)
                    return model.get(row).value("pageTitle").toStringList();
            return QStringList();
        };
        QCOMPARE(titlesOf(QStringLiteral("Dose Fractionation")),
                 (QStringList{"Prescription", "Organ at Risk", "Tumour", "Results"}));
        QCOMPARE(titlesOf(QStringLiteral("DVH Evaluation")), (QStringList{"File", "Structures", "Schedule", "Results"}));
        // A single page still has a title, here the same as the calculator's.
        QCOMPARE(titlesOf(QStringLiteral("Cause-Specific Mortality")), QStringList{"Cause-Specific Mortality"});
    }

    // By category; calculators of one category keep their registry order.
    void rowsAreOrderedByCategory()
    {
        // The viewer serves as the key of a calculator. Registry entries without a catalogue part
        // have no row and are left out.
        QStringList registryOrder;
        for (const qm::Registered &entry : qm::registry())
            if (entry.catalogue)
                registryOrder << entry.catalogue->viewer;
        // Comparing neighbours is enough: if each row is in order with the next, the whole list
        // is. Within one category the registry position must rise strictly, so a sort that
        // shuffles equal categories would fail.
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
        // The run is labelled with the description, which names the cancer or the model, where
        // titles such as "Post-Operative Chemoradiation" come back for several cancers.
        for (const auto &row : rows)
            QTest::newRow(row.description) << QString::fromUtf8(row.title) << QString::fromUtf8(row.description)
                                           << QString::fromUtf8(row.cited);
    }
    void rowsCiteTheirOwnSources()
    {
        QFETCH(QString, title);
        QFETCH(QString, description);
        QFETCH(QString, cited);
        // The row is looked up by title and description, not by number, so reordering the
        // catalogue changes nothing here.
        const int row = rowOf(title, description);
        QVERIFY2(row >= 0, qPrintable(title + QStringLiteral(", ") + description));
        // On failure the whole bibliography is printed, which shows at once whose sources the row
        // carries.
        QVERIFY2(model.get(row).value("bibliography").toString().contains(cited, Qt::CaseInsensitive),
                 qPrintable(model.get(row).value("bibliography").toString()));
    }

    void everyBibliographyStartsWithTheHeading()
    {
        // The heading must be followed at once by reference 1, so this also rules out a calculator
        // without any reference.
        for (int row = 0; row < model.rowCount(); ++row) {
            const QString text = model.get(row).value("bibliography").toString();
            QVERIFY(text.startsWith(QLatin1String("<b><font color='#E8EAED'>References</font></b><br>1. ")));
        }
        // The numbering is checked past the first entry too: this row has at least four
        // references, each on its own line.
        const int lql = rowOf("Dose Fractionation", "Linear-Quadratic-Linear (LQ-L)");
        QVERIFY(model.get(lql).value("bibliography").toString().contains(QLatin1String("<br>4. ")));
    }

    // The two numbers just outside the valid rows, one on each side. The upper one comes from the
    // registry and moves along when calculators are added.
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
        // Ten keys, one for each role in rolesAndRows(). All of them exist and hold an invalid
        // QVariant, so a reader finds a key without a value and not a missing key.
        QCOMPARE(map.size(), 10);
        for (const QVariant &value : map)
            QVERIFY(!value.isValid());
    }

    void categoriesAndColours()
    {
        QCOMPARE(model.getCategory(PageModel::PROSTATE), QStringLiteral("Prostate Cancer"));
        QCOMPARE(model.getCategory(PageModel::HEADNECK), QStringLiteral("Head & Neck Cancer"));
        // The casts bring in the numbers 13 and -1, for which getColor() has to fall back to
        // white.
        QCOMPARE(model.getColor(PageModel::PageCategory(13)), QColor(Qt::white));
        QCOMPARE(model.getColor(PageModel::PageCategory(-1)), QColor(Qt::white));
        // #FF80AB is at full value: lightening takes the excess off the saturation.
        const QColor breast = model.getColor(PageModel::BREAST);
        QCOMPARE(breast.value(), 255);
        // #FF80AB has red 255 and green 128, so its saturation is 255 - 128 = 127 at value 255.
        // The value cannot rise any further, so the excess of 38, about 15 percent of 255, is
        // taken from the saturation: 89.
        QCOMPARE(breast.hsvSaturation(), 127 - 38);
        // Only saturation and value may move, so the hue is still that of the base colour.
        QCOMPARE(breast.hsvHue(), QColor(QStringLiteral("#FF80AB")).hsvHue());
    }

    // What a clinician types and the calculators meant: title, description,
    // category and each row's keywords are searched, case and accents aside;
    // every word must begin a word of the row, so several words narrow.
    void search_data()
    {
        // Each list of expected rows is in catalogue order, because search() compares order as
        // well as content.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("found");
        const QString fibrosis = QStringLiteral("Breast Fibrosis Risk / Breast Cancer");
        const QString relapse = QStringLiteral("Ipsilateral Breast Relapse / Breast Cancer");
        const QString esophagus = QStringLiteral("Neoadjuvant Chemoradiation / Esophageal Cancer");
        const QString ehcc = QStringLiteral("Post-Operative Chemoradiation / Extrahepatic Cholangiocarcinoma");
        const QString gallbladder = QStringLiteral("Post-Operative Chemoradiation / Gallbladder Cancer");
        const QString neck = QStringLiteral("Conditional Survival / Head & Neck Cancer");
        const QString oral = QStringLiteral("Post-Operative Radiation / Oral Cavity Squamous Cell Cancer");
        const QString lung = QStringLiteral("Post-Operative Radiation / Non-Small Cell Lung Cancer");
        const QString pancreas = QStringLiteral("Post-Operative Chemoradiation / Pancreas Cancer");
        const QString lql = QStringLiteral("Dose Fractionation / Linear-Quadratic-Linear (LQ-L)");
        const QString dvh = QStringLiteral("DVH Evaluation / EQD2, gEUD and NTCP from a DVH");
        const QString reirradiation = QStringLiteral("Re-irradiation / Cumulative EQD2 over several courses");
        const QString gaps = QStringLiteral("Treatment Gaps / Making up missed treatment days");
        const QString beir = QStringLiteral("Radiation-Induced Cancer / Biological Effects of Ionizing Radiation VII");
        const QString rectum = QStringLiteral("Conditional Survival / Rectal Cancer");
        const QString thyroid = QStringLiteral("Cause-Specific Mortality / Differentiated Thyroid Cancer");
        // Also in catalogue order. The first seven come before the radiobiology rows and BEIR, the
        // last two after them, which is why some lists below are put together from mid(0, 7),
        // beir, rectum and thyroid.
        const QStringList nomograms{esophagus, ehcc, gallbladder, neck, oral, lung, pancreas, rectum, thyroid};

        // The rows named here: a query's answer is compared among them, so a
        // calculator added later, which any of these words may also find,
        // changes no row of this table.
        m_named = QStringList{fibrosis, relapse, lql, dvh, reirradiation, gaps, beir} + nomograms;
        // Every row, in the catalogue's order.
        QStringList all;
        // Taken from the registry and not from the names above, as an empty search has to show
        // rows added later too.
        for (const qm::CatalogueRow &row : qm::catalogueRows())
            all << row.title + QStringLiteral(" / ") + row.description;
        // search() ignores rows that are not in m_named, so a misspelled name would quietly take
        // its calculator out of the comparison. This check stops that.
        for (const QString &named : std::as_const(m_named))
            QVERIFY2(all.contains(named), qPrintable(named));
        QTest::newRow("empty shows all") << QString() << all;
        // Blanks alone hold no word, so they count as an empty search and not as a search for a
        // space.
        QTest::newRow("blank shows all") << QStringLiteral("  ") << all;
        // Titles.
        QTest::newRow("fibrosis") << QStringLiteral("fibrosis") << QStringList{fibrosis};
        QTest::newRow("conditional") << QStringLiteral("Conditional") << QStringList{neck, rectum};
        // A word must begin with the query, so "Chemoradiation" in a title does not match. The
        // four chemoradiation rows are found through another searched field, their category or
        // keywords.
        QTest::newRow("radiation") << QStringLiteral("radiation")
                                   << QStringList{esophagus, ehcc, gallbladder, oral, lung, pancreas, beir};
        // Descriptions and categories.
        // The breast models, the LQ-L tumour library's breast row and the BEIR breast site.
        QTest::newRow("BREAST any case") << QStringLiteral("BREAST") << QStringList{fibrosis, relapse, lql, beir};
        // The beginning of a word is enough: "cholangio" finds "Cholangiocarcinoma".
        QTest::newRow("cholangio") << QStringLiteral("cholangio") << QStringList{ehcc};
        QTest::newRow("gallbladder") << QStringLiteral("gallbladder") << QStringList{gallbladder};
        // The hyphen separates words, so this looks for a word starting with "lq" and another
        // starting with "l".
        QTest::newRow("LQ-L") << QStringLiteral("lq-l") << QStringList{lql};
        // Brackets are dropped like the hyphen, leaving the same two words as in the row before.
        QTest::newRow("punctuation is no word") << QStringLiteral("(LQ-L)") << QStringList{lql};
        QTest::newRow("category name") << QStringLiteral("radiobiology")
                                       << QStringList{lql, dvh, reirradiation, gaps};
        // The libraries' "Femoral Head and Neck" too.
        QTest::newRow("head & neck") << QStringLiteral("head & neck") << QStringList{neck, oral, lql, dvh};
        // The brackets around the list are needed: without them the << operators would pass beir,
        // rectum and thyroid to the test row as further columns and not add them to the list.
        QTest::newRow("cancer")
            << QStringLiteral("cancer")
            << (QStringList{fibrosis, relapse} + nomograms.mid(0, 7) << beir << rectum << thyroid);
        // Keywords.
        // BEIR's "Survival averaging" input too.
        QTest::newRow("survival") << QStringLiteral("survival") << QStringList(nomograms.mid(0, 7) << beir << rectum << thyroid);
        QTest::newRow("nomogram") << QStringLiteral("nomogram") << nomograms;
        QTest::newRow("BEIR") << QStringLiteral("BEIR") << QStringList{beir};
        // The start of "larynx" as well.
        QTest::newRow("LAR") << QStringLiteral("lar") << QStringList{lql, dvh, beir};
        // "Fractionation" has the letters c-t inside, yet its row must not be found, because the
        // query has to stand at the start of a word.
        QTest::newRow("CT is an abbreviation, not any c-t") << QStringLiteral("CT") << QStringList{beir};
        QTest::newRow("BED") << QStringLiteral("BED") << QStringList{lql, dvh, reirradiation, gaps};
        QTest::newRow("EQD") << QStringLiteral("EQD") << QStringList{lql, dvh, reirradiation};
        // The title's "Re-irradiation" splits into "re" and "irradiation", so it cannot match this
        // joined spelling; the row must hold it in another field. The next row is the hyphenated
        // form.
        QTest::newRow("reirradiation") << QStringLiteral("reirradiation") << QStringList{reirradiation};
        QTest::newRow("re-irradiation") << QStringLiteral("re-irradiation") << QStringList{reirradiation};
        QTest::newRow("spinal cord") << QStringLiteral("spinal cord") << QStringList{lql, dvh, reirradiation};
        QTest::newRow("missed days") << QStringLiteral("missed") << QStringList{gaps};
        QTest::newRow("interruption") << QStringLiteral("interruption") << QStringList{lql, gaps};
        QTest::newRow("NTCP") << QStringLiteral("ntcp") << QStringList{lql, dvh};
        // Three words, "dose", "volume" and "histogram". Many rows have the first, but all three
        // must be found in the same row.
        QTest::newRow("DVH") << QStringLiteral("dose-volume histogram") << QStringList{dvh};
        QTest::newRow("gEUD") << QStringLiteral("geud") << QStringList{dvh};
        QTest::newRow("isodose") << QStringLiteral("isodose") << QStringList{lql};
        QTest::newRow("NSCLC") << QStringLiteral("NSCLC") << QStringList{lung};
        QTest::newRow("bile duct") << QStringLiteral("bile duct") << QStringList{ehcc};
        // Accents and British spelling.
        QTest::newRow("accents aside") << QString::fromUtf8("\xC3\x89sophageal")
                                       << QStringList{esophagus};
        QTest::newRow("oesophagus") << QStringLiteral("oesophagus") << QStringList{esophagus};
        // Several words narrow, in any order and across fields.
        QTest::newRow("breast relapse") << QStringLiteral("breast relapse") << QStringList{relapse};
        // The same two words as before, turned round, in mixed case and with two spaces between
        // them, must give the same answer.
        QTest::newRow("relapse breast") << QStringLiteral("Relapse  BREAST") << QStringList{relapse};
        // "Risk" drops the relapse calculator, which "cancer" alone would find.
        QTest::newRow("cancer risk") << QStringLiteral("cancer risk") << QStringList{fibrosis, beir};
        // "survival" alone finds ten of the named rows; the unfinished word "rect" leaves one.
        QTest::newRow("survival rectum") << QStringLiteral("survival rect") << QStringList{rectum};
        QTest::newRow("nonsense") << QStringLiteral("qwertz") << QStringList{};
        // "breast" alone has results, but a word that no row has must empty the list, as every
        // word counts.
        QTest::newRow("one word too many") << QStringLiteral("breast qwertz") << QStringList{};
    }
    // Runs each query through the proxy, as the window does, and not through the matching function
    // alone.
    void search()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, found);
        proxy.search(query);
        QStringList shown = visibleCalculators();
        // Rows not named in search_data() are dropped before the comparison, so a new calculator
        // that also matches does no harm. For an empty query they stay, as the expected list then
        // holds the whole catalogue.
        if (!query.trimmed().isEmpty())
            shown.erase(std::remove_if(shown.begin(), shown.end(), [&](const QString &row) { return !m_named.contains(row); }),
                        shown.end());
        // Compares the lists in order, so a search must filter the rows without rearranging them.
        QCOMPARE(shown, found);
    }

    // The words clinicians search by (organs, doses, systems, inputs) find the
    // calculators that take them, among others.
    void clinicalWordsFindTheirCalculators_data()
    {
        // Unlike search_data(), these lists need not be complete. They hold titles that must be
        // among the results, so a further calculator that also matches is no failure.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("titles");
        const QString beir = QStringLiteral("Radiation-Induced Cancer");
        const QString lql = QStringLiteral("Dose Fractionation");
        const QString dvh = QStringLiteral("DVH Evaluation");
        QTest::newRow("cord") << QStringLiteral("cord") << QStringList{lql, dvh};
        QTest::newRow("spinal cord") << QStringLiteral("spinal cord") << QStringList{lql, dvh};
        QTest::newRow("parotid") << QStringLiteral("parotid") << QStringList{lql, dvh};
        QTest::newRow("prostate") << QStringLiteral("prostate") << QStringList{beir, lql};
        QTest::newRow("CT scan") << QStringLiteral("CT scan") << QStringList{beir};
        QTest::newRow("mSv") << QStringLiteral("mSv") << QStringList{beir};
        QTest::newRow("second cancer") << QStringLiteral("second cancer") << QStringList{beir};
        QTest::newRow("alpha/beta") << QStringLiteral("alpha/beta") << QStringList{lql, dvh};
        QTest::newRow("DVH file") << QStringLiteral("DVH file") << QStringList{dvh};
        QTest::newRow("Eclipse") << QStringLiteral("Eclipse") << QStringList{dvh};
        QTest::newRow("an input's label") << QStringLiteral("dose per fraction") << QStringList{lql};
        QTest::newRow("age at exposure") << QStringLiteral("age at exposure") << QStringList{beir};
        QTest::newRow("re-irradiation") << QStringLiteral("re-irradiation") << QStringList{QStringLiteral("Re-irradiation")};
        QTest::newRow("gap") << QStringLiteral("gap") << QStringList{QStringLiteral("Treatment Gaps")};
    }
    void clinicalWordsFindTheirCalculators()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, titles);
        // Splits the query once and tests each catalogue row with matchesSearch() directly, so
        // neither the proxy nor its filter state plays a part.
        const QStringList words = qm::searchWords(query);
        QStringList found;
        for (const qm::CatalogueRow &row : qm::catalogueRows())
            if (qm::matchesSearch(row, words))
                found.append(row.title);
        // Only looks for missing titles. The message lists what was found, to show how far off the
        // query was.
        for (const QString &title : titles)
            QVERIFY2(found.contains(title), qPrintable(query + QStringLiteral(" finds ") + found.join(QStringLiteral(", "))));
    }

    // Every calculator's information panel says what it computes, its endpoint,
    // the cohort (or why not), its limits and each declared input with its range.
    void everyCalculatorDescribesItself()
    {
        // A model of its own, which hides the member of the same name inside this function.
        PageModel model;
        QCOMPARE(model.rowCount(), int(qm::catalogueRows().size()));
        // Starts from the registry, not from the model's rows, so a calculator that never reached
        // the catalogue is noticed. Entries without a catalogue part have nothing to show and are
        // skipped.
        for (const qm::Registered &entry : qm::registry()) {
            if (!entry.catalogue)
                continue;
            const qm::About &about = entry.catalogue->about;
            for (const QString &text : {about.computes, about.endpoint, about.population, about.limits})
                QVERIFY2(!text.trimmed().isEmpty(), entry.contextName);
            // Finds the calculator's row by its viewer. The row number cannot be taken from the
            // registry, because the catalogue is ordered by category.
            int row = -1;
            for (int i = 0; i < model.rowCount(); ++i)
                if (model.get(i).value(QStringLiteral("viewer")) == entry.catalogue->viewer)
                    row = i;
            QVERIFY2(row >= 0, entry.contextName);
            const QString shown = model.get(row).value(QStringLiteral("about")).toString();
            for (const char *heading : {"What it computes", "Endpoint", "Developed on", "Limits", "Inputs and their ranges"})
                QVERIFY2(shown.contains(QLatin1String(heading)), qPrintable(QString::fromLatin1(entry.contextName) + QLatin1Char(' ') + QLatin1String(heading)));
            // The ranges are read from the class's own declarations. An input that is added or
            // gets new limits must therefore appear in the panel without any change to this test,
            // and a calculator that declares no range fails.
            const QStringList ranges = qm::declaredRanges(entry.metaObject);
            QVERIFY2(!ranges.isEmpty(), entry.contextName);
            // The panel text is HTML, so each range is escaped before the search; one with "<" or
            // "&" in it would otherwise not be found.
            for (const QString &range : ranges)
                QVERIFY2(shown.contains(range.toHtmlEscaped()), qPrintable(range));
        }
        // A range as the field's declaration gives it.
        QVERIFY(qm::declaredRanges(&Lql::staticMetaObject).contains(QStringLiteral("Dose/fraction (d) [Gy/F]: 0.01 to 30")));
    }

    // The bytes are the UTF-8 forms of a capital O and a small i with two dots; both lose their
    // dots. Comma, hyphen and the double space separate words and leave no empty ones: "LQ-L"
    // gives "lq" and "l".
    void searchWordsFoldCaseAndAccents()
    {
        QCOMPARE(qm::searchWords(QString::fromUtf8("\xC3\x96sophagus, LQ-L  na\xC3\xAFve")),
                 (QStringList{"osophagus", "lq", "l", "naive"}));
        // Punctuation and blanks alone give an empty list, not a list of empty words.
        QCOMPARE(qm::searchWords(QStringLiteral(" & - ")), QStringList{});
    }

    // The search replaces the start-up pattern; a new query is a new search,
    // not added to the old one.
    void searchReplacesThePattern()
    {
        PageModel catalogue;
        CatalogueProxy fresh;
        qm::setUpCatalogueProxy(fresh, catalogue);
        // The start-up pattern allows only descriptions without white space. If it still applied,
        // "Extrahepatic Cholangiocarcinoma" would stay hidden and the count would be 0.
        fresh.search(QStringLiteral("cholangio"));
        QCOMPARE(fresh.rowCount(), 1);
        // Added to the query before it, this would leave no row, as none has both words. Exactly
        // one shows that the old words are gone.
        fresh.search(QStringLiteral("gallbladder"));
        QCOMPARE(fresh.rowCount(), 1);
        QCOMPARE(fresh.get(0).value("description").toString(), QStringLiteral("Gallbladder Cancer"));
        // An empty search lifts the filter altogether and does not bring back the start-up state
        // without rows.
        fresh.search(QString());
        QCOMPARE(fresh.rowCount(), calculatorCount());
    }

    // The number given to get() counts the rows the proxy shows. Row 0 here is the lung
    // calculator, although it stands further down in the catalogue.
    void getCountsVisibleRows()
    {
        proxy.search(QStringLiteral("NSCLC"));
        QCOMPARE(proxy.rowCount(), 1);
        const QVariantMap row = proxy.get(0);
        QCOMPARE(row.value("description").toString(), QStringLiteral("Non-Small Cell Lung Cancer"));
        QCOMPARE(row.value("page").toStringList(), QStringList{"Vizo/VizoPostRtNscl"});
        // One past the only visible row. The title must be invalid and not come from the
        // catalogue's second row, which the filter hides.
        QVERIFY(!proxy.get(1).value("title").isValid());
    }

    void paletteInPropertyOrder()
    {
        Theme theme;
        // The colours are filled in here, so this has to run before any of them is read.
        theme.assignPalette();
        const QMetaObject *meta = theme.metaObject();
        // Skips the properties inherited from the base class; from here on the index is the
        // position in Theme's own declaration.
        const int first = meta->propertyOffset();
        // The count, together with a name at the start, in the middle and at the end, fixes the
        // order: a colour inserted or removed before "App" shifts index 26, and one after it
        // shifts index 47.
        QCOMPARE(meta->propertyCount() - first, 48);
        QCOMPARE(meta->property(first).name(), "White");
        QCOMPARE(meta->property(first + 26).name(), "App");
        QCOMPARE(meta->property(first + 47).name(), "AccentGroove");
        for (int i = first; i < meta->propertyCount(); ++i) {
            // A constant property has no change signal, so whoever reads a colour may keep it.
            // Each must therefore hold a valid colour by now.
            QVERIFY(meta->property(i).isConstant());
            QVERIFY(meta->property(i).read(&theme).value<QColor>().isValid());
        }
        QCOMPARE(theme.App(), QColor(0x1D, 0x23, 0x2A));
        // 0x8A is 138, and 138 / 255 = 0.54: black at 54 percent opacity.
        QCOMPARE(theme.Black54(), QColor(0, 0, 0, 0x8A));
    }
};

// QColor is a plain value type that needs no GUI application, so the core one is enough even for
// the palette test.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
