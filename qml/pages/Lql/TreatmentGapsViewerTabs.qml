// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"
import "../../js/Format.js" as Format

// The plan's BEDs, the tumour's without making up the gap, and the figures of the
// three ways (their organ BEDs are on the results page), above the chart.
TileStrip {
    readonly property string tumourUnit: "[" + Format.sub("Gy", Format.fixed(_treatmentGaps.TumourAlphaBeta, 2)) + "]"
    readonly property string organUnit: "[" + Format.sub("Gy", Format.fixed(_treatmentGaps.OrganAlphaBeta, 2)) + "]"

    tiles: [
        { caption: "Plan BED (Tumour)<br>" + tumourUnit, value: _utils.setPrecision(_treatmentGaps.PlanTumourBed),
          accent: true, fit: true, minWidth: app.dp144 },
        { caption: "Plan BED (OAR)<br>" + organUnit, value: _utils.setPrecision(_treatmentGaps.PlanOrganBed),
          accent: true, fit: true, minWidth: app.dp144 },
        { caption: "Not made up (Tumour)<br>" + tumourUnit,
          value: _utils.setPrecision(_treatmentGaps.UncompensatedTumourBed), fit: true, minWidth: app.dp144 },
        { caption: "1. On time (OAR)<br>" + organUnit, value: _utils.setPrecision(_treatmentGaps.OnTimeOrganBed),
          fit: true, minWidth: app.dp144 },
        { caption: "2. Dose/fraction<br>[Gy/F]", value: _utils.setPrecision(_treatmentGaps.HigherDosePerFraction),
          fit: true, minWidth: app.dp144 },
        { caption: "3. Extra fractions<br>[F]",
          value: _treatmentGaps.ExtraFractionsNote === "" ? String(_treatmentGaps.ExtraFractions) : "n/a",
          fit: true, minWidth: app.dp144 }
    ]
}
