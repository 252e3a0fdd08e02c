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
    // [member, contracted, shown]; the label, unit and range are the model's
    readonly property var betaMaleErr: ["BetaMaleErr", true, male && app.beirErrSide]
    readonly property var betaMaleEar: ["BetaMaleEar", true, male && app.beirEarSide]
    readonly property var betaFemaleErr: ["BetaFemaleErr", true, !male && app.beirErrSide]
    readonly property var betaFemaleEar: ["BetaFemaleEar", true, !male && app.beirEarSide]
    readonly property var others: [
        ["EtaErr", false, !app.beirLeukemia && app.beirErrSide],
        ["EtaEar", false, !app.beirLeukemia && app.beirEarSide],
        ["DeltaErr", false, app.beirLeukemia && app.beirErrSide],
        ["DeltaEar", false, app.beirLeukemia && app.beirEarSide],
        ["PhiErr", false, app.beirLeukemia && app.beirErrSide],
        ["PhiEar", false, app.beirLeukemia && app.beirEarSide],
        ["ThetaErr", false, app.beirLeukemia && app.beirErrSide],
        ["ThetaEar", false, app.beirLeukemia && app.beirEarSide]
    ]
    readonly property var rows: (limitOrder ? [betaMaleErr, betaFemaleErr, betaMaleEar, betaFemaleEar]
                                            : [betaMaleErr, betaMaleEar, betaFemaleErr, betaFemaleEar]).concat(others)

    width: parent ? parent.width : 0
    spacing: app.dp8

    Repeater {
        model: fields.rows.length

        BoundSpinBox {
            readonly property var row: fields.rows[index]
            objectName: row[0] + fields.bound
            visible: row[2]
            decimalsContracted: row[1]
            elevation: fields.elevation
            target: _beir
            propertyName: row[0] + fields.bound
        }
    }
}
