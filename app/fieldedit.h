// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

namespace qm {

// The edit rules of a number field (qml/components/SpinBox.qml), apart from
// its drawing, so they are tested without a window (tests/unit/tst_fieldedit.cpp).
//
// The field edits free text while it has the keyboard focus (`typing`). The
// document hands the text over (`take`) on Enter, a second click and any loss
// of focus; it is taken when it is a number (a comma reads as the decimal
// point), limited to min..max and rounded to `decimals`; `notice` then says
// when the value had to be limited ("70 is above the maximum of 50 fractions;
// 50 is used") until the next edit. Escape and text that is not a number drop
// the edit (`escape`, `take` giving nothing). Buttons and keys step from the
// shown value (`stepped`), the slider gives its value (`slid`), and a value
// that a moved range leaves outside is corrected once (`correction`): a model
// that does not take a correction is not asked again.
//
// Values are given back as numbers, or as undefined (an invalid QVariant) where
// nothing is to change.
class FieldEdit : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double min READ min WRITE setMin NOTIFY rangeChanged)
    Q_PROPERTY(double max READ max WRITE setMax NOTIFY rangeChanged)
    // The decimals of the typed field: values are rounded to them.
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals NOTIFY rangeChanged)
    Q_PROPERTY(double stepSize READ stepSize WRITE setStepSize NOTIFY rangeChanged)
    // The unit of the value, for the notice ("F" reads "fractions").
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY rangeChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    Q_PROPERTY(bool typing READ typing NOTIFY typingChanged)

public:
    explicit FieldEdit(QObject *parent = nullptr);

    double min() const { return m_min; }
    double max() const { return m_max; }
    int decimals() const { return m_decimals; }
    double stepSize() const { return m_stepSize; }
    QString unit() const { return m_unit; }
    QString notice() const { return m_notice; }
    bool typing() const { return m_typing; }
    void setMin(double value);
    void setMax(double value);
    void setDecimals(int value);
    void setStepSize(double value);
    void setUnit(const QString &value);

    // The user changed the field's text: an edit is pending.
    Q_INVOKABLE void typed();
    // The pending edit ends without a value (the field shows the number again).
    Q_INVOKABLE void drop();
    // Escape: whether there was an edit to drop (else the key is not the field's).
    Q_INVOKABLE bool escape();
    // Ends the pending edit: the value to show and write, or undefined when no
    // edit was pending or the text is not a number.
    Q_INVOKABLE QVariant take(const QString &text);
    // One step up (direction > 0) or down from `number`, stopping at the range's
    // ends: the new value, or undefined at the end.
    Q_INVOKABLE QVariant stepped(double number, int direction);
    // The slider's value, limited and rounded (`whole`: to whole numbers).
    Q_INVOKABLE double slid(double value, bool whole);
    // The value that brings `number` back into the range, or undefined when it
    // is inside (as shown, rounded), is missing (NaN), or was corrected to the
    // same value before and the model gave the same number back.
    Q_INVOKABLE QVariant correction(double number);

    // Parses a typed number: optional sign, digits with at most one '.' or ','
    // (leading or trailing), blanks around; NaN for anything else.
    static double parse(const QString &text);
    // `value` rounded to `decimals` as the field writes it: halfway cases away
    // from zero; whole numbers when `decimals` is 0 or less.
    static double rounded(double value, int decimals);
    // `value` written with `decimals` decimals ("n/a" for a missing figure).
    static QString fixed(double value, int decimals);

signals:
    void rangeChanged();
    void noticeChanged();
    void typingChanged();

private:
    double round(double value) const { return rounded(value, m_decimals); }
    // Limits a value to the range, and says so in the notice when it had to.
    double limited(double value, const QString &typedText);
    // A user's edit: no notice of an earlier one, no correction remembered.
    void userEdit();
    void setNotice(const QString &notice);
    void setTyping(bool typing);
    QString withUnit(double value) const;

    double m_min = 0;
    double m_max = 1;
    int m_decimals = 2;
    double m_stepSize = 0.01;
    QString m_unit;
    QString m_notice;
    bool m_typing = false;
    // The last correction asked for and the value it corrected.
    std::optional<double> m_corrected;
    std::optional<double> m_correctedFrom;
};

} // namespace qm
