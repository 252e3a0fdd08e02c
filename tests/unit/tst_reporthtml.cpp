// SPDX-License-Identifier: GPL-3.0-or-later
// What the report prints, as text, without a page or a painter: the order of
// page 1, the escaping of text that comes from outside the program, the "n/a"
// of a missing figure, the key inputs under "Defined by", and the case fields.

#include "app/reporthtml.h"

#include <QCoreApplication>
#include <QtTest>

namespace {

QVariantMap row(const QString &kind, const QString &label, const QString &value = QString())
{
    return {{QStringLiteral("kind"), kind}, {QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
}

QVariantMap group(const QString &title, const QVariantList &rows)
{
    return {{QStringLiteral("title"), title}, {QStringLiteral("rows"), rows}};
}

const QDateTime kWhen(QDate(2027, 1, 3), QTime(12, 0));

// A report with every part, each part marked by a word no other part holds.
QVariantMap fullContent()
{
    return {
        {"title", "TitleWord"},
        {"description", "DescriptionWord"},
        {"case", QVariantMap{{"patient", "PatientWord"}}},
        {"caseFile", QVariantMap{{"name", "case.qmcase"}, {"sha256", "abc123"}}},
        {"keys", QVariantList{row("input", "KeyWord", "2.00")}},
        {"results", QVariantList{row("result", "ResultWord", "60.00")}},
        {"groups",
         QVariantList{group("PageWord",
                            {row("input", "ClinicalWord", "30"), row("reason", "ReasonWord"),
                             row("heading", "Chart Settings"), row("input", "ChartInputWord", "10"),
                             row("heading", "LaterHeadingWord"), row("input", "LaterInputWord", "1")})}},
        {"sources", QStringList{"SourceWord"}},
        {"references", "<b><font color='#E8EAED'>References</font></b><br>ReferenceWord"},
        {"copyright", "CopyrightWord"}};
}

} // namespace

class ReportHtmlTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Quillometry"));
        QCoreApplication::setApplicationVersion(QStringLiteral("9.9"));
    }

    // Page 1 gives the answer and stands alone: the program line, the
    // calculator, the case and its file, the key inputs, the summary, the
    // chart, the reasons and the line to sign; the inputs by page, the chart's
    // settings, the data, the references and the copyright follow on a new page.
    void thePartsComeInTheirOrder()
    {
        const QString html = qm::reportBodyHtml(fullContent(), kWhen, true);
        const QStringList order{"Quillometry 9.9 \u00B7 exported 2027-01-03 12:00",
                                "<h1>TitleWord</h1>",
                                "DescriptionWord",
                                "PatientWord",
                                "Inputs from the saved case case.qmcase (SHA-256 abc123)",
                                "<h2>Defined by</h2>",
                                "KeyWord",
                                "<h2>Summary</h2>",
                                "ResultWord",
                                "<h2>Chart</h2><p>" + qm::reportChartToken() + "</p>",
                                "<i>ReasonWord</i>",
                                "Checked by:",
                                "<h2 style=\"page-break-before: always\">Inputs</h2>",
                                "PageWord",
                                "ClinicalWord",
                                "LaterHeadingWord",
                                "LaterInputWord",
                                "<h2>Chart settings</h2>",
                                "ChartInputWord",
                                "<h2>Data</h2><ul><li>SourceWord</li></ul>",
                                "<h2>References</h2><p>ReferenceWord</p>",
                                "CopyrightWord"};
        int at = -1;
        for (const QString &part : order) {
            const int found = html.indexOf(part);
            QVERIFY2(found > at, qPrintable(part + (found < 0 ? " is missing" : " is out of order")));
            QCOMPARE(html.count(part), 1);
            at = found;
        }
        // The reason is said once, on page 1, not among the inputs; the
        // "Chart Settings" heading is the section's title, not a row.
        QVERIFY(!html.contains(QStringLiteral("<b>Chart Settings</b>")));
        // Without the chart its place is not held.
        QVERIFY(!qm::reportHtml(fullContent(), kWhen).contains(qm::reportChartToken()));
        QVERIFY(!qm::reportHtml(fullContent(), kWhen).contains(QStringLiteral("<h2>Chart</h2>")));
    }

