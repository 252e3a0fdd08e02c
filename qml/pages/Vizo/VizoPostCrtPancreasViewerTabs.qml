// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "Arms.js" as Arms

VizoArmTiles { target: _vizoPostCrtPancreas; arms: Arms.chemo }
