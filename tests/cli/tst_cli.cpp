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
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
