// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// The two relapse-free probabilities above the chart.
TileStrip {
    tiles: [
        { target: _breastRelapse, result: "RiskBoost", accent: true, captionAccent: true, fit: true, minWidth: app.dp144 },
        { target: _breastRelapse, result: "RiskNoBoost", accent: true, captionAccent: true, fit: true, minWidth: app.dp144 }
    ]
}
