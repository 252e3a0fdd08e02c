// SPDX-License-Identifier: GPL-3.0-or-later
// Every declared input of every object the tool offers: a label (or marked as
// worded by its page), a description, a default inside its declared range; and
// `quillometry-calc OBJECT --inputs` lists exactly these declarations.

#include "cli/calc.h"
#include "cli/registry.h"
#include "core/declared.h"
#include "core/defaults.h"
#include "core/property.h"

#include <QBuffer>
#include <QMetaProperty>
#include <QtTest>

#include <cmath>

namespace {

// The property of a declaration, or an invalid one for a name the class lacks.
QMetaProperty propertyOf(const QMetaObject *meta, const char *name)
{
    const int index = meta->indexOfProperty(name);
    return index >= 0 ? meta->property(index) : QMetaProperty();
}

// The tool's answer to a command line: its status and standard output.
QPair<int, QByteArray> runTool(const QStringList &args)
{
    QBuffer in, out, err;
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    const int status = runCalc(calcObjects(), args, CalcStreams{&in, &out, &err, false});
    return {status, status == 0 ? out.data() : err.data()};
}

// A model whose constructor reports a line, as Beir's did about the default
// population; reading its defaults must not print it.
class Noisy : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Value READ Value CONSTANT)

public:
    Noisy() { qm::errorLine("Noisy: made"); }
    int Value() const { return 7; }
};

QStringList &caught()
{
    static QStringList lines;
    return lines;
}

} // namespace

class TestInputs : public QObject
{
    Q_OBJECT

private slots:
    void everyInputIsDescribed_data()
    {
        QTest::addColumn<int>("object");
        QTest::addColumn<QByteArray>("name");
        int inputs = 0;
        for (int i = 0; i < int(calcObjects().size()); ++i)
            for (const qm::Input *input : qm::declaredInputs(calcObjects().at(i).metaObject)) {
                QTest::newRow(QByteArray(calcObjects().at(i).name).append('/').append(input->name).constData())
                    << i << QByteArray(input->name);
                ++inputs;
            }
        QVERIFY2(inputs > 0, "the objects declare inputs");
    }

    void everyInputIsDescribed()
    {
        QFETCH(int, object);
        QFETCH(QByteArray, name);
        const CalcObject &calc = calcObjects().at(object);
        const qm::Input *input = qm::declared(calc.metaObject, name.constData());
        QVERIFY(input);
        const QMetaProperty property = propertyOf(calc.metaObject, input->name);
        QVERIFY2(property.isValid(), "the declaration names a property of the class");
        QVERIFY2(*input->label || input->label == qm::kPageWorded,
                 "a label, or qm::kPageWorded where the page words it");
        QVERIFY2(QString::fromUtf8(input->description).trimmed().size() > 10, "a description");
        QVERIFY2(input->min <= input->max, "a range");

        // A declared result is written by a routine (a DVH structure's tissue
        // parameter); its value before any choice is no default.
        if (qm::isResult(property))
            return;
        const QVariant value = qm::defaultValue(calc.metaObject, input->name);
        QVERIFY2(value.isValid(), "a fresh object's value");
        const std::unique_ptr<QObject> fresh = calc.create();
        const double number = property.userType() == QMetaType::QDate ? double(value.toDate().toJulianDay())
                                                                       : value.toDouble();
        QVERIFY2(std::isfinite(number), "a default that is a number");
        QVERIFY2(number >= input->min && number <= input->max,
                 qPrintable(QStringLiteral("default %1 outside %2..%3")
                                .arg(qm::numberText(number), qm::numberText(input->min), qm::numberText(input->max))));
        // Also inside the bounds that follow other inputs, as a fresh object holds them.
        const QString refused = qm::refusal(*fresh, property, value);
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
        QVERIFY(!qm::defaultText(calc.metaObject, input->name).isEmpty());
    }

    // Every declared list says what it chooses (the field's tooltip), and
    // offers at least one entry with a label.
    void everyListIsDescribed()
    {
        int lists = 0;
        for (const CalcObject &calc : calcObjects()) {
            const std::unique_ptr<QObject> fresh = calc.create();
            for (const qm::Choices &list : qm::declaredChoiceLists(calc.metaObject)) {
                const QString where = QStringLiteral("%1/%2").arg(QLatin1String(calc.name), QLatin1String(list.name));
                QVERIFY2(QString::fromUtf8(list.description).trimmed().size() > 10, qPrintable(where));
                const QStringList offered = qm::offeredLabels(list, *fresh);
                QVERIFY2(!offered.isEmpty(), qPrintable(where));
                for (const QString &label : offered)
                    QVERIFY2(!label.trimmed().isEmpty(), qPrintable(where));
                ++lists;
            }
        }
        QVERIFY(lists > 0);
    }

