// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/dvh/constrainttable.h"

#include "models/dvh/csvresource.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace dvh {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using Loaded = Records<Constraint>;

// A number of the table, or NaN for an empty cell; false for anything else.
bool number(const QString &cell, double &value, bool emptyAllowed)
{
    const QString t = cell.trimmed();
    if (t.isEmpty()) {
        value = kNaN;
        return emptyAllowed;
    }
    bool ok = false;
    value = t.toDouble(&ok);
    return ok && std::isfinite(value);
}

bool fractionsOf(const QString &cell, int &low, int &high)
{
    const QString t = cell.trimmed();
    if (t == QLatin1String("conventional")) {
        low = high = 0;
        return true;
    }
    static const QRegularExpression range(QStringLiteral("^([0-9]+)(?:-([0-9]+))?$"));
    const QRegularExpressionMatch m = range.match(t);
    if (!m.hasMatch())
        return false;
    low = m.captured(1).toInt();
    high = m.captured(2).isEmpty() ? low : m.captured(2).toInt();
    return low > 0 && high >= low;
}

Loaded load()
{
    static const QStringList comparators{QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("="),
                                         QStringLiteral(">")};
    static const QStringList units{QStringLiteral("Gy"), QStringLiteral("%"), QStringLiteral("cc")};
    return readRecords<Constraint>(
        "constraints/constraints.csv",
        {"id", "set", "organ_tg263", "organ_as_published", "fractions", "fractionation_note", "metric",
         "metric_as_published", "comparator", "limit_value", "limit_value_high", "limit_unit", "endpoint",
         "endpoint_rate", "priority", "alpha_beta_gy", "citation", "table", "verification", "verified_by",
         "disagreements", "notes"},
        [](const QStringList &cell, Constraint &c) {
            c.id = cell[0];
            c.set = cell[1];
            c.organ = cell[2];
            c.organAsPublished = cell[3];
            c.fractionationNote = cell[5];
            c.metric = cell[6];
            c.metricAsPublished = cell[7];
            c.comparator = cell[8];
            c.unit = cell[11];
            c.endpoint = cell[12];
            c.rate = cell[13];
            c.priority = cell[14];
            c.citation = cell[16];
            c.table = cell[17];
            c.verification = cell[18];
            c.verifiedBy = cell[19];
            c.disagreements = cell[20];
            c.notes = cell[21];
            if (c.id.isEmpty())
                return QStringLiteral("no id");
            if (!fractionsOf(cell[4], c.fractions, c.fractionsHigh))
                return QStringLiteral("fractions '%1'").arg(cell[4]);
            if (!comparators.contains(c.comparator))
                return QStringLiteral("comparator '%1'").arg(c.comparator);
            if (!number(cell[9], c.limit, false) || c.limit < 0)
                return QStringLiteral("limit '%1'").arg(cell[9]);
            if (!number(cell[10], c.limitHigh, true) || c.limitHigh < c.limit)
                return QStringLiteral("upper limit '%1'").arg(cell[10]);
            if (!units.contains(c.unit))
                return QStringLiteral("unit '%1'").arg(c.unit);
            if (!number(cell[15], c.alphaBeta, true) || c.alphaBeta <= 0)
                return QStringLiteral("alpha/beta '%1'").arg(cell[15]);
            if (c.citation.isEmpty())
                return QStringLiteral("no source");
            return QString();
        });
}

const Loaded &loaded()
{
    static const Loaded table = load();
    return table;
}

QString number(double v)
{
    return QString::number(v, 'g', 6);
}

} // namespace

QStringList Constraint::organs() const
{
    return organ.isEmpty() ? QStringList() : organ.split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

QString Constraint::text() const
{
    QString value = number(limit);
    if (!std::isnan(limitHigh))
        value += QStringLiteral("-") + number(limitHigh);
    const QString comparatorText = comparator == QLatin1String("<=") ? QStringLiteral("≤") : comparator;
    QString t = QStringLiteral("%1 %2 %3 %4").arg(metric, comparatorText, value, unit);
    if (isRiskPoint() && !rate.isEmpty())
        t += QStringLiteral(" → ") + rate;
    return t;
}

const std::vector<Constraint> &constraintTable()
{
    return loaded().rows;
}

QString constraintTableError()
{
    return loaded().error;
}

QStringList constraintOrgans()
{
    static const QStringList organs = [] {
        QStringList names;
        for (const Constraint &c : constraintTable())
            for (const QString &o : c.organs())
                if (!names.contains(o))
                    names << o;
        names.sort(Qt::CaseInsensitive);
        return names;
    }();
    return organs;
}

} // namespace dvh
