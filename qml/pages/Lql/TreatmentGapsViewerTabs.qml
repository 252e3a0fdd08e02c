// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// The plan's BEDs, the tumour's without making up the gap, and the figures of the
// three ways (their organ BEDs are on the results page), above the chart.
TileStrip {
    tiles: [
        { target: _treatmentGaps, result: "PlanTumourBed", accent: true, fit: true, minWidth: app.dp144 },
        { target: _treatmentGaps, result: "PlanOrganBed", accent: true, fit: true, minWidth: app.dp144 },
        { target: _treatmentGaps, result: "UncompensatedTumourBed", fit: true, minWidth: app.dp144 },
        { target: _treatmentGaps, result: "OnTimeOrganBed", fit: true, minWidth: app.dp144 },
        { target: _treatmentGaps, result: "HigherDosePerFraction", fit: true, minWidth: app.dp144 },
        // No count of extra fractions where the model says why there is none.
        { target: _treatmentGaps, result: "ExtraFractions", na: _treatmentGaps.ExtraFractionsNote !== "",
          fit: true, minWidth: app.dp144 }
    ]
}
