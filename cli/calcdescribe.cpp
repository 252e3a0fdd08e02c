// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/calcdescribe.h"
#include "core/declared.h"

#include <QString>

namespace calc {

// Builds the text from the class's meta-object alone, so no model instance is needed; lines follow
// the order qm::declaredResults yields.
QByteArray describeResults(const CalcObject &object)
{
    QByteArray out;
    for (const qm::Result &result : qm::declaredResults(object.metaObject)) {
        QString decimals;
        switch (result.digits) {
        case qm::Digits::Fixed:
            decimals = QString::number(result.decimals);
            break;
        case qm::Digits::UpTo:
            decimals = QStringLiteral("up to %1").arg(result.decimals);
            break;
        case qm::Digits::Significant:
            // The count is literal text here; result.decimals plays no part in this case.
            decimals = QStringLiteral("4 significant");
            break;
        }
        const QStringList fields{QString::fromLatin1(result.name), QString::fromUtf8(result.label),
                                 QString::fromUtf8(result.unit), decimals, QString::fromUtf8(result.description)};
        // An empty unit or description still gets its tab, so every line keeps five columns in
        // fixed positions.
        out += fields.join(QLatin1Char('\t')).toUtf8() + '\n';
    }
    return out;
}

} // namespace calc
