// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fuzz/propertywrites.h"
#include "tests/support/recomputed.h"
#include "tests/support/stderrcapture.h"

#include <QtTest>

#include <algorithm>
#include <random>

// Every calculator, every input, a few values a page could write: after one
// write, each result equals what the model's routines compute from the final
// inputs on a fresh object (tests/support/recomputed.h). The oracle does not go
// through the connections, so an input whose change starts no routine (a lost
// connection, as when the fraction choice no longer reaches the fractions per
// day) leaves a stale result and fails here, and in the fuzzer, which uses the
// same oracle on random writes.
class TestWiring : public QObject
{
    Q_OBJECT

    // Values of the property's type near what the pages write: every entry of
    // a list, the other switch position, one step up and one further away.
    static QVariantList pageLikeValues(const QMetaProperty &p, const QVariant &current)
    {
        if (p.isEnumType()) {
            QVariantList values;
            for (int i = 0; i < p.enumerator().keyCount(); ++i)
                if (p.enumerator().value(i) != current.toInt())
                    values << p.enumerator().value(i);
            return values;
        }
        switch (p.userType()) {
        case QMetaType::Bool:
            return {!current.toBool()};
        case QMetaType::Int:
            return {current.toInt() + 1, current.toInt() * 2 + 3};
        case QMetaType::Float:
            return {current.toFloat() + 0.5f, current.toFloat() * 1.5f + 2};
        case QMetaType::Double:
            return {current.toDouble() + 0.5, current.toDouble() * 1.5 + 2};
        case QMetaType::QDate:
            return {current.toDate().addDays(1), current.toDate().addDays(40)};
        default:
            return {};
        }
    }

private slots:
    void eachWriteReachesEveryResult_data()
    {
        QTest::addColumn<QByteArray>("object");
        for (const CalcObject &object : calcObjects())
            if (!qmfuzz::inputs(object).isEmpty())
                QTest::newRow(object.name) << QByteArray(object.name);
    }

    void eachWriteReachesEveryResult()
    {
        QFETCH(QByteArray, object);
        const CalcObject *calc = qmfuzz::findObject(object);
        QVERIFY(calc);
        const QList<QMetaProperty> inputs = qmfuzz::inputs(*calc);
        QString failures;
        qmtest::stderrLines([&] {
            const std::unique_ptr<QObject> defaults = calc->create();
            for (const QMetaProperty &p : inputs) {
                for (const QVariant &value : pageLikeValues(p, p.read(defaults.get()))) {
                    const std::unique_ptr<QObject> model = calc->create();
                    p.write(model.get(), value);
                    const QString difference = qmtest::differenceFromRecomputed(*model, inputs, calc->create);
                    if (!difference.isEmpty())
                        failures += QStringLiteral("\n%1=%2: %3").arg(QString::fromLatin1(p.name()),
                                                                       qmtest::shown(value), difference);
                }
            }
        });
        QVERIFY2(failures.isEmpty(), qPrintable(failures));
    }

    // A few sequences of writes, such as a person makes on the pages one after
    // the other, end where the routines say.
    void writeSequencesEndWhereTheRoutinesSay_data()
    {
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<QStringList>("writes");
        QTest::newRow("lql: fractions per day, then the schedule")
            << QByteArray("lql")
            << QStringList{"FractionsPerDayCombo=TWO", "Fractions=30", "DosePerFraction=2", "FractionsPerDayCombo2=THREE",
                           "Gaps=2"};
        QTest::newRow("lql: curietherapy, tissues, then the organ volume")
            << QByteArray("lql")
            << QStringList{"CurieOrFracCombo=CURIETHERAPY", "CurieTime=10", "NormAlphaBeta=3", "TumAlphaBeta=8",
                           "VolumeCombo=ONE_THIRD", "Saturday=true"};
        QTest::newRow("beir: site, sex, ages, dose")
            << QByteArray("beir") << QStringList{"Cancer=BREAST", "Sex=MALE", "AgeE=20", "Age=50", "Dose=0.2"};
        QTest::newRow("breast fibrosis: boost, then the dose")
            << QByteArray("breastFibrosis")
            << QStringList{"BoostTypeCombo=ELECTRON_BEAM", "ElectronBeam=12", "MaxDoseKnown=true", "Age=60"};
    }

