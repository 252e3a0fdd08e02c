// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../js/Terms.js" as Terms

// The terms of use shown in the About dialog: a scrollable licence text.
Item {
    id: terms

    readonly property string licence:
        "<b><font color='#E8EAED'>Software Licence Agreement</font></b><br><br>"
        + "This agreement covers the use of Quillometry, its calculators, its documentation and "
        + "every result it shows (together, the software), by any person or institution (the user).<br><br>"
        + "By installing, starting or otherwise using the software the user accepts the terms of this "
        + "agreement. A user who does not accept them must not use the software.<br><br>"
        + "<b><font color='#E8EAED'>1. Research use only.</font></b> " + Terms.researchUse
        + " Publications that use results of the software must credit it and cite the published models "
        + "it implements. The software must not be redistributed, modified for redistribution or used "
        + "commercially without the written approval of its author.<br><br>"
        + "<b><font color='#E8EAED'>2. No warranty, no liability.</font></b> The software is provided "
        + "\"as is\", without warranty of any kind, express or implied, including the warranties of "
        + "accuracy, merchantability and fitness for a particular purpose. In no event shall the author be "
        + "liable for any claim, damage or other liability arising from, out of or in connection with the "
        + "software or its use."

    Flickable {
        id: flickable
        anchors.fill: parent
        contentWidth: width
        contentHeight: text.height + 2 * app.dp24
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        clip: true

        Label {
            id: text
            objectName: "termsText"
            x: app.dp24
            y: app.dp24
            width: flickable.width - 2 * app.dp24
            text: terms.licence
            textFormat: Text.StyledText
            color: _theme.TextDark
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignJustify
            lineHeight: 1.2
        }
    }

    ScrollBar {
        flickableItem: flickable
    }
}
