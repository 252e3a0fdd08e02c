import QtQuick 2.6
import "../../components"

// The tiles above the risk chart: the point estimate (accented), the dose and
// the two ages.
TileStrip {
    tiles: [
        { caption: app.beirMethodLongUnits, value: _utils.setPrecision(_beir.RiskOrRatePoint, 1e5, 6), accent: true,
          captionAccent: true, width: app.dp210 },
        { caption: "Effective Dose<br>[mSv]", value: _utils.setPrecision(_beir.DoseMsv, 1e3, 4), fit: true },
        { caption: "Exposure Age<br>[years]", value: String(_beir.AgeE) },
        { caption: "Attained Age<br>[years]", value: String(_beir.Age) }
    ]
}
