// SPDX-License-Identifier: GPL-3.0-or-later
// Case files in the real window: a case saved with Ctrl+S and opened again with
// Ctrl+O after Ctrl+R shows the same fields and tiles; quillometry-calc computes
// the same figures from the window's file, and the window from the tool's; the
// title names the case and marks unsaved changes; closing with unsaved changes
// asks; a refused case changes nothing.

#include "tests/gui/windowtest.h"

#include "tests/support/samevalue.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QJsonArray>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QMimeData>
#include <QQmlContext>
#include <QQuickView>

using namespace windowtest;

class CaseWindowTest : public QObject, public CalculatorWindow
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QObject *cases() { return published(QStringLiteral("_cases")); }

    QString noticeText() { return prop(item(QStringLiteral("notice")), "text").toString(); }

    // A case this test saved, as its JSON.
    QJsonObject savedCase(const QString &name)
    {
        QFile source(m_dir.filePath(name));
        return source.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(source.readAll()).object() : QJsonObject();
    }

    // `root` written as the case file `name`; its path.
    QString writeCase(const QString &name, const QJsonObject &root)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(QJsonDocument(root).toJson());
        return path;
    }

    // The first `count` numbers of a case's recorded results set to 0.125,
    // which no inputs give here; their names.
    static QStringList alterRecordedFigures(QJsonObject &root, int count)
    {
        QJsonObject results = root.value(QStringLiteral("results")).toObject();
        QStringList figures;
        for (auto it = results.begin(); it != results.end() && figures.size() < count; ++it)
            if (it.value().isDouble() && it.value().toDouble() != 0.125)
                figures << it.key();
        for (const QString &figure : figures)
            results.insert(figure, 0.125);
        root.insert(QStringLiteral("results"), results);
        return figures;
    }

    // Ctrl+O, the file dialog answered with `path`.
    void openCase(const QString &path)
    {
        cases()->setProperty("scriptedPath", path);
        shortcut(Qt::Key_O);
    }

    // The figures quillometry-calc prints for a case, by name.
    QJsonObject toolFigures(const QStringList &args)
    {
        QProcess process;
        process.start(QStringLiteral(QM_CALC_PATH), args);
        if (!process.waitForFinished(30000) || process.exitCode() != 0) {
            qWarning("calc failed: %s", process.readAllStandardError().constData());
            return {};
        }
        return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    }

    // Every number and text the model holds against the tool's output.
    static QString differenceFromTool(QObject *model, const QJsonObject &tool)
    {
        const QVariantMap held = values(model);
        for (auto it = held.cbegin(); it != held.cend(); ++it) {
            const int type = it.value().userType();
            const QJsonValue printed = tool.value(it.key());
            if (type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Int) {
                const double number = printed.isString() ? printed.toString().toDouble() : printed.toDouble();
                const double mine = type == QMetaType::Float ? double(it.value().toFloat()) : it.value().toDouble();
                const bool same = type == QMetaType::Float ? float(number) == float(mine)
                                                           : qmtest::sameNumber(number, mine);
                if (!same)
                    return QStringLiteral("%1: window %2, tool %3").arg(it.key()).arg(mine, 0, 'g', 17).arg(number, 0, 'g', 17);
            } else if (type == QMetaType::QString && printed.toString() != it.value().toString()) {
                return QStringLiteral("%1: window %2, tool %3").arg(it.key(), it.value().toString(), printed.toString());
            }
        }
        return QString();
    }

