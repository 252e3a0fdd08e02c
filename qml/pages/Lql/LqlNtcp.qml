// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import "../../components"

// The organ's Lyman-Kutcher-Burman parameters: the slope and the tolerance
// doses TD5/5 and TD50/5 for one third, two thirds and the whole organ.
Column {
    id: ntcp

    width: parent ? parent.width : 0
    spacing: app.dp8

    BoundSpinBox {
        id: slope
        objectName: "normSlope"
        elevation: 1
        target: _lql
        propertyName: "NormSlope"
    }

    Title {
        text: "Minimal Tolerance Dose"
    }

    BoundSpinBox {
        id: td5_1
        objectName: "normTD5_1"
        elevation: 1
        target: _lql
        propertyName: "NormTD5_1"
    }

    BoundSpinBox {
        id: td5_2
        objectName: "normTD5_2"
        elevation: 1
        target: _lql
        propertyName: "NormTD5_2"
    }

    BoundSpinBox {
        id: td5_3
        objectName: "normTD5_3"
        elevation: 1
        target: _lql
        propertyName: "NormTD5_3"
    }

    Title {
        text: "Maximal Tolerance Dose"
    }

    BoundSpinBox {
        id: td50_1
        objectName: "normTD50_1"
        elevation: 1
        target: _lql
        propertyName: "NormTD50_1"
    }

    BoundSpinBox {
        id: td50_2
        objectName: "normTD50_2"
        elevation: 1
        target: _lql
        propertyName: "NormTD50_2"
    }

    BoundSpinBox {
        id: td50_3
        objectName: "normTD50_3"
        elevation: 1
        target: _lql
        propertyName: "NormTD50_3"
    }
}
