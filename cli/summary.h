// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

// The cohort summary of a BEIR batch (--summary FILE): per group (the values of
// a column the user names) and in total, the persons, the expected number of
// excess cancer cases (the sum of the persons' lifetime attributable risks) of
// each site and of all sites, and with the Monte Carlo its interval from the
// per-sample sums over the persons:
//  - "shared": one draw of the risk coefficients and the DDREF per sample for
//    every person (the coefficients are the same for all, the doses each
//    person's own), the correlation a cohort's interval needs;
//  - "independent": each person's own draws (the persons' rows), the opposite
//    assumption, shown so the difference shows.
// With a realisation column (dose-uncertainty studies), each person's several
// dose realisations: the figures are the means over the realisations and the
// spread over them is given as well.
//
// Every sum is exact (fixed point with 2^-64 of a case per 100,000 persons, in
// 128-bit integers), so it does not depend on the order of the persons, the
// threads or the shards: a merged summary is the single process's to the bit.

namespace summary {

using Fixed = __int128;

constexpr int kRows = 15; // the 13 sites, "All solid cancers (sum of sites)", "All cancers (sum of sites)"

struct Realisation
{
    long long cases = 0;
    std::array<Fixed, kRows> point{};
};

struct Sums
{
    long long cases = 0;
    std::array<long long, kRows> naPoint{}; // persons whose figure of a site is n/a
    std::array<Fixed, kRows> point{};
    // The Monte Carlo: its samples and level (-1 until a person has one; 0 when
    // persons differ), the persons without it, the per-sample sums.
    int samples = -1, level = -1;
    long long noMonteCarlo = 0;
    std::vector<Fixed> shared, independent; // samples x kRows
    std::map<QString, Realisation> realisations;

    void add(const Sums &other);
};

class Collector
{
public:
    Collector(QString groupColumn, bool realisations);

    // One computed case (a Beir object after its writes) of input row `row`, from
    // any thread. A case without a Person (a plain row) is its own person, row N.
    void add(const QObject &instance, const QString &group, const QString &realisation, int row);
    // A case that failed: counted as not in the summary.
    void notCounted();

    // The sums so far, as a shard carries them, and a shard's added back.
    QByteArray partial() const;
    bool addPartial(const QByteArray &text, QString *problem);

    // The summary file.
    QByteArray csv() const;

private:
    std::map<QString, Sums> merged() const;

    QString m_groupColumn;
    bool m_realisations;
    struct Stripe
    {
        std::mutex mutex;
        std::map<QString, Sums> groups;
        long long notCounted = 0;
    };
    std::vector<std::unique_ptr<Stripe>> m_stripes;
    std::map<QString, Sums> m_added; // from shards
    long long m_addedNotCounted = 0;
};

} // namespace summary
