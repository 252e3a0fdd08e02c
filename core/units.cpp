// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/units.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <limits>

// Turns design units into whole pixels: the constructor derives a ratio from the primary screen
// against 160 dots per inch, and dp multiplies by it.
Units::Units(QObject *parent) : QObject(parent)
{
    m_IsDesktop = true;
    m_Ratio = 1.0;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            m_Ratio = screen->logicalDotsPerInch() * screen->devicePixelRatio() / 160.0;
    }
}

int Units::dp(int value)
{
    // Small screens are not scaled below 0.9, and the raised ratio sticks.
    if (m_Ratio < 0.9)
        m_Ratio = 0.9;
    // Truncated, not rounded: ratio 1.5 turns 5 units into 7 pixels.
    const double size = std::trunc(m_Ratio * value);
    if (size <= 0)
        return 1;
    if (size >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(size);
}
