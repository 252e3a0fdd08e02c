import QtQuick 2.6

VizoLineChart {
    target: _vizoCondSurvNeck
    verticalAxisLabel: "Conditional survival [%]"
}
