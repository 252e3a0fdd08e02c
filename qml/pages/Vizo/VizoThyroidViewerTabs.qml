import QtQuick 2.6
import "../../components"

TileStrip {
    tiles: [{
        caption: _vizoSpecMortThyroid.Years + "-Year Cause-Specific<br>Mortality [%]",
        value: _utils.setPrecision(_vizoSpecMortThyroid.CauseSpecificMortality),
        accent: true
    }]
}
