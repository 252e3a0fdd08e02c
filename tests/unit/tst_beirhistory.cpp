// SPDX-License-Identifier: GPL-3.0-or-later
// A person's history of exposures: read from CSV, each site's lifetime risk
// summed over the exposures as the models add up, the page's one exposure as a
// history of one row, the sums of the sites against BEIR VII Table 12D-1, and
// the Monte Carlo over the history with its shared draws.

#include "models/beir/beir.h"
#include "models/beir/history.h"
#include "models/beir/sourcemodel.h"

#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

const MortalityOrIncidenceModel kRates;
const SurvivalOrExpectedModel kLife;

beir::Exposure exposure(int age, double dose, int unit, int rate = beir::ACUTE, int site = beir::kWholeBody)
{
    beir::Exposure e;
    e.age = age;
    e.dose = dose;
    e.unit = unit;
    e.rate = rate;
    e.site = site;
    return e;
}

beir::Person usPerson(int sex)
{
    beir::Person p;
    p.sex = sex;
    p.country = BeirEnum::USA;
    return p;
}

bool near(double a, double b, double relative)
{
    return std::abs(a - b) <= relative * std::max(std::abs(a), std::abs(b));
}

// BEIR VII Table 12D-1 (lifetime attributable risk of incidence per 100,000 for
// 0.1 Gy), by (sex, site, age at exposure), from the shipped CSV.
std::map<std::tuple<QString, QString, int>, double> table12D1()
{
    std::map<std::tuple<QString, QString, int>, double> cells;
    QFile file(QStringLiteral(QM_SOURCE_DIR "/data/population/beir7_table12D_lar_per_100000_per_0.1Gy.csv"));
    if (!file.open(QIODevice::ReadOnly))
        return cells;
    file.readLine();
    while (!file.atEnd()) {
        const QStringList f = QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char(','));
        if (f.size() >= 4 && !f.at(3).isEmpty())
            cells[{f.at(0), f.at(1), f.at(2).toInt()}] = f.at(3).toDouble();
    }
    return cells;
}

const char *const kTableSites[] = {"", "stomach", "colon", "liver", "lung", "breast", "prostate", "uterus",
                                   "ovary", "bladder", "other_solid", "thyroid", "leukemia"};

} // namespace

