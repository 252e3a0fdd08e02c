// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick 2.6
import Quillometry 1.0
import "../../components"
import "../../js/Format.js" as Format

// The history's lifetime attributable risk: each site's, summed over the
// exposures, with its Monte Carlo interval while the uncertainty is on; "All
// solid cancers (sum of sites)" and "All cancers (sum of sites)" as BEIR VII
// Table 12D-1 sums them; and, apart, the one all-solid model, which is not
// their sum.
Column {
    id: results

    readonly property bool interval: _beir.UncertaintyEnabled && _beir.HistoryUncertaintyNote === ""
    readonly property var siteNames: Declared.choices(_beir, "ExposureSite")

    function risk(value) {
        return Format.significant(value)
    }
    function range(low, high) {
        return Format.isNumber(low) ? " (" + risk(low) + " \u2013 " + risk(high) + ")" : ""
    }

    spacing: app.dp4

    Title {
        objectName: "historyResultsTitle"
        text: "History: Lifetime Attributable Risk per 100,000"
    }

    Label {
        objectName: "historyCounted"
        property string reportAs: "reason"
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        text: _beir.HistoryExposures.length + (_beir.HistoryExposures.length === 1 ? " exposure" : " exposures")
              + (!_beir.FutureRisk ? ", from each exposure to the end of life"
                 : _beir.FutureRiskStart.indexOf("n/a") === 0 ? ", future risk " + _beir.FutureRiskStart
                 : ", from " + _beir.FutureRiskStart + " on")
              + (results.interval ? "; in brackets the " + _beir.UncertaintyLevel + " % uncertainty interval (Monte Carlo)" : "")
              + (_beir.HistoryUncertaintyRunning ? ", being computed\u2026" : "")
    }

    LabelBox {
        objectName: "allSites"
        target: _beir
        result: "AllSitesLar"
        valueSuffix: results.interval ? results.range(_beir.AllSitesLarLow, _beir.AllSitesLarHigh) : ""
        valueColor: _theme.AccentMedium
        isValueBold: true
    }

    LabelBox {
        objectName: "allSolidSites"
        target: _beir
        result: "AllSolidSitesLar"
        valueSuffix: results.interval ? results.range(_beir.AllSolidSitesLarLow, _beir.AllSolidSitesLarHigh) : ""
    }

    Repeater {
        objectName: "siteResults"
        model: 12
        LabelBox {
            readonly property int site: index + 1
            objectName: "siteLar" + site
            visible: Format.isNumber(_beir.SiteLars[site])
            label: results.siteNames[site] || ""
            text: results.risk(_beir.SiteLars[site])
                  + (results.interval ? results.range(_beir.SiteLarsLow[site], _beir.SiteLarsHigh[site]) : "")
        }
    }

    LabelBox {
        objectName: "solidModel"
        target: _beir
        result: "SolidModelLar"
        valueSuffix: results.interval ? results.range(_beir.SiteLarsLow[0], _beir.SiteLarsHigh[0]) : ""
    }

    Label {
        objectName: "solidModelNote"
        property string reportAs: "reason"
        width: parent.width
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        text: "\u201cSolid\u201d is one all-solid model (BEIR VII's solid-cancer parameters, carried by the all-solid "
              + "mortality rates); the sums above are the sum of the site models, each carried by its site's incidence, "
              + "as Table 12D-1 tabulates them."
    }

    Label {
        objectName: "historyNote"
        property string reportAs: "reason"
        width: parent.width
        visible: text !== ""
        style: "caption"
        color: _theme.TextDark
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: _beir.HistoryNote !== "" ? _beir.HistoryNote
              : _beir.UncertaintyEnabled && _beir.HistoryUncertaintyNote !== "" ? _beir.HistoryUncertaintyNote : ""
    }
}
