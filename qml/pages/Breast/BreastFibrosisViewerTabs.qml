import QtQuick 2.6
import "../../components"

// The two fibrosis risks above the chart.
TileStrip {
    tiles: [
        { caption: "10-year fibrosis risk<br><b>with</b> boost [%]", value: _utils.setPrecision(_breastFibrosis.RiskBoost), accent: true, captionAccent: true, fit: true, minWidth: app.dp144 },
        { caption: "10-year fibrosis risk<br><b>without</b> boost [%]", value: _utils.setPrecision(_breastFibrosis.RiskNoBoost), accent: true, captionAccent: true, fit: true, minWidth: app.dp144 }
    ]
}
