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
};
