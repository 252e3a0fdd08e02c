// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// The two fibrosis risks above the chart; a boost risk outside the model's
// validity carries the page's "(invalid)" mark here and in the report too.
TileStrip {
    tiles: [
        { caption: "10-year fibrosis risk<br><b>with</b> boost [%]" + (_breastFibrosis.BoostValid ? "" : " (invalid)"), value: _utils.setPrecision(_breastFibrosis.RiskBoost), accent: true, captionAccent: true, fit: true, minWidth: app.dp144 },
        { caption: "10-year fibrosis risk<br><b>without</b> boost [%]", value: _utils.setPrecision(_breastFibrosis.RiskNoBoost), accent: true, captionAccent: true, fit: true, minWidth: app.dp144 }
    ]
}
