// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/units.h"
#include "core/utils.h"

#include <QtTest>

#include <limits>

#include <cmath>

// Number formatting, array extremes and device-independent sizes.
class TestUtils : public QObject
{
    Q_OBJECT

private slots:
    void setPrecision_data()
    {
        QTest::addColumn<float>("input");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("expected");
        QTest::newRow("k=0") << 1234.6f << 100 << 3 << "1235";
        QTest::newRow("1000") << 1000.0f << 100 << 3 << "1000";
        QTest::newRow("just below 10d") << 999.9f << 100 << 3 << "999.9";
        QTest::newRow("k=1") << 150.0f << 100 << 3 << "150.0";
        QTest::newRow("k=2") << 12.34f << 100 << 3 << "12.34";
        QTest::newRow("k=3") << 1.2345f << 100 << 3 << "1.235";
        QTest::newRow("capped") << 0.001234f << 100 << 3 << "0.001";
        QTest::newRow("zero") << 0.0f << 100 << 3 << "0.000";
        QTest::newRow("negative") << -5.0f << 100 << 3 << "-5.000";
        QTest::newRow("d=0") << 3.7f << 0 << 3 << "4";
        QTest::newRow("d=100000 below 10") << 9.99f << 100000 << 6 << "9.990000";
        QTest::newRow("d=100000 at 1e6") << 1000000.0f << 100000 << 6 << "1000000";
        // The float is compared as it is, not as the decimal it was typed as:
        // 0.01f lies just below 100 / 10^4, 0.1f just above 100 / 10^3.
        QTest::newRow("0.01f below its threshold") << 0.01f << 100 << 12 << "0.010000";
        QTest::newRow("0.1f above its threshold") << 0.1f << 100 << 12 << "0.1000";
        QTest::newRow("k=12") << 1e-12f << 100 << 20 << "0.000000000001";
        // A missing figure reads "n/a" wherever a viewer shows it.
        QTest::newRow("nan") << std::nanf("") << 100 << 3 << "n/a";
        QTest::newRow("inf") << std::numeric_limits<float>::infinity() << 100 << 3 << "n/a";
    }
    void setPrecision()
    {
        QFETCH(float, input);
        QFETCH(int, from);
        QFETCH(int, maximum);
        QFETCH(QString, expected);
        QCOMPARE(Utils::setPrecision(input, from, maximum), expected);
    }

    void setPrecisionDefaults()
    {
        QCOMPARE(Utils::setPrecision(12.3456f), QStringLiteral("12.35"));
        QCOMPARE(Utils::setPrecision(0.0123456f, 100), QStringLiteral("0.012"));
    }

    void arrayExtremes()
    {
        // Single precision on return.
        QCOMPARE(Utils::getMaxItemOfArray({0.1, 0.05}), 0.1f);
        QCOMPARE(Utils::getMinItemOfArray({3, -2, 7}), -2.0f);
        // The first extreme wins: -0.0 equals 0.0, so the sign shows which one was kept.
        QVERIFY(!std::signbit(Utils::getMaxItemOfArray({0.0, -0.0})));
        QVERIFY(std::signbit(Utils::getMinItemOfArray({-0.0, 0.0})));
        QVERIFY(std::isnan(Utils::getMaxItemOfArray({})));
    }

    void aboutTexts()
    {
        Utils utils;
        // This build's day: a real date, not in the future, and the day this
        // test was linked or the one before (a build may run across midnight).
        const QDate built = QDate::fromString(utils.getBuildDate(), Qt::ISODate);
        QVERIFY2(built.isValid(), qPrintable(utils.getBuildDate()));
        QVERIFY(built <= QDateTime::currentDateTimeUtc().date());
        if (qEnvironmentVariableIsEmpty("SOURCE_DATE_EPOCH")) {
            const QDate linked = QFileInfo(QCoreApplication::applicationFilePath()).lastModified().toUTC().date();
            QVERIFY2(built >= linked.addDays(-1), qPrintable(utils.getBuildDate()));
        }
        QVERIFY(utils.getEmail().contains(QLatin1Char('@')));
        QVERIFY(utils.getWebsite().startsWith(QLatin1String("https://")));
        QVERIFY(!utils.getAuthor().isEmpty());
    }

    void dpOnASmallScreen()
    {
        // The offscreen platform's screen (about 100 dpi at ratio 1) is below 0.9,
        // which the first size raises to 0.9 for good.
        Units units;
        QVERIFY(units.IsDesktop());
        QVERIFY(units.Ratio() > 0 && units.Ratio() < 0.9);
        QCOMPARE(units.dp(56), 50);
        QCOMPARE(units.Ratio(), 0.9);
        QCOMPARE(units.dp(1), 1);
        QCOMPARE(units.dp(0), 1);
        QCOMPARE(units.dp(-5), 1);
        QCOMPARE(units.dp(1008), 907);
    }
};

QTEST_MAIN(TestUtils)
#include "tst_utils.moc"