class TestBeirHistory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The Swiss tables' missing mortality would fill the log.
        std::freopen("/dev/null", "w", stderr);
    }

    // ------------------------------------------------------------ reading

    void readsAHistory()
    {
        const beir::History h = beir::parseHistory(QStringLiteral(
            "# a comment\n"
            "age_at_exposure,dose,unit,rate,site,label\n"
            "34.7,12,mGy,acute,Lung,\"CT chest, 2019\"\n"
            "\n"
            "50,2,rad,CHRONIC,,whole body\n"
            "60,500,mrad\n"));
        QCOMPARE(h.problem, QString());
        QCOMPARE(int(h.exposures.size()), 3);
        QCOMPARE(h.exposures[0].age, 34); // completed years
        QCOMPARE(h.exposures[0].site, int(BeirEnum::LUNG));
        QCOMPARE(h.exposures[0].label, QStringLiteral("CT chest, 2019"));
        QCOMPARE(beir::doseInSv(h.exposures[0].dose, h.exposures[0].unit), 0.012);
        QCOMPARE(h.exposures[1].rate, int(beir::CHRONIC));
        QCOMPARE(h.exposures[1].site, beir::kWholeBody);
        QCOMPARE(beir::doseInSv(h.exposures[1].dose, h.exposures[1].unit), 0.02);  // 1 rad = 0.01 Gy
        QCOMPARE(beir::doseInSv(h.exposures[2].dose, h.exposures[2].unit), 0.005); // 1 mrad = 10 uGy
        // Written and read back, the same history.
        const beir::History again = beir::parseHistory(beir::historyCsv(h.exposures));
        QCOMPARE(again.problem, QString());
        QCOMPARE(beir::historyCsv(again.exposures), beir::historyCsv(h.exposures));
        // Columns named in another order.
        const beir::History named = beir::parseHistory(QStringLiteral("unit,dose,age_at_exposure\nSv,0.1,30\n"));
        QCOMPARE(named.problem, QString());
        QCOMPARE(named.exposures.front().age, 30);
        QCOMPARE(named.exposures.front().unit, int(beir::SV));
    }

    // An exposure given by its date: its age in completed years on that day after
    // the date of birth (the day before the birthday, one year less).
    void readsDatesWithTheDateOfBirth()
    {
        const QString csv = QStringLiteral("date,dose,unit\n2010-06-14,10,mSv\n2010-06-15,10,mSv\n");
        const beir::History h = beir::parseHistory(csv, QDate(1980, 6, 15));
        QCOMPARE(h.problem, QString());
        QCOMPARE(h.exposures[0].age, 29);
        QCOMPARE(h.exposures[1].age, 30);
        // Written with its date, the age follows a later date of birth.
        const beir::History again = beir::parseHistory(beir::historyCsv(h.exposures), QDate(1990, 1, 1));
        QCOMPARE(again.exposures[1].age, 20);
        QCOMPARE(beir::parseHistory(csv).problem,
                 QStringLiteral("history line 2: an exposure date needs the person's date of birth"));
        QCOMPARE(beir::parseHistory(csv, QDate(2011, 1, 1)).problem,
                 QStringLiteral("history line 2: date 2010-06-14 is before the date of birth"));
        QCOMPARE(beir::parseHistory(csv, QDate(1900, 1, 1)).problem,
                 QStringLiteral("history line 2: date 2010-06-14 is at age 110, outside 0 to 99 years"));
        QCOMPARE(beir::parseHistory(QStringLiteral("date,dose,unit\n2010-13-01,1,mSv\n"), QDate(1980, 1, 1)).problem,
                 QStringLiteral("history line 2: date '2010-13-01' is not a date (yyyy-mm-dd)"));
        // The page's object: the date of birth moves the exposure's age.
        Beir b;
        b.SetBirthDate(QDate(1980, 6, 15));
        b.SetHistoryCsv(csv);
        QCOMPARE(b.HistoryNote(), QString());
        QCOMPARE(b.HistoryExposures().at(1).toMap().value(QStringLiteral("age_at_exposure")).toInt(), 30);
        const double at30 = b.AllSitesLar();
        b.SetBirthDate(QDate(1970, 6, 15));
        QCOMPARE(b.HistoryExposures().at(1).toMap().value(QStringLiteral("age_at_exposure")).toInt(), 40);
        QVERIFY(b.AllSitesLar() < at30);
        b.SetBirthDate(QDate());
        QVERIFY(b.HistoryNote().contains(QStringLiteral("needs the person's date of birth")));
        QVERIFY(std::isnan(b.AllSitesLar()));
    }

    void refusesWhatItCannotRead_data()
    {
        QTest::addColumn<QString>("csv");
        QTest::addColumn<QString>("problem");
        QTest::newRow("unit") << "30,1,Gx" << "history line 1: unit 'Gx' is none of Gy, mGy, Sv, mSv, rad, mrad";
        QTest::newRow("age") << "x\n" << "history line 1: age at exposure 'x' is not a number";
        QTest::newRow("age 100") << "30,1,mSv\n100,1,mSv" << "history line 2: age at exposure 100 is outside 0 to 99 years";
        QTest::newRow("negative dose") << "30,-1,mSv" << "history line 1: dose -1 mSv is outside 0 to 1 Gy (or Sv)";
        QTest::newRow("above 1 Gy") << "30,101,rad" << "history line 1: dose 101 rad is outside 0 to 1 Gy (or Sv)";
        QTest::newRow("nan dose") << "30,nan,mSv" << "history line 1: dose 'nan' is not a number";
        QTest::newRow("rate") << "30,1,mSv,fast" << "history line 1: rate 'fast' is neither acute nor chronic";
        QTest::newRow("site") << "30,1,mSv,,Skin"
                              << "history line 1: site 'Skin' is none of Stomach, Colon, Liver, Lung, Breast, "
                                 "Prostate, Uterus, Ovary, Bladder, Other, Thyroid, Leukemia (empty for a whole-body "
                                 "dose)";
        QTest::newRow("too many cells") << "30,1,mSv,acute,,a,b" << "history line 1: 7 cells, a history has at most 6";
        QTest::newRow("unknown column") << "age_at_exposure,dose,units\n"
                                        << "history line 1: 'units' is no column of a history (age_at_exposure, "
                                           "dose, unit, rate, site, label, date)";
        QTest::newRow("open quote") << "30,1,mSv,,,\"CT" << "history line 1: a quoted cell is not closed";
    }
    void refusesWhatItCannotRead()
    {
        QFETCH(QString, csv);
        QFETCH(QString, problem);
        const beir::History h = beir::parseHistory(csv);
        QCOMPARE(h.problem, problem);
        QVERIFY(h.exposures.empty());
    }

    // ------------------------------------------------------------ the sums

    // The solid models are linear in the dose: two exposures of 0.05 Gy at 30 are
    // one of 0.1 Gy at 30, site by site. Leukaemia's dose response D (1 + theta D)
    // is not: each yearly term is proportional to g_err(D)^w g_ear(D)^(1 - w), so
    // two halves give 2 (g(0.05) / g(0.1)) of one whole, with theta_ERR 0.87 and
    // theta_EAR 0.88 (BEIR VII Table 12-3) and w 0.7, computed here by hand.
    void halvesAddUpAsTheModelsSay_data()
    {
        QTest::addColumn<int>("sex");
        QTest::newRow("female") << int(Enum::FEMALE);
        QTest::newRow("male") << int(Enum::MALE);
    }
    void halvesAddUpAsTheModelsSay()
    {
        QFETCH(int, sex);
        const beir::Person p = usPerson(sex);
        const beir::HistoryRisk halves =
            beir::historyRisk(p, {exposure(30, 0.05, beir::GY), exposure(30, 0.05, beir::GY)}, kRates, kLife);
        const beir::HistoryRisk whole = beir::historyRisk(p, {exposure(30, 0.1, beir::GY)}, kRates, kLife);
        for (int site = BeirEnum::SOLID; site <= BeirEnum::THYROID; ++site) {
            if (!beir::siteOfSex(site, sex)) {
                QVERIFY(std::isnan(halves.sites[size_t(site)]) && std::isnan(whole.sites[size_t(site)]));
                continue;
            }
            QVERIFY2(whole.sites[size_t(site)] > 0, beir::sourceRow(site).name);
            QVERIFY2(near(halves.sites[size_t(site)], whole.sites[size_t(site)], 1e-5), beir::sourceRow(site).name);
        }
        const double w = 0.7, te = 0.87, ta = 0.88;
        const auto g = [](double d, double theta) { return d * (1 + theta * d); };
        const double expected =
            2 * std::pow(g(0.05, te) / g(0.1, te), w) * std::pow(g(0.05, ta) / g(0.1, ta), 1 - w);
        QVERIFY(expected < 0.96 && expected > 0.9); // the curvature shows
        QVERIFY(near(halves.sites[BeirEnum::LEUKEMIA] / whole.sites[BeirEnum::LEUKEMIA], expected, 1e-5));
        // Chronic exposures keep the linear term alone: halves are a whole again.
        const beir::HistoryRisk chronicHalves = beir::historyRisk(
            p, {exposure(30, 50, beir::MGY, beir::CHRONIC), exposure(30, 50, beir::MGY, beir::CHRONIC)}, kRates, kLife);
        const beir::HistoryRisk chronicWhole =
            beir::historyRisk(p, {exposure(30, 100, beir::MGY, beir::CHRONIC)}, kRates, kLife);
        QVERIFY(near(chronicHalves.sites[BeirEnum::LEUKEMIA], chronicWhole.sites[BeirEnum::LEUKEMIA], 1e-5));
        QVERIFY(chronicWhole.sites[BeirEnum::LEUKEMIA] < whole.sites[BeirEnum::LEUKEMIA]);
        // Solid cancers: acute or chronic alike (the DDREF applies to both).
        QVERIFY(near(chronicWhole.allSolidSites, whole.allSolidSites, 1e-12));
    }

    // 10 mSv at 30 and 10 mSv at 40 are the two single-exposure figures of the
    // page (the site chosen, exposure and attained age alike) added.
    void exposuresAddUpToThePagesFigures()
    {
        for (int sex : {int(Enum::FEMALE), int(Enum::MALE)}) {
            const beir::HistoryRisk both = beir::historyRisk(
                usPerson(sex), {exposure(30, 10, beir::MSV), exposure(40, 10, beir::MSV)}, kRates, kLife);
            for (int site = BeirEnum::SOLID; site <= BeirEnum::LEUKEMIA; ++site) {
                if (!beir::siteOfSex(site, sex))
                    continue;
                double single = 0;
                for (int age : {30, 40}) {
                    Beir page;
                    page.SetCountry(BeirEnum::USA);
                    page.SetSex(static_cast<Enum::Sex>(sex));
                    page.selectSite(site);
                    page.SetAgeE(age);
                    page.SetAge(age);
                    page.setDoseMsv(10);
                    single += page.RiskOrRatePoint();
                }
                QVERIFY2(near(both.sites[size_t(site)], single, 1e-9), beir::sourceRow(site).name);
            }
        }
    }

    // The page's one exposure is the history of one row: every figure the page
    // shows is as it was, and the history's site figure is the page's LAR from
    // exposure on for that site.
    void thePagesExposureIsAHistoryOfOneRow()
    {
        Beir page;
        page.selectSite(BeirEnum::LUNG);
        page.SetAgeE(25);
        page.SetAge(25);
        page.setDoseMsv(20);
        QCOMPARE(page.HistoryNote(), QString());
        QCOMPARE(page.HistoryExposures().size(), 1);
        QCOMPARE(page.SiteLars().size(), beir::kSites);
        QVERIFY(near(page.SiteLars().at(BeirEnum::LUNG), page.RiskOrRatePoint(), 1e-12));
        // Its sums are its sites'.
        double solid = 0, all = 0;
        for (int site = BeirEnum::STOMACH; site <= BeirEnum::LEUKEMIA; ++site) {
            const double v = page.SiteLars().at(site);
            if (std::isnan(v))
                continue;
            all += v;
            if (site != BeirEnum::LEUKEMIA)
                solid += v;
        }
        QVERIFY(near(page.AllSolidSitesLar(), solid, 1e-12));
        QVERIFY(near(page.AllSitesLar(), all, 1e-12));
        QVERIFY(std::isnan(page.SiteLars().at(BeirEnum::BREAST))); // a man's
        QCOMPARE(page.SolidModelLar(), page.SiteLars().at(BeirEnum::SOLID));
    }

    // Future risk counts from the current age on, conditional on surviving to it:
    // the yearly terms before it drop out, those after are divided by S(c - 1) / S(e - 1).
    void futureRiskCountsFromTheCurrentAge()
    {
        beir::Person from = usPerson(Enum::FEMALE);
        from.fromAge = 50;
        const std::vector<beir::Exposure> once{exposure(30, 0.1, beir::GY)};
        const double future = beir::historyRisk(from, once, kRates, kLife).sites[BeirEnum::LUNG];
        beir::Inputs in = beir::siteInputs(usPerson(Enum::FEMALE), BeirEnum::LUNG);
        beir::Engine engine(in, kRates, kLife);
        const double tail = engine.riskOrRate(beir::POINT, 50, 30, 0.1f);
        const double expected = tail * double(engine.survival(29)) / double(engine.survival(49));
        QVERIFY(near(future, expected, 1e-12));
        QVERIFY(future < beir::historyRisk(usPerson(Enum::FEMALE), once, kRates, kLife).sites[BeirEnum::LUNG]);
        // An exposure after the current age counts whole.
        const std::vector<beir::Exposure> later{exposure(60, 0.1, beir::GY)};
        QVERIFY(near(beir::historyRisk(from, later, kRates, kLife).allSites,
                     beir::historyRisk(usPerson(Enum::FEMALE), later, kRates, kLife).allSites, 1e-12));
    }

    // The future risk's start given as a year: from 1 January of it, at the age
    // in completed years on that day, so the figures are those of that age given
    // directly (born 15 June 1970: 49 on 1 January 2020; born 1 January 1970: 50).
    // A year that gives no age is n/a with its reason, and the tool refuses it.
    void futureRiskFromAYear()
    {
        Beir b;
        b.SetHistoryCsv(QStringLiteral("30,100,mGy\n45,20,mSv,chronic\n"));
        b.SetFutureRisk(true);
        b.SetCurrentAge(49);
        const double at49 = b.AllSitesLar();
        QCOMPARE(b.FutureRiskAge(), 49.0);
        b.SetCurrentAge(50);
        const double at50 = b.AllSitesLar();
        QVERIFY(at49 > at50 && at50 > 0);
        b.SetCurrentAge(20);
        b.SetFutureRiskByYear(true);
        b.SetCurrentYear(2020);
        QVERIFY(std::isnan(b.AllSitesLar()));
        QVERIFY(std::isnan(b.FutureRiskAge()));
        QCOMPARE(b.HistoryNote(), QStringLiteral("n/a: the current year 2020 needs the person's date of birth"));
        QCOMPARE(b.inputProblem(), QStringLiteral("the current year 2020 needs the person's date of birth"));
        b.SetBirthDate(QDate(1970, 6, 15));
        QCOMPARE(b.HistoryNote(), QString());
        QCOMPARE(b.FutureRiskAge(), 49.0);
        QCOMPARE(b.AllSitesLar(), at49);
        b.SetBirthDate(QDate(1970, 1, 1));
        QCOMPARE(b.FutureRiskAge(), 50.0);
        QCOMPARE(b.AllSitesLar(), at50);
        const struct
        {
            int year;
            const char *note;
        } refused[] = {{1969, "1 January 1969 is before the date of birth"},
                       {2071, "1 January 2071 is at age 101, outside 0 to 100 years"}};
        for (const auto &r : refused) {
            b.SetCurrentYear(r.year);
            QCOMPARE(b.HistoryNote(), QStringLiteral("n/a: ") + QLatin1String(r.note));
            QCOMPARE(b.inputProblem(), QLatin1String(r.note));
            QVERIFY(std::isnan(b.AllSitesLar()));
        }
        b.SetCurrentYear(2070);
        QCOMPARE(b.FutureRiskAge(), 100.0);
        // Without the future risk the year is not read.
        b.SetCurrentYear(1969);
        b.SetFutureRisk(false);
        QCOMPARE(b.inputProblem(), QString());
        QVERIFY(b.AllSitesLar() > at49);
    }

    // "Load history\u2026": a good file becomes the history; a bad one is refused
    // with one line naming it, and the history stays as it was.
    void loadsAHistoryFile()
    {
        QTemporaryDir dir;
        const auto write = [&](const QString &name, const QByteArray &text) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
                qFatal("cannot write %s", qPrintable(name));
            return file.fileName();
        };
        Beir b;
        const QString good = write(QStringLiteral("good.csv"), "age_at_exposure,dose,unit,rate,site,label\n"
                                                                "30,10,mSv,acute,,CT 2019\n40,5,mGy,chronic,,CT 2029\n");
        QCOMPARE(b.loadHistory(good), QString());
        QCOMPARE(b.HistoryExposures().size(), 2);
        QCOMPARE(b.HistoryExposures().at(1).toMap().value(QStringLiteral("rate")).toString(), QStringLiteral("chronic"));
        QCOMPARE(b.HistoryExposures().at(0).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("CT 2019"));
        QCOMPARE(b.HistoryNote(), QString());
        const QString kept = b.HistoryCsv();
        const double lar = b.AllSitesLar();
        QVERIFY(lar > 0);

        const QString pipe = dir.filePath(QStringLiteral("pipe.csv"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString dated = write(QStringLiteral("dated.csv"), "date,dose,unit\n2010-06-14,1,mSv\n");
        const struct
        {
            QString path;
            QString refusal;
        } bad[] = {
            {write(QStringLiteral("unit.csv"), "30,10,mSv\n40,10,mGx\n"), QStringLiteral(": history line 2: ")},
            {write(QStringLiteral("empty.csv"), "# nothing\n"), QStringLiteral(": holds no exposure")},
            {write(QStringLiteral("large.csv"), QByteArray(5 << 20, '#')), QStringLiteral(": larger than 4 MiB; not a history")},
            {dated, QStringLiteral(": history line 2: an exposure date needs the person's date of birth")},
            {dir.filePath(QStringLiteral("none.csv")), QStringLiteral(": ")},
            {dir.path(), QStringLiteral(": is a folder")},
            {QStringLiteral("/dev/zero"), QStringLiteral(": not a regular file; not a history")},
            {pipe, QStringLiteral(": not a regular file; not a history")},
        };
        for (const auto &r : bad) {
            const QString refusal = b.loadHistory(r.path);
            QVERIFY2(refusal.startsWith(r.path + r.refusal), qPrintable(refusal));
            QVERIFY(!refusal.contains(QLatin1Char('\n')));
            QCOMPARE(b.HistoryCsv(), kept);
            QCOMPARE(b.AllSitesLar(), lar);
        }
        // With the date of birth the dated file reads: 30 on 14 June 2010.
        b.SetBirthDate(QDate(1980, 6, 14));
        QCOMPARE(b.loadHistory(dated), QString());
        QCOMPARE(b.HistoryExposures().at(0).toMap().value(QStringLiteral("age_at_exposure")).toInt(), 30);
    }

    // An organ dose reaches its site alone; a whole-body dose every site.
    void anOrganDoseIsItsSitesAlone()
    {
        const beir::Person p = usPerson(Enum::MALE);
        const beir::HistoryRisk lung =
            beir::historyRisk(p, {exposure(40, 30, beir::MGY, beir::ACUTE, BeirEnum::LUNG)}, kRates, kLife);
        const beir::HistoryRisk body = beir::historyRisk(p, {exposure(40, 30, beir::MGY)}, kRates, kLife);
        QCOMPARE(lung.sites[BeirEnum::LUNG], body.sites[BeirEnum::LUNG]);
        QCOMPARE(lung.allSites, lung.sites[BeirEnum::LUNG]);
        QCOMPARE(lung.sites[BeirEnum::SOLID], 0.0); // the all-solid model takes whole-body doses only
        QCOMPARE(lung.sites[BeirEnum::STOMACH], 0.0);
    }

    // The sums of the sites against BEIR VII Table 12D-1, every US cell. The
    // program's sites differ from the table's by the baselines (docs/validation.md:
    // site ratios 0.68 to 2.23, thyroid and liver highest, leukaemia rising with
    // age as the program counts CLL); a sum is a weighted mean of its sites'
    // ratios, so it must lie between the cell's smallest and largest site ratio,
    // and, with the sites as documented, within 0.95 to 1.45 of the table.
    void sumsOfSitesAgainstTable12D1()
    {
        const auto table = table12D1();
        QVERIFY(table.size() > 200);
        int cells = 0;
        for (int sex : {int(Enum::MALE), int(Enum::FEMALE)}) {
            const QString name = sex == Enum::MALE ? QStringLiteral("male") : QStringLiteral("female");
            for (int age : {0, 5, 10, 15, 20, 30, 40, 50, 60, 70, 80}) {
                const beir::HistoryRisk r =
                    beir::historyRisk(usPerson(sex), {exposure(age, 0.1, beir::GY)}, kRates, kLife);
                double lowest = 1e9, highest = 0;
                for (int site = BeirEnum::STOMACH; site <= BeirEnum::LEUKEMIA; ++site) {
                    const auto cell = table.find({name, QLatin1String(kTableSites[site]), age});
                    if (cell == table.end() || !beir::siteOfSex(site, sex) || (site == BeirEnum::THYROID && age == 80))
                        continue;
                    lowest = std::min(lowest, r.sites[size_t(site)] / cell->second);
                    highest = std::max(highest, r.sites[size_t(site)] / cell->second);
                }
                for (const auto &[which, ours] : {std::pair<QString, double>{QStringLiteral("all_solid"), r.allSolidSites},
                                                  {QStringLiteral("all_cancers"), r.allSites}}) {
                    const double theirs = table.at({name, which, age});
                    const double ratio = ours / theirs;
                    const QByteArray where = (name + QLatin1Char(' ') + which + QLatin1Char(' ')
                                              + QString::number(age) + QStringLiteral(": ") + QString::number(ratio))
                                                 .toUtf8();
                    // The table rounds each cell to whole cases: a margin of 1 per cell.
                    QVERIFY2(ratio >= lowest * (1 - 12.0 / theirs) && ratio <= highest * (1 + 12.0 / theirs),
                             where.constData());
                    QVERIFY2(ratio >= 0.95 && ratio <= 1.45, where.constData());
                    ++cells;
                }
            }
        }
        QCOMPARE(cells, 44);
    }

    // ------------------------------------------------------------ the Monte Carlo

    // With every source off, each sample is the point value; with shared draws the
    // total's interval is at least as wide as the widest site's and at most the
    // sites' widths added (the sites move together, never against each other).
    void totalIntervalLiesBetweenTheSites()
    {
        Beir b;
        b.SetSex(Enum::FEMALE);
        b.SetHistoryCsv(QStringLiteral("30,10,mSv\n35,12,mSv\n40,0.02,Gy,chronic\n45,5,mGy,,Breast\n"));
        b.SetUncertaintyEnabled(true);
        b.SetDoseDistribution(Beir::LOGNORMAL);
        QCOMPARE(b.HistoryUncertaintyNote(), QString());
        double widest = 0, added = 0;
        for (int site = BeirEnum::STOMACH; site <= BeirEnum::LEUKEMIA; ++site) {
            const double low = b.SiteLarsLow().at(site), high = b.SiteLarsHigh().at(site);
            if (std::isnan(low))
                continue;
            QVERIFY(low <= b.SiteLars().at(site) * 1.5 && high >= b.SiteLars().at(site) * 0.5);
            widest = std::max(widest, high - low);
            added += high - low;
        }
        const double width = b.AllSitesLarHigh() - b.AllSitesLarLow();
        QVERIFY2(width >= widest && width <= added,
                 qPrintable(QStringLiteral("%1 not in [%2, %3]").arg(width).arg(widest).arg(added)));
        QVERIFY(b.AllSitesLarLow() < b.AllSitesLar() && b.AllSitesLar() < b.AllSitesLarHigh());
        // The per-sample totals a cohort sums: their mean is near the point value.
        const std::vector<double> totals = b.historySampleTotals();
        QCOMPARE(int(totals.size()), b.UncertaintySamples());
        double mean = 0;
        for (double t : totals)
            mean += t / double(totals.size());
        QVERIFY(near(mean, b.AllSitesLar(), 0.25));
    }

    void nothingDrawnIsThePointValue()
    {
        Beir b;
        b.SetHistoryCsv(QStringLiteral("30,10,mSv\n50,0.05,Gy\n"));
        b.SetUncertainCoefficients(false);
        b.SetUncertainDdref(false);
        b.SetUncertaintyEnabled(true);
        // The samples of each site are held in single precision: 1e-6 of the value.
        QVERIFY(near(b.AllSitesLarLow(), b.AllSitesLar(), 1e-6));
        QVERIFY(near(b.AllSitesLarHigh(), b.AllSitesLar(), 1e-6));
        QVERIFY(near(b.AllSolidSitesLarHigh(), b.AllSolidSitesLar(), 1e-6));
        for (int site = BeirEnum::STOMACH; site <= BeirEnum::LEUKEMIA; ++site)
            if (!std::isnan(b.SiteLars().at(site)))
                QVERIFY(near(b.SiteLarsHigh().at(site), b.SiteLars().at(site), 1e-6));
    }

    // In the window the history's Monte Carlo runs off the object's thread: its
    // intervals read NaN while it runs, and the newest run's figures, those of
    // the final inputs, are the ones stored, as the tool computes them at once.
    void theWindowsRunIsTheToolsFigures()
    {
        const auto configure = [](Beir &b, int seed) {
            b.SetSex(Enum::FEMALE);
            b.SetHistoryCsv(QStringLiteral("30,10,mSv\n45,20,mGy,chronic,Lung\n"));
            b.SetDoseDistribution(Beir::LOGNORMAL);
            b.SetUncertaintyEnabled(true);
            b.SetUncertaintySeed(seed);
        };
        Beir now;
        configure(now, 9);
        Beir::setRunsInBackground(true);
        Beir later;
        configure(later, 3);
        later.SetUncertaintySeed(5);
        later.SetAge(70); // an input of the single exposure's run alone: the history's goes on
        later.SetUncertaintySeed(9);
        QVERIFY(later.HistoryUncertaintyRunning());
        QVERIFY(std::isnan(later.AllSitesLarLow()));
        QTRY_VERIFY(!later.HistoryUncertaintyRunning());
        Beir::setRunsInBackground(false);
        QCOMPARE(later.AllSitesLarLow(), now.AllSitesLarLow());
        QCOMPARE(later.AllSitesLarHigh(), now.AllSitesLarHigh());
        for (int site = 0; site < beir::kSites; ++site) // NaN for the sites a woman has not
            QVERIFY(later.SiteLarsHigh().at(site) == now.SiteLarsHigh().at(site)
                    || (std::isnan(later.SiteLarsHigh().at(site)) && std::isnan(now.SiteLarsHigh().at(site))));
        QCOMPARE(later.historySampleTotals(), now.historySampleTotals());
    }

    // A person's samples depend on the seed and the person, not on the threads
    // nor on anything else in a batch.
    void aPersonsStreamIsItsOwn()
    {
        beir::DoseSpread spread;
        spread.kind = beir::LOGNORMAL;
        spread.dose = 0.01;
        spread.gsd = 1.5;
        const std::vector<beir::Exposure> h{exposure(30, 10, beir::MSV), exposure(40, 20, beir::MSV)};
        beir::HistoryPlan plan =
            beir::historyPlan(usPerson(Enum::MALE), h, spread, true, true, 1.364, false, kRates, kLife);
        plan.samples = 3 * beir::kBlock + 5;
        plan.person = beir::personStream(QStringLiteral("patient 7"));
        const std::vector<float> one = beir::drawHistorySites(plan, nullptr, 1);
        QCOMPARE(beir::drawHistorySites(plan, nullptr, 3), one);
        plan.person = beir::personStream(QStringLiteral("patient 8"));
        QVERIFY(beir::drawHistorySites(plan, nullptr, 1) != one);
    }
};

QTEST_GUILESS_MAIN(TestBeirHistory)
#include "tst_beirhistory.moc"
