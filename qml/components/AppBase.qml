// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0

// The root of the main window: the values every document shares through the
// id `app` (sizes, the sidebar geometry, the sex labels and the row lookup).
// Tests of components instantiate it as their root to get the same values.
Item {
    id: root

    // Sizes in pixels for n device-independent units.
    readonly property int dp1: _units.dp(1)
    readonly property int dp2: _units.dp(2)
    readonly property int dp3: _units.dp(3)
    readonly property int dp4: _units.dp(4)
    readonly property int dp5: _units.dp(5)
    readonly property int dp6: _units.dp(6)
    readonly property int dp7: _units.dp(7)
    readonly property int dp8: _units.dp(8)
    readonly property int dp9: _units.dp(9)
    readonly property int dp10: _units.dp(10)
    readonly property int dp12: _units.dp(12)
    readonly property int dp13: _units.dp(13)
    readonly property int dp14: _units.dp(14)
    readonly property int dp15: _units.dp(15)
    readonly property int dp16: _units.dp(16)
    readonly property int dp17: _units.dp(17)
    readonly property int dp18: _units.dp(18)
    readonly property int dp19: _units.dp(19)
    readonly property int dp20: _units.dp(20)
    readonly property int dp24: _units.dp(24)
    readonly property int dp27: _units.dp(27)
    readonly property int dp28: _units.dp(28)
    readonly property int dp30: _units.dp(30)
    readonly property int dp32: _units.dp(32)
    readonly property int dp36: _units.dp(36)
    readonly property int dp38: _units.dp(38)
    readonly property int dp40: _units.dp(40)
    readonly property int dp46: _units.dp(46)
    readonly property int dp48: _units.dp(48)
    readonly property int dp50: _units.dp(50)
    readonly property int dp56: _units.dp(56)
    readonly property int dp57: _units.dp(57)
    readonly property int dp62: _units.dp(62)
    readonly property int dp64: _units.dp(64)
    readonly property int dp66: _units.dp(66)
    readonly property int dp72: _units.dp(72)
    readonly property int dp80: _units.dp(80)
    readonly property int dp100: _units.dp(100)
    readonly property int dp114: _units.dp(114)
    readonly property int dp128: _units.dp(128)
    readonly property int dp144: _units.dp(144)
    readonly property int dp200: _units.dp(200)
    readonly property int dp210: _units.dp(210)
    readonly property int dp224: _units.dp(224)
    readonly property int dp274: _units.dp(274)
    readonly property int dp288: _units.dp(288)
    readonly property int dp295: _units.dp(295)
    readonly property int dp304: _units.dp(304)
    readonly property int dp315: _units.dp(315)
    readonly property int dp336: _units.dp(336)
    readonly property int dp376: _units.dp(376)
    readonly property int dp400: _units.dp(400)
    readonly property int dp420: _units.dp(420)
    readonly property int dp472: _units.dp(472)
    readonly property int dp504: _units.dp(504)
    readonly property int dp528: _units.dp(528)
    readonly property int dp576: _units.dp(576)
    readonly property int dp800: _units.dp(800)
    readonly property int dp1008: _units.dp(1008)

    readonly property int appWidth: width
    readonly property int appHeight: height
    readonly property int sidebarWidth: Math.min(appWidth, dp400)
    // Label column of the input forms.
    readonly property int sidebarLabelWidth: Math.round(0.382 * (sidebarWidth - dp48))
    readonly property bool isViewerHidden: appWidth < dp800

    property bool isStackEmpty: true
    property bool isCollapsed: false
    property bool collapsing: false

    readonly property var sexes: ["Female", "Male"]
    readonly property int female: 0
    readonly property int male: 1
    readonly property int sex: hasBeir ? _beir.Sex : male

    // The window's sex is the BEIR calculator's, as the model holds it (a site
    // may force it); documents that run without the BEIR calculator, such as
    // component tests, have no _beir.
    readonly property bool hasBeir: typeof _beir !== "undefined" && _beir !== null

    // What the BEIR pages and viewer show of the current choice.
    readonly property string beirCancer: hasBeir ? String(item(_beir.SourceModel, _beir.Cancer, "name") || "") : ""
    readonly property bool beirCi: hasBeir && _beir.CiFor !== Beir.NONE
    readonly property string beirMethodName: hasBeir ? _beir.getMethodNameShort(_beir.Cancer, _beir.Method) : ""
    readonly property string beirMethodLongName: hasBeir ? _beir.getMethodNameLong(_beir.Cancer, _beir.Method) : ""
    readonly property string beirMethodUnits: hasBeir ? _beir.getMethodUnitsShort(_beir.Cancer, _beir.Method) : ""
    readonly property string beirMethodLongUnits: hasBeir ? _beir.getMethodUnitsLong(_beir.Cancer, _beir.Method) : ""
    // The ages a lifetime measure sums over ("from attained age 60 to 100"), or "".
    readonly property string beirMethodAges: hasBeir ? _beir.getMethodAges(_beir.Method, _beir.Age) : ""
    // Which parameter fields apply to the method: the ERR side, the EAR side.
    readonly property bool beirErrSide: hasBeir && _beir.usesErrModel(_beir.Method)
    readonly property bool beirEarSide: hasBeir && _beir.usesEarModel(_beir.Method)
    readonly property bool beirLeukemia: hasBeir && _beir.Cancer === BeirEnum.LEUKEMIA
    // A Monte Carlo run that takes longer than 0.2 s says so (its panel and its tile).
    readonly property bool beirUncertaintySlow: beirSlowRun.slow

    Timer {
        id: beirSlowRun
        readonly property bool modelRunning: root.hasBeir && _beir.UncertaintyRunning
        property bool slow: false
        interval: 200
        running: modelRunning
        onModelRunningChanged: if (!modelRunning) slow = false
        onTriggered: slow = true
    }

    // Shows a formula picture at full size; the main window puts it over the
    // viewer, documents shown without one have nowhere to put it.
    function showFormula(name) {}
    // Opens the population-tables manager; the main window has one.
    function showPopulationTables() {}

    // The value under the role name key of row index of a list model.
    function item(model, index, key) {
        if (!model || typeof model.get !== "function")
            return undefined
        var row = model.get(index)
        return row ? row[key] : undefined
    }
}
