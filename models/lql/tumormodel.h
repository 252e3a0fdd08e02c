// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QVariantMap>

// The tumour parameter sets: 19 constant rows of site name, alpha, alpha/beta,
// transition dose, kick-off time and potential doubling time, as floats.
class TumorModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        OrganRole = Qt::UserRole + 1,
        ARole,
        AbRole,
        DtRole,
        TkRole,
        TpRole,
    };

    // One site's parameter set, by name (the role names are the field names).
    struct Entry
    {
        const char *organ = "";
        float a = 0;  // alpha, 1/Gy
        float ab = 0; // alpha/beta, Gy
        float dt = 0; // transition dose per fraction, Gy
        float tk = 0; // kick-off time, d
        float tp = 0; // potential doubling time, d
    };

    explicit TumorModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Every role name, with empty values for a row outside the table.
    Q_INVOKABLE QVariantMap get(int row) const;

    static constexpr int kRows = 19;
    // The display name of a row; empty outside the table.
    static QString organ(int row);
    // Every row's display name, in row order: the list a page's combo shows.
    static QStringList organs();
    // A row's parameter set; one of an empty name and zeros outside the table (as get()).
    static const Entry &entry(int row);
};
