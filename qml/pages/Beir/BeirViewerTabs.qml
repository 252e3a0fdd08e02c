// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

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
        // The method's words stand for the point estimate's label and unit
        // (the model's, by method); the Monte Carlo interval follows it.
        tiles: [
            // A lifetime measure names the ages it sums over.
            { target: _beir, result: "RiskOrRatePoint",
              label: app.beirMethodLongUnits.replace(/\s*\n\s*/g, " ")
                     + (app.beirMethodAges !== "" ? " " + app.beirMethodAges : ""),
              accent: true, captionAccent: true, width: app.beirMethodAges !== "" ? app.dp274 : app.dp210 }
        ].concat(_beir.UncertaintyEnabled ? [
            // The Monte Carlo interval, low - median - high, at the level chosen.
            { target: _beir, result: "UncertaintyLow", also: ["UncertaintyMedian", "UncertaintyHigh"], join: " \u2013 ",
              label: app.beirMethodName + " " + _beir.UncertaintyLevel + " % UI low \u2013 median \u2013 high",
              pending: _beir.UncertaintyRunning ? (app.beirUncertaintySlow ? "computing\u2026" : "\u2026") : "",
              fit: true }
        ] : []).concat([
            // The dose with the field's three decimals, whatever its size: one precision.
            { target: _beir, result: "DoseMsv", label: app.beirLeukemia ? "Bone Marrow Dose" : undefined, fit: true },
            { target: _beir, result: "AgeE" },
            { target: _beir, result: "Age" }
        ]).concat(_beir.HistoryCsv !== "" ? [
            // A history of its own: its total over the sites, per 100,000 as the risk
            // beside it, with its interval (the results page has each site's).
            { target: _beir, result: "AllSitesLar",
              suffix: ", " + _beir.HistoryExposures.length + (_beir.HistoryExposures.length === 1 ? " exposure" : " exposures"),
              interval: _beir.UncertaintyEnabled ? ["AllSitesLarLow", "AllSitesLarHigh"] : undefined,
              fit: true }
        ] : [])
    }

    BeirRiskNote {
        objectName: "tileRiskNote"
        x: app.dp8
        width: parent.width - app.dp16
    }
}
