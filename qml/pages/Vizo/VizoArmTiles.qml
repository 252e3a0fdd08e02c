// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"

// The tiles of the treatment arms: their medians in whole months, or their
// overall survivals, as the chart's dependent variable shows.
TileStrip {
    property QtObject target: null
    warning: target ? target.InputWarning : ""
    // [{ tile, median, overall }] (Arms.js); arms without a tile are left out.
    property var arms: []
    // MEDIAN_SURVIVAL is the first dependent variable of every nomogram.
    readonly property bool medians: target.DepCombo === VizoPostCrtGallbladder.MEDIAN_SURVIVAL

    tiles: arms.filter(function (arm) { return arm.tile }).map(function (arm) {
        return { target: target, result: medians ? arm.median : arm.overall, width: app.dp200, accent: true }
    })
}
