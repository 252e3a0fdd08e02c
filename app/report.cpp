// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/report.h"

#include "app/chartrecorder.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QGuiApplication>
#include <QWindow>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <QTimer>

#include <cmath>

namespace qm {

namespace {

const QString kFont = QStringLiteral("Roboto");
// Own text object types start at UserObject. render() uses this number twice, to register the
// handler and to mark the character it draws, and the two must agree.
constexpr int kChartObject = QTextFormat::UserObject + 1;
// The chart takes at most this share of a page's height, leaving page 1 room
// for the summary, the notes and the signature line.
constexpr qreal kChartShare = 0.4;

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

qreal number(const QVariantMap &map, const char *key)
{
    // A missing key reads 0. NaN or infinity from the script is turned into 0 as well, since it
    // would spoil every position computed from it.
    const qreal value = map.value(QLatin1String(key)).toDouble();
    return std::isfinite(value) ? value : 0;
}

QRectF rectOf(const QVariantMap &map)
{
    return QRectF(number(map, "x"), number(map, "y"), number(map, "width"), number(map, "height"));
}

// One shape of the chart's frame as the window shows it: a text or a box.
struct Shape
{
    bool text = false;
    // In chart units, before `rotation` (in degrees) turns the shape about the centre of this box.
    QRectF rect;
    QString markup;
    QColor color;
    qreal radius = 0;
    qreal rotation = 0;
    int pixelSize = 12;
    bool bold = false;
};

// The chart as taken from the script's map, all in the chart's own units: the background, then the
// recorded picture at `canvas`, then the shapes on top.
struct ChartData
{
    QSizeF size;
    QColor background;
    QRectF canvas;
    QPicture picture;
    std::vector<Shape> shapes;

