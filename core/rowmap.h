// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemModel>
#include <QVariantMap>

namespace qm {

// One row of a list model as a map from role name to value. Every role name is
// present; a row outside the model gives empty values.
inline QVariantMap rowMap(const QAbstractItemModel &model, int row)
{
    QVariantMap map;
    const QModelIndex idx = model.index(row, 0);
    const auto names = model.roleNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        map.insert(QString::fromLatin1(it.value()), model.data(idx, it.key()));
    return map;
}

} // namespace qm
