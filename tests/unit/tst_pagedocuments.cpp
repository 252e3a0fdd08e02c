// SPDX-License-Identifier: GPL-3.0-or-later
// The pages only show and write inputs: every clinical figure, every decision
// that writes more than the one property of a control, and every input's range
// belong to the model, so quillometry-calc (which has no pages) shows what the
// window shows. This reads each page document and fails on a write to a model
// outside the bound controls and model routines, on arithmetic with a model's
// number, and on a range literal for a model's property.

#include "models/catalogue/registry.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

QString withoutComments(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    text.remove(QRegularExpression(QStringLiteral("(^|[^:\"'])//[^\\n]*"), QRegularExpression::MultilineOption));
    return text;
}

// The published models by context name.
QHash<QString, const QMetaObject *> models()
{
    QHash<QString, const QMetaObject *> byName;
    for (const qm::Registered &entry : qm::registry())
        byName.insert(QString::fromLatin1(entry.contextName), entry.metaObject);
    return byName;
}

bool isNumber(const QMetaObject *meta, const QString &name)
{
    const int index = meta->indexOfProperty(name.toLatin1().constData());
    if (index < 0)
        return false;
    const int type = meta->property(index).userType();
    return type == QMetaType::Int || type == QMetaType::Float || type == QMetaType::Double;
}

struct Document
{
    QString name; // under qml/
    QString text; // without comments
};

// The page documents and the shared components and scripts they are built from.
QList<Document> pages()
{
    QList<Document> documents;
    const QString root = QStringLiteral(QM_SOURCE_DIR "/qml/");
    QDirIterator it(root, {QStringLiteral("*.qml"), QStringLiteral("*.js")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            documents << Document{file.fileName().mid(root.size()), withoutComments(QString::fromUtf8(file.readAll()))};
    }
    return documents;
}

// The writes to a published model in a document, "_name.Property" or
// "_name[expression]": by dotted name or by a computed one.
QStringList modelWrites(const QHash<QString, const QMetaObject *> &known, const QString &text)
{
    static const QRegularExpression dotted(QStringLiteral("\\b(_[a-z]\\w*)\\.([A-Z]\\w*)\\s*=(?!=)"));
    static const QRegularExpression bracket(QStringLiteral("\\b(_[a-z]\\w*)\\s*\\[([^\\]\\n]+)\\]\\s*=(?!=)"));
    QStringList found;
    for (const QRegularExpression *pattern : {&dotted, &bracket})
        for (auto it = pattern->globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (known.contains(m.captured(1)))
                found << m.captured(0).simplified();
        }
    return found;
}

} // namespace

class TestPageDocuments : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(pages().size() > 20, "the page documents are not where the test looks"); }

    void writesGoThroughControlsAndRoutines()
    {
        const QHash<QString, const QMetaObject *> known = models();
        QStringList found;
        for (const Document &document : pages())
            for (const QString &write : modelWrites(known, document.text))
                found << document.name + QStringLiteral(": ") + write;
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("model writes outside the bound controls and routines: ")
                                             + found.join(QStringLiteral("; "))));
    }

    void noArithmeticOnModelNumbers()
    {
        const QHash<QString, const QMetaObject *> known = models();
        // A model's number with an arithmetic operator on either side.
        // A "+" next to a text literal joins a caption, not numbers.
        const QRegularExpression after(
            QStringLiteral("\\b(_[a-z]\\w*)\\.([A-Z]\\w*)\\s*([-*/%](?![=+-])|\\+(?![=+-]|\\s*[\"']))"));
        const QRegularExpression before(QStringLiteral(
            "(?<![=<>!+*/%\"'-])(?<![\"']\\s)([-*/%]|\\+)\\s*(_[a-z]\\w*)\\.([A-Z]\\w*)\\b"));
        QStringList found;
        for (const Document &document : pages()) {
            for (const QRegularExpression *pattern : {&after, &before}) {
                const int object = pattern == &after ? 1 : 2;
                for (auto it = pattern->globalMatch(document.text); it.hasNext();) {
                    const QRegularExpressionMatch m = it.next();
                    const QMetaObject *meta = known.value(m.captured(object));
                    if (meta && isNumber(meta, m.captured(object + 1)))
                        found << document.name + QStringLiteral(": ") + m.captured(0).simplified();
                }
            }
        }
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("figures computed in a page: ")
                                             + found.join(QStringLiteral("; "))));
    }

    void noRangeLiterals()
    {
        const QRegularExpression literal(QStringLiteral("\\b(min|max|minimum|maximum)\\s*:\\s*-?[0-9.]+\\s*($|;|\\})"),
                                         QRegularExpression::MultilineOption);
        QStringList found;
        for (const Document &document : pages())
            for (auto it = literal.globalMatch(document.text); it.hasNext() && document.name.startsWith(QLatin1String("pages/"));)
                found << document.name + QStringLiteral(": ") + it.next().captured(0).simplified();
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("range literals in pages: ") + found.join(QStringLiteral("; "))));
    }

    // The test finds what it looks for: a page that computed a figure or wrote
    // a model would be caught.
    void patternsCatchTheFaultsTheyNameOf()
    {
        const QHash<QString, const QMetaObject *> known = models();
        const QString page = withoutComments(QStringLiteral(
            "LabelBox { number: _lql.DosePerFraction * _lql.Fractions }\n"
            "function f() { _lql.End = 150 } // _lql.Start = 1\n"
            "function g(day) { _lql[day + suffix] = false; _lql [\"DaysToggled\"] = 4; x = _lql[day] === true }\n"));
        QCOMPARE(modelWrites(known, page),
                 (QStringList{QStringLiteral("_lql.End ="), QStringLiteral("_lql[day + suffix] ="),
                              QStringLiteral("_lql [\"DaysToggled\"] =")}));
        QVERIFY(!page.contains(QStringLiteral("_lql.Start")));
        QVERIFY(isNumber(known.value(QStringLiteral("_lql")), QStringLiteral("DosePerFraction")));
        QVERIFY(!isNumber(known.value(QStringLiteral("_lql")), QStringLiteral("Normal")));
    }
};

QTEST_GUILESS_MAIN(TestPageDocuments)
#include "tst_pagedocuments.moc"
