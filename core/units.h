// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/property.h"

#include <QObject>

// Device-independent sizes: dp(n) pixels for n design units on the primary screen.
class Units : public QObject
{
    Q_OBJECT
    QM_CONSTANT(bool, IsDesktop)
    QM_CONSTANT(double, Ratio)

public:
    // Reads the primary screen now; without a screen (no GUI application) the
    // ratio is 1, so headless use still gives sizes.
    explicit Units(QObject *parent = nullptr);

    Q_INVOKABLE int dp(int value);
};
