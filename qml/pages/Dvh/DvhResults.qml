import QtQuick 2.6
import Quillometry 1.0
import "../../components"
import "../../js/Format.js" as Format

// The results table: one block per evaluated structure, in file order, with
// its tissue and figures in the chosen dose.
InputPage {
    id: page

    readonly property string dose: _dvh.DoseName

    Title {
        text: "Results"
        isSubTitle: false
    }

    Label {
        objectName: "noResults"
        visible: _dvh.Results.length === 0
        width: parent.width
        color: _theme.TextDark
        wrapMode: Text.Wrap
        text: "No structure is evaluated yet: choose a tissue for a structure on the Structures page."
    }

    Repeater {
        model: _dvh.Results

        Column {
            width: parent.width
            spacing: app.dp8

            Title {
                text: _utils.escaped(modelData.structure + " — " + modelData.tissue)
            }
            LabelBox {
                label: "gEUD, " + page.dose + " [Gy]"
                text: Format.fixed(modelData.gEud, 2)
                valueColor: _theme.AccentMedium
                isValueBold: true
            }
            LabelBox {
                label: "NTCP (LKB) [%]"
                text: Format.fixed(modelData.ntcp, 2)
                valueColor: _theme.AccentMedium
                isValueBold: true
            }
            LabelBox { label: "Mean dose, " + page.dose + " [Gy]"; text: Format.fixed(modelData.meanDose, 2) }
            LabelBox { label: "Maximum dose, " + page.dose + " [Gy]"; text: Format.fixed(modelData.maxDose, 2) }
            LabelBox { label: "D2%, " + page.dose + " [Gy]"; text: Format.fixed(modelData.d2, 2) }
            LabelBox { label: "D98%, " + page.dose + " [Gy]"; text: Format.fixed(modelData.d98, 2) }
            LabelBox {
                label: "D" + Format.fixed(_dvh.VolumePercent, 1) + "%, " + page.dose + " [Gy]"
                text: Format.fixed(modelData.dx, 2)
            }
            LabelBox {
                label: "V" + Format.fixed(_dvh.DoseLevel, 1) + " Gy [%]"
                text: Format.fixed(modelData.vx, 2)
            }
            LabelBox { label: "Volume [cm³]"; text: Format.fixed(modelData.volume, 2) }
        }
    }
}
