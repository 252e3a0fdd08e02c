#include "cli/calc.h"
#include "core/property.h"

#include <QDate>
#include <QtTest>

// A stand-in model with one property of every kind the real models use, and
// one derived value, so the calc contract is tested apart from any model.
class Probe : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("Dates elements", "QDate")
    Q_CLASSINFO("Texts elements", "QString")

public:
    enum Kind : int { FIRST = 0, SECOND = 1 };
    Q_ENUM(Kind)

private:
    QM_PROPERTY(bool, Flag)
    QM_PROPERTY(int, Count)
    QM_PROPERTY(float, Single)
    QM_PROPERTY(double, Double)
    QM_PROPERTY(QString, Text)
    QM_PROPERTY(QDate, Day)
    QM_PROPERTY(Kind, KindCombo)
    QM_PROPERTY(QVariantList, Dates)
    QM_PROPERTY(QList<int>, Ints)
    QM_PROPERTY(QList<qreal>, Reals)
    QM_PROPERTY(QVariantList, Texts)
    QM_PROPERTY(QVariantList, Undeclared)
    QM_PROPERTY(double, Twice)
    QM_CONSTANT(int, Constant)

public:
    static int created;
    Probe()
    {
        ++created;
        m_Constant = 4;
        connect(this, &Probe::DoubleChanged, this, [this](double v) { SetTwice(2 * v); });
    }
};
int Probe::created = 0;

class TestCalc : public QObject
{
    Q_OBJECT

    std::vector<CalcObject> objects{
        {"probe", &Probe::staticMetaObject, [] { return std::unique_ptr<QObject>(new Probe); }}};

    struct Run
    {
        int status;
        QString out;
        QString err;
    };

