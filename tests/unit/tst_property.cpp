#include "core/property.h"

#include <QDate>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>

class Probe : public QObject
{
    Q_OBJECT
    QM_PROPERTY(double, Value)
    QM_PROPERTY(QList<qreal>, Series)
    QM_PROPERTY(QDate, Day)
    QM_CONSTANT(int, Fixed)

public:
    Probe() { m_Fixed = 7; }
};

// The store-if-different rule every model property follows.
class TestProperty : public QObject
{
    Q_OBJECT

private slots:
    void storesOnlyWhenDifferent()
    {
        Probe probe;
        QSignalSpy spy(&probe, &Probe::ValueChanged);
        QVERIFY(probe.SetValue(2.5));
        QVERIFY(!probe.SetValue(2.5));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toDouble(), 2.5);
        QCOMPARE(probe.Value(), 2.5);
    }

    void nanAlwaysCountsAsAChange()
    {
        Probe probe;
        QSignalSpy spy(&probe, &Probe::ValueChanged);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QVERIFY(probe.SetValue(nan));
        QVERIFY(probe.SetValue(nan));
        QCOMPARE(spy.count(), 2);
        QVERIFY(std::isnan(probe.Value()));
    }

    void listsCompareByLengthAndElement()
    {
        Probe probe;
        QSignalSpy spy(&probe, &Probe::SeriesChanged);
        QVERIFY(probe.SetSeries({1, 2}));
        QVERIFY(!probe.SetSeries({1, 2}));
        QVERIFY(probe.SetSeries({1, 2, 3}));
        QVERIFY(probe.SetSeries({1, 2, 4}));
        QCOMPARE(spy.count(), 3);
    }

    void propertySystemUsesTheSetter()
    {
        Probe probe;
        QSignalSpy spy(&probe, &Probe::DayChanged);
        QVERIFY(probe.setProperty("Day", QDate(2026, 1, 5)));
        QCOMPARE(spy.count(), 1);
        const QMetaProperty fixed = probe.metaObject()->property(probe.metaObject()->indexOfProperty("Fixed"));
        QVERIFY(fixed.isConstant());
        QVERIFY(!fixed.isWritable());
        QCOMPARE(probe.property("Fixed").toInt(), 7);
    }
};

QTEST_GUILESS_MAIN(TestProperty)
#include "tst_property.moc"
