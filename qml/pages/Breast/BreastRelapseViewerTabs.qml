import QtQuick 2.6
import "../../components"

// The two relapse-free probabilities above the chart.
TileStrip {
    tiles: [
        { caption: "IBR-free prob.<br><b>with</b> boost [%]", value: _utils.setPrecision(_breastRelapse.RiskBoost), accent: true, captionAccent: true },
        { caption: "IBR-free prob.<br><b>without</b> boost [%]", value: _utils.setPrecision(_breastRelapse.RiskNoBoost), accent: true, captionAccent: true }
    ]
}
