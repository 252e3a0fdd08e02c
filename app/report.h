// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>
#include <QPageSize>
#include <QVariantMap>

#include "app/reporthtml.h"

#include <memory>

class QPagedPaintDevice;
class QPrinter;

namespace qm {

// The calculation report: what the window shows of one calculator, as a PDF
// file or on paper. The window gathers the content from its own items (the
// labels, the shown values, the chart's drawing), so the report can never
// disagree with the screen; this class only lays it out.
//
// Content (a map, as the window builds it):
//   title, description      the calculator as in the list
//   groups                  [{ title, rows: [{ kind: input|result|heading|note|reason, label, value }] }]
//                           (a reason says why a result is what it is: it goes with the summary)
//   results                 [{ label, value }] the result tiles
//   chart                   { width, height, background, recorder (ChartRecorder),
//                             canvas: { x, y, width, height },
//                             shapes: [{ type: text|box, x, y, width, height, rotation,
//                                        color, text, pixelSize, bold, radius }] }   (optional)
//   sources                 [text] data sources named on the pages (population tables)
//   case                    { patient, birthDate, physician, comment } typed for this
//                           report only (optional; empty fields are left out)
//   caseFile                { name, sha256 } of the saved, unchanged case the inputs
//                           came from (optional)
//   references, copyright   the information panel's texts
//   statement               the research-use statement, on every page's foot
// Texts may hold the window's styled-text markup; only the harmless part of it
// (emphasis, sub/superscript, font size, line breaks) reaches the report.
class ReportWriter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString lastError READ lastError NOTIFY lastErrorChanged)

public:
    explicit ReportWriter(QObject *parent = nullptr);
    ~ReportWriter() override;

    QString lastError() const { return m_lastError; }

    // A new recorder for a chart's drawing, owned by the script that asks.
    Q_INVOKABLE QObject *chartRecorder(qreal width, qreal height) const;
    // <documents>/<calculator>-<yyyy-MM-dd>.pdf, the calculator's title made file-safe.
    Q_INVOKABLE QString suggestedPath(const QString &calculator) const;
    // The export dialog: the file to write and the optional case fields
    // (patient, birthDate, physician, comment; left out when empty) for this
    // report alone: { path, case }, or an empty map when the user cancels.
    // `filled`: the fields as the open case holds them, if it holds any.
    Q_INVOKABLE QVariantMap chooseExport(const QString &calculator, const QVariantMap &filled = {});
    // The window's other file dialogs (the population tables): a CSV file to read, or
    // the name to write one under, starting at `suggested`; empty when cancelled.
    Q_INVOKABLE QString chooseTableToOpen(const QString &title);
    Q_INVOKABLE QString chooseTableToSave(const QString &title, const QString &suggested);
    // Any other file to read (a plan's DVH export): `filter` as QFileDialog takes it.
    Q_INVOKABLE QString chooseFileToOpen(const QString &title, const QString &filter);
    // The same for one or several files at once (a plan's RT Dose files and its
    // structure set); empty when cancelled.
    Q_INVOKABLE QStringList chooseFilesToOpen(const QString &title, const QString &filter);
    // Writes the report; on failure sets lastError and leaves no file under the name.
    Q_INVOKABLE bool exportPdf(const QVariantMap &content, const QString &path);
    // Shows the print dialog and prints; false when cancelled or failed (lastError
    // tells which: empty when cancelled).
    Q_INVOKABLE bool print(const QVariantMap &content);

    // A4, or Letter where the locale measures in US units.
    static QPageSize pageSizeFor(const QLocale &locale);
    // Lays the report out on the device's pages; false if the device cannot be painted.
    static bool render(const QVariantMap &content, QPagedPaintDevice *device, const QDateTime &when);

signals:
    void lastErrorChanged();

private:
    void setLastError(const QString &error);

    QString m_lastError;
};

} // namespace qm
