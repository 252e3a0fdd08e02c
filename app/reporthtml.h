// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>

namespace qm {

// The report's text, apart from its pages and its painter: the content (the
// map `ReportWriter` takes, see app/report.h) laid out as HTML. What the page
// prints is decided here alone; `ReportWriter::render` only places the text,
// the chart and the feet on pages.

// The harmless part of the window's styled text: <b>, <i>, <u>, <sub>, <sup>,
// <br> and <font size>; other tags are dropped, lone '<', '>' and '&' escaped.
QString reportMarkup(const QString &styled);

// The whole text in order: the program line, title and description, the case,
// "Defined by" (the key inputs), "Summary" (the tiles), the chart's place when
// `withChart` (a paragraph holding `reportChartToken()`, which the layout
// replaces by the drawing), the reasons, the line to sign; then on a new page
// the inputs by page, the chart's settings, the data sources, the references
// and the copyright. An empty value of an input or result row reads "n/a".
QString reportBodyHtml(const QVariantMap &content, const QDateTime &when, bool withChart);

// The text without the chart: for tests of what a row prints.
QString reportHtml(const QVariantMap &content, const QDateTime &when);

// The word that holds the chart's place in the text.
QString reportChartToken();

// "<program> <version> · exported <when>": the report's first line and its feet.
QString reportProgramLine(const QDateTime &when);

// The case fields of one report, as typed in the export dialog: printed, and
// kept nowhere else. Keys of the content's `case` map, with their labels.
struct ReportCaseField
{
    const char *key;
    const char *label;
};
inline constexpr ReportCaseField kReportCaseFields[] = {
    {"patient", "Patient name or ID"}, {"birthDate", "Date of birth"},
    {"physician", "Physician"}, {"comment", "Comment"}};

} // namespace qm
