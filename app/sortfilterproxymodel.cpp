#include "app/sortfilterproxymodel.h"

#include "core/rowmap.h"

QVariantMap SortFilterProxyModel::get(int row) const
{
    return qm::rowMap(*this, row);
}

void SortFilterProxyModel::configure(const QString &pattern, QAbstractItemModel *source, int role,
                                     Qt::CaseSensitivity sensitivity)
{
    setFilterRegExp(pattern);
    setSourceModel(source);
    setFilterRole(role);
    setFilterCaseSensitivity(sensitivity);
}
