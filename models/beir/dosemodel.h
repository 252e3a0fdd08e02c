// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <QVariantMap>

// Typical effective doses of imaging studies and everyday exposures, grouped by
// category, so a calculation can take its dose from a named study.
class DoseModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        CategoryRole = Qt::UserRole + 1, // 257
        NameRole,                        // 258
        DoseRole                         // 259: mSv
    };

    explicit DoseModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE QVariantMap get(int row) const;
    // The category list of the dose combo; index 0, "None", has no rows.
    Q_INVOKABLE QStringList getCategories() const;
};
