// SPDX-License-Identifier: GPL-3.0-or-later
// Reference cases computed apart from the code, kept as data beside the tests
// (tests/golden/<object>.csv, one file per calculator): each row gives the
// writes of a request, a result, the figure by hand from the published formula
// and coefficients (or a paper's worked example), the tolerance and where the
// figure comes from. The tool runs each request as a user would; a wrong
// coefficient, table entry or formula in a model moves a figure off its row.
// declared.csv holds the input ranges as their sources give them, checked
// against each model's declarations. beir.csv is written by beir_reference.py
// from the BEIR VII models and beir_parameters.csv, the published parameter
// sets, which are also checked as the tool loads them for each site.

#include "cli/calc.h"
#include "core/declared.h"
#include "models/nomograms/vizothyroid.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

const QString kGolden = QStringLiteral(QM_SOURCE_DIR "/tests/golden");

// The fields of one CSV line: commas outside double quotes separate them, a
// doubled quote inside quotes is a quote.
QStringList fields(const QString &line)
{
    QStringList out;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"'))
                field += c, ++i;
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                field += c;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            out << field;
            field.clear();
        } else {
            field += c;
        }
    }
    out << field;
    return out;
}

// The rows of a data file under its header, each as header name -> field.
QList<QHash<QString, QString>> rows(const QString &path)
{
    QList<QHash<QString, QString>> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    const QStringList header = fields(QString::fromUtf8(file.readLine()).trimmed());
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList values = fields(line);
        QHash<QString, QString> row;
        for (int i = 0; i < header.size(); ++i)
            row.insert(header.at(i), values.value(i));
        out << row;
    }
    return out;
}

QStringList cases()
{
    QStringList files = QDir(kGolden).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    files.removeAll(QStringLiteral("declared.csv"));
    files.removeAll(QStringLiteral("coefficients.csv"));
    files.removeAll(QStringLiteral("baseline_tables.csv"));
    files.removeAll(QStringLiteral("normal_library.csv"));
    files.removeAll(QStringLiteral("tumour_library.csv"));
    files.removeAll(QStringLiteral("beir_parameters.csv"));
    files.removeAll(QStringLiteral("beir_methods.csv"));
    return files;
}

