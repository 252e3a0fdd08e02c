// SPDX-License-Identifier: GPL-3.0-or-later
// Text from files, users and tables in the real window: structure names of a
// DVH file, a refused file's quoted cell, a structure asked for by name, the
// label and the refusal notes of population tables of the user's own. Each
// holds an image tag that points at a listener of this test and a bold tag:
// every item that shows it must show it as it is (plain text, or escaped inside
// the program's styled text), no request may reach the listener, and the
// report must carry it escaped. A listener that answers a tag of the test's
// own proves it would have seen a request. A named pipe named like a table's
// label sits in the start-up folder too: the window must start all the same.

#include "tests/gui/windowtest.h"

#include <QQmlContext>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace windowtest;

namespace {

// A 1 x 1 PNG, so that a fetched image loads without a warning of its own.
const QByteArray kPixel = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==");

QByteArray siteTable()
{
    QByteArray text = "age,SOLID,STOMACH,COLON,LIVER,LUNG,BREAST,PROSTATE,UTERUS,OVARY,BLADDER,OTHER,THYROID,"
                      "LEUKEMIA\n";
    for (int age = 0; age <= 100; ++age)
        text += QByteArray::number(age) + ",5,1,1,1,1,0,1,0,0,1,1,1,1\n";
    return text;
}

bool write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

class OutsideTextTest : public QObject, public CalculatorWindow
{
    Q_OBJECT

    QTcpServer m_server;
    QStringList m_requested; // the paths asked for
    QTemporaryDir m_dir;
    QByteArray m_dataHome;

    // `<img src='http://127.0.0.1:PORT/NAME.png'><b>NAME</b>`
    QString hostile(const QString &name) const
    {
        return QStringLiteral("<img src='http://127.0.0.1:%1/%2.png'><b>%2</b>").arg(m_server.serverPort()).arg(name);
    }

    void serve()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                const QByteArray request = socket->readAll();
                const QList<QByteArray> words = request.split(' ');
                m_requested << QString::fromLatin1(words.value(1));
                socket->write("HTTP/1.0 200 OK\r\nContent-Type: image/png\r\nContent-Length: "
                              + QByteArray::number(kPixel.size()) + "\r\n\r\n" + kPixel);
                socket->disconnectFromHost();
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    // Every item of the window whose text holds a test tag, by where it is.
    QStringList misshown(QQuickItem *under, int *seen)
    {
        QStringList wrong;
        const QVariant text = under->property("text");
        const QVariant format = under->property("textFormat");
        if (text.userType() == QMetaType::QString && format.isValid()) {
            const QString shown = text.toString();
            if (shown.contains(QStringLiteral("127.0.0.1:")) && under->isVisible()) {
                ++*seen;
                const bool plain = format.toInt() == 0; // Text.PlainText
                // Plain text shows the tag as typed; styled text only its escaped form.
                if (!(plain || !shown.contains(QLatin1Char('<') + QStringLiteral("img"))))
                    wrong << under->objectName() + QStringLiteral(" [") + QString::number(format.toInt())
                                 + QStringLiteral("]: ") + shown;
            }
        }
        for (QQuickItem *child : under->childItems())
            wrong += misshown(child, seen);
        return wrong;
    }

    // Checks the whole window; returns how many items show a test tag.
    int checkWindow(const char *where)
    {
        int seen = 0;
        const QStringList wrong = misshown(m_view->contentItem(), &seen);
        if (!wrong.isEmpty())
            qWarning("%s: %s", where, qPrintable(wrong.join(QStringLiteral("\n"))));
        return wrong.isEmpty() ? seen : -1;
    }

    // Every text of the report made from the open calculator: a test tag only
    // escaped (the report reads styled text).
    QStringList rawInReport(const QVariant &value)
    {
        QStringList raw;
        if (value.userType() == QMetaType::QString) {
            if (value.toString().contains(QStringLiteral("<img")))
                raw << value.toString();
        } else if (value.canConvert<QVariantMap>() && value.userType() != QMetaType::QString) {
            const QVariantMap map = value.toMap();
            for (auto it = map.cbegin(); it != map.cend(); ++it)
                if (it.key() != QLatin1String("case") && it.key() != QLatin1String("item"))
                    raw += rawInReport(it.value());
        }
        if (value.userType() == QMetaType::QVariantList)
            for (const QVariant &item : value.toList())
                raw += rawInReport(item);
        return raw;
    }