    // The height and the width serve as divisors when the chart is scaled, so both must be above
    // zero before it is drawn or measured.
    bool valid() const { return size.width() > 0 && size.height() > 0; }
};

ChartData chartData(const QVariantMap &chart)
{
    ChartData data;
    data.size = QSizeF(number(chart, "width"), number(chart, "height"));
    data.background = ChartRecorder::cssColor(chart.value(QStringLiteral("background")));
    data.canvas = rectOf(chart.value(QStringLiteral("canvas")).toMap());
    // The cast gives null for a missing or foreign object; the picture then stays empty and the
    // rest of the chart is still drawn.
    if (auto *recorder = qobject_cast<ChartRecorder *>(chart.value(QStringLiteral("recorder")).value<QObject *>()))
        data.picture = recorder->picture();
    for (const QVariant &entry : chart.value(QStringLiteral("shapes")).toList()) {
        const QVariantMap map = entry.toMap();
        Shape shape;
        shape.text = map.value(QStringLiteral("type")).toString() == QLatin1String("text");
        shape.rect = rectOf(map);
        shape.markup = reportMarkup(map.value(QStringLiteral("text")).toString());
        shape.color = ChartRecorder::cssColor(map.value(QStringLiteral("color")));
        shape.radius = number(map, "radius");
        shape.rotation = number(map, "rotation");
        // QFont refuses a pixel size of 0 or less, and a missing size reads 0, so the least is 1.
        shape.pixelSize = qBound(1, int(number(map, "pixelSize")), 200);
        shape.bold = map.value(QStringLiteral("bold")).toBool();
        data.shapes.push_back(shape);
    }
    return data;
}

// A line of styled text as the window's labels draw it, in chart units.
void drawText(QPainter &painter, const Shape &shape)
{
    QTextDocument text;
    // The default margin would count in the size and shift the text from its centre.
    text.setDocumentMargin(0);
    QFont font(kFont);
    font.setPixelSize(shape.pixelSize);
    font.setBold(shape.bold);
    text.setDefaultFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    text.setDefaultTextOption(option);
    // Both values go into one arg() call, so a "%1" within the markup stays as it is.
    text.setHtml(QStringLiteral("<span style=\"color:%1\">%2</span>").arg(shape.color.name(), shape.markup));
    const QSizeF size = text.size();
    painter.save();
    const QPointF centre = shape.rect.center();
    // The order matters: first to the centre of the box, then the turn, then back by half the
    // text's size. A turned axis title thus keeps its centre.
    painter.translate(centre);
    painter.rotate(shape.rotation);
    // Centred on the item's place: the window's label may be a little wider or taller.
    painter.translate(-size.width() / 2, -size.height() / 2);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, shape.color);
    text.documentLayout()->draw(&painter, context);
    painter.restore();
}

void drawChart(QPainter &painter, const ChartData &chart, const QRectF &target)
{
    if (!chart.valid())
        return;
    // One factor for both directions, taken from the width. The height fits because
    // intrinsicSize() keeps the chart's proportions.
    const qreal scale = target.width() / chart.size.width();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    // Intersected with the clip already set, so that a chart cannot draw outside the page view
    // render() has clipped to.
    painter.setClipRect(QRectF(QPointF(0, 0), chart.size), Qt::IntersectClip);
    painter.fillRect(QRectF(QPointF(0, 0), chart.size), chart.background);
    // A picture plays back scaled by the device's resolution over its own; the
    // recording is in the chart's units already.
    painter.save();
    painter.translate(chart.canvas.topLeft());
    const QPaintDevice *device = painter.device();
    // For a picture recorded at 96 dpi and a device of 600 dpi this scales by 0.16, which cancels
    // the playback's own enlargement of 6.25.
    painter.scale(qreal(chart.picture.logicalDpiX()) / device->logicalDpiX(),
                  qreal(chart.picture.logicalDpiY()) / device->logicalDpiY());
    painter.drawPicture(QPointF(0, 0), chart.picture);
    painter.restore();
    for (const Shape &shape : chart.shapes) {
        if (shape.text) {
            drawText(painter, shape);
        } else if (shape.color.alpha() > 0) {
            painter.save();
            painter.setPen(Qt::NoPen);
            painter.setBrush(shape.color);
            // Turned about its centre, as the window turns an item.
            painter.translate(shape.rect.center());
            painter.rotate(shape.rotation);
            // The painter's origin is now the box's centre, so the box is moved to lie around the
            // origin.
            painter.drawRoundedRect(shape.rect.translated(-shape.rect.center()), shape.radius, shape.radius);
            painter.restore();
        }
    }
    painter.restore();
}

// The chart as one inline object of the report's text, as wide as the text.
class ChartObject : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    ChartObject(const ChartData &chart, QSizeF area, QObject *parent) : QObject(parent), m_chart(chart), m_area(area) {}

    QSizeF intrinsicSize(QTextDocument *, int, const QTextFormat &) override
    {
        if (!m_chart.valid())
            return QSizeF(0, 0);
        // Full text width first, then shrunk in both directions if too high. On a body of 4000 x
        // 6000 an 800 x 600 chart would be 3000 high; the share of 0.4 allows 2400, so it becomes
        // 3200 x 2400.
        QSizeF size(m_area.width(), m_area.width() * m_chart.size.height() / m_chart.size.width());
        if (size.height() > m_share * m_area.height())
            size *= m_share * m_area.height() / size.height();
        return size;
    }

    // The largest share of the page the chart may take.
    qreal share() const { return m_share; }
    // Takes effect only when the document is laid out again, as the layout asks intrinsicSize()
    // then. The caller has to mark the contents dirty.
    void setShare(qreal share) { m_share = share; }

    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int, const QTextFormat &) override
    {
        drawChart(*painter, m_chart, rect);
    }

private:
    ChartData m_chart;
    QSizeF m_area;
    qreal m_share = kChartShare;
};


const QString kStyle = QStringLiteral(
    "h1 { font-size: 17pt; font-weight: 600; }"
    "h2 { font-size: 13pt; font-weight: 600; color: #BF4148; }"
    "td.group { font-size: 11pt; font-weight: 600; padding-top: 8px; }"
    "td.sub { color: #333E4C; }"
    "td.note { color: #596E88; }"
    "p.note { color: #596E88; }"
    "p.sign { margin-top: 12px; }"
    "p.meta { color: #596E88; font-size: 8.5pt; }");

