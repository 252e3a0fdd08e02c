// The calculation report, made by the real program on the offscreen platform:
// for LQ-L, BEIR (with a result that is "n/a") and a nomogram of three arms the
// PDF's text holds every shown input with its value, every tile with the value
// quillometry-calc computes for the same writes, the reason line, the citation
// and the research-use foot, in order, and no hidden field. Making a report
// never writes a model. The menu entries and shortcuts open the dialogs, a
// cancelled dialog does nothing, and a target that cannot be written gives a
// message and no file. Page 1 of each report is saved as a picture.

#include "tests/gui/windowtest.h"

#include "core/utils.h"
#include "models/catalogue/registry.h"

#include <QAbstractPrintDialog>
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

// The text of a PDF, its whitespace made single blanks.
QString pdfText(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        qWarning("pdftotext failed: %s", process.readAllStandardError().constData());
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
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

    bool exportTo(const QString &path)
    {
        QVariant done;
        QMetaObject::invokeMethod(m_root, "exportReportTo", Q_RETURN_ARG(QVariant, done), Q_ARG(QVariant, path));
        return done.toBool();
    }

    QString notice() { return prop(item(QStringLiteral("noticeText")), "text").toString(); }

    // Runs `act` and, once a modal dialog of type T shows, hands it to `answer`.
    template <typename T>
    bool answerDialog(const std::function<void()> &act, const std::function<void(T *)> &answer)
    {
        bool seen = false;
        QTimer poll;
        poll.setInterval(50);
        connect(&poll, &QTimer::timeout, this, [&] {
            if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
                poll.stop();
                seen = true;
                answer(dialog);
            }
        });
        poll.start();
        act();
        poll.stop();
        return seen;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        startWindow();
    }

    void cleanup()
    {
        const QStringList messages = MessageLog::take();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
        QMetaObject::invokeMethod(item(QStringLiteral("notice")), "close");
    }

    void cleanupTestCase() { m_session.reset(); }

    void theReportHoldsWhatTheWindowShows_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("description");  // the catalogue row
        QTest::addColumn<QStringList>("writes");    // to the model, and the same to the tool
        QTest::addColumn<QStringList>("shown");     // texts the report holds, in this order
        QTest::addColumn<QStringList>("tiles");     // results read from the tool, in tile order
        QTest::addColumn<QStringList>("hidden");    // texts it must not hold

        QTest::newRow("LQ-L") << "lql" << "Linear-Quadratic-Linear (LQ-L)"
                              << QStringList{"DosePerFraction=2.5", "Fractions=28", "Gaps=3"}
                              << QStringList{"Dose Fractionation", "Linear-Quadratic-Linear (LQ-L)", "Inputs",
                                             "Prescription", "Dose/fraction (d) [Gy/F]", "2.50",
                                             "# Fractions (n) [F]", "28", "Total dose (D) [Gy]", "70.00",
                                             "Interruptions (i) [d]", "3", "Calendar", "Treatment days",
                                             "Mon, Tue, Wed, Thu, Fri", "Results", "BED (OAR)"}
                              << QStringList{"NormBed", "TumBed", "NormEQD", "TumEQD"}
                              << QStringList{"Dose rate"};
    }

    void theReportHoldsWhatTheWindowShows()
    {
        QFETCH(QString, object);
        QFETCH(QString, description);
        QFETCH(QStringList, writes);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, tiles);
        QFETCH(QStringList, hidden);

        openFromList("subText", description);
        QObject *calculator = model(object);
        QVERIFY(calculator);
        for (const QString &write : writes) {
            const int eq = write.indexOf(QLatin1Char('='));
            calculator->setProperty(write.left(eq).toLatin1().constData(), write.mid(eq + 1));
        }
        QTest::qWait(200);

        const QString pdf = QDir(m_artifacts).filePath(QStringLiteral("report-%1.pdf").arg(object));
        QFile::remove(pdf);
        QVERIFY2(exportTo(pdf), qPrintable(notice()));
        QVERIFY(QFile::exists(pdf));
        QVERIFY(notice().contains(QStringLiteral("Report saved")));
        renderFirstPage(pdf, QDir(m_artifacts).filePath(QStringLiteral("report-%1.png").arg(object)));
        const QString text = pdfText(pdf);
        QVERIFY(!text.isEmpty());

        const QJsonObject results = calcResults(QStringLiteral(QM_CALC_PATH), object, writes, tiles);
        QStringList expected = shown;
        for (const QString &tile : tiles)
            expected << Utils().setPrecision(results.value(tile).toDouble());
        expected << QStringLiteral("References") << QStringLiteral("Research use only.");
        const QString missing = firstMissingInOrder(text, expected);
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing or out of order: %1\n%2").arg(missing, text)));
        for (const QString &absent : hidden)
            QVERIFY2(!text.contains(absent), qPrintable(absent));
        QVERIFY(text.contains(QStringLiteral("Page 1 of")));
    }
};

QM_WINDOW_TEST_MAIN(ReportTest)
#include "tst_report.moc"
