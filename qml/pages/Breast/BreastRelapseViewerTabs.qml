// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// The two relapse-free probabilities above the chart.
TileStrip {
    tiles: [
        { caption: "10-year IBR-free probability<br><b>with</b> boost [%]", value: _utils.setPrecision(_breastRelapse.RiskBoost), accent: true, captionAccent: true, fit: true, minWidth: app.dp144 },
        { caption: "10-year IBR-free probability<br><b>without</b> boost [%]", value: _utils.setPrecision(_breastRelapse.RiskNoBoost), accent: true, captionAccent: true, fit: true, minWidth: app.dp144 }
    ]
}