// The top of a block's first line, in document units.
qreal firstLineTop(QAbstractTextDocumentLayout *layout, const QTextBlock &block)
{
    // A first line that did not fit may have moved to the next page while its block's box still
    // begins on the page before, so the line's own offset is added.
    const QRectF box = layout->blockBoundingRect(block);
    const QTextLayout *lines = block.layout();
    return lines && lines->lineCount() > 0 ? box.top() + lines->lineAt(0).y() : box.top();
}

// A heading never ends a page: one whose next block starts on a later page
// starts that page instead.
void keepHeadingsWithNext(QTextDocument &doc)
{
    const qreal page = doc.pageSize().height();
    if (page <= 0)
        return;
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    // Front to back, because a page break put before one heading moves everything below it, and
    // later headings are judged by their new places.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextBlock next = block.next();
        if (block.blockFormat().headingLevel() == 0 || !next.isValid())
            continue;
        const qreal top = firstLineTop(layout, block);
        // With pages 1000 high, a heading at 980 whose next block starts at 1000 lies on page 0
        // and the block on page 1: the heading moves. A heading at 2000 already starts its page,
        // so a break would gain nothing.
        if (std::floor(firstLineTop(layout, next) / page) == std::floor(top / page) || std::fmod(top, page) < 1)
            continue;
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(block).setBlockFormat(format);
    }
}

// The window is not a widget, so a dialog has no parent widget: tied to the
// window while it is open, it stays above it, and the window takes the
// keyboard back when it closes.
class DialogOwner
{
public:
    // Takes the window that has the focus now, so it must be made before the dialog is shown. With
    // no focused window, both constructor and destructor do nothing.
    explicit DialogOwner(QDialog &dialog) : m_owner(QGuiApplication::focusWindow())
    {
        if (!m_owner)
            return;
        // Asking for the id creates the native window; before that windowHandle() would be null
        // and there would be nothing to tie.
        dialog.winId();
        if (QWindow *handle = dialog.windowHandle())
            handle->setTransientParent(m_owner);
    }
    ~DialogOwner()
    {
        // On the next turn, once the dialog's own window is gone.
        if (m_owner)
            QTimer::singleShot(0, m_owner.data(), [owner = m_owner] {
                // The pointer is checked again because the window may have gone by the next turn.
                // A window that is active already is left alone.
                if (owner && !owner->isActive())
                    owner->requestActivate();
            });
    }
    // A copy would hand the keyboard back a second time.
    DialogOwner(const DialogOwner &) = delete;
    DialogOwner &operator=(const DialogOwner &) = delete;

private:
    QPointer<QWindow> m_owner;
};

} // namespace

ReportWriter::ReportWriter(QObject *parent) : QObject(parent) {}

ReportWriter::~ReportWriter() = default;

void ReportWriter::setLastError(const QString &error)
{
    // Signals only on a change. An empty text means no error, and exportPdf() and print() begin by
    // setting it.
    if (error == m_lastError)
        return;
    m_lastError = error;
    emit lastErrorChanged();
}

QObject *ReportWriter::chartRecorder(qreal width, qreal height) const
{
    // Created without a parent: the script engine's garbage collector deletes the recorder once no
    // script refers to it.
    auto *recorder = new ChartRecorder(width, height);
    QQmlEngine::setObjectOwnership(recorder, QQmlEngine::JavaScriptOwnership);
    return recorder;
}

QString ReportWriter::suggestedPath(const QString &calculator) const
{
    QString stem = calculator;
    // Each run of other characters becomes one dash: "BED / EQD2" gives "BED-EQD2".
    stem.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]+")), QStringLiteral("-"));
    // Leading dots go too, so the file is not a hidden one. A name of nothing but other characters
    // ends up empty and becomes "report".
    stem.replace(QRegularExpression(QStringLiteral("^[-.]+|-+$")), QString());
    if (stem.isEmpty())
        stem = QStringLiteral("report");
    // The documents folder may be unknown or not exist; the home folder then takes its place.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(stem + QLatin1Char('-') + QDate::currentDate().toString(Qt::ISODate)
                                 + QStringLiteral(".pdf"));
}

