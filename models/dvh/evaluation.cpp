// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/dvh/evaluation.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace dvh {

namespace {

// Reads dose and volume figures off a structure's histogram, judges published constraints against
// them, and matches free-form structure names to known organs. evaluateConstraint runs in three
// steps: it moves the limit, or a V_x dose level, to the plan's fractionation, reads the figure
// the metric text names, then sets margin and status. A figure that cannot be had travels as NaN
// through the helpers and ends as status "n/a" with a reason. proposedOrgan stands apart from this
// and works on names alone.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

QString gy(double dose)
{
    // The fixed two decimals guarantee a point, so trailing zeros of whole numbers survive: 60
    // becomes "60.00", then "60", and 2.5 becomes "2.50", then "2.5".
    return QString::number(dose, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

} // namespace

double minDose(const Differential &bins)
{
    // The first bin with volume is taken without comparing doses, so the bins must come in
    // increasing dose. Empty bins below it are skipped.
    for (const Bin &bin : bins)
        if (bin.volume > 0)
            return bin.lower;
    return kNaN;
}

double doseAtVolumeCc(const Cumulative &points, double cc, double totalCc)
{
    // The negated comparisons are also true for NaN, so a missing volume is turned away here along
    // with zero and negative ones.
    if (!(totalCc > 0) || !(cc >= 0) || cc > totalCc)
        return kNaN;
    // doseAtVolume works in percent of the whole: 2 cm³ of a 50 cm³ structure is asked for as 4 %.
    return doseAtVolume(points, 100.0 * cc / totalCc);
}

double volumeCcAtDose(const Cumulative &points, double dose, double totalCc)
{
    if (!(totalCc > 0))
        return kNaN;
    // A NaN from volumeAtDose, as for an empty histogram, passes through the arithmetic to the
    // caller.
    return volumeAtDose(points, dose) / 100.0 * totalCc;
}

double lqEquivalentDose(double dose, double fromFractions, int toFractions, double alphaBeta)
{
    // These checks keep both divisors positive and the square root's argument at 1 or more; the
    // negated forms catch NaN too.
    if (!(fromFractions > 0) || toFractions < 1 || !(alphaBeta > 0) || !(dose >= 0))
        return kNaN;
    // 27 Gy in 3 fractions at alpha/beta 3 has BED 27 * (1 + 27 / 9) = 108. For 18 fractions nab
    // is 54, the root is sqrt(1 + 8) = 3, and the result is 216 / 4 = 54 Gy.
    const double bed = dose * (1 + dose / (fromFractions * alphaBeta));
    // D (1 + D / (n ab)) = BED: the positive root, written so a small BED loses no digits.
    const double nab = toFractions * alphaBeta;
    return 2 * bed / (1 + std::sqrt(1 + 4 * bed / nab));
}

bool isConventional(const PlanFractionation &plan)
{
    // The tolerance keeps a dose per fraction that rounding has put a hair outside 1.8 or 2.0
    // within the range.
    return plan.dosePerFraction >= 1.8 - 1e-9 && plan.dosePerFraction <= 2.0 + 1e-9;
}

namespace {

// Whether the constraint is stated for the plan's fractionation.
bool statedForPlan(const Constraint &c, const PlanFractionation &plan)
{
    // A conventional constraint is matched by dose per fraction, whatever the plan's fraction
    // count; the others are matched by count, whatever the dose per fraction. A 3 to 5 fraction
    // constraint thus covers a plan of 4.
    if (c.isConventional())
        return isConventional(plan);
    return plan.fractions >= c.fractions && plan.fractions <= c.fractionsHigh;
}

QString fractionationText(const Constraint &c)
{
    if (c.isConventional())
        return QStringLiteral("conventional (2 Gy/fraction)");
    if (c.fractions != c.fractionsHigh)
        return QStringLiteral("%1-%2-fraction").arg(c.fractions).arg(c.fractionsHigh);
    return QStringLiteral("%1-fraction").arg(c.fractions);
}

// A dose of the constraint at the plan's fractionation.
double toPlan(double dose, const Constraint &c, const PlanFractionation &plan)
{
    // A conventional dose D was given in D / 2 fractions of 2 Gy; a range of
    // fraction counts is taken at its fewest (the strictest conversion to more
    // fractions is not claimed: the row is converted from its own lower end).
    const double from = c.isConventional() ? dose / 2.0 : double(c.fractions);
    // Zero dose is zero in any fractionation. Without this exit a conventional limit of 0 would
    // give 0 source fractions, which lqEquivalentDose answers with NaN.
    if (dose == 0)
        return 0;
    // A conventional 50 Gy goes in as 25 fractions.
    return lqEquivalentDose(dose, from, plan.fractions, plan.alphaBeta);
}

struct Metric
{
    enum Kind { Max, Mean, DoseAtCc, DoseAtPercent, DoseAllBut, VolumeAtDose, Unsupported } kind = Unsupported;
    // The kind decides the unit. Max, Mean and Unsupported leave it NaN.
    double parameter = kNaN; // cm³, percent or Gy
};

// Sorts a metric's text into a kind and its number: "D2cc" gives DoseAtCc with 2, "V20Gy" gives
// VolumeAtDose with 20. The patterns are anchored and case-sensitive, so a text with anything
// extra, or "V20%", ends as Unsupported. The number pattern admits no sign, so a parameter is not
// negative.
Metric metricOf(const QString &text)
{
    static const QRegularExpression cc(QStringLiteral("^D([0-9]+(?:\\.[0-9]+)?)cc$"));
    static const QRegularExpression percent(QStringLiteral("^D([0-9]+(?:\\.[0-9]+)?)%$"));
    static const QRegularExpression allBut(QStringLiteral("^D\\(all but ([0-9]+(?:\\.[0-9]+)?)cc\\)$"));
    static const QRegularExpression volume(QStringLiteral("^V([0-9]+(?:\\.[0-9]+)?)Gy$"));
    if (text == QLatin1String("Dmax"))
        return {Metric::Max};
    if (text == QLatin1String("Dmean"))
        return {Metric::Mean};
    QRegularExpressionMatch m;
    if ((m = cc.match(text)).hasMatch())
        return {Metric::DoseAtCc, m.captured(1).toDouble()};
    if ((m = percent.match(text)).hasMatch())
        return {Metric::DoseAtPercent, m.captured(1).toDouble()};
    if ((m = allBut.match(text)).hasMatch())
        return {Metric::DoseAllBut, m.captured(1).toDouble()};
    if ((m = volume.match(text)).hasMatch())
        return {Metric::VolumeAtDose, m.captured(1).toDouble()};
    return {};
}

} // namespace

// Fills the result in stages, and each early return leaves `passed` at its default of -1 while
// keeping the limit and conversion text worked out so far. The points serve all figures but the
// mean, which comes from the bins, so both must describe the same histogram.
ConstraintResult evaluateConstraint(const Constraint &c, const Cumulative &points, const Differential &bins,
                                    double totalCc, const PlanFractionation &plan)
{
    ConstraintResult r;
    // NaN replaces the struct's zeros, so a result returned early cannot be mistaken for a real
    // figure of 0.
    r.limitHigh = kNaN;
    r.doseLevel = kNaN;
    r.value = kNaN;
    r.margin = kNaN;
    const bool stated = statedForPlan(c, plan);
    // This is recorded but does not stop the work: with `convert` off, a constraint for another
    // fractionation is still converted and evaluated, and the caller has to look at `applies`.
    r.applies = stated || plan.convert;
    r.converted = !stated;
    const Metric metric = metricOf(c.metric);
    const bool volumeMetric = metric.kind == Metric::VolumeAtDose;

    // The limit, or a V_x constraint's dose level, at the plan's fractionation.
    r.limit = c.limit;
    r.limitHigh = c.limitHigh;
    if (volumeMetric)
        r.doseLevel = metric.parameter;
    // What is converted depends on where the dose stands. In a V_x constraint it is the x, and the
    // limit, a volume, stays as it is; otherwise a limit in Gy is converted. A limit in another
    // unit passes unchanged, with no conversion text.
    if (r.converted) {
        if (volumeMetric) {
            r.doseLevel = toPlan(metric.parameter, c, plan);
            r.conversion = QStringLiteral("%1 %2 V%3Gy -> %4-fraction equivalent V%5Gy at alpha/beta %6")
                               .arg(c.set, fractionationText(c), gy(metric.parameter), QString::number(plan.fractions),
                                    gy(r.doseLevel), gy(plan.alphaBeta));
        } else if (c.unit == QLatin1String("Gy")) {
            r.limit = toPlan(c.limit, c, plan);
            if (!std::isnan(c.limitHigh))
                r.limitHigh = toPlan(c.limitHigh, c, plan);
            const QString from = std::isnan(c.limitHigh) ? gy(c.limit) : gy(c.limit) + QLatin1Char('-') + gy(c.limitHigh);
            const QString to = std::isnan(r.limitHigh) ? gy(r.limit) : gy(r.limit) + QLatin1Char('-') + gy(r.limitHigh);
            // The strings go to a single arg call, which replaces all markers in one pass, so a
            // percent sign inside a metric such as "D2%" is not taken for a marker.
            r.conversion = QStringLiteral("%1 %2 %3 %4 Gy -> %5-fraction equivalent %6 Gy at alpha/beta %7")
                               .arg(c.set, fractionationText(c), c.metric, from, QString::number(plan.fractions), to,
                                    gy(plan.alphaBeta));
            if (metric.kind == Metric::Mean)
                r.conversion += QStringLiteral(" (a mean dose converted as if uniform)");
        }
        // Stops before the comparisons below, where a NaN limit would make every test false and
        // read as "failed".
        if (std::isnan(r.limit) || (volumeMetric && std::isnan(r.doseLevel))) {
            r.status = QStringLiteral("n/a");
            r.reason = QStringLiteral("no conversion without a positive alpha/beta");
            return r;
        }
    }

    switch (metric.kind) {
    case Metric::Max:
        // The maximum is the upper edge of the last segment between points that still holds
        // volume, so a tail of points at zero volume does not raise it.
        r.value = maxDose(binsFromCumulative(points));
        break;
    case Metric::Mean:
        r.value = meanDose(bins);
        break;
    case Metric::DoseAtCc:
        r.value = doseAtVolumeCc(points, metric.parameter, totalCc);
        if (std::isnan(r.value))
            r.reason = !(totalCc > 0) ? QStringLiteral("the file gives no volume in cm³ for this structure")
                                      : QStringLiteral("the structure is smaller than %1 cm³").arg(gy(metric.parameter));
        break;
    case Metric::DoseAtPercent:
        r.value = doseAtVolume(points, metric.parameter);
        break;
    // For 700 cm³ spared of a 1500 cm³ structure, this reads the dose of the hottest 800 cm³; the
    // other 700 cm³ lie at or below it. A structure of exactly 700 cm³ is refused, as no hot part
    // would remain.
    case Metric::DoseAllBut:
        // At least V cm³ below the limit: the dose of the hottest (total - V) cm³.
        if (!(totalCc > 0))
            r.reason = QStringLiteral("the file gives no volume in cm³ for this structure");
        else if (totalCc <= metric.parameter)
            r.reason = QStringLiteral("the structure (%1 cm³) is not larger than %2 cm³").arg(gy(totalCc), gy(metric.parameter));
        else
            r.value = doseAtVolumeCc(points, totalCc - metric.parameter, totalCc);
        break;
    case Metric::VolumeAtDose:
        // The limit's unit picks the form of the figure, cm³ or percent, so the two can be
        // compared. Both use the converted dose level, not the metric's own number.
        if (c.unit == QLatin1String("cc")) {
            r.value = volumeCcAtDose(points, r.doseLevel, totalCc);
            if (std::isnan(r.value))
                r.reason = QStringLiteral("the file gives no volume in cm³ for this structure");
        } else {
            r.value = volumeAtDose(points, r.doseLevel);
        }
        break;
    case Metric::Unsupported:
        r.reason = QStringLiteral("%1 (\"%2\") is not a figure of a DVH; read it from the plan")
                       .arg(c.metric, c.metricAsPublished);
        break;
    }
    // Catches a missing figure from any case above; a reason already given there is kept.
    if (std::isnan(r.value)) {
        if (r.reason.isEmpty())
            r.reason = QStringLiteral("no histogram");
        r.status = QStringLiteral("n/a");
        return r;
    }
    // Set ahead of the risk point exit, so a risk point carries a margin though it is neither
    // passed nor failed.
    r.margin = r.limit - r.value;
    if (c.isRiskPoint()) {
        r.status = QStringLiteral("risk point");
        return r;
    }
    // A value equal to the limit passes for "<=" and not for any other comparator.
    const bool met = c.comparator == QLatin1String("<=") ? r.value <= r.limit : r.value < r.limit;
    r.passed = met ? 1 : 0;
    if (met) {
        // With a limit of 50, a passing value of 47.5 or more is flagged.
        r.warning = r.value >= 0.95 * r.limit;
        r.status = r.warning ? QStringLiteral("within 5 %") : QStringLiteral("passed");
    } else if (!std::isnan(r.limitHigh) && r.value < r.limitHigh) {
        // For a range of 25 to 30, a value of 27 lands here: `passed` stays 0 and the margin is
        // -2, but the warning sets it apart from a plain failure. A value equal to the upper end
        // fails.
        r.warning = true;
        r.status = QStringLiteral("within the published range");
    } else {
        r.status = QStringLiteral("failed");
    }
    return r;
}

namespace {

// A name in lower-case words: "Parotid_L" -> parotid l, "OpticNrv_R" -> optic nrv r,
// "Lt Parotid" -> lt parotid.
QStringList words(const QString &name)
{
    QString spaced;
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        // A break goes in just where a capital follows a lower-case letter, so a run of capitals
        // stays one word: "PTVLung" becomes "ptvlung".
        if (i > 0 && c.isUpper() && name.at(i - 1).isLower())
            spaced += QLatin1Char(' ');
        spaced += c.isLetterOrNumber() ? c.toLower() : QLatin1Char(' ');
    }
    return spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Dropping the breaks makes "Spinal Cord", "spinal_cord" and "SpinalCord" compare equal.
QString joined(const QStringList &w)
{
    return w.join(QString());
}

} // namespace

// Tries the whole name first, then takes out side words and looks up the rest among the aliases.
// "Lt Parotid" leaves "parotid" with side "_L", which gives "Parotid_L" if `organs` holds it.
QString proposedOrgan(const QString &structureName, const QStringList &organs)
{
    QStringList w = words(structureName);
    if (w.isEmpty())
        return {};
    // The exact TG-263 name, in any letter case and spacing, first.
    for (const QString &organ : organs)
        if (joined(words(organ)) == joined(w))
            return organ;
    QString side;
    // Runs from the end so that removing a word does not shift those still to be visited. If both
    // sides are named, the one nearest the front is kept, being set last.
    for (int i = w.size(); i-- > 0;) {
        const QString &t = w.at(i);
        if (t == QLatin1String("l") || t == QLatin1String("lt") || t == QLatin1String("left")) {
            side = QStringLiteral("_L");
            w.removeAt(i);
        } else if (t == QLatin1String("r") || t == QLatin1String("rt") || t == QLatin1String("right")) {
            side = QStringLiteral("_R");
            w.removeAt(i);
        }
    }
    // A name made of side words alone leaves this empty, and an empty base matches no alias.
    const QString base = joined(w);
    // Common names of the TG-263 structures (TG-263 Table 4 and clinical habit).
    static const char *const aliases[][2] = {
        {"cord sc spinalcord myelon spinalcanal", "SpinalCord"},
        {"lung lungs lungtotal totallung bothlungs lungsgtv lungsitv lungsptv", "Lungs"},
        {"brainstem bs stem", "Brainstem"},
        {"chiasm opticchiasm chiasma", "OpticChiasm"},
        {"opticnerve opticnrv on", "OpticNrv"},
        {"esophagus oesophagus eso", "Esophagus"},
        {"parotid parotidgland", "Parotid"},
        {"parotids bothparotids parotidscombined", "Parotids"},
        {"femoralhead femurhead femheadneck femur femoralheadneck", "Femur_Head"},
        {"smallbowel bowelsmall smallintestine", "Bowel_Small"},
        {"bowelbag bagbowel bowel", "Bag_Bowel"},
        {"kidney kidneys bothkidneys", "Kidneys"},
        {"brachialplexus bplexus brachialplex", "BrachialPlex"},
        {"cochlea", "Cochlea"},
        {"lens", "Lens"},
        {"heart", "Heart"},
        {"rectum", "Rectum"},
        {"bladder bladderwall", "Bladder"},
        {"liver", "Liver"},
        {"livergtv liverminusgtv", "Liver-GTV"},
        {"stomach", "Stomach"},
        {"duodenum", "Duodenum"},
        {"colon sigmoid", "Colon"},
        {"larynx", "Larynx"},
        {"trachea", "Trachea"},
        {"bronchus proxbronchus proximalbronchus bronchi", "Bronchus"},
        {"greatvessels greatves aorta", "GreatVes"},
        {"ribs chestwall rib", "Ribs"},
        {"skin", "Skin"},
        {"caudaequina cauda", "CaudaEquina"},
        {"sacralplexus sacralplex", "SacralPlex"},
        {"penilebulb", "PenileBulb"},
        {"brain", "Brain"},
        {"pericardium", "Pericardium"},
        {"pharynxconstrictors constrictors muscconstrict pcm", "Musc_Constrict"},
    };
    for (const auto &alias : aliases) {
        // Whole aliases are compared, not parts of them, so "brain" does not match the "brainstem"
        // entry.
        if (!QString::fromLatin1(alias[0]).split(QLatin1Char(' ')).contains(base))
            continue;
        const QString organ = QString::fromLatin1(alias[1]);
        // The answer must be in `organs`, so the sided name is tried before the plain one. The
        // first matching alias row settles the result, even when that is empty.
        if (!side.isEmpty() && organs.contains(organ + side))
            return organ + side;
        if (organs.contains(organ))
            return organ;
        // A paired organ named without its side: nothing proposed.
        return {};
    }
    return {};
}

} // namespace dvh
