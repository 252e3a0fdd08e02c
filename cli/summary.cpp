// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/summary.h"

#include "cli/csv.h"
#include "models/beir/beir.h"
#include "models/beir/history.h"
#include "models/beir/sourcemodel.h"
#include "models/beir/uncertainty.h"

#include <QList>
#include <QLocale>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <cmath>

namespace summary {

namespace {

// Multiplying or dividing by a power of two only changes a double's exponent, so the scaling adds
// no rounding of its own.
constexpr double kScale = 18446744073709551616.0; // 2^64

// A figure per 100,000 in fixed point: exact to 2^-64, so sums of any order agree.
Fixed toFixed(double value)
{
    // The conversion drops whatever lies below 2^-64; 0.5, for instance, becomes 2^63 =
    // 9223372036854775808. Converting a NaN or an infinity to an integer is undefined, so rowsOf
    // checks for a finite value before it calls this.
    return Fixed(value * kScale);
}

double toDouble(Fixed value)
{
    // A sum wider than a double's 53 bits is rounded here, so this belongs at the end, after all
    // the adding has been done on integers.
    return double(value) / kScale;
}

// Decimal text of a 128-bit sum for the partial sums, built digit by digit from the low end.
// fixedFrom reads it back to the same integer, so sums that travel through a shard file lose
// nothing.
QByteArray fixedText(Fixed value)
{
    const bool negative = value < 0;
    // Negating the lowest value directly would overflow, so it is moved one towards zero, negated,
    // and the one is added back unsigned: -5 gives -4, then 4, then 5.
    unsigned __int128 magnitude = negative ? (unsigned __int128)(-(value + 1)) + 1 : (unsigned __int128)value;
    QByteArray digits;
    // The body runs once before the test, so zero is written as "0" and not as an empty text.
    do {
        digits.prepend(char('0' + int(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude > 0);
    return negative ? '-' + digits : digits;
}

// The reverse of fixedText. On false, `value` keeps what it held, because it is assigned only
// after every character has been accepted.
bool fixedFrom(const QByteArray &text, Fixed *value)
{
    if (text.isEmpty() || text.size() > 41)
        return false;
    const bool negative = text.startsWith('-');
    unsigned __int128 magnitude = 0;
    for (int i = negative ? 1 : 0; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        magnitude = magnitude * 10 + unsigned(text[i] - '0');
    }
    *value = negative ? -Fixed(magnitude) : Fixed(magnitude);
    return true;
}

// Row order shared with rowsOf: the sites first, then the solid cancers (kRows - 2), then all
// cancers (kRows - 1). A change to one must be made in the other.
QString rowName(int row)
{
    if (row < beir::kSites)
        return QString::fromUtf8(beir::sourceRow(row).name);
    return row == beir::kSites ? QStringLiteral("All solid cancers (sum of sites)")
                               : QStringLiteral("All cancers (sum of sites)");
}

// The 15 figures of one case from its 13 sites' values (per 100,000), the sex's
// sites only; `na` marks a site of the sex whose figure is not a number.
void rowsOf(const double *sites, const std::array<bool, beir::kSites> &counted, std::array<Fixed, kRows> *out,
            std::array<bool, kRows> *na)
{
    // Sites that are not counted for the sex keep this 0 and are never marked n/a.
    out->fill(0);
    if (na)
        na->fill(false);
    for (int s = 0; s < beir::kSites; ++s) {
        if (!counted[size_t(s)])
            continue;
        const bool finite = std::isfinite(sites[s]);
        // A figure that is not a number adds 0, which keeps the integer sums usable; the fact that
        // it was missing travels only through `na`.
        const Fixed f = finite ? toFixed(sites[s]) : 0;
        (*out)[size_t(s)] = f;
        // Both totals take only sites in this range. A counted site outside it still gets its own
        // row but enters neither sum.
        const bool inSum = s >= BeirEnum::STOMACH && s <= BeirEnum::LEUKEMIA;
        if (inSum) {
            (*out)[kRows - 1] += f;
            if (beir::solidSite(s))
                (*out)[kRows - 2] += f;
        }
        if (na && !finite) {
            (*na)[size_t(s)] = true;
            // One missing site makes the totals it belongs to n/a as well, since they would
            // otherwise be too low without a sign of it.
            if (inSum) {
                (*na)[kRows - 1] = true;
                if (beir::solidSite(s))
                    (*na)[kRows - 2] = true;
            }
        }
    }
}

// The shortest digits that read back to the same double, independent of the system's locale; NaN
// and infinities become "n/a".
QString number(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("n/a");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace

// Joins two sets of sums, from stripes, shards or groups. `samples` has three states: negative
// while no case had a Monte Carlo, 0 once cases with different sample counts or levels met, and
// positive when `shared` and `independent` hold samples * kRows values.
void Sums::add(const Sums &other)
{
    cases += other.cases;
    for (int r = 0; r < kRows; ++r) {
        naPoint[size_t(r)] += other.naPoint[size_t(r)];
        point[size_t(r)] += other.point[size_t(r)];
    }
    noMonteCarlo += other.noMonteCarlo;
    if (other.samples >= 0) {
        // The first side with a Monte Carlo sets the sample count and level that later ones must
        // match.
        if (samples < 0) {
            samples = other.samples;
            level = other.level;
            shared = other.shared;
            independent = other.independent;
        } else if (samples != other.samples || level != other.level) {
            // The 0 is lasting: after 1000 and 500 samples have met, another set of 1000 differs
            // from 0 and lands here again, so the result does not depend on the order of merging.
            samples = 0;
            shared.clear();
            independent.clear();
        } else if (samples > 0) {
            // Sample k is added to sample k, row by row. The percentiles are later taken over
            // these per-sample totals, so the positions must stay aligned.
            for (size_t i = 0; i < shared.size(); ++i) {
                shared[i] += other.shared[i];
                independent[i] += other.independent[i];
            }
        }
    }
    for (const auto &[name, r] : other.realisations) {
        // Matched by name, so a realisation whose cases were spread over several stripes or shards
        // becomes one again.
        Realisation &mine = realisations[name];
        mine.cases += r.cases;
        for (int i = 0; i < kRows; ++i)
            mine.point[size_t(i)] += r.point[size_t(i)];
    }
}

Collector::Collector(QString groupColumn, bool realisations)
    : m_groupColumn(std::move(groupColumn)), m_realisations(realisations)
{
    // A std::mutex can be neither copied nor moved, so the stripes, which hold one each, live
    // behind pointers.
    for (int i = 0; i < 16; ++i)
        m_stripes.push_back(std::make_unique<Stripe>());
}

namespace {

// Each worker thread adds into its own stripe, so the threads seldom wait.
size_t stripeOfThread()
{
    // Each thread takes the next number on its first call and keeps it. Callers reduce it modulo
    // the number of stripes, so threads 0 and 16 share stripe 0, which is why the stripe's lock is
    // still needed.
    static std::atomic<size_t> next{0};
    thread_local const size_t mine = next++;
    return mine;
}

} // namespace

// Adds one computed case to its group. The point figures and both sets of samples are prepared in
// local variables first, and the stripe is locked only for the additions at the end.
void Collector::add(const QObject &instance, const QString &group, const QString &realisation, int row)
{
    const Beir *model = qobject_cast<const Beir *>(&instance);
    if (!model)
        return;
    const QList<qreal> lars = instance.property("SiteLars").value<QList<qreal>>();
    const beir::Person person = model->person();
    std::array<bool, beir::kSites> counted{};
    std::array<double, beir::kSites> sites{};
    for (int s = 0; s < beir::kSites; ++s) {
        counted[size_t(s)] = beir::siteOfSex(s, person.sex);
        // A site beyond the end of the list becomes NaN and so shows as n/a, not as a risk of
        // zero.
        sites[size_t(s)] = s < lars.size() ? lars.at(s) : std::nan("");
    }
    std::array<Fixed, kRows> point;
    std::array<bool, kRows> na;
    rowsOf(sites.data(), counted, &point, &na);

    // The person's own samples, and the same plan drawn with the cohort's
    // shared coefficients (outside any lock: this is the work).
    const std::vector<float> *ownSamples = &model->historySiteSamples();
    // Declared outside the block below because `ownSamples` may come to point at it.
    std::vector<float> redrawn;
    std::vector<Fixed> shared, independent;
    // Stays -1 when the case has no samples, which is what the noMonteCarlo count further down
    // tests.
    int samples = -1;
    if (!ownSamples->empty()) {
        beir::HistoryPlan plan = model->historyPlanUsed();
        // Rows without a person id all draw the one stream of the id "": for the
        // independent-persons sums each such row draws its own, by its row.
        if (instance.property("Person").toString().isEmpty()) {
            // Only the copy gets the row's stream; `plan` keeps its original person for the draw
            // with shared coefficients. The stream is named after the row, for example "row 7", so
            // it does not depend on which thread handles the case.
            beir::HistoryPlan own = plan;
            own.person = beir::personStream(QStringLiteral("row %1").arg(row));
            redrawn = beir::drawHistorySites(own, nullptr, 1);
            ownSamples = &redrawn;
        }
        const std::vector<float> &own = *ownSamples;
        // Set only after `own` was copied and drawn, so the independent samples do not use the
        // shared coefficients.
        plan.sharedCoefficients = true;
        const std::vector<float> drawn = beir::drawHistorySites(plan, nullptr, 1);
        // The samples lie one after another, kSites values each: with 13 sites, 13000 floats are
        // 1000 samples.
        samples = int(ownSamples->size() / beir::kSites);
        shared.resize(size_t(samples) * kRows);
        independent.resize(size_t(samples) * kRows);
        std::array<double, beir::kSites> values;
        std::array<Fixed, kRows> fixed;
        // Each sample's sites are reduced to the same rows as the point figures, so the totals are
        // formed within a sample and not from the sites' percentiles.
        for (int k = 0; k < samples; ++k) {
            for (int s = 0; s < beir::kSites; ++s)
                values[size_t(s)] = double(drawn[size_t(k) * beir::kSites + size_t(s)]);
            rowsOf(values.data(), plan.counted, &fixed, nullptr);
            std::copy(fixed.begin(), fixed.end(), shared.begin() + k * kRows);
            for (int s = 0; s < beir::kSites; ++s)
                values[size_t(s)] = double(own[size_t(k) * beir::kSites + size_t(s)]);
            rowsOf(values.data(), plan.counted, &fixed, nullptr);
            std::copy(fixed.begin(), fixed.end(), independent.begin() + k * kRows);
        }
    }
    const int level = instance.property("UncertaintyLevel").toInt();

    Stripe &stripe = *m_stripes[stripeOfThread() % m_stripes.size()];
    const std::lock_guard<std::mutex> lock(stripe.mutex);
    Sums &sums = stripe.groups[group];
    ++sums.cases;
    for (int r = 0; r < kRows; ++r) {
        sums.point[size_t(r)] += point[size_t(r)];
        sums.naPoint[size_t(r)] += na[size_t(r)] ? 1 : 0;
    }
    // The same three states as in Sums::add, applied to a single case. The vectors can be moved
    // because only the last branch reads them again, and it excludes this one.
    if (samples < 0) {
        ++sums.noMonteCarlo;
    } else if (sums.samples < 0) {
        sums.samples = samples;
        sums.level = level;
        sums.shared = std::move(shared);
        sums.independent = std::move(independent);
    } else if (sums.samples != samples || sums.level != level) {
        sums.samples = 0;
        sums.shared.clear();
        sums.independent.clear();
    } else if (sums.samples > 0) {
        for (size_t i = 0; i < shared.size(); ++i) {
            sums.shared[i] += shared[i];
            sums.independent[i] += independent[i];
        }
    }
    if (m_realisations) {
        Realisation &r = sums.realisations[realisation];
        ++r.cases;
        for (int i = 0; i < kRows; ++i)
            r.point[size_t(i)] += point[size_t(i)];
    }
}

// Such a case has no group; it goes into one count, which partial() and csv() gather from the
// stripes.
void Collector::notCounted()
{
    Stripe &stripe = *m_stripes[stripeOfThread() % m_stripes.size()];
    const std::lock_guard<std::mutex> lock(stripe.mutex);
    ++stripe.notCounted;
}

// The sums taken from shards plus those of this process. The stripes are locked one after another,
// not together, so the result covers every case only when the workers have finished adding.
std::map<QString, Sums> Collector::merged() const
{
    std::map<QString, Sums> groups = m_added;
    for (const auto &stripe : m_stripes) {
        const std::lock_guard<std::mutex> lock(stripe->mutex);
        for (const auto &[name, sums] : stripe->groups)
            groups[name].add(sums);
    }
    return groups;
}

// One line per item:
//   notcounted N
//   group <field> cases <n> samples <s> level <l> nomc <n>
//   point <15 fixed> / na <15 counts> / shared <k> <15 fixed> / independent ... / realisation <field> <cases> <15 fixed>
QByteArray Collector::partial() const
{
    // Starts from the count read from other partials, so a collector that has merged shards can
    // itself be written out again.
    long long notCounted = m_addedNotCounted;
    for (const auto &stripe : m_stripes) {
        const std::lock_guard<std::mutex> lock(stripe->mutex);
        notCounted += stripe->notCounted;
    }
    QByteArray text = "notcounted " + QByteArray::number(notCounted) + '\n';
    const auto list = [](const Fixed *values) {
        QByteArray line;
        for (int i = 0; i < kRows; ++i)
            line += ' ' + fixedText(values[i]);
        return line;
    };
    // The map is sorted by name, so equal sums give the same text whatever order the threads
    // worked in.
    for (const auto &[name, s] : merged()) {
        text += "group " + csv::field(name) + ' ' + QByteArray::number(s.cases) + ' ' + QByteArray::number(s.samples) + ' '
                + QByteArray::number(s.level) + ' ' + QByteArray::number(s.noMonteCarlo) + '\n';
        text += "point" + list(s.point.data()) + '\n';
        text += "na";
        for (long long n : s.naPoint)
            text += ' ' + QByteArray::number(n);
        text += '\n';
        // One pair of lines per sample, in sample order; addPartial relies on that order. Groups
        // with no samples, or with mixed ones, have empty vectors and write none.
        for (size_t k = 0; k * kRows < s.shared.size(); ++k)
            text += "shared" + list(s.shared.data() + k * kRows) + "\nindependent" + list(s.independent.data() + k * kRows)
                    + '\n';
        for (const auto &[r, sums] : s.realisations)
            text += "realisation " + csv::field(r) + ' ' + QByteArray::number(sums.cases) + list(sums.point.data()) + '\n';
    }
    return text;
}

// Reads what partial() wrote. The message is set beforehand so that every early return reports it,
// and it is cleared on success. Lines are parsed into a local map, and nothing reaches m_added
// before the last line has been parsed.
bool Collector::addPartial(const QByteArray &text, QString *problem)
{
    *problem = QStringLiteral("a shard's summary sums are damaged");
    std::map<QString, Sums> groups;
    long long notCounted = 0;
    // The lines after a "group" line belong to that group. While this is still null, anything but
    // "notcounted" and "group" is refused.
    Sums *current = nullptr;
    const auto fixedList = [](const QList<QByteArray> &f, int from, Fixed *out) {
        // The count must match exactly, so a line cut short or run together fails. `from` skips
        // leading cells: a realisation's figures start at 1, after its case count.
        if (f.size() != from + kRows)
            return false;
        for (int i = 0; i < kRows; ++i)
            if (!fixedFrom(f.at(from + i), &out[i]))
                return false;
        return true;
    };
    // A field may be quoted (csv::field): split off its text first.
    const auto takeField = [](const QByteArray &rest, QString *field, QByteArray *after) {
        QStringList cells;
        int end = 0;
        if (rest.startsWith('"')) {
            int i = 1;
            for (; i < rest.size(); ++i) {
                if (rest[i] == '"') {
                    // A doubled quote is part of the text, a single one ends it: "a ""b"""
                    // followed by 3 gives the field a "b" and leaves 3 as the rest.
                    if (i + 1 < rest.size() && rest[i + 1] == '"') {
                        ++i;
                        continue;
                    }
                    break;
                }
            }
            if (i >= rest.size())
                return false;
            *field = QString::fromUtf8(rest.mid(1, i - 1)).replace(QStringLiteral("\"\""), QStringLiteral("\""));
            end = i + 1;
        } else {
            // An empty name without quotes puts the space at 0; the field is then empty, and
            // trimming removes that space from the rest.
            end = rest.indexOf(' ');
            if (end < 0)
                return false;
            *field = QString::fromUtf8(rest.left(end));
        }
        *after = rest.mid(end).trimmed();
        return true;
    };
    for (const QByteArray &line : text.split('\n')) {
        // The text ends in a line break, so the split leaves an empty last piece.
        if (line.isEmpty())
            continue;
        const int space = line.indexOf(' ');
        const QByteArray kind = line.left(space);
        const QByteArray rest = space < 0 ? QByteArray() : line.mid(space + 1);
        const QList<QByteArray> f = rest.split(' ');
        bool ok = true;
        if (kind == "notcounted") {
            notCounted = rest.toLongLong(&ok);
        } else if (kind == "group") {
            QString name;
            QByteArray after;
            if (!takeField(rest, &name, &after))
                return false;
            const QList<QByteArray> g = after.split(' ');
            if (g.size() != 4)
                return false;
            // std::map does not move its entries when others are inserted, so this pointer stays
            // valid while the following lines are read.
            current = &groups[name];
            bool a = false, b = false, c = false, d = false;
            current->cases = g.at(0).toLongLong(&a);
            current->samples = g.at(1).toInt(&b);
            current->level = g.at(2).toInt(&c);
            current->noMonteCarlo = g.at(3).toLongLong(&d);
            ok = a && b && c && d;
        } else if (!current) {
            return false;
        } else if (kind == "point") {
            ok = fixedList(f, 0, current->point.data());
        } else if (kind == "na") {
            ok = f.size() == kRows;
            // `ok` is tested before each step, so the first bad number ends the loop and is not
            // overwritten by a later good one.
            for (int i = 0; ok && i < kRows; ++i)
                current->naPoint[size_t(i)] = f.at(i).toLongLong(&ok);
        } else if (kind == "shared" || kind == "independent") {
            std::vector<Fixed> &to = kind == "shared" ? current->shared : current->independent;
            // Each line appends one sample, so its position among the lines of its kind is its
            // sample number.
            to.resize(to.size() + kRows);
            ok = fixedList(f, 0, to.data() + to.size() - kRows);
        } else if (kind == "realisation") {
            QString name;
            QByteArray after;
            if (!takeField(rest, &name, &after))
                return false;
            const QList<QByteArray> r = after.split(' ');
            Realisation &real = current->realisations[name];
            real.cases = r.value(0).toLongLong(&ok);
            ok = ok && fixedList(r, 1, real.point.data());
        } else {
            ok = false;
        }
        if (!ok)
            return false;
    }
    for (const auto &[name, s] : groups) {
        // Sums::add indexes the other side's vectors by its own size, so the lengths must be right
        // before it is called: 1000 samples need 15000 values in each of the two.
        if (s.samples > 0 && (s.shared.size() != size_t(s.samples) * kRows || s.independent.size() != s.shared.size()))
            return false;
        m_added[name].add(s);
    }
    m_addedNotCounted += notCounted;
    problem->clear();
    return true;
}

// Writes kRows lines for each group when a group column is set, then the same lines for all cases
// together.
QByteArray Collector::csv() const
{
    std::map<QString, Sums> groups = merged();
    long long notCounted = m_addedNotCounted;
    for (const auto &stripe : m_stripes) {
        const std::lock_guard<std::mutex> lock(stripe->mutex);
        notCounted += stripe->notCounted;
    }
    Sums total;
    // The total follows the rules of Sums::add: groups with different sample counts each keep
    // their own intervals, and only the "all" lines lose theirs. Realisations are joined by name
    // across the groups.
    for (const auto &[name, s] : groups)
        total.add(s);

    QStringList header{QStringLiteral("group"), QStringLiteral("persons"), QStringLiteral("site"),
                       QStringLiteral("excess_cases"), QStringLiteral("level"), QStringLiteral("samples"),
                       QStringLiteral("shared_coefficients_low"), QStringLiteral("shared_coefficients_median"),
                       QStringLiteral("shared_coefficients_high"), QStringLiteral("independent_persons_low"),
                       QStringLiteral("independent_persons_median"), QStringLiteral("independent_persons_high")};
    if (m_realisations)
        header << QStringLiteral("realisations") << QStringLiteral("realisations_low") << QStringLiteral("realisations_high");
    header << QStringLiteral("not_counted") << QStringLiteral("note");
    QByteArray out = csv::record(header);

    // Writes one group's lines. The order of the cells must follow the header above, including the
    // three columns that appear only with realisations.
    const auto writeGroup = [&](const QString &label, const Sums &s, const QString &notCountedText) {
        // Persons: the cases, or with realisations the most cases a realisation holds.
        long long persons = s.cases;
        long long fewest = s.cases;
        const int realisations = m_realisations ? int(s.realisations.size()) : 1;
        if (m_realisations && !s.realisations.empty()) {
            persons = 0;
            fewest = s.cases;
            for (const auto &[name, r] : s.realisations) {
                // With realisations of 100 and 98 cases, persons becomes 100 and fewest 98, and
                // the difference leads to a note on each line.
                persons = std::max(persons, r.cases);
                fewest = std::min(fewest, r.cases);
            }
        }
        for (int row = 0; row < kRows; ++row) {
            QStringList notes;
            // Turns a sum of figures per 100,000 into cases and averages it over the realisations:
            // a sum of 250000 over 2 realisations is 2.5 / 2 = 1.25 cases. The lower bound of 1
            // avoids dividing by zero when there are none.
            const double divisor = 100000.0 * double(std::max(1, realisations));
            const bool pointNa = s.naPoint[size_t(row)] > 0;
            if (pointNa)
                notes << QStringLiteral("n/a: the figure of %1 person(s) is n/a (a population figure is missing)")
                             .arg(s.naPoint[size_t(row)]);
            const double expected = pointNa ? std::nan("") : toDouble(s.point[size_t(row)]) / divisor;
            // Six cells: low, median and high with shared coefficients, then the same for
            // independent persons. They stay "n/a" unless the last branch below fills them.
            QStringList mc;
            for (int i = 0; i < 6; ++i)
                mc << QStringLiteral("n/a");
            // A single person without samples withdraws the interval, because the per-sample sums
            // lack that person while the point figure includes them.
            if (s.noMonteCarlo > 0)
                notes << QStringLiteral("interval n/a: %1 person(s) without the Monte Carlo (it is off, or n/a for them)")
                             .arg(s.noMonteCarlo);
            else if (s.samples == 0)
                notes << QStringLiteral("interval n/a: the persons' Monte Carlo differs in samples or level");
            else if (s.samples > 0 && !pointNa) {
                // The share cut off at each end: level 90 gives 10 / 200 = 0.05, so the limits are
                // the 0.05 and 0.95 percentiles.
                const double tail = (100.0 - s.level) / 200.0;
                for (int which = 0; which < 2; ++which) {
                    const std::vector<Fixed> &sums = which == 0 ? s.shared : s.independent;
                    std::vector<double> values(size_t(s.samples));
                    // Picks this row out of every sample; each value is the whole group's total in
                    // one draw, so the interval is that of the sum and not a sum of the persons'
                    // intervals.
                    for (int k = 0; k < s.samples; ++k)
                        values[size_t(k)] = toDouble(sums[size_t(k) * kRows + size_t(row)]) / divisor;
                    const std::vector<double> q = beir::percentiles(values, {tail, 0.5, 1 - tail});
                    for (int i = 0; i < 3; ++i)
                        mc[which * 3 + i] = number(q[size_t(i)]);
                }
            }
            QStringList cells{label, QString::number(persons), rowName(row), number(expected),
                              s.samples > 0 ? QString::number(s.level) : QStringLiteral("n/a"),
                              s.samples > 0 ? QString::number(s.samples) : QStringLiteral("n/a")};
            cells += mc;
            if (m_realisations) {
                cells << QString::number(realisations);
                // A spread needs at least two totals. It shows how the totals vary from one
                // realisation to another and uses the point figures alone, so it is available
                // without a Monte Carlo too.
                if (realisations >= 2 && !pointNa) {
                    std::vector<double> totals;
                    // Divided by 100000 only, not by the number of realisations, since each total
                    // is already one realisation's own.
                    for (const auto &[name, r] : s.realisations)
                        totals.push_back(toDouble(r.point[size_t(row)]) / 100000.0);
                    // Without a usable sample level the spread falls back to 90, that is the 0.05
                    // and 0.95 percentiles.
                    const int level = s.samples > 0 ? s.level : 90;
                    const double tail = (100.0 - level) / 200.0;
                    const std::vector<double> q = beir::percentiles(totals, {tail, 1 - tail});
                    cells << number(q[0]) << number(q[1]);
                } else {
                    cells << QStringLiteral("n/a") << QStringLiteral("n/a");
                    if (realisations < 2)
                        notes << QStringLiteral("spread n/a: fewer than 2 realisations");
                }
                if (fewest != persons)
                    notes << QStringLiteral("the realisations hold different numbers of persons (%1 to %2)")
                                 .arg(fewest)
                                 .arg(persons);
            }
            cells << notCountedText << notes.join(QStringLiteral("; "));
            out += csv::record(cells);
        }
    };
    if (!m_groupColumn.isEmpty())
        for (const auto &[name, s] : groups)
            writeGroup(m_groupColumn + QLatin1Char('=') + name, s, QString());
    // Only these lines carry the not-counted number, because such cases were recorded without a
    // group; the group lines leave that cell empty.
    writeGroup(QStringLiteral("all"), total, QString::number(notCounted));
    return out;
}

} // namespace summary
