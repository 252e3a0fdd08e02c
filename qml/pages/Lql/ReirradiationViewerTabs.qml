// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// The cumulative figures above the re-irradiation chart.
TileStrip {
    tiles: [
        { target: _reirradiation, result: "CumulativeBed", accent: true, fit: true, minWidth: app.dp144 },
        { target: _reirradiation, result: "CumulativeEqd2", accent: true, fit: true, minWidth: app.dp144 },
        { target: _reirradiation, result: "CumulativeEqd2Recovered", fit: true, minWidth: app.dp144 },
        { target: _reirradiation, result: "RemainingEqd2", fit: true, minWidth: app.dp144 },
        { target: _reirradiation, result: "LimitEqd2InUse", fit: true, minWidth: app.dp144 }
    ]
}