    void listingIsTheDeclarations_data()
    {
        QTest::addColumn<int>("object");
        for (int i = 0; i < int(calcObjects().size()); ++i)
            QTest::newRow(calcObjects().at(i).name) << i;
    }

    // One line per declaration naming a property, in property order, with the
    // declaration's own label, unit, fixed range and description.
    void listingIsTheDeclarations()
    {
        QFETCH(int, object);
        const CalcObject &calc = calcObjects().at(object);
        const auto [status, out] = runTool({QString::fromLatin1(calc.name), QStringLiteral("--inputs")});
        QCOMPARE(status, 0);
        QStringList lines = QString::fromUtf8(out).split(QLatin1Char('\n'));
        QCOMPARE(lines.takeLast(), QString());
        QStringList expected;
        for (int i = QObject::staticMetaObject.propertyCount(); i < calc.metaObject->propertyCount(); ++i)
            if (qm::declared(calc.metaObject, calc.metaObject->property(i).name()))
                expected << QString::fromLatin1(calc.metaObject->property(i).name());
        QStringList names;
        for (const QString &line : std::as_const(lines)) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            QCOMPARE(fields.size(), 6);
            names << fields.at(0);
            const qm::Input *input = qm::declared(calc.metaObject, fields.at(0).toLatin1().constData());
            QVERIFY(input);
            QCOMPARE(fields.at(1), qm::plainLabel(input->label));
            QCOMPARE(fields.at(2), QString::fromUtf8(input->unit));
            const bool date = propertyOf(calc.metaObject, input->name).userType() == QMetaType::QDate;
            if (!date)
                QVERIFY2(fields.at(3).startsWith(qm::numberText(input->min) + QStringLiteral("..")
                                                 + qm::numberText(input->max)),
                         qPrintable(fields.at(3)));
            QCOMPARE(fields.at(4), qm::defaultText(calc.metaObject, input->name));
            QCOMPARE(fields.at(5), QString::fromUtf8(input->description));
        }
        QCOMPARE(names, expected);
    }

    // The defaults as a person reads them, against the constructors' values.
    void defaultTexts_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("number and unit") << "lql" << QByteArray("DosePerFraction") << "5 Gy/F";
        QTest::newRow("float in its precision") << "lql" << QByteArray("NormSlope") << "0.12";
        QTest::newRow("library row by its label") << "lql" << QByteArray("NormCombo") << "Late-Reacting";
        QTest::newRow("enum by its declared entry") << "lql" << QByteArray("EquieffectiveFrom")
                                                    << "Dose/fraction (d)";
        QTest::newRow("a result a routine writes") << "beir" << QByteArray("DoseMsv") << "15 mSv";
        QTest::newRow("none before a choice") << "dvh" << QByteArray("TD50") << "n/a (none until chosen)";
    }

    void defaultTexts()
    {
        QFETCH(QString, object);
        QFETCH(QByteArray, name);
        QFETCH(QString, text);
        for (const CalcObject &calc : calcObjects())
            if (object == QLatin1String(calc.name)) {
                QCOMPARE(qm::defaultText(calc.metaObject, name.constData()), text);
                return;
            }
        QFAIL("no such object");
    }

    // The object made for the defaults says nothing, once, and the lines after it go out.
    void defaultsMakeOneSilentObject()
    {
        static int made = 0;
        qm::registerFactory(Noisy::staticMetaObject, []() -> std::unique_ptr<QObject> {
            ++made;
            return std::make_unique<Noisy>();
        });
        const qm::ErrorSink previous = qm::errorSink();
        caught().clear();
        qm::errorSink() = [](const char *text) { caught() << QString::fromUtf8(text); };
        QCOMPARE(qm::defaultValue(&Noisy::staticMetaObject, "Value").toInt(), 7);
        QCOMPARE(qm::defaultValue(&Noisy::staticMetaObject, "Value").toInt(), 7);
        QVERIFY(!qm::defaultValue(&Noisy::staticMetaObject, "Missing").isValid());
        qm::errorLine("after the defaults");
        qm::errorSink() = previous;
        QCOMPARE(made, 1);
        QCOMPARE(caught(), QStringList{QStringLiteral("after the defaults")});
    }

    void refusedListings()
    {
        const auto [unknownStatus, unknown] = runTool({QStringLiteral("nothing"), QStringLiteral("--inputs")});
        QCOMPARE(unknownStatus, 2);
        QVERIFY(unknown.startsWith("quillometry-calc: unknown object 'nothing'"));
        const auto [extraStatus, extra] = runTool({QStringLiteral("lql"), QStringLiteral("--inputs"), QStringLiteral("x")});
        QCOMPARE(extraStatus, 2);
        QVERIFY(extra.startsWith("usage: quillometry-calc"));
    }
};

QTEST_GUILESS_MAIN(TestInputs)
#include "tst_inputs.moc"
