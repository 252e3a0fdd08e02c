// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"

// The twelve parameter fields of one bound (Point, High or Low) of the source
// population; each is shown only where the sex, the site and the model use it.
// The limit sections list both betas of a method side together.
Column {
    id: fields

    property string bound: "Point"
    property int elevation: 0
    property bool limitOrder: false

    readonly property bool male: _beir.Sex === Enum.MALE
    // [label, member, contracted, shown]; the range is the model's
    readonly property var betaMaleErr: ["Beta male (β<font size='2'>M</font>) ERR [1/Sv]", "BetaMaleErr", true,
                                        male && app.beirErrSide]
    readonly property var betaMaleEar: ["Beta male (β<font size='2'>M</font>) EAR [1/PYe4-Sv]", "BetaMaleEar", true,
                                        male && app.beirEarSide]
    readonly property var betaFemaleErr: ["Beta female (β<font size='2'>F</font>) ERR [1/Sv]", "BetaFemaleErr", true,
                                          !male && app.beirErrSide]
    readonly property var betaFemaleEar: ["Beta female (β<font size='2'>F</font>) EAR [1/PYe4-Sv]", "BetaFemaleEar", true,
                                          !male && app.beirEarSide]
    readonly property var others: [
        ["Eta (η) ERR", "EtaErr", false, !app.beirLeukemia && app.beirErrSide],
        ["Eta (η) EAR", "EtaEar", false, !app.beirLeukemia && app.beirEarSide],
        ["Delta (δ) ERR", "DeltaErr", false, app.beirLeukemia && app.beirErrSide],
        ["Delta (δ) EAR", "DeltaEar", false, app.beirLeukemia && app.beirEarSide],
        ["Phi (φ) ERR", "PhiErr", false, app.beirLeukemia && app.beirErrSide],
        ["Phi (φ) EAR", "PhiEar", false, app.beirLeukemia && app.beirEarSide],
        ["Theta (θ) ERR", "ThetaErr", false, app.beirLeukemia && app.beirErrSide],
        ["Theta (θ) EAR", "ThetaEar", false, app.beirLeukemia && app.beirEarSide]
    ]
    readonly property var rows: (limitOrder ? [betaMaleErr, betaFemaleErr, betaMaleEar, betaFemaleEar]
                                            : [betaMaleErr, betaMaleEar, betaFemaleErr, betaFemaleEar]).concat(others)

    width: parent ? parent.width : 0
    spacing: app.dp8

    Repeater {
        model: fields.rows.length

        BoundSpinBox {
            readonly property var row: fields.rows[index]
            objectName: row[1] + fields.bound
            visible: row[3]
            text: row[0]
            decimalsContracted: row[2]
            elevation: fields.elevation
            target: _beir
            propertyName: row[1] + fields.bound
        }
    }
}