    // Parts with nothing to say print no heading.
    void emptyPartsLeaveNoHeading()
    {
        const QString html = qm::reportHtml({{"title", "Calculator"}}, kWhen);
        for (const char *heading : {"Defined by", "Summary", "Chart", "Inputs", "Chart settings", "Data", "References"})
            QVERIFY2(!html.contains(QStringLiteral("<h2>%1</h2>").arg(QLatin1String(heading)))
                         && !html.contains(QStringLiteral("always\">%1</h2>").arg(QLatin1String(heading))),
                     heading);
        QVERIFY(html.contains(QStringLiteral("Checked by:")));
        QVERIFY(!html.contains(QStringLiteral("border=\"1\"")));
    }

    // A figure the page could not give reads "n/a" where a figure stands (an
    // input, a key input, a result), never a blank cell; a heading or a note
    // with no value prints nothing after it.
    void aMissingFigureReadsNotAvailable_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("printed");
        QTest::newRow("input") << "groups" << "input" << "Label</td><td align=\"right\">n/a</td>";
        QTest::newRow("key input") << "keys" << "input" << "Label</td><td align=\"right\">n/a</td>";
        QTest::newRow("result") << "results" << "result" << "Label</td><td align=\"right\"><b>n/a</b></td>";
        QTest::newRow("heading") << "groups" << "heading" << "<b>Label</b></td>";
        QTest::newRow("note") << "groups" << "note" << "<i>Label</i></td>";
    }

    void aMissingFigureReadsNotAvailable()
    {
        QFETCH(QString, part);
        QFETCH(QString, kind);
        QFETCH(QString, printed);
        const QVariantList rows{row(kind, QStringLiteral("Label"))};
        const QVariantMap content{{"title", "Calculator"},
                                  {part, part == QLatin1String("groups") ? QVariantList{group("Page", rows)} : rows}};
        const QString html = qm::reportHtml(content, kWhen);
        QVERIFY2(html.contains(printed), qPrintable(html));
        QVERIFY(!html.contains(QStringLiteral("\"right\"></td>")));
        QVERIFY(!html.contains(QStringLiteral("<b></b>")));
        if (kind == QLatin1String("heading") || kind == QLatin1String("note"))
            QVERIFY(!html.contains(QStringLiteral("n/a")));
    }

    // Text from outside the program never becomes markup. The case fields and
    // the case file's name are typed or named by the user: printed as typed,
    // every sign escaped. Labels, values and sources are the window's styled
    // text: its harmless tags stay, any other tag is dropped.
    void outsideTextIsEscaped()
    {
        const QString tagged = QStringLiteral("<img src='file:///etc/passwd'><b>Doe</b> & <a href='x'>Co</a>");
        const QVariantMap content{
            {"title", "Calculator"},
            {"case", QVariantMap{{"patient", tagged}, {"comment", "first line\nsecond <i>line</i>"}}},
            {"caseFile", QVariantMap{{"name", "<b>a&b</b>.qmcase"}, {"sha256", "<i>x</i>"}}},
            {"keys", QVariantList{row("input", tagged, tagged)}},
            {"groups", QVariantList{group(tagged, {row("input", tagged, tagged)})}},
            {"sources", QStringList{tagged}}};
        const QString html = qm::reportHtml(content, kWhen);
        QVERIFY(html.contains(QStringLiteral("Patient name or ID</td><td>&lt;img src='file:///etc/passwd'&gt;"
                                             "&lt;b&gt;Doe&lt;/b&gt; &amp; &lt;a href='x'&gt;Co&lt;/a&gt;</td>")));
        QVERIFY(html.contains(QStringLiteral("first line<br>second &lt;i&gt;line&lt;/i&gt;")));
        QVERIFY(html.contains(QStringLiteral("&lt;b&gt;a&amp;b&lt;/b&gt;.qmcase (SHA-256 &lt;i&gt;x&lt;/i&gt;)")));
        QVERIFY(html.contains(QStringLiteral("<b>Doe</b> &amp; Co")));
        QVERIFY(!html.contains(QStringLiteral("<img")));
        QVERIFY(!html.contains(QStringLiteral("<a ")));
        QVERIFY(!html.contains(QStringLiteral("passwd'>")));
    }

    // The inputs the answer rests on are repeated under "Defined by", before
    // the summary, each as its page shows it; they stay among the inputs too.
    void keyInputsDefineTheAnswer()
    {
        const QVariantMap content{{"title", "Calculator"},
                                  {"keys", QVariantList{row("input", "Dose/fraction (d)", "2.00 Gy/F"),
                                                        row("input", "# Fractions (n)", "30")}},
                                  {"results", QVariantList{row("result", "EQD2", "60.00")}},
                                  {"groups", QVariantList{group("Dose", {row("input", "Dose/fraction (d)", "2.00 Gy/F")})}}};
        const QString html = qm::reportHtml(content, kWhen);
        const int defined = html.indexOf(QStringLiteral("<h2>Defined by</h2>"));
        const int summary = html.indexOf(QStringLiteral("<h2>Summary</h2>"));
        QVERIFY(defined >= 0 && summary > defined);
        const QString keys = html.mid(defined, summary - defined);
        QVERIFY(keys.contains(QStringLiteral("Dose/fraction (d)</td><td align=\"right\">2.00 Gy/F</td>")));
        QVERIFY(keys.contains(QStringLiteral("# Fractions (n)</td><td align=\"right\">30</td>")));
        // Shaded every other row, as every table of the report.
        QVERIFY(keys.indexOf(QStringLiteral("bgcolor")) > keys.indexOf(QStringLiteral("Dose/fraction")));
        QCOMPARE(html.count(QStringLiteral("Dose/fraction (d)</td>")), 2);
    }

    // The case fields print in the dialog's order with the dialog's labels;
    // an empty or blank field is left out, and no field at all leaves no table.
    void caseFieldsPrintAsTyped_data()
    {
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("all, given out of order")
            << QVariantMap{{"comment", "Boost"}, {"physician", "Dr B"}, {"birthDate", "1960-01-01"}, {"patient", "P-1"}}
            << QStringList{"Patient name or ID</td><td>P-1", "Date of birth</td><td>1960-01-01",
                           "Physician</td><td>Dr B", "Comment</td><td>Boost"};
        QTest::newRow("blank ones left out")
            << QVariantMap{{"patient", "  "}, {"physician", " Dr B "}, {"comment", ""}}
            << QStringList{"Physician</td><td>Dr B</td>"};
        QTest::newRow("none") << QVariantMap{{"patient", "\n"}} << QStringList{};
        QTest::newRow("unknown key ignored") << QVariantMap{{"address", "Main Street"}} << QStringList{};
    }

    void caseFieldsPrintAsTyped()
    {
        QFETCH(QVariantMap, fields);
        QFETCH(QStringList, printed);
        const QString html = qm::reportHtml({{"title", "Calculator"}, {"case", fields}}, kWhen);
        int at = -1;
        for (const QString &line : printed) {
            const int found = html.indexOf(line);
            QVERIFY2(found > at, qPrintable(line));
            at = found;
        }
        int shown = 0;
        for (const auto &field : qm::kReportCaseFields)
            shown += html.count(QLatin1String(field.label));
        QCOMPARE(shown, printed.size());
        QCOMPARE(html.contains(QStringLiteral("border=\"1\"")), !printed.isEmpty());
        QVERIFY(!html.contains(QStringLiteral("Main Street")));
    }
};

QTEST_GUILESS_MAIN(ReportHtmlTest)
#include "tst_reporthtml.moc"
