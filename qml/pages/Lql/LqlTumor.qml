import QtQuick 2.6
import "../../components"

// The tumour: its library row, LQ-L parameters and repopulation.
Item {
    id: page

    // A field of the tumour library's row.
    function siteField(row, key) {
        return app.item(_lql.TumorModel, row, key)
    }

    // The dose recovered per day by the calculator's rule, from the current
    // alpha and doubling time and the site shown in the selector.
    function doseRecoveredPerDay() {
        return _lql.getTumDoseRecoveredPerDay(_lql.TumAlpha, _lql.TumPotentialDoublingTime, site.currentText)
    }

    // Loads the chosen site's parameters, one write at a time; the
    // repopulation values only while repopulation is on, the recovered dose
    // last, from the alpha and doubling time just written.
    function selectSite(index) {
        if (index === _lql.TumCombo)
            return
        _lql.TumCombo = index
        _lql.Tumor = siteField(index, "organ")
        _lql.TumAlphaBeta = siteField(index, "ab")
        _lql.TumTransitionDosePerFraction = siteField(index, "dt")
        _lql.TumGammaAlpha = 5
        _lql.TumRepairHalfTime = 1.5
        if (_lql.TumRepopulationEnabled) {
            _lql.TumPotentialDoublingTime = siteField(index, "tp")
            _lql.TumKickOffTime = siteField(index, "tk")
            _lql.TumAlpha = siteField(index, "a")
            _lql.TumDoseRecoveredPerDay = doseRecoveredPerDay()
        }
    }

    // On: the chosen site's times and the recovered dose with the current
    // alpha (not reloaded); off: none recovered, and neutral times.
    function setRepopulation(on) {
        _lql.TumRepopulationEnabled = on
        if (on) {
            var row = _lql.TumCombo
            _lql.TumPotentialDoublingTime = siteField(row, "tp")
            _lql.TumKickOffTime = siteField(row, "tk")
            _lql.TumDoseRecoveredPerDay = doseRecoveredPerDay()
        } else {
            _lql.TumPotentialDoublingTime = 1
            _lql.TumKickOffTime = 1
            _lql.TumDoseRecoveredPerDay = 0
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
                text: "Tumor Tissue"
                isSubTitle: false
            }

            ComboBox {
                id: site
                objectName: "site"
                text: "Cancer site"
                model: _lql.getTumModel()
                Binding { target: site; property: "currentIndex"; value: _lql.TumCombo }
                onActivated: page.selectSite(index)
            }

            SpinBox {
                id: alphaBeta
                objectName: "tumAlphaBeta"
                text: "Alpha-beta ratio (α/β) [Gy]"
                min: 0
                max: 20
                Binding { target: alphaBeta; property: "number"; value: _lql.TumAlphaBeta }
                onOutputChanged: _lql.TumAlphaBeta = number
            }

            SpinBox {
                id: transitionDose
                objectName: "tumTransitionDose"
                text: "Transition dose/fraction (d<font size=\"2\">t</font>) [Gy/F]"
                min: 0
                max: 50
                Binding { target: transitionDose; property: "number"; value: _lql.TumTransitionDosePerFraction }
                onOutputChanged: _lql.TumTransitionDosePerFraction = number
            }

            SpinBox {
                id: gammaAlpha
                objectName: "tumGammaAlpha"
                // The linear tail applies only above the transition dose.
                visible: _lql.DosePerFraction > _lql.TumTransitionDosePerFraction
                text: "Gamma-alpha ratio (γ/α)"
                min: 0
                max: 10
                Binding { target: gammaAlpha; property: "number"; value: _lql.TumGammaAlpha }
                onOutputChanged: _lql.TumGammaAlpha = number
            }

            Title {
                id: repopulation
                objectName: "tumRepopulation"
                text: "Repopulation"
                isSwitchVisible: true
                Binding { target: repopulation; property: "isSwitchChecked"; value: _lql.TumRepopulationEnabled }
                onIsSwitchCheckedChanged: {
                    if (isSwitchChecked !== _lql.TumRepopulationEnabled)
                        page.setRepopulation(isSwitchChecked)
                }
            }

            SpinBox {
                id: doseRecovered
                objectName: "tumDoseRecoveredPerDay"
                visible: _lql.TumRepopulationEnabled
                text: "Dose recovered/day (D<font size=\"2\">prol</font>) [Gy/d]"
                min: 0
                max: 1
                Binding { target: doseRecovered; property: "number"; value: _lql.TumDoseRecoveredPerDay }
                onOutputChanged: _lql.TumDoseRecoveredPerDay = number
            }

            SpinBox {
                id: doublingTime
                objectName: "tumPotentialDoublingTime"
                visible: _lql.TumRepopulationEnabled
                text: "Potential doubling time (T<font size=\"2\">pot</font>) [d]"
                min: 0
                max: 50
                decimals: 1
                stepSize: 0.1
                Binding { target: doublingTime; property: "number"; value: _lql.TumPotentialDoublingTime }
                onOutputChanged: _lql.TumPotentialDoublingTime = number
            }

            SpinBox {
                id: repairHalfTime
                objectName: "tumRepairHalfTime"
                visible: _lql.TumRepopulationEnabled
                text: "Repair half time (T<font size=\"2\">1/2</font>) [h]"
                min: 0
                max: 10
                Binding { target: repairHalfTime; property: "number"; value: _lql.TumRepairHalfTime }
                onOutputChanged: _lql.TumRepairHalfTime = number
            }

            SpinBox {
                id: kickOffTime
                objectName: "tumKickOffTime"
                visible: _lql.TumRepopulationEnabled
                text: "Kick-off time (T<font size=\"2\">k</font>) [d]"
                min: 0
                max: 150
                decimals: 0
                stepSize: 1
                Binding { target: kickOffTime; property: "number"; value: _lql.TumKickOffTime }
                onOutputChanged: _lql.TumKickOffTime = number
            }

            SpinBox {
                id: alpha
                objectName: "tumAlpha"
                visible: _lql.TumRepopulationEnabled
                text: "Log cell kill per Gy (α) [1/Gy]"
                min: 0
                max: 1
                decimals: 3
                stepSize: 0.001
                Binding { target: alpha; property: "number"; value: _lql.TumAlpha }
                onOutputChanged: _lql.TumAlpha = number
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
