// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>

// Number formatting for every figure the viewers show, array extremes, and the
// texts of the About dialog.
class Utils : public QObject
{
    Q_OBJECT

public:
    explicit Utils(QObject *parent = nullptr);

    Q_INVOKABLE static QString setPrecision(float input, int decimalFromValue, int maximumNumberOfDecimals);
    Q_INVOKABLE static QString setPrecision(float input, int decimalFromValue);
    Q_INVOKABLE static QString setPrecision(float input);

    // The first extreme element wins; an empty list gives NaN (there is no extreme).
    Q_INVOKABLE static float getMinItemOfArray(const QList<qreal> &array);
    Q_INVOKABLE static float getMaxItemOfArray(const QList<qreal> &array);

    // Text from a file, a user or a table made safe to sit inside the program's
    // own styled text (a tile caption, a legend): "<b>" shows as "<b>", and no
    // tag of it is obeyed (an <img> would fetch its address).
    Q_INVOKABLE static QString escaped(const QString &text) { return text.toHtmlEscaped(); }

    Q_INVOKABLE QString getBuildDate() const { return m_buildDate; }
    Q_INVOKABLE QString getAuthor() const { return m_author; }
    Q_INVOKABLE QString getEmail() const { return m_email; }
    Q_INVOKABLE QString getWebsite() const { return m_website; }
    // "Copyright © <years> <author>", and the licence it is given under.
    Q_INVOKABLE static QString getCopyright();
    Q_INVOKABLE static QString getLicense();

private:
    QString m_buildDate;
    QString m_author;
    QString m_email;
    QString m_website;
};
