// SPDX-License-Identifier: GPL-3.0-or-later
// The BEIR calculator through the tool: inputs it would change are refused,
// the site written as a property loads its row, the Monte Carlo agrees with the
// point estimate where nothing can vary, the parameter-limit range never
// crosses, and a person's history of exposures adds up as the model says.
#include "cli/calc.h"
#include "cli/registry.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

struct Run
{
    int status = 0;
    QJsonObject json;
    QByteArray out, err;
};

Run beir(const QStringList &args, const QByteArray &in = {})
{
    Run r;
    r.status = runCalc(calcObjects(), QStringList{QStringLiteral("beir")} + args, &r.out, &r.err, in);
    r.json = QJsonDocument::fromJson(r.out).object();
    return r;
}

double number(const Run &r, const char *name)
{
    return r.json.value(QLatin1String(name)).toDouble(std::nan(""));
}

} // namespace

class TestBeirTool : public QObject
{
    Q_OBJECT

private slots:
    // A sex the site does not have is refused with one line, in either order of
    // the writes, never computed as the other sex.
    void sexTheSiteLacksIsRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("male, then breast") << QStringList{"Sex=MALE", "Site=Breast"};
        QTest::newRow("breast, then male") << QStringList{"Site=Breast", "Sex=MALE"};
        QTest::newRow("male uterus") << QStringList{"Sex=MALE", "Site=Uterus"};
        QTest::newRow("female ovary by the raw site") << QStringList{"Sex=MALE", "Cancer=OVARY"};
        QTest::newRow("female prostate") << QStringList{"Sex=FEMALE", "Site=Prostate"};
    }
    void sexTheSiteLacksIsRefused()
    {
        QFETCH(QStringList, args);
        const Run r = beir(args);
        QCOMPARE(r.status, 2);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY2(r.err.contains("Sex=") && r.err.contains("is not kept: the site"), r.err.constData());
    }

    // A method the site has no BEIR VII model for (thyroid has no EAR model) is
    // refused with one line, in either order of the writes, never computed as 0;
    // the methods it has are taken.
    void methodTheSiteLacksIsRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("thyroid, then EAR") << QStringList{"Site=Thyroid", "Method=EAR"};
        QTest::newRow("EAR, then thyroid") << QStringList{"Method=EAR", "Site=Thyroid"};
        QTest::newRow("EAR transport by its label")
            << QStringList{"Site=Thyroid", "Method=LAR Based on EAR Transport (LAR_EAR)"};
        QTest::newRow("raw site, EAR transport") << QStringList{"Method=LAR_EAR", "Cancer=THYROID"};
        QTest::newRow("by number") << QStringList{"Cancer=11", "Method=5"};
    }
    void methodTheSiteLacksIsRefused()
    {
        QFETCH(QStringList, args);
        const Run r = beir(args);
        QCOMPARE(r.status, 2);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY2(r.err.contains("Method") && r.err.contains("EAR"), r.err.constData());
        for (const char *method : {"ERR", "LAR", "LAR_ERR", "LARY", "DLAR_DY"})
            QCOMPARE(beir({"Site=Thyroid", QStringLiteral("Method=") + QLatin1String(method)}).status, 0);
        QCOMPARE(beir({"Method=EAR", "Site=Leukemia"}).status, 0);
    }

    void sexTheSiteHasIsTaken()
    {
        QCOMPARE(beir({"Sex=FEMALE", "Site=Breast"}).status, 0);
        QCOMPARE(beir({"Site=Prostate", "Sex=MALE"}).status, 0);
        // No sex given: the site's own.
        QCOMPARE(beir({"Site=Ovary", "--get", "Sex"}).json.value("Sex").toInt(), 0);
    }

    // In a batch the refused row says why in its error column; the others compute.
    void sexTheSiteLacksFailsItsBatchRow()
    {
        const Run r = beir({"--batch", "-", "--get", "RiskOrRatePoint"},
                           "Site,Sex\nBreast,FEMALE\nBreast,MALE\nLung,MALE\n");
        QCOMPARE(r.status, 1);
        const QList<QByteArray> rows = r.out.trimmed().split('\n');
        QCOMPARE(rows.size(), 4);
        QVERIFY(rows.at(1).endsWith(","));
        QVERIFY2(rows.at(2).contains("row 2: beir: Sex=MALE is not kept: the site Breast is female only"),
                 rows.at(2).constData());
        QVERIFY(rows.at(3).endsWith(","));
    }

    // Cancer=COLON is the page's choice of the site: its own parameter row, not
    // the all-solid coefficients under colon's name.
    void rawSiteLoadsItsRow_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("site");
        QTest::newRow("by name") << "Cancer=COLON" << "Site=Colon";
        QTest::newRow("by value") << "Cancer=2" << "Site=Colon";
        QTest::newRow("leukaemia") << "Cancer=LEUKEMIA" << "Site=Leukemia";
    }
    void rawSiteLoadsItsRow()
    {
        QFETCH(QString, raw);
        QFETCH(QString, site);
        const QStringList get{"AgeE=30", "Age=30", "Dose=0.1", "--get",
                              "RiskOrRatePoint,BetaMaleErrPoint,W,Latency,Cancer"};
        const Run a = beir(QStringList{raw} + get);
        const Run b = beir(QStringList{site} + get);
        QCOMPARE(a.status, 0);
        QCOMPARE(a.json, b.json);
        QVERIFY(beir({"Cancer=NOSUCH"}).status == 2);
        QVERIFY(beir({"Cancer=13"}).status == 2);
    }

    // Where nothing can vary the Monte Carlo interval is the point estimate: a
    // weighted mean with a zero model is 0 in every sample, as in the point estimate.
    void zeroModelGivesZeroInterval_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("EAR beta 0") << QStringList{"BetaMaleEarPoint=0", "UncertainCoefficients=false",
                                                   "UncertainDdref=false"};
        QTest::newRow("thyroid, no EAR model, w 0.5") << QStringList{"Site=Thyroid", "W=0.5",
                                                                     "UncertainCoefficients=false"};
        QTest::newRow("thyroid, coefficients drawn") << QStringList{"Site=Thyroid", "W=0.5"};
        QTest::newRow("thyroid LARY") << QStringList{"Site=Thyroid", "W=0.5", "Method=LARY"};
        QTest::newRow("thyroid dLAR/dY") << QStringList{"Site=Thyroid", "W=0.5", "Method=DLAR_DY"};
    }
    void zeroModelGivesZeroInterval()
    {
        QFETCH(QStringList, args);
        const Run r = beir(QStringList{"UncertaintyEnabled=true"} + args
                           + QStringList{"--get", "RiskOrRatePoint,UncertaintyLow,UncertaintyMedian,UncertaintyHigh"});
        QCOMPARE(r.status, 0);
        QCOMPARE(number(r, "RiskOrRatePoint"), 0.0);
        QCOMPARE(number(r, "UncertaintyLow"), 0.0);
        QCOMPARE(number(r, "UncertaintyMedian"), 0.0);
        QCOMPARE(number(r, "UncertaintyHigh"), 0.0);
    }

    // The parameter-limit range is the smaller and the larger of the two limit
    // evaluations, at every attained age, in the figure and in the chart.
    void parameterLimitRangeNeverCrosses()
    {
        for (int age = 30; age <= 100; age += 5) {
            const Run r = beir({"Method=ERR", "Site=Solid", "AgeE=30", "Age=" + QString::number(age), "--get",
                                "RiskOrRateLow,RiskOrRateHigh,ParameterRangeLow,ParameterRangeHigh,"
                                "ParameterRangeLowList,ParameterRangeHighList"});
            QCOMPARE(r.status, 0);
            const double a = number(r, "RiskOrRateLow"), b = number(r, "RiskOrRateHigh");
            QCOMPARE(number(r, "ParameterRangeLow"), std::min(a, b));
            QCOMPARE(number(r, "ParameterRangeHigh"), std::max(a, b));
            const QJsonArray lows = r.json.value("ParameterRangeLowList").toArray();
            const QJsonArray highs = r.json.value("ParameterRangeHighList").toArray();
            QCOMPARE(lows.size(), highs.size());
            for (int i = 0; i < lows.size(); ++i)
                QVERIFY(lows.at(i).toDouble() <= highs.at(i).toDouble());
        }
    }

    // History=FILE: the figures of the history, refused with one line when it
    // does not read; 10 mSv at 30 and at 40 are the two single histories added.
    void historyFile()
    {
        QTemporaryDir dir;
        const auto write = [&](const QString &name, const QByteArray &text) {
            QFile file(dir.filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write(text);
            return file.fileName();
        };
        const QString both = write("both.csv", "age_at_exposure,dose,unit,rate,site,label\n"
                                               "30,10,mSv,acute,,CT 2019\n40,10,mSv,,,CT 2029\n");
        const QString first = write("first.csv", "30,10,mSv\n");
        const QString second = write("second.csv", "40,0.01,Sv\n");
        const QStringList get{"Sex=FEMALE", "--get", "SiteLars,AllSolidSitesLar,AllSitesLar,HistoryExposures"};
        const Run a = beir(QStringList{"History=" + both} + get);
        const Run b = beir(QStringList{"History=" + first} + get);
        const Run c = beir(QStringList{"History=" + second} + get);
        QCOMPARE(a.status, 0);
        QCOMPARE(a.json.value("HistoryExposures").toArray().size(), 2);
        QCOMPARE(a.json.value("HistoryExposures").toArray().at(0).toObject().value("label").toString(),
                 QStringLiteral("CT 2019"));
        QVERIFY(number(a, "AllSitesLar") > 0);
        QVERIFY(std::abs(number(a, "AllSitesLar") - number(b, "AllSitesLar") - number(c, "AllSitesLar"))
                <= 1e-9 * number(a, "AllSitesLar"));
        QCOMPARE(a.json.value("SiteLars").toArray().size(), 13);
        QCOMPARE(a.json.value("SiteLars").toArray().at(6).toString(), QStringLiteral("nan")); // prostate

        for (const QByteArray &bad : {QByteArray("30,10,mSv\n40,10,mGx\n"), QByteArray("30,2,Sv\n"),
                                      QByteArray("# nothing\n")}) {
            const Run r = beir({"History=" + write("bad.csv", bad)});
            QCOMPARE(r.status, 2);
            QVERIFY(r.out.isEmpty());
            QCOMPARE(r.err.count('\n'), 1);
        }
        QCOMPARE(beir({"History=" + dir.filePath("none.csv")}).status, 2);
        QCOMPARE(beir({"History=" + dir.path()}).status, 2);
        QCOMPARE(beir({"HistoryCsv=30,1,Gx"}).status, 2);
    }

    // With the Monte Carlo, the total's interval, per person in a batch of
    // persons: rows sharing a person are one history, one output row each, and
    // each person's draws are its own (the same alone as in the batch).
    void batchOfPersons()
    {
        const QByteArray table = "person,Sex,age_at_exposure,dose,unit\n"
                                 "anna,FEMALE,30,10,mSv\n"
                                 "ben,MALE,50,0.1,Gy\n"
                                 "anna,,40,10,mSv\n"
                                 "carl,MALE,30,1,Gx\n"
                                 "dora,FEMALE,30,1,mSv\n"
                                 "dora,MALE,31,1,mSv\n";
        const QStringList common{"UncertaintyEnabled=true", "UncertaintySamples=2000"};
        const Run r = beir(common + QStringList{"--batch", "-", "--format", "jsonl", "--get",
                                                "AllSitesLar,AllSitesLarLow,AllSitesLarHigh"},
                           table);
        QCOMPARE(r.status, 1);
        const QList<QByteArray> rows = r.out.trimmed().split('\n');
        QCOMPARE(rows.size(), 4);
        const QJsonObject anna = QJsonDocument::fromJson(rows.at(0)).object();
        QCOMPARE(anna.value("Person").toString(), QStringLiteral("anna"));
        QVERIFY(!anna.contains("error"));
        QVERIFY(anna.value("AllSitesLarLow").toDouble() < anna.value("AllSitesLar").toDouble());
        QVERIFY(anna.value("AllSitesLar").toDouble() < anna.value("AllSitesLarHigh").toDouble());
        QTemporaryDir dir;
        QFile file(dir.filePath("anna.csv"));
        file.open(QIODevice::WriteOnly);
        file.write("30,10,mSv\n40,10,mSv\n");
        file.close();
        const Run alone = beir(common + QStringList{"Person=anna", "Sex=FEMALE", "History=" + file.fileName(), "--get",
                                                    "AllSitesLar,AllSitesLarLow,AllSitesLarHigh"});
        for (const char *name : {"AllSitesLar", "AllSitesLarLow", "AllSitesLarHigh"})
            QCOMPARE(anna.value(QLatin1String(name)).toDouble(), number(alone, name));
        QCOMPARE(QJsonDocument::fromJson(rows.at(1)).object().value("Person").toString(), QStringLiteral("ben"));
        QVERIFY(QJsonDocument::fromJson(rows.at(2)).object().value("error").toString().contains("unit 'Gx'"));
        QVERIFY(QJsonDocument::fromJson(rows.at(3)).object().value("error").toString().contains(
            "person dora has Sex MALE here and FEMALE before"));
    }

    // The future risk's start given as a year, by the tool and in a batch of
    // persons: the figures of the age it gives (born 15 June 1970: 49 on
    // 1 January 2020); without a date of birth refused with one line.
    void futureRiskFromAYear()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("h.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("30,100,mGy\n");
        file.close();
        const QStringList history{"History=" + file.fileName(), "FutureRisk=true"};
        const Run byAge = beir(history + QStringList{"CurrentAge=49", "--get", "AllSitesLar"});
        const Run byYear = beir(history + QStringList{"FutureRiskByYear=true", "CurrentYear=2020", "BirthDate=1970-06-15",
                                                      "--get", "AllSitesLar,FutureRiskAge"});
        QCOMPARE(byAge.status, 0);
        QCOMPARE(byYear.status, 0);
        QVERIFY(number(byAge, "AllSitesLar") > 0);
        QCOMPARE(number(byYear, "AllSitesLar"), number(byAge, "AllSitesLar"));
        QCOMPARE(number(byYear, "FutureRiskAge"), 49.0);
        const Run none = beir(history + QStringList{"FutureRiskByYear=true", "CurrentYear=2020"});
        QCOMPARE(none.status, 2);
        QCOMPARE(none.err, QByteArray("quillometry-calc: beir: the current year 2020 needs the person's date of birth\n"));

        const QByteArray table = "person,FutureRisk,FutureRiskByYear,CurrentYear,BirthDate,age_at_exposure,dose,unit\n"
                                 "eve,true,true,2020,1970-06-15,30,100,mGy\n"
                                 "finn,true,true,2020,,30,100,mGy\n";
        const Run batch = beir({"--batch", "-", "--format", "jsonl", "--get", "AllSitesLar,FutureRiskAge"}, table);
        const QList<QByteArray> rows = batch.out.trimmed().split('\n');
        QCOMPARE(rows.size(), 2);
        const QJsonObject eve = QJsonDocument::fromJson(rows.at(0)).object();
        QCOMPARE(eve.value("Person").toString(), QStringLiteral("eve"));
        QCOMPARE(eve.value("AllSitesLar").toDouble(), number(byAge, "AllSitesLar"));
        QCOMPARE(eve.value("FutureRiskAge").toDouble(), 49.0);
        QVERIFY2(QJsonDocument::fromJson(rows.at(1)).object().value("error").toString().contains(
                     "the current year 2020 needs the person's date of birth"),
                 rows.at(1).constData());
    }
};

QTEST_GUILESS_MAIN(TestBeirTool)
#include "tst_beirtool.moc"
