// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"
import "../../js/Format.js" as Format

// The tiles above the LQ-L chart: the BEDs and equivalent doses of both
// tissues (accented) and the prescription.
TileStrip {
    readonly property string normUnit: "[" + Format.sub("Gy", Format.fixed(_lql.NormAlphaBeta, 2)) + "]"
    readonly property string tumUnit: "[" + Format.sub("Gy", Format.fixed(_lql.TumAlphaBeta, 2)) + "]"
    readonly property string eqd: Format.sub("EQD", Format.fixed(_lql.DosePerFraction2, 2))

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
    readonly property var plainTile: ({
        caption: Format.sub("EQD", "2") + " LQ, no time factor<br>OAR / Tumor [Gy]",
        value: _utils.setPrecision(_lql.NormEqd2Lq) + " / " + _utils.setPrecision(_lql.TumEqd2Lq),
        fit: true, minWidth: app.dp144 })

    tiles: [
        { caption: "BED (OAR)<br>" + normUnit + normMark, value: _utils.setPrecision(_lql.NormBed), accent: true,
          fit: normMark !== "", minWidth: app.dp144 },
        { caption: "BED (Tumor)<br>" + tumUnit + tumMark, value: _utils.setPrecision(_lql.TumBed), accent: true,
          fit: tumMark !== "", minWidth: app.dp144 },
        { caption: eqd + " (OAR)<br>" + normUnit + normMark, value: _utils.setPrecision(_lql.NormEQD), accent: true,
          fit: normMark !== "", minWidth: app.dp144 },
        { caption: eqd + " (Tumor)<br>" + tumUnit + tumMark, value: _utils.setPrecision(_lql.TumEQD), accent: true,
          fit: tumMark !== "", minWidth: app.dp144 },
        { caption: "Total dose<br>[Gy]", value: _utils.setPrecision(_lql.TotalDose) },
        { caption: "Dose/fraction<br>[Gy/F]", value: _utils.setPrecision(_lql.DosePerFraction) },
        { caption: "# Fractions<br>[F]", value: String(_lql.Fractions) }
    ].concat(roomForPlain ? [plainTile] : [])
}
