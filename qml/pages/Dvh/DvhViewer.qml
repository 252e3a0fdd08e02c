import QtQuick 2.6
import Quillometry 1.0
import "../../components"

// The chosen structure's cumulative histogram, physical and converted, or its
// complication probability against the tolerance dose TD50 at its gEUD and slope.
ViewerChart {
    readonly property bool ntcpChart: _dvh.ChartCombo === Dvh.NTCP

    // What the window hands on from a file dropped onto it.
    function openDroppedFile(url) {
        _dvh.openUrl(url)
    }

    objectName: "dvhChart"
    model: _dvh
    labels: _chart.getLabels(_dvh.StepSize, _dvh.Start, _dvh.End, false)
    data1: _dvh.ChartData1
    data2: _dvh.ChartData2
    numberOfDatasets: ntcpChart ? 1 : 2
    readonly property string structure: _dvh.StructureName !== "" ? _utils.escaped(_dvh.StructureName) + ", " : ""

    // The legend names the series from the last: the converted dose, then the physical.
    legend: ntcpChart ? [structure + "NTCP (" + _utils.escaped(_dvh.Tissue) + ")"]
                      : [structure + _dvh.DoseName, structure + "physical dose"]
    verticalAxisLabel: ntcpChart ? "NTCP (LKB) [%]" : "Volume [%]"
    horizontalAxisLabel: ntcpChart ? "TD50 [Gy]" : "Dose [Gy]"
}
