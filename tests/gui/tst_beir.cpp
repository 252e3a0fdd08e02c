// SPDX-License-Identifier: GPL-3.0-or-later
// The BEIR calculator in the real window: opened from the catalogue, its four
// pages walked, a site, a CT study and two ages chosen with the real controls,
// and every result box and tile compared with quillometry-calc given the same
// writes; screenshots of every page, population chart and risk chart.

#include "tests/gui/windowtest.h"

#include "core/enum.h"
#include "core/utils.h"
#include "models/beir/beir.h"
#include "models/beir/beirenum.h"
#include "models/beir/populationtables.h"

#include <QJsonArray>
#include <QQmlContext>
#include <QQuickView>
#include <QStyleHints>
#include <QTemporaryDir>

#include <memory>

using namespace windowtest;

namespace {

// Nine significant digits are enough for a float to survive the trip through text, so the
// calculator parses exactly the value the window holds; 0.3f becomes "0.300000012", whereas "0.3"
// could hide a rounding difference.
QString floatText(float value)
{
    return QString::number(double(value), 'g', 9);
}

} // namespace

// The tests run in the order they are declared and share one window. initTestCase starts it and
// fetches the model, opensFromTheCatalogue opens the page the others search, and no test closes it
// again. Country, site, sex and ages therefore carry over: populationCharts expects the Swiss lung
// setup left by choicesMatchTheCalculator. Controls are driven through pick and typeInto, results
// read back through shown, and the expected numbers come from calcResults. A test inserted between
// two others must leave the state the later one relies on.
class BeirWindowTest : public QObject, public CalculatorWindow
{
    Q_OBJECT

private:
    // Borrowed from the window's root context in initTestCase; the test reads and sets its
    // properties but does not delete it.
    Beir *m_beir = nullptr;
    // Grows alongside the choices in choicesMatchTheCalculator, so that each change made in the
    // window has its counterpart in the run of the tool.
    QStringList m_writes;

    // Looks only inside the current page, so showTab must have brought up the right tab first. The
    // index is the row in the list; where a caller passes an enumerator such as Beir::LOGNORMAL,
    // the enumerator's value has to equal the row.
    void pick(const char *name, int index, const QString &shot = QString())
    {
        choose(item(QString::fromLatin1(name), page()), index, shot);
    }

    // Types a whole number into a field and moves on with Tab.
    void typeInto(const char *name, int value)
    {
        // The keys go to whatever has focus, so the field must be focused before typing. Callers
        // read the model right after this returns, which relies on the Tab key having committed
        // the value by then.
        focusField(item(QString::fromLatin1(name), page()));
        typeKeys(QString::number(value));
        QTest::keyClick(m_view, Qt::Key_Tab);
    }

    // Searches without the page as its root, because the tiles are looked up this way whichever
    // tab is open. Result boxes carry their text in valueText; tiles and captions need "text"
    // passed instead.
    QString shown(const QString &name, const char *property = "valueText")
    {
        return prop(item(name), property).toString();
    }

private slots:
    void initTestCase()
    {
        // The window has to be up first, as the model is reached through its root context. The
        // cast gives null for a missing property or another type, and the check then stops the run
        // before a test uses the pointer.
        startWindow();
        m_beir = qobject_cast<Beir *>(qvariant_cast<QObject *>(m_view->rootContext()->contextProperty(QStringLiteral("_beir"))));
        QVERIFY(m_beir);
    }

