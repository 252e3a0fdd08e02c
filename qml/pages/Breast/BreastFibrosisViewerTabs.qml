// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// The two fibrosis risks above the chart; a boost risk outside the model's
// validity carries the page's "(invalid)" mark here and in the report too.
TileStrip {
    tiles: [
        { target: _breastFibrosis, result: "RiskBoost", suffix: _breastFibrosis.BoostValid ? "" : " (invalid)",
          accent: true, captionAccent: true, fit: true, minWidth: app.dp144 },
        { target: _breastFibrosis, result: "RiskNoBoost", accent: true, captionAccent: true, fit: true, minWidth: app.dp144 }
    ]
}
