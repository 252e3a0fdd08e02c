// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"
import "../../js/Format.js" as Format

// The cumulative figures above the re-irradiation chart.
TileStrip {
    readonly property string bedUnit: "[" + Format.sub("Gy", Format.fixed(_reirradiation.AlphaBeta, 2)) + "]"
    readonly property string eqd2: "EQD" + Format.sub("", "2")

    tiles: [
        { caption: "Cumulative BED<br>" + bedUnit, value: _utils.setPrecision(_reirradiation.CumulativeBed),
          accent: true, fit: true, minWidth: app.dp144 },
        { caption: "Cumulative " + eqd2 + "<br>[Gy]", value: _utils.setPrecision(_reirradiation.CumulativeEqd2),
          accent: true, fit: true, minWidth: app.dp144 },
        { caption: "With recovery " + eqd2 + "<br>[Gy]",
          value: _utils.setPrecision(_reirradiation.CumulativeEqd2Recovered), fit: true, minWidth: app.dp144 },
        { caption: "Remaining " + eqd2 + "<br>[Gy]", value: _utils.setPrecision(_reirradiation.RemainingEqd2),
          fit: true, minWidth: app.dp144 },
        { caption: "Limit " + eqd2 + "<br>[Gy]", value: _utils.setPrecision(_reirradiation.LimitEqd2InUse),
          fit: true, minWidth: app.dp144 }
    ]
}
