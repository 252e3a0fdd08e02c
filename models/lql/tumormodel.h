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
};
