// SPDX-License-Identifier: GPL-3.0-or-later
// The library headers the test programs share, parsed once per build instead
// of once in each of some sixty programs (most of a test's compile time).
// Nothing of the project's own is here, so an edit rebuilds no more than before.
#pragma once

#include <QtTest>

#include <QApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QSignalSpy>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>
