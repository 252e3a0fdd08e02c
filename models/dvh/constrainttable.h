// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The published normal-tissue dose constraints (QUANTEC 2010 Table 1, AAPM TG-101
// 2010 Table III, HyTEC 2021, UK SABR 2022), one row per constraint, as shipped in
// data/constraints/constraints.csv with its source and how it was verified
// (data/constraints/constraints.md says where each set comes from).

#include <QString>
#include <QStringList>

#include <vector>

namespace dvh {

struct Constraint
{
    QString id;               // Q.. QUANTEC, T... TG-101, U.. UK 2022, H.. HyTEC
    QString set;              // "QUANTEC 2010", "AAPM TG-101 2010", ...
    QString organ;            // TG-263 name(s), several joined by '|'; empty where none fits
    QString organAsPublished; // the source's organ and volume definition
    // The number of fractions the constraint is stated for; 0 = conventional
    // (1.8-2 Gy per fraction). A range ("3-5") runs from fractions to fractionsHigh.
    int fractions = 0;
    int fractionsHigh = 0;
    QString fractionationNote;
    QString metric; // "Dmax", "D0.035cc", "Dmean", "V20Gy", "D(all but 700cc)", ...
    QString metricAsPublished;
    QString comparator; // "<", "<=", "=" or ">"
    double limit = 0;
    double limitHigh = 0; // the upper end of a published range; NaN if none
    QString unit;         // "Gy", "%" or "cc"
    QString endpoint, rate, priority;
    double alphaBeta = 0; // NaN if none (no cited table states one)
    QString citation, table, verification, verifiedBy, disagreements, notes;

    // '=' and '>' rows are dose-response points ("Dmax = 60 Gy -> 6 %"), never pass/fail.
    bool isRiskPoint() const { return comparator == QLatin1String("=") || comparator == QLatin1String(">"); }
    bool isConventional() const { return fractions == 0; }
    // The TG-263 names the row applies to (empty for none).
    QStringList organs() const;
    // "Dmax < 60 Gy", "V20Gy < 30-35 %", "Dmax = 72 Gy -> 5 %".
    QString text() const;
};

// Every row, in file order; empty (and constraintTableError() says why) if the shipped
// file does not parse.
const std::vector<Constraint> &constraintTable();
QString constraintTableError();
// The TG-263 names the table uses, sorted, once each.
QStringList constraintOrgans();

} // namespace dvh
