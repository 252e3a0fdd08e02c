// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"
import "../../js/Format.js" as Format

// The tiles above the risk chart: the point estimate (accented, with the ages a
// lifetime sum runs over), the dose and the two ages; under them, while the risk is
// n/a, why and what fixes it.
Column {
    id: tabs

    // The report reads the tiles, not the note (the results page carries it).
    function reportRows() {
        return tileStrip.reportRows()
    }

    spacing: app.dp8

    TileStrip {
        id: tileStrip
        width: parent.width
        // The Monte Carlo interval follows the point estimate it surrounds.
        tiles: [
            // A lifetime measure's units on one line, the ages it sums over on the other.
            { caption: app.beirMethodAges !== ""
                       ? app.beirMethodLongUnits.replace(/\s*\n\s*/g, " ") + "<br>" + app.beirMethodAges
                       : app.beirMethodLongUnits,
              value: _utils.setPrecision(_beir.RiskOrRatePoint, 100, 6), accent: true,
              captionAccent: true, width: app.beirMethodAges !== "" ? app.dp274 : app.dp210 }
        ].concat(_beir.UncertaintyEnabled ? [
            // The Monte Carlo interval, low - median - high, at the level chosen.
            { caption: app.beirMethodName + " " + _beir.UncertaintyLevel + " % UI<br>low \u2013 median \u2013 high",
              value: _beir.UncertaintyRunning ? (app.beirUncertaintySlow ? "computing\u2026" : "\u2026")
                     : isNaN(_beir.UncertaintyMedian) ? "n/a"
                     : _utils.setPrecision(_beir.UncertaintyLow, 100, 6) + " \u2013 "
                       + _utils.setPrecision(_beir.UncertaintyMedian, 100, 6) + " \u2013 "
                       + _utils.setPrecision(_beir.UncertaintyHigh, 100, 6),
              fit: true }
        ] : []).concat([
            // The dose with the field's three decimals, whatever its size: one precision.
            { caption: (app.beirLeukemia ? "Bone Marrow Dose" : "Effective Dose") + "<br>[mSv]",
              value: Format.fixed(_beir.DoseMsv, 3), fit: true },
            { caption: "Exposure Age<br>[years]", value: String(_beir.AgeE) },
            { caption: "Attained Age<br>[years]", value: String(_beir.Age) }
        ]).concat(_beir.HistoryCsv !== "" ? [
            // A history of its own: its total over the sites, per 100,000 as the risk
            // beside it, with its interval (the results page has each site's).
            { caption: "All cancers (sum of sites)<br>" + _beir.HistoryExposures.length
                       + (_beir.HistoryExposures.length === 1 ? " exposure" : " exposures"),
              value: Format.significant(_beir.AllSitesLar)
                     + (_beir.UncertaintyEnabled && Format.isNumber(_beir.AllSitesLarLow)
                        ? " (" + Format.significant(_beir.AllSitesLarLow) + " \u2013 "
                          + Format.significant(_beir.AllSitesLarHigh) + ")" : ""),
              fit: true }
        ] : [])
    }

    BeirRiskNote {
        objectName: "tileRiskNote"
        x: app.dp8
        width: parent.width - app.dp16
    }
}
