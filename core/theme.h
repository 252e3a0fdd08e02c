// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/property.h"

#include <QColor>
#include <QObject>

// The fixed palette, one constant colour per property (#AARRGGBB where the name
// carries an opacity). Filled by assignPalette() at start-up, before publication.
class Theme : public QObject
{
    Q_OBJECT

    QM_CONSTANT(QColor, White)
    QM_CONSTANT(QColor, White54)
    QM_CONSTANT(QColor, White87)
    QM_CONSTANT(QColor, Black)
    QM_CONSTANT(QColor, Black20)
    QM_CONSTANT(QColor, Black54)
    QM_CONSTANT(QColor, Black87)
    QM_CONSTANT(QColor, Red)
    QM_CONSTANT(QColor, Pink)
    QM_CONSTANT(QColor, Purple)
    QM_CONSTANT(QColor, DeepPurple)
    QM_CONSTANT(QColor, Indigo)
    QM_CONSTANT(QColor, Blue)
    QM_CONSTANT(QColor, LightBlue)
    QM_CONSTANT(QColor, Cyan)
    QM_CONSTANT(QColor, Teal)
    QM_CONSTANT(QColor, Green)
    QM_CONSTANT(QColor, LightGreen)
    QM_CONSTANT(QColor, Lime)
    QM_CONSTANT(QColor, Yellow)
    QM_CONSTANT(QColor, Amber)
    QM_CONSTANT(QColor, Orange)
    QM_CONSTANT(QColor, DeepOrange)
    QM_CONSTANT(QColor, Brown)
    QM_CONSTANT(QColor, Grey)
    QM_CONSTANT(QColor, BlueGrey)
    QM_CONSTANT(QColor, App)
    QM_CONSTANT(QColor, Menu)
    QM_CONSTANT(QColor, Navbar)
    QM_CONSTANT(QColor, NavbarPressed)
    QM_CONSTANT(QColor, SidebarHeader)
    QM_CONSTANT(QColor, SidebarLight)
    QM_CONSTANT(QColor, SidebarLight1)
    QM_CONSTANT(QColor, SidebarLightPressed)
    QM_CONSTANT(QColor, SidebarMedium)
    QM_CONSTANT(QColor, SidebarMedium1)
    QM_CONSTANT(QColor, SidebarDark)
    QM_CONSTANT(QColor, SidebarDark1)
    QM_CONSTANT(QColor, SidebarDarkest)
    QM_CONSTANT(QColor, Toolbar)
    QM_CONSTANT(QColor, Text)
    QM_CONSTANT(QColor, TextDark)
    QM_CONSTANT(QColor, TextDark1)
    QM_CONSTANT(QColor, AccentLight)
    QM_CONSTANT(QColor, AccentMedium)
    QM_CONSTANT(QColor, AccentDark)
    QM_CONSTANT(QColor, AccentDarkest)
    QM_CONSTANT(QColor, AccentGroove)

public:
    // Leaves each colour as a default-constructed QColor, for which isValid() is false, until
    // assignPalette() has run. The properties are CONSTANT and have no change signal, so a binding
    // that read a colour too early is not told of the later value; this is why the palette must be
    // filled before the object is published. A new colour needs both a QM_CONSTANT line here and
    // an assignment in assignPalette(): without the second it still compiles but stays invalid. A
    // given parent deletes the theme with itself; with null, the creator keeps ownership.
    explicit Theme(QObject *parent = nullptr);

    // Assigns the 48 colours in property order.
    void assignPalette();
};
