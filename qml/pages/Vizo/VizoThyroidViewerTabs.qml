// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

TileStrip {
    warning: _vizoSpecMortThyroid.InputWarning
    tiles: [{
        caption: _vizoSpecMortThyroid.Years + "-year cause-specific<br>mortality [%]",
        value: _utils.setPrecision(_vizoSpecMortThyroid.CauseSpecificMortality),
        accent: true
    }]
}
