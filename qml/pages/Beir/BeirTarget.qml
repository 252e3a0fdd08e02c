// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"
import "../../js/Format.js" as Format

// The target population: its country and averaging windows, the site's rates at
// the attained age, and five age charts of the population tables. Titles name
// the tables the program holds; a missing table reads "n/a", never a number.
InputPage {
    id: page

    readonly property string site: app.beirCancer
    // Read again whenever the tables are replaced (PopulationRevision).
    readonly property string incidenceSource: (_beir.PopulationRevision, _beir.getPopulationSource(BeirEnum.INCIDENCE, _beir.Country))
    readonly property string mortalitySource: (_beir.PopulationRevision, _beir.getPopulationSource(BeirEnum.MORTALITY, _beir.Country))
    readonly property string survivalSource: (_beir.PopulationRevision, _beir.getPopulationSource(BeirEnum.SURVIVAL, _beir.Country))
    readonly property string noMortality: "no cancer-mortality table held"
    readonly property var chartTitles: [
        site + " Cancer Incidence Rates, " + (incidenceSource || "no incidence table held"),
        site + " Cancer Mortality Rates, " + (mortalitySource || noMortality),
        site + " Cancer MIR, " + (mortalitySource ? mortalitySource + " / " + incidenceSource : noMortality),
        "All Cause Survival Rates, " + (survivalSource || "no life table held"),
        "Expected Years of Life Remaining, " + (survivalSource || "no life table held")
    ]
    // The tables behind the figures, named as the charts' titles name them.
    readonly property var reportSources: [chartTitles[0], chartTitles[1], chartTitles[3]]
    Title {
        text: "Target Population"
        isSubTitle: false
    }

    BoundComboBox {
        objectName: "country"
        text: "Country"
        target: _beir
        propertyName: "Country"
    }

    BoundSpinBox {
        objectName: "avgIncidence"
        target: _beir
        propertyName: "AvgIncidenceYears"
    }

    BoundSpinBox {
        objectName: "avgSurvival"
        target: _beir
        propertyName: "AvgSurvivalYears"
    }

    LabelBox {
        objectName: "incidence"
        target: _beir
        result: "Incidence"
        label: page.site + " cancer incidence"
    }

    LabelBox {
        objectName: "mortality"
        target: _beir
        result: "Mortality"
        label: page.site + " cancer mortality"
    }

    LabelBox {
        objectName: "mortalityRatio"
        target: _beir
        result: "MortalityIncidenceRatio"
        label: page.site + " cancer mortality to incidence ratio"
    }

    LabelBox {
        objectName: "survival"
        target: _beir
        result: "SurvivalPercent"
    }

    LabelBox {
        objectName: "expected"
        target: _beir
        result: "Expected"
    }

    Label {
        objectName: "mortalityNote"
        property string reportAs: "reason"
        width: parent.width
        visible: !isFinite(_beir.Mortality)
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: page.mortalitySource === ""
              ? "No cancer-mortality table is held for this population: cancer mortality and the "
                + "mortality to incidence ratio are not available (n/a), and so are the results that need them."
              : "The cancer-mortality table of this population (" + page.mortalitySource + ") gives no "
                + page.site.toLowerCase() + " cancer figure (its cause list does not separate the site): "
                + "its mortality and mortality to incidence ratio are not available (n/a)."
    }

    // Population tables of the user's own that could not be used, and why.
    Label {
        objectName: "populationNotes"
        property string reportAs: "reason"
        readonly property var notes: (_beir.PopulationRevision, _beir.getPopulationNotes())
        width: parent.width
        visible: notes.length > 0
        style: "caption"
        color: _theme.AccentLight
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: notes.join("\n")
    }

    Title {
        text: "Chart Settings"
    }

    BoundSpinBox {
        id: startAge
        objectName: "targetStart"
        target: _beir
        propertyName: "TargetStart"
    }

    BoundSpinBox {
        id: endAge
        objectName: "targetEnd"
        target: _beir
        propertyName: "TargetEnd"
    }

    // Wrapped, not elided: the source of the table must stay readable.
    Label {
        objectName: "chartTitle"
        width: parent.width
        topPadding: app.dp8
        bottomPadding: app.dp8
        style: "subheading"
        font.weight: Font.DemiBold
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: page.chartTitles[populationChart.currentIndex] || ""
    }

    BeirTargetChart {
        id: populationChart
        width: parent.width
    }
}
