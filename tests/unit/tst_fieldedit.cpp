// SPDX-License-Identifier: GPL-3.0-or-later
// The number field's edit rules without a window: what typed text is taken
// and how, Escape, the steps, the slider, the range corrections and the notice.
// The field has always rounded as the documents' scripts do (toFixed: a
// halfway case of the exact binary value away from zero; Math.round for whole
// numbers), so the expected values below are those scripts' answers.

#include "app/fieldedit.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

using qm::FieldEdit;

namespace {

// A field of 0..10 Gy with two decimals and steps of 0.01, as a dose field.
void doseField(FieldEdit &edit)
{
    edit.setMin(0);
    edit.setMax(10);
    edit.setDecimals(2);
    edit.setStepSize(0.01);
    edit.setUnit(QStringLiteral("Gy"));
}

// The text typed and handed over, as the field does on Enter.
QVariant typedIn(FieldEdit &edit, const QString &text)
{
    edit.typed();
    return edit.take(text);
}

} // namespace

class FieldEditTest : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value"); // NaN: not a number, the edit is dropped
        const double no = NAN;
        QTest::newRow("decimal") << "7.25" << 7.25;
        QTest::newRow("comma as decimal point") << "7,5" << 7.5;
        QTest::newRow("blanks around") << "  12 " << 12.0;
        QTest::newRow("signs") << "-3" << -3.0;
        QTest::newRow("plus sign") << "+3" << 3.0;
        QTest::newRow("trailing point") << "5." << 5.0;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("leading comma") << ",5" << 0.5;
        QTest::newRow("empty") << "" << no;
        QTest::newRow("blank") << "   " << no;
        QTest::newRow("word") << "abc" << no;
        QTest::newRow("unit typed along") << "2 Gy" << no;
        QTest::newRow("exponent") << "1e3" << no;
        QTest::newRow("hexadecimal") << "0x10" << no;
        QTest::newRow("infinity") << "Infinity" << no;
        QTest::newRow("two points") << "1.2.3" << no;
        QTest::newRow("two commas") << "1,2,3" << no;
        QTest::newRow("point and comma") << "1.2,3" << no;
        QTest::newRow("two signs") << "--1" << no;
        QTest::newRow("a point alone") << "." << no;
        QTest::newRow("blank inside") << "1 000" << no;
        QTest::newRow("other digits") << QString::fromUtf8("\u0663") << no;
        QTest::newRow("beyond a double") << QString(400, QLatin1Char('9')) << no;
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        const double parsed = FieldEdit::parse(text);
        if (std::isnan(value))
            QVERIFY2(std::isnan(parsed), qPrintable(QString::number(parsed)));
        else
            QCOMPARE(parsed, value);
    }

    void rounding_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("rounded");
        QTest::addColumn<QString>("written");
        QTest::newRow("halfway up") << 0.125 << 2 << 0.13 << "0.13";
        QTest::newRow("halfway down, negative") << -0.125 << 2 << -0.13 << "-0.13";
        // 1.005 is held as 1.00499999999999989...
        QTest::newRow("below halfway as held") << 1.005 << 2 << 1.0 << "1.00";
        QTest::newRow("step noise") << 0.1 + 0.2 << 2 << 0.3 << "0.30";
        QTest::newRow("whole, halfway up") << 2.5 << 0 << 3.0 << "3";
        QTest::newRow("whole, negative halfway up") << -2.5 << 0 << -2.0 << "-3";
        QTest::newRow("whole, just below halfway") << 0.49999999999999994 << 0 << 0.0 << "0";
        QTest::newRow("negative zero") << -0.0 << 2 << 0.0 << "0.00";
        QTest::newRow("many decimals") << 1.0 / 3 << 17 << 0.333333333333333 << "0.33333333333333331";
    }

    void rounding()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(double, rounded);
        QFETCH(QString, written);
        QCOMPARE(FieldEdit::rounded(value, decimals), rounded);
        QCOMPARE(FieldEdit::fixed(value, decimals), written);
    }

    void aMissingValueReadsNotAvailable()
    {
        QCOMPARE(FieldEdit::fixed(NAN, 2), QStringLiteral("n/a"));
        QCOMPARE(FieldEdit::fixed(INFINITY, 2), QStringLiteral("n/a"));
    }

    // A typed value is limited to the range and rounded; the notice says when
    // it was limited, with the unit in words for counts and times, until the
    // next edit.
    void typedValuesAreLimited_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("taken");
        QTest::addColumn<QString>("notice");
        QTest::newRow("above") << "Gy" << 2 << "50" << 10.0 << "50 is above the maximum of 10.00 Gy; 10.00 is used";
        QTest::newRow("below") << "Gy" << 2 << "-3" << 0.0 << "-3 is below the minimum of 0.00 Gy; 0.00 is used";
        QTest::newRow("as typed, comma and blanks") << "Gy" << 2 << " 12,5 " << 10.0
                                                    << "12,5 is above the maximum of 10.00 Gy; 10.00 is used";
        QTest::newRow("inside, rounded") << "Gy" << 2 << "7.257" << 7.26 << "";
        QTest::newRow("fractions in words") << "F" << 0 << "70" << 10.0
                                            << "70 is above the maximum of 10 fractions; 10 is used";
        QTest::newRow("days") << "d" << 0 << "11" << 10.0 << "11 is above the maximum of 10 days; 10 is used";
        QTest::newRow("hours") << "h" << 1 << "-1" << 0.0 << "-1 is below the minimum of 0.0 hours; 0.0 is used";
        QTest::newRow("years") << "y" << 0 << "99" << 10.0 << "99 is above the maximum of 10 years; 10 is used";
        QTest::newRow("months") << "m" << 0 << "12" << 10.0 << "12 is above the maximum of 10 months; 10 is used";
        QTest::newRow("no unit") << "" << 1 << "20" << 10.0 << "20 is above the maximum of 10.0; 10.0 is used";
    }

    void typedValuesAreLimited()
    {
        QFETCH(QString, unit);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QFETCH(double, taken);
        QFETCH(QString, notice);
        FieldEdit edit;
        doseField(edit);
        edit.setUnit(unit);
        edit.setDecimals(decimals);
        QSignalSpy typing(&edit, &FieldEdit::typingChanged);
        edit.typed();
        QVERIFY(edit.typing());
        const QVariant value = edit.take(text);
        QVERIFY(!edit.typing());
        QCOMPARE(typing.count(), 2);
        QVERIFY(value.isValid());
        QCOMPARE(value.toDouble(), taken);
        QCOMPARE(edit.notice(), notice);
        // The next edit, here a step, ends the notice.
        QVERIFY(edit.stepped(taken, taken > 0 ? -1 : 1).isValid());
        QCOMPARE(edit.notice(), QString());
    }

    // Nothing is taken when no edit is pending (a focus loss after a step) or
    // the text is not a number; the edit ends either way and an earlier
    // notice stays, as nothing new was taken.
    void nothingIsTakenWithoutANumber()
    {
        FieldEdit edit;
        doseField(edit);
        QVERIFY(!edit.take(QStringLiteral("5")).isValid());
        QVERIFY(typedIn(edit, QStringLiteral("50")).isValid());
        const QString notice = edit.notice();
        QVERIFY(!notice.isEmpty());
        QVERIFY(!typedIn(edit, QStringLiteral("five")).isValid());
        QVERIFY(!edit.typing());
        QCOMPARE(edit.notice(), notice);
        // Once taken, the same text is not taken again.
        QVERIFY(typedIn(edit, QStringLiteral("3")).isValid());
        QVERIFY(!edit.take(QStringLiteral("3")).isValid());
    }

    // Escape is the field's only while an edit is pending: it drops the edit;
    // with nothing pending it is left to the window (to close a panel).
    void escapeDropsAPendingEdit()
    {
        FieldEdit edit;
        doseField(edit);
        QVERIFY(!edit.escape());
        edit.typed();
        QVERIFY(edit.escape());
        QVERIFY(!edit.typing());
        QVERIFY(!edit.escape());
        QVERIFY(!edit.take(QStringLiteral("7")).isValid());
    }

    void stepsStopAtTheEnds_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QVariant>("to"); // invalid: no step
        QTest::newRow("down at min") << 0.0 << -1 << QVariant();
        QTest::newRow("up at max") << 10.0 << 1 << QVariant();
        QTest::newRow("down") << 5.0 << -1 << QVariant(4.99);
        QTest::newRow("up") << 5.0 << 1 << QVariant(5.01);
        QTest::newRow("up, limited to max") << 9.995 << 1 << QVariant(10.0);
        QTest::newRow("down, limited to min") << 0.004 << -1 << QVariant(0.0);
        QTest::newRow("from above the range") << 12.0 << 1 << QVariant();
        QTest::newRow("down from above the range: a step, not a limit") << 12.0 << -1 << QVariant(11.99);
        QTest::newRow("missing value") << double(NAN) << 1 << QVariant();
    }

    void stepsStopAtTheEnds()
    {
        QFETCH(double, from);
        QFETCH(int, direction);
        QFETCH(QVariant, to);
        FieldEdit edit;
        doseField(edit);
        const QVariant stepped = edit.stepped(from, direction);
        QCOMPARE(stepped.isValid(), to.isValid());
        if (to.isValid())
            QCOMPARE(stepped.toDouble(), to.toDouble());
    }

    void theSliderGivesItsValue()
    {
        FieldEdit edit;
        doseField(edit);
        QCOMPARE(edit.slid(3.14159, false), 3.14);
        QCOMPARE(edit.slid(3.5, true), 4.0);
        QCOMPARE(edit.slid(12, false), 10.0);
        QCOMPARE(edit.slid(-1, true), 0.0);
        QCOMPARE(edit.notice(), QString());
    }

    // A value a moved range leaves outside is brought back once, with the
    // notice; a model that gives the same value back is not asked again,
    // until the user edits. A float's noise is no value outside, and a
    // missing value none to correct.
    void rangeCorrections()
    {
        FieldEdit edit;
        doseField(edit);
        edit.setMin(1);
        QVERIFY(!edit.correction(5).isValid());
        QVERIFY(!edit.correction(0.999999).isValid());
        QVERIFY(!edit.correction(10.000001).isValid());
        QVERIFY(!edit.correction(NAN).isValid());
        QCOMPARE(edit.correction(0.5).toDouble(), 1.0);
        QCOMPARE(edit.notice(), QStringLiteral("0.50 is below the minimum of 1.00 Gy; 1.00 is used"));
        for (int i = 0; i < 3; ++i)
            QVERIFY(!edit.correction(0.5).isValid());
        // Another value, or the same after an edit, is corrected again.
        QCOMPARE(edit.correction(0.25).toDouble(), 1.0);
        edit.slid(4, false);
        QCOMPARE(edit.correction(0.25).toDouble(), 1.0);
        edit.setMax(3);
        QCOMPARE(edit.correction(7).toDouble(), 3.0);
        QCOMPARE(edit.notice(), QStringLiteral("7.00 is above the maximum of 3.00 Gy; 3.00 is used"));
    }
};

QTEST_GUILESS_MAIN(FieldEditTest)
#include "tst_fieldedit.moc"
