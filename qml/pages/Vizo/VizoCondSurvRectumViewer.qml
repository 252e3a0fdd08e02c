import QtQuick 2.6

VizoLineChart {
    target: _vizoCondSurvRectum
    verticalAxisLabel: "Conditional survival [%]"
}
