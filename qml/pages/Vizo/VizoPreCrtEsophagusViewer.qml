import QtQuick 2.6

// The legend goes top right, clear of the curves' start.
VizoLineChart {
    target: _vizoPreCrtEsophagus
    numberOfDatasets: 2
    legend: ["CRT + Surgery", "Surgery Alone"]
    isRightLegend: true
    isBottomLegend: false
}
