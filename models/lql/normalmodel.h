// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QVariantMap>

// The organ-at-risk parameter sets: 37 constant rows of names, endpoint texts,
// isodose endpoint schedule, LQ-L parameters, LKB tolerance doses and
// repopulation parameters. Numbers are delivered as single-precision floats.
class NormalModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        OrganRole = Qt::UserRole + 1,
        EndpointRole,
        EndpointRiskRole,
        EndpointDosePerFractionRole,
        EndpointFractionsRole,
        AbRole,
        DprolRole,
        DtRole,
        MRole,
        T12Role,
        Td50_1Role,
        Td50_2Role,
        Td50_3Role,
        Td5_1Role,
        Td5_2Role,
        Td5_3Role,
        TkRole,
        TpRole,
    };

    // One organ's parameter set, by name (the role names are the field names).
    struct Entry
    {
        const char *organ = "";
        const char *endpoint = "";     // the tolerance doses' endpoint
        const char *endpointRisk = ""; // the isodose endpoint's risk, where one is given
        float endpointDosePerFraction = 0; // the isodose endpoint's schedule
        float endpointFractions = 0;
        float ab = 0;    // alpha/beta, Gy
        float dprol = 0; // dose recovered per day, Gy/d
        float dt = 0;    // transition dose per fraction, Gy
        float m = 0;     // LKB slope
        float t12 = 0;   // repair half time, h
        float td50_1 = 0, td50_2 = 0, td50_3 = 0; // TD50/5 for 1/3, 2/3, 3/3 of the organ, Gy
        float td5_1 = 0, td5_2 = 0, td5_3 = 0;    // TD5/5 likewise
        float tk = 0; // kick-off time, d
        float tp = 0; // potential doubling time, d
    };

    explicit NormalModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Every role name, with empty values for a row outside the table.
    Q_INVOKABLE QVariantMap get(int row) const;

    static constexpr int kRows = 37;
    // The display name of a row; empty outside the table.
    static QString organ(int row);
    // Every row's display name, in row order: the list a page's combo shows.
    static QStringList organs();
    // A row's parameter set; one of empty texts and zeros outside the table (as get()).
    static const Entry &entry(int row);
};