    void cleanup()
    {
        // Qt Test calls this after each test function and each data row, so a logged message is
        // reported against the row that was running, with the messages themselves as the failure
        // text.
        const QStringList messages = MessageLog::take();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    // Ends the session while the test run is still going on, instead of leaving it to the
    // destruction of the test object.
    void cleanupTestCase() { m_session.reset(); }

    void opensFromTheCatalogue()
    {
        // Has to stay the first test: the later ones ask for page() straight away and expect this
        // calculator to be open.
        openFromList("text", QStringLiteral("Radiation-Induced Cancer"));
        QVERIFY(findItem(page(), QStringLiteral("site")));
        QVERIFY(findItem(m_root, QStringLiteral("beirChart")));
    }

    void walksEveryPage_data()
    {
        // The tab numbers here are the ones the other tests pass to showTab: 0 for the models, 2
        // for the target population, 3 for the results.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("name");
        QTest::newRow("models") << 0 << "models";
        QTest::newRow("source") << 1 << "source";
        QTest::newRow("target") << 2 << "target";
        QTest::newRow("results") << 3 << "results";
    }

    void walksEveryPage()
    {
        QFETCH(int, tab);
        QFETCH(QString, name);
        showTab(tab);
        shoot(QStringLiteral("beir-") + name);
        // A page can be longer than the window, so it is pictured from both ends and scrolled back
        // for whoever uses it next.
        scrollPage(true);
        shoot(QStringLiteral("beir-") + name + QStringLiteral("-end"));
        scrollPage(false);
    }

    void equationPanel()
    {
        showTab(0);
        QQuickItem *title = item(QStringLiteral("beirTitle"), page());
        // Clicks 18 pixels in from the title's right edge at half its height, mapped to scene
        // coordinates because the click is sent to the view. A title 300 wide and 40 high is hit
        // at (282, 20) of its own area.
        clickAt(m_view, title->mapToScene(QPointF(title->width() - 18, title->height() / 2)).toPoint());
        QQuickItem *panel = item(QStringLiteral("beirEquation"), page());
        QVERIFY(waitFor([&] { return prop(panel, "state").toString() == QStringLiteral("opened"); }));
        shoot(QStringLiteral("beir-equation"));
        QTest::keyClick(m_view, Qt::Key_Escape);
        // Waits for the panel to be fully closed, so that it does not lie over the page when the
        // next test clicks there.
        QVERIFY(waitFor([&] { return prop(panel, "state").toString() == QStringLiteral("closed"); }));
    }

    // Lung, a CT study and two ages, with the real controls; then every box and
    // tile against the calc tool given the same writes.
    void choicesMatchTheCalculator()
    {
        // Switzerland, whose tables lack cancer mortality (the window opens on the
        // United States): the pages say what is not held.
        m_beir->setProperty("Country", int(BeirEnum::SWISS));
        // The window was given the number and the tool gets the enumerator's name; both must mean
        // the same country.
        m_writes << QStringLiteral("Country=SWISS");
        showTab(0);
        QObject *sources = qvariant_cast<QObject *>(m_beir->property("SourceModel"));
        // One number serves three times: as the row picked in the site list, as the value expected
        // in Cancer, and as the row read from the source model.
        const int lung = 4;
        pick("site", lung, QStringLiteral("beir-site-list"));
        QCOMPARE(m_beir->property("Cancer").toInt(), lung);
        QVariantMap row;
        // The row comes back as a map from role name to value, which lets the test send the tool
        // the very coefficients the window's own model holds.
        QMetaObject::invokeMethod(sources, "get", Q_RETURN_ARG(QVariantMap, row), Q_ARG(int, lung));
        m_writes << QStringLiteral("Cancer=%1").arg(lung) << QStringLiteral("Latency=5")
                 << QStringLiteral("W=") + floatText(row.value(QStringLiteral("w")).toFloat());
        // Eight parameters with three bounds each give 24 writes.
        for (const char *parameter : {"betaMaleErr", "betaMaleEar", "betaFemaleErr", "betaFemaleEar", "gammaErr",
                                      "gammaEar", "etaErr", "etaEar"})
            for (const char *bound : {"Low", "Point", "High"}) {
                // The role names start in lower case and the written property names in upper case:
                // "betaMaleErr" and "Low" give the role betaMaleErrLow and the write
                // "BetaMaleErrLow=...".
                const QString role = QLatin1String(parameter) + QLatin1String(bound);
                m_writes << role.left(1).toUpper() + role.mid(1) + QLatin1Char('=') + floatText(row.value(role).toFloat());
            }
        // Shows that picking the site also loaded that row's weight into the model, not just its
        // index.
        QCOMPARE(m_beir->property("W").toFloat(), 0.3f);

        // The CT category is chosen at start; its third study.
        QCOMPARE(m_beir->property("DoseCombo").toInt(), 2);
        pick("study", 2);
        QCOMPARE(m_beir->property("DoseChildCombo").toInt(), 2);
        // The dose is read from the model after the study is picked, not fixed here, so a change
        // to the study's dose does not break the comparison of risks.
        m_writes << QStringLiteral("DoseCombo=2") << QStringLiteral("DoseChildCombo=2")
                 << QStringLiteral("Dose=") + floatText(m_beir->property("Dose").toFloat());

        typeInto("attainedAge", 70);
        typeInto("exposureAge", 40);
        QCOMPARE(m_beir->property("Age").toInt(), 70);
        QCOMPARE(m_beir->property("AgeE").toInt(), 40);
        m_writes << QStringLiteral("Age=70") << QStringLiteral("AgeE=40");
        shoot(QStringLiteral("beir-models-lung"));

        // Asks for every number the tiles and pages below are checked against in a single run, so
        // they all belong to the same inputs.
        const QJsonObject expected = calcResults(
            QStringLiteral(QM_CALC_PATH), QStringLiteral("beir"), m_writes,
            {QStringLiteral("RiskOrRateLow"), QStringLiteral("RiskOrRatePoint"), QStringLiteral("RiskOrRateHigh"),
             QStringLiteral("Dose"), QStringLiteral("Incidence"), QStringLiteral("Survival"),
             QStringLiteral("Expected")});
        // A key absent from the answer would read as 0 in the lookup below; counting the answers
        // first makes it fail here instead.
        QCOMPARE(expected.size(), 7);
        auto value = [&](const char *key) { return expected.value(QString::fromLatin1(key)).toDouble(); };
        // Four significant digits, in the tile and the results alike.
        auto risk = [&](const char *key) { return Utils::setPrecision(float(value(key)), 100, 6); };

        // The tiles.
        QCOMPARE(shown(QStringLiteral("tileNumber0"), "text"), risk("RiskOrRatePoint"));
        // The dose with the dose field's three decimals, whatever its size.
        QCOMPARE(shown(QStringLiteral("tileNumber1"), "text"), QString::number(value("Dose") * 1000, 'f', 3));
        // The exposure age comes before the attained age in the tiles, the reverse of the order in
        // which they were typed.
        QCOMPARE(shown(QStringLiteral("tileNumber2"), "text"), QStringLiteral("40"));
        QCOMPARE(shown(QStringLiteral("tileNumber3"), "text"), QStringLiteral("70"));

        // The results page.
        showTab(3);
        QCOMPARE(shown(QStringLiteral("riskHigh")), risk("RiskOrRateHigh"));
        QCOMPARE(shown(QStringLiteral("riskPoint")), risk("RiskOrRatePoint"));
        QCOMPARE(shown(QStringLiteral("riskLow")), risk("RiskOrRateLow"));
        // Lung gets a risk even though this country has no cancer-mortality table, so the note
        // must stay hidden; missingRiskReadsNotAvailable covers the site for which it appears.
        QVERIFY(!isShown(item(QStringLiteral("riskNote"))));
        shoot(QStringLiteral("beir-results-lung"));

        // The target page: the site's rates; mortality is not held.
        showTab(2);
        QCOMPARE(shown(QStringLiteral("incidence")), QString::number(value("Incidence"), 'f', 2));
        // The tool's survival figure is divided by 1000 before rounding, so a value of 85000 would
        // be shown as "85.00".
        QCOMPARE(shown(QStringLiteral("survival")), QString::number(value("Survival") / 1000, 'f', 2));
        QCOMPARE(shown(QStringLiteral("expected")), QString::number(value("Expected"), 'f', 2));
        QCOMPARE(shown(QStringLiteral("mortality")), QStringLiteral("n/a"));
        // The ratio needs the mortality rate, so it is unavailable whenever that rate is.
        QCOMPARE(shown(QStringLiteral("mortalityRatio")), QStringLiteral("n/a"));
        QVERIFY(isShown(item(QStringLiteral("mortalityNote"))));
    }

    // Each population chart, swiped to; titles name the tables held.
    void populationCharts_data()
    {
        // The titles contain the site and the country, so these rows hold only while lung and
        // Switzerland are still selected from the earlier test. The index is both the swipe
        // position and the chart's own page number.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("noData");
        QTest::newRow("incidence") << 0 << "Lung Cancer Incidence Rates, CH registries 2008-12 (CI5-XI)" << false;
        QTest::newRow("mortality") << 1 << "Lung Cancer Mortality Rates, no cancer-mortality table held" << true;
        QTest::newRow("ratio") << 2 << "Lung Cancer MIR, no cancer-mortality table held" << true;
        QTest::newRow("survival") << 3 << "All Cause Survival Rates, HMD 1998-2003" << false;
        QTest::newRow("expected") << 4 << "Expected Years of Life Remaining, HMD 1998-2003" << false;
    }

    void populationCharts()
    {
        QFETCH(int, index);
        QFETCH(QString, title);
        QFETCH(bool, noData);
        showTab(2);
        QQuickItem *swipe = item(QStringLiteral("beirTargetChart"), page());
        // The chart is brought into view before its page is changed, so that the picture taken at
        // the end shows it.
        reveal(swipe);
        swipe->setProperty("currentIndex", index);
        QVERIFY(waitFor([&] { return prop(item(QStringLiteral("chartTitle"), page()), "text").toString() == title; }));
        // A positive width shows that the chart has told the model how much room it has.
        QVERIFY(m_beir->property("TargetWidth").toFloat() > 0);
        // The chart of this page says "No data" exactly when its series are all missing.
        QQuickItem *chart = nullptr;
        // Searches the swipe view's items breadth first: the front item is tested and its children
        // join the back of the queue, until a match is found or the queue runs empty.
        QList<QQuickItem *> queue{swipe};
        while (!queue.isEmpty() && !chart) {
            QQuickItem *node = queue.takeFirst();
            // Items without a hasData property give an invalid variant and are passed over. The
            // page number is needed as well, since the view holds a chart for more than one page.
            if (node->property("hasData").isValid() && prop(node, "page").toInt() == index)
                chart = node;
            queue << node->childItems();
        }
        QVERIFY(chart);
        QCOMPARE(!prop(chart, "hasData").toBool(), noData);
        // isVisible also takes hidden ancestors into account, so the label counts as visible only
        // when the chart around it is shown.
        QCOMPARE(findItem(chart, QStringLiteral("noData"))->isVisible(), noData);
        shoot(QStringLiteral("beir-population-%1").arg(index));
    }

    void riskChartForEachVariable_data()
    {
        // The numbers are rows of the "independent" list, and the expected axis label proves that
        // the row selected the intended variable.
        QTest::addColumn<int>("indep");
        QTest::addColumn<QString>("horizontal");
        QTest::newRow("attained age") << 0 << "Attained Age (a) [y]";
        QTest::newRow("exposure age") << 1 << "Exposure Age (e) [y]";
        QTest::newRow("time since exposure") << 2 << "Time Since Exposure (t) [y]";
        QTest::newRow("dose") << 3 << "Effective Dose (D) [mSv]";
    }

    void riskChartForEachVariable()
    {
        QFETCH(int, indep);
        QFETCH(QString, horizontal);
        showTab(3);
        QQuickItem *box = item(QStringLiteral("independent"), page());
        // Leaves the list untouched when it already stands at the wanted row, and the checks below
        // then apply to the current chart.
        if (prop(box, "currentIndex").toInt() != indep)
            pick("independent", indep);
        QQuickItem *chart = item(QStringLiteral("beirChart"));
        QCOMPARE(prop(chart, "horizontalAxisLabel").toString(), horizontal);
        QCOMPARE(prop(chart, "numberOfDatasets").toInt(), 3);
        const int labels = prop(chart, "labels").toStringList().size();
        // Requiring more than one label keeps the next comparison from succeeding on two empty
        // lists.
        QVERIFY(labels > 1);
        // The labels are read from the chart and the points from the model; equal lengths mean
        // that each point has its label.
        QCOMPARE(m_beir->property("RiskOrRatePointList").value<QList<qreal>>().size(), labels);
        shoot(QStringLiteral("beir-chart-indep%1").arg(indep));
    }

    // Solid cancer's LAR needs a mortality table, which no Swiss population has: "n/a" and
    // the reason, never a number.
    void missingRiskReadsNotAvailable()
    {
        // Sets the country again instead of trusting what the previous test left.
        m_beir->setProperty("Country", int(BeirEnum::SWISS));
        showTab(0);
        pick("site", 0);
        showTab(3);
        QCOMPARE(shown(QStringLiteral("riskPoint")), QStringLiteral("n/a"));
        QVERIFY(isShown(item(QStringLiteral("riskNote"))));
        QCOMPARE(shown(QStringLiteral("tileNumber0"), "text"), QStringLiteral("n/a"));
        shoot(QStringLiteral("beir-results-solid-na"));
    }

    // The Swiss default says on the first screen why its risk is n/a and offers what
    // fixes it: a table of the user's own, imported in the population-tables manager,
    // counts at once, and removed, no longer; or the United States tables.
    void missingRiskSaysWhatToDo()
    {
        // Two folders are needed to tell importing from merely finding a file: candidates are
        // written to "elsewhere", and only an accepted one may turn up in "mine".
        QTemporaryDir mine, elsewhere;
        beir::loadUserTables(mine.path()); // the folder of "your" tables, for this test only
        // The model has to be told to read the tables again after the folder behind them changes;
        // the end of the test does the same.
        m_beir->reloadPopulationTables();
        m_beir->setProperty("Country", int(BeirEnum::SWISS));
        m_beir->setProperty("Method", int(BeirEnum::LAR));
        // Male, because the only table imported below is the male one; for the other sex it would
        // not supply the missing rates.
        m_beir->setProperty("Sex", int(Enum::MALE));
        showTab(0);
        pick("site", 0);

        QQuickItem *note = item(QStringLiteral("tileRiskNote"));
        // Reads the tile afresh at each call, which the waits below depend on.
        const auto tile = [&] { return shown(QStringLiteral("tileNumber0"), "text"); };
        QCOMPARE(tile(), QStringLiteral("n/a"));
        QVERIFY(isShown(note));
        QVERIFY(prop(item(QStringLiteral("riskNoteText"), note), "text")
                    .toString()
                    .contains(QStringLiteral("cancer-mortality table for Switzerland (Whole Country), male")));
        QVERIFY(isShown(item(QStringLiteral("switchToUsa"), note)));
        shoot(QStringLiteral("beir-na-actions"));

        click(m_view, item(QStringLiteral("loadPopulationTables"), note));
        QObject *manager = findItem(m_root, QStringLiteral("populationTables"));
        QVERIFY(manager);
        QVERIFY(waitFor([&] { return prop(manager, "showing").toBool(); }));
        // Calls a routine of the manager by name, with or without an argument depending on whether
        // the variant is valid, and turns its answer into a bool. A routine that returns nothing
        // counts as false.
        const auto call = [&](const char *routine, const QVariant &argument = QVariant()) {
            QVariant done;
            if (argument.isValid())
                QMetaObject::invokeMethod(manager, routine, Q_RETURN_ARG(QVariant, done), Q_ARG(QVariant, argument));
            else
                QMetaObject::invokeMethod(manager, routine, Q_RETURN_ARG(QVariant, done));
            return done.toBool();
        };
        // Fetches the list anew each time because a table's status changes with import and
        // removal. An unknown stem gives an empty map, whose status is an empty string and matches
        // neither "missing" nor "yours".
        const auto row = [&](const QString &stem) {
            const QVariantList tables = prop(manager, "tables").toList();
            for (int i = 0; i < tables.size(); ++i)
                if (tables.at(i).toMap().value(QStringLiteral("stem")).toString() == stem)
                    return tables.at(i).toMap();
            return QVariantMap();
        };
        QCOMPARE(row(QStringLiteral("ch_mortality_male")).value(QStringLiteral("status")).toString(),
                 QStringLiteral("missing"));

        // A refused file says why, with the file and line, and nothing is copied.
        QFile broken(elsewhere.filePath(QStringLiteral("ch_mortality_male.csv")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("age,solid\n0,1\n");
        broken.close();
        QVERIFY(!call("importFile", broken.fileName()));
        const QString refusal = prop(manager, "message").toString();
        QVERIFY2(refusal.contains(QStringLiteral("ch_mortality_male.csv: line 1")), qPrintable(refusal));
        QVERIFY(!QFile::exists(QDir(mine.path()).filePath(QStringLiteral("ch_mortality_male.csv"))));
        QCOMPARE(tile(), QStringLiteral("n/a"));

        // The example table: a constant made-up rate, nobody's data.
        QFile example(elsewhere.filePath(QStringLiteral("ch_mortality_male.csv")));
        // Uses the same path as the refused file, since the file name is what ties a table to its
        // country, kind and sex; the earlier content is replaced.
        QVERIFY(example.open(QIODevice::WriteOnly | QIODevice::Truncate));
        example.write("age,SOLID,STOMACH,COLON,LIVER,LUNG,BREAST,PROSTATE,UTERUS,OVARY,BLADDER,OTHER,THYROID,LEUKEMIA\n");
        // Ages 0 to 100 inclusive give 101 rows, each with 13 rates in the order of the header's
        // 13 sites.
        for (int age = 0; age <= 100; ++age)
            example.write(QByteArray::number(age) + ",300,5,30,10,100,0,20,0,0,5,120,1,10\n");
        // Closing writes out what is still buffered, so the import reads the whole table.
        example.close();
        QVERIFY(call("importFile", example.fileName()));
        QVERIFY(QFile::exists(QDir(mine.path()).filePath(QStringLiteral("ch_mortality_male.csv"))));
        QCOMPARE(row(QStringLiteral("ch_mortality_male")).value(QStringLiteral("status")).toString(),
                 QStringLiteral("yours"));
        QVERIFY(waitFor([&] { return tile() != QStringLiteral("n/a"); }));
        bool number = false;
        // The conversion sets the flag before the right-hand side of && reads it, so the text must
        // be a proper number and greater than zero.
        QVERIFY(tile().toDouble(&number) > 0 && number);
        QVERIFY(!isShown(note));
        shoot(QStringLiteral("beir-population-tables-imported"));

        // Removal works on the manager's current table, so the row is looked up by its stem and
        // selected first; its position in the list is not assumed.
        const QVariantList tables = prop(manager, "tables").toList();
        for (int i = 0; i < tables.size(); ++i)
            if (tables.at(i).toMap().value(QStringLiteral("stem")).toString() == QStringLiteral("ch_mortality_male"))
                manager->setProperty("current", i);
        QVERIFY(call("removeCurrent"));
        QVERIFY(!QFile::exists(QDir(mine.path()).filePath(QStringLiteral("ch_mortality_male.csv"))));
        QVERIFY(waitFor([&] { return tile() == QStringLiteral("n/a"); }));
        QCOMPARE(row(QStringLiteral("ch_mortality_male")).value(QStringLiteral("status")).toString(),
                 QStringLiteral("missing"));

        // The template of a missing table: its header and ages, nothing else.
        const QString templ = elsewhere.filePath(QStringLiteral("template.csv"));
        // The template is written for the table still selected, which the removal has just made
        // missing again.
        QVERIFY(call("saveTemplateTo", templ));
        QFile saved(templ);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = saved.readAll().split('\n');
        // The line after the header: age 0 followed by empty fields, one for each site. value(1)
        // returns an empty array when there is no second line, so a short file fails the
        // comparison cleanly.
        QCOMPARE(lines.value(1), QByteArray("0,,,,,,,,,,,,,"));

        QTest::keyClick(m_view, Qt::Key_Escape);
        // Waits for both flags, so the manager is gone from the screen before the click on the
        // note underneath it.
        QVERIFY(waitFor([&] { return !prop(manager, "showing").toBool() && !prop(manager, "visible").toBool(); }));

        click(m_view, item(QStringLiteral("switchToUsa"), note));
        QVERIFY(waitFor([&] { return tile() != QStringLiteral("n/a"); }));
        QCOMPARE(m_beir->property("Country").toInt(), int(BeirEnum::USA));
        // The user tables are dropped and the model reloaded before the temporary folder behind
        // them is deleted at the end of the scope.
        beir::clearUserTables();
        m_beir->reloadPopulationTables();
    }

    // The Monte Carlo interval as the window runs it, off its thread: switched on and
    // given a lognormal dose with the real controls, its boxes and tile read what
    // quillometry-calc prints for the same inputs; then its histogram chart.
    void uncertaintyIntervalAndHistogram()
    {
        // A static setting, so it applies beyond this object; the last line of the test turns it
        // off again.
        Beir::setRunsInBackground(true);
        m_beir->setProperty("Country", int(BeirEnum::USA));
        showTab(0);
        pick("site", 0);
        showTab(3);
        QQuickItem *toggle = item(QStringLiteral("uncertaintyEnabled"), page());
        reveal(toggle);
        click(m_view, item(QStringLiteral("switch"), toggle));
        QVERIFY(m_beir->property("UncertaintyEnabled").toBool());
        // The panel's fields appear under the switch: let the page lay them out.
        QVERIFY(waitFor([&] { return isShown(item(QStringLiteral("doseDistribution"), page())); }));
        QTest::qWait(200);
        pick("doseDistribution", Beir::LOGNORMAL);
        QCOMPARE(m_beir->property("DoseDistribution").toInt(), int(Beir::LOGNORMAL));
        QVERIFY(isShown(item(QStringLiteral("doseGsd"), page())));
        QVERIFY(!isShown(item(QStringLiteral("doseMin"), page())));
        // The run goes on in the background, so the boxes may be read only once it has finished;
        // up to 30 seconds are allowed.
        QVERIFY(waitFor([&] { return !m_beir->property("UncertaintyRunning").toBool(); }, 30000));

        // Sex, ages and dose are taken from the model as earlier tests left them, so the tool
        // works on the window's current inputs whatever they are.
        const QJsonObject expected = calcResults(
            QStringLiteral(QM_CALC_PATH), QStringLiteral("beir"),
            {QStringLiteral("Country=USA"), QStringLiteral("Site=Solid"),
             QStringLiteral("Sex=%1").arg(m_beir->property("Sex").toInt()),
             QStringLiteral("Age=%1").arg(m_beir->property("Age").toInt()),
             QStringLiteral("AgeE=%1").arg(m_beir->property("AgeE").toInt()),
             QStringLiteral("Dose=") + floatText(m_beir->property("Dose").toFloat()),
             QStringLiteral("UncertaintyEnabled=true"), QStringLiteral("DoseDistribution=LOGNORMAL")},
            {QStringLiteral("UncertaintyLow"), QStringLiteral("UncertaintyMedian"), QStringLiteral("UncertaintyHigh"),
             QStringLiteral("UncertaintyHistogram")});
        QCOMPARE(expected.size(), 4);
        auto risk = [&](const char *key) {
            return Utils::setPrecision(float(expected.value(QString::fromLatin1(key)).toDouble()), 100, 6);
        };
        QCOMPARE(shown(QStringLiteral("uncertaintyHigh")), risk("UncertaintyHigh"));
        QCOMPARE(shown(QStringLiteral("uncertaintyMedian")), risk("UncertaintyMedian"));
        QCOMPARE(shown(QStringLiteral("uncertaintyLow")), risk("UncertaintyLow"));
        // With the interval switched on, the second tile holds low, median and high joined by en
        // dashes; in choicesMatchTheCalculator the same tile showed the dose.
        QCOMPARE(shown(QStringLiteral("tileNumber1"), "text"),
                 risk("UncertaintyLow") + QStringLiteral(" \u2013 ") + risk("UncertaintyMedian")
                     + QStringLiteral(" \u2013 ") + risk("UncertaintyHigh"));
        QVERIFY(shown(QStringLiteral("tileCaption1"), "text").startsWith(QStringLiteral("LAR 90 % UI")));
        shoot(QStringLiteral("beir-uncertainty"));
        scrollPage(true);
        shoot(QStringLiteral("beir-uncertainty-end"));

        // The histogram is chosen as one more entry of the independent-variable list, and its
        // chart has one label for each bin the tool returns.
        pick("independent", Beir::UNCERTAINTY_HISTOGRAM);
        QQuickItem *chart = item(QStringLiteral("beirChart"));
        QCOMPARE(prop(chart, "numberOfDatasets").toInt(), 3);
        QCOMPARE(prop(chart, "labels").toStringList().size(),
                 expected.value(QStringLiteral("UncertaintyHistogram")).toArray().size());
        QCOMPARE(prop(chart, "verticalAxisLabel").toString(), QStringLiteral("Number of Samples"));
        // A histogram has no range of an independent variable to set, so the range field is
        // hidden.
        QVERIFY(!isShown(item(QStringLiteral("start"), page())));
        shoot(QStringLiteral("beir-uncertainty-histogram"));

        // A million samples: the window stays responsive and the tile says the run is
        // under way (a picture, not a timing: the machine's load decides how long).
        reveal(item(QStringLiteral("uncertaintySamples"), page()));
        typeInto("uncertaintySamples", 1000000);
        QCOMPARE(m_beir->property("UncertaintySamples").toInt(), 1000000);
        // A short pause so that the picture is taken after the run has been started but without
        // waiting for its end.
        QTest::qWait(250);
        shoot(QStringLiteral("beir-uncertainty-running"));
        QVERIFY(waitFor([&] { return !m_beir->property("UncertaintyRunning").toBool(); }, 60000));
        QVERIFY(shown(QStringLiteral("tileNumber1"), "text").contains(QStringLiteral(" \u2013 ")));

        // Takes the chart off the histogram before the uncertainty is switched off further down.
        pick("independent", Beir::ATTAINED_AGE);
        m_view->resize(700, 800);
        QTest::qWait(300);
        // Resizing lays the page out again, so the switch has to be brought back into view before
        // the picture and again before the click.
        reveal(toggle);
        shoot(QStringLiteral("beir-uncertainty-narrow"));
        m_view->resize(1280, 800);
        QTest::qWait(300);
        reveal(toggle);
        click(m_view, item(QStringLiteral("switch"), toggle));
        QVERIFY(!m_beir->property("UncertaintyEnabled").toBool());
        Beir::setRunsInBackground(false);
    }

    // A history of two exposures in the window: its table on the model page, and
    // each site's sum and the sums of the sites on the results page as the tool
    // gives them for the same history (four significant digits, as the page shows).
    void historyMatchesTheCalculator()
    {
        m_beir->setProperty("Country", int(BeirEnum::USA));
        showTab(0);
        pick("site", 0);
        m_beir->setProperty("Sex", int(Enum::FEMALE));
        // Two exposures that differ in every column: 10 mSv acute at age 30 with the site left
        // empty, and 20 mGy chronic at age 45 for the lung.
        const QString history = QStringLiteral("age_at_exposure,dose,unit,rate,site,label\n"
                                               "30,10,mSv,acute,,CT abdomen\n45,20,mGy,chronic,Lung,CT chest\n");
        m_beir->setProperty("HistoryCsv", history);
        QVERIFY(waitFor([&] { return isShown(item(QStringLiteral("exposure1"), page())); }));
        reveal(item(QStringLiteral("exposure1"), page()));
        shoot(QStringLiteral("beir-history-table"));

        const QJsonObject expected =
            calcResults(QStringLiteral(QM_CALC_PATH), QStringLiteral("beir"),
                        {QStringLiteral("Country=USA"), QStringLiteral("Sex=FEMALE"), QStringLiteral("HistoryCsv=") + history},
                        {QStringLiteral("AllSitesLar"), QStringLiteral("AllSolidSitesLar"), QStringLiteral("SiteLars")});
        QCOMPARE(expected.size(), 3);
        // Works out the decimals that leave four significant digits. For 12.34567 the logarithm's
        // floor is 1, which gives two decimals and "12.35"; for 0.04567 it is -2, which gives
        // five. From 10000 up the count stops at zero. The value must not be 0, which has no
        // finite logarithm.
        const auto significant = [](double v) {
            return QString::number(v, 'f', std::max(0, 3 - int(std::floor(std::log10(std::abs(v))))));
        };
        showTab(3);
        QCOMPARE(shown(QStringLiteral("allSites")), significant(expected.value("AllSitesLar").toDouble()));
        QCOMPARE(shown(QStringLiteral("allSolidSites")),
                 significant(expected.value("AllSolidSitesLar").toDouble()));
        const QJsonArray sites = expected.value("SiteLars").toArray();
        // The number in the item's name is the site's enumerator, which is also its position in
        // the tool's array: 4 for lung, 12 for leukemia.
        QCOMPARE(shown(QStringLiteral("siteLar4"), "text"), significant(sites.at(BeirEnum::LUNG).toDouble()));
        QCOMPARE(shown(QStringLiteral("siteLar12"), "text"), significant(sites.at(BeirEnum::LEUKEMIA).toDouble()));
        QVERIFY(!isShown(item(QStringLiteral("siteLar6")))); // prostate: not a woman's site
        reveal(item(QStringLiteral("historyResults"), page()));
        shoot(QStringLiteral("beir-history-results"));
        // Empties the history so that it does not stay in the model for the test that follows.
        QMetaObject::invokeMethod(m_beir, "clearHistory");
        QCOMPARE(m_beir->property("HistoryCsv").toString(), QString());
    }

    void narrowWindow()
    {
        m_view->resize(700, 800);
        QTest::qWait(300);
        for (int tab = 0; tab < 4; ++tab) {
            showTab(tab);
            shoot(QStringLiteral("beir-narrow-%1").arg(tab));
        }
        // Puts back the size the other tests use.
        m_view->resize(1280, 800);
    }
};

// The class is declared with Q_OBJECT inside a source file, so the moc output has to be included
// below for its meta-object to be compiled.
QM_WINDOW_TEST_MAIN(BeirWindowTest)

#include "tst_beir.moc"
