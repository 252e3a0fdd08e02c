// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

// The resource bundle carries only what something loads: each bundled font,
// image, script and document is named by the program's code or by another
// document. A file nothing names is weight in every start and every build.
class TestBundle : public QObject
{
    Q_OBJECT

    struct Source
    {
        QString path;
        QString text;
    };
    QList<Source> m_sources;
    QStringList m_bundled;

    // Whether a source other than the file itself matches `pattern`.
    bool named(const QString &file, const QRegularExpression &pattern) const
    {
        for (const Source &source : m_sources)
            if (!source.path.endsWith(QLatin1Char('/') + file) && pattern.match(source.text).hasMatch())
                return true;
        return false;
    }

    // `name` inside a string literal: a path, an icon or a picture named by its stem.
    static QRegularExpression inString(const QString &name)
    {
        return QRegularExpression(QStringLiteral("\"[^\"\\n]*(?<![\\w-])%1(?![\\w-])[^\"\\n]*\"")
                                      .arg(QRegularExpression::escape(name)));
    }

private slots:
    void initTestCase()
    {
        // The bundle's own list (the resource file the build compiles in).
        QFile list(QStringLiteral(QM_RESOURCE_LIST));
        QVERIFY2(list.open(QIODevice::ReadOnly), QM_RESOURCE_LIST);
        const QRegularExpression alias(QStringLiteral("<file alias=\"([^\"]+)\">"));
        for (auto it = alias.globalMatch(QString::fromUtf8(list.readAll())); it.hasNext();)
            m_bundled << it.next().captured(1);
        QVERIFY(m_bundled.contains(QStringLiteral("main.qml")));

        // What may name a file: the documents and scripts, and the code of every layer.
        const QString root = QStringLiteral(QM_SOURCE_DIR);
        for (const char *dir : {"qml", "app", "models", "core", "cli"}) {
            QDirIterator it(root + QLatin1Char('/') + QLatin1String(dir),
                            {QStringLiteral("*.qml"), QStringLiteral("*.js"), QStringLiteral("*.cpp"),
                             QStringLiteral("*.h")},
                            QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                QVERIFY(file.open(QIODevice::ReadOnly));
                m_sources.append({file.fileName(), QString::fromUtf8(file.readAll())});
            }
        }
    }

    void everyBundledFileIsNamed()
    {
        QStringList unnamed;
        for (const QString &file : qAsConst(m_bundled)) {
            const QFileInfo info(file);
            QString stem = info.completeBaseName();
            const QString suffix = info.suffix();
            bool found = false;
            if (suffix == QLatin1String("qml")) {
                if (file == QLatin1String("main.qml")) {
                    found = named(file, inString(QStringLiteral("qrc:/qml/main.qml")));
                } else {
                    // A type by its name; a calculator's viewer by its page's name, as
                    // Viewer.qml adds "Viewer" and then "Tabs" to it.
                    for (;;) {
                        found = named(file, QRegularExpression(QStringLiteral("\\b%1\\b").arg(stem)));
                        if (found || !(stem.endsWith(QLatin1String("Tabs")) || stem.endsWith(QLatin1String("Viewer"))))
                            break;
                        stem.chop(stem.endsWith(QLatin1String("Tabs")) ? 4 : 6);
                    }
                }
            } else if (suffix == QLatin1String("js") || suffix == QLatin1String("ttf")) {
                // Scripts are imported and fonts loaded by their file name.
                found = named(file, inString(info.fileName()));
            } else {
                // Pictures by their stem ("lql" + ".png"); Qt picks the @2x one itself.
                stem.remove(QRegularExpression(QStringLiteral("@2x$")));
                found = named(file, inString(stem));
            }
            if (!found)
                unnamed << file;
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("named by no code or document: ") + unnamed.join(QStringLiteral(", "))));
    }

    // The check itself tells a named file from one nothing names.
    void theCheckFindsAnUnnamedFile()
    {
        QVERIFY(named(QStringLiteral("fonts/roboto/Roboto-Regular.ttf"), inString(QStringLiteral("Roboto-Regular.ttf"))));
        QVERIFY(!named(QStringLiteral("fonts/roboto/Roboto-Thin.ttf"), inString(QStringLiteral("Roboto-Thin.ttf"))));
        QVERIFY(!named(QStringLiteral("img/no-such-picture.svg"), inString(QStringLiteral("no-such-picture"))));
    }
};

QTEST_GUILESS_MAIN(TestBundle)

#include "tst_bundle.moc"