    QVariantMap report()
    {
        QVariant content;
        QMetaObject::invokeMethod(m_root, "reportContent", Q_RETURN_ARG(QVariant, content), Q_ARG(QVariant, QVariant()));
        return content.toMap();
    }

    QObject *dvh() { return qvariant_cast<QObject *>(m_view->rootContext()->contextProperty(QStringLiteral("_dvh"))); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        connect(&m_server, &QTcpServer::newConnection, this, &OutsideTextTest::serve);

        // The user's population folder, as start-up reads it.
        m_dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toLocal8Bit());
        const QString folder =
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/population");
        QVERIFY(QDir().mkpath(folder));
        const QDir population(folder);
        QVERIFY(write(population.filePath(QStringLiteral("usa_mortality_male.csv")), siteTable()));
        QVERIFY(write(population.filePath(QStringLiteral("usa_mortality_male.label")), hostile("label").toUtf8()));
        QVERIFY(write(population.filePath(QStringLiteral("usa_mortality_female.csv")), siteTable()));
        const QString pipe = population.filePath(QStringLiteral("usa_mortality_female.label"));
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        // A refused table whose header the note quotes.
        QVERIFY(write(population.filePath(QStringLiteral("usa_incidence_female.csv")),
                      QStringLiteral("<img src='http://127.0.0.1:%1/n'>\n").arg(m_server.serverPort()).toUtf8()));

        // Start-up must not wait for a writer on the pipe: were it stuck, the
        // watchdog opens the pipe after 20 s and the test fails.
        std::mutex mutex;
        std::condition_variable done;
        bool started = false;
        bool stuck = false;
        std::thread watchdog([&] {
            std::unique_lock<std::mutex> lock(mutex);
            if (done.wait_for(lock, std::chrono::seconds(20), [&] { return started; }))
                return;
            stuck = true;
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        });
        startWindow();
        {
            std::lock_guard<std::mutex> lock(mutex);
            started = true;
        }
        done.notify_one();
        watchdog.join();
        QVERIFY2(!stuck, "start-up blocked on a named pipe named like a label");
    }

    void cleanup()
    {
        const QStringList messages = MessageLog::take();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase()
    {
        m_session.reset();
        qputenv("XDG_DATA_HOME", m_dataHome);
    }

    // The target population page names the user's tables by their labels and
    // lists the refused one.
    void populationLabelsAndNotes()
    {
        openFromList("text", QStringLiteral("Radiation-Induced Cancer"));
        QObject *beir = qvariant_cast<QObject *>(m_view->rootContext()->contextProperty(QStringLiteral("_beir")));
        QVERIFY(beir->setProperty("Country", 0)); // the United States, whose tables were replaced
        showTab(2);
        QQuickItem *notes = item(QStringLiteral("populationNotes"), page());
        QVERIFY(notes && notes->isVisible());
        QVERIFY2(prop(notes, "text").toString().contains(QStringLiteral("usa_mortality_female.label: is a named pipe")),
                 qPrintable(prop(notes, "text").toString()));
        QVERIFY(prop(page(), "mortalitySource").toString().contains(hostile("label")));
        // Each of the five charts' titles.
        for (int chart = 0; chart < 5; ++chart) {
            QVERIFY(item(QStringLiteral("beirTargetChart"), page())->setProperty("currentIndex", chart));
            QVERIFY(checkWindow("target page") >= (chart == 1 || chart == 2 ? 2 : 1));
        }
        shoot(QStringLiteral("outside-text-population"));
        QCOMPARE(rawInReport(report()), QStringList());
    }

    // A refused DVH file quotes its structure's name; a read one names it in
    // the tiles, the legend, the structure list and the results; a structure
    // asked for by a name the file does not hold is named in the note.
    void dvhStructureNames()
    {
        openFromList("text", QStringLiteral("DVH Evaluation"));
        const QString name = hostile(QStringLiteral("Cord"));
        const QString quoted = QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\""))
                               + QLatin1Char('"');
        const QString refused = m_dir.filePath(QStringLiteral("refused.csv"));
        QVERIFY(write(refused, (QStringLiteral("structure,dose_gy,volume_percent\n") + quoted + QStringLiteral(",0,100\n")
                                + quoted + QStringLiteral(",20,50\n") + quoted + QStringLiteral(",30,60\n"))
                                   .toUtf8()));
        QVERIFY(QMetaObject::invokeMethod(dvh(), "openFile", Q_ARG(QString, refused)));
        QVERIFY(waitFor([&] { return dvh()->property("FileError").toString().contains(name); }));
        QVERIFY(checkWindow("refused file") >= 1);
        QCOMPARE(rawInReport(report()), QStringList());

