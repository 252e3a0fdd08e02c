import QtQuick 2.6
import Quillometry 1.0
import "../../components"

// Breast fibrosis risk: the patient and treatment factors, both 10-year
// risks, and the chart's independent variable and range.
InputPage {
    id: page

    // The independent variables the model offers now: electron energy only for
    // an electron boost, the maximum dose only while it is known.
    property var indeps: []
    // The full-list entry of the chart's variable (the list is indexed by the enum).
    readonly property string indepText: app.breastFibrosisIndeps[_breastFibrosis.IndepCombo] || ""
    readonly property string chartVariable: indepText.charAt(0).toLowerCase() + indepText.slice(1)

    // Reads the offered variables again (the model moves the chart to age when
    // its variable is no longer offered).
    function refreshIndeps() {
        var offered = _breastFibrosis.getIndepModel()
        var list = []
        for (var i = 0; i < offered.length; ++i)
            list.push(offered[i])
        indeps = list
    }

    // The model rebuilds the list when these change, without a signal of its
    // own and after this page hears them: read it once the change has run through.
    readonly property var listInputs: [_breastFibrosis.BoostTypeCombo, _breastFibrosis.MaxDoseKnown]
    onListInputsChanged: Qt.callLater(refreshIndeps)
    Component.onCompleted: refreshIndeps()

    BoundSpinBox {
        objectName: "age"
        target: _breastFibrosis
        propertyName: "Age"
    }

    BoundSwitch {
        objectName: "haematoma"
        text: "Haematoma"
        target: _breastFibrosis
        propertyName: "Haematoma"
    }

    BoundSwitch {
        objectName: "oedema"
        text: "Oedema"
        target: _breastFibrosis
        propertyName: "Oedema"
    }

    BoundComboBox {
        objectName: "menopause"
        text: "Menopausal status"
        model: _breastFibrosis.getMenopauseModel()
        target: _breastFibrosis
        propertyName: "MenopauseCombo"
    }

    // Tamoxifen counts only after the menopause; hidden, the model keeps it.
    BoundSwitch {
        objectName: "tamoxifen"
        visible: _breastFibrosis.MenopauseCombo === BreastFibrosis.POSTMENOPAUSE
        text: "Tamoxifen"
        target: _breastFibrosis
        propertyName: "Tamoxifen"
    }

    BoundSwitch {
        objectName: "chemotherapy"
        text: "Concomitant chemotherapy"
        target: _breastFibrosis
        propertyName: "Chemotherapy"
    }

    BoundComboBox {
        objectName: "radiationQuality"
        text: "Radiation quality WBI"
        model: _breastFibrosis.getRadiationQualityModel()
        styledText: true
        target: _breastFibrosis
        propertyName: "RadiationQualityCombo"
    }

    BoundComboBox {
        objectName: "boostType"
        text: "Type of boost"
        model: _breastFibrosis.getBoostTypeModel()
        target: _breastFibrosis
        propertyName: "BoostTypeCombo"
    }

    BoundSpinBox {
        objectName: "electronBeam"
        visible: _breastFibrosis.BoostTypeCombo === BreastFibrosis.ELECTRON_BEAM
        target: _breastFibrosis
        propertyName: "ElectronBeam"
    }

    BoundSwitch {
        objectName: "maxDoseKnown"
        text: "Maximum WBI dose known"
        target: _breastFibrosis
        propertyName: "MaxDoseKnown"
    }

    BoundSpinBox {
        objectName: "maxDose"
        visible: _breastFibrosis.MaxDoseKnown
        target: _breastFibrosis
        propertyName: "MaxDose"
    }

    Title {
        text: "10-Year Breast Fibrosis Risk after RT"
    }

    LabelBox {
        objectName: "riskBoost"
        label: "With boost [%]" + (_breastFibrosis.BoostValid ? "" : " (invalid)")
        labelColor: _breastFibrosis.BoostValid ? _theme.TextDark : _theme.AccentMedium
        number: _breastFibrosis.RiskBoost
        valueColor: _theme.AccentMedium
        isValueBold: true
    }

    LabelBox {
        objectName: "riskNoBoost"
        label: "Without boost [%]"
        number: _breastFibrosis.RiskNoBoost
        valueColor: _theme.AccentMedium
        isValueBold: true
    }

    Title {
        text: "Chart Settings"
    }

    // Lists the offered variables; an entry writes its place in the full list.
    BoundComboBox {
        objectName: "indep"
        text: "Independent variable"
        model: page.indeps
        values: page.indeps.map(function (text) { return app.breastFibrosisIndeps.indexOf(text) })
        target: _breastFibrosis
        propertyName: "IndepCombo"
    }

    BoundSpinBox {
        objectName: "start"
        text: "Start " + page.chartVariable
        target: _breastFibrosis
        propertyName: "Start"
    }

    BoundSpinBox {
        objectName: "end"
        text: "End " + page.chartVariable
        target: _breastFibrosis
        propertyName: "End"
    }
}