QVariantMap ReportWriter::chooseExport(const QString &calculator, const QVariantMap &filled)
{
    QFileDialog dialog(nullptr, tr("Export report"), suggestedPath(calculator), tr("PDF documents (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // The case fields sit in the dialog itself, which the platform's own
    // dialog would not allow.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Has no parent yet; adding it to the dialog's grid below makes the dialog its owner, and the
    // fields are deleted along with the dialog.
    auto *box = new QGroupBox(tr("Case (optional: printed on this report only, never stored)"));
    auto *form = new QFormLayout(box);
    std::vector<std::pair<QString, QLineEdit *>> fields;
    for (const auto &[key, label] : kReportCaseFields) {
        auto *edit = new QLineEdit(filled.value(QLatin1String(key)).toString());
        edit->setObjectName(QStringLiteral("case_") + QLatin1String(key));
        // Nothing typed here is remembered: no completion history either.
        edit->setCompleter(nullptr);
        form->addRow(tr(label) + QLatin1Char(':'), edit);
        fields.emplace_back(QLatin1String(key), edit);
    }
    // Qt's own file dialog is laid out in a grid. The box takes a new last row across all columns.
    // This has to follow the option above, which makes that layout exist.
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout()))
        grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
    const DialogOwner owner(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // Read while the dialog still holds the fields. Blank ones are left out, so a key in the map
    // always has a text.
    QVariantMap caseFields;
    for (const auto &[key, edit] : fields)
        if (!edit->text().trimmed().isEmpty())
            caseFields.insert(key, edit->text().trimmed());
    // A cancelled dialog returned an empty map above. Without a selected file the path is empty,
    // which exportPdf() reports as an error.
    return {{QStringLiteral("path"), dialog.selectedFiles().value(0)}, {QStringLiteral("case"), caseFields}};
}

QString ReportWriter::chooseTableToOpen(const QString &title)
{
    QFileDialog dialog(nullptr, title, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                       tr("CSV tables (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const DialogOwner owner(dialog);
    // An empty text tells the caller that the user cancelled.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

QString ReportWriter::chooseFileToOpen(const QString &title, const QString &filter)
{
    QFileDialog dialog(nullptr, title, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const DialogOwner owner(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

QStringList ReportWriter::chooseFilesToOpen(const QString &title, const QString &filter)
{
    QFileDialog dialog(nullptr, title, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Unlike ExistingFile, this mode lets the user pick several files at once.
    dialog.setFileMode(QFileDialog::ExistingFiles);
    const DialogOwner owner(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

QString ReportWriter::chooseTableToSave(const QString &title, const QString &suggested)
{
    QFileDialog dialog(nullptr, title,
                       QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(suggested),
                       tr("CSV tables (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added only when the typed name has no suffix of its own.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    const DialogOwner owner(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

QPageSize ReportWriter::pageSizeFor(const QLocale &locale)
{
    // QLocale keeps the American and the British imperial systems apart, so only the American one
    // gives Letter.
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}

bool ReportWriter::exportPdf(const QVariantMap &content, const QString &path)
{
    // Clears the error of an earlier attempt, so that after a success none is left.
    setLastError(QString());
    const QString shown = QDir::toNativeSeparators(path);
    if (path.isEmpty()) {
        setLastError(tr("Could not save the report: no file was named."));
        return false;
    }
    // Written beside the chosen name and renamed when complete: a failure never
    // leaves a half-written report under the name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setLastError(tr("Could not save the report to %1: %2.").arg(shown, file.errorString()));
        return false;
    }
    // A report may name a patient (its case fields, a file name): readable by
    // the user alone, also when it replaces a file others could read. Set on
    // the file being written, so the name never holds it with wider rights.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        setLastError(tr("Could not save the report to %1: %2.").arg(shown, file.errorString()));
        return false;
    }
    // The writer below works on the file, so it lives in a block of its own and is gone before the
    // file is committed or cancelled.
    bool drawn = false;
    {
        QPdfWriter writer(&file);
        writer.setPageSize(pageSizeFor(QLocale()));
        writer.setPageMargins(QMarginsF(18, 16, 18, 14), QPageLayout::Millimeter);
        // render() measures the page in these dots: the 174 mm between the margins of an A4 page
        // are about 4110 of them.
        writer.setResolution(600);
        writer.setTitle(content.value(QStringLiteral("title")).toString());
        writer.setCreator(QCoreApplication::applicationName() + QLatin1Char(' ')
                          + QCoreApplication::applicationVersion());
        drawn = render(content, &writer, QDateTime::currentDateTime());
    }
    if (!drawn) {
        file.cancelWriting();
        setLastError(tr("Could not save the report to %1: the report could not be drawn.").arg(shown));
        return false;
    }
    // Renames the finished file to the chosen name. It also fails when an earlier write did, so a
    // full disk is noticed here at the latest.
    if (!file.commit()) {
        setLastError(tr("Could not save the report to %1: %2.").arg(shown, file.errorString()));
        return false;
    }
    return true;
}

bool ReportWriter::print(const QVariantMap &content)
{
    setLastError(QString());
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(pageSizeFor(QLocale()));
    printer.setPageMargins(QMarginsF(18, 16, 18, 14), QPageLayout::Millimeter);
    printer.setDocName(content.value(QStringLiteral("title")).toString());
    printer.setCreator(QCoreApplication::applicationName() + QLatin1Char(' ')
                       + QCoreApplication::applicationVersion());
    // The pages as they will print first; the preview's own print button asks
    // for the printer and prints them.
    QPrintPreviewDialog preview(&printer);
    preview.setWindowTitle(tr("Print report"));
    // Taken once, so that the preview, its redraws and the printed pages all carry the same time.
    const QDateTime when = QDateTime::currentDateTime();
    bool drawn = true;
    // The preview asks for the pages each time it redraws and again to print. render() stands
    // first in the condition so that it runs even after a failure, and one failure is remembered.
    connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
            [&](QPrinter *target) { drawn = render(content, target, when) && drawn; });
    const DialogOwner owner(preview);
    // Closing the preview returns false with lastError still empty, which tells it from a failed
    // print.
    if (preview.exec() != QDialog::Accepted)
        return false;
    if (!drawn) {
        setLastError(tr("Could not print the report: the printer could not be used."));
        return false;
    }
    return true;
}

// Lays the report out as one tall document cut at every body height, then draws each page by
// moving that document up under a clip and adding the foot. Everything is measured in the device's
// dots. Returns false when painting cannot begin or end, or a page cannot be added.
bool ReportWriter::render(const QVariantMap &content, QPagedPaintDevice *device, const QDateTime &when)
{
    QPainter painter;
    if (!device || !painter.begin(device))
        return false;
    const QSizeF area(device->width(), device->height());

    // The foot of every page: the research-use statement and the page number.
    auto footer = [&](int page, int pages) {
        auto text = std::make_unique<QTextDocument>();
        // Makes point sizes follow the device's resolution: 7 pt at 600 dpi is about 58 dots,
        // where the screen's resolution would give far smaller text.
        text->documentLayout()->setPaintDevice(device);
        text->setDocumentMargin(0);
        text->setDefaultFont(QFont(kFont, 7));
        text->setTextWidth(area.width());
        text->setHtml(QStringLiteral("<hr><p style=\"color:#596E88\">%1</p>"
                                     "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
                                     "<td style=\"color:#596E88\">%2 \u00B7 %3</td>"
                                     "<td align=\"right\" style=\"color:#596E88\">Page %4 of %5</td></tr></table>")
                          .arg(reportMarkup(content.value(QStringLiteral("statement")).toString()),
                               escaped(reportProgramLine(when)),
                               reportMarkup(content.value(QStringLiteral("title")).toString()))
                          .arg(page)
                          .arg(pages));
        return text;
    };
    // Measured with wide page numbers before the real count is known, because the count depends on
    // the height left for the body.
    const qreal footHeight = footer(999, 999)->size().height();
    // 0.12 inch between the text and the foot: 72 dots at 600 dpi.
    const qreal gap = device->logicalDpiY() * 0.12;
    // The height stays at least 1 even on a tiny page, as positions are divided by it to find
    // their page.
    const QSizeF body(area.width(), qMax<qreal>(1, area.height() - footHeight - gap));

    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(device);
    doc.setDocumentMargin(0);
    doc.setDefaultFont(QFont(kFont, 10));
    // Must come before setHtml(), since a default style sheet does not act on contents already
    // set.
    doc.setDefaultStyleSheet(kStyle);
    doc.setPageSize(body);

    const ChartData chart = chartData(content.value(QStringLiteral("chart")).toMap());
    // Owned by the document, so the handler lives as long as the layout that calls it.
    auto *handler = new ChartObject(chart, body, &doc);
    doc.documentLayout()->registerHandler(kChartObject, handler);
    doc.setHtml(reportBodyHtml(content, when, chart.valid()));
    if (chart.valid()) {
        // find() returns the token as a selection, so inserting replaces it with the one character
        // that the layout hands to ChartObject.
        QTextCursor token = doc.find(reportChartToken());
        if (!token.isNull()) {
            QTextCharFormat format;
            format.setObjectType(kChartObject);
            token.insertText(QString(QChar::ObjectReplacementCharacter), format);
        }
    }

    // Page 1 stands alone, up to the line to sign: the chart gives way first (before
    // headings are kept with what follows them, which would push it whole onto page 2).
    const QTextCursor sign = doc.find(QStringLiteral("Checked by:"));
    // The share goes from 0.4 down in steps of 0.05 and ends at 0.15 at the latest, after five
    // rounds. The limit lies between two steps so that rounding noise cannot add another. If the
    // line still does not fit, it goes on to page 2.
    while (chart.valid() && !sign.isNull() && handler->share() > 0.16
           && doc.documentLayout()->blockBoundingRect(sign.block()).bottom() > body.height()) {
        handler->setShare(handler->share() - 0.05);
        // Without this the layout would keep the chart's old size, and the condition above would
        // test the same position again.
        doc.markContentsDirty(0, doc.characterCount());
    }
    keepHeadingsWithNext(doc);
    // Laid out afresh from the top: the chart and the page breaks above change
    // every later position, and a layout updated only in part leaves blocks
    // undrawn near the page breaks.
    doc.markContentsDirty(0, doc.characterCount());
    const int pages = qMax(1, doc.pageCount());
    for (int page = 0; page < pages; ++page) {
        // The first page is open once the painter has begun; only later ones have to be asked for.
        if (page > 0 && !device->newPage())
            return false;
        painter.save();
        // The strip of the document that this page shows: with a body height of 6000, the second
        // page shows 6000 to 12000 and is moved up by 6000.
        const QRectF view(0, page * body.height(), body.width(), body.height());
        painter.translate(0, -view.top());
        // Set after the move, so it is in document coordinates. It keeps neighbouring pages' lines
        // out of the gap and the foot.
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        // Lets the layout skip blocks outside this page.
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        doc.documentLayout()->draw(&painter, context);
        painter.restore();

        painter.save();
        // The foot sits at the bottom of the printable area, in the room that the body height left
        // free, also on a last page that is only partly filled.
        painter.translate(0, area.height() - footHeight);
        QAbstractTextDocumentLayout::PaintContext footContext;
        footContext.palette.setColor(QPalette::Text, Qt::black);
        footer(page + 1, pages)->documentLayout()->draw(&painter, footContext);
        painter.restore();
    }
    // Ending the painter finishes the document on the device, so its result decides whether the
    // report was drawn.
    return painter.end();
}

} // namespace qm

#include "report.moc"
