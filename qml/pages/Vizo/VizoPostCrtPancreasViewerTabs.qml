import QtQuick 2.6
import "Arms.js" as Arms

VizoArmTiles { target: _vizoPostCrtPancreas; arms: Arms.chemo }