private slots:
    void initTestCase()
    {
        // The recent cases go to settings of the test's own.
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
        startWindow();
    }

    void cleanup()
    {
        cases()->setProperty("scriptedPath", QString());
        cases()->setProperty("scriptedAnswer", QStringLiteral("discard"));
        const QStringList messages = MessageLog::take();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase() { m_session.reset(); }

    void saveResetOpen()
    {
        openCalculator(QStringLiteral("Dose Fractionation"), QStringLiteral("Linear-Quadratic-Linear (LQ-L)"));
        settle();
        QCOMPARE(m_view->title(), QStringLiteral("Quillometry"));
        QObject *lql = published(QStringLiteral("_lql"));
        // As the pages write them: a dose, an organ from the list, then the
        // alternative schedule's fraction count last.
        lql->setProperty("DosePerFraction", 3.0f);
        lql->setProperty("Fractions", 10);
        QMetaObject::invokeMethod(lql, "selectOrgan", Q_ARG(int, 31));
        lql->setProperty("Fractions2", 12);
        settle();
        QCOMPARE(m_view->title(), QStringLiteral("Unsaved case* \u2014 Quillometry"));
        const QStringList shown = shownTexts();
        const QVariantMap saved = values(lql);

        const QString path = m_dir.filePath(QStringLiteral("lql.qmcase"));
        cases()->setProperty("scriptedPath", path);
        shortcut(Qt::Key_S);
        QVERIFY(waitFor([&] { return QFile::exists(path); }));
        QCOMPARE(m_view->title(), QStringLiteral("lql.qmcase \u2014 Quillometry"));
        QCOMPARE(noticeText(), QStringLiteral("Case saved to ") + QDir::toNativeSeparators(path));
        shoot(QStringLiteral("case-saved"));

        QPointer<QObject> old(lql);
        shortcut(Qt::Key_R);
        QVERIFY(waitFor([&] { return published(QStringLiteral("_lql")) != old.data(); }));
        settle();
        QVERIFY(shownTexts() != shown);
        QCOMPARE(m_view->title(), QStringLiteral("Quillometry"));

        old = published(QStringLiteral("_lql"));
        shortcut(Qt::Key_O);
        QVERIFY(waitFor([&] { return published(QStringLiteral("_lql")) != old.data(); }));
        settle();
        QCOMPARE(noticeText(), QStringLiteral("Opened lql.qmcase"));
        QCOMPARE(m_view->title(), QStringLiteral("lql.qmcase \u2014 Quillometry"));
        QCOMPARE(shownTexts(), shown);
        const QVariantMap opened = values(published(QStringLiteral("_lql")));
        for (auto it = saved.cbegin(); it != saved.cend(); ++it)
            QVERIFY2(qmtest::sameValue(opened.value(it.key()), it.value()), qPrintable(it.key()));
        QCOMPARE(prop(cases(), "recent").toStringList().value(0), path);

        // The tool computes the same figures from the window's file.
        const QString difference = differenceFromTool(published(QStringLiteral("_lql")),
                                                      toolFigures({QStringLiteral("--case"), path}));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));

        // A change marks the title; the report names the case only while it is unchanged.
        QVariantMap report;
        QMetaObject::invokeMethod(cases(), "reportCase", Q_RETURN_ARG(QVariantMap, report));
        QCOMPARE(report.value(QStringLiteral("name")).toString(), QStringLiteral("lql.qmcase"));
        QCOMPARE(report.value(QStringLiteral("sha256")).toString().size(), 64);
        published(QStringLiteral("_lql"))->setProperty("Fractions", 11);
        QCOMPARE(m_view->title(), QStringLiteral("lql.qmcase* \u2014 Quillometry"));
        QMetaObject::invokeMethod(cases(), "reportCase", Q_RETURN_ARG(QVariantMap, report));
        QVERIFY(report.isEmpty());
    }

    // Closing with unsaved changes asks: Cancel keeps the calculator, Discard closes it.
    void unsavedChangesAsk()
    {
        QVERIFY(prop(cases(), "modified").toBool());
        cases()->setProperty("scriptedAnswer", QStringLiteral("cancel"));
        // Closing the window too.
        QVERIFY(!m_view->close());
        QVERIFY(m_view->isVisible());
        shortcut(Qt::Key_W);
        QTest::qWait(400);
        QVERIFY(!prop(m_root, "isStackEmpty").toBool());
        cases()->setProperty("scriptedAnswer", QStringLiteral("discard"));
        shortcut(Qt::Key_W);
        QVERIFY(waitFor([&] { return prop(m_root, "isStackEmpty").toBool(); }));
        QCOMPARE(m_view->title(), QStringLiteral("Quillometry"));
    }

    // A case the tool wrote opens from the list, in its own calculator, with the
    // tool's figures.
    void toolCaseOpensInTheWindow()
    {
        const QString path = m_dir.filePath(QStringLiteral("fibrosis.qmcase"));
        const QStringList writes{QStringLiteral("breastFibrosis"), QStringLiteral("Age=63"),
                                 QStringLiteral("MaxDose=52.5"), QStringLiteral("--save-case"), path};
        const QJsonObject tool = toolFigures(writes);
        QVERIFY(!tool.isEmpty());
        openCase(path);
        QVERIFY(waitFor([&] { return !prop(m_root, "isStackEmpty").toBool(); }));
        settle();
        QCOMPARE(prop(m_root, "title").toString(), QStringLiteral("Breast Fibrosis Risk"));
        QObject *model = published(QStringLiteral("_breastFibrosis"));
        QCOMPARE(model->property("Age").toInt(), 63);
        // The window's chart writes its own width, and the chart's step follows
        // it: every figure else is the tool's.
        QJsonObject figures = tool;
        figures.insert(QStringLiteral("Width"), double(model->property("Width").toFloat()));
        figures.insert(QStringLiteral("StepSize"), model->property("StepSize").toInt());
        const QString difference = differenceFromTool(model, figures);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QCOMPARE(m_view->title(), QStringLiteral("fibrosis.qmcase \u2014 Quillometry"));
        shoot(QStringLiteral("case-opened-from-tool"));
    }

    // A recorded figure the inputs no longer give (a table or a version changed
    // since) is named, with both values; the inputs open all the same.
    void recordedFiguresThatDifferAreNamed()
    {
        QJsonObject root = savedCase(QStringLiteral("fibrosis.qmcase"));
        QVERIFY(!root.isEmpty());
        const QStringList figures = alterRecordedFigures(root, 1);
        QCOMPARE(figures.size(), 1);
        const QString figure = figures.first();
        openCase(writeCase(QStringLiteral("recorded.qmcase"), root));
        QVERIFY(waitFor([&] { return noticeText().startsWith(QStringLiteral("Opened recorded.qmcase")); }));
        QVERIFY2(noticeText().contains(QStringLiteral("Recomputed figures differ from the saved ones: %1: saved 0.125, now ")
                                           .arg(figure)),
                 qPrintable(noticeText()));
        QCOMPARE(m_view->title(), QStringLiteral("recorded.qmcase \u2014 Quillometry"));
    }

    // A refused case names the file, the entry and the reason, and changes nothing.
    void refusedCaseChangesNothing()
    {
        QObject *model = published(QStringLiteral("_breastFibrosis"));
        const QVariantMap before = values(model);
        QJsonObject root = savedCase(QStringLiteral("fibrosis.qmcase"));
        QVERIFY(!root.isEmpty());
        QJsonArray inputs = root.value(QStringLiteral("inputs")).toArray();
        inputs.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("Age")}, {QStringLiteral("value"), 250}});
        root.insert(QStringLiteral("inputs"), inputs);
        openCase(writeCase(QStringLiteral("bad.qmcase"), root));
        QVERIFY(waitFor([&] { return noticeText().startsWith(QStringLiteral("Could not open bad.qmcase")); }));
        QCOMPARE(noticeText(), QStringLiteral("Could not open bad.qmcase, input \"Age\": given twice"));
        QCOMPARE(published(QStringLiteral("_breastFibrosis")), model);
        const QVariantMap after = values(model);
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(qmtest::sameValue(after.value(it.key()), it.value()), qPrintable(it.key()));
        QCOMPARE(m_view->title(), QStringLiteral("recorded.qmcase \u2014 Quillometry"));
    }

    // A case file dropped on the window opens as "Open case…" does.
    void droppedCaseOpens()
    {
        auto *mime = new QMimeData;
        mime->setUrls({QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("lql.qmcase")))});
        const QPoint where(m_view->width() / 2, m_view->height() / 2);
        QDragEnterEvent enter(where, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_view, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(where, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_view, &drop);
        QVERIFY(waitFor([&] { return prop(m_root, "title").toString() == QLatin1String("Dose Fractionation"); }));
        settle();
        QCOMPARE(m_view->title(), QStringLiteral("lql.qmcase \u2014 Quillometry"));
        QCOMPARE(published(QStringLiteral("_lql"))->property("Fractions2").toInt(), 12);
        delete mime;
    }

    // "Save case as…" writes the case fields only when "Include case fields" is
    // ticked; the file is then its owner's alone, and the report's dialog starts
    // from them.
    void caseFieldsOnlyWhenTicked()
    {
        const QString plain = m_dir.filePath(QStringLiteral("plain.qmcase"));
        const QString personal = m_dir.filePath(QStringLiteral("personal.qmcase"));
        auto saveAs = [&](const QString &path, bool tick) {
            return answerDialog<QFileDialog>(
                [&] { shortcut(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); },
                [&](QFileDialog *dialog) {
                    auto *include = dialog->findChild<QGroupBox *>(QStringLiteral("includeCaseFields"));
                    QVERIFY(include);
                    dialog->findChild<QLineEdit *>(QStringLiteral("case_patient"))->setText(QStringLiteral("Test 7"));
                    include->setChecked(tick);
                    chooseFile(dialog, path);
                    QMetaObject::invokeMethod(dialog, "accept");
                });
        };
        auto caseOf = [](const QString &path) {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("case")).toObject();
        };
        QVERIFY(saveAs(plain, false));
        QVERIFY(waitFor([&] { return QFile::exists(plain); }));
        QVERIFY(caseOf(plain).isEmpty());
        QVERIFY(saveAs(personal, true));
        QVERIFY(waitFor([&] { return QFile::exists(personal); }));
        QCOMPARE(caseOf(personal).value(QStringLiteral("patient")).toString(), QStringLiteral("Test 7"));
        QCOMPARE(QFile::permissions(personal) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(m_view->title(), QStringLiteral("personal.qmcase \u2014 Quillometry"));

        QString offered;
        QVERIFY(answerDialog<QFileDialog>([&] { shortcut(Qt::Key_E); },
                                          [&](QFileDialog *dialog) {
                                              offered = dialog->findChild<QLineEdit *>(QStringLiteral("case_patient"))->text();
                                              QMetaObject::invokeMethod(dialog, "reject");
                                          }));
        QCOMPARE(offered, QStringLiteral("Test 7"));
    }

    // Reset (Ctrl+R), a page's link to another calculator and going back to the
    // list (Ctrl+F) take the inputs away too, so with unsaved changes they ask
    // first. Cancel keeps the object and its inputs, carries nothing into the
    // linked calculator and leaves nothing to open later; Save writes the case
    // before the reset.
    void resetAndLinksAsk()
    {
        if (!prop(m_root, "isStackEmpty").toBool()) {
            shortcut(Qt::Key_W);
            QVERIFY(waitFor([&] { return prop(m_root, "isStackEmpty").toBool(); }));
        }
        openCalculator(QStringLiteral("Dose Fractionation"), QStringLiteral("Linear-Quadratic-Linear (LQ-L)"));
        settle();
        QObject *lql = published(QStringLiteral("_lql"));
        QVERIFY(lql->property("Fractions").toInt() != 17);
        lql->setProperty("Fractions", 17);
        QVERIFY(prop(cases(), "modified").toBool());

        cases()->setProperty("scriptedAnswer", QStringLiteral("cancel"));
        shortcut(Qt::Key_R);
        QTest::qWait(300);
        QCOMPARE(published(QStringLiteral("_lql")), lql);
        QCOMPARE(lql->property("Fractions").toInt(), 17);
        QVERIFY(prop(cases(), "modified").toBool());

        QObject *reirradiation = published(QStringLiteral("_reirradiation"));
        const QVariantMap carried = values(reirradiation);
        QQuickItem *link = item(QStringLiteral("sumWithEarlierCourse"), page());
        QVERIFY(link);
        QVERIFY(QMetaObject::invokeMethod(link, "triggered"));
        QTest::qWait(400);
        QCOMPARE(prop(m_root, "title").toString(), QStringLiteral("Dose Fractionation"));
        QCOMPARE(prop(m_root, "linkedCalculator").toString(), QString());
        const QVariantMap after = values(reirradiation);
        for (auto it = carried.cbegin(); it != carried.cend(); ++it)
            QVERIFY2(qmtest::sameValue(after.value(it.key()), it.value()), qPrintable(it.key()));

        shortcut(Qt::Key_F);
        QTest::qWait(300);
        QVERIFY(!prop(m_root, "isStackEmpty").toBool());
        QVERIFY(!prop(m_root, "searchActive").toBool());

        const QString path = m_dir.filePath(QStringLiteral("beforereset.qmcase"));
        cases()->setProperty("scriptedPath", path);
        cases()->setProperty("scriptedAnswer", QStringLiteral("save"));
        QPointer<QObject> old(lql);
        shortcut(Qt::Key_R);
        QVERIFY(waitFor([&] { return published(QStringLiteral("_lql")) != old.data(); }));
        settle();
        QVERIFY(published(QStringLiteral("_lql"))->property("Fractions").toInt() != 17);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        bool found = false;
        for (const QJsonValue input : QJsonDocument::fromJson(saved.readAll()).object().value(QStringLiteral("inputs")).toArray())
            found |= input.toObject().value(QStringLiteral("name")).toString() == QLatin1String("Fractions")
                     && input.toObject().value(QStringLiteral("value")).toInt() == 17;
        QVERIFY(found);
        QCOMPARE(m_view->title(), QStringLiteral("Quillometry"));
    }

    // Every recorded figure the inputs no longer give is listed, with both
    // values, in a dialog whose list can be scrolled and copied: the notice
    // names the first six only.
    void everyDifferingFigureListed()
    {
        QJsonObject root = savedCase(QStringLiteral("lql.qmcase"));
        QVERIFY(!root.isEmpty());
        // More figures than the notice names.
        const QStringList figures = alterRecordedFigures(root, 9);
        QCOMPARE(figures.size(), 9);
        const QString path = writeCase(QStringLiteral("lqlrecorded.qmcase"), root);
        cases()->setProperty("scriptedPath", path);
        // The dialog itself: the questions are not scripted while it shows.
        cases()->setProperty("scriptedAnswer", QString());
        QString listed;
        QString copied;
        QTimer poll;
        poll.setInterval(50);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || dialog->objectName() != QLatin1String("caseDifferences") || !dialog->windowHandle()
                || !dialog->windowHandle()->isExposed())
                return;
            poll.stop();
            auto *list = dialog->findChild<QPlainTextEdit *>(QStringLiteral("differenceList"));
            listed = list ? list->toPlainText() : QStringLiteral("(no list)");
            shoot(QStringLiteral("case-differences"));
            if (auto *copy = dialog->findChild<QPushButton *>(QStringLiteral("copyDifferences")))
                copy->click();
            copied = QGuiApplication::clipboard()->text();
            dialog->reject();
        });
        poll.start();
        shortcut(Qt::Key_O);
        QVERIFY(waitFor([&] { return !listed.isEmpty(); }));
        cases()->setProperty("scriptedAnswer", QStringLiteral("discard"));
        QVERIFY(noticeText().startsWith(QStringLiteral("Opened lqlrecorded.qmcase")));
        QVERIFY2(noticeText().contains(QStringLiteral("Recomputed figures differ from the saved ones: %1: saved 0.125, now ")
                                           .arg(figures.first())),
                 qPrintable(noticeText()));
        QVERIFY2(noticeText().contains(QStringLiteral("and 3 more")), qPrintable(noticeText()));
        const QStringList lines = listed.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), figures.size());
        for (const QString &figure : figures)
            QVERIFY2(lines.filter(QRegularExpression(QStringLiteral("^%1: saved 0.125, now \\S+$")
                                                         .arg(QRegularExpression::escape(figure))))
                             .size()
                         == 1,
                     qPrintable(figure + QLatin1Char('\n') + listed));
        QCOMPARE(copied, listed + QLatin1Char('\n'));
        QCOMPARE(m_view->title(), QStringLiteral("lqlrecorded.qmcase \u2014 Quillometry"));
    }
};

QM_WINDOW_TEST_MAIN(CaseWindowTest)

#include "tst_casewindow.moc"
