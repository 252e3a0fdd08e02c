// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/catalogue/search.h"

#include "models/catalogue/pagemodel.h"

namespace qm {

QStringList searchWords(const QString &text)
{
    // Canonical decomposition splits an accented letter into its base letter
    // and marks; the marks are dropped.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD).toCaseFolded();
    QStringList words;
    QString word;
    for (const QChar c : decomposed) {
        if (c.isLetterOrNumber()) {
            word.append(c);
        } else if (c.category() != QChar::Mark_NonSpacing && !word.isEmpty()) {
            // A combining mark does not reach this point, so it leaves the word whole; any other
            // separator ends it, and a run of separators adds no empty words.
            words.append(word);
            word.clear();
        }
    }
    if (!word.isEmpty())
        words.append(word);
    return words;
}

bool matchesSearch(const CatalogueRow &row, const QStringList &queryWords)
{
    if (queryWords.isEmpty())
        return true;
    QStringList rowWords = searchWords(row.title) + searchWords(row.description)
        + searchWords(PageModel::categoryName(row.category));
    // Keywords are split too: "RT Dose" is found by "rt" and by "dose".
    for (const QString &keyword : row.keywords)
        rowWords += searchWords(keyword);
    for (const QString &query : queryWords) {
        bool found = false;
        for (const QString &word : rowWords)
            found = found || word.startsWith(query);
        if (!found)
            return false;
    }
    return true;
}

} // namespace qm
