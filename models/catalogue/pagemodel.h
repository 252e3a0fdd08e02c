// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QVariantMap>

// The catalogue the sidebar shows: one row per calculator of the registry
// (models/catalogue/registry.h), ordered by category.
class PageModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum PageCategory : int { // fixed, so any written integer is a value of the type
        BREAST = 0,
        ESOPHAGUS,
        EHCC,
        GALLBLADDER,
        HEADNECK,
        LUNG,
        PANCREAS,
        PROSTATE,
        RADIOBIOLOGY,
        RADIOGENIC,
        RECTUM,
        THYROID
    };
    Q_ENUM(PageCategory)

    // The fixed heading every "bibliography" value starts with.
    static const QString &referencesHeading();

    enum Role {
        CategoryRole = Qt::UserRole + 1, // 257
        TitleRole,
        DescriptionRole,
        ViewerRole,
        CopyrightRole,
        BibliographyRole,
        PageRole,
        IconRole,
        PageTitleRole,
        AboutRole
    };

    explicit PageModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE QVariantMap get(int row) const;
    Q_INVOKABLE QString getCategory(PageCategory category) const;
    // The category's display name; empty for a value outside the enumeration.
    static QString categoryName(PageCategory category);
    // Whether the row matches the search words (qm::searchWords of the query).
    bool matches(int row, const QStringList &queryWords) const;
    Q_INVOKABLE QColor getColor(PageCategory category) const;
};
