// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"
import "../../js/Format.js" as Format

// The tiles of the treatment arms: their medians in whole months, or their
// overall survivals, as the chart's dependent variable shows.
TileStrip {
    property QtObject target: null
    warning: target ? target.InputWarning : ""
    // [{ tile, median, overall }] (Arms.js); arms without a tile caption are left out.
    property var arms: []
    // MEDIAN_SURVIVAL is the first dependent variable of every nomogram.
    readonly property bool medians: target.DepCombo === VizoPostCrtGallbladder.MEDIAN_SURVIVAL
    readonly property string unit: medians ? "[m]" : "[%]"

    tiles: arms.filter(function (arm) { return arm.tile !== "" }).map(function (arm) {
        // The overall survival says at what time it applies.
        var name = arm.tile.replace(/<br>/g, " ").trim()
        return {
            caption: (medians ? "Median survival<br>" : target.Years + "-year overall survival<br>") + name + " " + unit,
            width: app.dp200,
            value: medians ? Format.fixed(target[arm.median], 0) : _utils.setPrecision(target[arm.overall]),
            accent: true
        }
    })
}
