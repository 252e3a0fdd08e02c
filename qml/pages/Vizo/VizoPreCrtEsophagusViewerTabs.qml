// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// Medians and overall survivals at once, whatever the chart shows.
TileStrip {
    tiles: [
        { target: _vizoPreCrtEsophagus, result: "MedianSurvivalSurgeryAlone", accent: true, fit: true, minWidth: app.dp144 },
        { target: _vizoPreCrtEsophagus, result: "MedianSurvivalCrtSurgery", accent: true, fit: true, minWidth: app.dp144 },
        { target: _vizoPreCrtEsophagus, result: "OverallSurvivalSurgeryAlone", accent: true, fit: true, minWidth: app.dp144 },
        { target: _vizoPreCrtEsophagus, result: "OverallSurvivalCrtSurgery", accent: true, fit: true, minWidth: app.dp144 }
    ]
}
