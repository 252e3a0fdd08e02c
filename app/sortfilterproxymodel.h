#pragma once

#include <QSortFilterProxyModel>
#include <QVariantMap>

// A filtering proxy whose get() reads the proxy's own (visible) rows.
class SortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    Q_INVOKABLE QVariantMap get(int row) const;
};
