import QtQuick 2.6
import "../../components"
import "../../js/Format.js" as Format

// Medians and overall survivals at once, whatever the chart shows.
TileStrip {
    tiles: [
        { caption: "Median Survival<br>Surgery Alone [m]", value: Format.fixed(_vizoPreCrtEsophagus.MedianSurvivalSurgeryAlone, 0), accent: true },
        { caption: "Median Survival<br>CRT + Surgery [m]", value: Format.fixed(_vizoPreCrtEsophagus.MedianSurvivalCrtSurgery, 0), accent: true },
        { caption: "Overall Survival<br>Surgery [%]", value: _utils.setPrecision(_vizoPreCrtEsophagus.OverallSurvivalSurgeryAlone), accent: true },
        { caption: "Overall Survival<br>CRT + Surgery [%]", value: _utils.setPrecision(_vizoPreCrtEsophagus.OverallSurvivalCrtSurgery), accent: true }
    ]
}
