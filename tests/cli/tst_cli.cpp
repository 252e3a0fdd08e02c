#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

// quillometry-calc as a separate process: exit status, streams, and every
// published object printing its defaults.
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
    void everyObjectPrintsItsDefaultsAsJson()
    {
        const Result list = calc({"--list"});
        QCOMPARE(list.status, 0);
        const QList<QByteArray> names = list.out.trimmed().split('\n');
        QVERIFY(names.contains("theme"));
        for (const QByteArray &name : names) {
            const Result r = calc({QString::fromLatin1(name)});
            QCOMPARE(r.status, 0);
            QJsonParseError error;
            const QJsonDocument doc = QJsonDocument::fromJson(r.out, &error);
            QVERIFY2(error.error == QJsonParseError::NoError, name + ": " + error.errorString().toUtf8());
            QVERIFY2(!doc.object().isEmpty(), name.constData());
        }
    }

    void badArgumentExitsWithTwoAndOneLine()
    {
        const Result r = calc({"theme", "App=#000000"});
        QCOMPARE(r.status, 2);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.err, QByteArray("quillometry-calc: App is read-only\n"));
    }

    void getPrintsOnlyTheNamedProperties()
    {
        const Result r = calc({"theme", "--get", "App"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QByteArray("{\n  \"App\": \"#1D232A\"\n}\n"));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
