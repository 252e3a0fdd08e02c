// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>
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

// The calculator catalogue as the sidebar lists it. Until the first search the
// start-up pattern decides (no row); search() then keeps the rows whose title,
// description, category or keywords hold every word of the query at the start
// of a word, case and accents aside (qm::matchesSearch). The source is the
// catalogue (PageModel).
class CatalogueProxy : public SortFilterProxyModel
{
    Q_OBJECT

public:
    using SortFilterProxyModel::SortFilterProxyModel;

    Q_INVOKABLE void search(const QString &query);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    bool m_searched = false;
    QStringList m_words;
};
