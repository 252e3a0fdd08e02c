// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// The one tile of a conditional survival nomogram.
TileStrip {
    property QtObject target: null
    warning: target ? target.InputWarning : ""

    tiles: [{
        caption: target.Years + "-year conditional survival<br>(" + target.MonthsSurvived + " months survived) [%]",
        value: _utils.setPrecision(target.ConditionalSurvival),
        accent: true
    }]
}
