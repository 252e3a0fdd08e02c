// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/dvh/lkbtable.h"

#include "models/dvh/csvresource.h"

#include <QRegularExpression>

#include <cmath>

namespace dvh {

namespace {

struct Loaded
{
    std::vector<LkbFit> rows;
    QString error;
};

bool positive(const QString &cell, double &value)
{
    bool ok = false;
    value = cell.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) && value > 0;
}

Loaded load()
{
    Loaded out;
    const QString path = dataResource("tissues/lkb_parameters.csv");
    const CsvTable csv = readCsvResource(path);
    if (!csv.error.isEmpty()) {
        out.error = csv.error;
        return out;
    }
    const char *const names[] = {"organ", "endpoint", "n", "m", "TD50_Gy", "reference_volume",
                                 "role", "source", "verified", "notes"};
    std::vector<int> col;
    for (const char *n : names) {
        const int c = csv.column(QString::fromLatin1(n));
        if (c < 0) {
            out.error = QStringLiteral("%1: no column %2").arg(path, QString::fromLatin1(n));
            return out;
        }
        col.push_back(c);
    }
    for (size_t k = 0; k < csv.rows.size(); ++k) {
        const QStringList &r = csv.rows[k];
        const auto cell = [&](int i) { return r.at(col[size_t(i)]).trimmed(); };
        LkbFit f;
        f.organ = cell(0);
        f.endpoint = cell(1);
        f.referenceVolume = cell(5);
        f.role = cell(6);
        f.source = cell(7);
        f.verified = cell(8);
        f.notes = cell(9);
        QString bad;
        if (f.organ.isEmpty())
            bad = QStringLiteral("no organ");
        else if (!positive(cell(2), f.n))
            bad = QStringLiteral("n '%1'").arg(cell(2));
        else if (!positive(cell(3), f.m))
            bad = QStringLiteral("m '%1'").arg(cell(3));
        else if (!positive(cell(4), f.td50))
            bad = QStringLiteral("TD50 '%1'").arg(cell(4));
        else if (f.source.isEmpty())
            bad = QStringLiteral("no source");
        if (!bad.isEmpty()) {
            out.error = QStringLiteral("%1: record %2: %3").arg(path, QString::number(k + 2), bad);
            out.rows.clear();
            return out;
        }
        out.rows.push_back(f);
    }
    return out;
}

const Loaded &loaded()
{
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

const LkbFit *burmanFit(const QString &organ)
{
    for (const LkbFit &f : lkbTable())
        if (f.organ == organ && f.isBurman())
            return &f;
    return nullptr;
}

} // namespace dvh