    Run calc(const QStringList &args)
    {
        QByteArray out, err;
        const int status = runCalc(objects, args, &out, &err);
        return {status, QString::fromUtf8(out), QString::fromUtf8(err)};
    }

private slots:
    void valuesAreWrittenAndPrinted_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("printed");
        QTest::newRow("float shortest") << "Single=0.1" << "\"Single\": 0.1,";
        QTest::newRow("float exact") << "Single=16777217" << "\"Single\": 16777216,";
        QTest::newRow("float whole") << "Single=480" << "\"Single\": 480,";
        QTest::newRow("float tiny") << "Single=1e-30" << "\"Single\": 1e-30,";
        QTest::newRow("double round trip") << "Double=0.30000000000000004" << "\"Double\": 0.30000000000000004,";
        QTest::newRow("nan") << "Double=nan" << "\"Double\": \"nan\",";
        QTest::newRow("inf") << "Single=inf" << "\"Single\": \"inf\",";
        QTest::newRow("-inf") << "Double=-inf" << "\"Double\": \"-inf\",";
        QTest::newRow("negative int") << "Count=-3" << "\"Count\": -3,";
        QTest::newRow("bool") << "Flag=true" << "\"Flag\": true,";
        QTest::newRow("enum by name") << "KindCombo=SECOND" << "\"KindCombo\": 1,";
        QTest::newRow("enum by number") << "KindCombo=1" << "\"KindCombo\": 1,";
        QTest::newRow("enum out of range") << "KindCombo=7" << "\"KindCombo\": 7,";
        QTest::newRow("date") << "Day=2026-01-05" << "\"Day\": \"2026-01-05\",";
        QTest::newRow("text escaped") << "Text=a\"b\\c" << "\"Text\": \"a\\\"b\\\\c\",";
        QTest::newRow("date list") << "Dates=[2026-01-05,2026-01-06]" << "\"Dates\": [\"2026-01-05\",\"2026-01-06\"],";
        QTest::newRow("int list") << "Ints=5,4,3" << "\"Ints\": [5,4,3],";
        QTest::newRow("empty list") << "Ints=[]" << "\"Ints\": [],";
        QTest::newRow("real list") << "Reals=[1.5,nan]" << "\"Reals\": [1.5,\"nan\"],";
        QTest::newRow("declared text list") << "Texts=[a,\"b\"]" << "\"Texts\": [\"a\",\"b\"],";
    }
    void valuesAreWrittenAndPrinted()
    {
        QFETCH(QString, write);
        QFETCH(QString, printed);
        const Run r = calc({QStringLiteral("probe"), write});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QString());
        QVERIFY2(r.out.contains(printed), qPrintable(r.out));
    }

    void outputIsOneJsonObjectOfOwnProperties()
    {
        const Run r = calc({QStringLiteral("probe")});
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QStringList keys = doc.object().keys();
        QVERIFY(keys.contains(QStringLiteral("Constant")));
        QVERIFY(!keys.contains(QStringLiteral("objectName")));
        QCOMPARE(doc.object().value(QStringLiteral("Day")), QJsonValue(QJsonValue::Null));
    }

    void writesRunInOrderThroughTheSetters()
    {
        const QStringList get{QStringLiteral("--get"), QStringLiteral("Twice")};
        QCOMPARE(calc(QStringList{"probe", "Double=3"} + get).out, QStringLiteral("{\n  \"Twice\": 6\n}\n"));
        QCOMPARE(calc(QStringList{"probe", "Double=3", "Twice=1"} + get).out, QStringLiteral("{\n  \"Twice\": 1\n}\n"));
        QCOMPARE(calc(QStringList{"probe", "Twice=1", "Double=3"} + get).out, QStringLiteral("{\n  \"Twice\": 6\n}\n"));
    }

    void getSelectsAndOrders()
    {
        const Run r = calc({QStringLiteral("probe"), QStringLiteral("--get=Count,Flag")});
        QCOMPARE(r.out, QStringLiteral("{\n  \"Count\": 0,\n  \"Flag\": false\n}\n"));
    }

    void listNamesTheObjects()
    {
        QCOMPARE(calc({QStringLiteral("--list")}).out, QStringLiteral("probe\n"));
    }

    void badArgumentsApplyNothing_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("no arguments") << QStringList{} << "usage: quillometry-calc";
        QTest::newRow("list with more") << QStringList{"--list", "probe"} << "usage: quillometry-calc";
        QTest::newRow("unknown object") << QStringList{"nothing"} << "unknown object 'nothing'";
        QTest::newRow("unknown property") << QStringList{"probe", "Missing=1"} << "probe has no property 'Missing'";
        QTest::newRow("base-class property") << QStringList{"probe", "objectName=x"} << "has no property 'objectName'";
        QTest::newRow("no equals") << QStringList{"probe", "Count"} << "'Count' is not Property=value";
        QTest::newRow("no name") << QStringList{"probe", "=3"} << "'=3' is not Property=value";
        QTest::newRow("read-only") << QStringList{"probe", "Constant=1"} << "Constant is read-only";
        QTest::newRow("not an integer") << QStringList{"probe", "Count=1.5"} << "Count=1.5 is not an integer";
        QTest::newRow("int overflow") << QStringList{"probe", "Count=99999999999"} << "is not an integer";
        QTest::newRow("not a bool") << QStringList{"probe", "Flag=yes"} << "Flag=yes is not true or false";
        QTest::newRow("not a number") << QStringList{"probe", "Double=abc"} << "Double=abc is not a number";
        QTest::newRow("unknown enumerator") << QStringList{"probe", "KindCombo=THIRD"} << "is not an enumerator";
        QTest::newRow("impossible date") << QStringList{"probe", "Day=2026-02-30"} << "is not a date";
        QTest::newRow("bad list item") << QStringList{"probe", "Ints=1,x"} << "is not a list of integers";
        QTest::newRow("bad date item") << QStringList{"probe", "Dates=2026-01-05,soon"} << "is not a list of dates";
        // A list that does not declare what it holds is not guessed at.
        QTest::newRow("undeclared list") << QStringList{"probe", "Undeclared=2026-01-05"}
                                         << "Undeclared cannot be written from the command line";
        QTest::newRow("get without list") << QStringList{"probe", "--get"} << "--get needs a list";
        QTest::newRow("get unknown") << QStringList{"probe", "--get", "Count,Nope"} << "has no property 'Nope'";
        QTest::newRow("line break in value") << QStringList{"probe", "Count=abc\ndef"} << "Count=abc\\ndef is not";
        QTest::newRow("controls in name") << QStringList{"probe", "Co\r\tunt\u0085\u2028=1"}
                                           << "no property 'Co\\r\\tunt\\u0085\\u2028'";
        QTest::newRow("line break in object") << QStringList{"a\nb"} << "unknown object 'a\\nb'";
        QTest::newRow("bad after good") << QStringList{"probe", "Count=2", "Flag=2"} << "Flag=2 is not true or false";
    }
    void badArgumentsApplyNothing()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        Probe::created = 0;
        const Run r = calc(args);
        QCOMPARE(r.status, 2);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
        QCOMPARE(Probe::created, 0);
    }
};

QTEST_GUILESS_MAIN(TestCalc)
#include "tst_calc.moc"
