// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/dvh/lkbtable.h"

#include "models/dvh/csvresource.h"

#include <QRegularExpression>

#include <cmath>

namespace dvh {

namespace {

using Loaded = Records<LkbFit>;

bool positive(const QString &cell, double &value)
{
    bool ok = false;
    value = cell.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) && value > 0;
}

Loaded load()
{
    // The cell indexes follow the order of the column list, so the two must change together. The
    // row function returns a complaint for a bad row and an empty string for a good one.
    return readRecords<LkbFit>(
        "tissues/lkb_parameters.csv",
        {"organ", "endpoint", "n", "m", "TD50_Gy", "reference_volume", "role", "source", "verified", "notes"},
        [](const QStringList &cell, LkbFit &f) {
            f.organ = cell[0];
            f.endpoint = cell[1];
            f.referenceVolume = cell[5];
            f.role = cell[6];
            f.source = cell[7];
            f.verified = cell[8];
            f.notes = cell[9];
            if (f.organ.isEmpty())
                return QStringLiteral("no organ");
            if (!positive(cell[2], f.n))
                return QStringLiteral("n '%1'").arg(cell[2]);
            if (!positive(cell[3], f.m))
                return QStringLiteral("m '%1'").arg(cell[3]);
            if (!positive(cell[4], f.td50))
                return QStringLiteral("TD50 '%1'").arg(cell[4]);
            if (f.source.isEmpty())
                return QStringLiteral("no source");
            return QString();
        });
}

const Loaded &loaded()
{
    // Loaded on the first call and kept until the program ends, which is what lets the functions
    // below hand out references and pointers into it.
    static const Loaded table = load();
    return table;
}

} // namespace

bool LkbFit::isBurman() const
{
    return source.startsWith(QLatin1String("Burman"));
}

QString LkbFit::shortSource() const
{
    // "Michalski JM, Gay H, ... IJROBP 2010;76..." -> "Michalski 2010"; a row citing
    // "(as above)" still carries the author and year.
    static const QRegularExpression author(QStringLiteral("^([A-Z][A-Za-z'-]+)"));
    // The word boundaries keep four digits inside a longer number from passing as a year. The
    // group holds just the century, so the whole match, captured(0), is read below.
    static const QRegularExpression year(QStringLiteral("\\b(19|20)[0-9]{2}\\b"));
    const QString name = author.match(source).captured(1);
    const QString y = year.match(source).captured(0);
    QString s = y.isEmpty() ? name : name + QLatin1Char(' ') + y;
    if (role.startsWith(QLatin1String("QUANTEC")))
        s += QStringLiteral(" (QUANTEC)");
    return s;
}

QString LkbFit::label() const
{
    return QStringLiteral("%1: %2 (n %3, m %4, TD50 %5 Gy)")
        .arg(shortSource(), endpoint, QString::number(n), QString::number(m), QString::number(td50));
}

const std::vector<LkbFit> &lkbTable()
{
    return loaded().rows;
}

QString lkbTableError()
{
    return loaded().error;
}

// Two passes put the Burman fits first, with table order kept within each group. The pointers
// belong to the table and must not be deleted; an organ without rows gives an empty list.
std::vector<const LkbFit *> lkbFits(const QString &organ)
{
    std::vector<const LkbFit *> fits;
    for (const LkbFit &f : lkbTable())
        if (f.organ == organ && f.isBurman())
            fits.push_back(&f);
    for (const LkbFit &f : lkbTable())
        if (f.organ == organ && !f.isBurman())
            fits.push_back(&f);
    return fits;
}

// Returns the first match in table order, or null if the organ has no Burman row, so callers must
// check.
const LkbFit *burmanFit(const QString &organ)
{
    for (const LkbFit &f : lkbTable())
        if (f.organ == organ && f.isBurman())
            return &f;
    return nullptr;
}

} // namespace dvh
