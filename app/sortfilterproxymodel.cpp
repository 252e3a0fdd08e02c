// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sortfilterproxymodel.h"

#include "core/rowmap.h"
#include "models/catalogue/pagemodel.h"
#include "models/catalogue/search.h"

// Filters rows for the views: the start-up pattern decides until search() stores its words and
// invalidates the filter, after which filterAcceptsRow() asks the catalogue with those words.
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

void CatalogueProxy::search(const QString &query)
{
    const QStringList words = qm::searchWords(query);
    // m_words starts empty, so without the flag a first query that yields no words would pass for
    // unchanged and leave the start-up pattern in charge.
    if (m_searched && words == m_words)
        return;
    m_searched = true;
    m_words = words;
    invalidateFilter();
}

bool CatalogueProxy::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!m_searched)
        return SortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
    const auto *catalogue = qobject_cast<const PageModel *>(sourceModel());
    return catalogue && catalogue->matches(sourceRow, m_words);
}
