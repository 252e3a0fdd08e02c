import QtQuick 2.6
import "../../components"

// The tiles above the risk chart: the point estimate (accented, with the ages a
// lifetime sum runs over), the dose and the two ages; under them, while the risk is
// n/a, why and what fixes it.
Column {
    // The report reads the tiles, not the note (the results page carries it).
    function reportRows() {
        return tileStrip.reportRows()
    }

    spacing: app.dp8

    TileStrip {
        id: tileStrip
        width: parent.width
        tiles: [
            // A lifetime measure's units on one line, the ages it sums over on the other.
            { caption: app.beirMethodAges !== ""
                       ? app.beirMethodLongUnits.replace(/\s*\n\s*/g, " ") + "<br>" + app.beirMethodAges
                       : app.beirMethodLongUnits,
              value: _utils.setPrecision(_beir.RiskOrRatePoint, 100, 6), accent: true,
              captionAccent: true, width: app.beirMethodAges !== "" ? app.dp274 : app.dp210 },
            { caption: "Effective Dose<br>[mSv]", value: _utils.setPrecision(_beir.DoseMsv, 1e3, 4), fit: true },
            { caption: "Exposure Age<br>[years]", value: String(_beir.AgeE) },
            { caption: "Attained Age<br>[years]", value: String(_beir.Age) }
        ]
    }

    BeirRiskNote {
        objectName: "tileRiskNote"
        x: app.dp8
        width: parent.width - app.dp16
    }
}
