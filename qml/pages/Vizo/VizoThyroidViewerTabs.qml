// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

TileStrip {
    warning: _vizoSpecMortThyroid.InputWarning
    tiles: [{ target: _vizoSpecMortThyroid, result: "CauseSpecificMortality", accent: true }]
}
