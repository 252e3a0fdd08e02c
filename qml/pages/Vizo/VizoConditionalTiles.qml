// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// The one tile of a conditional survival nomogram.
TileStrip {
    property QtObject target: null
    warning: target ? target.InputWarning : ""

    tiles: [{ target: target, result: "ConditionalSurvival", accent: true }]
}
