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
        QVERIFY(r.out.split('\n').contains("lql"));
    }

    // Ten fractions of 3 Gy from Monday 5 January 2026: every readable
    // property, with the course and the prescription's BEDs worked out by hand.
    void lqlPrintsEveryProperty()
    {
        const Result r = calc({QStringLiteral("lql"), QStringLiteral("DosePerFraction=3"), QStringLiteral("Fractions=10"),
                               QStringLiteral("StartDate=2026-01-05")});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QJsonParseError error;
        const QJsonObject json = QJsonDocument::fromJson(r.out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(json.size(), 103);
        QCOMPARE(json.value(QStringLiteral("NormalModel")).toString(), QStringLiteral("NormalModel"));
        QCOMPARE(json.value(QStringLiteral("EndDate")).toString(), QStringLiteral("2026-01-16"));
        QCOMPARE(json.value(QStringLiteral("Days")).toInt(), 12);
        QCOMPARE(json.value(QStringLiteral("IrradiationDays")).toInt(), 10);
        QCOMPARE(json.value(QStringLiteral("Dates")).toArray().size(), 14);
        // 10 x 3 (1 + 3/2) less 0.3 Gy/d over 12 days; the tumour has not reached its kick-off.
        QVERIFY(qAbs(json.value(QStringLiteral("NormBed")).toDouble() - 71.4) < 1e-6);
        QCOMPARE(json.value(QStringLiteral("TumBed")).toDouble(), 39.0);
        QCOMPARE(json.value(QStringLiteral("VolumeCombo")).toInt(), 2);
        QCOMPARE(json.value(QStringLiteral("ChartData1")).toArray().size(), 9);
    }

    void lqlAcceptsEnumeratorNames()
    {
        const Result r = calc({QStringLiteral("lql"), QStringLiteral("VolumeCombo=ONE_THIRD"),
                               QStringLiteral("--get"), QStringLiteral("VolumeCombo,NtcpTD50")});
        QCOMPARE(r.status, 0);
        const QJsonObject json = QJsonDocument::fromJson(r.out).object();
        QCOMPARE(json.value(QStringLiteral("VolumeCombo")).toInt(), 0);
        QCOMPARE(json.size(), 2);
        const Result readOnly = calc({QStringLiteral("lql"), QStringLiteral("NormalModel=1")});
        QCOMPARE(readOnly.status, 2);
        QVERIFY(readOnly.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
