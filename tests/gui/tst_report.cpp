// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation report, made by the real program on the offscreen platform:
// for LQ-L, BEIR (with a result that is "n/a") and a nomogram of three arms the
// PDF's text holds every shown input with its value, every tile with the value
// quillometry-calc computes for the same writes, the reason line, the citation
// and the research-use foot, in order, and no hidden field. Making a report
// never writes a model. The menu entries and shortcuts open the dialogs, a
// cancelled dialog does nothing, and a target that cannot be written gives a
// message and no file. Page 1 of each report is saved as a picture.

#include "tests/gui/windowtest.h"

#include "core/declared.h"
#include "core/utils.h"
#include "models/catalogue/registry.h"

#include "app/chartrecorder.h"

#include <QAbstractPrintDialog>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QImage>
#include <QSettings>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QDate>
#include <QFileDialog>
#include <QJsonObject>
#include <QLineEdit>
#include <QMetaProperty>
#include <QQmlContext>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

using namespace windowtest;

namespace {

// The text of a PDF (or of one page of it), its whitespace made single blanks.
QString pdfText(const QString &path, int page = 0)
{
    QProcess process;
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    process.start(QStringLiteral("pdftotext"), arguments << path << QStringLiteral("-"));
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        qWarning("pdftotext failed: %s", process.readAllStandardError().constData());
        return QString();
    }
    // Compatibility forms undo the font's ligatures (the "fi" of "Specific").
    return QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC).simplified();
}

// Page 1 as a picture, for a person to look at.
void renderFirstPage(const QString &pdf, const QString &png)
{
    QProcess process;
    QString stem = png;
    stem.chop(4);
    process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("110"),
                                              QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                              QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, stem});
    process.waitForFinished(30000);
}

// The first text of `expected` not found after the previous one, or empty.
QString firstMissingInOrder(const QString &text, const QStringList &expected)
{
    int at = 0;
    for (const QString &piece : expected) {
        const int found = text.indexOf(piece, at);
        if (found < 0)
            return piece;
        at = found + piece.size();
    }
    return QString();
}

// Every readable stored property of a model, as text.
QStringList snapshot(QObject *model)
{
    QStringList out;
    const QMetaObject *meta = model->metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (p.isReadable() && p.isWritable())
            out << QStringLiteral("%1=%2").arg(QString::fromLatin1(p.name()), p.read(model).toString());
    }
    return out;
}

} // namespace

