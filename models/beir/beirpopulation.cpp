// SPDX-License-Identifier: GPL-3.0-or-later
// Beir's population-table manager, for the window's "Population tables…" dialog:
// the tables' labels and states, importing and removing the user's own tables
// (copied into or deleted from the start-up folder, then loaded again), their
// templates, and the recompute of every figure after a change of tables.
#include "models/beir/beir.h"

#include "models/beir/populationtables.h"

#include <QDir>
#include <QSaveFile>

QString Beir::getPopulationSource(int rate, int country) const
{
    return beir::tableLabel(rate, country);
}

QStringList Beir::getPopulationNotes() const
{
    return beir::userTableNotes();
}

void Beir::reloadPopulationTables()
{
    // While this scope is open, the UpdateUncertainty call at the end only defers its work, so the
    // Monte Carlo plan is made from figures already recomputed with the new tables.
    const qm::WriteScope write; // the chart series run once, after every figure
    UpdateIncidence();
    UpdateMortality();
    UpdateSurvival();
    UpdateExpected();
    UpdateRiskOrRateLow();
    UpdateRiskOrRatePoint();
    UpdateRiskOrRateHigh();
    UpdateIncidenceFemaleList();
    UpdateMortalityFemaleList();
    UpdateMiRatioFemaleList();
    UpdateSurvivalFemaleList();
    UpdateExpectedFemaleList();
    UpdateIncidenceMaleList();
    UpdateMortalityMaleList();
    UpdateMiRatioMaleList();
    UpdateSurvivalMaleList();
    UpdateExpectedMaleList();
    UpdateRiskOrRateLowList();
    UpdateRiskOrRatePointList();
    UpdateRiskOrRateHighList();
    UpdateUncertainty();
    // The number goes up by one on each reload, say from 3 to 4, even when every figure comes out
    // as before, so a change of it marks newly loaded tables.
    SetPopulationRevision(m_PopulationRevision + 1);
}

QVariantList Beir::getPopulationTables() const
{
    QVariantList list;
    // The keys are plain strings, so renaming one breaks its readers without a compile error.
    for (const beir::TableEntry &e : beir::tableEntries())
        list << QVariantMap{{QStringLiteral("stem"), e.stem},     {QStringLiteral("population"), e.population},
                            {QStringLiteral("kind"), e.kind},     {QStringLiteral("sex"), e.sex},
                            {QStringLiteral("status"), e.status}, {QStringLiteral("source"), e.source},
                            {QStringLiteral("file"), e.file}};
    return list;
}

QVariantList Beir::getDataFiles() const
{
    QVariantList list;
    // Only entries with exactly this status are listed; their name is the stem, the form
    // removePopulationTable takes.
    for (const beir::TableEntry &e : beir::tableEntries())
        if (e.status == QLatin1String("yours"))
            list << QVariantMap{{QStringLiteral("name"), e.stem}, {QStringLiteral("path"), e.file}};
    return list;
}

QString Beir::importPopulationTable(const QString &path)
{
    const QString reason = beir::importUserTable(path);
    // An empty reason means success. After a refusal nothing is recomputed, and the caller gets
    // the text to show.
    if (reason.isEmpty())
        reloadPopulationTables();
    return reason;
}

QString Beir::removePopulationTable(const QString &stem)
{
    const QString reason = beir::removeUserTable(stem);
    if (reason.isEmpty())
        reloadPopulationTables();
    return reason;
}

QString Beir::savePopulationTemplate(const QString &stem, const QString &path) const
{
    const QByteArray text = beir::tableTemplate(stem);
    // Checked before the target is opened, so an unknown stem leaves a file at that path
    // untouched.
    if (text.isEmpty())
        return QStringLiteral("%1: not a population table").arg(stem);
    // QSaveFile writes to a temporary file and replaces the target on commit. A failed open or a
    // short write returns before commit, and the old file then stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return QStringLiteral("%1: cannot be written (%2)").arg(QDir::toNativeSeparators(path), file.errorString());
    return {};
}
