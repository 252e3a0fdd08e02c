import QtQuick 2.6

VizoConditionalTiles { target: _vizoCondSurvNeck }