        const QString read = m_dir.filePath(QStringLiteral("read.csv"));
        QVERIFY(write(read, (QStringLiteral("structure,dose_gy,volume_percent\n") + quoted + QStringLiteral(",0,100\n")
                             + quoted + QStringLiteral(",20,60\n") + quoted + QStringLiteral(",45,0\n"))
                                .toUtf8()));
        QVERIFY(QMetaObject::invokeMethod(dvh(), "openFile", Q_ARG(QString, read)));
        QVERIFY(waitFor([&] { return dvh()->property("StructureName").toString() == name; }));
        QVERIFY(QMetaObject::invokeMethod(dvh(), "setEvaluated", Q_ARG(QString, name), Q_ARG(bool, true)));
        for (int tab = 0; tab < 4; ++tab) {
            showTab(tab);
            // The tile caption, the legend and the page's own items.
            QVERIFY(checkWindow("read file") >= 2);
        }
        QVERIFY(prop(item(QStringLiteral("tileCaption0")), "text").toString().contains(QStringLiteral("&lt;b&gt;Cord")));
        shoot(QStringLiteral("outside-text-dvh"));
        QCOMPARE(rawInReport(report()), QStringList());

        showTab(1);
        QVERIFY(dvh()->setProperty("Structure", hostile(QStringLiteral("Missing"))));
        QVERIFY(waitFor([&] { return !dvh()->property("StructureNote").toString().isEmpty(); }));
        QVERIFY(checkWindow("structure note") >= 2);
        QCOMPARE(rawInReport(report()), QStringList());
    }

    // The organ's and the tumour's names are free text a case file (or the
    // tool) may set: every page, the chart's legend and axes and the report
    // show them as typed.
    void lqlTissueNames()
    {
        openCalculator(QStringLiteral("Dose Fractionation"), QStringLiteral("Linear-Quadratic-Linear (LQ-L)"));
        QObject *lql = qvariant_cast<QObject *>(m_view->rootContext()->contextProperty(QStringLiteral("_lql")));
        QVERIFY(lql->setProperty("Normal", hostile(QStringLiteral("Cord"))));
        QVERIFY(lql->setProperty("Tumor", hostile(QStringLiteral("Glioma"))));
        // Both charts whose legend names them: the equieffective doses and the tolerance doses.
        for (const int dependent : {1, 3}) {
            QVERIFY(lql->setProperty("DepCombo", dependent));
            for (int tab = 0; findItem(m_root, QStringLiteral("tab%1").arg(tab)); ++tab) {
                showTab(tab);
                QVERIFY2(checkWindow("LQ-L page") >= 1, qPrintable(QStringLiteral("tab %1").arg(tab)));
            }
            QCOMPARE(rawInReport(report()), QStringList());
        }
        shoot(QStringLiteral("outside-text-lql"));
    }

    // Last: a tag of the test's own, styled, reaches the listener (so it would
    // have seen the others), and nothing else ever did.
    void noRequestReachedTheListener()
    {
        QQmlComponent component(m_view->engine());
        component.setData(QStringLiteral("import QtQuick 2.6\nText { textFormat: Text.StyledText; text: \"<img src='"
                                         "http://127.0.0.1:%1/control.png'>\" }")
                              .arg(m_server.serverPort())
                              .toUtf8(),
                          QUrl());
        std::unique_ptr<QObject> control(component.create());
        QVERIFY2(control, qPrintable(component.errorString()));
        qobject_cast<QQuickItem *>(control.get())->setParentItem(m_view->contentItem());
        QTRY_VERIFY_WITH_TIMEOUT(m_requested.contains(QStringLiteral("/control.png")), 10000);
        QCOMPARE(m_requested, QStringList{QStringLiteral("/control.png")});
    }
};

QM_WINDOW_TEST_MAIN(OutsideTextTest)

#include "tst_outsidetext.moc"
