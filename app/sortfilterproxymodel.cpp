#include "sortfilterproxymodel.h"

#include "rowmap.h"

QVariantMap SortFilterProxyModel::get(int row) const
{
    return qm::rowMap(*this, row);
}
