// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaObject>
#include <QString>

namespace qm {

// What a calculator tells about itself in its information panel, beside its
// references: what it computes and for whom, the endpoint, the population its
// model was developed on as its source states it, and its limits.
struct About
{
    QString computes;
    QString endpoint;
    QString population;
    QString limits;
};

// The calculator published under `contextName`; empty texts for one without.
About aboutOf(const char *contextName);

// Each declared input of the class as its field shows it, with its range:
// "Dose/fraction (d) [Gy/F]: 0.01 to 30".
QStringList declaredRanges(const QMetaObject *meta);

} // namespace qm
