import QtQuick 2.6
import "../../components"

// The two fibrosis risks above the chart.
TileStrip {
    tiles: [
        { caption: "Risk of fibrosis<br><b>with</b> boost [%]", value: _utils.setPrecision(_breastFibrosis.RiskBoost), accent: true, captionAccent: true },
        { caption: "Risk of fibrosis<br><b>without</b> boost [%]", value: _utils.setPrecision(_breastFibrosis.RiskNoBoost), accent: true, captionAccent: true }
    ]
}
