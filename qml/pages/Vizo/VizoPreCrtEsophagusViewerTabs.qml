// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"
import "../../js/Format.js" as Format

// Medians and overall survivals at once, whatever the chart shows.
TileStrip {
    readonly property int horizon: _vizoPreCrtEsophagus.Years
    tiles: [
        { caption: "Median survival<br>Surgery alone [m]", value: Format.fixed(_vizoPreCrtEsophagus.MedianSurvivalSurgeryAlone, 0), accent: true, fit: true, minWidth: app.dp144 },
        { caption: "Median survival<br>CRT + Surgery [m]", value: Format.fixed(_vizoPreCrtEsophagus.MedianSurvivalCrtSurgery, 0), accent: true, fit: true, minWidth: app.dp144 },
        { caption: horizon + "-year overall survival<br>Surgery alone [%]", value: _utils.setPrecision(_vizoPreCrtEsophagus.OverallSurvivalSurgeryAlone), accent: true, fit: true, minWidth: app.dp144 },
        { caption: horizon + "-year overall survival<br>CRT + Surgery [%]", value: _utils.setPrecision(_vizoPreCrtEsophagus.OverallSurvivalCrtSurgery), accent: true, fit: true, minWidth: app.dp144 }
    ]
}
