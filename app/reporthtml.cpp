// SPDX-License-Identifier: GPL-3.0-or-later
// The report's text: what page 1 and the input pages print, as HTML, from the
// content the window gathers. Pure functions of their arguments (and of the
// program's name and version, which the first line prints), so what a row
// prints is tested without a page or a painter (tests/unit/tst_reporthtml.cpp).

#include "app/reporthtml.h"

#include "models/catalogue/pagemodel.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QVariantList>

namespace qm {

namespace {

// Builds the report as one HTML string, appended section by section in the order it is read.
// reportBodyHtml drives the work: it takes the content map apart, has sortedRows split the rows by
// where they belong, and has rowsTable print each set as a table. Text enters the HTML in one of
// two ways, and new output must use one of them: escaped() shows it literally, while
// reportMarkup() keeps a short list of styling tags and neutralises the rest. Sections with
// nothing to show are mostly left out, heading included.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// title: the group's name, as the table's first row, so it stays with its rows.
QString rowsTable(const QVariantList &rows, const QString &title = QString())
{
    // Headings and notes span both columns; every other kind, a missing one included, becomes a
    // label and value pair. Only "result" rows get a bold value.
    QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\">");
    if (!title.isEmpty())
        html += QStringLiteral("<tr><td colspan=\"2\" class=\"group\">%1</td></tr>").arg(reportMarkup(title));
    int shade = 0;
    for (const QVariant &entry : rows) {
        const QVariantMap row = entry.toMap();
        const QString kind = row.value(QStringLiteral("kind")).toString();
        const QString label = reportMarkup(row.value(QStringLiteral("label")).toString());
        QString value = reportMarkup(row.value(QStringLiteral("value")).toString());
        if (kind == QLatin1String("heading")) {
            // The multi-argument arg() fills both places in one pass, so a "%2" inside a label is
            // printed and not taken for a placeholder.
            html += QStringLiteral("<tr><td colspan=\"2\" class=\"sub\"><b>%1</b>%2</td></tr>")
                        .arg(label, value.isEmpty() ? QString() : QStringLiteral(": ") + value);
            // Striping starts afresh under each heading, so the first row below it is unshaded.
            shade = 0;
            continue;
        }
        if (kind == QLatin1String("note")) {
            html += QStringLiteral("<tr><td colspan=\"2\" class=\"note\"><i>%1</i></td></tr>").arg(label);
            continue;
        }
        // This comes after the heading and note cases, so only label and value rows show "n/a"; a
        // heading without a value just loses its colon.
        if (value.isEmpty())
            value = QStringLiteral("n/a");
        // Counts only the label and value rows: the first stays plain, the second is shaded, the
        // third plain. A note in between does not shift the pattern.
        const QString background = (shade++ % 2) ? QStringLiteral(" bgcolor=\"#F2F4F7\"") : QString();
        const QString shown = kind == QLatin1String("result") ? QStringLiteral("<b>%1</b>").arg(value) : value;
        html += QStringLiteral("<tr%1><td width=\"68%\">%2</td><td align=\"right\">%3</td></tr>")
                    .arg(background, label, shown);
    }
    return html + QStringLiteral("</table>");
}

} // namespace

QString reportProgramLine(const QDateTime &when)
{
    return QStringLiteral("%1 %2").arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion())
           + QStringLiteral(" \u00B7 exported %1").arg(when.toString(QStringLiteral("yyyy-MM-dd HH:mm t")));
}

namespace {

// Prints the fields in the order of kReportCaseFields. Values of blanks only count as empty, and
// with no field left the result is an empty string and not an empty table.
QString caseHtml(const QVariantMap &fields)
{
    QString rows;
    for (const auto &[key, label] : kReportCaseFields) {
        const QString value = fields.value(QLatin1String(key)).toString().trimmed();
        if (!value.isEmpty())
            rows += QStringLiteral("<tr><td width=\"28%\" class=\"sub\">%1</td><td>%2</td></tr>")
                        .arg(QLatin1String(label), escaped(value).replace(QLatin1Char('\n'), QStringLiteral("<br>")));
    }
    return rows.isEmpty() ? QString()
                          : QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" "
                                           "border=\"1\" style=\"border-color:#C5CED9; border-style:solid\">%1</table>")
                                .arg(rows);
}

bool isChartSettingsHeading(const QVariantMap &row)
{
    return row.value(QStringLiteral("kind")).toString() == QLatin1String("heading")
           && row.value(QStringLiteral("label")).toString().trimmed().compare(QLatin1String("Chart Settings"),
                                                                              Qt::CaseInsensitive) == 0;
}

