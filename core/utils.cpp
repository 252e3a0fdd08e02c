// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/utils.h"

#include "core/builddate.h"
#include "core/identity.h"

#include <cmath>
#include <limits>

// Formats figures for display, finds the extremes of a list and serves the program's identity
// texts. The three setPrecision overloads end in the first one, which picks the decimals from the
// size of the number. The texts copied here come from build-time macros and stay as they are.
Utils::Utils(QObject *parent)
    : QObject(parent),
      m_buildDate(QString::fromLatin1(qm::buildDate())),
      m_author(QStringLiteral(QM_AUTHOR)),
      m_email(QStringLiteral(QM_EMAIL)),
      m_website(QStringLiteral(QM_WEBSITE))
{
}

QString Utils::setPrecision(float input, int decimalFromValue, int maximumNumberOfDecimals)
{
    // A missing figure is shown as such, never as "nan" or "inf".
    if (!std::isfinite(input))
        return QStringLiteral("n/a");
    // Extended precision, and each threshold is d over a power of ten taken
    // directly, so 0.001 against 100 / 10^5 compares exactly as written.
    static const long double powers[] = {1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L,
                                         1e6L, 1e7L, 1e8L, 1e9L, 1e10L};
    const long double x = input;
    const long double d = decimalFromValue;
    // Kept by zero, negative and very small numbers, so the caller's maximum decides their
    // decimals.
    int k = 12;
    // With decimalFromValue 100, 1000 or more shows no decimals, 100 up to 1000 one, 10 up to 100
    // two: 12.3 gives "12.30". A maximum of 3 turns the four decimals of 0.5 into "0.500".
    if (x >= 10 * d) {
        k = 0;
    } else {
        for (int i = 0; i <= 10; ++i) {
            if (x >= d / powers[i]) {
                k = i + 1;
                break;
            }
        }
    }
    return QString::number(double(input), 'f', std::min(k, maximumNumberOfDecimals));
}

QString Utils::setPrecision(float input, int decimalFromValue)
{
    return setPrecision(input, decimalFromValue, 3);
}

QString Utils::setPrecision(float input)
{
    return setPrecision(input, 100, 3);
}

float Utils::getMinItemOfArray(const QList<qreal> &array)
{
    // Without this test first() would read an element that an empty list lacks.
    if (array.isEmpty())
        return std::numeric_limits<float>::quiet_NaN();
    qreal best = array.first();
    for (qreal v : array)
        if (v < best)
            best = v;
    return float(best);
}

float Utils::getMaxItemOfArray(const QList<qreal> &array)
{
    if (array.isEmpty())
        return std::numeric_limits<float>::quiet_NaN();
    qreal best = array.first();
    for (qreal v : array)
        if (v > best)
            best = v;
    return float(best);
}

QString Utils::getCopyright()
{
    return QStringLiteral("Copyright \u00A9 " QM_COPYRIGHT_YEARS " " QM_AUTHOR);
}

QString Utils::getLicense()
{
    return QStringLiteral("Licensed under the " QM_LICENSE "; it comes with no warranty.");
}
