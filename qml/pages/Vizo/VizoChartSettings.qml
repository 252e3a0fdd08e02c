// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"

// The chart settings of a nomogram page: the dependent and independent
// variables where the nomogram offers them, and the range. Choosing another
// independent variable is the nomogram's routine (its range starts afresh
// where the nomogram says so); End's bound is the model's EndMax.
Column {
    id: settings

    property QtObject target: null
    property bool dependent: false
    property bool dependentFirst: false
    property bool independent: false
    property bool range: true
    readonly property int indep: independent ? target.IndepCombo : 0
    // The variable's label; the range's labels start in lower case.
    property string rangeLabel: independent ? Declared.choiceLabel(target, "IndepCombo", indep) : ""
    readonly property string rangeSuffix: rangeLabel.charAt(0).toLowerCase() + rangeLabel.slice(1)

    width: parent ? parent.width : 0
    spacing: app.dp8

    Title {
        text: "Chart Settings"
    }

    Component {
        id: dependentCombo

        VizoCombo {
            text: "Dependent variable"
            target: settings.target
            name: "Dep"
        }
    }

    Loader {
        width: settings.width
        active: settings.dependent && settings.dependentFirst
        sourceComponent: dependentCombo
    }

    BoundComboBox {
        objectName: "indep"
        visible: settings.independent
        text: "Independent variable"
        target: settings.independent ? settings.target : null
        propertyName: "IndepCombo"
        write: function (index) { settings.target.selectIndep(index) }
    }

    Loader {
        width: settings.width
        active: settings.dependent && !settings.dependentFirst
        sourceComponent: dependentCombo
    }

    VizoSpinBox {
        visible: settings.range
        text: "Start " + settings.rangeSuffix
        target: settings.range ? settings.target : null
        propertyName: "Start"
    }

    VizoSpinBox {
        visible: settings.range
        text: "End " + settings.rangeSuffix
        target: settings.range ? settings.target : null
        propertyName: "End"
    }
}