// The pages' rows in three parts: the clinical inputs by page, the chart's
// settings (a page's "Chart Settings" section, up to its next heading), and
// the reasons, which say why a figure is what it is and so belong with the answer.
struct Sorted
{
    // The input groups with their title kept and their rows cut down to the clinical ones; groups
    // left without rows are missing.
    QVariantList groups;
    // One flat list over all the groups, without group titles or the section's own heading.
    QVariantList chartSettings;
    // Each text once, in the order first met.
    QStringList reasons;
};

// Example: a group with the rows input A, reason R, heading "Chart Settings", input B, heading
// "Dose", input C gives a group of A, "Dose" and C, the chart setting B and the reason R.
Sorted sortedRows(const QVariantList &groups)
{
    Sorted out;
    for (const QVariant &entry : groups) {
        QVariantMap group = entry.toMap();
        QVariantList clinical;
        // Reset for each group, so a chart section ends with its group even when no other heading
        // follows.
        bool chart = false;
        for (const QVariant &rowEntry : group.value(QStringLiteral("rows")).toList()) {
            const QVariantMap row = rowEntry.toMap();
            const QString kind = row.value(QStringLiteral("kind")).toString();
            // Tested before the chart section, so a reason inside that section still reaches the
            // summary page. Several rows may give the same reason, which is kept once.
            if (kind == QLatin1String("reason")) {
                const QString note = row.value(QStringLiteral("label")).toString();
                if (!out.reasons.contains(note))
                    out.reasons << note;
                continue;
            }
            if (kind == QLatin1String("heading"))
                chart = isChartSettingsHeading(row);
            if (chart) {
                // The heading is dropped because reportBodyHtml prints its own above the collected
                // settings.
                if (kind != QLatin1String("heading"))
                    out.chartSettings << row;
                continue;
            }
            clinical << row;
        }
        if (!clinical.isEmpty()) {
            // Replaces the rows in this local copy only; the caller's content stays as it was.
            group.insert(QStringLiteral("rows"), clinical);
            out.groups << group;
        }
    }
    return out;
}

} // namespace

QString reportChartToken()
{
    return QStringLiteral("QM-REPORT-CHART");
}

// Page 1 gives the answer: the case, the summary, the chart, why a figure is
// what it is, and a line to sign; the inputs start on the next page.
QString reportBodyHtml(const QVariantMap &content, const QDateTime &when, bool withChart)
{
    QString html;
    html += QStringLiteral("<p class=\"meta\">%1</p>").arg(escaped(reportProgramLine(when)));
    html += QStringLiteral("<h1>%1</h1>").arg(reportMarkup(content.value(QStringLiteral("title")).toString()));
    html += QStringLiteral("<p>%1</p>").arg(reportMarkup(content.value(QStringLiteral("description")).toString()));
    html += caseHtml(content.value(QStringLiteral("case")).toMap());
    // The saved case the inputs came from, for the audit: its name and checksum.
    const QVariantMap caseFile = content.value(QStringLiteral("caseFile")).toMap();
    // The name decides: a checksum without a name prints nothing.
    if (!caseFile.value(QStringLiteral("name")).toString().isEmpty())
        html += QStringLiteral("<p class=\"meta\">Inputs from the saved case %1 (SHA-256 %2)</p>")
                    .arg(escaped(caseFile.value(QStringLiteral("name")).toString()),
                         escaped(caseFile.value(QStringLiteral("sha256")).toString()));

    // The inputs the answer rests on, so page 1 stands alone.
    const QVariantList keys = content.value(QStringLiteral("keys")).toList();
    if (!keys.isEmpty()) {
        html += QStringLiteral("<h2>Defined by</h2>");
        html += rowsTable(keys);
    }

    const QVariantList results = content.value(QStringLiteral("results")).toList();
    if (!results.isEmpty()) {
        html += QStringLiteral("<h2>Summary</h2>");
        html += rowsTable(results);
    }

    if (withChart)
        html += QStringLiteral("<h2>Chart</h2><p>%1</p>").arg(reportChartToken());

    // Sorted here because the reasons go on page 1, while the other two parts follow after the
    // signature line.
    const Sorted sorted = sortedRows(content.value(QStringLiteral("groups")).toList());
    for (const QString &note : sorted.reasons)
        html += QStringLiteral("<p class=\"note\"><i>%1</i></p>").arg(reportMarkup(note));
    html += QStringLiteral("<p class=\"sign\">Checked by: ______________________________ "
                           "&nbsp;&nbsp; Date: ____________________</p>");

    // The page break hangs on this heading, so without input groups what follows continues
    // straight after the signature line.
    if (!sorted.groups.isEmpty())
        html += QStringLiteral("<h2 style=\"page-break-before: always\">Inputs</h2>");
    for (const QVariant &entry : sorted.groups) {
        const QVariantMap group = entry.toMap();
        html += rowsTable(group.value(QStringLiteral("rows")).toList(), group.value(QStringLiteral("title")).toString());
    }
    if (!sorted.chartSettings.isEmpty()) {
        html += QStringLiteral("<h2>Chart settings</h2>");
        html += rowsTable(sorted.chartSettings);
    }

    const QStringList sources = content.value(QStringLiteral("sources")).toStringList();
    if (!sources.isEmpty()) {
        html += QStringLiteral("<h2>Data</h2><ul>");
        for (const QString &source : sources)
            html += QStringLiteral("<li>%1</li>").arg(reportMarkup(source));
        html += QStringLiteral("</ul>");
    }

    QString references = content.value(QStringLiteral("references")).toString();
    // The text may begin with the heading that is printed as <h2> below; removing it keeps it from
    // appearing twice.
    if (references.startsWith(PageModel::referencesHeading()))
        references.remove(0, PageModel::referencesHeading().size());
    if (!references.trimmed().isEmpty())
        html += QStringLiteral("<h2>References</h2><p>%1</p>").arg(reportMarkup(references));
    const QString copyright = content.value(QStringLiteral("copyright")).toString();
    if (!copyright.trimmed().isEmpty())
        html += QStringLiteral("<p class=\"meta\">%1</p>").arg(reportMarkup(copyright));
    return html;
}

