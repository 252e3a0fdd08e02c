// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"

// A schedule's modality and its repair settings: exposure time and g for
// brachytherapy, fractions per day, interfraction time and H for fractionated
// treatment. The prescription uses it as it is, schedule 2 with suffix "2" on
// the raised panel.
Column {
    id: settings

    property string suffix: ""
    property int elevation: 0
    // Width of each fractions-per-day option, or 0 for its natural width.
    property int optionWidth: 0

    readonly property int modality: _lql["CurieOrFracCombo" + suffix]

    width: parent ? parent.width : 0
    spacing: app.dp8

    BoundComboBox {
        objectName: "modality" + settings.suffix
        text: "Treatment modality"
        activeColor: settings.elevation > 0 ? _theme.SidebarMedium1 : _theme.SidebarMedium
        pressedColor: settings.elevation > 0 ? _theme.SidebarDark1 : _theme.SidebarDark
        target: _lql
        propertyName: "CurieOrFracCombo" + settings.suffix
    }

    BoundSpinBox {
        id: curieTime
        objectName: "curieTime" + settings.suffix
        visible: settings.modality === Lql.CURIETHERAPY
        elevation: settings.elevation
        target: _lql
        propertyName: "CurieTime" + settings.suffix
    }

    LabelBox {
        objectName: "curieRepairFactor" + settings.suffix
        visible: curieTime.visible
        elevation: settings.elevation
        target: _lql
        result: "NormCurieRepairFactor" + settings.suffix
    }

    BoundRadioButton {
        objectName: "fractionsPerDay" + settings.suffix
        // Several fractions a day only where the model applies them (below
        // both transition doses).
        visible: _lql["FractionsPerDayApplies" + settings.suffix]
        elevation: settings.elevation
        itemWidth: settings.optionWidth
        text: "# Fractions/day (m) [F/d]"
        target: _lql
        propertyName: "FractionsPerDayCombo" + settings.suffix
    }

    BoundSpinBox {
        id: interfractionTime
        objectName: "interfractionTime" + settings.suffix
        visible: _lql["InterfractionTimeApplies" + settings.suffix]
        elevation: settings.elevation
        target: _lql
        propertyName: "InterfractionTime" + settings.suffix
    }

    LabelBox {
        objectName: "fracRepairFactor" + settings.suffix
        visible: interfractionTime.visible
        elevation: settings.elevation
        target: _lql
        result: "NormFracRepairFactor" + settings.suffix
    }
}
