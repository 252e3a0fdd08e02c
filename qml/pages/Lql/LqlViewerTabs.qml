// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"
import "../../js/Format.js" as Format

// The tiles above the LQ-L chart: the BEDs and equivalent doses of both
// tissues (accented) and the prescription.
TileStrip {
    // The model's mark where a repopulation term is taken off; the tile grows to
    // show it.
    readonly property string normMark: _lql.NormRepopulationMark !== "" ? ", " + _lql.NormRepopulationMark : ""
    readonly property string tumMark: _lql.TumRepopulationMark !== "" ? ", " + _lql.TumRepopulationMark : ""

    // The prescription's plain LQ EQD2 of both tissues, no time factor, in one
    // tile, where the strip has room for it in the rows it has anyway (six
    // tiles a row): on a narrower strip a further row would take the chart's
    // height, and the figures stay on the results page (with the BEDs and
    // schedule 2's figures).
    readonly property bool roomForPlain: width >= 6 * (app.dp144 + app.dp8)
    // One caption for the two tissues' figures.
    readonly property var plainTile: ({
        target: _lql, result: "NormEqd2Lq", also: ["TumEqd2Lq"],
        label: Format.sub("EQD", "2") + " LQ, no time factor OAR / Tumor",
        fit: true, minWidth: app.dp144 })

    tiles: [
        { target: _lql, result: "NormBed", suffix: normMark, accent: true, fit: normMark !== "", minWidth: app.dp144 },
        { target: _lql, result: "TumBed", suffix: tumMark, accent: true, fit: tumMark !== "", minWidth: app.dp144 },
        { target: _lql, result: "NormEQD", suffix: normMark, accent: true, fit: normMark !== "", minWidth: app.dp144 },
        { target: _lql, result: "TumEQD", suffix: tumMark, accent: true, fit: tumMark !== "", minWidth: app.dp144 },
        { target: _lql, result: "TotalDose" },
        { target: _lql, result: "DosePerFraction" },
        { target: _lql, result: "Fractions" }
    ].concat(roomForPlain ? [plainTile] : [])
}
