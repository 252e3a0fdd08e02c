// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"
import "../../js/Format.js" as Format
import "../../js/Results.js" as Results

// The LQ-L chart. The dependent variable chooses what the three series mean:
// equieffective dose per fraction or BED against the number of fractions (the
// organ and the tumour), or the complication probability against the organ's
// EUD (one third, two thirds and the whole organ, filled).
ViewerChart {
    id: chart

    readonly property int dep: _lql.DepCombo
    readonly property bool toleranceChart: dep >= Lql.TOLERANCE_DOSE_5
    readonly property string endpoint: _lql.NtcpEndPoint !== "" ? _utils.escaped(_lql.NtcpEndPoint) : "Complications"

    // The BEDs' unit as their tiles write it (the alpha/beta with its declared decimals).
    readonly property var bedLegend: [
        "BED " + _utils.escaped(_lql.Tumor) + " = " + Format.significant(_lql.TumBed)
            + " " + Results.unit(_lql, "TumBed", Declared, _utils),
        "BED " + _utils.escaped(_lql.Normal) + " (OAR) = " + Format.significant(_lql.NormBed)
            + " " + Results.unit(_lql, "NormBed", Declared, _utils)
    ]
    readonly property var alphaBetaLegend: [
        _utils.escaped(_lql.Tumor) + " (α/β = " + Results.filled("$TumAlphaBeta", _lql, Declared, _utils) + ")",
        _utils.escaped(_lql.Normal) + " (OAR) (α/β = " + Results.filled("$NormAlphaBeta", _lql, Declared, _utils) + ")"
    ]
    readonly property var volumeLegend: [
        "3/3 Volume " + _utils.escaped(_lql.Normal) + " (OAR)",
        "2/3 Volume " + _utils.escaped(_lql.Normal) + " (OAR)",
        "1/3 Volume " + _utils.escaped(_lql.Normal) + " (OAR)"
    ]

    objectName: "lqlChart"
    model: _lql
    labels: _chart.getLabels(_lql.StepSize, _lql.Start, _lql.End, false)
    data1: _lql.ChartData1
    data2: _lql.ChartData2
    data3: _lql.ChartData3
    // The third series repeats the first unless the tolerance doses are shown.
    numberOfDatasets: toleranceChart ? 3 : 2
    legend: dep === Lql.EQ_DOSE_PER_FRACTION ? bedLegend : toleranceChart ? volumeLegend : alphaBetaLegend
    solid: toleranceChart
    verticalAxisLabel: dep === Lql.EQ_DOSE_PER_FRACTION ? "Dose per Fraction [Gy]"
        : dep === Lql.TOLERANCE_DOSE_5 ? "LKB Probit at TD<font size='2'>5/5</font> (50% at EUD = TD<font size='2'>5/5</font>), " + endpoint + " [%]"
        : dep === Lql.TOLERANCE_DOSE_50 ? "50% Incidence of " + endpoint + " within 5 Years [%]"
        : "Biologically Effective Dose (BED) [Gy]"
    horizontalAxisLabel: toleranceChart
        ? _utils.escaped(_lql.Normal) + " EUD (EQD<font size='2'>2</font>) [" + Results.unit(_lql, "NormBed", Declared, _utils) + "]"
        : "Number of Fractions"
}
