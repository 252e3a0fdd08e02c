#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

// The command-line contract of quillometry-calc, run as a separate process.
class TestCli : public QObject
{
    Q_OBJECT

    struct Result
    {
        int status;
        QByteArray out;
        QByteArray err;
    };

    static Result calc(const QStringList &args)
    {
        QProcess process;
        process.start(QStringLiteral(QM_CALC_PATH), args);
        process.waitForFinished(60000);
        return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
    }

private slots:
    void listNamesTheObjects()
    {
        const Result r = calc({QStringLiteral("--list")});
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.split('\n').contains("theme"));
        QVERIFY(r.out.split('\n').contains("beir"));
    }

    // ERR and EAR need no population table, so at the defaults they are figures, never
    // "nan"; the default lifetime risk of solid cancer needs the unshipped mortality table.
    void beirModelsWithoutPopulationTables_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<double>("point");
        QTest::newRow("ERR") << QStringLiteral("ERR") << double(0.23f * 0.015f / 1.5f);
        QTest::newRow("EAR") << QStringLiteral("EAR") << double(11 * 0.015f / 1.5f);
    }

    void beirModelsWithoutPopulationTables()
    {
        QFETCH(QString, method);
        QFETCH(double, point);
        const Result r = calc({QStringLiteral("beir"), QStringLiteral("Method=") + method, QStringLiteral("--get"),
                               QStringLiteral("Dose,RiskOrRateLow,RiskOrRatePoint,RiskOrRateHigh,RiskOrRateLowList,"
                                              "RiskOrRatePointList,RiskOrRateHighList")});
        QCOMPARE(r.status, 0);
        const QJsonObject json = QJsonDocument::fromJson(r.out).object();
        QCOMPARE(json.value(QStringLiteral("Dose")).toDouble(), 0.015);
        for (const char *bound : {"Low", "Point", "High"}) {
            const QJsonValue value = json.value(QStringLiteral("RiskOrRate") + QLatin1String(bound));
            QVERIFY2(value.isDouble() && value.toDouble() > 0, bound);
            const QJsonArray list = json.value(QStringLiteral("RiskOrRate") + QLatin1String(bound) + QStringLiteral("List")).toArray();
            QVERIFY(!list.isEmpty());
            for (const QJsonValue &v : list)
                QVERIFY2(v.isDouble(), bound);
        }
        QVERIFY(qAbs(json.value(QStringLiteral("RiskOrRatePoint")).toDouble() - point) <= 1e-6 * point);

        const Result lar = calc({QStringLiteral("beir"), QStringLiteral("--get"), QStringLiteral("RiskOrRatePoint")});
        QCOMPARE(QJsonDocument::fromJson(lar.out).object().value(QStringLiteral("RiskOrRatePoint")).toString(),
                 QStringLiteral("nan"));
        QVERIFY(lar.err.contains("risk(): target-population mortality not available\n"));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