// The same body without the chart section, even if the content holds a chart.
QString reportHtml(const QVariantMap &content, const QDateTime &when)
{
    return reportBodyHtml(content, when, false);
}

// Copies the text between tags through plain() and writes the permitted tags anew. Other tags
// vanish but their text stays: "<a href='x'>T<sub>1</sub> & up</a>" becomes "T<sub>1</sub> &amp;
// up". Tags are not checked for being paired.
QString reportMarkup(const QString &styled)
{
    // A letter must follow "<" or "</" directly, so "age <10" is no tag and its bracket is escaped
    // as text.
    static const QRegularExpression tag(QStringLiteral("<(/?)([A-Za-z][A-Za-z0-9]*)([^<>]*)>"));
    static const QRegularExpression entity(QStringLiteral("&(?:#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6}|[A-Za-z][A-Za-z0-9]{0,31});"));
    static const QRegularExpression fontSize(QStringLiteral("size\\s*=\\s*['\"]?\\s*([+-]?[1-7])"));
    QString out;
    auto plain = [&](const QString &text) {
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('&')) {
                // Anchored at i, so the match must begin at this very ampersand; otherwise an
                // entity further on would be found. In "R&D &lt; 5" the first ampersand becomes
                // "&amp;" and "&lt;" passes unchanged.
                const QRegularExpressionMatch m =
                    entity.match(text, i, QRegularExpression::NormalMatch, QRegularExpression::AnchoredMatchOption);
                if (m.hasMatch()) {
                    out += m.captured();
                    // One less than the length, as the loop's own ++i adds the last step: for
                    // "&lt;" i moves by 3, then by 1.
                    i += m.capturedLength() - 1;
                } else {
                    out += QStringLiteral("&amp;");
                }
            } else if (c == QLatin1Char('<')) {
                out += QStringLiteral("&lt;");
            } else if (c == QLatin1Char('>')) {
                out += QStringLiteral("&gt;");
            } else if (c == QLatin1Char('\n')) {
                out += QStringLiteral("<br>");
            } else {
                out += c;
            }
        }
    };
    // The end of the last tag handled; text from here to the next tag is still to be copied.
    int position = 0;
    auto matches = tag.globalMatch(styled);
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        plain(styled.mid(position, m.capturedStart() - position));
        position = m.capturedEnd();
        const bool closing = !m.captured(1).isEmpty();
        const QString name = m.captured(2).toLower();
        if (name == QLatin1String("br")) {
            out += QStringLiteral("<br>");
        } else if (name == QLatin1String("font")) {
            // Only the size survives from the attributes. A font tag without a usable size is
            // still opened, so that its closing tag has a partner.
            const QRegularExpressionMatch size = fontSize.match(m.captured(3));
            out += closing ? QStringLiteral("</font>")
                           : size.hasMatch() ? QStringLiteral("<font size=\"%1\">").arg(size.captured(1))
                                             : QStringLiteral("<font>");
        } else if (name == QLatin1String("b") || name == QLatin1String("i") || name == QLatin1String("u")
                   || name == QLatin1String("sub") || name == QLatin1String("sup")) {
            // Rebuilt from the lower-case name alone, which drops every attribute the tag carried.
            out += QStringLiteral("<%1%2>").arg(closing ? QStringLiteral("/") : QString(), name);
        }
    }
    // The text after the last tag, or the whole string when it has none.
    plain(styled.mid(position));
    return out;
}

} // namespace qm