    void writeSequencesEndWhereTheRoutinesSay()
    {
        QFETCH(QByteArray, object);
        QFETCH(QStringList, writes);
        const CalcObject *calc = qmfuzz::findObject(object);
        QVERIFY(calc);
        QString difference;
        qmtest::stderrLines([&] {
            const std::unique_ptr<QObject> model = calc->create();
            for (const QString &write : writes) {
                const QByteArray name = write.section(QLatin1Char('='), 0, 0).toLatin1();
                const QMetaProperty p = model->metaObject()->property(model->metaObject()->indexOfProperty(name));
                QVERIFY2(p.isValid(), name.constData());
                QVariant value = write.section(QLatin1Char('='), 1);
                if (p.isEnumType())
                    value = p.enumerator().keyToValue(value.toByteArray().constData());
                QVERIFY2(p.write(model.get(), value), qPrintable(write));
            }
            difference = qmtest::differenceFromRecomputed(*model, qmfuzz::inputs(*calc), calc->create);
        });
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // The same final inputs give the same figures whatever the order of the
    // writes: every input of every calculator written once (a value a page
    // could write), in shuffled orders on fresh objects. Objects whose inputs
    // end the same (a write may load other inputs, so an order can end
    // elsewhere) hold the same results, and each holds what the routines
    // compute from its final inputs.
    void shuffledOrdersGiveTheSameResults_data()
    {
        QTest::addColumn<QByteArray>("object");
        for (const CalcObject &object : calcObjects())
            if (!qmfuzz::inputs(object).isEmpty())
                QTest::newRow(object.name) << QByteArray(object.name);
    }

    void shuffledOrdersGiveTheSameResults()
    {
        QFETCH(QByteArray, object);
        const CalcObject *calc = qmfuzz::findObject(object);
        QVERIFY(calc);
        const QList<QMetaProperty> inputs = qmfuzz::inputs(*calc);
        QString failures;
        int compared = 0;
        qmtest::stderrLines([&] {
            const std::unique_ptr<QObject> defaults = calc->create();
            QList<QPair<QMetaProperty, QVariant>> writes;
            for (const QMetaProperty &p : inputs) {
                const QVariantList values = pageLikeValues(p, p.read(defaults.get()));
                if (!values.isEmpty())
                    writes.append({p, values.first()});
            }
            std::mt19937 random(20270103);
            QHash<QString, QStringList> resultsByInputs;
            for (int order = 0; order < 8; ++order) {
                if (order > 0)
                    std::shuffle(writes.begin(), writes.end(), random);
                const std::unique_ptr<QObject> model = calc->create();
                for (const auto &write : writes)
                    write.first.write(model.get(), write.second);
                QStringList finalInputs;
                for (const QMetaProperty &p : inputs)
                    finalInputs << qmtest::shown(p.read(model.get()));
                QStringList results;
                for (const QMetaProperty &p : qmtest::resultsBeside(*calc->metaObject, inputs))
                    results << QString::fromLatin1(p.name()) + QLatin1Char('=') + qmtest::shown(p.read(model.get()));
                const QString key = finalInputs.join(QLatin1Char(';'));
                const auto seen = resultsByInputs.constFind(key);
                if (seen == resultsByInputs.constEnd()) {
                    resultsByInputs.insert(key, results);
                } else {
                    ++compared;
                    for (int i = 0; i < results.size(); ++i)
                        if (results.at(i) != seen->at(i)) {
                            failures += QStringLiteral("\norder %1: %2, another order with the same inputs: %3")
                                            .arg(order).arg(results.at(i), seen->at(i));
                            break;
                        }
                }
                const QString difference = qmtest::differenceFromRecomputed(*model, inputs, calc->create);
                if (!difference.isEmpty())
                    failures += QStringLiteral("\norder %1: %2").arg(order).arg(difference);
            }
        });
        QVERIFY2(failures.isEmpty(), qPrintable(failures));
        // Most orders end with the same inputs, so the comparison is made.
        QVERIFY2(compared > 0, "no two orders ended with the same inputs");
    }
};

QTEST_GUILESS_MAIN(TestWiring)
#include "tst_wiring.moc"
