// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/theme.h"

// Gives the palette its values in two steps: construction only passes the parent on, and
// assignPalette() then parses one hex string into each colour member. No assignment depends on
// another, so their order has no effect on the result; it follows the declarations in the class,
// which makes a missing colour easy to spot. The getters return whatever the members hold at the
// time of the call.
Theme::Theme(QObject *parent) : QObject(parent) {}

// Writes the members directly, as QM_CONSTANT generates no setter. A second call stores the same
// values again.
void Theme::assignPalette()
{
    // Six digits carry no alpha, so the colour is fully opaque.
    m_White = QColor(QStringLiteral("#FFFFFF"));
    // With eight digits the alpha comes first, not last: 8A is 138, and 138 / 255 is about 54 %,
    // the number in the name. Likewise DE gives 87 % and 33 gives 20 %.
    m_White54 = QColor(QStringLiteral("#8AFFFFFF"));
    m_White87 = QColor(QStringLiteral("#DEFFFFFF"));
    m_Black = QColor(QStringLiteral("#000000"));
    m_Black20 = QColor(QStringLiteral("#33000000"));
    m_Black54 = QColor(QStringLiteral("#8A000000"));
    m_Black87 = QColor(QStringLiteral("#DE000000"));
    m_Red = QColor(QStringLiteral("#FF8A80"));
    m_Pink = QColor(QStringLiteral("#FF80AB"));
    m_Purple = QColor(QStringLiteral("#EA80FC"));
    m_DeepPurple = QColor(QStringLiteral("#B388FF"));
    m_Indigo = QColor(QStringLiteral("#8C9EFF"));
    m_Blue = QColor(QStringLiteral("#82B1FF"));
    m_LightBlue = QColor(QStringLiteral("#80D8FF"));
    m_Cyan = QColor(QStringLiteral("#84FFFF"));
    m_Teal = QColor(QStringLiteral("#A7FFEB"));
    m_Green = QColor(QStringLiteral("#B9F6CA"));
    m_LightGreen = QColor(QStringLiteral("#CCFF90"));
    m_Lime = QColor(QStringLiteral("#F4FF81"));
    m_Yellow = QColor(QStringLiteral("#FFFF8D"));
    m_Amber = QColor(QStringLiteral("#FFE57F"));
    m_Orange = QColor(QStringLiteral("#FFD180"));
    m_DeepOrange = QColor(QStringLiteral("#FF9E80"));
    m_Brown = QColor(QStringLiteral("#BCAAA4"));
    m_Grey = QColor(QStringLiteral("#F5F5F5"));
    m_BlueGrey = QColor(QStringLiteral("#CFD8DC"));
    m_App = QColor(QStringLiteral("#1D232A"));
    m_Menu = QColor(QStringLiteral("#F7F7F7"));
    m_Navbar = QColor(QStringLiteral("#7F91A8"));
    m_NavbarPressed = QColor(QStringLiteral("#728297"));
    m_SidebarHeader = QColor(QStringLiteral("#596E88"));
    m_SidebarLight = QColor(QStringLiteral("#4E5F74"));
    m_SidebarLight1 = QColor(QStringLiteral("#5C7088"));
    m_SidebarLightPressed = QColor(QStringLiteral("#465568"));
    m_SidebarMedium = QColor(QStringLiteral("#3A4656"));
    m_SidebarMedium1 = QColor(QStringLiteral("#47566A"));
    m_SidebarDark = QColor(QStringLiteral("#333E4C"));
    m_SidebarDark1 = QColor(QStringLiteral("#404E60"));
    m_SidebarDarkest = QColor(QStringLiteral("#19222B"));
    m_Toolbar = QColor(QStringLiteral("#242D37"));
    m_Text = QColor(QStringLiteral("#E8EAED"));
    m_TextDark = QColor(QStringLiteral("#A9BACB"));
    m_TextDark1 = QColor(QStringLiteral("#BFCFDF"));
    m_AccentLight = QColor(QStringLiteral("#FF8484"));
    m_AccentMedium = QColor(QStringLiteral("#FF6666"));
    m_AccentDark = QColor(QStringLiteral("#FF5252"));
    m_AccentDarkest = QColor(QStringLiteral("#BF4148"));
    m_AccentGroove = QColor(QStringLiteral("#D86063"));
}
