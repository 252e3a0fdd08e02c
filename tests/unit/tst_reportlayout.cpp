// SPDX-License-Identifier: GPL-3.0-or-later
// The report's own logic, apart from the window: which markup reaches the
// page, how the chart code's colours and drawing are kept, the page size per
// locale, the proposed file name, and a long report running onto more pages.

#include "app/chartrecorder.h"
#include "app/report.h"

#include <QBuffer>
#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

using qm::ChartRecorder;
using qm::ReportWriter;

// Takes the report through its stages: content maps become HTML, styled text is filtered, chart
// calls are recorded, and the whole is rendered to a PDF in memory or exported to a file. Qt Test
// runs the private slots; a slot ending in _data first fills a table, and its namesake then runs
// once per row, fetching columns by name. The class holds no state of its own, so a test can run
// alone or in another order. Rendering takes the chart as a pointer to a recorder that was drawn
// on beforehand, so that recorder must outlive the call.
class ReportLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    // A figure the page could not give (an empty value) prints "n/a", in the
    // summary and among the inputs, never a blank cell; a heading's or a
    // note's empty value prints nothing after it.
    void aMissingFigurePrintsNotAvailable()
    {
        // An empty value is still stored under its key, so these rows test a value that is present
        // but blank, not a missing "value" entry.
        const auto row = [](const char *kind, const char *label, const QString &value) {
            return QVariantMap{{QStringLiteral("kind"), QString::fromLatin1(kind)},
                               {QStringLiteral("label"), QString::fromLatin1(label)},
                               {QStringLiteral("value"), value}};
        };
        // "Median" carries a real figure beside the blank ones, which shows that "n/a" replaces
        // empty values only and leaves 12 as it is.
        const QVariantMap content{
            {QStringLiteral("title"), QStringLiteral("Calculator")},
            {QStringLiteral("results"), QVariantList{row("result", "Lifetime risk", QString()),
                                                     row("result", "Median", QStringLiteral("12"))}},
            {QStringLiteral("groups"),
             QVariantList{QVariantMap{{QStringLiteral("title"), QStringLiteral("Patient")},
                                      {QStringLiteral("rows"), QVariantList{row("heading", "Tumour", QString()),
                                                                            row("input", "Diameter", QString())}}}}}};
        const QString html = qm::reportHtml(content, QDateTime(QDate(2027, 1, 3), QTime(12, 0)));
        // A result's figure is bold and an input's is plain, so the two cells are matched with
        // their different markup.
        QVERIFY(html.contains(QStringLiteral("Lifetime risk</td><td align=\"right\"><b>n/a</b>")));
        QVERIFY(html.contains(QStringLiteral("Diameter</td><td align=\"right\">n/a</td>")));
        QVERIFY(html.contains(QStringLiteral("<b>12</b>")));
        // The cell closes straight after the label, so neither "n/a" nor an empty value can have
        // slipped in behind the heading.
        QVERIFY(html.contains(QStringLiteral("<b>Tumour</b></td>")));
        QVERIFY(!html.contains(QStringLiteral("\"right\"></td>")));
        QVERIFY(!html.contains(QStringLiteral("<b></b>")));
    }

    void markupKeepsOnlyHarmlessTags_data()
    {
        QTest::addColumn<QString>("styled");
        QTest::addColumn<QString>("kept");
        QTest::newRow("emphasis") << "<b>BED</b> <i>d</i><sub>t</sub>" << "<b>BED</b> <i>d</i><sub>t</sub>";
        // The size attribute survives but is written anew with double quotes, so the expected text
        // differs from the input even where nothing is dropped.
        QTest::newRow("subscript size") << "Gy<font size='2'>3.00</font>" << "Gy<font size=\"2\">3.00</font>";
        // Only the colour goes; the tag itself stays, which keeps it paired with its closing tag.
        QTest::newRow("colour dropped") << "<font color='#E8EAED'>References</font>" << "<font>References</font>";
        // Both kinds of break end up as a plain lower-case <br>: the self-closed upper-case tag
        // and the bare newline.
        QTest::newRow("line breaks") << "Total dose<BR/>[Gy]\nnext" << "Total dose<br>[Gy]<br>next";
        QTest::newRow("image") << "a<img src='file:///etc/passwd'>b" << "ab";
        QTest::newRow("link") << "<a href='http://example.org'>site</a>" << "site";
        // Dropping a tag does not drop what it encloses: the script's text is printed as ordinary
        // words.
        QTest::newRow("script") << "<script>alert(1)</script>" << "alert(1)";
        QTest::newRow("style attribute") << "<b style='font-size:900pt'>x</b>" << "<b>x</b>";
        QTest::newRow("lone signs") << "a < b & c > d" << "a &lt; b &amp; c &gt; d";
        // Named and numeric entities that are well formed pass unchanged, while "&bogus" has no
        // closing semicolon, so its ampersand is escaped and the word shows as typed.
        QTest::newRow("entities") << "&amp; &#945; &nbsp; &bogus" << "&amp; &#945; &nbsp; &amp;bogus";
        // Without a closing ">" there is no tag to judge, so the "<" is escaped and the rest stays
        // as text, quotes included.
        QTest::newRow("unclosed tag") << "5 <font size='2'" << "5 &lt;font size='2'";
    }

    void markupKeepsOnlyHarmlessTags()
    {
        QFETCH(QString, styled);
        QFETCH(QString, kept);
        QCOMPARE(qm::reportMarkup(styled), kept);
    }

    void cssColours_data()
    {
        QTest::addColumn<QVariant>("style");
        QTest::addColumn<QColor>("colour");
        // CSS gives alpha as a fraction and QColor as 0 to 255: .1 * 255 = 25.5, which rounds to
        // 26.
        QTest::newRow("rgba") << QVariant(QStringLiteral("rgba(0,0,0,.1)")) << QColor(0, 0, 0, 26);
        QTest::newRow("rgb") << QVariant(QStringLiteral("rgb(255, 82, 82)")) << QColor(255, 82, 82);
        QTest::newRow("hex") << QVariant(QStringLiteral("#A9BACB")) << QColor(0xA9, 0xBA, 0xCB);
        // Eight digits are read in Qt's order, alpha first: 33 is the alpha and 000000 the colour.
        // Read in the CSS order, the same text would give a red of 0x33 with no opacity.
        QTest::newRow("hex with alpha") << QVariant(QStringLiteral("#33000000")) << QColor(0, 0, 0, 0x33);
        QTest::newRow("colour value") << QVariant(QColor(Qt::red)) << QColor(Qt::red);
        // Numbers out of range are not clamped, which would give full red (255,0,0); the whole
        // colour falls back to opaque black, as nonsense does.
        QTest::newRow("out of range") << QVariant(QStringLiteral("rgba(999,-1,0,7)")) << QColor(Qt::black);
        QTest::newRow("nonsense") << QVariant(QStringLiteral("not a colour")) << QColor(Qt::black);
    }

    void cssColours()
    {
        QFETCH(QVariant, style);
        QFETCH(QColor, colour);
        QCOMPARE(ChartRecorder::cssColor(style), colour);
    }

    // The chart code's calls are kept as a drawing; hostile numbers are dropped
    // instead of drawn.
    void theRecorderKeepsTheDrawing()
    {
        ChartRecorder recorder(400, 300);
        recorder.reset();
        // The font is set before measuring, because the widths below depend on it.
        recorder.setFont(QStringLiteral("normal 13px Roboto"));
        const qreal one = recorder.measureText(QStringLiteral("10")).value(QStringLiteral("width")).toReal();
        const qreal two = recorder.measureText(QStringLiteral("1010")).value(QStringLiteral("width")).toReal();
        QVERIFY(one > 0);
        // "1010" is "10" twice, so its width should be double; the margin of one unit allows for
        // rounding and spacing between the halves.
        QVERIFY(qAbs(two - 2 * one) < 1);
        recorder.setStrokeStyle(QStringLiteral("#FF5252"));
        recorder.beginPath();
        recorder.moveTo(10, 10);
        // The bad point sits between two good ones, so the path has to carry on to (390, 290)
        // after it.
        recorder.lineTo(std::numeric_limits<double>::quiet_NaN(), 5);
        recorder.lineTo(390, 290);
        recorder.stroke();
        recorder.save();
        // Moves the origin to (50, 50) and then turns a quarter anticlockwise, the way an upright
        // axis label is drawn. The order matters: turning first would make the shift follow the
        // turned axes.
        recorder.translate(50, 50);
        recorder.rotate(-M_PI / 2);
        recorder.setTextAlign(QStringLiteral("right"));
        recorder.fillText(QStringLiteral("label"), 0, 0);
        recorder.restore();
        recorder.restore(); // one too many: ignored
        const QPicture &picture = recorder.picture();
        QVERIFY(picture.size() > 0);
        // The bounds must still meet the 400 by 300 canvas, which a NaN kept in the path could
        // spoil.
        QVERIFY(picture.boundingRect().intersects(QRect(0, 0, 400, 300)));
        recorder.lineTo(1, 1); // after the end: nothing, no crash
        recorder.stroke();
    }

    void pageSizeFollowsTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("size");
        // The territory decides, not the language: en_US and en_GB share a language but expect
        // different sizes.
        QTest::newRow("United States") << "en_US" << int(QPageSize::Letter);
        QTest::newRow("Canada (French)") << "fr_CA" << int(QPageSize::A4);
        QTest::newRow("United Kingdom") << "en_GB" << int(QPageSize::A4);
        QTest::newRow("Switzerland") << "de_CH" << int(QPageSize::A4);
    }

    void pageSizeFollowsTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(int, size);
        QCOMPARE(int(ReportWriter::pageSizeFor(QLocale(locale)).id()), size);
    }

    void theProposedNameIsAFileName_data()
    {
        QTest::addColumn<QString>("calculator");
        QTest::addColumn<QString>("stem");
        // A run of signs gives one hyphen, so " (" does not become two, and the closing bracket
        // leaves none at the end.
        QTest::newRow("plain") << "Dose Fractionation Linear-Quadratic-Linear (LQ-L)"
                               << "Dose-Fractionation-Linear-Quadratic-Linear-LQ-L";
        QTest::newRow("ampersand") << "Conditional Survival Head & Neck Cancer" << "Conditional-Survival-Head-Neck-Cancer";
        // Dots and slashes at the start vanish, so the name cannot climb out of the proposed
        // folder.
        QTest::newRow("path signs") << "../../etc/passwd" << "etc-passwd";
        // With no usable character left, a fixed stem stands in, so the name never begins with the
        // date's hyphen.
        QTest::newRow("nothing usable") << "///" << "report";
    }

    void theProposedNameIsAFileName()
    {
        QFETCH(QString, calculator);
        QFETCH(QString, stem);
        const QFileInfo proposed(ReportWriter().suggestedPath(calculator));
        // The name is the stem, a hyphen, today's ISO date and the extension, for example
        // "report-2027-01-03.pdf".
        QCOMPARE(proposed.fileName(), stem + QLatin1Char('-') + QDate::currentDate().toString(Qt::ISODate) + ".pdf");
        QVERIFY(proposed.absoluteDir().exists());
    }

    // Many rows run onto more pages, each with its foot; hostile markup in the
    // content is harmless.
    void aLongReportRunsOntoMorePages()
    {
        QVariantList rows;
        for (int i = 0; i < 150; ++i)
            rows << QVariantMap{{"kind", "input"}, {"label", QStringLiteral("Field %1 <img src='x'>").arg(i)},
                                {"value", QString::number(i)}};
        // The test object is the parent and owns the recorder; the content map below carries only
        // a bare pointer to it.
        auto *recorder = new ChartRecorder(300, 200, this);
        recorder->setStrokeStyle(QStringLiteral("#FF5252"));
        recorder->beginPath();
        recorder->moveTo(0, 0);
        recorder->lineTo(300, 200);
        recorder->stroke();
        // The recorder's 300 by 200 drawing fills the canvas area placed at (50, 50) inside the
        // 400 by 300 chart, and the turned text shape lies outside that area. The empty result
        // value takes the "n/a" path through the PDF as well.
        const QVariantMap content{
            {"title", "Test calculator"},
            {"description", "Many fields"},
            {"groups", QVariantList{QVariantMap{{"title", "Page 1"}, {"rows", rows}}}},
            {"results", QVariantList{QVariantMap{{"kind", "result"}, {"label", "Result"}, {"value", ""}}}},
            {"chart", QVariantMap{{"width", 400}, {"height", 300}, {"background", "#1D232A"},
                                  {"recorder", QVariant::fromValue<QObject *>(recorder)},
                                  {"canvas", QVariantMap{{"x", 50}, {"y", 50}, {"width", 300}, {"height", 200}}},
                                  {"shapes", QVariantList{QVariantMap{{"type", "text"}, {"text", "Axis"}, {"x", 0},
                                                                      {"y", 0}, {"width", 40}, {"height", 20},
                                                                      {"rotation", -90}, {"pixelSize", 12},
                                                                      {"color", "#E8EAED"}}}}}},
            {"statement", "Research use only."}};
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        {
            // The writer lives in its own block, so it is gone before the bytes are read and the
            // buffer, declared earlier, outlives it.
            QPdfWriter writer(&buffer);
            writer.setPageSize(QPageSize(QPageSize::A4));
            QVERIFY(ReportWriter::render(content, &writer, QDateTime::currentDateTime()));
        }
        const QByteArray pdf = buffer.data();
        QVERIFY(pdf.startsWith("%PDF"));
        // The newline in the pattern keeps the page tree's "/Type /Pages" entry out of the count.
        const int pages = pdf.count("/Type /Page\n");
        // A lower bound, because the exact number of pages depends on the fonts of the machine.
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    }

    // A report may name a patient: it is written for the user alone (0600),
    // new or over a file others could read, whatever the umask.
    void reportsAreTheUsersAlone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        const QVariantMap content{{"title", "Test calculator"},
                                  {"case", QVariantMap{{"patient", "Doe, Jane"}}},
                                  {"statement", "Research use only."}};
        const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        const auto shown = [](const QString &file) {
            // The Owner and User flags differ only when another user runs the test.
            return QFile(file).permissions()
                   & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                      | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                      | QFileDevice::WriteOther | QFileDevice::ExeOther);
        };
        ReportWriter writer;
        QVERIFY2(writer.exportPdf(content, path), qPrintable(writer.property("lastError").toString()));
        QCOMPARE(shown(path), ownerOnly);
        // Opens the file to group and others first, so the second export has wider rights to take
        // away; over a file already at 0600 it would prove nothing.
        QVERIFY(QFile::setPermissions(path, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        QVERIFY(writer.exportPdf(content, path));
        QCOMPARE(shown(path), ownerOnly);
    }
};

// Measuring text and painting need a GUI application object, so the guiless main would not do
// here.
QTEST_MAIN(ReportLayoutTest)
#include "tst_reportlayout.moc"
