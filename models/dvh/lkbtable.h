// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fitted Lyman-Kutcher-Burman parameters (n, m, TD50) per normal-tissue
// library organ and endpoint: Burman et al. 1991's table (the fit made to the
// library's own Emami data) and the later fits a physicist would choose, as
// shipped in data/tissues/lkb_parameters.csv with the source of each row
// (data/tissues/lkb.md says how each was verified).

#include <QString>

#include <vector>

namespace dvh {

struct LkbFit
{
    QString organ; // the normal-tissue library's organ name
    QString endpoint;
    double n = 0, m = 0, td50 = 0; // TD50 in Gy
    QString referenceVolume, role, source, verified, notes;

    // Burman 1991's own row for the organ (the library's default).
    bool isBurman() const;
    // "Burman 1991", "Michalski 2010 (QUANTEC)", "Dijkema 2010", ...: the first
    // author and year of the source, with QUANTEC where the row says so.
    QString shortSource() const;
    // "Dijkema 2010: stimulated individual parotid flow <25% ... (n 1, m 0.4, TD50 39.9 Gy)".
    QString label() const;
};

// Every row, in file order; empty (lkbTableError() says why) if the shipped file
// does not parse.
const std::vector<LkbFit> &lkbTable();
QString lkbTableError();
// The rows of one library organ, Burman's first, then the later fits in file order.
std::vector<const LkbFit *> lkbFits(const QString &organ);
// Burman's row of an organ, null if the paper has none.
const LkbFit *burmanFit(const QString &organ);

} // namespace dvh
