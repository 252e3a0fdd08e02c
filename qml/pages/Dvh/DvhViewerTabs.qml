// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// The chosen structure's figures above the chart, in the chosen dose.
TileStrip {
    readonly property string dose: _dvh.DoseName

    tiles: [
        { caption: "gEUD " + _utils.escaped(_dvh.StructureName) + "<br>" + dose + " [Gy]", value: _utils.setPrecision(_dvh.GEud),
          accent: true, fit: true, minWidth: app.dp144 },
        { caption: "NTCP (LKB)<br>" + _utils.escaped(_dvh.Tissue) + " [%]", value: _utils.setPrecision(_dvh.Ntcp), accent: true,
          fit: true, minWidth: app.dp144 },
        { caption: "Mean dose<br>" + dose + " [Gy]", value: _utils.setPrecision(_dvh.MeanDose) },
        { caption: "Maximum dose<br>" + dose + " [Gy]", value: _utils.setPrecision(_dvh.MaxDose) },
        { caption: "D2%<br>" + dose + " [Gy]", value: _utils.setPrecision(_dvh.D2) },
        { caption: "D98%<br>" + dose + " [Gy]", value: _utils.setPrecision(_dvh.D98) }
    ]
}
