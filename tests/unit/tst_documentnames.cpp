// SPDX-License-Identifier: GPL-3.0-or-later
// The names the documents reach a published object by: each "_name.Member"
// and each bound control's propertyName names a property or a method of the
// object's class. A property renamed or removed in a model, which a page
// would otherwise read as undefined without a word, fails here.

#include "models/catalogue/registry.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QtTest>

namespace {

QString withoutComments(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    text.remove(QRegularExpression(QStringLiteral("(^|[^:\"'])//[^\\n]*"), QRegularExpression::MultilineOption));
    return text;
}

bool hasMember(const QMetaObject *meta, const QString &name)
{
    const QByteArray member = name.toLatin1();
    if (meta->indexOfProperty(member.constData()) >= 0)
        return true;
    for (int i = 0; i < meta->methodCount(); ++i)
        if (meta->method(i).name() == member)
            return true;
    return false;
}

// Every unknown name in `text`, as "_object.Member".
QStringList unknownNames(const QHash<QString, const QMetaObject *> &published, const QString &text)
{
    static const QRegularExpression dotted(QStringLiteral("\\b(_[a-z]\\w*)\\.([A-Za-z_]\\w*)"));
    // A bound control names its object and its property in one block, in either order.
    static const QRegularExpression bound(QStringLiteral(
        "\\btarget:\\s*(_[a-z]\\w*)\\b[^{}]*?\\bpropertyName:\\s*\"(\\w+)\""
        "|\\bpropertyName:\\s*\"(\\w+)\"[^{}]*?\\btarget:\\s*(_[a-z]\\w*)\\b"));
    QStringList unknown;
    const auto check = [&](const QString &object, const QString &member) {
        const QMetaObject *meta = published.value(object);
        if (meta && !hasMember(meta, member))
            unknown << object + QLatin1Char('.') + member;
    };
    for (auto it = dotted.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        check(m.captured(1), m.captured(2));
    }
    for (auto it = bound.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength(1) > 0)
            check(m.captured(1), m.captured(2));
        else
            check(m.captured(4), m.captured(3));
    }
    return unknown;
}

} // namespace

class TestDocumentNames : public QObject
{
    Q_OBJECT

    QHash<QString, const QMetaObject *> m_published;

private slots:
    void initTestCase()
    {
        for (const qm::Registered &entry : qm::registry())
            m_published.insert(QString::fromLatin1(entry.contextName), entry.metaObject);
        QVERIFY(m_published.contains(QStringLiteral("_lql")));
    }

    void everyNameADocumentUsesExists()
    {
        const QString root = QStringLiteral(QM_SOURCE_DIR "/qml/");
        QDirIterator it(root, {QStringLiteral("*.qml"), QStringLiteral("*.js")}, QDir::Files, QDirIterator::Subdirectories);
        int documents = 0;
        QStringList failures;
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            ++documents;
            for (const QString &name : unknownNames(m_published, withoutComments(QString::fromUtf8(file.readAll()))))
                failures << file.fileName().mid(root.size()) + QStringLiteral(": ") + name;
        }
        QVERIFY2(documents > 20, "the documents are not where the test looks");
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // The patterns find what they are for, in either order and by dotted name.
    void patternsFindUnknownNames()
    {
        const QString text = QStringLiteral(
            "Text { text: _lql.NormBed + _lql.NoSuchResult }\n"
            "BoundSpinBox { target: _lql\n propertyName: \"DosePerFraction\" }\n"
            "BoundSpinBox { propertyName: \"NoSuchInput\"; target: _lql }\n"
            "BoundSpinBox { target: _other; propertyName: \"Anything\" }\n"
            "Item { x: _lql.getTumDoseRecoveredPerDay(1, 2, \"\") }\n");
        QCOMPARE(unknownNames(m_published, text),
                 (QStringList{QStringLiteral("_lql.NoSuchResult"), QStringLiteral("_lql.NoSuchInput")}));
    }
};

QTEST_GUILESS_MAIN(TestDocumentNames)
#include "tst_documentnames.moc"
