// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/nomograms/vizocondsurvneck.h"
#include "models/nomograms/vizocondsurvrectum.h"
#include "models/nomograms/vizopostrtnscl.h"
#include "models/nomograms/vizothyroid.h"

#include <QtTest>

#include <vector>

namespace {

// Copies the table into a vector because the arrays differ in length, 122 entries for survival and
// 241 for the hazard. Any name not matched above the last return yields the thyroid hazard, so a
// further table needs its own branch before it.
std::vector<float> tableOf(const QString &name)
{
    if (name == QLatin1String("neck"))
        return {VizoCondSurvNeck::kBaselineSurvival.begin(), VizoCondSurvNeck::kBaselineSurvival.end()};
    if (name == QLatin1String("rectum"))
        return {VizoCondSurvRectum::kBaselineSurvival.begin(), VizoCondSurvRectum::kBaselineSurvival.end()};
    if (name == QLatin1String("lung"))
        return {VizoPostRtNscl::kBaselineSurvival.begin(), VizoPostRtNscl::kBaselineSurvival.end()};
    return {VizoSpecMortThyroid::kBaselineHazard.begin(), VizoSpecMortThyroid::kBaselineHazard.end()};
}

} // namespace

// The baseline tables as published: the sum of every row of ten months (so
// a slipped digit shows), a few entries, and their shape.
class TestVizoTables : public QObject
{
    Q_OBJECT

private slots:
    // A survival table gives twelve full rows and a short one with months 120 and 121. As the
    // entry at 121 is the closing zero, the thirteenth sum is simply the value at month 120, for
    // example 0.91876 for neck.
    void rowSums_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QList<double>>("sums");
        QTest::newRow("neck") << QStringLiteral("neck")
                              << QList<double>{9.9460912942886353, 9.8143115043640137, 9.7112863063812256,
                                               9.6354489922523499, 9.5742131471633911, 9.5189084410667419,
                                               9.4659419059753418, 9.4170973896980286, 9.3660289645195007,
                                               9.3148040771484375, 9.2675358057022095, 9.2169346809387207,
                                               0.91876006126403809};
        QTest::newRow("rectum") << QStringLiteral("rectum")
                                << QList<double>{9.8550769090652466, 9.6238676309585571, 9.3920773863792419,
                                                 9.1708844304084778, 8.964544951915741,  8.7648550868034363,
                                                 8.5909919738769531, 8.42816162109375,   8.277835488319397,
                                                 8.1358659267425537, 7.9898427724838257, 7.8394155502319336,
                                                 0.77687495946884155};
        QTest::newRow("lung") << QStringLiteral("lung")
                              << QList<double>{9.9666373133659363, 9.8741153478622437, 9.7791818976402283,
                                               9.6922895908355713, 9.6143587231636047, 9.5428147912025452,
                                               9.4743257164955139, 9.4074472784996033, 9.3422166109085083,
                                               9.2759513854980469, 9.2083555459976196, 9.140062689781189,
                                               0.91049385070800781};
        // 241 entries make 24 full rows and one single value. The hazard is constant from month
        // 219, so the rows from 220 and from 230 have the same sum, ten times the last entry.
        QTest::newRow("thyroid")
            << QStringLiteral("thyroid")
            << QList<double>{0.00070070326910354197, 0.0021386143780546263, 0.0029800714110024273,
                             0.0037629489961545914,  0.0043982415227219462, 0.0050576477078720927,
                             0.0056204752763733268,  0.0063608436030335724, 0.0071571237640455365,
                             0.0077992917504161596,  0.0085318480851128697, 0.0090597520465962589,
                             0.00957345066126436,    0.0099870703998021781, 0.010498081799596548,
                             0.011043448816053569,   0.011634286725893617,  0.012019660673104227,
                             0.012602623086422682,   0.012768086511641741,  0.012850394705310464,
                             0.012961291708052158,   0.013305461034178734,  0.013305461034178734,
                             0.0013305461034178734};
    }

    void rowSums()
    {
        QFETCH(QString, table);
        QFETCH(QList<double>, sums);
        const std::vector<float> values = tableOf(table);
        // Fixing the length makes the sums cover the whole table: 13 rows reach past 122 entries
        // and 25 rows past 241. An entry added at the end would otherwise go unnoticed if it were
        // zero.
        QCOMPARE(int(values.size()), table == QLatin1String("thyroid") ? 241 : 122);
        for (int row = 0; row < sums.size(); ++row) {
            // Summed in double so that hardly any rounding hides a change. One float step in an
            // entry near 0.95 moves the sum by about 6e-8, far more than the tolerance of QCOMPARE
            // for doubles, roughly one part in 10^12. Entries swapped within a row leave the sum
            // alone; the tests of rise and fall below see those.
            double sum = 0;
            // The upper bound is cut at the table's length for the last, short row: row 12 of a
            // survival table runs from 120 to 121.
            for (int i = row * 10; i < std::min<int>(row * 10 + 10, int(values.size())); ++i)
                sum += double(values[size_t(i)]);
            QCOMPARE(sum, sums.at(row));
        }
    }

    // Single entries tie the index to the month, which a row sum cannot do. Months 218 and 219 of
    // the thyroid table lie on either side of the start of the plateau.
    void entries_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("month");
        QTest::addColumn<float>("value");
        QTest::newRow("neck 12") << QStringLiteral("neck") << 12 << 0.98444897f;
        QTest::newRow("neck 72") << QStringLiteral("neck") << 72 << 0.94295174f;
        QTest::newRow("neck 120") << QStringLiteral("neck") << 120 << 0.91876006f;
        QTest::newRow("rectum 12") << QStringLiteral("rectum") << 12 << 0.96795523f;
        QTest::newRow("rectum 72") << QStringLiteral("rectum") << 72 << 0.8467583f;
        QTest::newRow("rectum 120") << QStringLiteral("rectum") << 120 << 0.77687496f;
        QTest::newRow("lung 60") << QStringLiteral("lung") << 60 << 0.95049256f;
        QTest::newRow("lung 119") << QStringLiteral("lung") << 119 << 0.91117936f;
        QTest::newRow("thyroid 60") << QStringLiteral("thyroid") << 60 << 0.0005353416f;
        QTest::newRow("thyroid 218") << QStringLiteral("thyroid") << 218 << 0.0013068363f;
        QTest::newRow("thyroid 219") << QStringLiteral("thyroid") << 219 << 0.0013305461f;
    }

    void entries()
    {
        QFETCH(QString, table);
        QFETCH(int, month);
        QFETCH(float, value);
        // The bounds-checked at() throws for a month outside the table instead of reading past its
        // end.
        QCOMPARE(tableOf(table).at(size_t(month)), value);
    }

    void survivalTablesFallFromOneToTheClosingZero_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("neck") << QStringLiteral("neck");
        QTest::newRow("rectum") << QStringLiteral("rectum");
        QTest::newRow("lung") << QStringLiteral("lung");
    }

    void survivalTablesFallFromOneToTheClosingZero()
    {
        QFETCH(QString, table);
        const std::vector<float> s = tableOf(table);
        QCOMPARE(s.front(), 1.0f);
        QCOMPARE(s.back(), 0.0f);
        // Stops before the closing zero, so it covers months 1 to 120. Neighbours may be equal but
        // never rise. As these entries stay above one half, survival at a hazard ratio of 1 drops
        // below it at month 121 at the earliest, which is why such a median ends at 120.
        for (size_t i = 1; i + 1 < s.size(); ++i)
            QVERIFY2(s[i] <= s[i - 1] && s[i] > 0.5f, qPrintable(QString::number(i)));
    }

    void hazardRisesToItsPlateau()
    {
        const std::vector<float> h = tableOf(QStringLiteral("thyroid"));
        // Months 0 and 1 carry no hazard, so mortality there is 0 whatever the risk factors.
        QCOMPARE(h[0], 0.0f);
        QCOMPARE(h[1], 0.0f);
        for (size_t i = 1; i < h.size(); ++i)
            QVERIFY(h[i] >= h[i - 1]);
        // The plateau has 22 entries, months 219 to 240. Horizons of 19 and 20 years both fall on
        // it and give the same mortality.
        for (size_t i = 219; i < h.size(); ++i)
            QCOMPARE(h[i], 0.0013305461f);
    }
};

QTEST_GUILESS_MAIN(TestVizoTables)
#include "tst_vizotables.moc"
