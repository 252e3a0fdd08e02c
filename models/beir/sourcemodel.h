// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "models/beir/engine.h"

#include <QAbstractListModel>
#include <QVariantMap>

namespace beir {

// One BEIR VII parameter set: a cancer site with its ERR weighting factor, four
// baseline figures (for display only) and the 42 model parameters.
struct SourceRow
{
    const char *name;
    const char *description;
    Triple betaMaleErr, betaFemaleErr, betaMaleEar, betaFemaleEar;
    Triple gammaErr, gammaEar, etaErr, etaEar, deltaErr, deltaEar, phiErr, phiEar, thetaErr, thetaEar;
    int mortalityMale, incidenceMale, mortalityFemale, incidenceFemale;
    float w;
};

constexpr int kSourceRows = 13;

// The row of a site, in BeirEnum::Cancer order; row must be 0 ... 12.
const SourceRow &sourceRow(int row);

// Copies a site's 42 parameters into an input record.
void applyParameters(Inputs &inputs, const SourceRow &row);

} // namespace beir

// The read-only library of BEIR VII risk-model parameters, one row per cancer site in
// BeirEnum::Cancer order.
class SourceModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        NameRole = Qt::UserRole + 1, // 257
        DescriptionRole,             // 258
        FirstParameterRole,          // 259: betaMaleErrLow; 42 parameter roles in table order
        MortalityMaleRole = FirstParameterRole + 42, // 301
        IncidenceMaleRole,
        MortalityFemaleRole,
        IncidenceFemaleRole,
        WRole // 305
    };

    explicit SourceModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE QVariantMap get(int row) const;
};
