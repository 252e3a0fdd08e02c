#pragma once

#include <QSortFilterProxyModel>
#include <QVariantMap>

// A filtering proxy whose get() reads the proxy's own (visible) rows.
class SortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // The start-up configuration, in its fixed order: pattern, source, role, case.
    void configure(const QString &pattern, QAbstractItemModel *source, int role, Qt::CaseSensitivity sensitivity);

    Q_INVOKABLE QVariantMap get(int row) const;
};
