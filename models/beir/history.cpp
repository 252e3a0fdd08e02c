// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/beir/history.h"

#include "models/beir/randomstream.h"
#include "models/beir/sourcemodel.h"

#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

namespace beir {

namespace {

// Turns a person's list of radiation exposures into lifetime cancer risks, as best estimates and
// as Monte Carlo samples. parseHistory reads the exposures from CSV and historyCsv writes them;
// exposureRisk runs the risk engine for one exposure at one site, and historyRisk sums it over the
// history. For sampling, historyPlan runs the engine once per contributing term at reference
// coefficients, and drawHistorySites then just rescales those terms, which keeps the engine out of
// the sampling loop. historyPlan does not set the seed, person, sample count or shared-coefficient
// switch, so the caller sets them before drawing. historyTotals adds the sampled sites up.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The index is the unit number, shared with kUnitSv below; the two tables must stay in the same
// order.
const char *const kUnitNames[DOSE_UNITS] = {"Gy", "mGy", "Sv", "mSv", "rad", "mrad"};
// Sv per unit: 1 Gy of low-LET radiation is taken as 1 Sv; 1 rad = 0.01 Gy.
constexpr double kUnitSv[DOSE_UNITS] = {1, 1e-3, 1, 1e-3, 1e-2, 1e-5};

// Subscripts for kColumnNames and for the column map in parseHistory. The first six are also the
// cell order of a history without a header, so reordering them changes how such files are read.
enum Column { AGE, DOSE, UNIT, RATE, SITE, LABEL, DATE, COLUMNS };
const char *const kColumnNames[COLUMNS] = {"age_at_exposure", "dose", "unit", "rate", "site", "label", "date"};
// The columns a history without a header has, in this order.
constexpr int kPositional = 6;

// A CSV line's fields (quotes as RFC 4180 writes them: "a ""b""" is a "b").
QStringList fields(const QString &line, bool *closed)
{
    QStringList out;
    QString field;
    bool quoted = false;
    *closed = true;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // Inside quotes a comma is plain text; the closing quote is the one not followed by
        // another quote.
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            // A quote opens a quoted stretch anywhere in a cell, so ab"c,d" is the single cell
            // abc,d.
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            out << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // The last cell has no comma after it. Even an empty line therefore yields one cell, which
    // lets the caller use first() without a test.
    out << field;
    *closed = !quoted;
    return out;
}

int siteFromName(const QString &name)
{
    for (int site = BeirEnum::STOMACH; site <= BeirEnum::LEUKEMIA; ++site)
        if (name.compare(QString::fromLatin1(sourceRow(site).name), Qt::CaseInsensitive) == 0)
            return site;
    // No site matched; the caller treats a negative number as an error.
    return -2;
}

QString siteNames()
{
    QStringList names;
    for (int site = BeirEnum::STOMACH; site <= BeirEnum::LEUKEMIA; ++site)
        names << QString::fromLatin1(sourceRow(site).name);
    return names.join(QStringLiteral(", "));
}

} // namespace

double doseInSv(double dose, int unit)
{
    // An unknown unit gives NaN, which fails the later tests of the form sv > 0, so such an
    // exposure adds no risk. Example: 500 mGy is 500 * 1e-3 = 0.5 Sv.
    return unit >= 0 && unit < DOSE_UNITS ? dose * kUnitSv[unit] : kNaN;
}

QString unitName(int unit)
{
    return unit >= 0 && unit < DOSE_UNITS ? QString::fromLatin1(kUnitNames[unit]) : QString();
}

int unitFromName(const QString &name)
{
    // Case is ignored, so MGY is read as mGy; unit names must stay distinct without regard to
    // case.
    for (int unit = 0; unit < DOSE_UNITS; ++unit)
        if (name.trimmed().compare(QLatin1String(kUnitNames[unit]), Qt::CaseInsensitive) == 0)
            return unit;
    return -1;
}

QString rateName(int rate)
{
    // A rate that is neither of the two becomes an empty string, which rateFromName reads back as
    // acute.
    return rate == CHRONIC ? QStringLiteral("chronic") : rate == ACUTE ? QStringLiteral("acute") : QString();
}

int rateFromName(const QString &name)
{
    const QString n = name.trimmed();
    // An empty cell counts as acute, so a history may leave out the rate column.
    if (n.isEmpty() || n.compare(QLatin1String("acute"), Qt::CaseInsensitive) == 0)
        return ACUTE;
    if (n.compare(QLatin1String("chronic"), Qt::CaseInsensitive) == 0)
        return CHRONIC;
    return -1;
}

QString csvField(const QString &text)
{
    // Text without special characters goes out unchanged. Otherwise inner quotes are doubled and
    // the whole is wrapped: the label a, "b" becomes "a, ""b""".
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

History parseHistory(const QString &csv, const QDate &birth, bool datesNeedBirth)
{
    History h;
    // Every error leaves through here. The exposures read so far are dropped, so the caller gets
    // either the whole history or a problem text, not a part of one. Line numbers count from 1 and
    // include blank and comment lines.
    const auto fail = [&](int line, const QString &why) {
        h.exposures.clear();
        h.problem = QStringLiteral("history line %1: %2").arg(line).arg(why);
        return h;
    };
    // Maps each Column to its cell position, -1 meaning absent. Without a header the first six
    // columns stand in enum order and there is no date.
    std::array<int, COLUMNS> at{AGE, DOSE, UNIT, RATE, SITE, LABEL, -1};
    int columns = kPositional;
    bool headerSeen = false;
    // The pattern tries \r\n first, so a Windows line end is one break and the line numbers stay
    // right. Lines are cut before quotes are looked at, so a quoted cell has to close on its own
    // line.
    const QStringList lines = csv.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines.at(n).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        bool closed = true;
        QStringList cells = fields(line, &closed);
        if (!closed)
            return fail(n + 1, QStringLiteral("a quoted cell is not closed"));
        for (QString &cell : cells)
            cell = cell.trimmed();
        // A header names the columns; it may come only before the first exposure.
        bool names = false;
        // One known column name in the first cell is enough to take the line for a header; the
        // other cells are checked below.
        for (const char *column : kColumnNames)
            names = names || cells.first().compare(QLatin1String(column), Qt::CaseInsensitive) == 0;
        if (!headerSeen && h.exposures.empty() && names) {
            headerSeen = true;
            // Forgets the positional layout, so a column the header leaves out reads as empty
            // instead of picking up another column's cell.
            at.fill(-1);
            for (int i = 0; i < cells.size(); ++i) {
                int column = -1;
                for (int c = 0; c < COLUMNS; ++c)
                    if (cells.at(i).compare(QLatin1String(kColumnNames[c]), Qt::CaseInsensitive) == 0)
                        column = c;
                if (column < 0)
                    return fail(n + 1, QStringLiteral("'%1' is no column of a history (%2)")
                                           .arg(cells.at(i), QStringLiteral("age_at_exposure, dose, unit, rate, "
                                                                            "site, label, date")));
                // A position already filled means the name came before; accepting it would
                // silently let the later column win.
                if (at[size_t(column)] >= 0)
                    return fail(n + 1, QStringLiteral("%1 is named twice").arg(cells.at(i)));
                at[size_t(column)] = i;
            }
            if (at[AGE] < 0 && at[DATE] < 0)
                return fail(n + 1, QStringLiteral("the header names no column age_at_exposure (nor date)"));
            // Neither has a default: a dose without its unit could be wrong by a factor of 1000.
            for (int c : {DOSE, UNIT})
                if (at[size_t(c)] < 0)
                    return fail(n + 1, QStringLiteral("the header names no column %1").arg(QLatin1String(kColumnNames[c])));
            columns = int(cells.size());
            continue;
        }
        // Too many cells often means an unquoted comma in a label. Too few are accepted, and the
        // missing ones at the end read as empty.
        if (cells.size() > columns)
            return fail(n + 1, QStringLiteral("%1 cells, a history has at most %2").arg(cells.size()).arg(columns));
        // An absent column and a row that ends early look the same to the code below: both give an
        // empty string.
        const auto cell = [&](int column) {
            const int i = at[size_t(column)];
            return i >= 0 && i < cells.size() ? cells.at(i) : QString();
        };
        if (int(h.exposures.size()) >= kMaxExposures)
            return fail(n + 1, QStringLiteral("a history holds at most %1 exposures").arg(kMaxExposures));
        Exposure e;
        bool ok = false;
        // The date counts just when the age cell is empty. If both are filled, the age wins,
        // e.date stays invalid and the date is not even checked.
        if (cell(AGE).isEmpty() && !cell(DATE).isEmpty()) {
            // A date of exposure: the age in completed years on that day.
            e.date = QDate::fromString(cell(DATE), Qt::ISODate);
            if (!e.date.isValid())
                return fail(n + 1, QStringLiteral("date '%1' is not a date (yyyy-mm-dd)").arg(cell(DATE)));
            // Without a date of birth no age can be worked out. If the caller allows that, the
            // exposure keeps its date and e.age stays at its initial value.
            if (!birth.isValid()) {
                if (datesNeedBirth)
                    return fail(n + 1, QStringLiteral("an exposure date needs the person's date of birth"));
            } else {
                if (e.date < birth)
                    return fail(n + 1, QStringLiteral("date %1 is before the date of birth").arg(cell(DATE)));
                // The difference of calendar years is one too many before the birthday: born on 15
                // June and exposed on 14 June twenty calendar years later gives 20 - 1 = 19.
                int years = e.date.year() - birth.year();
                if (e.date.month() < birth.month() || (e.date.month() == birth.month() && e.date.day() < birth.day()))
                    --years;
                if (years >= 100)
                    return fail(n + 1, QStringLiteral("date %1 is at age %2, outside 0 to 99 years")
                                           .arg(cell(DATE))
                                           .arg(years));
                e.age = years;
            }
        } else {
            const double age = cell(AGE).toDouble(&ok);
            if (!ok || !std::isfinite(age))
                return fail(n + 1, QStringLiteral("age at exposure '%1' is not a number").arg(cell(AGE)));
            // Tested before rounding down, so 99.9 passes and becomes 99, while 100 is refused.
            if (age < 0 || age >= 100)
                return fail(n + 1, QStringLiteral("age at exposure %1 is outside 0 to 99 years").arg(cell(AGE)));
            e.age = int(std::floor(age)); // completed years, as the models' ages are
        }
        e.dose = cell(DOSE).toDouble(&ok);
        if (!ok || !std::isfinite(e.dose))
            return fail(n + 1, QStringLiteral("dose '%1' is not a number").arg(cell(DOSE)));
        e.unit = unitFromName(cell(UNIT));
        if (e.unit < 0)
            return fail(n + 1, QStringLiteral("unit '%1' is none of Gy, mGy, Sv, mSv, rad, mrad").arg(cell(UNIT)));
        // The limit is compared after conversion to Sv, so it is the same in every unit: 100 rad
        // and 1000 mSv are both 1 Sv.
        const double sv = doseInSv(e.dose, e.unit);
        if (e.dose < 0 || sv > kMaxExposureSv)
            return fail(n + 1, QStringLiteral("dose %1 %2 is outside 0 to 1 Gy (or Sv)")
                                   .arg(cell(DOSE), unitName(e.unit)));
        e.rate = rateFromName(cell(RATE));
        if (e.rate < 0)
            return fail(n + 1, QStringLiteral("rate '%1' is neither acute nor chronic").arg(cell(RATE)));
        // An empty cell leaves e.site as Exposure initialises it, which stands for the whole body.
        if (!cell(SITE).isEmpty()) {
            e.site = siteFromName(cell(SITE));
            if (e.site < 0)
                return fail(n + 1, QStringLiteral("site '%1' is none of %2 (empty for a whole-body dose)")
                                       .arg(cell(SITE), siteNames()));
        }
        e.label = cell(LABEL);
        h.exposures.push_back(e);
    }
    return h;
}

QString historyCsv(const std::vector<Exposure> &exposures)
{
    // One dated exposure is enough to add the date column to every line; undated exposures then
    // leave that cell empty, and dated ones leave the age empty so that parseHistory uses the
    // date.
    bool dates = false;
    for (const Exposure &e : exposures)
        dates = dates || e.date.isValid();
    // An exposure given by its date keeps it (its age follows the date of birth).
    QString text = dates ? QStringLiteral("age_at_exposure,dose,unit,rate,site,label,date\n")
                         : QStringLiteral("age_at_exposure,dose,unit,rate,site,label\n");
    for (const Exposure &e : exposures) {
        // The last five texts go in through a single arg() call, which replaces them all at once.
        // Chained calls would also expand a %3 that happens to stand in a label.
        text += QStringLiteral("%1,%2,%3,%4,%5,%6")
                    .arg(e.date.isValid() ? QString() : QString::number(e.age))
                    .arg(QString::number(e.dose, 'g', 15), unitName(e.unit), rateName(e.rate),
                         e.site == kWholeBody ? QString() : QString::fromLatin1(sourceRow(e.site).name),
                         csvField(e.label));
        if (dates)
            text += QLatin1Char(',') + (e.date.isValid() ? e.date.toString(Qt::ISODate) : QString());
        text += QLatin1Char('\n');
    }
    return text;
}

bool siteOfSex(int site, int sex)
{
    const int forced = forcedSex(site);
    // A site of both sexes has a forced sex of -1 and passes. A value other than FEMALE counts as
    // male.
    return forced < 0 || forced == (sex == Enum::FEMALE ? Enum::FEMALE : Enum::MALE);
}

bool solidSite(int site)
{
    // Relies on the solid sites being consecutive enumerators from STOMACH to THYROID; leukaemia
    // is outside the range.
    return site >= BeirEnum::STOMACH && site <= BeirEnum::THYROID;
}

Inputs siteInputs(const Person &person, int site, int method)
{
    // Starts from the defaults, takes the site's published parameters, and then writes the
    // person's own settings over them.
    Inputs in;
    const SourceRow &row = sourceRow(site);
    applyParameters(in, row);
    in.cancer = site;
    in.method = method;
    in.sex = person.sex;
    in.country = person.country;
    in.latency = site == BeirEnum::LEUKEMIA ? 2 : 5;
    in.ddref = person.ddref;
    in.w = row.w;
    // Matches the POINT evaluations made with these inputs: no parameter is moved to a confidence
    // limit. Uncertainty comes from the Monte Carlo draws instead.
    in.ciFor = NONE;
    in.avgIncidenceYears = person.avgIncidenceYears;
    in.avgSurvivalYears = person.avgSurvivalYears;
    in.warnUnreadRates = false;
    return in;
}

namespace {

// The risk of one exposure at one site with the inputs given (the betas may be
// the references of a Monte Carlo plan).
double riskWith(Inputs in, const Person &person, const Exposure &e, double sv, const MortalityOrIncidenceModel &rates,
                const SurvivalOrExpectedModel &life)
{
    // Without theta the leukaemia dose response loses its quadratic part. historyPlan stores a
    // theta of 0 for the same exposures, so the draws scale them linearly too.
    if (in.cancer == BeirEnum::LEUKEMIA && e.rate == CHRONIC)
        in.thetaErr = in.thetaEar = Triple{0, 0, 0};
    Engine engine(in, rates, life);
    // Risk is counted from the exposure or from the person's starting age, whichever is later. For
    // an exposure at 30 and a start at 50, the result is multiplied below by S(29) / S(49).
    const int from = std::max(e.age, person.fromAge);
    double risk = engine.riskOrRate(POINT, from, e.age, float(sv));
    // From a later age on: conditional on surviving to it, not to the exposure
    // (the engine's terms hold S(a - 1) / S(e - 1)).
    if (from > e.age)
        risk *= double(engine.survival(std::max(0, e.age - 1))) / double(engine.survival(std::max(0, from - 1)));
    return risk;
}

} // namespace

double exposureRisk(const Person &person, const Exposure &e, int site, const MortalityOrIncidenceModel &rates,
                    const SurvivalOrExpectedModel &life, int method)
{
    if (e.site != kWholeBody && e.site != site)
        return 0;
    // The one all-solid model takes a whole-body dose only: an organ dose is a site's.
    if (site == BeirEnum::SOLID && e.site != kWholeBody)
        return 0;
    // The negated test below catches a NaN from an unknown unit as well as a zero dose.
    const double sv = doseInSv(e.dose, e.unit);
    if (!(sv > 0))
        return 0;
    return riskWith(siteInputs(person, site, method), person, e, sv, rates, life);
}

HistoryRisk historyRisk(const Person &person, const std::vector<Exposure> &exposures,
                        const MortalityOrIncidenceModel &rates, const SurvivalOrExpectedModel &life)
{
    HistoryRisk r;
    for (int site = 0; site < kSites; ++site) {
        if (!siteOfSex(site, person.sex)) {
            // NaN marks a site the person does not have, as opposed to a risk of zero. The totals
            // skip it, since adding it would make them NaN.
            r.sites[size_t(site)] = kNaN;
            continue;
        }
        double sum = 0;
        for (const Exposure &e : exposures)
            sum += exposureRisk(person, e, site, rates, life);
        r.sites[size_t(site)] = sum;
        if (solidSite(site))
            r.allSolidSites += sum;
        // The all-solid model describes the same cancers as the separate solid sites, so adding it
        // would count them twice.
        if (site != BeirEnum::SOLID)
            r.allSites += sum;
    }
    return r;
}

// ---------------------------------------------------------------- Monte Carlo

std::uint64_t personStream(const QString &id)
{
    // FNV-1a over the UTF-8 bytes. The same id gives the same stream number in every run, which
    // keeps a person's draws reproducible; Qt's seeded qHash would not promise that.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : id.toUtf8()) {
        // Without the cast, a signed char above 127 would be sign-extended and flip the upper
        // bits, giving other hashes on other platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

HistoryPlan historyPlan(const Person &person, const std::vector<Exposure> &exposures, const DoseSpread &dose,
                        bool uncertainCoefficients, bool uncertainDdref, double ddrefGsd, bool arithmetic,
                        const MortalityOrIncidenceModel &rates, const SurvivalOrExpectedModel &life)
{
    HistoryPlan plan;
    plan.uncertainCoefficients = uncertainCoefficients;
    plan.uncertainDdref = uncertainDdref;
    plan.ddref = plan.refDdref = person.ddref;
    plan.ddrefGsd = ddrefGsd;
    const bool female = person.sex == Enum::FEMALE;
    // A coefficient can serve as a reference only if it is positive and finite, because the draws
    // divide by it and raise the ratio to fractional powers.
    const auto usable = [](double v) { return v > 0 && std::isfinite(v); };

    for (const Exposure &e : exposures) {
        DoseSpread d = dose;
        const double sv = doseInSv(e.dose, e.unit);
        // The page's spread as fractions of its dose, at this exposure's dose.
        const double ratio = dose.dose > 0 ? sv / dose.dose : 0;
        d.dose = sv;
        d.sd = dose.sd * ratio;
        d.min = dose.min * ratio;
        d.max = dose.max * ratio;
        if (!(sv > 0))
            d.kind = FIXED;
        // Pushed for every exposure, even one without a dose, because the terms refer to doses and
        // thetas by the exposure's index.
        plan.doses.push_back(d);
        const Triple &te = sourceRow(BeirEnum::LEUKEMIA).thetaErr, &ta = sourceRow(BeirEnum::LEUKEMIA).thetaEar;
        plan.thetaErr.push_back(e.rate == CHRONIC ? 0.0 : double(te.point));
        plan.thetaEar.push_back(e.rate == CHRONIC ? 0.0 : double(ta.point));
    }

    for (int site = 0; site < kSites; ++site) {
        plan.counted[size_t(site)] = siteOfSex(site, person.sex);
        // A site of the other sex gets no terms, so its column in the samples is zero, and
        // historyTotals skips it by the counted flag.
        if (!plan.counted[size_t(site)])
            continue;
        const SourceRow &row = sourceRow(site);
        const Triple err = female ? row.betaFemaleErr : row.betaMaleErr;
        const Triple ear = female ? row.betaFemaleEar : row.betaMaleEar;
        SiteSpread &spread = plan.sites[size_t(site)];
        spread.leukemia = site == BeirEnum::LEUKEMIA;
        spread.betaErr = coefficientSpread(err.low, err.point, err.high);
        spread.betaEar = coefficientSpread(ear.low, ear.point, ear.high);
        // With no usable point estimate the engine runs with a coefficient of 1 and the draws
        // scale that result by the drawn value itself. If nothing is drawn, the fixed factor 0
        // below removes the term.
        spread.refErr = usable(err.point) ? err.point : 1.0;
        spread.refEar = usable(ear.point) ? ear.point : 1.0;
        spread.fixedErr = usable(err.point) ? 1.0 : 0.0;
        spread.fixedEar = usable(ear.point) ? 1.0 : 0.0;

        Inputs base = siteInputs(person, site);
        (female ? base.betaFemaleErr : base.betaMaleErr).point = float(spread.refErr);
        (female ? base.betaFemaleEar : base.betaMaleEar).point = float(spread.refEar);
        const float w = base.w;
        // A piece of the risk that is a pure product of powers of the two coefficients, so a new
        // draw can be applied by multiplication alone.
        struct Part
        {
            double weight, errPower, earPower;
            int method;
            float w;
        };
        // With w = 0.7 the geometric mean is one part, scaling as betaErr^0.7 * betaEar^0.3. The
        // arithmetic mean does not factor like that, so it becomes two linear parts weighted 0.7
        // and 0.3. At w = 1 or 0 a single model remains and the kind of mean makes no difference.
        std::vector<Part> parts;
        if (w == 1.f)
            parts.push_back({1, 1, 0, BeirEnum::LAR, w});
        else if (w == 0.f)
            parts.push_back({1, 0, 1, BeirEnum::LAR, w});
        else if (arithmetic)
            parts = {{double(w), 1, 0, BeirEnum::LAR, 1.f}, {1 - double(w), 0, 1, BeirEnum::LAR, 0.f}};
        else
            parts.push_back({1, double(w), 1 - double(w), BeirEnum::LAR, w});
        for (size_t j = 0; j < exposures.size(); ++j) {
            const Exposure &e = exposures[j];
            // The same exclusions as in exposureRisk; they must change together, or the samples
            // would no longer centre on the same exposures as the best estimate.
            if ((e.site != kWholeBody && e.site != site) || (site == BeirEnum::SOLID && e.site != kWholeBody))
                continue;
            const double sv = doseInSv(e.dose, e.unit);
            if (!(sv > 0))
                continue;
            for (const Part &part : parts) {
                Inputs in = base;
                in.method = part.method;
                in.w = part.w;
                const double scale = riskWith(in, person, e, sv, rates, life);
                // Terms with the same site and powers share one component, so their coefficient
                // factor is computed once per sample rather than once per exposure. Exact
                // comparison works because equal powers come from the same expression.
                int component = 0;
                while (component < int(plan.components.size())
                       && !(plan.components[size_t(component)].site == site
                            && plan.components[size_t(component)].errPower == part.errPower
                            && plan.components[size_t(component)].earPower == part.earPower))
                    ++component;
                if (component == int(plan.components.size()))
                    plan.components.push_back({site, part.errPower, part.earPower});
                // An infinite result is stored as NaN, so it shows up in the site's samples and
                // totals as undefined.
                plan.terms.push_back({site, int(j), part.weight * (std::isfinite(scale) ? scale : kNaN),
                                      part.errPower, part.earPower, component});
            }
        }
    }
    return plan;
}

namespace {

// A coefficient at z standard deviations of its distribution: one z for every
// site, so the sites move together. A normal one is held at 0 from below.
double coefficientAt(const CoefficientSpread &c, double z)
{
    // The centre is the median here: z = 0 returns it, and z = 1 multiplies it by exp(sigma).
    if (c.lognormal)
        return c.centre * std::exp(c.sigma * z);
    // Example: centre 0.2, sigma 0.15 and z = -2 give -0.1, which becomes 0; a negative value
    // would also break the fractional powers.
    return std::max(0.0, c.centre + c.sigma * z);
}

// A power as the draws take it: no pow() for the powers 0 and 1.
inline double power(double x, double p)
{
    return p == 1 ? x : p == 0 ? 1.0 : std::pow(x, p);
}

void drawHistoryBlock(const HistoryPlan &plan, std::uint64_t block, float *out, int count)
{
    // The stream depends on the seed, person and block, not on the thread, so the samples are the
    // same for any number of threads.
    Stream stream(plan.seed, plan.person, block);
    // Leaves the person out of the seeding. With shared coefficients, people drawn with the same
    // seed get the same coefficients and DDREF in each sample, while their doses stay independent.
    Stream cohort(plan.seed, block, Stream::COHORT);
    Stream &shared = plan.sharedCoefficients ? cohort : stream;
    const size_t exposures = plan.doses.size();
    // Exposures with a fixed dose keep these ones throughout, so their terms are not rescaled for
    // dose.
    std::vector<double> ratio(exposures, 1.0), gErr(exposures, 1.0), gEar(exposures, 1.0);
    std::vector<double> factor(plan.components.size(), 1.0);
    std::array<double, kSites> rErr{}, rEar{};
    bool anyDoseDrawn = false;
    for (const DoseSpread &d : plan.doses)
        anyDoseDrawn = anyDoseDrawn || d.kind != FIXED;
    // A geometric standard deviation of 1 or less has no spread; the DDREF then stays at its
    // reference and takes no number from the stream.
    const bool drawDdref = plan.uncertainDdref && plan.ddrefGsd > 1;
    const double logGsd = drawDdref ? std::log(plan.ddrefGsd) : 0;

    for (int k = 0; k < count; ++k) {
        // Always in this order: the coefficients' two normals, the DDREF, then
        // each exposure's dose.
        const double zErr = plan.uncertainCoefficients ? shared.normal() : 0;
        const double zEar = plan.uncertainCoefficients ? shared.normal() : 0;
        const double ddref = drawDdref ? plan.ddref * std::exp(logGsd * shared.normal()) : plan.refDdref;
        // The terms were computed at refDdref and risk goes inversely with the DDREF: a reference
        // of 1.5 and a draw of 3 halve the risk.
        const double ddrefFactor = plan.refDdref / ddref;
        if (anyDoseDrawn) {
            for (size_t j = 0; j < exposures; ++j) {
                const DoseSpread &d = plan.doses[j];
                if (d.kind == FIXED)
                    continue;
                const double ref = d.dose > 0 ? d.dose : 1.0;
                const double dose = drawDose(d, stream);
                ratio[j] = dose / ref;
                // Ratio of linear-quadratic responses. With theta 1, a reference of 0.1 and a draw
                // of 0.2 it is 0.24 / 0.11, about 2.18; with theta 0 it is the plain dose ratio 2.
                gErr[j] = (dose + plan.thetaErr[j] * dose * dose) / (ref + plan.thetaErr[j] * ref * ref);
                gEar[j] = (dose + plan.thetaEar[j] * dose * dose) / (ref + plan.thetaEar[j] * ref * ref);
            }
        }
        for (int s = 0; s < kSites; ++s) {
            const SiteSpread &c = plan.sites[size_t(s)];
            const bool drawErr = plan.uncertainCoefficients && c.betaErr.sigma > 0;
            const bool drawEar = plan.uncertainCoefficients && c.betaEar.sigma > 0;
            // Drawn coefficients are divided by the reference the engine ran with, because t.scale
            // already contains it.
            rErr[size_t(s)] = drawErr ? coefficientAt(c.betaErr, zErr) / c.refErr : c.fixedErr;
            rEar[size_t(s)] = drawEar ? coefficientAt(c.betaEar, zEar) / c.refEar : c.fixedEar;
        }
        for (size_t c = 0; c < plan.components.size(); ++c) {
            const HistoryComponent &m = plan.components[c];
            factor[c] = power(rErr[size_t(m.site)], m.errPower) * power(rEar[size_t(m.site)], m.earPower);
        }
        std::array<double, kSites> row{};
        for (const HistoryTerm &t : plan.terms) {
            const size_t j = size_t(t.exposure);
            double f = t.scale * factor[size_t(t.component)];
            // Solid cancers are linear in dose and take the DDREF. Leukaemia uses the
            // linear-quadratic ratios instead, each raised to the power its model has in the term,
            // and no DDREF.
            if (!plan.sites[size_t(t.site)].leukemia)
                f *= ratio[j] * ddrefFactor;
            else if (anyDoseDrawn)
                f *= power(gErr[j], t.errPower) * power(gEar[j], t.earPower);
            row[size_t(t.site)] += f;
        }
        std::copy(row.begin(), row.end(), out + size_t(k) * kSites);
    }
}

} // namespace

std::vector<float> drawHistorySites(const HistoryPlan &plan, const std::atomic<bool> *cancel, int threads)
{
    const long long n = std::max(0, plan.samples);
    std::vector<float> out(size_t(n) * kSites);
    // Rounds up, so a last, shorter block takes the remainder.
    const long long blocks = (n + kBlock - 1) / kBlock;
    std::atomic<long long> next{0};
    std::atomic<bool> stopped{false};
    auto work = [&] {
        // fetch_add hands each block to exactly one worker, and each block fills its own slice of
        // out, so the workers need no lock.
        for (long long b; (b = next.fetch_add(1)) < blocks;) {
            // Looked at between blocks, so a cancel takes effect once the running blocks are done.
            // Relaxed order is enough, as no other data is read on the strength of the flag.
            if (cancel && cancel->load(std::memory_order_relaxed)) {
                stopped = true;
                return;
            }
            const long long first = b * kBlock;
            drawHistoryBlock(plan, std::uint64_t(b), out.data() + size_t(first) * kSites,
                             int(std::min<long long>(kBlock, n - first)));
        }
    };
    // No more threads than blocks. The inner max keeps the upper limit at 1 when there are no
    // samples, since clamp requires low <= high.
    threads = int(std::clamp<long long>(threads, 1, std::max<long long>(1, blocks)));
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    // The calling thread works as well, which is why the loop above starts at 1.
    work();
    for (std::thread &t : helpers)
        t.join();
    // Some blocks may be unfilled after a stop, so nothing is returned. The joins above must come
    // first, as helpers still write into out until then.
    if (stopped)
        out.clear();
    return out;
}

std::vector<double> historyTotals(const HistoryPlan &plan, const std::vector<float> &siteSamples, bool solidOnly)
{
    // The sample count comes from the data, so an empty result of a cancelled draw gives empty
    // totals.
    const size_t n = siteSamples.size() / kSites;
    std::vector<double> totals(n, 0.0);
    for (size_t k = 0; k < n; ++k) {
        double sum = 0;
        for (int s = BeirEnum::STOMACH; s <= BeirEnum::LEUKEMIA; ++s)
            if (plan.counted[size_t(s)] && (!solidOnly || solidSite(s)))
                sum += double(siteSamples[k * kSites + size_t(s)]);
        // Sites are added within one sample, which keeps the correlation from their shared
        // coefficient draws; adding percentiles of single sites would lose it.
        totals[k] = sum;
    }
    return totals;
}

} // namespace beir
