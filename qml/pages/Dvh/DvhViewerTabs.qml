// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// The chosen structure's figures above the chart, in the chosen dose (the
// declared captions name the structure, its tissue and the dose).
TileStrip {
    tiles: [
        { target: _dvh, result: "GEud", accent: true, fit: true, minWidth: app.dp144 },
        { target: _dvh, result: "Ntcp", accent: true, fit: true, minWidth: app.dp144 },
        { target: _dvh, result: "MeanDose" },
        { target: _dvh, result: "MaxDose" },
        { target: _dvh, result: "D2" },
        { target: _dvh, result: "D98" }
    ]
}