// The tool object a file's cases are for: the file is named after the object,
// or, for the thyroid nomogram, after its model's source (models/nomograms/
// vizothyroid.cpp). Empty for neither.
QString objectOf(const QString &file)
{
    QString base = QFileInfo(file).completeBaseName();
    if (base == QLatin1String("vizoThyroid"))
        base = QString::fromLatin1(VizoSpecMortThyroid::staticMetaObject.className());
    for (const CalcObject &candidate : calcObjects())
        if (base.compare(QLatin1String(candidate.name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(candidate.name);
    return QString();
}

} // namespace

class TestGolden : public QObject
{
    Q_OBJECT

private slots:
    void everyCalculatorHasReferenceCases()
    {
        QVERIFY2(!cases().isEmpty(), qPrintable(kGolden));
        for (const QString &file : cases()) {
            QVERIFY2(!objectOf(file).isEmpty(), qPrintable(file + QStringLiteral(" names no object of the tool")));
            for (const auto &row : rows(kGolden + QLatin1Char('/') + file))
                QVERIFY2(!row.value(QStringLiteral("source")).trimmed().isEmpty(),
                         qPrintable(file + QStringLiteral(": a row without its source")));
        }
    }

    void referenceCases_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("writes");
        QTest::addColumn<QString>("result");
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("tolerance");
        QTest::addColumn<QString>("source");
        for (const QString &file : cases()) {
            const QString object = objectOf(file);
            int line = 1;
            for (const auto &row : rows(kGolden + QLatin1Char('/') + file)) {
                ++line;
                QTest::addRow("%s:%d %s %s", qPrintable(object), line, qPrintable(row.value(QStringLiteral("result"))),
                              qPrintable(row.value(QStringLiteral("writes"))))
                    << object << row.value(QStringLiteral("writes")) << row.value(QStringLiteral("result"))
                    << row.value(QStringLiteral("expected")).toDouble() << row.value(QStringLiteral("tolerance")).toDouble()
                    << row.value(QStringLiteral("source"));
            }
        }
    }

    void referenceCases()
    {
        QFETCH(QString, object);
        QFETCH(QString, writes);
        QFETCH(QString, result);
        QFETCH(double, expected);
        QFETCH(double, tolerance);
        QFETCH(QString, source);
        QStringList args{object};
        args << writes.split(QLatin1Char(' '), Qt::SkipEmptyParts) << QStringLiteral("--get") << result;
        QByteArray out;
        QByteArray err;
        QCOMPARE(runCalc(calcObjects(), args, &out, &err), 0);
        const QJsonValue value = QJsonDocument::fromJson(out).object().value(result);
        QVERIFY2(value.isDouble(), out.constData());
        const double got = value.toDouble();
        QVERIFY2(std::fabs(got - expected) <= tolerance,
                 qPrintable(QStringLiteral("%1 is %2, the reference %3 (within %4; %5)")
                                .arg(result).arg(got, 0, 'g', 10).arg(expected, 0, 'g', 10).arg(tolerance).arg(source)));
    }

    // The BEIR VII parameter sets as published, against what choosing the site
    // loads (the page's routine, through the tool). A bound the source leaves
    // without an interval holds the point value; a lower limit published as
    // below zero is held as 0. Solid is also checked as the object starts.
    void beirParametersFollowBeirVii_data()
    {
        QTest::addColumn<QString>("writes");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("high");
        const auto published = rows(kGolden + QStringLiteral("/beir_parameters.csv"));
        QVERIFY(!published.isEmpty());
        for (const auto &row : published) {
            QVERIFY2(!row.value(QStringLiteral("source")).trimmed().isEmpty(), "a parameter without its source");
            const QString site = row.value(QStringLiteral("site"));
            QString parameter = row.value(QStringLiteral("parameter"));
            parameter[0] = parameter.at(0).toUpper();
            QStringList writes;
            // From another site, so that the site's own row is loaded.
            const QString other = site == QLatin1String("Leukemia") ? QStringLiteral("Solid") : QStringLiteral("Leukemia");
            writes << QStringLiteral("Site=%1 Site=%2").arg(other, site);
            if (site == QLatin1String("Solid"))
                writes << QString();
            for (const QString &w : writes)
                QTest::addRow("%s.%s%s", qPrintable(site), qPrintable(parameter), w.isEmpty() ? " at start" : "")
                    << w << parameter << row.value(QStringLiteral("low")) << row.value(QStringLiteral("point"))
                    << row.value(QStringLiteral("high"));
        }
    }

    void beirParametersFollowBeirVii()
    {
        QFETCH(QString, writes);
        QFETCH(QString, property);
        QFETCH(QString, low);
        QFETCH(QString, point);
        QFETCH(QString, high);
        const bool scalar = low == QLatin1String("n/a") && high == QLatin1String("n/a")
                            && (property == QLatin1String("W") || property == QLatin1String("Latency"));
        const QStringList names = scalar ? QStringList{property}
                                         : QStringList{property + "Low", property + "Point", property + "High"};
        const QStringList published = scalar ? QStringList{point} : QStringList{low, point, high};
        QStringList args{QStringLiteral("beir")};
        args << writes.split(QLatin1Char(' '), Qt::SkipEmptyParts) << QStringLiteral("--get") << names.join(',');
        QByteArray out;
        QByteArray err;
        QCOMPARE(runCalc(calcObjects(), args, &out, &err), 0);
        const QJsonObject json = QJsonDocument::fromJson(out).object();
        for (int i = 0; i < names.size(); ++i) {
            const QString figure = published.at(i);
            const double expected = figure == QLatin1String("n/a") ? point.toDouble()
                                    : figure == QLatin1String("<0") ? 0.0
                                                                    : figure.toDouble();
            QVERIFY2(json.value(names.at(i)).isDouble(), out.constData());
            // The model holds single-precision figures of at most three digits.
            const double held = json.value(names.at(i)).toDouble();
            QVERIFY2(std::fabs(held - expected) <= 1e-6 * std::max(1.0, std::fabs(expected)),
                     qPrintable(QStringLiteral("%1 is %2, published %3").arg(names.at(i)).arg(held).arg(figure)));
        }
    }

    // Each input range as its source gives it, against the model's declaration
    // (the one the window's fields and the tool read).
    void declaredRangesFollowTheirSources_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("property");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        const auto declared = rows(kGolden + QStringLiteral("/declared.csv"));
        QVERIFY(!declared.isEmpty());
        for (const auto &row : declared) {
            QVERIFY2(!row.value(QStringLiteral("source")).trimmed().isEmpty(), "a range without its source");
            QTest::addRow("%s.%s", qPrintable(row.value(QStringLiteral("object"))),
                          qPrintable(row.value(QStringLiteral("property"))))
                << row.value(QStringLiteral("object")) << row.value(QStringLiteral("property"))
                << row.value(QStringLiteral("min")).toDouble() << row.value(QStringLiteral("max")).toDouble();
        }
    }

    void declaredRangesFollowTheirSources()
    {
        QFETCH(QString, object);
        QFETCH(QString, property);
        QFETCH(double, min);
        QFETCH(double, max);
        const QMetaObject *meta = nullptr;
        for (const CalcObject &candidate : calcObjects())
            if (object == QLatin1String(candidate.name))
                meta = candidate.metaObject;
        QVERIFY(meta);
        const qm::Input *input = qm::declared(meta, property.toLatin1().constData());
        QVERIFY2(input, "not declared");
        QCOMPARE(input->min, min);
        QCOMPARE(input->max, max);
    }
};

QTEST_GUILESS_MAIN(TestGolden)
#include "tst_golden.moc"