class ReportTest : public QObject, public CalculatorWindow
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QObject *model(const QString &object)
    {
        return qvariant_cast<QObject *>(m_view->rootContext()->contextProperty(QLatin1Char('_') + object));
    }

    bool exportTo(const QString &path, const QVariantMap &caseFields = {})
    {
        QVariant done;
        QMetaObject::invokeMethod(m_root, "exportReportTo", Q_RETURN_ARG(QVariant, done), Q_ARG(QVariant, path),
                                  Q_ARG(QVariant, caseFields));
        return done.toBool();
    }

    // Pictures of the window need a display; reports do not.
    static bool onDisplay() { return QGuiApplication::platformName() != QLatin1String("offscreen"); }

    QString notice() { return prop(item(QStringLiteral("noticeText")), "text").toString(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        startWindow();
    }

    void cleanup()
    {
        // The offscreen platform says so of every dialog it shows.
        QStringList messages = MessageLog::take();
        messages.removeAll(QStringLiteral("This plugin does not support propagateSizeHints()"));
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
        QMetaObject::invokeMethod(item(QStringLiteral("notice")), "close");
    }

    void cleanupTestCase() { m_session.reset(); }

    // A piece "=Name" reads the tool's result Name as a tile shows it (the
    // shortest precise text), "=Name:d" with d fixed decimals as a result box does.
    void theReportHoldsWhatTheWindowShows_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("description"); // the catalogue row
        QTest::addColumn<QStringList>("writes");   // to the model, and the same to the tool
        QTest::addColumn<QStringList>("shown");    // texts the report holds, in this order
        QTest::addColumn<QStringList>("hidden");   // texts it must not hold

        // The answer first (summary, chart, reasons, the signature line),
        // then the inputs by page, then the chart's settings apart.
        QTest::newRow("LQ-L")
            << "lql" << "Linear-Quadratic-Linear (LQ-L)" << QStringList{"DosePerFraction=2.5", "Fractions=28", "Gaps=3"}
            << QStringList{"Dose Fractionation", "Linear-Quadratic-Linear (LQ-L)", "Defined by",
                           "Dose/fraction (d) [Gy/F]", "Organ at Risk", "Cancer site",
                           "TD50/5 Late-Reacting (OAR) [%]", "Summary", "BED (OAR)", "=NormBed",
                           "BED (Tumor)", "=TumBed", "(OAR)", "=NormEQD", "(Tumor)", "=TumEQD", "Chart",
                           "Checked by:", "Date:", "Inputs", "Prescription",
                           "Dose/fraction (d) [Gy/F]", "2.50", "# Fractions (n) [F]", "28", "Total dose (D) [Gy]",
                           "70.00", "Interruptions (i) [d]", "3", "Calendar", "Treatment days",
                           "Mon, Tue, Wed, Thu, Fri", "Normal Tissue", "Tumor Tissue", "Results",
                           "BED Late-Reacting (OAR)", "=NormBed:2", "Chart settings", "Dependent variable",
                           "References", "Emami B, Lyman J, Brown A, et al. Tolerance of normal tissue to therapeutic irradiation"}
            << QStringList{"Dose rate", "Independent variable", "Patient name or ID", "Physician"};
        QTest::newRow("BEIR, no mortality table")
            << "beir" << "Biological Effects of Ionizing Radiation VII" << QStringList{"Country=SWISS", "AgeE=30", "Age=60"}
            << QStringList{"Radiation-Induced Cancer", "Summary", "n/a", "Exposure Age", "30", "Attained Age", "60",
                           "Chart", "No cancer-mortality table is held for this population",
                           "n/a: Solid needs a cancer-mortality table for Switzerland", "Checked by:", "Inputs",
                           "Exposure age (e) [y]", "30", "Attained age (a) [y]", "60", "DDREF", "Data",
                           "Cancer Incidence Rates", "no cancer-mortality table held", "References", "BEIR VII Phase 2"}
            << QStringList{"Delta (", "Theta (", "Phi ("};
        // The Monte Carlo settings, its interval, the histogram's counts, its tile and chart.
        QTest::newRow("BEIR, Monte Carlo interval")
            << "beir" << "Biological Effects of Ionizing Radiation VII"
            << QStringList{"Country=USA", "UncertaintyEnabled=true", "IndepCombo=UNCERTAINTY_HISTOGRAM"}
            << QStringList{"Defined by", "Cancer site", "BEIR VII model", "Exposure age (e) [y]",
                           "Country", "Summary", "LAR 90 % UI", "=UncertaintyLow", "=UncertaintyMedian", "=UncertaintyHigh",
                           "Chart", "Number of Samples", "Checked by:", "Inputs",
                           "Uncertainty (Monte Carlo)", "Monte Carlo uncertainty interval", "Samples", "10000",
                           "Seed", "1", "Uncertainty interval", "90 %", "Dose distribution", "Fixed",
                           "Uncertain risk coefficients", "On", "Uncertain DDREF", "On", "DDREF geometric SD", "1.364",
                           "Upper 90 % limit", "=UncertaintyHigh", "Median", "=UncertaintyMedian", "Lower 90 % limit",
                           "=UncertaintyLow", "Samples per bin (central 99 %, 30 bins"}
            << QStringList{"Dose SD", "Dose minimum"};
        // A history of two exposures: the table by rows, each site's sum and the
        // two sums of the sites, apart from the one all-solid model.
        QTest::newRow("BEIR, exposure history")
            << "beir" << "Biological Effects of Ionizing Radiation VII"
            << QStringList{"Sex=FEMALE", "HistoryCsv=30,10,mSv,acute,,CT abdomen 2019\n40,12,mGy,chronic,Lung,CT chest 2029",
                           "UncertaintyEnabled=true"}
            << QStringList{"Summary", "All cancers (sum of sites)",
                           "2 exposures, from each exposure to the end of life; in brackets the 90 % uncertainty",
                           "is one all-solid model", "Checked by:", "Inputs", "Exposure History", "Exposure 1",
                           "age 30, 10 mSv, acute, whole body", "Exposure 2", "age 40, 12 mGy, chronic, Lung",
                           "Risk counted", "Results", "History: Lifetime Attributable Risk per 100,000",
                           "All cancers (sum of sites)", "All solid cancers (sum of sites)", "Lung", "Breast",
                           "Leukemia", "Solid, one all-solid model"}
            << QStringList{"Prostate"};
        QTest::newRow("three arms")
            << "vizoPostCrtPancreas" << "Pancreas Cancer" << QStringList{"IsNodePositive=true", "Years=2"}
            << QStringList{"Post-Operative Chemoradiation", "Pancreas Cancer", "Summary",
                           "2-year overall survival Surgery alone [%]", "=OverallSurvivalSurgeryAlone",
                           "Chemotherapy [%]", "=OverallSurvivalSurgeryChemotherapy", "Chemoradiation [%]",
                           "=OverallSurvivalSurgeryChemoradiation", "Chart", "Checked by:", "Inputs",
                           "Tumor diameter [cm]", "Lymph node-positive", "On", "Median Survival in Months",
                           "Surgery alone [m]", "=MedianSurvivalSurgeryAlone:0", "Surgery followed by chemotherapy [m]",
                           "=MedianSurvivalSurgeryChemotherapy:0", "Surgery followed by chemoradiation [m]",
                           "=MedianSurvivalSurgeryChemoradiation:0", "Years of survival [y]", "Surgery alone [%]",
                           "Chart settings", "Dependent variable", "References"}
            << QStringList{"Independent variable"};
    }

    void theReportHoldsWhatTheWindowShows()
    {
        QFETCH(QString, object);
        QFETCH(QString, description);
        QFETCH(QStringList, writes);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);

        openFromList("subText", description);
        QObject *calculator = model(object);
        QVERIFY(calculator);
        for (const QString &write : writes) {
            const int eq = write.indexOf(QLatin1Char('='));
            QVERIFY(calculator->setProperty(write.left(eq).toLatin1().constData(), write.mid(eq + 1)));
        }
        QTest::qWait(200);

        const QString pdf = QDir(m_artifacts).filePath(QStringLiteral("report-%1.pdf").arg(object));
        QFile::remove(pdf);
        QVERIFY2(exportTo(pdf), qPrintable(notice()));
        QVERIFY(QFile::exists(pdf));
        QCOMPARE(notice(), QStringLiteral("Report saved to ") + pdf);
        renderFirstPage(pdf, QDir(m_artifacts).filePath(QStringLiteral("report-%1.png").arg(object)));
        const QString text = pdfText(pdf);
        QVERIFY(!text.isEmpty());

        QStringList names;
        for (const QString &piece : shown)
            if (piece.startsWith(QLatin1Char('=')))
                names << piece.mid(1).section(QLatin1Char(':'), 0, 0);
        const QJsonObject results =
            names.isEmpty() ? QJsonObject() : calcResults(QStringLiteral(QM_CALC_PATH), object, writes, names);
        QStringList expected;
        for (const QString &piece : shown) {
            if (!piece.startsWith(QLatin1Char('='))) {
                expected << piece;
                continue;
            }
            const double value = results.value(piece.mid(1).section(QLatin1Char(':'), 0, 0)).toDouble();
            const QString decimals = piece.section(QLatin1Char(':'), 1, 1);
            expected << (decimals.isEmpty() ? Utils::setPrecision(float(value)) : QString::number(value, 'f', decimals.toInt()));
        }
        expected << QStringLiteral("Research use only.");
        const QString missing = firstMissingInOrder(text, expected);
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing or out of order: %1\n%2").arg(missing, text)));
        for (const QString &absent : hidden)
            QVERIFY2(!text.contains(absent), qPrintable(absent));
        QVERIFY(text.contains(QStringLiteral("Page 1 of")));
    }

    // The DVH report names its file and checksum, the structures and settings,
    // each evaluated structure's figures as the tool gives them, and the chart.
    void theDvhReportHoldsItsFile()
    {
        const QString file = m_dir.filePath(QStringLiteral("plan-dvh.csv"));
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("structure,dose_gy,volume_percent\nCord,0,100\nCord,20,60\nCord,45,0\n"
                  "Lung,0,100\nLung,10,50\nLung,30,0\n");
        csv.close();
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QString sha = QString::fromLatin1(QCryptographicHash::hash(csv.readAll(), QCryptographicHash::Sha256).toHex());
        csv.close();

        openFromList("text", QStringLiteral("DVH Evaluation"));
        QObject *dvh = model(QStringLiteral("dvh"));
        QVERIFY(dvh);
        QVERIFY(QMetaObject::invokeMethod(dvh, "openFile", Q_ARG(QString, file)));
        const QStringList tissues = qm::Declared().choices(dvh, QStringLiteral("TissueRow"));
        QVERIFY(QMetaObject::invokeMethod(dvh, "selectStructureTissue", Q_ARG(QString, QStringLiteral("Cord")),
                                          Q_ARG(int, tissues.indexOf(QStringLiteral("Spinal Cord")))));
        QVERIFY(QMetaObject::invokeMethod(dvh, "selectStructureTissue", Q_ARG(QString, QStringLiteral("Lung")),
                                          Q_ARG(int, tissues.indexOf(QStringLiteral("Lung")))));
        QTest::qWait(200);

        const QString pdf = QDir(m_artifacts).filePath(QStringLiteral("report-dvh.pdf"));
        QFile::remove(pdf);
        QVERIFY2(exportTo(pdf), qPrintable(notice()));
        renderFirstPage(pdf, QDir(m_artifacts).filePath(QStringLiteral("report-dvh.png")));
        const QString text = pdfText(pdf);
        const QStringList tool{QStringLiteral("File=") + file, QStringLiteral("Tissue=Spinal Cord")};
        const QJsonObject cord = calcResults(QStringLiteral(QM_CALC_PATH), QStringLiteral("dvh"), tool,
                                             {QStringLiteral("GEud"), QStringLiteral("Ntcp")});
        const QJsonObject lung = calcResults(
            QStringLiteral(QM_CALC_PATH), QStringLiteral("dvh"),
            {QStringLiteral("File=") + file, QStringLiteral("Structure=Lung"), QStringLiteral("Tissue=Lung")},
            {QStringLiteral("GEud"), QStringLiteral("Ntcp")});
        const auto fixed = [](const QJsonObject &o, const char *name) {
            return QString::number(o.value(QString::fromLatin1(name)).toDouble(), 'f', 2);
        };
        const QString missing = firstMissingInOrder(
            text, {QStringLiteral("DVH Evaluation"), QStringLiteral("plan-dvh.csv"), QStringLiteral("CSV"),
                   QStringLiteral("Cord, Lung"), QStringLiteral("SHA-256"), sha.left(16),
                   QStringLiteral("Structure"), QStringLiteral("Spinal Cord"), QStringLiteral("Fractions of the plan"),
                   QStringLiteral("30"), QStringLiteral("Cord — Spinal Cord"), fixed(cord, "GEud"),
                   fixed(cord, "Ntcp"), QStringLiteral("Lung — Lung"), fixed(lung, "GEud"), fixed(lung, "Ntcp"),
                   QStringLiteral("Chart"), QStringLiteral("References")});
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing or out of order: %1\n%2").arg(missing, text)));
    }

    // The page copies the report reads are never allowed to write, also where a
    // page would correct a value on its first showing: where a calculator has
    // more than one page, an input of a page that is not showing is first put
    // far outside its field's range, so only the report's copy of that page sees
    // it (a copy that corrected it would write the model).
    void makingAReportWritesNoModel()
    {
        const QHash<QString, QPair<const char *, QVariant>> outsideTheField{
            {QStringLiteral("lql"), {"NormAlphaBeta", 500}},           // the organ-at-risk page
            {QStringLiteral("beir"), {"AvgIncidenceYears", 40}}};      // the target page
        for (const qm::Registered &entry : qm::registry()) {
            if (!entry.catalogue)
                continue;
            openCalculator(entry.catalogue->title, entry.catalogue->description);
            QObject *calculator = model(entry.toolName());
            QVERIFY(calculator);
            if (outsideTheField.contains(entry.toolName())) {
                const auto &[name, value] = outsideTheField.value(entry.toolName());
                QVERIFY(calculator->setProperty(name, value));
            }
            QTest::qWait(100);
            const QStringList before = snapshot(calculator);
            const QString pdf = m_dir.filePath(entry.toolName() + QStringLiteral(".pdf"));
            QVERIFY2(exportTo(pdf), qPrintable(notice()));
            QTest::qWait(100);
            QCOMPARE(snapshot(calculator), before);
            QVERIFY2(pdfText(pdf).contains(entry.catalogue->title), qPrintable(entry.catalogue->title));
            // Every report gives its answer first: page 1 holds the summary
            // and the signature line before any input.
            const QString first = pdfText(pdf, 1);
            const int summary = first.indexOf(QStringLiteral("Summary"));
            const int inputs = first.indexOf(QStringLiteral("Inputs"));
            QVERIFY2(summary >= 0 && first.contains(QStringLiteral("Checked by:")), qPrintable(first));
            QVERIFY2(inputs < 0 || inputs > summary, qPrintable(first));
        }
    }

    // The chart of a report is drawn for paper: a light page, no dark block.
    // The window's chart, dark, would cover about a third of page 1.
    void theReportsChartIsOnPaper()
    {
        openCalculator(QStringLiteral("Ipsilateral Breast Relapse"), QStringLiteral("Breast Cancer"));
        const QString pdf = m_dir.filePath(QStringLiteral("paper.pdf"));
        QVERIFY2(exportTo(pdf), qPrintable(notice()));
        const QString png = m_dir.filePath(QStringLiteral("paper.png"));
        renderFirstPage(pdf, png);
        QImage page(png);
        QVERIFY(!page.isNull());
        qint64 dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                dark += QColor(page.pixel(x, y)).lightness() < 80;
        QVERIFY2(dark < qint64(page.width()) * page.height() / 50,
                 qPrintable(QStringLiteral("%1 dark pixels of %2").arg(dark).arg(qint64(page.width()) * page.height())));
    }

    // The legend has its own band: nothing the chart draws reaches into it,
    // wide or narrow (where the legend wraps onto more rows).
    void theLegendNeverCoversTheCurves_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("width");
        for (const int width : {1280, 800}) {
            for (const char *description : {"Linear-Quadratic-Linear (LQ-L)", "Breast Cancer", "Pancreas Cancer",
                                            "Esophageal Cancer", "Biological Effects of Ionizing Radiation VII"})
                QTest::addRow("%s at %d", description, width) << QString::fromLatin1(description) << width;
        }
    }

    void theLegendNeverCoversTheCurves()
    {
        QFETCH(QString, description);
        QFETCH(int, width);
        m_view->resize(width, 800);
        openFromList("subText", description);
        QTest::qWait(200);
        QQuickItem *legend = item(QStringLiteral("chartLegend"));
        QVERIFY(legend && legend->isVisible());
        auto *chart = legend->parentItem();
        auto *canvas = item(QStringLiteral("chartCanvas"), chart);
        QVERIFY(canvas);
        QObject *recorder = nullptr;
        auto *writer = qvariant_cast<QObject *>(m_view->rootContext()->contextProperty(QStringLiteral("_report")));
        QVERIFY(QMetaObject::invokeMethod(writer, "chartRecorder", Q_RETURN_ARG(QObject *, recorder),
                                          Q_ARG(qreal, canvas->width()), Q_ARG(qreal, canvas->height())));
        QVariant drawn;
        QVERIFY(QMetaObject::invokeMethod(chart, "reportChart", Q_RETURN_ARG(QVariant, drawn),
                                          Q_ARG(QVariant, QVariant::fromValue(recorder)), Q_ARG(QVariant, false)));
        auto *recording = qobject_cast<qm::ChartRecorder *>(recorder);
        QVERIFY(recording);
        const QRectF points = QRectF(recording->picture().boundingRect()).translated(canvas->position());
        const QRectF legendRect(legend->position(), legend->size());
        QVERIFY2(!points.isEmpty(), "the chart drew nothing");
        QVERIFY2(!legendRect.intersects(points),
                 qPrintable(QStringLiteral("legend %1,%2 %3x%4 meets the drawing from y %5")
                                .arg(legendRect.x()).arg(legendRect.y()).arg(legendRect.width())
                                .arg(legendRect.height()).arg(points.top())));
        QVERIFY(legendRect.right() <= chart->width());
        delete recorder;
        m_view->resize(1280, 800);
    }

    // The case fields of the export dialog reach this report's page 1 and
    // nothing else: not the settings, not a later report.
    void theCaseFieldsAreForThisReportOnly()
    {
        const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
        openFromList("subText", QStringLiteral("Linear-Quadratic-Linear (LQ-L)"));
        const QString marker = QStringLiteral("QMCASE7731");
        const QString withCase = m_dir.filePath(QStringLiteral("with-case"));
        QVERIFY(answerDialog<QFileDialog>([&] { QTest::keyClick(m_view, Qt::Key_E, Qt::ControlModifier); },
                                          [&](QFileDialog *dialog) {
                                              const QHash<QString, QString> typed{
                                                  {QStringLiteral("case_patient"), marker + QStringLiteral(" Doe")},
                                                  {QStringLiteral("case_birthDate"), QStringLiteral("1960-02-29")},
                                                  {QStringLiteral("case_physician"), QStringLiteral("Dr Okabe")},
                                                  {QStringLiteral("case_comment"), QString()}};
                                              for (auto it = typed.begin(); it != typed.end(); ++it) {
                                                  auto *field = dialog->findChild<QLineEdit *>(it.key());
                                                  QVERIFY2(field, qPrintable(it.key()));
                                                  field->setText(it.value());
                                              }
                                              chooseFile(dialog, withCase);
                                              QMetaObject::invokeMethod(dialog, "accept");
                                          }));
        const QString first = pdfText(withCase + QStringLiteral(".pdf"), 1);
        for (const QString &shown : {QStringLiteral("Patient name or ID"), marker + QStringLiteral(" Doe"),
                                     QStringLiteral("Date of birth"), QStringLiteral("1960-02-29"),
                                     QStringLiteral("Physician"), QStringLiteral("Dr Okabe")})
            QVERIFY2(first.contains(shown), qPrintable(shown + QStringLiteral("\n") + first));
        QVERIFY(!first.contains(QStringLiteral("Comment")));

        // The next report starts with empty fields.
        QVERIFY(QTest::qWaitForWindowActive(m_view));
        const QString without = m_dir.filePath(QStringLiteral("without-case"));
        QVERIFY(answerDialog<QFileDialog>([&] { QTest::keyClick(m_view, Qt::Key_E, Qt::ControlModifier); },
                                          [&](QFileDialog *dialog) {
                                              for (auto *field : dialog->findChildren<QLineEdit *>())
                                                  if (field->objectName().startsWith(QStringLiteral("case_")))
                                                      QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
                                              chooseFile(dialog, without);
                                              QMetaObject::invokeMethod(dialog, "accept");
                                          }));
        const QString plain = pdfText(without + QStringLiteral(".pdf"));
        QVERIFY(!plain.isEmpty());
        for (const QString &absent : {QStringLiteral("Patient name or ID"), QStringLiteral("Date of birth"), marker})
            QVERIFY2(!plain.contains(absent), qPrintable(absent));

        // No file the program or its dialogs keep holds what was typed.
        QSettings().sync();
        const QStringList roots{QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                                QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                                QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)};
        for (const QString &root : roots) {
            QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString path = files.next();
                if (files.fileInfo().lastModified() < start || files.fileInfo().size() > 4 * 1024 * 1024)
                    continue;
                QFile file(path);
                if (file.open(QIODevice::ReadOnly))
                    QVERIFY2(!file.readAll().contains(marker.toUtf8()), qPrintable(path));
            }
        }
    }

    // A target that cannot be written: the window says why, and no file (nor a
    // half-written one) is left under the name.
    void anUnwritableTargetGivesAMessageAndNoFile_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("folder that is a file") << QStringLiteral("plain.txt/report.pdf");
        QTest::newRow("folder that vanished") << QStringLiteral("gone/report.pdf");
    }

    void anUnwritableTargetGivesAMessageAndNoFile()
    {
        QFETCH(QString, target);
        QTemporaryDir dir;
        QFile plain(dir.filePath(QStringLiteral("plain.txt")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        openFromList("subText", QStringLiteral("Linear-Quadratic-Linear (LQ-L)"));
        const QString path = dir.filePath(target);
        QVERIFY(!exportTo(path));
        QVERIFY2(notice().startsWith(QStringLiteral("Could not save the report to ") + QDir::toNativeSeparators(path)),
                 qPrintable(notice()));
        QVERIFY(prop(item(QStringLiteral("notice")), "failure").toBool());
        if (onDisplay()) {
            m_view->resize(700, 800);
            shoot(QStringLiteral("report-failure-%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
            m_view->resize(1280, 800);
        }
        QVERIFY(!QFile::exists(path));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("plain.txt")});
    }

    // The overflow menu and the shortcuts: the file dialog proposes
    // <calculator>-<date>.pdf in the documents folder and the report is written
    // where the user says; cancelling either dialog does nothing.
    void theMenuAndTheShortcutsOpenTheDialogs()
    {
        openFromList("subText", QStringLiteral("Linear-Quadratic-Linear (LQ-L)"));
        QQuickItem *menu = item(QStringLiteral("menu"));
        QStringList texts;
        for (const QVariant &entry : prop(menu, "entries").toList())
            texts << entry.toMap().value(QStringLiteral("text")).toString();
        QCOMPARE(texts.mid(0, 2), (QStringList{QStringLiteral("Export report\u2026"), QStringLiteral("Print\u2026")}));

        QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!QDir(documents).exists())
            documents = QDir::homePath();
        const QString proposed = QDir(documents).filePath(QStringLiteral("Dose-Fractionation-")
                                                          + QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".pdf"));
        const QString chosen = m_dir.filePath(QStringLiteral("chosen"));
        QString offered;
        QVERIFY(answerDialog<QFileDialog>([&] { QTest::keyClick(m_view, Qt::Key_E, Qt::ControlModifier); },
                                          [&](QFileDialog *dialog) {
                                              offered = dialog->selectedFiles().value(0);
                                              // Typed into the name field, as a user does.
                                              chooseFile(dialog, chosen);
                                              QMetaObject::invokeMethod(dialog, "accept");
                                          }));
        QCOMPARE(offered, proposed);
        QVERIFY2(QFile::exists(chosen + QStringLiteral(".pdf")), qPrintable(notice()));
        QCOMPARE(notice(), QStringLiteral("Report saved to ") + chosen + QStringLiteral(".pdf"));
        QMetaObject::invokeMethod(item(QStringLiteral("notice")), "close");

        // Through the menu, cancelled.
        const QStringList before = QDir(m_dir.path()).entryList(QDir::Files);
        click(m_view, item(QStringLiteral("overflowButton")));
        QVERIFY(waitFor([&] { return prop(menu, "showing").toBool(); }));
        QQuickItem *exportEntry = item(QStringLiteral("menuEntry0"));
        QVERIFY(waitFor([&] { return isShown(exportEntry); }));
        QTest::qWait(400); // the menu grows open
        if (onDisplay())
            shoot(QStringLiteral("report-menu"));
        QVERIFY(answerDialog<QFileDialog>([&] {
            click(m_view, exportEntry);
            QTest::qWait(300);
        }, [](QFileDialog *dialog) { dialog->reject(); }));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), before);
        QCOMPARE(notice(), QString());

        // A closed dialog gives the window the keyboard back.
        QVERIFY(QTest::qWaitForWindowActive(m_view));
        // Ctrl+P shows the pages first; closing the preview prints nothing.
        QString printing;
        int previewPages = 0;
        QVERIFY(answerDialog<QPrintPreviewDialog>([&] { QTest::keyClick(m_view, Qt::Key_P, Qt::ControlModifier); },
                                                  [&](QPrintPreviewDialog *dialog) {
                                                      printing = dialog->printer()->docName();
                                                      auto *pages = dialog->findChild<QPrintPreviewWidget *>();
                                                      previewPages = pages ? pages->pageCount() : 0;
                                                      dialog->reject();
                                                  }));
        QVERIFY(previewPages >= 2);
        QCOMPARE(printing, QStringLiteral("Dose Fractionation"));
        QCOMPARE(notice(), QString());

        // Printed, to a file in place of paper (no printer is touched): the same
        // report on the printer's pages.
        QVERIFY(QTest::qWaitForWindowActive(m_view));
        const QString paper = m_dir.filePath(QStringLiteral("printed.pdf"));
        QVERIFY(answerDialog<QPrintPreviewDialog>([&] { QTest::keyClick(m_view, Qt::Key_P, Qt::ControlModifier); },
                                                  [&](QPrintPreviewDialog *dialog) {
                                                      // As its print button does, once a printer is chosen.
                                                      dialog->printer()->setOutputFileName(paper);
                                                      auto *pages = dialog->findChild<QPrintPreviewWidget *>();
                                                      QVERIFY(pages);
                                                      pages->print();
                                                      dialog->accept();
                                                  }));
        QCOMPARE(notice(), QStringLiteral("Report sent to the printer"));
        const QString printed = pdfText(paper);
        QVERIFY(printed.contains(QStringLiteral("Dose Fractionation")));
        QVERIFY(printed.contains(QStringLiteral("Research use only.")));
    }
};

QM_WINDOW_TEST_MAIN(ReportTest)
#include "tst_report.moc"
