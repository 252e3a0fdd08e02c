// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "models/catalogue/about.h"
#include "models/catalogue/pagemodel.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace qm {

// A calculator's row in the catalogue (the sidebar). Its references travel with
// it, so inserting a row cannot misattribute another row's sources.
struct CatalogueRow
{
    PageModel::PageCategory category;
    QString title;
    QString description; // the cancer site or field
    QString viewer;
    QString copyright;
    QStringList pages;
    QStringList icons;
    // One per page: the name its tab's tooltip and accessible name give.
    QStringList pageTitles;
    QStringList references;
    // Further words the search finds the calculator by, beside its title,
    // description and category: abbreviations, results, synonyms of the site.
    QStringList keywords;
    // The information panel's texts, given in the row or else taken from
    // models/catalogue/about.cpp, and the declared inputs with their ranges,
    // filled in from the registry.
    About about = {};
    QStringList inputRanges = {};
};

// One object that start-up publishes: its context name, its class, how it is
// made (constructed, and anything start-up does before publishing it), whether
// quillometry-calc offers it, and, for a calculator, its catalogue row.
struct Registered
{
    const char *contextName;
    const QMetaObject *metaObject;
    std::unique_ptr<QObject> (*create)();
    bool inTool;
    std::optional<CatalogueRow> catalogue;

    // The name quillometry-calc knows it by: the context name without the underscore.
    QString toolName() const { return QString::fromLatin1(contextName).mid(1); }
};

// Every published object but the window's own (the search proxies and the
// catalogue), in start-up order. Start-up, the tool, the catalogue and the tests
// all read this one table; adding a calculator adds one row.
const std::vector<Registered> &registry();

// The catalogue's rows: the registry's calculators, ordered by category (equal
// categories keep their registry order, so they stay adjacent and stable).
const std::vector<CatalogueRow> &catalogueRows();

} // namespace qm
