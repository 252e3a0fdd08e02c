import QtQuick 2.6
import "../../components"

// The organ at risk: its library row, LQ-L parameters, isodose endpoint,
// repopulation and, in a panel, its tolerance doses for the complication
// probability.
Item {
    id: page

    // A field of the organ library's row.
    function organField(row, key) {
        return app.item(_lql.NormalModel, row, key)
    }

    // Loads the chosen organ's parameters, one write at a time (each runs the
    // calculator's dependants before the next); the repopulation values only
    // while repopulation is on.
    function selectOrgan(index) {
        if (index === _lql.NormCombo)
            return
        _lql.NormCombo = index
        _lql.Normal = organField(index, "organ")
        _lql.NtcpEndPoint = organField(index, "endpoint")
        _lql.NormAlphaBeta = organField(index, "ab")
        _lql.NormTransitionDosePerFraction = organField(index, "dt")
        _lql.NormGammaAlpha = 5
        _lql.NormRepairHalfTime = organField(index, "t12")
        _lql.IsodoseEndpointRisk = organField(index, "endpointRisk")
        _lql.IsodoseEndpointDosePerFraction = organField(index, "endpointDosePerFraction")
        _lql.IsodoseEndpointFractions = organField(index, "endpointFractions")
        _lql.NormTD5_1 = organField(index, "td5_1")
        _lql.NormTD5_2 = organField(index, "td5_2")
        _lql.NormTD5_3 = organField(index, "td5_3")
        _lql.NormTD50_1 = organField(index, "td50_1")
        _lql.NormTD50_2 = organField(index, "td50_2")
        _lql.NormTD50_3 = organField(index, "td50_3")
        _lql.NormSlope = organField(index, "m")
        if (_lql.NormRepopulationEnabled) {
            _lql.NormPotentialDoublingTime = organField(index, "tp")
            _lql.NormKickOffTime = organField(index, "tk")
            _lql.NormDoseRecoveredPerDay = organField(index, "dprol")
        }
    }

    // On: the chosen organ's repopulation values; off: none recovered, and
    // neutral times.
    function setRepopulation(on) {
        _lql.NormRepopulationEnabled = on
        if (on) {
            var row = _lql.NormCombo
            _lql.NormPotentialDoublingTime = organField(row, "tp")
            _lql.NormKickOffTime = organField(row, "tk")
            _lql.NormDoseRecoveredPerDay = organField(row, "dprol")
        } else {
            _lql.NormDoseRecoveredPerDay = 0
            _lql.NormPotentialDoublingTime = 1
            _lql.NormKickOffTime = 1
        }
    }

    Flickable {
        id: flickable
        objectName: "flickable"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: app.dp16
            width: flickable.width - app.dp32
            spacing: app.dp8

            Item { width: 1; height: app.dp8 }

            Title {
                text: "Normal Tissue"
                isSubTitle: false
            }

            ComboBox {
                id: organ
                objectName: "organ"
                text: "Organ at Risk"
                model: _lql.getNormModel()
                Binding { target: organ; property: "currentIndex"; value: _lql.NormCombo }
                onActivated: page.selectOrgan(index)
            }

            SpinBox {
                id: alphaBeta
                objectName: "normAlphaBeta"
                text: "Alpha-beta ratio (α/β) [Gy]"
                min: 0
                max: 20
                Binding { target: alphaBeta; property: "number"; value: _lql.NormAlphaBeta }
                onOutputChanged: _lql.NormAlphaBeta = number
            }

            SpinBox {
                id: transitionDose
                objectName: "normTransitionDose"
                text: "Transition dose/fraction (d<font size=\"2\">t</font>) [Gy/F]"
                min: 0
                max: 50
                Binding { target: transitionDose; property: "number"; value: _lql.NormTransitionDosePerFraction }
                onOutputChanged: _lql.NormTransitionDosePerFraction = number
            }

            SpinBox {
                id: gammaAlpha
                objectName: "normGammaAlpha"
                // The linear tail applies only above the transition dose.
                visible: _lql.DosePerFraction > _lql.NormTransitionDosePerFraction
                text: "Gamma-alpha ratio (γ/α)"
                min: 0
                max: 10
                Binding { target: gammaAlpha; property: "number"; value: _lql.NormGammaAlpha }
                onOutputChanged: _lql.NormGammaAlpha = number
            }

            Title {
                text: "Mortality or Morbidity Endpoint"
            }

            SpinBox {
                id: endpointDose
                objectName: "endpointDosePerFraction"
                text: "Dose/fraction (d) for endpoint [Gy/F]"
                min: 0.01
                max: 30
                Binding { target: endpointDose; property: "number"; value: _lql.IsodoseEndpointDosePerFraction }
                onOutputChanged: _lql.IsodoseEndpointDosePerFraction = number
            }

            SpinBox {
                id: endpointFractions
                objectName: "endpointFractions"
                text: "# Fractions (n) for endpoint [F]"
                min: 1
                max: 50
                decimals: 0
                stepSize: 1
                Binding { target: endpointFractions; property: "number"; value: _lql.IsodoseEndpointFractions }
                onOutputChanged: _lql.IsodoseEndpointFractions = number
            }

            LabelBox {
                objectName: "endpointTotalDose"
                label: "Total dose (D) for endpoint [Gy]"
                number: endpointDose.number * endpointFractions.number
            }

            LabelBox {
                objectName: "endpointBed"
                label: "BED for endpoint [Gy<font size='2'>" + Number(_lql.NormAlphaBeta).toFixed(2) + "</font>]"
                number: _lql.IsodoseEndpointNormBed
                valueColor: _theme.AccentMedium
                isValueBold: true
            }

            Title {
                id: repopulation
                objectName: "normRepopulation"
                text: "Repopulation"
                isSwitchVisible: true
                Binding { target: repopulation; property: "isSwitchChecked"; value: _lql.NormRepopulationEnabled }
                onIsSwitchCheckedChanged: {
                    if (isSwitchChecked !== _lql.NormRepopulationEnabled)
                        page.setRepopulation(isSwitchChecked)
                }
            }

            SpinBox {
                id: doseRecovered
                objectName: "normDoseRecoveredPerDay"
                visible: _lql.NormRepopulationEnabled
                text: "Dose recovered/day (D<font size=\"2\">prol</font>) [Gy/d]"
                min: 0
                max: 5
                Binding { target: doseRecovered; property: "number"; value: _lql.NormDoseRecoveredPerDay }
                onOutputChanged: _lql.NormDoseRecoveredPerDay = number
            }

            SpinBox {
                id: doublingTime
                objectName: "normPotentialDoublingTime"
                visible: _lql.NormRepopulationEnabled
                text: "Potential doubling time (T<font size=\"2\">pot</font>) [d]"
                min: 0
                max: 50
                Binding { target: doublingTime; property: "number"; value: _lql.NormPotentialDoublingTime }
                onOutputChanged: _lql.NormPotentialDoublingTime = number
            }

            SpinBox {
                id: repairHalfTime
                objectName: "normRepairHalfTime"
                visible: _lql.NormRepopulationEnabled
                text: "Repair half time (T<font size=\"2\">1/2</font>) [h]"
                min: 0
                max: 10
                Binding { target: repairHalfTime; property: "number"; value: _lql.NormRepairHalfTime }
                onOutputChanged: _lql.NormRepairHalfTime = number
            }

            SpinBox {
                id: kickOffTime
                objectName: "normKickOffTime"
                visible: _lql.NormRepopulationEnabled
                text: "Kick-off time (T<font size=\"2\">k</font>) [d]"
                min: 0
                max: 150
                decimals: 0
                stepSize: 1
                Binding { target: kickOffTime; property: "number"; value: _lql.NormKickOffTime }
                onOutputChanged: _lql.NormKickOffTime = number
            }

            CollapsibleButton {
                objectName: "ntcpPanel"
                text: "Normal Tissue Complication Probability"
                source: "LqlNtcp.qml"
            }

            Item { width: 1; height: app.dp8 }
        }
    }

    ScrollBar {
        flickableItem: flickable
    }

    Image {
        width: parent.width
        height: flickable.contentY > 0 ? app.dp16 : 0
        visible: height > 0
        source: "../../img/horizontalShadow.png"
        Behavior on height {
            NumberAnimation { duration: 200 }
        }
    }
}
