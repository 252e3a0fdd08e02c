// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/registry.h"

#include <QMetaProperty>
#include <QString>
#include <QVariant>

// Values between the command line's texts and the objects' properties: the JSON
// the tool prints, and the text of a Property=value write read as the property's type.
namespace calc {

// Why a command is refused: its one line on the error stream.
struct Failure
{
    QString message;
};

// A text as a JSON string, quotes included.
QString jsonString(const QString &text);

// A property's value as the tool prints it.
QString jsonValue(const QVariant &value);

// The text of a write as a value of the property; throws Failure when it does not convert.
QVariant convert(const CalcObject &object, const QMetaProperty &property, const QString &text);

} // namespace calc
