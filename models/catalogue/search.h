// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "models/catalogue/registry.h"

#include <QString>
#include <QStringList>

namespace qm {

// The words of a text as the catalogue search compares them: lower case, accents
// dropped ("Ösophagus" reads "osophagus"), split at anything that is neither a
// letter nor a digit ("LQ-L" gives "lq" and "l").
QStringList searchWords(const QString &text);

// Whether every query word begins a word of the row's title, description,
// category name or keywords: several words narrow the result, and a short word
// such as "CT" or "BED" finds the abbreviation, not any word that merely holds
// those letters. No query word matches every row.
bool matchesSearch(const CatalogueRow &row, const QStringList &queryWords);

} // namespace qm
