// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/fieldedit.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

// The unit as a notice reads it: counts and times in words ("50 fractions").
QString unitWord(const QString &unit)
{
    static const std::pair<const char *, const char *> words[] = {
        {"F", "fractions"}, {"d", "days"}, {"h", "hours"}, {"y", "years"}, {"m", "months"}};
    // Compared with regard to case; a unit that is not in the table is returned unchanged.
    for (const auto &[symbol, word] : words)
        if (unit == QLatin1String(symbol))
            return QLatin1String(word);
    return unit;
}

} // namespace

FieldEdit::FieldEdit(QObject *parent) : QObject(parent) {}

void FieldEdit::setMin(double value)
{
    if (value == m_min)
        return;
    m_min = value;
    emit rangeChanged();
}

void FieldEdit::setMax(double value)
{
    if (value == m_max)
        return;
    m_max = value;
    emit rangeChanged();
}

void FieldEdit::setDecimals(int value)
{
    if (value == m_decimals)
        return;
    m_decimals = value;
    emit rangeChanged();
}

void FieldEdit::setStepSize(double value)
{
    if (value == m_stepSize)
        return;
    m_stepSize = value;
    emit rangeChanged();
}

void FieldEdit::setUnit(const QString &value)
{
    if (value == m_unit)
        return;
    m_unit = value;
    emit rangeChanged();
}

void FieldEdit::setNotice(const QString &notice)
{
    if (notice == m_notice)
        return;
    m_notice = notice;
    emit noticeChanged();
}

void FieldEdit::setTyping(bool typing)
{
    if (typing == m_typing)
        return;
    m_typing = typing;
    emit typingChanged();
}

void FieldEdit::typed()
{
    setTyping(true);
}

void FieldEdit::drop()
{
    setTyping(false);
}

bool FieldEdit::escape()
{
    // Read before drop() clears it.
    const bool pending = m_typing;
    drop();
    return pending;
}

QVariant FieldEdit::take(const QString &text)
{
    if (!m_typing)
        return {};
    // Ended before the text is parsed, so a wrong text ends the edit as well. When Enter is
    // followed by the loss of focus, the second call finds no edit pending.
    setTyping(false);
    const double value = parse(text);
    if (std::isnan(value))
        return {};
    // Has to come before limited(): it clears the notice that limited() may then set.
    userEdit();
    return round(limited(value, text.trimmed()));
}

QVariant FieldEdit::stepped(double number, int direction)
{
    // Written as negations so that a missing number (NaN) gives undefined too. Near the end a step
    // is cut short: 49.995 plus 0.01 with a maximum of 50 gives 50.
    if (direction > 0 ? !(number < m_max) : !(number > m_min))
        return {};
    userEdit();
    return round(direction > 0 ? std::min(m_max, number + m_stepSize) : std::max(m_min, number - m_stepSize));
}

double FieldEdit::slid(double value, bool whole)
{
    userEdit();
    const double v = std::min(std::max(value, m_min), m_max);
    return whole ? rounded(v, 0) : round(v);
}

QVariant FieldEdit::correction(double number)
{
    // A missing value (n/a) is no value out of range.
    if (std::isnan(number))
        return {};
    // Judged as shown: a float's noise (0.01 held as 0.0099999998) is no value
    // below the minimum.
    const double shown = round(number);
    if (shown >= m_min && shown <= m_max)
        return {};
    // Sets the notice even when the correction turns out to be a repeat and undefined is returned.
    const double corrected = round(limited(shown, fixed(shown, m_decimals)));
    // Both figures must match: a range that moved again gives another correction, and a different
    // number is a new case. Empty optionals equal no number, so the first correction always
    // passes.
    if (m_corrected == corrected && m_correctedFrom == number)
        return {};
    m_corrected = corrected;
    m_correctedFrom = number;
    return corrected;
}

double FieldEdit::limited(double value, const QString &typedText)
{
    const double v = std::min(std::max(value, m_min), m_max);
    if (v < value)
        setNotice(QStringLiteral("%1 is above the maximum of %2; %3 is used")
                      .arg(typedText, withUnit(m_max), fixed(m_max, m_decimals)));
    else if (v > value)
        setNotice(QStringLiteral("%1 is below the minimum of %2; %3 is used")
                      .arg(typedText, withUnit(m_min), fixed(m_min, m_decimals)));
    else
        setNotice(QString());
    return v;
}

void FieldEdit::userEdit()
{
    setNotice(QString());
    // After a user's edit the same out-of-range number is corrected again.
    m_corrected.reset();
    m_correctedFrom.reset();
}

QString FieldEdit::withUnit(double value) const
{
    const QString word = unitWord(m_unit);
    return fixed(value, m_decimals) + (word.isEmpty() ? QString() : QLatin1Char(' ') + word);
}

double FieldEdit::parse(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    QString t = text.trimmed();
    // Only the first comma is replaced: "1,5" reads 1.5, while "1,2,3" becomes "1.2,3" and is
    // refused. A comma is no thousands separator, so "1,234" reads 1.234.
    const int comma = t.indexOf(QLatin1Char(','));
    if (comma >= 0)
        t[comma] = QLatin1Char('.');
    if (!number.match(t).hasMatch())
        return NAN;
    bool ok = false;
    const double value = t.toDouble(&ok);
    // A row of digits too long for a double passes the pattern but ends here as NaN.
    return ok && std::isfinite(value) ? value : NAN;
}

double FieldEdit::rounded(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    if (decimals <= 0) {
        // Halfway cases up, as the slider and whole-number fields always rounded.
        const double down = std::floor(value);
        // 2.5 gives 3 and -2.5 gives -2. Comparing the fraction, instead of adding 0.5 first,
        // keeps a value just below one half from being rounded up.
        return value - down >= 0.5 ? down + 1 : down;
    }
    // The shortest decimal text rounds halfway cases of the exact binary value
    // away from zero; read back, it is the nearest double to the rounded figure.
    return QString::number(value, 'f', std::min(decimals, 15)).toDouble();
}

QString FieldEdit::fixed(double value, int decimals)
{
    // NaN and infinities read "n/a"; decimals are held to 0..20.
    if (!std::isfinite(value))
        return QStringLiteral("n/a");
    // No sign on a zero (a negative zero reads "0.00").
    return QString::number(value == 0 ? 0.0 : value, 'f', std::clamp(decimals, 0, 20));
}

} // namespace qm
